#pragma once
// The print window of the printing library: the caller's bets, the province and lottery that choose
// the ticket layout, the printer (the USB thermal ticket printer or a desktop printer) and the
// thermal printer's detection with its set-up, first page and cut.

#include "BaseVerAroraForm.h"
#include "DbUserIni.h"
#include "PrintJobStart.h"
#include "ThermalPrinterRecords.h"

#include <QImage>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class IUsbDeviceSource;
class IUsbPrinterPort;
class TXPrinter80mm;

class TfrmLotBillPrinter : public TfrmBaseVerArora
{
    Q_OBJECT
public:
    explicit TfrmLotBillPrinter(QWidget *parent = nullptr);
    ~TfrmLotBillPrinter() override;

    void SetLotteryCode(const QString &text);
    // Writes the bets handed over into the window's own work file, read again for every lottery.
    void SetBetText(const QString &text);
    void SetPlayCode(const QString &text);

    void FillLists() override;
    void LoadUserChoices() override;
    void SaveUserChoices() override;
    void RefreshLists() override;
    int GameKindOf(const QString &name = QString()) override;
    void GetLotteryInfo(TPrintLotteryInfo &info) override;
    void GetBillInfo(TLBillInfo &info) override;

    // The detection's report (VID/PID text, 80 mm paper, identity text, device path).
    void PrinterDetected(const QString &key, bool is80mm, const QString &identity, const QString &path);
    bool IsPrinterListed(const QString &name) const { return TPrintChoices::IsPrinterListed(name); }
    bool ThermalSelected() const;
    bool Is80mm() const;
    QString ThermalPrinterCaption() const { return TPrintChoices::ThermalPrinterCaption(); }
    void RefreshPrinterList();
    void ApplyBillExtras();
    void ShowGameTips();

    QString LotteryCode;
    QString PlayCode;
    QString BetText;
    QString TempBetFile;
    QString PrinterName;
    bool PrintBusy = false;
    bool WindowShown = false;
    const QString &DetectedPrinterKey() const { return m_records.DetectedPrinterKey; }

    // Where the thermal printer is looked for (tests give their own devices; null: libusb's).
    using TDeviceSourceFactory = std::function<std::unique_ptr<IUsbDeviceSource>()>;
    static void SetDeviceSourceFactory(TDeviceSourceFactory factory);
    // The first page a newly set-up thermal printer gets, on the port of the printer the watcher
    // matched or at the kernel device detection reported (the library installs PrintWelcomePage;
    // nothing is printed without one).
    using TWelcomePagePrinter = std::function<void(bool is80mm, IUsbPrinterPort &port, const QString &devicePath)>;
    static void SetWelcomePagePrinter(TWelcomePagePrinter printer);

    TXPrinter80mm &PrinterWatcher() { return *m_watcher; }

    // Where the ticket job's print type comes from (TPrintFactory::CreatePrintType unless set).
    static void SetPrintTypeMaker(TPrintTypeMaker maker);
    // The pool win-check window behind F3, given the window and a file of the bets; F3 stays
    // disabled until one is installed.
    using TShotQueryWindow = std::function<void(QWidget *owner, const QString &betFile)>;
    static void SetShotQueryWindow(TShotQueryWindow window);
    // The two list tools of the bet lists' menu; each entry stays disabled until its dialog is
    // installed. The replacement dialog gives the special numbers chosen (two-digit texts),
    // whether every row or only the selected ones, and whether the numbers go round one a row.
    struct TSpecCodeChoice {
        QStringList Codes;
        bool AllRows = true;
        bool Cyclic = false;
    };
    using TSpecCodeReplaceDialog = std::function<bool(QWidget *owner, TSpecCodeChoice &choice)>;
    static void SetSpecCodeReplaceDialog(TSpecCodeReplaceDialog dialog);
    // The combination dialog gives its bet lines; False when the user cancelled.
    using TCombineDialog = std::function<bool(QWidget *owner, QStringList &lines)>;
    static void SetCombineDialog(TCombineDialog dialog);
    // A picture of the shared settings store's section "image" ("kf.jpg"); null when missing.
    static QImage StorePicture(const QString &ident);

    // The number-list tab's ranges and total, after every change of the lists or the tab.
    void RefreshNumberRanges();
    // The ticket extras of the window's choices.
    QJsonObject BuildBillExtras() const;
    // The print button's checks: the job's parameters, or False and the reason.
    bool CheckTicketRange(TTicketJobRange &range, QString &error) const;
    bool CheckCodeRange(TCodeJobRange &range, QString &error) const;
    // Everything the print type is made from, as the window shows it now (the layout file opened).
    TPrintTypeSetup PrintTypeSetup(bool multiple);
    // What every bet of a job must be, by the chosen lottery.
    TBetLineRules BetRules();

    // Print jobs, one at a time. A job is made with JobPort() and copies of the lists, marks and
    // choices, then started here; its reports and questions reach the window on this thread, the
    // marks it adds go into SingleMarks or MultipleMarks. False, nothing started, while a job runs.
    IPrintJobPort &JobPort() { return *m_jobPort; }
    bool StartJob(std::unique_ptr<TQzPrtThread> job);
    TQzPrtThread *RunningJob() const { return m_job; }
    void PausePrint() override;
    void CancelPrint() override;
    int JobPercent = 0;
    // The job has ended: the window is idle again, and its status tells how the job ended.
    void PrintFinished(const TJobOutcome &outcome = {});

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void cbxProvinceChange();
    void cbxCPTypeChange();
    void cbbprtChange();
    void pageDFSChange();
    // The print button says what the active tab prints.
    void ShowPrintCaption();
    void btnSupConfigClick();
    void btnPrintClick();
    bool StartTicketPrint(TPrintTypeSetup setup);
    bool StartCodePrint(TPrintTypeSetup setup);
    void EnterPrintingState();
    void rbCodeNumDsClick();
    void btn2Click();
    void actLoadResultExecute();
    void actSaveResultExecute();
    void actShotQueryExecute();
    void actSpecCodeReplaceExecute();
    void actCombineChipExecute();
    // The commands that change or read the lists are offered only while no job runs.
    void EnableListCommands();

    std::recursive_mutex m_detectLock;
    std::unique_ptr<TDbUserIniFile> m_lotteryList;
    std::unique_ptr<TDbUserIniFile> m_layoutIndex;
    std::unique_ptr<TDbUserIniFile> m_printerTable;
    // The window's opening, from its making to its first showing, reads the stores once.
    std::optional<TDbUserIni::TReadPass> m_openingPass;
    std::unique_ptr<TXPrinter80mm> m_watcher;
    std::unique_ptr<IPrinterDetectActions> m_actions;
    TThermalPrinterRecords m_records;
    bool m_filled = false;
    bool m_saved = false;

    class TJobReports;
    std::unique_ptr<TJobReports> m_jobReports;
    std::unique_ptr<IPrintJobPort> m_jobPort;
    TQzPrtThread *m_job = nullptr;
    // The lists the running job was started with are still shown: its rows and marks apply.
    bool m_jobListsShown = false;
    class QProgressBar *m_progress = nullptr;
};
