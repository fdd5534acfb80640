/*
 * Builds and runs the print window. The constructor opens the lottery, layout and printer stores,
 * creates the thermal-printer watcher with its detection actions and the job-report port, and
 * routes every widget signal through RunGuarded. The first showEvent fills the province list and
 * restores saved choices inside one read pass. A province change refills the lotteries, and a
 * lottery change reloads the lottery and bill info, the bets, the ticket extras and the printer
 * list, in that order. TJobReports carries a running job's reports back to the window and adds its
 * marks to the list the job was started with.
 */
#include "LotBillPrinterForm.h"
#include "AppGlobals.h"
#include "ui_LotBillPrinterForm.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "DbUserIni.h"
#include "FileIO.h"
#include "PrintConfigForm.h"
#include "PrinterList.h"
#include "PrinterUtils.h"
#include "TextCodec.h"
#include "qzUtils.h"
#include "unt_PrintFactory.h"
#include "unt_ShareFunc.h"
#include "unt_Share_LotteryPrint.h"

#include "BetListModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QJsonObject>
#include <QSignalBlocker>

// Outlives the window: a later window of the same run falls back to the device an earlier one saw.
QString PrinterDevicePath;

namespace {

// Empty unless SetDeviceSourceFactory was called, in which case the constructor hands the watcher
// a null source. It is read once per window, when the window is made.
TfrmLotBillPrinter::TDeviceSourceFactory g_deviceSources;
// Read at each detection, not when the window is made, so one installed later still applies to an
// open window. While it is empty, no first page is printed.
TfrmLotBillPrinter::TWelcomePagePrinter g_welcomePage;

// The settings section that every choice of this window is read from and written to.
const QString kUser = QStringLiteral("User");

// Joins the items in box order with commas. An empty box gives an empty text, which SetChoices
// also reads as no items, so the two round-trip.
QString CommaText(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items.join(u',');
}

// Empty text leaves the box empty. Otherwise each comma-separated piece becomes an item, empty
// pieces included, so "1,,2" gives three items.
void SetChoices(QComboBox *box, const QString &commaText)
{
    box->clear();
    if (!commaText.isEmpty())
        box->addItems(commaText.split(u','));
}

// The bet lists show this many rows however low the screen: the rest of the window scrolls first.
constexpr int kListLeastRows = 4;

// A bet list's least height for kListLeastRows rows, and its number column only as wide as its
// numbers, so that the bets beside them show whole. Measured once the window has its fonts.
void SizeBetList(QTableView *view)
{
    // Column 0 follows the widest row number, so it grows with the list: a million bets need seven
    // digits.
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Header, four default rows and the frame on both sides. For example, a 24 px header, 30 px
    // rows and a 1 px frame give 24 + 120 + 2 = 146 px.
    view->setMinimumHeight(view->horizontalHeader()->sizeHint().height()
                           + kListLeastRows * view->verticalHeader()->defaultSectionSize() + 2 * view->frameWidth());
}

} // namespace

void TfrmLotBillPrinter::SetDeviceSourceFactory(TDeviceSourceFactory factory)
{
    // Applies only to windows made after this call, since the constructor reads the factory once.
    g_deviceSources = std::move(factory);
}

void TfrmLotBillPrinter::SetWelcomePagePrinter(TWelcomePagePrinter printer)
{
    g_welcomePage = std::move(printer);
}


// Members are built in declaration order, which matches their needs: the actions need the watcher,
// the records need the actions, and the job port needs the reports.
TfrmLotBillPrinter::TfrmLotBillPrinter(QWidget *parent)
    : TfrmBaseVerArora(parent),
      m_lotteryList(PrtSettings->GetIniFile(QStringLiteral("data/Lottery.ini"))),
      m_layoutIndex(PrtSettings->GetIniFile(QStringLiteral("data/PrtCfgFile.ini"))),
      m_printerTable(PrtSettings->GetIniFile(QStringLiteral("xp80.ini"))),
      m_watcher(std::make_unique<TXPrinter80mm>(g_deviceSources ? g_deviceSources() : nullptr)),
      m_actions(std::make_unique<TWatcherDetectActions>(*m_watcher,
                                                        [this](bool is80mm) {
                                                            // Without an installed printer, a newly set-up
                                                            // thermal printer simply gets no first page.
                                                            if (g_welcomePage)
                                                                g_welcomePage(is80mm, *m_watcher->PrinterPort(), PrinterDevicePath);
                                                        })),
      m_records(*m_actions),
      m_jobReports(std::make_unique<TJobReports>(*this)),
      m_jobPort(std::make_unique<TUiThreadJobPort>(*this, *m_jobReports))
{
    // A single read pass covers the window's opening; showEvent ends it after the first fill.
    m_openingPass.emplace(*PrtSettings);
    setObjectName(QStringLiteral("frmLotBillPrinter"));
    // Stays hidden until SetLotteryCode shows it.
    ui->btn1->hide();
    // The tab is restored before pageDFS's signal is connected, so restoring it neither runs
    // pageDFSChange nor writes the setting back.
    ui->pageDFS->setCurrentIndex(WindowSettings->ReadInteger(kUser, QStringLiteral("pageDFS.ActivePageIndex"), 0));

    connect(ui->cbxProvince, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxProvinceChange(); }); });
    connect(ui->cbxCPType, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxCPTypeChange(); }); });
    connect(ui->cbbprt, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbbprtChange(); }); });
    connect(ui->pageDFS, &QTabWidget::currentChanged, this, [this] { RunGuarded([this] { pageDFSChange(); }); });
    connect(ui->btn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSupConfigClick(); }); });
    connect(ui->btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnPrintClick(); }); });
    connect(ui->btnPause, &QPushButton::clicked, this, [this] { RunGuarded([this] { PausePrint(); }); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { CancelPrint(); }); });
    connect(ui->btn2, &QPushButton::clicked, this, [this] { RunGuarded([this] { btn2Click(); }); });
    // All three radio buttons share one handler that rereads every button's state. A toggle off
    // and its partner's toggle on both just recompute which edits are enabled.
    for (QRadioButton *button : {ui->rbcode, ui->rbCodeNumDs, ui->rbCodeNumFs})
        ConnectGuarded(button, &QRadioButton::toggled, this, [this] { rbCodeNumDsClick(); });

    // F2, Ctrl+S and F3 work anywhere in the window; the list tools sit in the lists' menu.
    addActions({ui->actLoadResult, ui->actSaveResult, ui->actShotQuery});
    WireCommand(ui->actLoadResult, [this] { actLoadResultExecute(); });
    WireCommand(ui->actSaveResult, [this] { actSaveResultExecute(); });
    WireCommand(ui->actShotQuery, [this] { actShotQueryExecute(); });
    WireCommand(ui->actSpecCodeReplace, [this] { actSpecCodeReplaceExecute(); });
    WireCommand(ui->actCombineChip, [this] { actCombineChipExecute(); });
    // Both lists carry the same two actions, and each tool decides from the active tab which list
    // it works on.
    for (QTableView *view : {ui->lstDSResult, ui->lstFSResult})
        view->addActions({ui->actSpecCodeReplace, ui->actCombineChip});
    // Run once here so the actions start in the idle state. It is run again whenever PrintBusy or
    // the lottery changes.
    EnableListCommands();

    // The range is a percent, matching TJobProgress::Percent. The bar stays hidden until
    // EnterPrintingState shows it.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgShare"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    ui->StatusBar1->addPermanentWidget(m_progress);
    auto *clock = new QLabel(this);
    clock->setObjectName(QStringLiteral("clock"));
    ui->StatusBar1->addPermanentWidget(clock);
    auto *tick = new QTimer(this);
    const auto showTime = [clock] { clock->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); };
    ConnectGuarded(tick, &QTimer::timeout, clock, showTime);
    // The clock is set at once so it is not blank during the timer's first second.
    showTime();
    tick->start(1000);

    // The thermal printer: one that is attached already is reported while the window is made.
    m_watcher->SetSettings(m_printerTable.get());
    // Each report goes through PrinterDetected, which holds m_detectLock while it updates the
    // printer list and the records.
    m_watcher->SetCallback([this](const QString &key, bool is80mm, const QString &identity, const QString &path) {
        RunGuarded([&] { PrinterDetected(key, is80mm, identity, path); });
    });
}

TfrmLotBillPrinter::~TfrmLotBillPrinter()
{
    // A job still running stops without asking; a report it is delivering runs first, so
    // neither side waits for the other.
    if (TQzPrtThread *job = m_job) {
        // Abandon runs first, so the job stops without posting questions the closing window would
        // have to answer.
        job->Abandon();
        // Only queued slot calls aimed at this window run between the 20 ms waits. Those are the
        // reports a job may be blocked on while delivering.
        while (!job->wait(20))
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        delete job;
    }
    // Removes the bets work file SetBetText wrote. The name is empty when no bets were handed
    // over.
    if (!TempBetFile.isEmpty() && QFile::exists(TempBetFile))
        QFile::remove(TempBetFile);
    // The watcher reads the printer table: the members go in the reverse of their order.
}

// The window's side of the running job, on this thread.
class TfrmLotBillPrinter::TJobReports : public IPrintJobPort
{
public:
    // Holds only a reference: the window owns this object through m_jobReports, so the object
    // never outlives the window.
    explicit TJobReports(TfrmLotBillPrinter &window) : m_window(window) {}

    void Progress(const TJobProgress &report) override
    {
        TfrmLotBillPrinter &w = m_window;
        // A report with an empty status leaves the status bar as it is.
        if (!report.Status.isEmpty())
            w.ShowStatus(report.Status);
        // A negative percent means the report carries no progress.
        if (report.Percent >= 0) {
            w.JobPercent = report.Percent;
            w.m_progress->setValue(report.Percent);
        }
        // Lists loaded since the job began are not the ones it prints.
        if (!w.m_jobListsShown)
            return;
        // The marks go into the window's own lists, not into the copy the job was given at start.
        TPrintMarks &marks = report.Multiple ? w.MultipleMarks : w.SingleMarks;
        for (int n : report.PrintedBets)
            marks.AddBet(n);
        for (int p : report.PrintedPages)
            marks.AddPage(p);
        QTableView *view = report.Multiple ? w.ui->lstFSResult : w.ui->lstDSResult;
        // Checked against the view's current row count, so a negative or out-of-range row selects
        // nothing.
        if (report.Row >= 0 && report.Row < view->model()->rowCount())
            view->selectRow(report.Row);
    }
    void Error(const QString &text) override { TShareFunc::ShowInfo(text, &m_window); }
    TJobAnswer Ask(const QString &question, bool withCancel) override
    {
        // With cancel offered, the answer can be any of the three; without it, only yes or no is
        // possible.
        switch (TShareFunc::Ask(question, withCancel ? MB_YESNOCANCEL : MB_YESNO)) {
        case IDYES:
            return TJobAnswer::Yes;
        case IDNO:
            return TJobAnswer::No;
        default:
            // Any other answer, such as a dialog closed without a choice, counts as Cancel when
            // cancel was offered and as No otherwise.
            return withCancel ? TJobAnswer::Cancel : TJobAnswer::No;
        }
    }
    // PrintFinished clears m_job, so a new job can start from here on.
    void Finished(const TJobOutcome &outcome) override { m_window.PrintFinished(outcome); }

private:
    TfrmLotBillPrinter &m_window;
};

bool TfrmLotBillPrinter::StartJob(std::unique_ptr<TQzPrtThread> job)
{
    // A refused job is destroyed with the argument when this returns, and the window's state is
    // untouched.
    if (m_job || !job)
        return false;
    // The window keeps only a raw pointer. Once finished fires, the thread object deletes itself
    // through deleteLater.
    m_job = job.release();
    PrintBusy = true;
    JobPercent = 0;
    // Marks the lists shown now as the job's. RefreshLists clears the flag, so later lists get
    // none of this job's marks or selections.
    m_jobListsShown = true;
    // Connected before start, so a job that ends at once still deletes itself.
    connect(m_job, &QThread::finished, m_job, &QObject::deleteLater);
    m_job->start();
    return true;
}

void TfrmLotBillPrinter::PausePrint()
{
    // Without a running job, pause and cancel do nothing.
    if (m_job)
        m_job->Pause();
}

void TfrmLotBillPrinter::CancelPrint()
{
    if (m_job)
        m_job->Cancel();
}

void TfrmLotBillPrinter::SetLotteryCode(const QString &text)
{
    LotteryCode = text;
    // The hidden configuration button appears only once a lottery code is given.
    ui->btn1->show();
}

void TfrmLotBillPrinter::SetBetText(const QString &text)
{
    BetText = text;
    TempBetFile = AppDataTempFile(QStringLiteral("tmp.txt"));
    // Lines are split and rejoined first, so mixed line endings become CRLF before the text is
    // written in GBK.
    FileIO::WriteTextGbk(TempBetFile, TextCodec::JoinLinesCrLf(TextCodec::SplitLines(text)));
}

void TfrmLotBillPrinter::SetPlayCode(const QString &text)
{
    PlayCode = text;
}

void TfrmLotBillPrinter::showEvent(QShowEvent *event)
{
    // The bet lists are sized only on the first show, before the base class fits the window onto
    // its screen, because their least heights feed that fit.
    if (!m_filled) // before the window is fitted onto its screen
        for (QTableView *view : {ui->lstDSResult, ui->lstFSResult})
            SizeBetList(view);
    TfrmBaseVerArora::showEvent(event);
    if (m_filled)
        return;
    m_filled = true;
    // FillLists fills the provinces, LoadUserChoices selects one and runs the province and lottery
    // cascade once, and the printer list comes last.
    RunGuarded([this] {
        FillLists();
        LoadUserChoices();
        RefreshPrinterList();
    });
    // Ends the opening read pass that the constructor began.
    m_openingPass.reset();
    // Set last, so the tips that ShowGameTips and pageDFSChange check for stay silent during the
    // opening cascade.
    WindowShown = true;
}

void TfrmLotBillPrinter::done(int result)
{
    // Choices are saved once, even if done runs again for the same window.
    if (!m_saved) {
        m_saved = true;
        RunGuarded([this] { SaveUserChoices(); });
    }
    TfrmBaseVerArora::done(result);
}

void TfrmLotBillPrinter::FillLists()
{
    {
        // Blocked while filling, so no handler runs for a half-built list.
        const QSignalBlocker block(ui->cbxPausePage);
        ui->cbxPausePage->clear();
        ui->cbxPausePage->addItems(QStringLiteral("1,2,5,10,20,50,100,200").split(u','));
        // Index 3 is "10", the same default LoadUserChoices reads for PausePage.
        ui->cbxPausePage->setCurrentIndex(3);
    }
    bool groupPlayNote = false;
    // Also reports through groupPlayNote whether the bets need the note shown below. The note is
    // shown after the provinces are in place.
    const QStringList provinces = TPrintChoices::ProvincesOfCode(LotteryCode, BetText, *m_lotteryList, &groupPlayNote);
    {
        // Blocked so that filling does not start the cascade. LoadUserChoices starts it once a
        // province is chosen.
        const QSignalBlocker block(ui->cbxProvince);
        ui->cbxProvince->clear();
        ui->cbxProvince->addItems(provinces);
    }
    if (groupPlayNote)
        TShareFunc::ShowInfo(TPrintChoices::GroupPlayNoteText(), this);
}

void TfrmLotBillPrinter::LoadUserChoices()
{
    // A negative stored index becomes 0, and one past the end also gives 0. For example, a stored
    // 5 with three provinces selects province 0.
    int province = std::max(0, WindowSettings->ReadInteger(kUser, QStringLiteral("cbxProvince"), 0));
    if (province >= ui->cbxProvince->count())
        province = 0;
    {
        const QSignalBlocker block(ui->cbxProvince);
        ui->cbxProvince->setCurrentIndex(province);
    }
    // Called directly, since the blocked signal did not fire. This makes the cascade run exactly
    // once.
    cbxProvinceChange();
    const QString pause = WindowSettings->ReadString(kUser, QStringLiteral("PausePage"), QStringLiteral("10"));
    // findText gives -1 when the stored text is not a listed choice, which leaves the pause box
    // with no selection.
    ui->cbxPausePage->setCurrentIndex(ui->cbxPausePage->findText(pause));
}

void TfrmLotBillPrinter::SaveUserChoices()
{
    // Stores indexes rather than texts. LoadUserChoices and cbxProvinceChange clamp them back into
    // range when the lists change.
    WindowSettings->WriteInteger(kUser, QStringLiteral("cbxProvince"), ui->cbxProvince->currentIndex());
    WindowSettings->WriteInteger(kUser, QStringLiteral("cbxCPType"), ui->cbxCPType->currentIndex());
    WindowSettings->WriteString(kUser, QStringLiteral("PausePage"), ui->cbxPausePage->currentText());
}

void TfrmLotBillPrinter::cbxProvinceChange()
{
    // The lottery list, the layout index and the layout are read once, and kept for the jobs.
    const TDbUserIni::TReadPass pass(*PrtSettings);
    const QStringList lotteries =
        TPrintChoices::LotteriesOfCode(LotteryCode, PlayCode, ui->cbxProvince->currentText(), *m_lotteryList);
    // For these codes, the multiplier, the single-bet tab and the splitter's first pane are
    // hidden. Nothing in this window shows them again.
    if (TPrintChoices::MatchesOnly(LotteryCode)) {
        ui->Label8->hide();
        ui->cbbMul->hide();
        ui->lbl1->hide();
        ui->pageDFS->setTabVisible(ui->pageDFS->indexOf(ui->TabSheet3), false);
        ui->splitter->setSizes({0, 1});
    }
    {
        const QSignalBlocker block(ui->cbxCPType);
        ui->cbxCPType->clear();
        ui->cbxCPType->addItems(lotteries);
        // One stored lottery index serves every province. It is clamped to 0 when negative or too
        // large for this province's list.
        const int stored = WindowSettings->ReadInteger(kUser, QStringLiteral("cbxCPType"), 0);
        ui->cbxCPType->setCurrentIndex(stored < ui->cbxCPType->count() ? std::max(0, stored) : 0);
    }
    // Called directly, because the blocker kept the signal from firing.
    cbxCPTypeChange();
}

void TfrmLotBillPrinter::cbxCPTypeChange()
{
    const TDbUserIni::TReadPass pass(*PrtSettings);
    // Lottery info comes first. The bill info that follows reads the first bet still shown from
    // the previous lottery's lists.
    GetLotteryInfo(LotteryInfo);
    GetBillInfo(BillInfo);
    // Runs after the lottery info, because the win-check action depends on the game kind of the
    // lottery now chosen.
    EnableListCommands();
    if (!TempBetFile.isEmpty() && QFile::exists(TempBetFile)) {
        // The caller's bets are read again as a standard bet file for the lottery now chosen.
        LoadBetFiles(TempBetFile, 1);
    } else {
        // Without handed-over bets, changing the lottery empties both lists.
        Singles.clear();
        Multiples.clear();
        RefreshLists();
    }
    // Extras come after the bets, and the printer list after both.
    ApplyBillExtras();
    RefreshPrinterList();
    ShowGameTips();
}

void TfrmLotBillPrinter::RefreshLists()
{
    TfrmBaseVerArora::RefreshLists();
    // Any list change detaches the running job's reports from the lists now shown.
    m_jobListsShown = false;
    RefreshNumberRanges();
    // Only a list of nothing but multiples opens the multiple tab. Both empty, or any singles,
    // open the single tab.
    const bool multiplesOnly = Singles.isEmpty() && !Multiples.isEmpty();
    {
        // Blocked, so the tab switch neither writes the setting nor shows a tip; the caption is
        // updated just after instead.
        const QSignalBlocker block(ui->pageDFS);
        ui->pageDFS->setCurrentWidget(multiplesOnly ? ui->TabSheet4 : ui->TabSheet3);
    }
    ShowPrintCaption();
}

void TfrmLotBillPrinter::ShowPrintCaption()
{
    // One caption per tab, in tab order. Any other tab index leaves the button's text as it is.
    static const char *const captions[] = {"打印单式", "打印复式", "打印号码"};
    const int tab = ui->pageDFS->currentIndex();
    if (tab >= 0 && tab < 3)
        ui->btnPrint->setText(QString::fromUtf8(captions[tab]));
}

int TfrmLotBillPrinter::GameKindOf(const QString &name)
{
    // An empty name stands for the lottery chosen now.
    return TPrintChoices::GameKindOf(name.isEmpty() ? ui->cbxCPType->currentText() : name);
}

void TfrmLotBillPrinter::GetLotteryInfo(TPrintLotteryInfo &info)
{
    info = TPrintChoices::LotteryInfoOf(*m_lotteryList, ui->cbxProvince->currentText(), ui->cbxCPType->currentText());
}

void TfrmLotBillPrinter::GetBillInfo(TLBillInfo &info)
{
    // The first bet shown decides the football pools' ticket.
    const QStringList &shown = m_singleModel->Bets().isEmpty() ? m_multipleModel->Bets() : m_singleModel->Bets();
    const QString firstBet = shown.isEmpty() ? QString() : shown.first();
    const QString name = TPrintChoices::LayoutNameOf(*m_layoutIndex, ui->cbxProvince->currentText(),
                                                     ui->cbxCPType->currentText(), firstBet);
    // The layout name depends on the province, the lottery and, for the football pools, the first
    // bet.
    info = LoadBillInfo(*PrtSettings, name);
}

void TfrmLotBillPrinter::ApplyBillExtras()
{
    // The multiplier box is rebuilt only when its items differ from the bill's list. Either way,
    // the first item is then chosen, or -1 when there is none.
    if (CommaText(ui->cbbMul) != BillInfo.XMul)
        SetChoices(ui->cbbMul, BillInfo.XMul);
    ui->cbbMul->setCurrentIndex(ui->cbbMul->count() > 0 ? 0 : -1);

    // Only a string value counts. A missing or non-string "mulissue" gives no issues and hides the
    // issue box with both its labels.
    const QJsonValue mulIssue = BillInfo.XExt.value(QStringLiteral("mulissue"));
    SetChoices(ui->cbbMulIssue, mulIssue.isString() ? mulIssue.toString() : QString());
    const bool issues = ui->cbbMulIssue->count() > 0;
    ui->cbbMulIssue->setVisible(issues);
    ui->Label1->setVisible(issues);
    ui->Label2->setVisible(issues);
    ui->cbbMulIssue->setCurrentIndex(issues ? 0 : -1);
    // The append box shows only when the bill's extras say "append" is true. A missing key hides
    // it.
    ui->chckbxext->setVisible(BillInfo.XExt.value(QStringLiteral("append")).toBool(false));
}

void TfrmLotBillPrinter::RefreshPrinterList()
{
    // The text shown now is the fallback when no printer name is stored yet.
    const QString shown = ui->cbbprt->currentText();
    // Blocked while the list is rebuilt, so cbbprtChange does not overwrite the stored name.
    const QSignalBlocker block(ui->cbbprt);
    ui->cbbprt->clear();
    // The thermal printer is always item 0, and ThermalSelected relies on that.
    ui->cbbprt->addItem(ThermalPrinterCaption());
    for (const QString &name : PrinterList::Names()) {
        if (IsPrinterListed(name))
            ui->cbbprt->addItem(name);
    }
    const int index = ui->cbbprt->findText(WindowSettings->ReadString(kUser, QStringLiteral("Printer.Name"), shown));
    // A stored name that is no longer listed gives -1, which falls back to item 0, the thermal
    // printer.
    ui->cbbprt->setCurrentIndex(std::max(0, index));
}

void TfrmLotBillPrinter::cbbprtChange()
{
    // Each choice is written at once, so later RefreshPrinterList calls restore it.
    WindowSettings->WriteString(kUser, QStringLiteral("Printer.Name"), ui->cbbprt->currentText());
}

bool TfrmLotBillPrinter::ThermalSelected() const
{
    return ui->cbbprt->currentIndex() == 0;
}

bool TfrmLotBillPrinter::Is80mm() const
{
    // Without a user store the paper counts as 80 mm. Only "xp.ver" equal to 1 means the narrow
    // paper.
    return !UserIni || UserIni->ReadInteger(kUser, QStringLiteral("xp.ver"), 0) != 1;
}

void TfrmLotBillPrinter::ShowGameTips()
{
    // Tips wait until the window has been shown once, so the opening cascade shows none.
    if (!WindowShown)
        return;
    const QString lottery = ui->cbxCPType->currentText();
    if (lottery == QStringLiteral("竞彩足球"))
        ShowRememberedTip(UserIni, QStringLiteral("支持玩法及串方式可以查看下“投注单说明”!"));
    else if (lottery == QStringLiteral("足球9场彩票"))
        ShowRememberedTip(UserIni, QStringLiteral("足彩任选九场，彩票终端机只支持每张3注的投注单读取!"));
}

void TfrmLotBillPrinter::pageDFSChange()
{
    const int tab = ui->pageDFS->currentIndex();
    ShowPrintCaption();
    RefreshNumberRanges();
    // Written on every tab change, for the constructor to restore next time.
    WindowSettings->WriteInteger(kUser, QStringLiteral("pageDFS.ActivePageIndex"), tab);
    if (WindowShown)
        ShowRememberedTip(UserIni, QStringLiteral("建议激活“彩票终端机”\r\n\r\n“F1:售票确认金额设置:\"?\"元（最大不能超过？元）”"
                                         "\r\n\r\n比如设置10元，防止投注单放入方向倾斜时出现多倍投注。"));
}

void TfrmLotBillPrinter::btnSupConfigClick()
{
    // The bill info is refreshed first, so the dialog edits the layout of the choices shown now.
    GetBillInfo(BillInfo);
    // Reset first, so a missing layout file leaves BillLayout null, and the dialog gets null after
    // the message.
    BillLayout.reset();
    if (PrtSettings->Exists(BillInfo.FileName))
        BillLayout = PrtSettings->GetIniFile(BillInfo.FileName);
    else
        TShareFunc::ShowInfo(QStringLiteral("对不起，打印信息文件丢失！\r\n") + BillInfo.FileName, this);
    // Keys the layout lacks show what its printing class uses for them.
    const TPrintTypeChoice choice =
        TPrintFactory::ChoosePrintType(ui->cbxProvince->currentText(), ui->cbxCPType->currentText());
    // The print class's defaults fill in keys that the layout lacks.
    TfrmPrintConfig dialog(BillLayout.get(), *WindowSettings, BillInfo, TLayoutUserDefaults::OfClass(choice.ClassId),
                           this);
    dialog.SelectPrinter(ui->cbbprt->currentText());
    dialog.exec();
}

void TfrmLotBillPrinter::PrinterDetected(const QString &key, bool is80mm, const QString &identity,
                                         const QString &path)
{
    // The lock is recursive, so a detection that re-enters from the same thread does not deadlock.
    const std::lock_guard<std::recursive_mutex> lock(m_detectLock);
    if (!path.isEmpty()) {
        // Kept in the global, so windows made later start from the device found here.
        PrinterDevicePath = path;
        // Item 0's caption is rewritten, since the thermal caption may change with the detection.
        if (ui->cbbprt->count() > 0)
            ui->cbbprt->setItemText(0, ThermalPrinterCaption());
        // A running job may be using the printers: the list is refreshed only while none runs.
        if (!PrintBusy)
            RefreshPrinterList();
    }
    // Without a user store, only the key is kept; nothing is recorded.
    if (UserIni)
        m_records.Report(*UserIni, key, is80mm, identity, QDateTime::currentDateTime());
    else
        m_records.DetectedPrinterKey = key;
}
