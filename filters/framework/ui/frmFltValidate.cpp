/*
 * Runs the main window's filter set over a chosen source of bets and shows the HTML report it
 * produces. The constructor wires each run button to RunValidation, using the button's "Tag"
 * property as the source. RunValidation collects the bets into Bets and BetIssues, or points
 * m_source at a bet file. It then calls the descendant's WriteReport and shows the file that call
 * names. That file, kept in m_shown, is what save copies; print and preview go through the
 * replaceable printer-setup and preview routines. The typed bet is read in FormCreate and written
 * back in FormClose, which done runs for every close.
 */
#include "frmFltValidate.h"

#include "AppGlobals.h"
#include "ui_frmFltValidateBase.h"

#include "CommandGuard.h"
#include "FileIO.h"
#include "FilterContext.h"
#include "FilterFactory.h"
#include "LotteryDataForm.h"
#include "PageView.h"
#include "ProgressForm.h"
#include "StatRange.h"
#include "TextCodec.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>

namespace {

const QString kDefaultBet = QStringLiteral("01 02 03 04 05 06 07");
const QString kBetKey = QStringLiteral("edtAChip");
constexpr int kHelpContext = 402;
const QString kValidationFailed = QStringLiteral("对不起，过滤校验失败！\r\n");

// The default setup is the standard print dialog, and only Accepted lets printing go on.
bool DefaultPrinterSetup(QPrinter &printer, QWidget *owner)
{
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

// The default preview is the standard preview dialog, whose repaint requests call the given
// painter. It always returns true, so the failure message in btnPrintViewClick can only come from
// a replaced runner.
bool DefaultPreview(QWidget *owner, const std::function<void(QPrinter *)> &paint)
{
    QPrintPreviewDialog dialog(owner);
    ConnectGuarded(&dialog, &QPrintPreviewDialog::paintRequested, owner, [paint](QPrinter *p) { paint(p); });
    dialog.exec();
    return true;
}

// These are shared by every validation window in the process until SetPrinterSetup or
// SetPreviewRunner replaces them.
TfrmFltValidateBase::TPrinterSetup g_printerSetup = DefaultPrinterSetup;
TfrmFltValidateBase::TPreviewRunner g_preview = DefaultPreview;

} // namespace

void TfrmFltValidateBase::SetPrinterSetup(TPrinterSetup setup)
{
    // An empty function restores the default, so g_printerSetup is never empty when btnPrintClick
    // calls it; SetPreviewRunner does the same for g_preview.
    g_printerSetup = setup ? std::move(setup) : TPrinterSetup(DefaultPrinterSetup);
}

void TfrmFltValidateBase::SetPreviewRunner(TPreviewRunner runner)
{
    g_preview = runner ? std::move(runner) : TPreviewRunner(DefaultPreview);
}

TfrmFltValidateBase::TfrmFltValidateBase(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::frmFltValidateBase>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmFltValidateBase"));
    const auto wire = [this](QPushButton *button, std::function<void()> command) {
        connect(button, &QPushButton::clicked, this, [command] { RunGuarded(command); });
    };
    // The four run buttons share RunValidation. The source each one starts comes from its "Tag"
    // property in the form, not from its place in this list.
    for (QPushButton *run : {ui->btnValidate, ui->RzBitBtn3, ui->RzBitBtn4, ui->RzBitBtn1}) {
        const int tag = run->property("Tag").toInt();
        wire(run, [this, tag] { RunValidation(tag); });
    }
    wire(ui->btnComplexInput, [this] { btnComplexInputClick(); });
    wire(ui->btnSave, [this] { btnSaveClick(); });
    wire(ui->btnPrint, [this] { btnPrintClick(); });
    wire(ui->btnPrintView, [this] { btnPrintViewClick(); });
    wire(ui->btnClose, [this] { close(); });
    ui->btnHelp->setProperty("HelpContext", kHelpContext);
    // The issue boxes are filled here. The typed bet waits for FormCreate, because Section() is
    // the object name, which the descendant sets after this constructor.
    FillIssueBoxes();
}

TfrmFltValidateBase::~TfrmFltValidateBase() = default;

int TfrmFltValidateBase::CodeTextLength() const
{
    // Each code takes two digits, with a space between codes, so n codes need 3n-1 characters. For
    // example, 7 codes give 20, the length of kDefaultBet. The result is never below 1.
    return std::max(1, AppSession().Lottery.CodeCountA * 3 - 1);
}

void TfrmFltValidateBase::FormCreate()
{
    // The typed bet is kept under the window's own section; a stored bet too short for the
    // lottery gives way to the default.
    const int length = CodeTextLength();
    QString bet = AppIni ? AppIni->ReadString(Section(), kBetKey, kDefaultBet) : kDefaultBet;
    // A stored bet that is too long is cut to the lottery's length below. For example, with 5
    // codes the length is 14, and the default becomes "01 02 03 04 05".
    if (bet.size() < length)
        bet = kDefaultBet;
    ui->edtAChip->setMaxLength(length);
    ui->edtAChip->setText(bet.left(length));
}

void TfrmFltValidateBase::FillIssueBoxes()
{
    FillIssueBoxes(false);
}

void TfrmFltValidateBase::ReopenIssueBoxes()
{
    FillIssueBoxes(true);
}

void TfrmFltValidateBase::FillIssueBoxes(bool keepRange)
{
    // The current picks are read before clear() drops them; only the reopen path uses them.
    const QString keptFrom = ui->cbxFrom->currentText();
    const QString keptTo = ui->cbxTo->currentText();
    QStringList issues;
    if (dmLottery)
        issues = TextCodec::SplitLines(dmLottery->ListIssues(AppSession().Lottery.LotteryID));
    ui->cbxTo->clear();
    ui->cbxFrom->clear();
    ui->cbxTo->addItems(issues);
    ui->cbxFrom->addItems(issues);
    // The list is newest first, so the issue before the current one sits one index further on. A
    // current issue missing from the list gives indexOf -1, and then index 0, the newest. For
    // example, with the current issue at 0 and SysDefaultIssues 30, the range is to 1 and from 30.
    const int to = int(issues.indexOf(AppSession().Issue)) + 1;
    const int from = to + SysDefaultIssues - 1;
    // An index past the end becomes -1, which leaves that box with no selection. from goes to
    // cbxFrom (Min) and to goes to cbxTo (Max).
    TIssueRange range{from < issues.size() ? from : -1, to < issues.size() ? to : -1};
    if (keepRange)
        range = KeptIssueRange(issues, keptFrom, keptTo, range);
    ui->cbxTo->setCurrentIndex(range.Max);
    ui->cbxFrom->setCurrentIndex(range.Min);
}

QStringList TfrmFltValidateBase::LoadDrawRange()
{
    TArrIssue draws;
    if (dmLottery)
        dmLottery->LoadIssues(QStringLiteral("SELECT * FROM LotteryIssue WHERE Issue <= ? AND Issue >= ? "
                                             "AND (ResultA1 <> '') AND (ResultA1 IS NOT NULL) AND LotteryID = ? "
                                             "ORDER BY Issue"),
                              {ui->cbxTo->currentText(), ui->cbxFrom->currentText(), AppSession().Lottery.LotteryID}, false, draws);
    QStringList result;
    // BetIssues is rebuilt alongside the result, so each draw keeps its issue at the same index.
    BetIssues.clear();
    for (const TLotIssueInfo &d : draws) {
        if (d.Issue.isEmpty())
            continue;
        result << d.ResultA1.trimmed();
        BetIssues << d.Issue;
    }
    return result;
}

QString TfrmFltValidateBase::GetSingleBet()
{
    const QString text = ui->edtAChip->text().trimmed();
    // Only a bet that fills the whole field counts. The field's maxLength is CodeTextLength, so a
    // partly typed bet gives an empty string.
    return text.size() == ui->edtAChip->maxLength() ? text : QString();
}

void TfrmFltValidateBase::SetSingleBet(const QString &Text)
{
    ui->edtAChip->setText(Text.left(ui->edtAChip->maxLength()));
}

void TfrmFltValidateBase::RunValidation(int Source)
{
    // The page index is the same number as the source.
    ui->pageValidate->setCurrentIndex(Source);
    // showAll stays true for every source except the typed bet, where chkValidateAll decides.
    bool showAll = true;
    // The lists are cleared before any early return, so a refused run leaves no bets from the
    // previous one.
    Bets.clear();
    BetIssues.clear();
    switch (Source) {
    case 0: {
        const QString bet = GetSingleBet();
        if (bet.isEmpty()) {
            // Started from the main window while hidden: the warning waits for the user's own run.
            if (isVisible()) {
                TShareFunc::ShowWarning(QStringLiteral("请录入完整的单式投注结果后执行单注校验！"));
                ui->edtAChip->setFocus();
            }
            return;
        }
        Bets << bet;
        m_source.SetList(Bets);
        showAll = ui->chkValidateAll->isChecked();
        break;
    }
    case 1:
    case 2: {
        const TBetSource bets = Source == 1 ? AppSession().CurrentBets() : AppSession().RemovedBets();
        if (BetFileHoldsNoBets(bets.File, bets.Lengths)) {
            TShareFunc::ShowInfo(Source == 1 ? QStringLiteral("投注结果为空，请先进行投注操作！")
                                             : QStringLiteral("过滤结果为空，请先进行投注和过滤操作！"));
            return;
        }
        // For file sources m_source reads the records itself, and Bets stays empty.
        m_source.SetBetFile(bets.File, bets.Lengths);
        break;
    }
    // Source 3, and any other value, goes to the issue range.
    default:
        // Crossed issue boxes select no draw: say so rather than show an empty report.
        if (const QString reversed = ReversedIssueRangeText(ui->cbxFrom->currentText(), ui->cbxTo->currentText());
            !reversed.isEmpty()) {
            TShareFunc::ShowWarning(kValidationFailed + reversed);
            return;
        }
        Bets = LoadDrawRange();
        m_source.SetList(Bets, BetIssues);
        break;
    }
    QString fileName;
    // A write failure turns its message into fileName. The path and the message share one string,
    // and they are told apart by whether a file exists under it. The "no filter checked" text from
    // WriteReport takes the warning branch in the same way.
    try {
        WriteReport(showAll, fileName);
    } catch (const FileIO::EFileError &e) {
        fileName = e.Message();
    }
    if (QFileInfo::exists(fileName))
        ShowReport(fileName);
    else
        TShareFunc::ShowWarning(kValidationFailed + fileName);
}

void TfrmFltValidateBase::ShowReport(const QString &fileName)
{
    // m_shown is the file btnSaveClick copies.
    m_shown = fileName;
    // The report bytes are decoded as GBK before they reach the view.
    ui->web1->SetHtml(TextCodec::DecodeGbk(ReportViewBytes(fileName)));
}

void TfrmFltValidateBase::btnComplexInputClick()
{
    TfrmLotteryData records(this);
    // Pick mode lets the records window return one draw, whose ResultA1 becomes the typed bet, cut
    // to the field's length.
    records.SetPickMode(true);
    if (records.exec() == QDialog::Accepted)
        SetSingleBet(records.GetPickedResultA1());
}

void TfrmFltValidateBase::btnSaveClick()
{
    // Saving is refused when no report is shown, or when the shown file has gone since
    // (TfrmFltValidate::FormClose deletes it).
    if (m_shown.isEmpty() || !QFileInfo::exists(m_shown)) {
        TShareFunc::ShowInfo(QStringLiteral("对不起，执行保存操作时出现未知错误！"));
        return;
    }
    const QString dest = SelectSaveFile(QStringLiteral("网页文件(*.htm)|*.htm"), AppSession().WorkFiles[wfUserDir],
                                        QStringLiteral("过滤校验结果.htm"), QStringLiteral("htm"));
    if (dest.isEmpty())
        return;
    try {
        // A failed copy gives the same message as a missing report.
        FileIO::CopyFileAtomic(m_shown, dest);
    } catch (const FileIO::EFileError &) {
        TShareFunc::ShowInfo(QStringLiteral("对不起，执行保存操作时出现未知错误！"));
    }
}

void TfrmFltValidateBase::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // A false return from the setup cancels without any message.
    if (!g_printerSetup(printer, this))
        return;
    // An invalid printer, a failed Print and a printer left in its error state all end in the same
    // message.
    if (printer.isValid()) {
        if (ui->web1->Print(&printer) && printer.printerState() != QPrinter::Error)
            return;
    }
    TShareFunc::ShowInfo(QStringLiteral("对不起，打印失败！\r\n可能您没有正确安装打印机！"));
}

void TfrmFltValidateBase::btnPrintViewClick()
{
    TPageView *page = ui->web1;
    // The view is captured by pointer, so each repaint prints whatever report the view holds at
    // that moment.
    if (!g_preview(this, [page](QPrinter *printer) { page->Print(printer); }))
        TShareFunc::ShowInfo(QStringLiteral("对不起，执行打印预览时出现未知错误！"));
}

void TfrmFltValidateBase::done(int result)
{
    // FormClose runs for accept and reject alike, before the dialog finishes closing.
    FormClose();
    TfrmFileBase::done(result);
}

void TfrmFltValidateBase::FormClose()
{
    // The field's text is stored as it is, even when incomplete; FormCreate replaces a too-short
    // one with the default.
    if (AppIni)
        AppIni->WriteString(Section(), kBetKey, ui->edtAChip->text());
    // Clearing m_shown makes a later save refuse.
    ui->web1->Clear();
    m_shown.clear();
}

// --- TfrmFltValidate ---

TfrmFltValidate::TfrmFltValidate(QWidget *parent)
    : TfrmFltValidateBase(parent)
{
    // The object name is set before FormCreate, so the typed bet lives in the "frmFltValidate"
    // section.
    setObjectName(QStringLiteral("frmFltValidate"));
    FormCreate();
}

void TfrmFltValidate::WriteReport(bool ShowAll, QString &FileName)
{
    // A set without a filter would judge nothing and show an empty report.
    if (!FilterSet || FilterSet->Count() == 0) {
        // This is a message, not a path, so RunValidation finds no file under it and shows it as
        // the failure text.
        FileName = QStringLiteral("没有勾选任何过滤条件，请先在过滤面板中勾选并设置过滤条件！");
        return;
    }
    // The progress dialog lives until WriteReport returns.
    const std::shared_ptr<IProgress> progress = CreateProgressDialog();
    // The report goes to the wfFltCheck work file. Its path comes back in FileName for
    // RunValidation to check and show.
    FileName = WriteFilterReport(*FilterSet, CurrentFilterContext(AppSession(), dmLottery), BetSource(), ShowAll, AppSession().WorkFiles[wfFltCheck],
                                 progress.get());
}

void TfrmFltValidate::FormClose()
{
    TfrmFltValidateBase::FormClose();
    // The report file is deleted after the base has cleared the view and m_shown.
    QFile::remove(AppSession().WorkFiles[wfFltCheck]);
}
