#pragma once
// A print type and a port that write what a job does into one log, so a test compares the job's
// whole course (pages, bets, footers, questions, errors) with a list.

#include "PrintJobs.h"
#include "qzPrinters.h"

#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>

#include <deque>
#include <functional>
#include <set>

// Readable failure output for compared logs (the test support library has its own).
#if __has_include("TestSupport.h")
#include "TestSupport.h"
#else
inline void PrintTo(const QString &text, std::ostream *os) { *os << text.toStdString(); }
#endif

// The document events of the back end. It counts the pages the printer takes as a thermal printer
// does (each page as the next begins, and the last at the end) or an office printer (every page of
// a document when it ends).
class TLogPrinter : public TCommPrint
{
public:
    explicit TLogPrinter(QStringList &log, bool thermal = false) : m_log(log), m_thermal(thermal)
    {
        // Room for any heading the job writes, so no page is begun for it.
        PageWidth = 1000;
        PageHeight = 1000000;
    }
    void SetTitle(const QString &) override {}
    void BeginDoc() override
    {
        Printing = true;
        m_pages = 1;
        m_log << QStringLiteral("begin doc");
    }
    void EndDoc() override
    {
        Printing = false;
        PagesSent += m_thermal ? 1 : m_pages;
        m_pages = 0;
        m_log << QStringLiteral("end doc");
    }
    void NewPage() override
    {
        if (m_thermal)
            ++PagesSent;
        else
            ++m_pages;
        m_log << QStringLiteral("new page");
    }
    void Abort() override
    {
        Printing = false;
        m_pages = 0;
        m_log << QStringLiteral("abort");
    }
    bool OpenPrinter(const QString &) override { return true; }

protected:
    QPaintDevice *MetricsDevice() override { return &m_device; }

private:
    QStringList &m_log;
    bool m_thermal;
    int m_pages = 0; // of the open office document
    QImage m_device{8, 8, QImage::Format_RGB32};
};

class TValuesLayout : public IBillLayout
{
public:
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override
    {
        return Values.value(section + QLatin1Char('/') + ident, defaultValue);
    }
    QHash<QString, QString> Values;
};

// Logs "bet n @position" (n 1-based), "footer ticket: first-last" and the job's begin and end as
// they are printed; a rehearsal logs nothing. Bets in FailAt cannot be marked, in a rehearsal as when
// printing; OnBet runs after a bet is printed and logged (to pause, cancel or throw).
class TFakeTicketType : public TPrintType
{
public:
    explicit TFakeTicketType(QStringList &log, bool thermal = false) : m_log(log)
    {
        m_layout.Values.insert(QStringLiteral("User/printchipid"), QStringLiteral("1"));
        BindLayout(&m_layout, TPrintBillInfo());
        const TPrinterBackEnds saved = BackEnds();
        BackEnds().Office = [&log] { return std::make_unique<TLogPrinter>(log); };
        BackEnds().Thermal = [&log](bool) { return std::make_unique<TLogPrinter>(log, true); };
        OpenPrinter(QStringLiteral("fake"), QString(), thermal, true);
        BackEnds() = saved;
    }

    bool PrintSingle(int index, int position) override { return Bet(QStringLiteral("bet"), index, position); }
    bool PrintMultiple(int index, int position) override { return Bet(QStringLiteral("multiple"), index, position); }
    void BeginJob() override { m_log << QStringLiteral("begin job"); }
    void EndJob() override { m_log << QStringLiteral("end job"); }
    void PrintFooterLine(const QString &line, const QString &) override
    {
        static const QRegularExpression ids(QStringLiteral(" (\\d+)/\\d+ (\\d+)-(\\d+)注$"));
        const QRegularExpressionMatch m = ids.match(line);
        if (!Rehearsing())
            m_log << QStringLiteral("footer %1: %2-%3").arg(m.captured(1), m.captured(2), m.captured(3));
    }

    std::set<int> FailAt;
    std::function<void(int)> OnBet;
    bool LineNumbers = false; // the job hands 1-based line numbers, not 0-based indexes

private:
    bool Bet(const QString &kind, int index, int position)
    {
        const int n = LineNumbers ? index : index + 1;
        const bool marked = FailAt.count(n) == 0;
        if (Rehearsing())
            return marked;
        m_log << QStringLiteral("%1 %2 @%3").arg(kind).arg(n).arg(position);
        if (OnBet)
            OnBet(n);
        return marked;
    }
    QStringList &m_log;
    TValuesLayout m_layout;
};

// Answers the job's questions from a script (a question beyond the script is answered Cancel and
// logged as unexpected) and gathers its reports.
class TScriptedPort : public IPrintJobPort
{
public:
    explicit TScriptedPort(QStringList &log) : m_log(log) {}

    void Progress(const TJobProgress &report) override
    {
        if (!report.Status.isEmpty())
            Statuses << report.Status;
        if (report.Percent >= 0)
            Percents << report.Percent;
        if (report.Row >= 0)
            Rows << report.Row;
        for (int n : report.PrintedBets)
            Bets << n;
        for (int p : report.PrintedPages)
            Pages << p;
        Multiple = report.Multiple;
        ++Reports;
    }
    void Error(const QString &text) override { m_log << QStringLiteral("error ") + text; }
    TJobAnswer Ask(const QString &question, bool withCancel) override
    {
        m_log << QStringLiteral("ask%1 ").arg(withCancel ? QStringLiteral("3") : QString())
                     + question.section(QStringLiteral("\r\n"), 0, 0);
        if (Answers.empty()) {
            m_log << QStringLiteral("unexpected question");
            return TJobAnswer::Cancel;
        }
        const TJobAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Finished(const TJobOutcome &outcome) override
    {
        Outcome = outcome;
        m_log << QStringLiteral("finished");
    }
    TJobOutcome Outcome;

    std::deque<TJobAnswer> Answers;
    QStringList Statuses;
    QList<int> Percents, Rows, Bets, Pages;
    bool Multiple = false;
    int Reports = 0;

private:
    QStringList &m_log;
};
