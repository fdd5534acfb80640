/*
 * Runs print jobs on their own thread and reports to the window only through the port. Execute
 * resets the flags and calls the subclass's RunJob. It then turns any escaping exception into a
 * reported error, flushes the gathered progress, drops the print type and reports the outcome.
 * Progress is gathered in m_pending and delivered at most every ReportIntervalMs, and every
 * question or error flushes it first so the window sees things in order. The number-list job
 * checks every line and then prints singles before multiples in one document. The ticket jobs
 * check the bets, plan the tickets, rehearse all of them without drawing, and only then print,
 * reporting marks as the printer takes pages. CancelFlag and PauseFlag are atomic, may be set from
 * another thread through Cancel, Pause or Abandon, and are read at each CheckPoint.
 */
#include "PrintJobs.h"

#include "StrConv.h"
#include "qzPrinters.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

const char *const TQzPrtThread::PrinterFaultText = "打印机异常，请检查打印机！";
const char *const TqzPrtListThread::NoFitReason = "该注的格式与投注单不符";

namespace {

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

QString BetFailText(int n)
{
    return QStringLiteral("对不起，打印第%1注时出错！").arg(n);
}

// EXPrinter carries the user's text in Message(); any other std::exception falls back to what()
// read as UTF-8.
QString MessageOf(const std::exception &e)
{
    if (const auto *printer = dynamic_cast<const EXPrinter *>(&e))
        return printer->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

// Numbers below 1 are ignored, as HasBet rejects them, and slot 0 stays unused. The vector grows
// to at least n + 1 and at least doubles: size 4 and AddBet(10) gives max(11, 8) = 11. m_betCount
// counts distinct bets only, so adding the same n twice leaves it unchanged.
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

// On the ui thread the call runs directly, since a blocking queued call to one's own thread would
// deadlock. Otherwise the job thread waits until the call has run, which is why the callers'
// lambdas may capture locals by reference.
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
    // Overwritten by the call; Cancel is only what is returned if the call never sets it.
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
    // Set before RunJob so that every report carries the list the rows and marks belong to.
    ListKind = SetListKind();
    m_sinceReport.start();
    try {
        RunJob();
    } catch (const std::exception &e) {
        ReportError(MessageOf(e));
    } catch (...) {
        ReportError(Utf8(PrinterFaultText));
    }
    // Delivers progress still gathered by the interval before Finished.
    Flush();
    TJobOutcome outcome;
    // Failure outranks cancelling, so a job that reported an error and then stopped ends Failed.
    outcome.End = m_failed ? TJobOutcome::Failed : CancelFlag ? TJobOutcome::Cancelled : TJobOutcome::Completed;
    // Read before Layout.reset below, while the back end still exists.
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
    // When the interval has not passed, the report waits for a later report or for an explicit
    // Flush.
    if (ReportIntervalMs <= 0 || m_sinceReport.elapsed() >= ReportIntervalMs)
        Flush();
}

void TQzPrtThread::Flush()
{
    if (!m_hasPending || m_abandoned)
        return;
    TJobProgress report;
    // The swap leaves m_pending default, with Percent and Row -1 and empty lists, so the next
    // report carries only what changed since.
    std::swap(report, m_pending);
    report.Multiple = ListKind;
    m_hasPending = false;
    m_sinceReport.restart();
    m_port.Progress(report);
}

void TQzPrtThread::ReportError(const QString &text)
{
    // Set even when abandoned, so the outcome is still Failed.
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
    m_pending.PrintedPages.push_back(p);
    Gathered();
}

TJobAnswer TQzPrtThread::Ask(const QString &question, bool withCancel)
{
    // Delivers what is gathered first, so the window shows the state the question is about.
    Flush();
    // Nobody is there to answer: every question gets the answer that stops the job.
    if (m_abandoned)
        return withCancel ? TJobAnswer::Cancel : TJobAnswer::No;
    return m_port.Ask(question, withCancel);
}

void TQzPrtThread::AskCancel()
{
    // CancelFlag is already true from Abandon and is left set.
    if (m_abandoned)
        return;
    // Yes confirms the stop and also clears a pending pause; any other answer withdraws the cancel
    // request so the job goes on.
    if (Ask(QStringLiteral("确实要取消当前打印操作吗？"), false) == TJobAnswer::Yes) {
        PauseFlag = false;
        CancelFlag = true;
    } else {
        CancelFlag = false;
    }
}

void TQzPrtThread::AskResume()
{
    // Anything but Yes to the resume question stops the job.
    if (Ask(QStringLiteral("系统暂停打印，继续打印吗？"), false) != TJobAnswer::Yes) {
        PauseFlag = false;
        CancelFlag = true;
    }
}

bool TQzPrtThread::CheckPoint()
{
    // A pause is handled first. If the user resumes and a cancel request is also pending, it is
    // confirmed next. The result is true only when CancelFlag survives both questions.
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
        // A missing factory or a factory that returns null both end in PrinterFaultText; an
        // exception from the factory reports its own message.
        if (!Layout)
            throw EXPrinter(Utf8(PrinterFaultText));
    } catch (const std::exception &e) {
        // Cleared so that Execute finds no back end and reads no PagesSent.
        Layout.reset();
        ReportError(MessageOf(e));
        return false;
    }
    return true;
}

int TQzPrtThread::PercentOf(int i, int first, int last)
{
    // Avoids dividing by zero for a one-item range. For example, i 3, first 1 and last 5 give 2 *
    // 100 / 4 = 50.
    if (first == last)
        return 100;
    return static_cast<int>(std::nearbyint((i - first) * 100.0 / (last - first)));
}

bool TQzPrtThread::CheckBet(bool multiple, int index)
{
    const QStringList &bets = multiple ? Layout->MultipleBets() : Layout->SingleBets();
    // An index outside the list is not this check's to refuse and passes.
    if (index < 0 || index >= bets.size())
        return true;
    const QString fault = BetLineFault(BetRules, bets.at(index), multiple);
    if (fault.isEmpty())
        return true;
    ReportError(BadBetLineText(BetRules, index + 1, bets.at(index), multiple, fault));
    return false;
}

void TQzPrtThread::RunDocument(const std::function<void()> &print)
{
    if (!MakeLayout())
        return;
    // The checks come before BeginDoc, so a bad bet stops the job with no document begun.
    if (!CheckBets())
        return;
    Layout->BeginDoc();
    Layout->BeginJob();
    try {
        print();
    } catch (const std::exception &e) {
        // Set so the code below aborts the document instead of ending it.
        CancelFlag = true;
        ReportError(MessageOf(e));
    }
    if (!CancelFlag) {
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
        // The multiple lines are skipped once the singles were cancelled.
        if (PrintMultipleLines && !CancelFlag)
            PrintLines(true);
    });
}

bool TqzPrtCodeThread::CheckBets()
{
    // The fields are 1-based and CheckBet takes 0-based indexes; a range with First above Last
    // checks nothing.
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
    // The heading is written only when the print type has a back end.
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
            // CancelFlag is set before CheckPoint, so the user is asked to confirm the stop, and
            // answering No goes on with the next line.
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
    if (!MakeLayout() || !CheckBets())
        return;
    // An empty plan ends the job with nothing printed and no error.
    if (!PlanTickets() || m_tickets.empty() || !Rehearse())
        return;
    PrintTickets();
}

bool TqzPrtListThread::CheckBets()
{
    const bool multiple = SetListKind();
    if (ByPages()) {
        // Page p holds the 0-based bets (p - 1) * c up to p * c - 1, capped at Total. With c 5,
        // page 3 holds indexes 10 to 14.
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

bool TqzPrtListThread::PlanTickets()
{
    const int c = std::max(1, BetsPerTicket);
    const bool byPages = ByPages();
    m_tickets.clear();
    m_ticketBets.clear();
    SkipFlag = false;
    TTicket open;
    // Stores the open ticket and starts the next one at the current end of m_ticketBets.
    const auto close = [&](int number) {
        open.Number = number;
        m_tickets.push_back(open);
        open = TTicket{.First = int(m_ticketBets.size())};
    };
    // A page is a ticket of its own; bets fill tickets in turn, and a ticket's number follows the
    // last bet on it.
    for (int u = byPages ? FirstPage : FirstBet; u <= (byPages ? LastPage : LastBet); ++u) {
        if (byPages ? Marks.HasPage(u) : Marks.HasBet(u)) {
            // A skipped bet or page is never pushed, so the next unskipped bets fill the ticket.
            if (SkipPrinted(u, byPages ? QStringLiteral("页") : QStringLiteral("注")))
                continue;
            if (CancelFlag)
                return false;
        }
        if (byPages) {
            for (int d = (u - 1) * c; d < u * c && d < Total; ++d)
                m_ticketBets.push_back(d);
            open.Count = int(m_ticketBets.size()) - open.First;
            open.Page = u;
            // A page beyond Total has no bets and gives no ticket.
            if (open.Count > 0)
                close(u);
        } else {
            m_ticketBets.push_back(u - 1);
            // The ticket closes at c bets, numbered after its last bet. With c 5 and FirstBet 3,
            // bets 3 to 7 close at u 7 as ticket (7 + 4) / 5 = 2.
            if (++open.Count == c)
                close((u + c - 1) / c);
        }
    }
    if (open.Count > 0)
        close((m_ticketBets.back() + c) / c);
    return true;
}

bool TqzPrtListThread::SkipPrinted(int number, const QString &unit)
{
    QuestionText = QStringLiteral("第%1%2已经打印过了，是否跳过该%2打印？\r\n\r\n").arg(number).arg(unit)
                   + QStringLiteral("[是] 跳过该%1继续打印\r\n[否] 继续打印该%1\r\n[取消] 取消当前打印操作，停止打印").arg(unit);
    // Fills SkipFlag. Cancel leaves SkipFlag false and sets CancelFlag, which PlanTickets checks
    // next.
    AskSkipPrinted();
    return SkipFlag;
}

bool TqzPrtListThread::Rehearse()
{
    // The guard turns the rehearsal off on every way out, exceptions included.
    struct TRehearsal {
        TPrintType &Layout;
        ~TRehearsal() { Layout.SetRehearsal(false); }
    } rehearsal{*Layout};
    Layout->SetRehearsal(true);
    for (const TTicket &ticket : m_tickets) {
        const QString fault = MarkTicket(ticket);
        if (!fault.isEmpty()) {
            ReportError(fault);
            return false;
        }
        // Lets the user stop between tickets before anything is drawn.
        if (CheckPoint())
            return false;
    }
    return true;
}

void TqzPrtListThread::PrintTickets()
{
    TicketsDone = 0;
    m_reported = 0;
    // The baseline keeps pages the back end sent before this job out of ReportSentTickets.
    m_sentBefore = Layout->BackEnd() ? Layout->BackEnd()->PagesSent : 0;
    Layout->BeginDoc();
    Layout->BeginJob();
    try {
        for (size_t i = 0; i < m_tickets.size(); ++i) {
            const TTicket &ticket = m_tickets[i];
            if (ticket.Page > 0) {
                ReportStatus(QStringLiteral("正在打印第 %1 页...").arg(ticket.Page));
                ReportProgress(PercentOf(ticket.Page, FirstPage, LastPage));
            } else {
                const int last = m_ticketBets[ticket.First + ticket.Count - 1] + 1;
                ReportStatus(QStringLiteral("正在打印第 %1 注...").arg(m_ticketBets[ticket.First] + 1));
                ReportProgress(PercentOf(last, FirstBet, LastBet));
            }
            // The rehearsal marked every ticket; a layout that fails now stops with what it sent.
            const QString fault = MarkTicket(ticket);
            if (!fault.isEmpty()) {
                ReportError(fault);
                CancelFlag = true;
                break;
            }
            ++TicketsDone;
            // Stopped here, the ticket drawn last is not sent.
            if (CheckPoint())
                break;
            // The last ticket ends the job and the document, so the printer takes its pages.
            if (i + 1 == m_tickets.size()) {
                Layout->EndJob();
                if (Layout->IsPrinting())
                    Layout->EndDoc();
                ReportSentTickets(i + 1);
                break;
            }
            if (PauseEvery < 1 || TicketsDone % PauseEvery != 0) {
                Layout->NewPage();
                ReportSentTickets(i + 1);
            } else {
                // At every PauseEvery-th ticket the document ends, so the printer takes the
                // tickets before the user checks them. With PauseEvery 10 this happens after
                // tickets 10, 20 and so on. A new document begins if the user goes on.
                if (Layout->IsPrinting())
                    Layout->EndDoc();
                ReportSentTickets(i + 1);
                AskContinue();
                // The document has ended: nothing is left to abort.
                if (CancelFlag)
                    return;
                Layout->BeginDoc();
            }
            PauseAfterPrint();
        }
    } catch (const EXPrinter &e) {
        ReportError(e.Message());
        CancelFlag = true;
    } catch (const std::exception &) {
        ReportError(Utf8(PrinterFaultText));
        CancelFlag = true;
    }
    // Only a document still open after a cancel or a fault is aborted.
    if (CancelFlag && Layout->IsPrinting())
        Layout->AbortDoc();
}

QString TqzPrtListThread::MarkTicket(const TTicket &ticket)
{
    for (int k = 0; k < ticket.Count; ++k) {
        const int d = m_ticketBets[ticket.First + k];
        // The position on the ticket is 1-based.
        const QString fault = MarkBet(d, k + 1);
        if (!fault.isEmpty())
            return fault;
        // Rows are reported only when really printing, not in the rehearsal.
        if (!Layout->Rehearsing())
            ReportRow(d);
    }
    // The footer's boxes (multiplier, extras) belong to the ticket: its first bet is named.
    const int first = m_ticketBets[ticket.First];
    try {
        Layout->PrintTicketFooter(ticket.Number, first + 1, first + ticket.Count);
    } catch (const EBetNotMarked &e) {
        // A footer that cannot be marked is blamed on the ticket's first bet.
        return UnmarkableBetText(first + 1, BetText(first), ListKind, e.Reason());
    }
    return QString();
}

QString TqzPrtListThread::MarkBet(int index, int position)
{
    // A reason an earlier bet left behind is cleared first, so the one read below is this bet's.
    Layout->TakeUnmarkedReason();
    QString reason;
    try {
        // False from the layout means the bet did not fit, and the layout's reason is read next.
        if (PrintListBet(index, position))
            return QString();
        reason = Layout->TakeUnmarkedReason();
    } catch (const EBetNotMarked &e) {
        reason = e.Reason();
    } catch (const EXPrinter &) {
        // The printer's own fault, or a ticket refused for the printer chosen: its text says it all.
        throw;
    } catch (const EConvertError &e) {
        // While rehearsing, a conversion fault means the bet does not fit the ticket; while
        // printing it is rethrown.
        if (!Layout->Rehearsing())
            throw;
        reason = Utf8(NoFitReason) + QStringLiteral("（%1）").arg(e.Message());
    } catch (const std::exception &) {
        // Once the rehearsal has laid the bet out, a fault while printing it is the printer's.
        if (!Layout->Rehearsing())
            throw;
    }
    // An empty reason, as from an exception during the rehearsal, falls back to NoFitReason.
    if (reason.isEmpty())
        reason = Utf8(NoFitReason);
    return UnmarkableBetText(index + 1, BetText(index), ListKind, reason);
}

void TqzPrtListThread::ReportSentTickets(size_t handedOver)
{
    // A ticket counts as printed once the printer has it: an office printer takes a document's
    // pages only when the document ends.
    size_t sent = handedOver;
    if (const TCommPrint *printer = Layout->BackEnd())
        sent = std::min(sent, size_t(std::max(0, printer->PagesSent - m_sentBefore)));
    // m_reported makes each ticket's marks reported exactly once across calls.
    for (; m_reported < sent; ++m_reported) {
        const TTicket &ticket = m_tickets[m_reported];
        if (ticket.Page > 0) {
            Marks.AddPage(ticket.Page);
            ReportMarkedPage(ticket.Page);
            continue;
        }
        for (int k = 0; k < ticket.Count; ++k) {
            const int n = m_ticketBets[ticket.First + k] + 1;
            Marks.AddBet(n);
            ReportMarkedBet(n);
        }
    }
}

QString TqzPrtListThread::BetText(int index) const
{
    const QStringList &bets = ListKind ? Layout->MultipleBets() : Layout->SingleBets();
    // An index outside the list gives an empty text.
    return index >= 0 && index < bets.size() ? bets.at(index) : QString();
}

void TqzPrtListThread::AskSkipPrinted()
{
    // Yes skips the item, No prints it again, and Cancel stops the job.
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
    // Anything but Yes stops the job.
    if (Ask(QStringLiteral("请检查出票是否正确。继续打印吗？"), false) != TJobAnswer::Yes)
        CancelFlag = true;
}
