/*
 * Tests drive ticket print jobs through a scripted port that writes every layout step, question,
 * error and end into one log and answers questions from a queue. Run builds a list job or its
 * multiple-bet variant, zeroes its delays, copies the ticket parameters and gives it a layout
 * factory whose fake ticket type logs into the same list. After Execute it copies the bets and
 * pages the port counted into Marks, so a later Run over the same range meets the skip questions.
 * Restart clears the log and the port's records but keeps Marks, which tests clear themselves. The
 * last tests run a job on its own thread and check the mark store.
 */
#include "JobFixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using A = TJobAnswer;

// Exact question texts as the port logs them; expected logs compare against these, so any change
// in the job's wording must be made here too.
const QString CheckQuestion = QStringLiteral("ask 请检查出票是否正确。继续打印吗？");
const QString PauseQuestion = QStringLiteral("ask 系统暂停打印，继续打印吗？");
const QString CancelQuestion = QStringLiteral("ask 确实要取消当前打印操作吗？");

// The skip question for bet n, asked for a bet already in Marks; unlike the other questions it
// carries the ask3 prefix.
QString SkipBetQuestion(int n)
{
    return QStringLiteral("ask3 第%1注已经打印过了，是否跳过该注打印？").arg(n);
}

// "bet first @position" ... "bet last @..." on one ticket.
QStringList Bets(int first, int last, int position = 1, const QString &kind = QStringLiteral("bet"))
{
    // Positions count up from position with each bet: Bets(3, 7) gives "bet 3 @1" through "bet 7
    // @5", the five lines of one ticket.
    QStringList lines;
    for (int n = first; n <= last; ++n)
        lines << QStringLiteral("%1 %2 @%3").arg(kind).arg(n).arg(position++);
    return lines;
}

// Inclusive list of first to last; empty when last is below first.
QList<int> Range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Parameters for Run; tests set either a bet range or a page range and leave the other at zero.
struct TTicketJob {
    int FirstBet = 0, LastBet = 0, FirstPage = 0, LastPage = 0;
    // Defaults are 20 bets in all, 5 a ticket and a check every 10 tickets; Total matters to page
    // jobs, whose last page may be partly filled.
    int Total = 20, PerTicket = 5, PauseEvery = 10;
    bool Multiple = false;
    bool Thermal = false; // the printer takes each page as the next begins, not a document at its end
};

class PrintJobTest : public ::testing::Test
{
protected:
    // Runs a ticket job on this thread with no pauses and every report delivered at once.
    void Run(const TTicketJob &params)
    {
        // Both variants are held as TqzPrtListThread, so the same setup below applies to either.
        std::unique_ptr<TqzPrtListThread> job = params.Multiple ? std::make_unique<TqzPrtListThreadFs>(port)
                                                                 : std::make_unique<TqzPrtListThread>(port);
        // Zero delays keep runs fast and let every progress report through, so Statuses and
        // Percents list each ticket.
        job->BetPauseMs = 0;
        job->ReportIntervalMs = 0;
        job->FirstBet = params.FirstBet;
        job->LastBet = params.LastBet;
        job->FirstPage = params.FirstPage;
        job->LastPage = params.LastPage;
        job->Total = params.Total;
        job->BetsPerTicket = params.PerTicket;
        job->PauseEvery = params.PauseEvery;
        job->Marks = Marks;
        // Kept so the bet hook can call Pause or Cancel on the job that is printing; job lives
        // until Run returns, past Execute.
        TQzPrtThread *running = job.get();
        // Captures the fixture by reference, so FailAt and OnBet are read when the layout is made,
        // not when Run starts.
        job->CreateLayout = [&, running, thermal = params.Thermal] {
            auto type = std::make_unique<TFakeTicketType>(log, thermal);
            type->FailAt = FailAt;
            if (OnBet)
                type->OnBet = [this, running](int n) { OnBet(*running, n); };
            return type;
        };
        job->Execute();
        // Counting what the port recorded as printed is what makes a repeated Run ask before each
        // printed bet or page.
        for (int n : port.Bets)
            Marks.AddBet(n);
        for (int p : port.Pages)
            Marks.AddPage(p);
    }
    // Leaves Marks, Answers, FailAt and OnBet untouched; each test resets those it needs between
    // cases.
    void Restart()
    {
        log.clear();
        port.Statuses.clear();
        // Fresh number lists, not cleared ones: Qt 6.4 compares an empty number list that kept its
        // storage with an empty literal by memcmp from a null pointer, which the sanitizers stop on.
        port.Bets = {};
        port.Pages = {};
        port.Rows = {};
        port.Percents = {};
    }

    QStringList log;
    // Built on log, which is declared just above it and so is constructed first.
    TScriptedPort port{log};
    TPrintMarks Marks;
    std::set<int> FailAt;
    std::function<void(TQzPrtThread &, int)> OnBet;
};

TEST_F(PrintJobTest, BetRangeAcrossTicketsGivesEachTicketTheNumberOfItsLastBet)
{
    // At five a ticket the tickets hold bets 1-5, 6-10, 11-15; bet 7 lies in ticket 2 and bet 12
    // in ticket 3, which the footers name.
    Run({.FirstBet = 3, .LastBet = 12});
    QStringList expected{"begin doc", "begin job"};
    expected << Bets(3, 7) << "footer 2: 3-7" << "new page" << Bets(8, 12) << "footer 3: 8-12"
             << "end job" << "end doc" << "finished";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(port.Bets, Range(3, 12));
    EXPECT_EQ(port.Rows, Range(2, 11));
    // Each ticket is announced by its first bet, its progress by its last.
    EXPECT_EQ(port.Statuses, (QStringList{"正在打印第 3 注...", "正在打印第 8 注..."}));
    EXPECT_EQ(port.Percents, (QList<int>{44, 100}));
    EXPECT_FALSE(port.Multiple);
    // One page a ticket, two tickets sent.
    EXPECT_EQ(port.Outcome.PagesSent, 2);
}

TEST_F(PrintJobTest, MultipleBetJobPrintsMultiplesAndReportsThemAsSuch)
{
    Run({.FirstBet = 1, .LastBet = 2, .PerTicket = 1, .Multiple = true});
    QStringList expected{"begin doc", "begin job", "multiple 1 @1", "footer 1: 1-1", "new page",
                         "multiple 2 @1", "footer 2: 2-2", "end job", "end doc", "finished"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(port.Multiple);
}

// The same range a second time: every bet meets the question before anything is printed; the
// answers decide what prints.
TEST_F(PrintJobTest, SecondJobOverTheSameRangeAsksBeforeEachPrintedBet)
{
    QStringList allAsked;
    for (int n = 3; n <= 12; ++n)
        allAsked << SkipBetQuestion(n);
    const struct {
        const char *name;
        std::deque<TJobAnswer> answers;
        QStringList expected;
    } cases[] = {
        // Nothing to print: no document is begun.
        {"skip every bet", std::deque<A>(10, A::Yes), allAsked + QStringList{"finished"}},
        {"print bet 3 again, skip the rest", [] { std::deque<A> a(10, A::Yes); a[0] = A::No; return a; }(),
         allAsked + QStringList{"begin doc", "begin job", "bet 3 @1", "footer 1: 3-3", "end job", "end doc", "finished"}},
        {"cancel at the first question", {A::Cancel}, QStringList{SkipBetQuestion(3), "finished"}},
    };
    // Yes skips a bet, No prints it again and Cancel stops asking and ends the job with nothing
    // begun; every queued answer must be used.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Marks.Clear();
        Restart();
        // Marks was just cleared, so this first run prints and marks 3 to 12 without a question.
        Run({.FirstBet = 3, .LastBet = 12});
        // Marks survives Restart, so the second run finds every bet of its range printed.
        Restart();
        port.Answers = c.answers;
        Run({.FirstBet = 3, .LastBet = 12});
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(port.Answers.empty());
    }
}

// Pause and cancel set by the window while bet 2 prints, one bet a ticket: the question comes once
// its ticket is drawn, before that ticket goes out. Stopped there, only what the printer took counts:
// the thermal printer has ticket 1, the office printer nothing, as its document is dropped.
TEST_F(PrintJobTest, CheckPointAsksAfterPauseOrCancel)
{
    // Ticket 2 is drawn in full before the question, as the pause or cancel set during bet 2 is
    // checked only once its ticket is complete.
    const QStringList upToBet2{"begin doc", "begin job", "bet 1 @1", "footer 1: 1-1", "new page", "bet 2 @1",
                               "footer 2: 2-2"};
    const QStringList toTheEnd{"new page", "bet 3 @1", "footer 3: 3-3", "end job", "end doc", "finished"};
    const struct {
        const char *name;
        bool cancel;
        TJobAnswer answer;
        QStringList tail;
    } cases[] = {
        {"pause, go on", false, A::Yes, QStringList{PauseQuestion} + toTheEnd},
        {"pause, stop", false, A::No, {PauseQuestion, "abort", "finished"}},
        {"cancel, then no", true, A::No, QStringList{CancelQuestion} + toTheEnd},
        {"cancel, then yes", true, A::Yes, {CancelQuestion, "abort", "finished"}},
    };
    for (const auto &c : cases) {
        for (const bool thermal : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (thermal ? ", thermal" : ", office"));
            Restart();
            Marks.Clear();
            // One answer: Yes to the pause question goes on, while for the cancel question No goes
            // on and Yes stops.
            port.Answers = {c.answer};
            // c is captured by reference and outlives Run, which is where the hook is called.
            OnBet = [&c](TQzPrtThread &job, int n) {
                if (n == 2)
                    c.cancel ? job.Cancel() : job.Pause();
            };
            Run({.FirstBet = 1, .LastBet = 3, .PerTicket = 1, .Thermal = thermal});
            EXPECT_EQ(log, upToBet2 + c.tail);
            EXPECT_TRUE(port.Answers.empty());
            const bool stopped = c.tail.contains("abort");
            EXPECT_EQ(port.Bets, stopped ? (thermal ? QList<int>{1} : QList<int>{}) : Range(1, 3));
            // With one bet a ticket, pages sent must equal bets counted: 1 or 0 when stopped, 3
            // when the job went on.
            EXPECT_EQ(port.Outcome.PagesSent, port.Bets.size());
        }
    }
}

TEST_F(PrintJobTest, PageJobFooterNamesTheBetsOfAPartlyFilledLastPage)
{
    // Twelve bets at five a page give pages of 5, 5 and 2 bets; the last footer names 11-12.
    Run({.FirstPage = 1, .LastPage = 3, .Total = 12});
    QStringList expected{"begin doc", "begin job"};
    expected << Bets(1, 5) << "footer 1: 1-5" << "new page" << Bets(6, 10) << "footer 2: 6-10" << "new page"
             << Bets(11, 12) << "footer 3: 11-12" << "end job" << "end doc" << "finished";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(port.Pages, (QList<int>{1, 2, 3}));
    EXPECT_EQ(port.Statuses.back(), QStringLiteral("正在打印第 3 页..."));

    Restart();
    // Yes skips page 1, No prints page 2 again, Yes skips page 3; all three questions come before
    // any document is begun.
    port.Answers = {A::Yes, A::No, A::Yes};
    Run({.FirstPage = 1, .LastPage = 3, .Total = 12});
    expected = QStringList{"ask3 第1页已经打印过了，是否跳过该页打印？", "ask3 第2页已经打印过了，是否跳过该页打印？",
                           "ask3 第3页已经打印过了，是否跳过该页打印？", "begin doc", "begin job"};
    expected << Bets(6, 10) << "footer 2: 6-10" << "end job" << "end doc" << "finished";
    EXPECT_EQ(log, expected);
}

// Checking after every ticket: the document ends and the question comes after tickets 1 and 2.
TEST_F(PrintJobTest, PauseEveryTicketEndsTheDocumentAndAsksBeforeTheNext)
{
    const QStringList tail{"end job", "end doc", "finished"};
    // A bet job and a page job over the same six bets must give the same log.
    for (bool byPage : {false, true}) {
        SCOPED_TRACE(byPage);
        Restart();
        Marks.Clear();
        // Two checks, after tickets 1 and 2; none follows the last ticket.
        port.Answers = {A::Yes, A::Yes};
        if (byPage)
            Run({.FirstPage = 1, .LastPage = 3, .Total = 6, .PerTicket = 2, .PauseEvery = 1});
        else
            Run({.FirstBet = 1, .LastBet = 6, .PerTicket = 2, .PauseEvery = 1});
        QStringList expected{"begin doc", "begin job"};
        // Each check ends the document before asking and begins a new one after, without a second
        // begin job.
        expected << Bets(1, 2) << "footer 1: 1-2" << "end doc" << CheckQuestion << "begin doc" << Bets(3, 4)
                 << "footer 2: 3-4" << "end doc" << CheckQuestion << "begin doc" << Bets(5, 6) << "footer 3: 5-6"
                 << tail;
        EXPECT_EQ(log, expected);
    }
    // No to the check: the job stops with the document already ended.
    Restart();
    Marks.Clear();
    port.Answers = {A::No};
    // No at the first check leaves ticket 1 printed, yet the job ends Cancelled.
    Run({.FirstBet = 1, .LastBet = 6, .PerTicket = 2, .PauseEvery = 1});
    QStringList expected{"begin doc", "begin job"};
    expected << Bets(1, 2) << "footer 1: 1-2" << "end doc" << CheckQuestion << "finished";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(port.Bets, Range(1, 2)); // the ended document went out
    EXPECT_EQ(port.Outcome.End, TJobOutcome::Cancelled);
    // Below 1: never asked.
    Restart();
    Marks.Clear();
    // A PauseEvery of 0 must neither ask the check nor leave the port with a question it had no
    // answer for.
    Run({.FirstBet = 1, .LastBet = 4, .PerTicket = 2, .PauseEvery = 0});
    EXPECT_FALSE(log.contains(CheckQuestion));
    EXPECT_FALSE(log.contains("unexpected question"));
}

// A bet the layout cannot mark, wherever it stands in the job, stops it before anything is sent,
// named with the reason the layout gives, or the general one.
TEST_F(PrintJobTest, ABetThatCannotBeMarkedStopsTheJobWithNothingSent)
{
    const struct {
        const char *name;
        TTicketJob job;
        int fail;
    } cases[] = {
        {"bet job, first bet", {.FirstBet = 3, .LastBet = 12}, 3},
        {"bet job, a bet within ticket 2", {.FirstBet = 3, .LastBet = 12}, 9},
        {"page job, a bet within page 2", {.FirstPage = 2, .LastPage = 3, .Total = 15}, 9},
        {"page job, first bet of page 3", {.FirstPage = 2, .LastPage = 3, .Total = 15}, 11},
        {"thermal, the last bet", {.FirstBet = 1, .LastBet = 6, .PerTicket = 2, .Thermal = true}, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Marks.Clear();
        // The fake layout cannot mark this bet, wherever it stands in the range.
        FailAt = {c.fail};
        Run(c.job);
        // The expected message has no bet text, is not a multiple and gives the job's general
        // reason.
        const QString error = UnmarkableBetText(c.fail, QString(), false, QString::fromUtf8(TqzPrtListThread::NoFitReason));
        EXPECT_EQ(log, (QStringList{"error " + error, "finished"}));
        EXPECT_TRUE(port.Bets.isEmpty());
        EXPECT_TRUE(port.Pages.isEmpty());
        EXPECT_EQ(port.Outcome.End, TJobOutcome::Failed);
        EXPECT_EQ(port.Outcome.PagesSent, 0);
    }
    FailAt.clear();
}

TEST_F(PrintJobTest, PrinterFaultsAndLayoutFailuresEndTheJobWithOneError)
{
    const struct {
        const char *name;
        std::function<void()> raise;
        QString error;
    } cases[] = {
        {"printer fault", [] { throw EXPrinter(QStringLiteral("打印机传输数据错误")); }, "error 打印机传输数据错误"},
        {"other fault", [] { throw std::runtime_error("x"); }, "error 打印机异常，请检查打印机！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Marks.Clear();
        // Raised while bet 2 prints, after bets 1 and 2 are logged and before ticket 1 is
        // finished.
        OnBet = [&c](TQzPrtThread &, int n) {
            if (n == 2)
                c.raise();
        };
        Run({.FirstBet = 1, .LastBet = 3});
        // Either fault gives one error and an abort, with no footer and no end of the document.
        EXPECT_EQ(log, (QStringList{"begin doc", "begin job", "bet 1 @1", "bet 2 @2", c.error, "abort", "finished"}));
    }

    Restart();
    TqzPrtListThread job(port);
    // The layout itself fails to be made: one error and the end, with no document begun and so no
    // abort.
    job.CreateLayout = []() -> std::unique_ptr<TPrintType> { throw EXPrinter(QStringLiteral("打印机没有连接")); };
    job.FirstBet = 1;
    job.LastBet = 1;
    job.Execute();
    EXPECT_EQ(log, (QStringList{"error 打印机没有连接", "finished"}));
}

// The number list: the single lines, then the multiple lines, 1-based, with a position of 0. A
// line that fails is reported and the next line meets the cancel question.
TEST_F(PrintJobTest, NumberListJobPrintsSinglesThenMultiples)
{
    const struct {
        const char *name;
        int fail;
        std::deque<TJobAnswer> answers;
        QStringList expected;
    } cases[] = {
        {"every line", 0, {},
         {"begin doc", "begin job", "bet 2 @0", "bet 3 @0", "multiple 1 @0", "end job", "end doc", "finished"}},
        {"line 2 fails, not cancelled", 2, {A::No},
         {"begin doc", "begin job", "bet 2 @0", "error 对不起，打印第2注时出错！", "bet 3 @0", CancelQuestion,
          "multiple 1 @0", "end job", "end doc", "finished"}},
        {"line 2 fails, cancelled", 2, {A::Yes},
         {"begin doc", "begin job", "bet 2 @0", "error 对不起，打印第2注时出错！", "bet 3 @0", CancelQuestion,
          "abort", "finished"}},
        // Nothing follows the last single line to ask: the job ends cancelled.
        {"last single line fails", 3, {},
         {"begin doc", "begin job", "bet 2 @0", "bet 3 @0", "error 对不起，打印第3注时出错！", "abort", "finished"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        TqzPrtCodeThread job(port);
        job.BetPauseMs = 0;
        job.ReportIntervalMs = 0;
        // Singles 2 to 3 print first, then multiple 1.
        job.PrintSingleLines = job.PrintMultipleLines = true;
        job.SingleFirst = 2;
        job.SingleLast = 3;
        job.MultipleFirst = 1;
        job.MultipleLast = 1;
        job.CreateLayout = [this, &c] {
            auto type = std::make_unique<TFakeTicketType>(log);
            // A fail of 0 matches no line, as lines count from 1.
            type->FailAt = {c.fail};
            type->LineNumbers = true;
            return type;
        };
        port.Answers = c.answers;
        job.Execute();
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(port.Answers.empty());
    }
    // Read after the last case: the status of single bet 3 was reported even though that line
    // failed.
    EXPECT_EQ(port.Statuses.back(), QStringLiteral("正在打印单式第 3 注..."));
}

// The job on its own thread: every report and question reaches the port on this thread, in order.
TEST_F(PrintJobTest, JobThreadDeliversReportsAndQuestionsOnTheWindowThread)
{
    // Wraps the scripted port, flags any call made away from the application thread and ends the
    // wait loop on Finished.
    class TThreadCheck : public IPrintJobPort
    {
    public:
        explicit TThreadCheck(IPrintJobPort &target) : m_target(target) {}
        void Progress(const TJobProgress &r) override { Check(); m_target.Progress(r); }
        void Error(const QString &t) override { Check(); m_target.Error(t); }
        TJobAnswer Ask(const QString &q, bool c) override { Check(); return m_target.Ask(q, c); }
        void Finished(const TJobOutcome &o) override { Check(); m_target.Finished(o); loop.quit(); }
        bool OffThread = false;
        QEventLoop loop;

    private:
        // Only ever set, so one call off the application thread fails the test.
        void Check() { OffThread |= QThread::currentThread() != qApp->thread(); }
        IPrintJobPort &m_target;
    } check(port);
    QObject window;
    // Sits between the job and check; the test expects it to bring each call onto the thread of
    // window.
    TUiThreadJobPort delivery(window, check);
    TqzPrtListThread job(delivery);
    job.BetPauseMs = 0;
    job.FirstBet = 1;
    job.LastBet = 4;
    job.BetsPerTicket = 2;
    job.PauseEvery = 1;
    // Bet 4 counts as printed, so the job first asks whether to skip it.
    job.Marks.AddBet(4);
    job.CreateLayout = [this] { return std::make_unique<TFakeTicketType>(log); };
    // No prints bet 4 again; Yes answers the check after ticket 1.
    port.Answers = {A::No, A::Yes};
    job.start();
    // Ends the wait after ten seconds if Finished never arrives, so the test fails instead of
    // hanging.
    QTimer::singleShot(10000, &check.loop, &QEventLoop::quit);
    check.loop.exec();
    // Joins the job thread before its results are read.
    job.wait();
    EXPECT_FALSE(check.OffThread);
    QStringList expected{SkipBetQuestion(4), "begin doc", "begin job", "bet 1 @1", "bet 2 @2", "footer 1: 1-2",
                         "end doc", CheckQuestion, "begin doc", "bet 3 @1", "bet 4 @2", "footer 2: 3-4", "end job",
                         "end doc", "finished"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(port.Bets, Range(1, 4));
}

TEST(PrintMarksTest, BetsAndPagesAreKeptApart)
{
    TPrintMarks marks;
    EXPECT_TRUE(marks.Empty());
    for (int n : {1, 64, 100000})
        marks.AddBet(n);
    // Bet 0 is added but must not count as marked, as checked below.
    marks.AddBet(0);
    marks.AddPage(3);
    for (int n : {1, 64, 100000})
        EXPECT_TRUE(marks.HasBet(n)) << n;
    // Neighbours of the added bets stay unmarked, and page 3 does not make bet 3 marked.
    for (int n : {0, 2, 3, 63, 99999, 100001, -1})
        EXPECT_FALSE(marks.HasBet(n)) << n;
    EXPECT_TRUE(marks.HasPage(3));
    EXPECT_FALSE(marks.HasPage(1));
    marks.Clear();
    EXPECT_TRUE(marks.Empty());
    EXPECT_FALSE(marks.HasBet(64));
}

} // namespace
