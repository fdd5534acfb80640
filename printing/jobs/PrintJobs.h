#pragma once
// Print jobs: a job runs on its own thread, drives one print type line by line or ticket by ticket,
// and reaches the print window only through IPrintJobPort. The job works on copies of
// the lists, the marks and its parameters taken when print was pressed; the marks it adds travel
// back with its reports.

#include "BetLineCheck.h"
#include "unt_PrintBase.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// The bets (1-based numbers) and ticket pages already printed from one list.
class TPrintMarks
{
public:
    bool HasBet(int n) const { return n > 0 && n < static_cast<int>(m_bets.size()) && m_bets[n]; }
    void AddBet(int n);
    bool HasPage(int p) const { return m_pages.count(p) != 0; }
    void AddPage(int p) { m_pages.insert(p); }
    void Clear();
    bool Empty() const { return m_betCount == 0 && m_pages.empty(); }

private:
    std::vector<bool> m_bets;
    std::set<int> m_pages;
    int m_betCount = 0;
};

// What a job tells the window since its last report: the latest status and progress, the last row
// printed and the marks added (bets and pages whose tickets the printer has taken).
struct TJobProgress {
    QString Status;          // empty: unchanged
    int Percent = -1;        // -1: unchanged
    int Row = -1;            // 0-based row of the list, -1: none
    bool Multiple = false;   // the row and marks belong to the multiple bets
    std::vector<int> PrintedBets;
    std::vector<int> PrintedPages;
};

enum class TJobAnswer { Yes, No, Cancel };

// How a job ended, and how many pages it handed to the printer by then (an office printer is
// handed a document's pages only when the document ends).
struct TJobOutcome {
    enum TEnd { Completed, Cancelled, Failed } End = Completed;
    int PagesSent = 0;
};

// The window's side of a job. The job thread calls it; TUiThreadJobPort carries the calls to the
// user-interface thread.
class IPrintJobPort
{
public:
    virtual ~IPrintJobPort() = default;
    virtual void Progress(const TJobProgress &report) = 0;
    virtual void Error(const QString &text) = 0;
    // A question with Yes and No, and Cancel when withCancel.
    virtual TJobAnswer Ask(const QString &question, bool withCancel) = 0;
    virtual void Finished(const TJobOutcome &outcome) = 0;
};

// Runs every call of the job on the thread of `ui`, the job waiting until it has run; a call made
// on that thread itself runs directly.
class TUiThreadJobPort : public IPrintJobPort
{
public:
    TUiThreadJobPort(QObject &ui, IPrintJobPort &target) : m_ui(ui), m_target(target) {}
    void Progress(const TJobProgress &report) override;
    void Error(const QString &text) override;
    TJobAnswer Ask(const QString &question, bool withCancel) override;
    void Finished(const TJobOutcome &outcome) override;

private:
    void Run(const std::function<void()> &call);
    QObject &m_ui;
    IPrintJobPort &m_target;
};

class TQzPrtThread : public QThread
{
public:
    // Makes the job's print type; runs on the job thread when the job starts.
    using TLayoutFactory = std::function<std::unique_ptr<TPrintType>()>;

    explicit TQzPrtThread(IPrintJobPort &port);
    ~TQzPrtThread() override;

    void Cancel() { CancelFlag = true; }
    void Pause() { PauseFlag = true; }
    // The window is going: the job stops at its next check point or question without asking and
    // reports nothing more.
    void Abandon()
    {
        m_abandoned = true;
        CancelFlag = true;
    }
    // The whole job on the calling thread, ending with the port's Finished.
    void Execute();

    TLayoutFactory CreateLayout;
    // The lottery every bet the job prints is checked against before the document begins.
    TBetLineRules BetRules;
    // The pause after every line (number lists) or ticket sent, so the printer keeps up.
    int BetPauseMs = 10;
    // Reports are gathered for this long before they are delivered (0: each at once); questions,
    // errors and the end deliver what is gathered first.
    int ReportIntervalMs = 50;

    static const char *const PrinterFaultText;

protected:
    void run() override { Execute(); }
    virtual bool SetListKind() { return true; }
    virtual void RunJob() = 0;

    void ReportError(const QString &text);
    void ReportStatus(const QString &text);
    void ReportProgress(int percent);
    void ReportRow(int index);
    void ReportMarkedBet(int n);
    void ReportMarkedPage(int p);
    void Flush();
    TJobAnswer Ask(const QString &question, bool withCancel);

    void AskCancel();
    void AskResume();
    // After every number-list line, or every ticket laid out or sent: True when the job stops here.
    bool CheckPoint();
    void PauseAfterPrint() const;
    // Layout := CreateLayout(); False (and the error reported) when it cannot be made.
    bool MakeLayout();
    // Every bet the job is to print fits BetRules; else False, the first that does not reported.
    virtual bool CheckBets() { return true; }
    // Bet index (0-based) of the layout's single or multiple list; False when it was reported.
    bool CheckBet(bool multiple, int index);
    // Makes the layout, begins the document and the job, prints, and ends the job and the
    // document, or aborts the document when cancelled. An exception while printing cancels the job
    // with its message.
    void RunDocument(const std::function<void()> &print);

    static int PercentOf(int i, int first, int last);

    std::atomic<bool> CancelFlag{false};
    std::atomic<bool> PauseFlag{false};
    bool ListKind = true;
    std::unique_ptr<TPrintType> Layout;

    std::atomic<bool> m_abandoned{false};
    // An error was reported: the job did not end as asked.
    bool m_failed = false;

private:
    void Gathered();
    IPrintJobPort &m_port;
    TJobProgress m_pending;
    bool m_hasPending = false;
    QElapsedTimer m_sinceReport;
};

// The bets as a numbered text list on the thermal roll: the single lines, then the multiple lines.
class TqzPrtCodeThread : public TQzPrtThread
{
public:
    using TQzPrtThread::TQzPrtThread;
    int SingleFirst = 1, SingleLast = 0, MultipleFirst = 1, MultipleLast = 0;
    bool PrintSingleLines = false, PrintMultipleLines = false;

protected:
    void RunJob() override;
    bool CheckBets() override;
    void PrintLines(bool multiple);
};

// Single bets marked on pre-printed tickets, by bet range or by ticket page. The job first settles
// which bets go on which ticket (asking about those printed before), then lays every ticket out
// without drawing, and sends the first only when all of them can be marked: a bet the ticket cannot
// carry stops the job with nothing sent.
class TqzPrtListThread : public TQzPrtThread
{
public:
    using TQzPrtThread::TQzPrtThread;
    // 1-based; FirstBet or LastBet below 1: the job goes by pages.
    int FirstBet = 0, LastBet = 0, FirstPage = 0, LastPage = 0;
    int Total = 0;        // bets of the list
    int BetsPerTicket = 1;
    int PauseEvery = 10;  // ask the user to check after every n tickets; below 1: never
    // A copy of the list's marks; the marks added are reported as their tickets are sent.
    TPrintMarks Marks;

    // Why a bet cannot be marked when the layout does not say.
    static const char *const NoFitReason;

protected:
    // One ticket of the job: the number its footer gives, its page (0: the job goes by bets) and
    // its bets, Count of them from First in m_ticketBets.
    struct TTicket {
        int Number = 0;
        int Page = 0;
        int First = 0;
        int Count = 0;
    };

    bool SetListKind() override { return false; }
    void RunJob() override;
    bool CheckBets() override;
    virtual bool PrintListBet(int index, int position) { return Layout->PrintSingle(index, position); }

    bool ByPages() const { return FirstBet < 1 || LastBet < 1; }
    // The tickets of the range; the user is asked about each bet or page printed before. False
    // when the user cancelled.
    bool PlanTickets();
    // Every ticket laid out without drawing; False (the bet reported) when one cannot be marked.
    bool Rehearse();
    // Draws the tickets and hands them to the printer, with the check after every PauseEvery.
    void PrintTickets();
    // The ticket's bets in their places and its footer: empty when marked, else the error that
    // names the bet.
    QString MarkTicket(const TTicket &ticket);
    QString MarkBet(int index, int position);
    // The marks of the tickets the printer has taken, of the first handedOver tickets.
    void ReportSentTickets(size_t handedOver);
    // The text of bet Index (0-based) of the job's list.
    QString BetText(int index) const;
    // "第n注（页）已经打印过了…": True when the user skips it (the job stops when CancelFlag is set).
    bool SkipPrinted(int number, const QString &unit);
    void AskSkipPrinted();
    void AskContinue();

    bool SkipFlag = false;
    int TicketsDone = 0;
    QString QuestionText;

private:
    std::vector<TTicket> m_tickets;
    std::vector<int> m_ticketBets; // 0-based bet indexes, ticket after ticket
    int m_sentBefore = 0;          // the printer's pages sent before the job's first ticket
    size_t m_reported = 0;         // tickets whose marks were reported
};

// Multiple bets marked on pre-printed tickets.
class TqzPrtListThreadFs : public TqzPrtListThread
{
public:
    using TqzPrtListThread::TqzPrtListThread;

protected:
    bool SetListKind() override { return true; }
    bool PrintListBet(int index, int position) override { return Layout->PrintMultiple(index, position); }
};
