#include "MainBaseForm.h"

#include "AppGlobals.h"
#include "BetFile.h"
#include "BusyCursor.h"
#include "ChipResult.h"
#include "CommFilterBase.h"
#include "CommandGuard.h"
#include "FilterContext.h"
#include "FilterFactory.h"
#include "FilterPanel.h"
#include "FileIO.h"
#include "FilterRun.h"
#include "LotteryBets.h"
#include "MainAdverts.h"
#include "MainSetup.h"
#include "PlanFile.h"
#include "ProductInfo.h"
#include "ProgressForm.h"
#include "ResultCommands.h"
#include "ScrollPanel.h"
#include "VqmChip.h"
#include "VqmResult.h"
#include "WindowSettings.h"
#include "dmLottery.h"
#include "frmCommFlt.h"
#include "ga.h"
#include "qzDb.h"
#include "qzPrtID.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"
#include "unt_UnDoList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

TfrmMainBase *frmMain = nullptr;

namespace {

struct TCommand {
    const char *name;
    const char *caption;
    const char *key;
};

// Every command of the window with its caption and key.
const TCommand kCommands[] = {
    {"actFileNew", "新建投注方案", ""},
    {"actFileOpen", "调出投注方案", "Ctrl+O"},
    {"actFileSave", "保存投注方案", "Ctrl+S"},
    {"actResultOpen", "调出投注结果", ""},
    {"actResultSave", "保存投注结果", "F12"},
    {"actFileExit", "退出", "Ctrl+X"},
    {"actDownLatest", "最新数据下载", ""},
    {"actDownHistory", "历史数据下载", ""},
    {"actUpdate", "软件在线升级", ""},
    {"actRefreshIssue", "刷新彩票期号", ""},
    {"actChip", "投注", "F5"},
    {"actChipAssistant", "投注助手", ""},
    {"actUndo", "过滤恢复", "Ctrl+Z"},
    {"actBatchFilter", "批量方案过滤", ""},
    {"actFilterRecycle", "过滤回收", ""},
    {"actPrint", "打印", "F7"},
    {"actMerge", "合并投注", ""},
    {"actPrizeQuery", "中奖查询", "F3"},
    {"actRandomSelect", "随机选注", "Ctrl+Alt+R"},
    {"actSortResult", "投注结果排序", ""},
    {"actDataStat", "数据统计图表", ""},
    {"actRecords", "开奖记录维护", ""},
    {"actHistoryStat", "历史数据统计", ""},
    {"actMediaRecords", "历史媒体数据维护", ""},
    {"actMediaStat", "历史媒体数据统计", ""},
    {"actPluginManager", "过滤插件管理", ""},
    {"actConfig", "系统设置", ""},
    {"actNotepad", "记事本", ""},
    {"actCalc", "计算器", ""},
    {"actStatSettings", "统计参数设置", ""},
    {"actHelp", "帮助", "F1"},
    {"actFeedback", "意见反馈", ""},
    {"actAbout", "关于", ""},
    {"actOtherSoft", "澜岳其他软件下载", ""},
    // Without a menu item: the filter run's key, and the toolbar's own commands.
    {"actFilter", "过滤", "F6"},
    {"actLotterySelect", "选择彩票", ""},
    {"actLoadFilterPlan", "调出方案", ""},
    {"actOmissionChart", "图表统计", ""},
    {"actDataMaintain", "数据维护", ""},
    // Panel ①.
    {"actLoadChipSet", "调出投注设置", ""},
    {"actSaveChipSet", "保存投注设置", ""},
    {"actSelectAllCodes", "全部选择", ""},
    {"actClearAllCodes", "全部清除", ""},
    {"actRandomCodes", "随机选号", ""},
    {"actSmartCodes", "智能选号", ""},
    {"actRestoreResult", "投注结果还原", ""},
    // Panel ②.
    {"actLoadFilterSet", "调出过滤设置", ""},
    {"actSaveFilterSet", "保存过滤设置", ""},
    {"actClearFilters", "清空过滤条件", ""},
    {"actBatchFlt", "批量过滤", ""},
    {"actTotalErrAssistant", "总容错助手", ""},
    {"actCheckHistory", "历史开奖校验", ""},
    {"actCheckBefore", "过滤前校验", ""},
    {"actCheckRemoved", "被滤除注校验", ""},
    {"actCheckSingle", "单注校验", ""},
    {"actBatchBatchFlt", "批量批量过滤", ""},
    // Panel ③.
    {"actResultOpenReplace", "覆盖", ""},
    {"actResultOpenAppend", "追加", ""},
    {"actShrink1", "中N保N-1缩水", ""},
    {"actShrink2", "中N保N-2缩水", ""},
    {"actShrink3", "中N保N-3缩水", ""},
    {"actResultCopy", "复制", ""},
    {"actResultEdit", "投注编辑(&E)", ""},
    {"actResultDelete", "删除选中注", ""},
    {"actResultClear", "全部清除", ""},
    {"actResultAdd", "添加投注", ""},
    {"actShuffle", "乱序重排", ""},
    {"actNumberUsage", "号码分布统计", ""},
    {"actSendToFloppy", "3.5 软盘 ", ""},
    {"actTailDigits", "提取尾数", ""},
    {"actSplitCompound", "分解复式", ""},
    {"actSecondPrizeCheck", "二奖缩水校验(类似双色162)", ""},
    {"actResultDistribution", "结果分布统计", ""},
};

const QString kSystem = QStringLiteral("SYSTEM");

// Menus: a title, then items by command name; "-" is a separator, ">Title" opens a submenu up to "<".
struct TMenuDef {
    const char *objectName;
    const char *title;
    QList<const char *> items;
};

const TMenuDef kMainMenus[] = {
    {"mnuFile", "文件(&F)", {"actFileNew", "actFileOpen", "actFileSave", "-", "actResultOpen", "actResultSave", "-", "actFileExit"}},
    {"mnuUpdate", "在线升级(&U)", {"actDownLatest", "actDownHistory", "-", "actUpdate", "-", "actRefreshIssue"}},
    {"mnuChip", "投注过滤(&T)", {"actChip", "actChipAssistant", "-", "actUndo", "-", "actBatchFilter", "actFilterRecycle"}},
    {"mnuResult", "投注结果(&R)", {"actPrint", "actMerge", "-", "actPrizeQuery", "actRandomSelect", "-", "actSortResult"}},
    {"mnuData", "数据图表(&I)", {"actDataStat", "-", "actRecords", "actHistoryStat", "-", "actMediaRecords", "actMediaStat"}},
    {"mnuSystem", "系统(&S)", {"actPluginManager", "actConfig", "-", "actNotepad", "actCalc", "-", "actStatSettings"}},
    {"mnuHelp", "使用帮助(&H)", {"actHelp", "-", "actFeedback", "actAbout"}},
};

const TMenuDef kPopChip = {"popChip", "", {"actLoadChipSet", "actSaveChipSet", "-", ">投注复式", "actSelectAllCodes",
                                          "actClearAllCodes", "<", "actRandomCodes", "actSmartCodes", "-",
                                          "actRestoreResult"}};
const TMenuDef kPopFilter = {"popFilter", "", {"actLoadFilterSet", "actSaveFilterSet", "actClearFilters", "-",
                                              "actBatchFlt", "actTotalErrAssistant", "-", "actCheckHistory",
                                              "actCheckBefore", "actCheckRemoved", "actCheckSingle", "-",
                                              "actFilterRecycle", "actPluginManager", "actBatchBatchFlt"}};
const TMenuDef kPopResult = {"popResult", "", {">调出投注结果", "actResultOpenReplace", "actResultOpenAppend", "<",
                                              "actResultSave", "actPrint", "-", ">投注结果缩水", "actShrink1",
                                              "actShrink2", "actShrink3", "<", "-", "actResultCopy", "actResultEdit",
                                              "actResultDelete", "actResultClear", "actResultAdd", "-",
                                              "actRandomSelect", ">重排", "actShuffle", "<", "actNumberUsage", "-",
                                              ">将投注结果发送到", "actSendToFloppy", "<", "-", "actTailDigits",
                                              "actSplitCompound", "actSecondPrizeCheck", "actResultDistribution"}};

void FillMenu(QMenu *menu, const TMenuDef &def, const QHash<QString, QAction *> &actions)
{
    // A command that cannot run here says why in its tip.
    menu->setToolTipsVisible(true);
    QMenu *target = menu;
    for (const char *item : def.items) {
        const QString name = QString::fromUtf8(item);
        if (name == QLatin1String("-")) {
            target->addSeparator();
        } else if (name.startsWith(u'>')) {
            target = menu->addMenu(name.mid(1));
            target->setToolTipsVisible(true);
        } else if (name == QLatin1String("<")) {
            target = menu;
        } else {
            target->addAction(actions.value(name));
        }
    }
}

QLabel *Heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("QLabel { background: #dfe8f4; color: #1c3f73; padding: 3px 6px; }"));
    return label;
}

// A button that drops a panel menu down.
QToolButton *MenuButton(QMenu *menu)
{
    auto *button = new QToolButton;
    button->setText(QStringLiteral("操作列表"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Panel ①'s scroll panel asks for the whole height of its settings (a scroll area asks for at most
// 24 lines): where the window has room they show whole, and they scroll only where it has not.
class TWholeContentPanel : public TScrollPanel
{
public:
    explicit TWholeContentPanel(QWidget *content)
    {
        setWidget(content);
        content->installEventFilter(this);
    }
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }

protected:
    // The settings change with the lottery and the way of betting, and a scroll area's content
    // tells no layout outside it that it has grown or shrunk: the panel's own layout is told here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return TScrollPanel::eventFilter(watched, event);
    }
};

} // namespace

TfrmMainBase::TfrmMainBase(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    Q_ASSERT(AppIni);
    InstallAppSession(&m_session);

    // The program's data folder and user store.
    InitAppDataDir(ProductInfo::ProgramCode());
    setWindowTitle(ProductInfo::Title() + u' ' + ProductInfo::Version());
    // Servers, work files and display flags from the program INI.
    InitServerList(AppSession(), *AppIni);
    InitWorkFiles(AppSession(), *AppIni);
    InitDisplayFlags(AppSession(), *AppIni);
    // The bets of each lottery with their undo lists; the files are work files of the program's
    // temporary folder.
    m_bets = std::make_unique<TLotteryBetShelf>(AppSession(), [](const QString &name) { return NewTempFileName(name); });

    // The widgets, menus and the commands this window carries itself.
    BuildActions();
    BuildMenus();
    BuildLayout();
    BuildStatusBar();
    WireCommands();
    m_resultView = new TResultView(static_cast<IResultPanel &>(*this));
    // The picture advert on the toolbar panel; the message line follows in the status bar.
    new TMainAdverts(this, Panel4, rzpnlmsg);

    // The loop timer: its first tick after five seconds, then one every half hour (TimerLoopTimer).
    TimerLoop = new QTimer(this);
    TimerLoop->setObjectName(QStringLiteral("TimerLoop"));
    TimerLoop->setInterval(5000);
    ConnectGuarded(TimerLoop, &QTimer::timeout, this, &TfrmMainBase::TimerLoopTimer);
    TimerLoop->start();

    // Usage events: the start event now, the close event when the window goes.
    TUsageEventParams usage;
    usage.AppName = ProductInfo::ProgramCode();
    ReadClientId(usage.ClientId);
    usage.UserId = UserId;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        usage.ScreenSize = screen->size();
    m_gtag = new TGTag(std::move(usage), this);

    // The bet plan.
    m_chip = std::make_unique<TVqmChip>(AppSession(), SettingsDB);
    m_chip->OutputFile = AppSession().WorkFiles[wfCurTZ];
    // The filter set.
    m_filterFactory = std::make_unique<TFilterFactory>();
    FilterFactory = m_filterFactory.get();
    // The common-filter frame; it goes on its tab when the window is shown.
    m_commFrame = new TfrmCommFlt(this);
    m_filterPanel = new TFilterPanel(pageFilter, chkTotalErr, cbxTotalErr1, cbxTotalErr2, m_commFrame,
                                     [this] { return GetCodeText(); }, this);
    // The command groups, one per menu area, are made by TfrmMain, the window built on this one.

    // The draw database. When there is none to work on the start ends here, and no global may
    // keep pointing into this window.
    try {
        m_dmLottery = OpenDrawDatabase();
    } catch (...) {
        ReleaseGlobals();
        throw;
    }
    if (!m_dmLottery) {
        ReleaseGlobals();
        throw EAbort();
    }
    dmLottery = m_dmLottery.get();

    RestoreWindowGeometry();
    frmMain = this;
}

TfrmMainBase::~TfrmMainBase()
{
    ReleaseGlobals();
}

void TfrmMainBase::ReleaseGlobals()
{
    // Only the files this run named; the account's data folder may hold the user's own "~" files.
    DeleteWorkFiles();
    if (FilterFactory == m_filterFactory.get())
        FilterFactory = nullptr;
    if (dmLottery == m_dmLottery.get())
        dmLottery = nullptr;
    m_dmLottery.reset();
    if (frmMain == this)
        frmMain = nullptr;
    if (&AppSession() == &m_session)
        InstallAppSession(nullptr);
}

QAction *TfrmMainBase::Action(const QString &name) const
{
    return m_actions.value(name);
}

TUnDoList *TfrmMainBase::UnDoList() const
{
    return m_bets ? m_bets->InHand().UnDo.get() : nullptr;
}

void TfrmMainBase::TakeBetsOfTheLottery()
{
    if (!m_bets)
        return;
    QAction *undo = m_actions.value(QStringLiteral("actUndo"));
    TLotteryBets &before = m_bets->InHand();
    before.Page = ShownPage();
    before.CanUndo = undo->isEnabled();
    before.RunInfo = stpInfo->text();
    before.RunCode = stpChip->text();
    if (!m_bets->Take(AppSession().Lottery))
        return;
    const TLotteryBets &now = m_bets->InHand();
    m_chip->OutputFile = AppSession().WorkFiles[wfCurTZ];
    undo->setEnabled(now.CanUndo);
    // The page they showed, or none.
    ShowNoBets();
    if (now.Page >= 1)
        ShowResultPage(QString(), now.Page, true);
    stpInfo->setText(now.RunInfo.isEmpty() ? QStringLiteral("就绪") : now.RunInfo);
    stpChip->setText(now.RunCode);
}

void TfrmMainBase::ForgetBetsOfLottery(int lotteryId)
{
    if (m_bets)
        m_bets->Forget(lotteryId);
}

void TfrmMainBase::BuildActions()
{
    for (const TCommand &c : kCommands) {
        auto *action = new QAction(QString::fromUtf8(c.caption), this);
        const QString name = QString::fromLatin1(c.name);
        action->setObjectName(name);
        if (*c.key)
            action->setShortcut(QKeySequence(QString::fromLatin1(c.key)));
        action->setEnabled(false); // until a command is wired to it
        m_actions.insert(name, action);
    }
    // Keys of commands without a menu item work through the window itself.
    addAction(m_actions.value(QStringLiteral("actFilter")));
    // The command writes to drive A:, which this system does not have.
    QAction *floppy = m_actions.value(QStringLiteral("actSendToFloppy"));
    const QString why = QStringLiteral("本系统没有软盘驱动器 A:，不能发送到软盘；请用“保存投注结果”保存到任意文件夹。");
    floppy->setToolTip(why);
    floppy->setStatusTip(why);
}

void TfrmMainBase::BuildMenus()
{
    for (const TMenuDef &def : kMainMenus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(def.title));
        menu->setObjectName(QString::fromLatin1(def.objectName));
        FillMenu(menu, def, m_actions);
    }
    menuBar()->addAction(m_actions.value(QStringLiteral("actOtherSoft")));

    popChip = new QMenu(this);
    popFilter = new QMenu(this);
    popResult = new QMenu(this);
    for (auto [menu, def] : {std::pair{popChip, &kPopChip}, std::pair{popFilter, &kPopFilter},
                             std::pair{popResult, &kPopResult}}) {
        menu->setObjectName(QString::fromLatin1(def->objectName));
        FillMenu(menu, *def, m_actions);
    }
}

void TfrmMainBase::BuildLayout()
{
    auto *central = new QWidget;
    auto *root = new QVBoxLayout(central);
    root->setContentsMargins(4, 2, 4, 2);
    root->setSpacing(4);

    // Toolbar panel; the picture advert takes its right end.
    Panel4 = new QWidget;
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *toolRow = new QHBoxLayout(Panel4);
    toolRow->setContentsMargins(0, 0, 0, 0);
    tlbMain = new QToolBar;
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char *name : {"actLotterySelect", "actLoadFilterPlan", "-", "actOmissionChart", "actPrizeQuery",
                             "actDataMaintain", "actAbout"}) {
        if (QLatin1String(name) == QLatin1String("-"))
            tlbMain->addSeparator();
        else
            tlbMain->addAction(m_actions.value(QString::fromLatin1(name)));
    }
    toolRow->addWidget(tlbMain);
    toolRow->addStretch(1);
    root->addWidget(Panel4);

    auto *panels = new QHBoxLayout;
    panels->setSpacing(4);
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    // The bet settings take the height they ask for and the filter rows the rest; on a screen too
    // low for both, the filter panel gives up height down to its least before the settings scroll
    // (a box layout gives an item with a stretch its least size before its preferred one).
    left->addWidget(BuildChipPanel(), 0);
    left->addWidget(BuildFilterPanel(), 1);
    panels->addLayout(left, 3);
    panels->addWidget(BuildResultPanel(), 2);
    root->addLayout(panels, 1);

    setCentralWidget(central);
}

QWidget *TfrmMainBase::BuildPanel(const QString &heading, QVBoxLayout *&body, bool scrolled)
{
    auto *panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(Heading(heading));
    if (scrolled) {
        auto *host = new QWidget;
        body = new QVBoxLayout(host);
        auto *scroll = new TWholeContentPanel(host);
        layout->addWidget(scroll, 1);
    } else {
        body = new QVBoxLayout;
        layout->addLayout(body, 1);
    }
    body->setContentsMargins(6, 0, 6, 0);
    return panel;
}

QWidget *TfrmMainBase::BuildChipPanel()
{
    // The bet settings are the tallest part of the window: on a low screen they scroll, and the
    // row of "投注 >>" below them stays in sight.
    QWidget *panel = BuildPanel(QStringLiteral("① 设置投注复式并投注"), m_chipBody, true);
    auto *outer = static_cast<QVBoxLayout *>(panel->layout());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(MenuButton(popChip));
    lblChipMod = new QLabel;
    lblChipMod->setObjectName(QStringLiteral("lblChipMod"));
    row->addWidget(lblChipMod, 1);
    btnChip = new QPushButton(QStringLiteral("投注 >>"));
    btnChip->setObjectName(QStringLiteral("btnChip"));
    row->addWidget(btnChip);
    outer->addLayout(row);
    return panel;
}

QWidget *TfrmMainBase::BuildFilterPanel()
{
    QVBoxLayout *body = nullptr;
    QWidget *panel = BuildPanel(QStringLiteral("② 设置过滤条件并过滤"), body);
    pageFilter = new QTabWidget;
    pageFilter->setObjectName(QStringLiteral("pageFilter"));
    for (const QString &tab : {CommFilterName(), QStringLiteral("高级A"), QStringLiteral("高级B"),
                               QStringLiteral("过滤插件")})
        pageFilter->addTab(new QWidget, tab);
    body->addWidget(pageFilter, 1);

    auto *row = new QHBoxLayout;
    row->addWidget(MenuButton(popFilter));
    row->addStretch(1);
    chkTotalErr = new QCheckBox;
    chkTotalErr->setObjectName(QStringLiteral("chkTotalErr"));
    cbxTotalErr1 = new QComboBox;
    cbxTotalErr1->setObjectName(QStringLiteral("cbxTotalErr1"));
    cbxTotalErr2 = new QComboBox;
    cbxTotalErr2->setObjectName(QStringLiteral("cbxTotalErr2"));
    auto *between = new QLabel(QStringLiteral("≤总容错≤"));
    const QString hint = QStringLiteral("过滤单元的容错总数");
    for (QWidget *w : std::initializer_list<QWidget *>{chkTotalErr, cbxTotalErr1, between, cbxTotalErr2}) {
        w->setToolTip(hint);
        row->addWidget(w);
    }
    btnFilter = new QPushButton(QStringLiteral("过滤 >>"));
    btnFilter->setObjectName(QStringLiteral("btnFilter"));
    row->addWidget(btnFilter);
    body->addLayout(row);
    return panel;
}

QWidget *TfrmMainBase::BuildResultPanel()
{
    QVBoxLayout *body = nullptr;
    QWidget *panel = BuildPanel(QStringLiteral("③ 投注结果"), body);

    lstResult = new QTableWidget(0, 2);
    lstResult->setObjectName(QStringLiteral("lstResult"));
    lstResult->setHorizontalHeaderLabels({QStringLiteral(" 注号"), QStringLiteral(" 投注结果")});
    lstResult->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lstResult->horizontalHeader()->setStretchLastSection(true);
    lstResult->verticalHeader()->hide();
    lstResult->setColumnWidth(0, 70);
    lstResult->setToolTip(QStringLiteral("投注结果"));
    lstResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstResult->setSelectionMode(QAbstractItemView::ContiguousSelection);
    lstResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstResult->setContextMenuPolicy(Qt::CustomContextMenu);
    body->addWidget(lstResult, 1);

    // Page bar; paging works once result pages are shown.
    auto *pages = new QHBoxLayout;
    auto *btnPrior = new QPushButton(QStringLiteral("<<上页"));
    btnPrior->setObjectName(QStringLiteral("btnPriorPage"));
    auto *btnNext = new QPushButton(QStringLiteral("下页>>"));
    btnNext->setObjectName(QStringLiteral("btnNextPage"));
    auto *btnGo = new QPushButton(QStringLiteral("跳到"));
    btnGo->setObjectName(QStringLiteral("btnGoPage"));
    edtCurPage = new QLineEdit;
    edtCurPage->setObjectName(QStringLiteral("edtCurPage"));
    edtCurPage->setFixedWidth(48);
    lblTotalPage = new QLabel(QStringLiteral("0"));
    lblTotalPage->setObjectName(QStringLiteral("lblTotalPage"));
    // Only digits and backspace; Enter jumps.
    edtCurPage->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCurPage));
    ConnectGuarded(btnPrior, &QPushButton::clicked, this, [this] { GoToPage(-1); });
    ConnectGuarded(btnNext, &QPushButton::clicked, this, [this] { GoToPage(+1); });
    ConnectGuarded(btnGo, &QPushButton::clicked, this, [this] { GoToPage(0); });
    ConnectGuarded(edtCurPage, &QLineEdit::returnPressed, this, [this] { GoToPage(0); });
    pages->addWidget(btnPrior);
    pages->addWidget(btnNext);
    pages->addWidget(btnGo);
    pages->addWidget(edtCurPage);
    pages->addWidget(new QLabel(QStringLiteral("页/")));
    pages->addWidget(lblTotalPage);
    pages->addWidget(new QLabel(QStringLiteral("页")));
    pages->addStretch(1);
    body->addLayout(pages);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("投注数：")));
    lblResultCount = new QLabel(QStringLiteral("0"));
    lblResultCount->setObjectName(QStringLiteral("lblResultCount"));
    bottom->addWidget(lblResultCount);
    bottom->addWidget(new QLabel(QStringLiteral("注")));
    bottom->addStretch(1);
    btnPrint = new QPushButton(QStringLiteral("打印"));
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    bottom->addWidget(btnPrint);
    bottom->addWidget(MenuButton(popResult));
    body->addLayout(bottom);
    return panel;
}

void TfrmMainBase::ShowResultPage(const QString &fileName, int page, bool refresh)
{
    const QString file = fileName.isEmpty() ? AppSession().WorkFiles[wfCurTZ] : fileName;
    if (!QFileInfo::exists(file))
        return;
    QStringList lines;
    try {
        TChipResult::ReadPage(lines, file, page, AppSession().Lottery);
    } catch (const FileIO::EFileError &e) {
        // The grid keeps the page it showed, but nothing below it vouches for that page.
        CountsUnknown(e.Message());
        return;
    }
    if (lines.isEmpty()) {
        ClearResultGrid();
    } else {
        lstResult->setUpdatesEnabled(false);
        lstResult->clearContents();
        lstResult->setRowCount(static_cast<int>(lines.size()));
        for (int row = 0; row < lines.size(); ++row) {
            // " n=bet": the record number keeps its leading blank.
            const QString &line = lines.at(row);
            const qsizetype eq = line.indexOf(u'=');
            lstResult->setItem(row, 0, new QTableWidgetItem(line.left(eq)));
            lstResult->setItem(row, 1, new QTableWidgetItem(line.mid(eq + 1)));
        }
        lstResult->setUpdatesEnabled(true);
    }
    lstResult->setCurrentCell(0, 0);
    edtCurPage->setText(page >= 1 ? QString::number(page) : QString());
    if (refresh) {
        RefreshCounts();
        // A page past the last (its bets deleted) shows the last instead: an empty page over bets
        // would pass for a list without any with every command that reads the grid. A list
        // without bets has no page to show.
        if (const int last = PageCount(); lines.isEmpty() && last >= 1 && page > last)
            ShowResultPage(fileName, last, false);
        else if (lblTotalPage->text() == u'0')
            edtCurPage->clear();
    }
}

void TfrmMainBase::ShowNoBets()
{
    ClearResultGrid();
    lblResultCount->setText(QStringLiteral("0"));
    lblTotalPage->setText(QStringLiteral("0"));
    edtCurPage->clear();
    ForgetRun();
}

void TfrmMainBase::ForgetRun()
{
    // "原式…共 N 注" counts the bets of a run; with its bets gone it would count nothing shown.
    stpChip->clear();
    BetsChanged();
}

void TfrmMainBase::ClearResultGrid()
{
    lstResult->clearContents();
    lstResult->setRowCount(1);
    lstResult->setItem(0, 0, new QTableWidgetItem(QString()));
    lstResult->setItem(0, 1, new QTableWidgetItem(QString()));
}

int TfrmMainBase::ShownPage() const
{
    return edtCurPage->text().toInt();
}

int TfrmMainBase::PageCount() const
{
    return lblTotalPage->text().toInt();
}

QString TfrmMainBase::ShownBetCount() const
{
    return lblResultCount->text();
}

void TfrmMainBase::RefreshCounts()
{
    int total = 0;
    int pages = 0;
    QString error;
    if (!TChipResult::ReadCounts(AppSession().WorkFiles[wfCurTZ], AppSession().Lottery, total, pages, error)) {
        CountsUnknown(error);
        return;
    }
    lblResultCount->setText(QString::number(total));
    lblTotalPage->setText(QString::number(pages));
    // However the list emptied (undo, deletion, a filter), no bets of a run are left to name.
    if (total == 0)
        ForgetRun();
    else
        BetsChanged();
}

void TfrmMainBase::CountsUnknown(const QString &error)
{
    // The counts of an earlier file would pass for this one's.
    lblResultCount->setText(QStringLiteral("?"));
    lblTotalPage->setText(QStringLiteral("?"));
    BetsChanged();
    TShareFunc::ShowWarning(error);
}

void TfrmMainBase::TakeUndoCopy()
{
    // The run goes with the copy, so that the bets brought back are named as they were.
    m_actions.value(QStringLiteral("actUndo"))->setEnabled(UnDoList()->Push(stpChip->text()));
}

bool TfrmMainBase::RestoreUndoCopy()
{
    QString run = stpChip->text(); // a copy of no bet file brings nothing back
    const bool more = UnDoList()->Undo(&run);
    stpChip->setText(run);
    return more;
}

void TfrmMainBase::BetsChanged()
{
    // What the status line said of the last run no longer describes the bets shown; a run says
    // its own afterwards.
    stpInfo->setText(QStringLiteral("就绪"));
}

void TfrmMainBase::GoToPage(int tag)
{
    const std::optional<int> page = TResultCommands::TargetPage(edtCurPage->text(), tag, lblTotalPage->text().toInt());
    if (!page) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请输入正确的页码！"));
        return;
    }
    // Without pages there is no page to show.
    if (*page == 0) {
        ClearResultGrid();
        edtCurPage->clear();
        return;
    }
    edtCurPage->setText(QString::number(*page));
    ShowResultPage(QString(), *page, false);
}

void TfrmMainBase::BuildStatusBar()
{
    stpInfo = new QLabel(QStringLiteral("就绪"));
    stpInfo->setObjectName(QStringLiteral("stpInfo"));
    stpInfo->setMinimumWidth(160);
    rzpnlmsg = new QLabel;
    rzpnlmsg->setObjectName(QStringLiteral("rzpnlmsg"));
    stpChip = new QLabel;
    stpChip->setObjectName(QStringLiteral("stpChip"));
    stpChip->setMinimumWidth(160);
    statusBar()->addWidget(stpInfo);
    statusBar()->addWidget(rzpnlmsg, 1);
    statusBar()->addPermanentWidget(stpChip);
}

void TfrmMainBase::WireCommands()
{
    // Buttons follow the command they stand for.
    for (auto [button, name] : {std::pair{btnChip, "actChip"}, std::pair{btnFilter, "actFilter"},
                                std::pair{btnPrint, "actPrint"}}) {
        QAction *action = m_actions.value(QString::fromLatin1(name));
        button->setEnabled(action->isEnabled());
        ConnectGuarded(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }

    WireCommand(this, QStringLiteral("actFileExit"), [this] { actFileExitExecute(); });
    WireCommand(this, QStringLiteral("actChip"), [this] { actChipExecute(); });
}

void TfrmMainBase::RestoreWindowGeometry()
{
    const QRect avail = WindowSettings::AvailableArea(this);
    // First start: 1280 × 760 in the middle of the screen, as far as the screen has room.
    QRect first(QPoint(), QSize(1280, 760));
    first.moveCenter(avail.center());
    setGeometry(WindowSettings::FitIntoScreen(first, WindowSettings::UsualFrame(this), avail));
    WindowSettings::RestoreGeometry(this, *AppIni);
    // A size kept from a larger screen is fitted to this one.
    setGeometry(WindowSettings::FitIntoScreen(geometry(), WindowSettings::UsualFrame(this), avail));
}

void TfrmMainBase::FitFrameIntoScreen()
{
    // Only while the desktop frames and places the new window; later moves are the user's.
    if (m_fitting.hasExpired() || isMaximized() || isFullScreen())
        return;
    const QMargins frame = WindowSettings::FrameOf(this);
    if (frame.isNull())
        return;
    const QRect fitted = WindowSettings::FitIntoScreen(geometry(), frame, WindowSettings::AvailableArea(this));
    if (fitted != geometry())
        setGeometry(fitted);
}

bool TfrmMainBase::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (!m_fitting.hasExpired())
            QTimer::singleShot(0, this, &TfrmMainBase::FitFrameIntoScreen);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TfrmMainBase::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        m_fitting.setRemainingTime(3000);
        QTimer::singleShot(0, this, &TfrmMainBase::FitFrameIntoScreen);
        FormShow();
    }
}

void TfrmMainBase::FormShow()
{
    m_filterPanel->BindAdvancedFilters();
    m_filterPanel->ShowCommonFilter();
    // Building the panel is not a change of the plan.
    AppSession().ChipModified = false;
    LoadLottery();
    const QString lastPlan = AppSession().WorkFiles[wfLastProj];
    if (AppIni->ReadBool(kSystem, QStringLiteral("AutoLoadProj"), true) && QFileInfo::exists(lastPlan))
        LoadProject(lastPlan);
    // The adverts and the update check start with their units (TMainAdverts, TMainDataCommands).
}

void TfrmMainBase::closeEvent(QCloseEvent *event)
{
    if (AppSession().ChipModified) {
        const int answer = TShareFunc::Ask(
            QStringLiteral("当前投注方案被修改，是否需要将当前投注方案保存？\r\n\r\n[是] 保存当前投注方案，继续操作\r\n"
                           "[否] 不保存当前投注方案，继续操作\r\n[取消] 取消当前操作\r\n"),
            MB_YESNOCANCEL);
        // A plan the user wanted kept is never lost: a cancelled or failed save keeps the window.
        if (answer == IDCANCEL || (answer == IDYES && !(m_savePlan && m_savePlan()))) {
            event->ignore();
            return;
        }
    }
    // What the next start reads back is written while the window is still up: a failure (a full
    // disk) is told, and the user may stay, make room and close again.
    if (const QString failed = SaveForNextStart(); !failed.isEmpty()) {
        const QString text = QStringLiteral("对不起，下面的内容未能保存，下次启动时无法恢复：\r\n\r\n") + failed
                             + QStringLiteral("\r\n\r\n是否仍然退出程序？");
        if (TShareFunc::AskDefault(text, MB_YESNO, IDNO) != IDYES) {
            event->ignore();
            return;
        }
    }
    try {
        FormClose();
    } catch (...) {
        // Only run-long objects are freed here: nothing is left to tell.
    }
    event->accept();
}

QString TfrmMainBase::SaveForNextStart()
{
    QStringList failed;
    const auto attempt = [&failed](const QString &what, const std::function<void()> &save) {
        try {
            save();
        } catch (const FileIO::EFileError &e) {
            failed << what + QStringLiteral("：") + e.Message();
        } catch (const std::exception &e) {
            failed << what + QStringLiteral("：") + QString::fromUtf8(e.what());
        }
    };
    attempt(QStringLiteral("当前彩票"), [this] { SaveLottery(); });
    if (AppIni && AppIni->ReadBool(kSystem, QStringLiteral("AutoLoadProj"), true)) {
        attempt(QStringLiteral("当前投注方案"), [this] {
            // A plan that does not pass its own check is not kept, and that is no failure.
            if (QString error; !SaveProject(AppSession().WorkFiles[wfLastProj], &error) && !error.isEmpty())
                throw FileIO::EFileError(error);
        });
    }
    if (AppIni)
        attempt(QStringLiteral("窗口位置和大小"), [this] { WindowSettings::SaveGeometry(this, *AppIni); });
    return failed.join(QStringLiteral("\r\n"));
}

void TfrmMainBase::FormClose()
{
    TimerLoop->stop();
    m_chip.reset();
    m_bets.reset();
    if (dmLottery == m_dmLottery.get())
        dmLottery = nullptr;
    m_dmLottery.reset();
}

void TfrmMainBase::actChipExecute()
{
    if (!FillChip(*m_chip)) {
        const QString error = m_chip->GetErrorText();
        TShareFunc::ShowWarning(error.isEmpty() ? QStringLiteral("对不起，投注条件设置错误！") : error);
        return;
    }
    std::shared_ptr<IProgress> progress = CreateProgressDialog();
    progress->SetInfo(QStringLiteral("正在进行投注操作，请稍等..."));
    progress->SetPosition(0);
    progress->ShowAnimation(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The plan writes its bets into a work file; the undo copy is taken, and the bets on screen
    // replaced, only when the run ends with bets.
    m_chip->ReplacingOutput = [this] { TakeUndoCopy(); };
    int64_t count = -1;
    QString codeCount;
    // Whatever the run did, the window is usable again afterwards.
    auto finish = [&] {
        m_chip->ReplacingOutput = nullptr;
        progress.reset();
        QApplication::restoreOverrideCursor();
    };
    try {
        count = m_chip->Execute();
        if (count > 0) {
            ShowResultPage(m_chip->OutputFile, 1, true);
            codeCount = TVqmResult::BetCountText(AppSession().ChipCode, AppSession().Lottery);
            // The status line names the run whose bets are shown.
            stpChip->setText(QStringLiteral("原式：") + codeCount);
            stpInfo->setText(QStringLiteral("投注完毕"));
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (count > 0) {
        if (AppSession().ShowChipInfo)
            TShareFunc::ShowInfo(QStringLiteral("投注原式: ") + codeCount + QStringLiteral("\r\n处理后为: ") +
                                 QString::number(count) +
                                 QStringLiteral(" 注\r\n\r\n您可以使用条件过滤对投注结果进行进一步优化。"));
    } else {
        TShareFunc::ShowInfo(m_chip->GetErrorText());
    }
}

void TfrmMainBase::actFileExitExecute()
{
    close();
}

void TfrmMainBase::TimerLoopTimer()
{
    // After the first tick the check runs every half hour.
    constexpr int kCheckIntervalMinutes = 30;
    TimerLoop->setInterval(kCheckIntervalMinutes * 60000);
}

// --- Panel ②, the filter run and plans ---

bool TfrmMainBase::BuildFilterSet()
{
    m_filterPanel->BuildFilterSet(*FilterFactory);
    return true;
}

bool TfrmMainBase::RunFilter(QString &message)
{
    message.clear();
    const QTableWidgetItem *firstBet = lstResult->item(0, 1);
    if (!QFileInfo::exists(AppSession().WorkFiles[wfCurTZ]) || !firstBet || firstBet->text().trimmed().isEmpty()) {
        message = QStringLiteral("对不起，请先进行投注操作！");
        return true;
    }
    std::optional<TBusyCursor> busy(std::in_place);
    if (FilterFactory->Count() == 0) {
        message = QStringLiteral("对不起，请先设置过滤条件！");
    } else {
        TFilterRunResult result = TFilterRunResult::Failed;
        try {
            UnDoList()->SetDepth(AppIni->ReadInteger(kSystem, QStringLiteral("RecordEdit"), 0));
            TakeUndoCopy();
            const std::shared_ptr<IProgress> progress = CreateProgressDialog();
            result = FilterCurrentBets(*FilterFactory, CurrentFilterContext(AppSession(), dmLottery), AppSession(), *AppIni,
                                       lblResultCount->text(), progress.get(), message);
        } catch (const std::exception &) {
            result = TFilterRunResult::Failed;
        }
        if (result == TFilterRunResult::Failed) {
            busy.reset();
            message.clear();
            TShareFunc::ShowWarning(QStringLiteral("FilterResult执行出错"));
            return false;
        }
        ShowResultPage(QString(), 1, true);
    }
    stpInfo->setText(QStringLiteral("过滤完毕"));
    return true;
}

int TfrmMainBase::FindFilterIndex(const QString &name) const
{
    return ::FindFilterIndex(*FilterFactory, name);
}

bool TfrmMainBase::LoadChipSet(const QString &fileName)
{
    if (!ReadPlanFile(fileName, AppSession().Lottery, m_chip.get(), nullptr))
        return false;
    try {
        return ShowChip(*m_chip);
    } catch (const std::exception &) {
        return false;
    }
}

bool TfrmMainBase::SaveChipSet(const QString &fileName)
{
    // FillChip answers the plan's own check, which decides whether it may be saved.
    if (!FillChip(*m_chip))
        return false;
    m_chip->SaveToFile(fileName);
    return true;
}

bool TfrmMainBase::LoadFilterSet(const QString &fileName)
{
    if (!ReadPlanFile(fileName, AppSession().Lottery, nullptr, FilterFactory))
        return false;
    m_filterPanel->ShowFilterSet(*FilterFactory);
    return true;
}

bool TfrmMainBase::SaveFilterSet(const QString &fileName)
{
    // A plan keeps the numbers of the total-tolerance lists also while the box is unticked.
    m_filterPanel->BuildFilterSet(*FilterFactory, true);
    return FilterFactory->SaveToFile(fileName);
}

bool TfrmMainBase::LoadProject(const QString &fileName)
{
    // Both parts are read and checked before either panel changes.
    if (!ReadPlanFile(fileName, AppSession().Lottery, m_chip.get(), FilterFactory))
        return false;
    bool ok = false;
    try {
        ok = ShowChip(*m_chip);
        m_filterPanel->ShowFilterSet(*FilterFactory);
    } catch (const std::exception &) {
        return false;
    }
    AppSession().ChipModified = false;
    return ok;
}

bool TfrmMainBase::WritePlanParts(const QString &fileName, bool withPlan, bool withFilters, bool stopAtFailure,
                                  QString *error)
{
    // FillChip answers the plan's own check, which decides whether the bet part may be written.
    bool planValid = false;
    try {
        planValid = withPlan && FillChip(*m_chip);
    } catch (const std::exception &) {
        return false;
    }
    if (withPlan && !planValid && stopAtFailure)
        return false;
    // A plan keeps the numbers of the total-tolerance lists also while the box is unticked.
    if (withFilters)
        m_filterPanel->BuildFilterSet(*FilterFactory, true);
    return WritePlanFile(fileName, planValid ? m_chip.get() : nullptr, withFilters ? FilterFactory : nullptr,
                         stopAtFailure, error);
}

bool TfrmMainBase::SaveProject(const QString &fileName, QString *error)
{
    return WritePlanParts(fileName, true, true, true, error);
}

bool TfrmMainBase::SettingsText(const QString &fileName, bool withPlan, bool withFilters)
{
    if (fileName.isEmpty())
        return true;
    // Each part as far as it can be written; only a failure to write the file counts.
    return WritePlanParts(fileName, withPlan, withFilters, false);
}

void TfrmMainBase::NewPlan()
{
    // The undo copy first: the next "过滤恢复" brings the old plan's bets back.
    TakeUndoCopy();
    // The old plan's bets go with it, as "全部清除" empties them, and the bets its last filter run
    // removed too: no command may print, export, count or recycle bets the grid no longer shows.
    // Bets that cannot be emptied stay in view, and so does the rest of the plan.
    if (!m_resultView->EmptyBets(true))
        return;
    m_filterPanel->ClearRows();
    // Nothing of the old plan stays in view: emptying the bets took the page, the count and the
    // run in the status bar, as at a fresh start.
    // Then the number frame of panel ① clears its selection.
    if (QAction *clear = m_actions.value(QStringLiteral("actClearAllCodes")); clear && clear->isEnabled())
        clear->trigger();
}
