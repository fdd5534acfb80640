#include "PrintJobs.h"

#include "qzPrinters.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

const char *const TQzPrtThread::PrinterFaultText = "打印机异常，请检查打印机！";
const char *const TqzPrtListThread::PageFaultText = "打印异常,请先检查号码格式，再请检查打印机是否正常！";

namespace {

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

QString BetFailText(int n)
{
    return QStringLiteral("对不起，打印第%1注时出错！").arg(n);
}

QString MessageOf(const std::exception &e)
{
    if (const auto *printer = dynamic_cast<const EXPrinter *>(&e))
        return printer->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

void TPrintMarks::AddBet(int n)
{
    if (n < 1)
        return;
    if (n >= static_cast<int>(m_bets.size()))
        m_bets.resize(std::max<size_t>(n + 1, m_bets.size() * 2), false);
    if (!m_bets[n]) {
        m_bets[n] = true;
        ++m_betCount;
    }
}

void TPrintMarks::Clear()
{
    m_bets.clear();
    m_pages.clear();
    m_betCount = 0;
}

void TUiThreadJobPort::Run(const std::function<void()> &call)
{
    if (QThread::currentThread() == m_ui.thread())
        call();
    else
        QMetaObject::invokeMethod(&m_ui, call, Qt::BlockingQueuedConnection);
}

void TUiThreadJobPort::Progress(const TJobProgress &report)
{
    Run([&] { m_target.Progress(report); });
}

void TUiThreadJobPort::Error(const QString &text)
{
    Run([&] { m_target.Error(text); });
}

TJobAnswer TUiThreadJobPort::Ask(const QString &question, bool withCancel)
{
    TJobAnswer answer = TJobAnswer::Cancel;
    Run([&] { answer = m_target.Ask(question, withCancel); });
    return answer;
}

void TUiThreadJobPort::Finished(const TJobOutcome &outcome)
{
    Run([&] { m_target.Finished(outcome); });
}

TQzPrtThread::TQzPrtThread(IPrintJobPort &port) : m_port(port) {}

TQzPrtThread::~TQzPrtThread()
{
    wait();
}

void TQzPrtThread::Execute()
{
    CancelFlag = false;
    m_failed = false;
    ListKind = SetListKind();
    m_sinceReport.start();
    try {
        RunJob();
    } catch (const std::exception &e) {
        ReportError(MessageOf(e));
    } catch (...) {
        ReportError(Utf8(PrinterFaultText));
    }
    Flush();
    TJobOutcome outcome;
    outcome.End = m_failed ? TJobOutcome::Failed : CancelFlag ? TJobOutcome::Cancelled : TJobOutcome::Completed;
    if (Layout && Layout->BackEnd())
        outcome.PagesSent = Layout->BackEnd()->PagesSent;
    // The print type and its printer go before the window hears of the end, so the printer is
    // free for the next job.
    Layout.reset();
    if (!m_abandoned)
        m_port.Finished(outcome);
}

void TQzPrtThread::Gathered()
{
    m_hasPending = true;
    if (ReportIntervalMs <= 0 || m_sinceReport.elapsed() >= ReportIntervalMs)
        Flush();
}

void TQzPrtThread::Flush()
{
    if (!m_hasPending || m_abandoned)
        return;
    TJobProgress report;
    std::swap(report, m_pending);
    report.Multiple = ListKind;
    m_hasPending = false;
    m_sinceReport.restart();
    m_port.Progress(report);
}

void TQzPrtThread::ReportError(const QString &text)
{
    m_failed = true;
    Flush();
    if (!m_abandoned)
        m_port.Error(text);
}

void TQzPrtThread::ReportStatus(const QString &text)
{
    m_pending.Status = text;
    Gathered();
}

void TQzPrtThread::ReportProgress(int percent)
{
    m_pending.Percent = percent;
    Gathered();
}

void TQzPrtThread::ReportRow(int index)
{
    m_pending.Row = index;
    Gathered();
}

void TQzPrtThread::ReportMarkedBet(int n)
{
    m_pending.PrintedBets.push_back(n);
    Gathered();
}

void TQzPrtThread::ReportMarkedPage(int p)
{
    m_pending.StartedPages.push_back(p);
    Gathered();
}

TJobAnswer TQzPrtThread::Ask(const QString &question, bool withCancel)
{
    Flush();
    // Nobody is there to answer: every question gets the answer that stops the job.
    if (m_abandoned)
        return withCancel ? TJobAnswer::Cancel : TJobAnswer::No;
    return m_port.Ask(question, withCancel);
}

void TQzPrtThread::AskCancel()
{
    if (m_abandoned)
        return;
    if (Ask(QStringLiteral("确实要取消当前打印操作吗？"), false) == TJobAnswer::Yes) {
        PauseFlag = false;
        CancelFlag = true;
    } else {
        CancelFlag = false;
    }
}

void TQzPrtThread::AskResume()
{
    if (Ask(QStringLiteral("系统暂停打印，继续打印吗？"), false) != TJobAnswer::Yes) {
        PauseFlag = false;
        CancelFlag = true;
    }
}

bool TQzPrtThread::CheckPoint()
{
    if (PauseFlag) {
        AskResume();
        PauseFlag = false;
        if (CancelFlag)
            return true;
    }
    if (CancelFlag) {
        AskCancel();
        if (CancelFlag)
            return true;
    }
    return false;
}

void TQzPrtThread::PauseAfterPrint() const
{
    if (BetPauseMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(BetPauseMs));
}

bool TQzPrtThread::MakeLayout()
{
    try {
        if (CreateLayout)
            Layout = CreateLayout();
        if (!Layout)
            throw EXPrinter(Utf8(PrinterFaultText));
    } catch (const std::exception &e) {
        Layout.reset();
        ReportError(MessageOf(e));
        return false;
    }
    return true;
}

int TQzPrtThread::PercentOf(int i, int first, int last)
{
    if (first == last)
        return 100;
    return static_cast<int>(std::nearbyint((i - first) * 100.0 / (last - first)));
}

bool TQzPrtThread::CheckBet(bool multiple, int index)
{
    const QStringList &bets = multiple ? Layout->MultipleBets() : Layout->SingleBets();
    if (index < 0 || index >= bets.size())
        return true;
    const QString fault = BetLineFault(BetRules, bets.at(index), multiple);
    if (fault.isEmpty())
        return true;
    ReportError(BadBetLineText(BetRules, index + 1, bets.at(index), multiple, fault));
    return false;
}

void TQzPrtThread::RunDocument(const std::function<void()> &print, const std::function<bool()> &printedSomething)
{
    if (!MakeLayout())
        return;
    if (!CheckBets())
        return;
    Layout->BeginDoc();
    Layout->BeginJob();
    try {
        print();
    } catch (const std::exception &e) {
        CancelFlag = true;
        ReportError(MessageOf(e));
    }
    if (!CancelFlag && printedSomething && !printedSomething()) {
        // Nothing printed leaves nothing to send or spool.
        if (Layout->IsPrinting())
            Layout->AbortDoc();
    } else if (!CancelFlag) {
        Layout->EndJob();
        if (Layout->IsPrinting())
            Layout->EndDoc();
    } else if (Layout->IsPrinting()) {
        Layout->AbortDoc();
    }
}

void TqzPrtCodeThread::RunJob()
{
    RunDocument([this] {
        if (PrintSingleLines)
            PrintLines(false);
        if (PrintMultipleLines && !CancelFlag)
            PrintLines(true);
    });
}

bool TqzPrtCodeThread::CheckBets()
{
    if (PrintSingleLines)
        for (int i = SingleFirst; i <= SingleLast; ++i)
            if (!CheckBet(false, i - 1))
                return false;
    if (PrintMultipleLines)
        for (int i = MultipleFirst; i <= MultipleLast; ++i)
            if (!CheckBet(true, i - 1))
                return false;
    return true;
}

void TqzPrtCodeThread::PrintLines(bool multiple)
{
    if (TCommPrint *printer = Layout->BackEnd()) {
        printer->SetFont(QStringLiteral("simsun"), 9);
        printer->PrintTextBlock(multiple ? QStringLiteral("\r\n【复式号码】") : QStringLiteral("【单式号码】"), 2);
    }
    const int first = multiple ? MultipleFirst : SingleFirst;
    const int last = multiple ? MultipleLast : SingleLast;
    const QString status = multiple ? QStringLiteral("正在打印复式第 %1 注...") : QStringLiteral("正在打印单式第 %1 注...");
    for (int i = first; i <= last; ++i) {
        ReportStatus(status.arg(i));
        ReportProgress(PercentOf(i, first, last));
        bool ok = false;
        try {
            ok = multiple ? Layout->PrintMultiple(i, 0) : Layout->PrintSingle(i, 0);
        } catch (const std::exception &) {
            ReportError(Utf8(PrinterFaultText));
            CancelFlag = true;
        }
        PauseAfterPrint();
        if (CheckPoint())
            return;
        if (!ok) {
            ReportError(BetFailText(i));
            CancelFlag = true;
        }
    }
}

void TqzPrtListThread::RunJob()
{
    RunDocument(
        [this] {
            if (FirstBet < 1 || LastBet < 1)
                PrintPageRange();
            else
                PrintBetRange();
        },
        [this] { return TicketsDone > 0 || BetsOnTicket > 0; });
}

bool TqzPrtListThread::CheckBets()
{
    const bool multiple = SetListKind();
    if (FirstBet < 1 || LastBet < 1) {
        const int c = std::max(1, BetsPerTicket);
        for (int p = FirstPage; p <= LastPage; ++p)
            for (int d = (p - 1) * c; d < p * c && d < Total; ++d)
                if (!CheckBet(multiple, d))
                    return false;
        return true;
    }
    for (int n = FirstBet; n <= LastBet; ++n)
        if (!CheckBet(multiple, n - 1))
            return false;
    return true;
}

QString TqzPrtListThread::BetText(int index) const
{
    const QStringList &bets = ListKind ? Layout->MultipleBets() : Layout->SingleBets();
    return index >= 0 && index < bets.size() ? bets.at(index) : QString();
}

QString TqzPrtListThread::FailedBetText(int index)
{
    // A soft box the ticket lacks names the bet; any other failure is the bet number alone.
    const QString reason = Layout->TakeUnmarkedReason();
    if (reason.isEmpty())
        return BetFailText(index + 1);
    return UnmarkableBetText(index + 1, BetText(index), ListKind, reason);
}

void TqzPrtListThread::AskSkipPrinted()
{
    switch (Ask(QuestionText, true)) {
    case TJobAnswer::Yes:
        SkipFlag = true;
        break;
    case TJobAnswer::No:
        SkipFlag = false;
        break;
    case TJobAnswer::Cancel:
        SkipFlag = false;
        CancelFlag = true;
        break;
    }
}

void TqzPrtListThread::AskContinue()
{
    if (Ask(QStringLiteral("请检查出票是否正确。继续打印吗？"), false) != TJobAnswer::Yes)
        CancelFlag = true;
}

bool TqzPrtListThread::NextTicket()
{
    if (PauseEvery < 1 || TicketsDone % PauseEvery != 0) {
        Layout->NewPage();
        return false;
    }
    if (Layout->IsPrinting())
        Layout->EndDoc();
    AskContinue();
    if (CancelFlag)
        return true;
    Layout->BeginDoc();
    return false;
}

void TqzPrtListThread::PrintBetRange()
{
    const int c = std::max(1, BetsPerTicket);
    TicketsDone = 0;
    SkipFlag = false;
    BetsOnTicket = 0;
    int ticketFirst = 0;
    int lastPrinted = 0;
    // The ticket number follows the last bet on it.
    const auto ticketOf = [c](int bet) { return (bet + c - 1) / c; };
    for (int n = FirstBet; n <= LastBet; ++n) {
        if (Marks.HasBet(n)) {
            QuestionText = QStringLiteral("第%1注已经打印过了，是否跳过该注打印？\r\n\r\n").arg(n)
                           + QStringLiteral("[是] 跳过该注继续打印\r\n[否] 继续打印该注\r\n[取消] 取消当前打印操作，停止打印");
            AskSkipPrinted();
            if (CancelFlag)
                return;
            if (SkipFlag)
                continue;
        }
        if (ticketFirst == 0)
            ticketFirst = n;
        ReportStatus(QStringLiteral("正在打印第 %1 注...").arg(n));
        ReportProgress(PercentOf(n, FirstBet, LastBet));
        bool ok = false;
        try {
            ok = PrintBet(n - 1, BetsOnTicket + 1);
        } catch (const EBetNotMarked &e) {
            ReportError(UnmarkableBetText(n, BetText(n - 1), ListKind, e.Reason()));
            CancelFlag = true;
            return;
        } catch (const EXPrinter &e) {
            ReportError(e.Message());
            CancelFlag = true;
            return;
        } catch (const std::exception &) {
            throw EXPrinter(Utf8(PrinterFaultText));
        }
        ReportRow(n - 1);
        PauseAfterPrint();
        if (CheckPoint())
            return;
        if (!ok) {
            ReportError(FailedBetText(n - 1));
            break;
        }
        ++BetsOnTicket;
        lastPrinted = n;
        Marks.AddBet(n);
        ReportMarkedBet(n);
        if (BetsOnTicket == c) {
            Layout->PrintTicketFooter(ticketOf(n), ticketFirst, ticketFirst + BetsOnTicket - 1);
            BetsOnTicket = 0;
            ticketFirst = 0;
            ++TicketsDone;
            if (n < LastBet && NextTicket())
                return;
        }
    }
    if (!CancelFlag && BetsOnTicket > 0)
        Layout->PrintTicketFooter(ticketOf(lastPrinted), ticketFirst, ticketFirst + BetsOnTicket - 1);
}

void TqzPrtListThread::PrintPageRange()
{
    const int c = std::max(1, BetsPerTicket);
    TicketsDone = 0;
    SkipFlag = false;
    for (int p = FirstPage; p <= LastPage; ++p) {
        if (!Marks.HasPage(p)) {
            Marks.AddPage(p);
            ReportMarkedPage(p);
        } else {
            QuestionText = QStringLiteral("第%1页已经打印过了，是否跳过该页打印？\r\n\r\n").arg(p)
                           + QStringLiteral("[是] 跳过该页继续打印\r\n[否] 继续打印该页\r\n[取消] 取消当前打印操作，停止打印");
            AskSkipPrinted();
            if (CancelFlag)
                return;
            if (SkipFlag)
                continue;
        }
        ReportStatus(QStringLiteral("正在打印第 %1 页...").arg(p));
        ReportProgress(PercentOf(p, FirstPage, LastPage));
        int printed = 0;
        int failedBet = 0;
        QString failedText;
        for (int k = 0; k < c; ++k) {
            const int d = (p - 1) * c + k;
            if (d >= Total)
                break;
            bool ok = false;
            try {
                ok = PrintBet(d, k + 1);
            } catch (const EBetNotMarked &e) {
                ReportError(UnmarkableBetText(d + 1, BetText(d), ListKind, e.Reason()));
                CancelFlag = true;
                return;
            } catch (const EXPrinter &e) {
                ReportError(e.Message());
                CancelFlag = true;
                return;
            } catch (const std::exception &) {
                throw EXPrinter(Utf8(PageFaultText));
            }
            ReportRow(d);
            // A bet that cannot be printed ends the page; the footer names the bets before it.
            if (!ok) {
                failedBet = d + 1;
                failedText = FailedBetText(d);
                break;
            }
            ++printed;
        }
        PauseAfterPrint();
        if (CheckPoint())
            return;
        if (printed == 0) {
            ReportError(QStringLiteral("对不起，打印第%1页时出错！").arg(p));
            return;
        }
        ++TicketsDone;
        Layout->PrintTicketFooter(p, (p - 1) * c + 1, (p - 1) * c + printed);
        if (failedBet > 0) {
            ReportError(failedText);
            return;
        }
        if (p < LastPage && NextTicket())
            return;
    }
}
