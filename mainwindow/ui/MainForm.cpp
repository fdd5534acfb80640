/*
 * Builds panel ①: the lottery line, the code tabs and the bet-method tabs. It maps between these
 * controls and a TChipBase plan, with FillChip writing the plan and ShowChip reading it back. It
 * also loads, shows, switches and saves the current lottery through "SYSTEM"/"CurLotteryID". Every
 * programmatic change of the issue box happens with its signals blocked and is followed by one
 * explicit cbxIssueChange, which sets the session's issue and the draw-date label. Any change of
 * mode tab, method radio, 加胆缩水 check or design list goes through rdbPTDTClick, which enables the
 * matching setting controls and rewrites the mode label.
 */
#include "MainForm.h"

#include "AppGlobals.h"
#include "BusyCursor.h"
#include "CommandGuard.h"
#include "LotteryDataForm.h"
#include "LotterySelectForm.h"
#include "MainDataCommands.h"
#include "MainFilterCommands.h"
#include "MainHelpCommands.h"
#include "MainPlanCommands.h"
#include "MainPrintCommands.h"
#include "MainSystemCommands.h"
#include "MediaChipEditForm.h"
#include "BitChipFrame.h"
#include "ChipBase.h"
#include "ChipCodeFrame.h"
#include "CoolImmitForm.h"
#include "FZDJForm.h"
#include "OleDate.h"
#include "SelectBallForm.h"
#include "VqmFunc.h"
#include "WHDJForm.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kSystem = QStringLiteral("SYSTEM");
const QString kCurLotteryID = QStringLiteral("CurLotteryID");

// Designs for cbxBZSS; the default "中7保6" chosen in BuildShrinkPage is in both this list and
// kFSSS.
const QStringList kBZSS = {"中8保7", "中8保6", "中8保5", "中7保6", "中7保5", "中7保4", "中6保6", "中6保5", "中6保4",
                           "中5保5", "中5保4", "中5保3", "中4保4", "中4保3", "中3保3", "中3保2", "中2保2"};
// Designs for cbxFSSS: the kBZSS entries plus the "保" equal to "中" cases 中8保8 and 中7保7.
const QStringList kFSSS = {"中8保8", "中8保7", "中8保6", "中8保5", "中7保7", "中7保6", "中7保5", "中7保4", "中6保6", "中6保5",
                           "中6保4", "中5保5", "中5保4", "中5保3", "中4保4", "中4保3", "中3保3", "中3保2", "中2保2"};
// Choices for both bounds of 标准注水; BuildFillPage starts them at 4 and 6, which FillChip writes as
// "4-6".
const QStringList kShots = {"0", "1", "2", "3", "4", "5", "6", "7"};

// Methods that ShowChip puts on each mode page: a method is a page's when it is part of its text.
const QString kOverlayMethods = QStringLiteral("普通胆拖标准叠加分组叠加尾号叠加");
// Membership is a substring test, so 加胆缩水 also counts as a shrink method; in ShowChip it takes the
// 复式缩水 branch because it is not 标准缩水.
const QString kShrinkMethods = QStringLiteral("标准缩水加胆缩水复式缩水");
const QString kFillMethods = QStringLiteral("全排列标准注水冷号注水");

// The small "..." button of a setting edit.
QPushButton *EditorButton(const char *name)
{
    auto *button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(28);
    return button;
}

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// When current is not among items, findText gives -1 and the box starts with no selection.
QComboBox *FixedList(const char *name, const QStringList &items, const QString &current)
{
    auto *box = Named(new QComboBox, name);
    box->addItems(items);
    box->setCurrentIndex(box->findText(current));
    return box;
}

// Selects the item of that text; none when the list does not hold it.
void SelectText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

bool IsPartOf(const QString &method, const QString &group)
{
    // The empty check matters because QString::contains returns true for an empty string, which
    // would put an empty method on the first page tested.
    return !method.isEmpty() && group.contains(method);
}
} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : TfrmMainBase(parent)
{
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("彩票名称：")));
    lblLotteryName = new QLabel;
    lblLotteryName->setObjectName(QStringLiteral("lblLotteryName"));
    QFont bold = lblLotteryName->font();
    bold.setBold(true);
    lblLotteryName->setFont(bold);
    line->addWidget(lblLotteryName);
    line->addSpacing(16);
    line->addWidget(new QLabel(QStringLiteral("彩票期号：")));
    cbxIssue = new QComboBox;
    cbxIssue->setObjectName(QStringLiteral("cbxIssue"));
    cbxIssue->setMinimumContentsLength(8);
    cbxIssue->setMaxVisibleItems(20);
    line->addWidget(cbxIssue);
    lblIssueTime = new QLabel;
    lblIssueTime->setObjectName(QStringLiteral("lblIssueTime"));
    line->addWidget(lblIssueTime);
    line->addStretch(1);
    // The lottery line is added to the panel body before BuildBetSettings, so it sits above the
    // code and mode tabs.
    ChipPanelBody()->addLayout(line);
    BuildBetSettings();

    // Connected while the box is still empty; later refills block this signal and call
    // cbxIssueChange themselves.
    ConnectGuarded(cbxIssue, &QComboBox::currentIndexChanged, this, &TfrmMain::cbxIssueChange);
    WireCommand(this, QStringLiteral("actRefreshIssue"), [this] { RefreshIssues(); });
    WireCommand(this, QStringLiteral("actSelectAllCodes"), [this] { fraChipCode1->SelectAll(true); });
    WireCommand(this, QStringLiteral("actClearAllCodes"), [this] { fraChipCode1->SelectAll(false); });
    WireCommand(this, QStringLiteral("actRandomCodes"), [this] { fraChipCode1->btnRandomBallClick(); });
    WireCommand(this, QStringLiteral("actSmartCodes"), [this] { fraChipCode1->btnSmartChipClick(); });
    WireCommand(this, QStringLiteral("actLotterySelect"), [this] { actLotterySelectExecute(); });
    // The commands, one group per menu area.
    new TMainPlanCommands(this);
    // The filter commands get the window's filter panel for range checks, row clearing and plug-in
    // rows.
    new TMainFilterCommands(this, FilterPanel());
    new TMainPrintCommands(this);
    new TMainHelpCommands(this);
    new TMainSystemCommands(this);
    new TMainDataCommands(this);
    // The records window edits media recommendations with the media bet editor.
    TfrmLotteryData::SetMediaChipEditor([](QWidget *owner, TMediaChip &chip, bool nameFixed) {
        return TfrmMediaChipEdit::Edit(owner, chip.MediaName, chip.Code, chip.AutoCount, nameFixed);
    });
}

void TfrmMain::FormShow()
{
    TfrmMainBase::FormShow();
    cbxIssue->setFocus();
    ShowLottery(AppSession().Lottery);
}

void TfrmMain::LoadLottery()
{
    // Without a stored value the lottery id defaults to 1.
    LoadCurLottery(*dmLottery, AppSession(), AppIni->ReadInteger(kSystem, kCurLotteryID, 1));
    TakeBetsOfTheLottery();
}

void TfrmMain::SaveLottery()
{
    // Without an ini object nothing is saved.
    if (AppIni)
        AppIni->WriteInteger(kSystem, kCurLotteryID, AppSession().Lottery.LotteryID);
}

void TfrmMain::ShowLottery(const TLotteryInfo &info)
{
    lblLotteryName->setText(info.LotteryName);
    FillIssueBox(dmLottery->ListIssues(info.LotteryID));
    // The issue box is refilled before an issue is selected, so the search for the open issue sees
    // this lottery's issues.
    SelectCurrentIssue(info.LotteryID);
    fraChipCode1->ShowRange(info.RuleA);
    fraBitChip1->ShowPositions(info.CodeCountA);
    cbxFSSSCount->clear();
    // One entry per compound size from CodeCountA+1 to 10; CodeCountA 7 gives 复8式, 复9式 and 复10式,
    // and 10 or more leaves the box empty.
    for (int size = info.CodeCountA + 1; size <= 10; ++size)
        cbxFSSSCount->addItem(QStringLiteral("复%1式").arg(size));
    // An empty box gets index -1 instead of 0.
    cbxFSSSCount->setCurrentIndex(cbxFSSSCount->count() > 0 ? 0 : -1);
    AppSession().ShowLottery(info);
}

bool TfrmMain::SwitchLottery(int lotteryId)
{
    TBusyCursor busy;
    TLotteryInfo info;
    // When loading fails, the session keeps its old lottery and the panel is not redrawn.
    if (!dmLottery->LoadLotteryInfo(lotteryId, info))
        return false;
    // The session copy is replaced first, and ShowLottery is then given that copy.
    AppSession().Lottery = info;
    TakeBetsOfTheLottery();
    ShowLottery(AppSession().Lottery);
    return true;
}

void TfrmMain::actLotterySelectExecute()
{
    TfrmLotterySelect selector(this);
    selector.exec();
    // Deleted lotteries are forgotten even when the selector was cancelled, because this loop runs
    // before the Cancelled check.
    for (int deleted : selector.DeletedLotteries())
        ForgetBetsOfLottery(deleted);
    if (!selector.Cancelled())
        SwitchLottery(selector.SelectedLotteryID());
}

void TfrmMain::RefreshIssues()
{
    // Defaults to true when the key is absent.
    const bool showExceed = AppIni->ReadBool(kSystem, QStringLiteral("chkShowExceed"), true);
    FillIssueBox(dmLottery->ListAllIssues(showExceed, AppSession().Lottery.LotteryID));
    SelectCurrentIssue(AppSession().Lottery.LotteryID);
}

void TfrmMain::FillIssueBox(const QString &issues)
{
    // The blocker keeps clear and addItems from firing cbxIssueChange once per change; callers
    // follow with SelectCurrentIssue.
    const QSignalBlocker block(cbxIssue);
    cbxIssue->clear();
    if (!issues.isEmpty())
        cbxIssue->addItems(issues.split(QStringLiteral("\r\n")));
}

void TfrmMain::SelectCurrentIssue(int lotteryId)
{
    // The first issue not yet drawn; the newest when the box does not hold it.
    const QString open = dmLottery->GetIssueByDate(lotteryId, 0);
    // An empty open issue, or one the box does not hold, gives -1 and falls back to the first
    // item.
    const int index = open.isEmpty() ? -1 : cbxIssue->findText(open);
    {
        const QSignalBlocker block(cbxIssue);
        // The selection is made with signals blocked; an empty box ends at -1.
        cbxIssue->setCurrentIndex(index >= 0 ? index : (cbxIssue->count() > 0 ? 0 : -1));
    }
    // Called explicitly because the blocked selection raised no signal, so the session issue and
    // the label are refreshed exactly once.
    cbxIssueChange();
}

void TfrmMain::cbxIssueChange()
{
    SetCurIssue(*dmLottery, AppSession(), cbxIssue->currentText());
    const double endTime = dmLottery->GetIssueEndTime(AppSession().Lottery.LotteryID, AppSession().Issue);
    // The date label is filled only when an end time exists and an issue is set; otherwise it is
    // cleared.
    lblIssueTime->setText(endTime > 0 && !AppSession().Issue.isEmpty()
                              ? OleDate::ToDateTime(endTime).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 开奖")
                              : QString());
}

void TfrmMain::BuildBetSettings()
{
    pageCode = Named(new QTabWidget, "pageCode");
    fraChipCode1 = Named(new TfraChipCode, "fraChipCode1");
    fraChipCode1->InitLabels();
    fraBitChip1 = Named(new TfraBitChip, "fraBitChip1");
    fraBitChip1->Bind(QString());
    pageCode->addTab(fraChipCode1, QStringLiteral("标准选号"));
    pageCode->addTab(fraBitChip1, QStringLiteral("位势选号"));
    pageCode->setCurrentIndex(0);
    ChipPanelBody()->addWidget(pageCode, 1);

    pageChipMode = Named(new QTabWidget, "pageChipMode");
    pageChipMode->addTab(BuildOverlayPage(), QStringLiteral("胆拖叠加"));
    pageChipMode->addTab(BuildShrinkPage(), QStringLiteral("缩水投注"));
    pageChipMode->addTab(BuildFillPage(), QStringLiteral("注水投注"));
    // The fill page opens in front with rdbQPL checked, so a fresh window's method is 全排列.
    pageChipMode->setCurrentIndex(2);
    ChipPanelBody()->addWidget(pageChipMode);

    ConnectGuarded(pageChipMode, &QTabWidget::currentChanged, this, &TfrmMain::rdbPTDTClick);
    // A radio switch toggles two buttons, so rdbPTDTClick runs twice; because it only sets enabled
    // states and label text, the result is the same as one call.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{rdbPTDT, rdbFZDJ, rdbWHDJ, rdbBZSS, rdbFSSS, chkJDSS,
                                                                       rdbStdImmit, rdbCoolImmit, rdbQPL})
        ConnectGuarded(b, &QAbstractButton::toggled, this, &TfrmMain::rdbPTDTClick);
    // The label names the chosen design, so it follows the lists too.
    for (QComboBox *box : {cbxBZSS, cbxFSSS})
        ConnectGuarded(box, &QComboBox::currentIndexChanged, this, &TfrmMain::rdbPTDTClick);
    // Tag 0 edits edtPTDT and tag 1 edits edtJDSS; these are connected here, after both pages
    // exist.
    ConnectGuarded(btnPTDT, &QPushButton::clicked, this, [this] { btnPTDTClick(0); });
    ConnectGuarded(btnJDSS, &QPushButton::clicked, this, [this] { btnPTDTClick(1); });
    ConnectGuarded(btnCoolImmit, &QPushButton::clicked, this, &TfrmMain::btnCoolImmitClick);
    // Brings the enabled states and the label in line with the defaults before the first show.
    rdbPTDTClick();
}

QWidget *TfrmMain::BuildOverlayPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    rdbPTDT = Named(new QRadioButton(QStringLiteral("普通胆拖")), "rdbPTDT");
    rdbFZDJ = Named(new QRadioButton(QStringLiteral("分组叠加")), "rdbFZDJ");
    rdbWHDJ = Named(new QRadioButton(QStringLiteral("尾号叠加")), "rdbWHDJ");
    rdbPTDT->setChecked(true);
    edtPTDT = Named(new QLineEdit, "edtPTDT");
    edtFZDJ = Named(new QLineEdit, "edtFZDJ");
    edtWHDJ = Named(new QLineEdit, "edtWHDJ");
    // The bankers come only from the number picker, the overlay settings from their windows.
    for (QLineEdit *edit : {edtPTDT, edtFZDJ, edtWHDJ})
        edit->setReadOnly(true);
    btnPTDT = EditorButton("btnPTDT");
    btnFZDJ = EditorButton("btnFZDJ");
    btnWHDJ = EditorButton("btnWHDJ");
    connect(btnWHDJ, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnWHDJClick(); }); });
    connect(btnFZDJ, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnFZDJClick(); }); });
    int row = 0;
    for (auto [radio, edit, button] : {std::tuple{rdbPTDT, edtPTDT, btnPTDT}, std::tuple{rdbFZDJ, edtFZDJ, btnFZDJ},
                                       std::tuple{rdbWHDJ, edtWHDJ, btnWHDJ}}) {
        grid->addWidget(radio, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row, 2);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TfrmMain::BuildShrinkPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    rdbBZSS = Named(new QRadioButton(QStringLiteral("标准缩水")), "rdbBZSS");
    rdbBZSS->setChecked(true);
    cbxBZSS = FixedList("cbxBZSS", kBZSS, QStringLiteral("中7保6"));
    rdbFSSS = Named(new QRadioButton(QStringLiteral("复式缩水")), "rdbFSSS");
    cbxFSSS = FixedList("cbxFSSS", kFSSS, QStringLiteral("中7保6"));
    // Stays empty until ShowLottery fills it with the sizes the lottery allows.
    cbxFSSSCount = Named(new QComboBox, "cbxFSSSCount");
    chkJDSS = Named(new QCheckBox(QStringLiteral("加胆缩水")), "chkJDSS");
    edtJDSS = Named(new QLineEdit, "edtJDSS");
    edtJDSS->setReadOnly(true);
    btnJDSS = EditorButton("btnJDSS");
    // Tag 1 matches the value btnJDSS passes to btnPTDTClick.
    btnJDSS->setProperty("Tag", 1);
    grid->addWidget(rdbBZSS, 0, 0);
    grid->addWidget(cbxBZSS, 0, 1);
    grid->addWidget(rdbFSSS, 1, 0);
    grid->addWidget(cbxFSSS, 1, 1);
    grid->addWidget(cbxFSSSCount, 1, 2);
    grid->addWidget(chkJDSS, 2, 0);
    grid->addWidget(edtJDSS, 2, 1, 1, 2);
    grid->addWidget(btnJDSS, 2, 3);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TfrmMain::BuildFillPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    rdbStdImmit = Named(new QRadioButton(QStringLiteral("标准注水")), "rdbStdImmit");
    cbxShotMin = FixedList("cbxShotMin", kShots, QStringLiteral("4"));
    cbxShotMax = FixedList("cbxShotMax", kShots, QStringLiteral("6"));
    rdbCoolImmit = Named(new QRadioButton(QStringLiteral("冷号注水")), "rdbCoolImmit");
    edtCoolImmit = Named(new QLineEdit, "edtCoolImmit");
    edtCoolImmit->setReadOnly(true);
    btnCoolImmit = EditorButton("btnCoolImmit");
    rdbQPL = Named(new QRadioButton(QStringLiteral("全排组合 （中N保N）")), "rdbQPL");
    rdbQPL->setChecked(true);
    auto *shots = new QHBoxLayout;
    shots->addWidget(cbxShotMin);
    shots->addWidget(new QLabel(QStringLiteral("≤复式猜中≤")));
    shots->addWidget(cbxShotMax);
    shots->addStretch(1);
    grid->addWidget(rdbStdImmit, 0, 0);
    grid->addLayout(shots, 0, 1, 1, 2);
    grid->addWidget(rdbCoolImmit, 1, 0);
    grid->addWidget(edtCoolImmit, 1, 1);
    grid->addWidget(btnCoolImmit, 1, 2);
    grid->addWidget(rdbQPL, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return page;
}

QString TfrmMain::GetChipMethod()
{
    // If no radio on pages 0 or 1 is checked, or no page is current, the switch breaks out to
    // 普通胆拖; page 2 falls back to 冷号注水.
    switch (pageChipMode->currentIndex()) {
    case 0:
        if (rdbPTDT->isChecked())
            return QStringLiteral("普通胆拖");
        if (rdbWHDJ->isChecked())
            return QStringLiteral("尾号叠加");
        if (rdbFZDJ->isChecked())
            return QStringLiteral("分组叠加");
        break;
    case 1:
        if (rdbBZSS->isChecked())
            return QStringLiteral("标准缩水");
        if (rdbFSSS->isChecked())
            return QStringLiteral("复式缩水");
        break;
    case 2:
        if (rdbQPL->isChecked())
            return QStringLiteral("全排列");
        if (rdbStdImmit->isChecked())
            return QStringLiteral("标准注水");
        return QStringLiteral("冷号注水");
    }
    return QStringLiteral("普通胆拖");
}

QString TfrmMain::GetCodeText()
{
    // The positional page yields the union of its numbers; the full positional text comes from
    // GetPositionCode.
    if (pageCode->currentIndex() == 1)
        return TVqmFunc::UnionOfCodes(fraBitChip1->GetText());
    return fraChipCode1->GetCodeText();
}

QString TfrmMain::GetPositionCode()
{
    if (pageCode->currentIndex() == 1)
        return fraBitChip1->GetText();
    return fraChipCode1->GetCodeText();
}

void TfrmMain::SetCodeText(const QString &text)
{
    if (pageCode->currentIndex() == 1)
        fraBitChip1->SetText(text);
    else
        fraChipCode1->SetCodeText(text);
}

bool TfrmMain::FillChip(TChipBase &plan)
{
    plan.Issue = cbxIssue->currentText();
    // BetType is the code tab index: 0 for the number frame, 1 for the positional frame.
    plan.BetType = pageCode->currentIndex();
    // Refreshing the session's ChipCode is a side effect that other windows opened from this panel
    // also rely on.
    AppSession().ChipCode = GetCodeText();
    plan.Code = AppSession().ChipCode;
    // PosCode is written only for positional plans; any other plan keeps the PosCode it already
    // had.
    if (plan.BetType == 1)
        plan.PosCode = GetPositionCode();
    plan.OutputFile = AppSession().WorkFiles[wfCurTZ];
    plan.Method = GetChipMethod();

    const QString &method = plan.Method;
    // The banker suffix ":" plus edtJDSS's text applies to both shrink methods, but only while
    // 加胆缩水 is checked.
    const QString bankers = chkJDSS->isChecked() ? u':' + edtJDSS->text() : QString();
    if (method == u"普通胆拖")
        plan.Setting = edtPTDT->text().trimmed();
    else if (method == u"尾号叠加")
        plan.Setting = edtWHDJ->text().trimmed();
    else if (method == u"分组叠加")
        plan.Setting = edtFZDJ->text().trimmed();
    else if (method == u"标准缩水")
        plan.Setting = cbxBZSS->currentText() + bankers;
    else if (method == u"复式缩水")
        plan.Setting = cbxFSSS->currentText() + u':' + cbxFSSSCount->currentText() + bankers;
    else if (method == u"标准注水")
        plan.Setting = cbxShotMin->currentText() + u'-' + cbxShotMax->currentText();
    else if (method == u"冷号注水")
        plan.Setting = edtCoolImmit->text();
    // 全排列 takes no setting: the plan keeps the one it had.
    return plan.CheckSettings();
}

bool TfrmMain::ShowChip(const TChipBase &plan)
{
    // The code tab is switched first so that SetCodeText writes into the frame the plan's BetType
    // names.
    pageCode->setCurrentIndex(plan.BetType);
    SetCodeText(plan.BetType == 1 ? plan.PosCode : plan.Code);
    {
        const QSignalBlocker block(cbxIssue);
        // An issue the box does not hold leaves no selection; cbxIssueChange then runs once with
        // empty text.
        cbxIssue->setCurrentIndex(cbxIssue->findText(plan.Issue));
    }
    cbxIssueChange();

    const QString &method = plan.Method;
    const QString &setting = plan.Setting;
    if (IsPartOf(method, kOverlayMethods)) {
        pageChipMode->setCurrentIndex(0);
        if (method == u"普通胆拖") {
            rdbPTDT->setChecked(true);
            edtPTDT->setText(setting);
        } else if (method == u"尾号叠加") {
            rdbWHDJ->setChecked(true);
            edtWHDJ->setText(setting);
        } else {
            rdbFZDJ->setChecked(true);
            edtFZDJ->setText(setting);
        }
    } else if (IsPartOf(method, kShrinkMethods)) {
        pageChipMode->setCurrentIndex(1);
        // Undoes FillChip's format: "中7保6:复8式" gives the design at 0 and the size at 1, and with
        // no third part 加胆缩水 is unchecked.
        const QStringList parts = setting.split(u':');
        if (method == u"标准缩水") {
            rdbBZSS->setChecked(true);
            SelectText(cbxBZSS, parts.value(0));
            chkJDSS->setChecked(parts.size() > 1);
            if (parts.size() > 1)
                edtJDSS->setText(parts.at(1));
        } else {
            rdbFSSS->setChecked(true);
            SelectText(cbxFSSS, parts.value(0));
            SelectText(cbxFSSSCount, parts.value(1));
            chkJDSS->setChecked(parts.size() > 2);
            if (parts.size() > 2)
                edtJDSS->setText(parts.at(2));
        }
    } else if (IsPartOf(method, kFillMethods)) {
        pageChipMode->setCurrentIndex(2);
        if (method == u"标准注水") {
            rdbStdImmit->setChecked(true);
            const qsizetype dash = setting.indexOf(u'-');
            // "4-6" selects 4 and 6; text without a dash goes entirely to the minimum and clears
            // the maximum, since no item matches empty text.
            SelectText(cbxShotMin, dash < 0 ? setting : setting.left(dash));
            // mid takes at most two characters after the dash.
            SelectText(cbxShotMax, dash < 0 ? QString() : setting.mid(dash + 1, 2));
        } else if (method == u"冷号注水") {
            rdbCoolImmit->setChecked(true);
            edtCoolImmit->setText(setting);
        } else {
            // Any other fill method, 全排列 included, checks rdbQPL; the setting is not used.
            rdbQPL->setChecked(true);
        }
    }
    // The label and enabled states follow the restored controls; the result is true whatever the
    // plan held.
    rdbPTDTClick();
    return true;
}

void TfrmMain::rdbPTDTClick()
{
    const QString method = GetChipMethod();
    switch (pageChipMode->currentIndex()) {
    case 0:
        edtPTDT->setEnabled(rdbPTDT->isChecked());
        edtWHDJ->setEnabled(rdbWHDJ->isChecked());
        edtFZDJ->setEnabled(rdbFZDJ->isChecked());
        lblChipMod->setText(method + QStringLiteral("(中N保N)"));
        break;
    case 1:
        cbxBZSS->setEnabled(rdbBZSS->isChecked());
        cbxFSSS->setEnabled(rdbFSSS->isChecked());
        cbxFSSSCount->setEnabled(rdbFSSS->isChecked());
        edtJDSS->setEnabled(chkJDSS->isChecked());
        // The label shows the 标准缩水 design when that method is chosen, and the 复式缩水 design
        // otherwise.
        lblChipMod->setText(method + u'(' + (method == u"标准缩水" ? cbxBZSS->currentText() : cbxFSSS->currentText()) + u')');
        break;
    case 2:
        cbxShotMin->setEnabled(rdbStdImmit->isChecked());
        cbxShotMax->setEnabled(rdbStdImmit->isChecked());
        edtCoolImmit->setEnabled(rdbCoolImmit->isChecked());
        lblChipMod->setText(method + QStringLiteral("(中N保N)"));
        break;
    }
}

void TfrmMain::btnPTDTClick(int tag)
{
    // The session's ChipCode is refreshed first, so the picker limits itself to the numbers now
    // entered.
    AppSession().ChipCode = GetCodeText();
    QLineEdit *edit = tag == 0 ? edtPTDT : edtJDSS;
    TfrmSelectBall picker(this);
    // Bankers of 胆拖 come from the bet code, those of 加胆缩水 from outside it.
    picker.EnableCodes(AppSession().ChipCode, tag == 0);
    picker.SetCodeText(edit->text());
    if (picker.exec() == QDialog::Accepted)
        edit->setText(picker.GetCodeText());
}

void TfrmMain::EditOverlaySetting(TfrmOverlaySetBase &form, QLineEdit *edit, QRadioButton *method)
{
    form.SetCondition(edit->text());
    form.exec();
    // A cancelled window leaves both the edit and the method radio as they were.
    if (form.Cancelled)
        return;
    // Line breaks become ";", so the confirmed lines "a" and "b" are stored as "a;b".
    edit->setText(form.GetCondition().replace(QStringLiteral("\r\n"), QStringLiteral(";")));
    // Checking the radio raises toggled, which refreshes the label and enabled states through
    // rdbPTDTClick.
    method->setChecked(true);
}

void TfrmMain::btnWHDJClick()
{
    TfrmWHDJSet form(this);
    EditOverlaySetting(form, edtWHDJ, rdbWHDJ);
}

void TfrmMain::btnFZDJClick()
{
    AppSession().ChipCode = GetCodeText();
    TfrmFZDJSet form(this);
    // A group is picked among the plan's numbers.
    form.fraChipCode1->EnableCodes(AppSession().ChipCode, true);
    EditOverlaySetting(form, edtFZDJ, rdbFZDJ);
}

void TfrmMain::btnCoolImmitClick()
{
    AppSession().ChipCode = GetCodeText();
    TfrmCoolImmit form(this);
    // The cool-number window gets the current code with false, the same choice the 加胆缩水 picker
    // makes.
    form.Frame()->EnableCodes(AppSession().ChipCode, false);
    form.SetSetting(edtCoolImmit->text());
    if (form.exec() == QDialog::Accepted)
        edtCoolImmit->setText(form.GetSetting());
}

void TfrmMain::actChipExecute()
{
    // The positional code tab (1) together with the shrink tab (1) is refused with a warning
    // before the base bet run starts.
    if (pageCode->currentIndex() == 1 && pageChipMode->currentIndex() == 1) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，位势选号不能跟缩水投注组合使用！"));
        return;
    }
    TfrmMainBase::actChipExecute();
}
