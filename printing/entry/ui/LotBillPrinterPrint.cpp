// The print window's working half: the number-list ranges, the print button with its checks and
// the start of a job, the job's end, and the list commands (import, save, win check, list tools).

#include "AppGlobals.h"
#include "LotBillPrinterForm.h"
#include "ui_LotBillPrinterForm.h"

#include "AppGlobals.h"
#include "BetListModel.h"
#include "BetListTools.h"
#include "DbUserIni.h"
#include "FileIO.h"
#include "IniUtils.h"
#include "NumberListInputForm.h"
#include "PrinterUtils.h"
#include "TextCodec.h"
#include "qzDb.h"
#include "qzUtils.h"
#include "unt_PrintFactory.h"
#include "unt_ResultFormat.h"
#include "unt_ShareFunc.h"
#include "unt_Share_LotteryPrint.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace {

// Empty means StartTicketPrint falls back to TPrintFactory::CreatePrintType.
TPrintTypeMaker g_printTypeMaker;
// Empty means F3 stays disabled and its command returns at once.
TfrmLotBillPrinter::TShotQueryWindow g_shotQuery;
// Empty means the replacement tool stays disabled.
TfrmLotBillPrinter::TSpecCodeReplaceDialog g_specCodeReplace;
// Empty means the combination tool stays disabled.
TfrmLotBillPrinter::TCombineDialog g_combine;

const QString kUser = QStringLiteral("User");

// These values must match the page order of pageDFS; the print and list tools compare the current
// index against them.
enum TPrintTab { SingleTab = 0, MultipleTab = 1, NumberTab = 2 };

// Removes a work file when the command is done with it, whatever happens.
struct TWorkFile {
    QString Name;
    ~TWorkFile()
    {
        // An empty name removes nothing. The removal also runs while an exception unwinds the
        // command.
        if (!Name.isEmpty())
            QFile::remove(Name);
    }
};

} // namespace

void TfrmLotBillPrinter::SetPrintTypeMaker(TPrintTypeMaker maker)
{
    g_printTypeMaker = std::move(maker);
}

void TfrmLotBillPrinter::SetShotQueryWindow(TShotQueryWindow window)
{
    g_shotQuery = std::move(window);
}

void TfrmLotBillPrinter::SetSpecCodeReplaceDialog(TSpecCodeReplaceDialog dialog)
{
    g_specCodeReplace = std::move(dialog);
}

void TfrmLotBillPrinter::SetCombineDialog(TCombineDialog dialog)
{
    g_combine = std::move(dialog);
}

QImage TfrmLotBillPrinter::StorePicture(const QString &ident)
{
    QImage picture;
    // Without a settings database or its system store, the picture stays null.
    if (TDBIniFile *sys = SettingsDB ? SettingsDB->SysIni() : nullptr)
        TryReadIniPicture(*sys, QStringLiteral("image"), ident, picture);
    return picture;
}

void TfrmLotBillPrinter::RefreshNumberRanges()
{
    const int singles = int(Singles.size());
    const int multiples = int(Multiples.size());
    SetRange(ui->edtCodeNumDsMax, singles, singles);
    SetRange(ui->edtCodeNumDsMin, singles, 1);
    SetRange(ui->edtCodeNumFsMax, multiples, multiples);
    SetRange(ui->edtCodeNumFsMin, multiples, 1);
    // Counts both lists: three singles and two multiples give "(共5注)".
    ui->lblTotalNum->setText(QStringLiteral("(共%1注)").arg(singles + multiples));
}

void TfrmLotBillPrinter::rbCodeNumDsClick()
{
    // Each pair of edits is enabled only when its radio button is checked. Checking rbcode
    // disables all four.
    for (QSpinBox *edit : {ui->edtCodeNumDsMin, ui->edtCodeNumDsMax})
        edit->setEnabled(ui->rbCodeNumDs->isChecked());
    for (QSpinBox *edit : {ui->edtCodeNumFsMin, ui->edtCodeNumFsMax})
        edit->setEnabled(ui->rbCodeNumFs->isChecked());
}

QJsonObject TfrmLotBillPrinter::BuildBillExtras() const
{
    // The scope qualifier calls the free function of the same name, not this member.
    return ::BuildBillExtras(ui->chckbxext->isChecked(), ui->cbbMulIssue->currentText(), LoadedFileName);
}

bool TfrmLotBillPrinter::CheckTicketRange(TTicketJobRange &range, QString &error) const
{
    TTicketRangeInput input;
    input.PauseText = ui->cbxPausePage->currentText();
    // Every tab other than the single tab counts as multiple. btnPrintClick calls this only for
    // the two ticket tabs.
    input.Multiple = ui->pageDFS->currentIndex() != SingleTab;
    if (!input.Multiple) {
        input.Count = int(Singles.size());
        input.PerTicket = BillInfo.ChipCount;
        // With neither radio checked, Kind keeps its default and the range texts stay empty.
        if (ui->rdbPrintFrom->isChecked()) {
            input.Kind = TTicketRangeKind::Pages;
            input.FromText = ui->edtMinPage->cleanText();
            input.ToText = ui->edtMaxPage->cleanText();
        } else if (ui->rdbPrintFromChip->isChecked()) {
            input.Kind = TTicketRangeKind::Bets;
            input.FromText = ui->edtMinChip->cleanText();
            input.ToText = ui->edtMaxChip->cleanText();
        }
    } else {
        input.Count = int(Multiples.size());
        input.PerTicket = BillInfo.ChipCountFs;
        if (ui->rdbPrintFsFrom->isChecked()) {
            input.Kind = TTicketRangeKind::Bets;
            input.FromText = ui->edtMinFs->cleanText();
            input.ToText = ui->edtMaxFs->cleanText();
        }
    }
    return TPrintRanges::CheckTicketRange(input, range, error);
}

bool TfrmLotBillPrinter::CheckCodeRange(TCodeJobRange &range, QString &error) const
{
    TCodeRangeInput input;
    input.PauseText = ui->cbxPausePage->currentText();
    input.Singles = int(Singles.size());
    input.Multiples = int(Multiples.size());
    // With neither radio checked, Kind keeps its default and the range texts stay empty.
    if (ui->rbCodeNumDs->isChecked()) {
        input.Kind = TCodeRangeKind::Singles;
        input.FromText = ui->edtCodeNumDsMin->cleanText();
        input.ToText = ui->edtCodeNumDsMax->cleanText();
    } else if (ui->rbCodeNumFs->isChecked()) {
        input.Kind = TCodeRangeKind::Multiples;
        input.FromText = ui->edtCodeNumFsMin->cleanText();
        input.ToText = ui->edtCodeNumFsMax->cleanText();
    }
    return TPrintRanges::CheckCodeRange(input, range, error);
}

TPrintTypeSetup TfrmLotBillPrinter::PrintTypeSetup(bool multiple)
{
    TPrintTypeSetup setup;
    setup.Province = ui->cbxProvince->currentText();
    setup.Lottery = ui->cbxCPType->currentText();
    setup.GameKind = GameKindOf();
    setup.PrinterName = PrinterName;
    setup.Thermal = ThermalSelected();
    setup.Paper80mm = Is80mm();
    // The printer the detection found, taken here: the job thread never asks the watcher.
    if (setup.Thermal) {
        setup.ThermalPort = std::shared_ptr<IUsbPrinterPort>(PrinterWatcher().PrinterPort());
        setup.ThermalDevicePath = PrinterDevicePath;
        // The detected paper width wins, and the user setting is used only when detection has
        // none.
        setup.Paper80mm = PrinterWatcher().PaperIs80mm(setup.Paper80mm);
    }
    setup.MultiplierText = ui->cbbMul->currentText();
    // The lists are copied, so later edits in the window cannot change what the job prints.
    setup.Singles = Singles;
    setup.Multiples = Multiples;
    // Pages are counted with the chosen list's bets per ticket. For example, 25 singles at 5 a
    // ticket give 5 pages.
    setup.PageTotal = multiple ? TPrintRanges::PageCount(int(Multiples.size()), BillInfo.ChipCountFs)
                               : TPrintRanges::PageCount(int(Singles.size()), BillInfo.ChipCount);
    setup.Extras = BuildBillExtras();
    setup.PrefixText = WindowSettings->ReadString(QStringLiteral("frmPrintConfig"), QStringLiteral("PrintTxt"), QString());
    setup.Bill = TPrintBillInfo::From(BillInfo);
    // The layout is copied for the job, and is null when no layout file is open.
    if (BillLayout)
        setup.Layout = std::make_shared<const TBillLayoutCopy>(*BillLayout);
    setup.CustomText = WindowSettings->ReadString(kUser, QStringLiteral("ads"), QString());
    setup.FontSize = WindowSettings->ReadInteger(kUser, QStringLiteral("code.font.size"), 9);
    return setup;
}

TBetLineRules TfrmLotBillPrinter::BetRules()
{
    // Backslashes become slashes before QFileInfo takes the file name, so "cfg\\a.ini" gives
    // "a.ini" on any platform.
    return {LotteryInfo.Name,          GameKindOf(LotteryInfo.Name), LotteryInfo.Values[0],
            LotteryInfo.Values[1],     LotteryInfo.Values[2],        LotteryInfo.SecondHighest,
            QFileInfo(QString(BillInfo.FileName).replace(u'\\', u'/')).fileName()};
}

void TfrmLotBillPrinter::btnPrintClick()
{
    // While a job runs, the print button does nothing.
    if (m_job)
        return;
    // Busy from here on, so a printer detection during preparation does not rebuild the printer
    // list. The guard below clears the flag unless a job starts.
    PrintBusy = true;
    bool started = false;
    // Whatever stops the print button before a job runs leaves the window idle.
    struct TIdleUnlessStarted {
        TfrmLotBillPrinter &Window;
        // Held by reference, so the guard reads the value started has when the scope ends.
        const bool &Started;
        ~TIdleUnlessStarted()
        {
            if (!Started)
                Window.PrintBusy = false;
        }
    } idle{*this, started};

    // The job's settings are read here, each store once, before anything asks the user.
    TDbUserIni::TReadPass pass(*PrtSettings);
    GetLotteryInfo(LotteryInfo);
    GetBillInfo(BillInfo);
    BillLayout.reset();
    if (!PrtSettings->Exists(BillInfo.FileName)) {
        // The read pass ends before the error box, so no store stays open while the user reads the
        // message.
        pass.End();
        TShareFunc::ShowErrorBox(QStringLiteral("对不起，打印信息文件不存在！\r\n\r\n1、系统可能暂不支持您要打印的投注单类型。"
                                                "\r\n2、或者打印信息文件丢失或错误。\r\n")
                                     + BillInfo.FileName,
                                 this);
        return;
    }
    BillLayout = PrtSettings->GetIniFile(BillInfo.FileName);
    // For the thermal printer, the job gets the detected key rather than the list caption.
    PrinterName = ThermalSelected() ? DetectedPrinterKey() : ui->cbbprt->currentText();
    const int tab = ui->pageDFS->currentIndex();
    // The multiple tab counts its pages by the multiples' tickets; the single and number tabs
    // count by the singles'.
    TPrintTypeSetup setup = PrintTypeSetup(tab == MultipleTab);
    // The read pass ends before the range checks, which may show messages.
    pass.End();
    started = tab == NumberTab ? StartCodePrint(std::move(setup)) : StartTicketPrint(std::move(setup));
}

bool TfrmLotBillPrinter::StartTicketPrint(TPrintTypeSetup setup)
{
    TTicketJobRange range;
    QString error;
    if (!CheckTicketRange(range, error)) {
        TShareFunc::ShowInfo(QString::fromUtf8(TPrintRanges::SettingsErrorText) + error, this);
        // Returning false leaves the busy flag to the guard in btnPrintClick.
        return false;
    }
    const bool multiple = ui->pageDFS->currentIndex() != SingleTab;
    std::unique_ptr<TqzPrtListThread> job = multiple ? std::make_unique<TqzPrtListThreadFs>(JobPort())
                                                     : std::make_unique<TqzPrtListThread>(JobPort());
    job->FirstPage = range.FirstPage;
    job->LastPage = range.LastPage;
    job->FirstBet = range.FirstBet;
    job->LastBet = range.LastBet;
    job->Total = range.Total;
    job->PauseEvery = range.PauseEvery;
    // At least one bet per ticket, so a bill that gives 0 still prints one a ticket.
    job->BetsPerTicket = std::max(1, multiple ? BillInfo.ChipCountFs : BillInfo.ChipCount);
    // The job works on a copy of the marks. Its reports add new marks to the window's own lists.
    job->Marks = multiple ? MultipleMarks : SingleMarks;
    job->BetRules = BetRules();
    TPrintTypeMaker maker = g_printTypeMaker;
    if (!maker)
        maker = [](const QString &province, const QString &lottery) { return TPrintFactory::CreatePrintType(province, lottery); };
    // The setup moves into the job, and the print type is made only when the job calls
    // CreateLayout.
    job->CreateLayout = [setup = std::move(setup), maker] {
        return TPrintTypeStart::CreateTicketPrintType(setup, maker);
    };
    // The window enters the printing state before the start. If StartJob refuses, PrintFinished
    // undoes it.
    EnterPrintingState();
    if (StartJob(std::move(job)))
        return true;
    PrintFinished();
    return false;
}

bool TfrmLotBillPrinter::StartCodePrint(TPrintTypeSetup setup)
{
    TCodeJobRange range;
    QString error;
    if (!CheckCodeRange(range, error)) {
        TShareFunc::ShowInfo(QString::fromUtf8(TPrintRanges::SettingsErrorText) + error, this);
        return false;
    }
    auto job = std::make_unique<TqzPrtCodeThread>(JobPort());
    job->PrintSingleLines = range.PrintSingles;
    job->SingleFirst = range.SingleFirst;
    job->SingleLast = range.SingleLast;
    job->PrintMultipleLines = range.PrintMultiples;
    job->MultipleFirst = range.MultipleFirst;
    job->MultipleLast = range.MultipleLast;
    job->BetRules = BetRules();
    // Only the number print gets the contact picture, which is null when the store has none.
    setup.ContactPicture = StorePicture(QStringLiteral("kf.jpg"));
    job->CreateLayout = [setup = std::move(setup)] { return TPrintTypeStart::CreateCodePrintType(setup); };
    EnterPrintingState();
    if (StartJob(std::move(job)))
        return true;
    PrintFinished();
    return false;
}

void TfrmLotBillPrinter::EnterPrintingState()
{
    // Busy, yet pause and cancel stay at hand.
    setCursor(Qt::BusyCursor);
    ShowStatus(QStringLiteral("正在打印..."));
    m_progress->setValue(0);
    m_progress->show();
    ui->btnCancel->setEnabled(true);
    ui->btnPause->setEnabled(true);
    ui->btnPrint->setEnabled(false);
    // Set again here, so EnableListCommands just below disables the list commands.
    PrintBusy = true;
    EnableListCommands();
}

void TfrmLotBillPrinter::PrintFinished(const TJobOutcome &outcome)
{
    // Only the pointer is cleared. The thread object deletes itself when it finishes.
    m_job = nullptr;
    switch (outcome.End) {
    case TJobOutcome::Completed:
        ShowStatus(QStringLiteral("打印完毕"));
        break;
    case TJobOutcome::Cancelled:
        ShowStatus(QStringLiteral("打印已取消，已送出%1页").arg(outcome.PagesSent));
        break;
    case TJobOutcome::Failed:
        ShowStatus(QStringLiteral("打印已中止，已送出%1页").arg(outcome.PagesSent));
        break;
    }
    m_progress->hide();
    ui->btnCancel->setEnabled(false);
    ui->btnPause->setEnabled(false);
    unsetCursor();
    ui->btnPrint->setEnabled(true);
    PrintBusy = false;
    EnableListCommands();
}

void TfrmLotBillPrinter::EnableListCommands()
{
    const bool idle = !PrintBusy;
    // Without any lottery listed, the kind counts as 0, which disables F3.
    const int kind = ui->cbxCPType->count() > 0 ? GameKindOf() : 0;
    ui->actLoadResult->setEnabled(idle);
    ui->actSaveResult->setEnabled(idle);
    // The win check does not wait for idle: it needs only an installed window and kind 1 or 2.
    ui->actShotQuery->setEnabled(g_shotQuery && (kind == 1 || kind == 2));
    ui->actSpecCodeReplace->setEnabled(idle && g_specCodeReplace);
    ui->actCombineChip->setEnabled(idle && g_combine);
}

void TfrmLotBillPrinter::btn2Click()
{
    TfmInput::Edit(this, *WindowSettings);
}

void TfrmLotBillPrinter::actLoadResultExecute()
{
    if (PrintBusy)
        return;
    // Starts at 1, and the dialog may change it to the filter the user picked.
    int filterIndex = 1;
    QStringList names;
    SelectOpenFiles(TResultFormat::FilterText(GameKindOf()), filterIndex, names, true);
    // All chosen names go to LoadBetFiles as one newline-joined text. No names give empty text,
    // and nothing is loaded.
    const QString text = names.join(u'\n').trimmed();
    if (text.isEmpty())
        return;
    LoadBetFiles(text, filterIndex);
    // The extras are reapplied, since they include the loaded file's name.
    ApplyBillExtras();
}

void TfrmLotBillPrinter::actSaveResultExecute()
{
    if (PrintBusy)
        return;
    const QString name = SelectSaveFile(QStringLiteral("投注结果文件(*.txt)|*.txt"), QString(), QString(), QStringLiteral("txt"));
    if (!name.isEmpty())
        SaveBetLists(name);
}

void TfrmLotBillPrinter::actShotQueryExecute()
{
    if (!g_shotQuery)
        return;
    // The work file is removed when the command returns, including the early return after a save
    // error.
    TWorkFile file{AppDataTempFile(QStringLiteral("temptz.zc"))};
    try {
        // Only file errors are caught and shown; any other exception leaves the command.
        SaveBetLists(file.Name);
    } catch (const FileIO::EFileError &) {
        TShareFunc::ShowInfo(QStringLiteral("保存投注结果文件时出错，文件名：\r\n") + file.Name, this);
        return;
    }
    g_shotQuery(this, file.Name);
}

void TfrmLotBillPrinter::actSpecCodeReplaceExecute()
{
    if (PrintBusy || !g_specCodeReplace)
        return;
    // Any tab but the single tab works on the multiples, including the number tab.
    const bool singles = ui->pageDFS->currentIndex() == SingleTab;
    QTableView *view = singles ? ui->lstDSResult : ui->lstFSResult;
    QStringList &bets = singles ? Singles : Multiples;
    // A list whose one line is blank counts as empty.
    if (bets.isEmpty() || (bets.size() == 1 && bets.first().trimmed().isEmpty())) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，投注结果为空，操作无效！"), this);
        return;
    }
    TSpecCodeChoice choice;
    if (!g_specCodeReplace(this, choice))
        return;
    // Going round needs at least one code, so an empty choice is refused here rather than passed
    // on.
    if (choice.Cyclic && choice.Codes.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("请先选择用于循环替换的特别号码！"), this);
        return;
    }
    QList<int> rows;
    if (choice.AllRows) {
        rows.reserve(bets.size());
        for (int i = 0; i < bets.size(); ++i)
            rows << i;
    } else {
        // Selected rows come in selection order, so they are sorted ascending before the
        // replacement.
        for (const QModelIndex &index : view->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
    }
    setCursor(Qt::WaitCursor);
    ReplaceSpecialCodes(bets, rows, choice.Codes, choice.Cyclic);
    TBetListModel &model = ModelOf(view);
    // Only the replaced rows are signalled, so a large list is not reset.
    for (int row : rows)
        model.SetBet(row, bets.at(row));
    unsetCursor();
}

void TfrmLotBillPrinter::actCombineChipExecute()
{
    if (PrintBusy || !g_combine)
        return;
    QStringList lines;
    if (!g_combine(this, lines))
        return;
    TWorkFile file{AppDataTempFile(QStringLiteral("print.txt"))};
    // The lines go through the same GBK, CRLF text file as handed-over bets. The file is removed
    // once LoadBetFile returns.
    FileIO::WriteTextGbk(file.Name, TextCodec::JoinLinesCrLf(lines));
    LoadBetFile(LotteryInfo, file.Name, true, 0);
}
