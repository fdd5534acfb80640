// The main window and what it opens, on a 1024 × 600 screen with fonts at 96 and at 144 dpi, and
// with the whole interface scaled by 1.5 on 1366 × 768 (the test runs once for each): every window
// fits the screen with a desktop's title bar and frame, shows its controls whole or scrolls to them
// and its row of buttons whole without scrolling, and so does each tab page, shown in turn, its tab
// bar in sight; every menu and drop-down list shows its texts and keys whole.
#include "AppGlobals.h"
#include "BaseConfigForm.h"
#include "Filter.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "EditLotForm.h"
#include "ExceptionDialog.h"
#include "FltAssistantForm.h"
#include "FltWindowServices.h"
#include "InputForm.h"
#include "MainForm.h"
#include "MainWindowEnv.h"
#include "MediaChipEditForm.h"
#include "PluginWindows.h"
#include "ProgressForm.h"
#include "ScrollPanel.h"
#include "TestSupport.h"
#include "WindowFit.h"
#include "dtmdlSkin.h"
#include "frmBatchFltValidate.h"
#include "frmFltErrAssistant.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// A window the program opens: how it is opened from the main window, then the controls that open
// a window in the window before.
struct TOpening {
    // Name labels the data row; Open opens the first window from the main window; Then names, in
    // order, the control to activate in each window just opened, and is empty when only the first
    // window is checked.
    const char *Name;
    std::function<void(TfrmMain *)> Open;
    QStringList Then = {};
};

// Buttons are clicked and actions triggered; any other object is left untouched.
void Activate(QObject *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
    else if (auto *action = qobject_cast<QAction *>(control))
        action->trigger();
}

// The command or button of that name in the main window.
std::function<void(TfrmMain *)> Control(const char *name)
{
    return [name](TfrmMain *w) {
        const QString n = QString::fromLatin1(name);
        // The main window's action of that name is tried first, then a button with that object
        // name. If neither exists, QVERIFY2 records the failure and returns from the lambda.
        QObject *control = w->Action(n);
        if (!control)
            control = w->findChild<QAbstractButton *>(n);
        QVERIFY2(control, name);
        Activate(control);
    };
}

const QList<TOpening> &Openings()
{
    // Built once on first call and never changed, so the indices handed out by
    // everyWindowFitsTheScreen_data stay valid in everyWindowFitsTheScreen. Entries given as
    // lambdas open their window directly rather than through a main-window control.
    static const QList<TOpening> openings = {
        {"历史数据下载", Control("actDownHistory")},
        {"投注助手", Control("actChipAssistant")},
        {"批量方案过滤", Control("actBatchFilter")},
        {"批量批量过滤", Control("actBatchBatchFlt")},
        {"批量过滤校验", [](TfrmMain *w) { TfrmBatchFltValidate(w).exec(); }},
        {"批量过滤助手", [](TfrmMain *) {
             TBatFltSet sample;
             FltWindowServices().sampleDialog(sample);
         }},
        {"过滤回收", Control("actFilterRecycle")},
        {"打印", Control("actPrint")},
        {"合并投注", Control("actMerge")},
        {"中奖查询", Control("actPrizeQuery")},
        {"中奖查询 ▸ 历史记录", Control("actPrizeQuery"), {"btnComplexInput"}},
        {"随机选注", Control("actRandomSelect")},
        {"数据统计图表", Control("actDataStat")},
        {"开奖记录维护", Control("actRecords")},
        {"历史媒体数据维护", Control("actMediaRecords")},
        {"媒体推荐编辑", [](TfrmMain *w) {
             QString name = QStringLiteral("晨报");
             QString code = QStringLiteral("01 02 03 04 05 06 07");
             bool autoCount = true;
             TfrmMediaChipEdit::Edit(w, name, code, autoCount, false);
         }},
        {"历史媒体数据统计", Control("actMediaStat")},
        {"过滤插件管理", Control("actPluginManager")},
        {"系统设置", Control("actConfig")},
        {"统计参数设置", Control("actStatSettings")},
        {"意见反馈", Control("actFeedback")},
        {"关于", Control("actAbout")},
        {"澜岳其他软件下载", Control("actOtherSoft")},
        {"选择彩票", Control("actLotterySelect")},
        {"选择彩票 ▸ 新增", Control("actLotterySelect"), {"btnAdd"}},
        {"玩法编辑 ▸ 四种命中方式", [](TfrmMain *w) {
             // The editor starts from LoadLottery(-1), and btnORShot is clicked three times before
             // exec, so the window is measured in the state the row's name describes.
             TfrmEditLot editor(w);
             editor.LoadLottery(-1);
             for (int i = 0; i < 3; ++i)
                 ChildOf<QPushButton>(&editor, QStringLiteral("btnORShot"))->click();
             editor.exec();
         }},
        {"图表统计", Control("actOmissionChart")},
        {"智能选号", Control("actSmartCodes")},
        {"智能选号 ▸ 历史命中", Control("actSmartCodes"), {"btnChipHis1"}},
        {"总容错助手", Control("actTotalErrAssistant")},
        {"过滤校验", Control("actCheckHistory")},
        {"投注编辑", Control("actResultEdit")},
        {"添加投注", Control("actResultAdd")},
        {"号码分布统计", Control("actNumberUsage")},
        {"二奖缩水校验", Control("actSecondPrizeCheck")},
        {"结果分布统计", Control("actResultDistribution")},
        {"普通胆拖", Control("btnPTDT")},
        {"分组叠加", Control("btnFZDJ")},
        {"尾号叠加", Control("btnWHDJ")},
        {"加胆缩水", Control("btnJDSS")},
        {"冷号注水", Control("btnCoolImmit")},
        {"录入", Control("btnInput310")},
        {"智能", Control("btnSmartChip")},
        {"号码和值过滤 ▸ 过滤助手", Control("btnSupFlt3"), {"btnHisFlt"}},
        {"号码和值过滤 ▸ 历史生成", Control("btnSupFlt3"), {"HisConBtn"}},
        {"冷温热号过滤 ▸ 历史", Control("btnSupFlt11"), {"btnHisFlt1"}},
        {"数字特征过滤 ▸ 历史生成", Control("btnSupFlt14"), {"RzButton1"}},
        {"号码生克过滤 ▸ 历史统计", Control("btnSupFlt18"), {"btnHisFlt"}},
        {"行列组合过滤 ▸ 历史", Control("btnSupFlt19"), {"His1"}},
        {"号码搭配过滤 ▸ 同出号码", Control("btnSupFlt21"), {"btnHisStat"}},
        {"历史排除过滤 ▸ 历史走势", Control("btnSupFlt25"), {"btnHisFlt"}},
        {"尾数类型过滤 ▸ 图", Control("btnSupFlt32"), {"btnStat1"}},
        {"进度", [](TfrmMain *) {
             // The dialog is shown and the event loop given 50 ms so it is laid out before it is
             // measured; the shared_ptr holding it ends with the lambda.
             std::shared_ptr<IProgress> progress = CreateProgressDialog();
             progress->SetInfo(QStringLiteral("正在进行投注操作，请稍等..."));
             progress->Show();
             QTest::qWait(50);
         }},
        {"输入", [](TfrmMain *w) {
             QString value;
             QueryText(QStringLiteral("录入"), QStringLiteral("请输入投注号码："), value, w);
         }},
        {"错误报告", [](TfrmMain *) {
             // Presents a runtime_error with a null parent, so the error report window itself is
             // what gets measured.
             TqzExceptionDialog::PresentException(std::make_exception_ptr(std::runtime_error("fault")), nullptr);
         }},
    };
    return openings;
}

} // namespace

class WindowFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowFitsTheScreen();
    void theBetSettingsScrollOnlyWhenTheWindowIsTooLow();
    void everyMenuShowsItsTextsWhole();
    void theResultPanesListOpensWhole();
    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();
    void everyConditionWindowFitsTheScreen();
    void theOptionsShowTheScreenInItsOwnPixels();

private:
    TMainWindowEnv m_env;
    std::unique_ptr<TdtmdlSkin> m_skin;
};

void WindowFitTest::initTestCase()
{
    // Every fault below is judged against this screen, so the run stops at once if the platform
    // did not give the small screen and dpi this run expects.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(), SmallScreen()));
    QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), SmallScreenDpi());
    QString error;
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
    // What the program's start sets up before its main window.
    RegisterConditionFilters();
    RegisterConditionWindows();
    InstallStatisticsServices();
    InstallFltAssistants();
    InstallPluginWindows();
    m_skin = std::make_unique<TdtmdlSkin>();
}

void WindowFitTest::init()
{
    m_env.Begin();
}

void WindowFitTest::cleanup()
{
    m_env.End();
}

void WindowFitTest::mainWindowFitsTheScreen()
{
    auto w = TMainWindowEnv::NewWindow();
    // lblAdText is exempt from the fit check; each visible combo box also has its drop-down list
    // checked.
    QStringList faults = WindowFitFaults(w.get(), DialogLimit(), {QStringLiteral("lblAdText")});
    for (QComboBox *box : w->findChildren<QComboBox *>())
        if (box->isVisible())
            faults << PopupListFaults(box);
    VQM_VERIFY_NO_FAULTS(faults);
}

void WindowFitTest::theBetSettingsScrollOnlyWhenTheWindowIsTooLow()
{
    // The filter panel gives up all the height it can before the bet settings scroll, and takes
    // what the settings, changed, no longer ask for.
    auto w = TMainWindowEnv::NewWindow();
    // The bet settings are the scroll panel around cbxIssue; the filter panel is the parent of
    // pageFilter.
    TScrollPanel *settings = TScrollPanel::Around(w->findChild<QWidget *>(QStringLiteral("cbxIssue")));
    QVERIFY(settings);
    QWidget *settingsPanel = settings->parentWidget();
    QWidget *filters = w->findChild<QWidget *>(QStringLiteral("pageFilter"))->parentWidget();
    const QList<QWidget *> parts{w->findChild<QWidget *>(QStringLiteral("pageCode")),
                                 w->findChild<QWidget *>(QStringLiteral("pageChipMode"))};
    QVERIFY(!parts.contains(nullptr));
    // At the start the settings scroll and the filter panel is held at its minimum height.
    QVERIFY(settings->verticalScrollBar()->maximum() > 0);
    QCOMPARE(filters->height(), filters->minimumSizeHint().height());

    // With pageCode and pageChipMode hidden, the settings panel must reach its size hint without
    // scrolling while the filters grow. QTRY waits because the layout settles in later events.
    for (QWidget *part : parts)
        part->hide();
    QTRY_COMPARE(settingsPanel->height(), settingsPanel->sizeHint().height());
    QCOMPARE(settings->verticalScrollBar()->maximum(), 0);
    QVERIFY(filters->height() > filters->minimumSizeHint().height());

    // Shown again, the two pages push the filters back to their minimum and the settings scroll
    // once more.
    for (QWidget *part : parts)
        part->show();
    QTRY_COMPARE(filters->height(), filters->minimumSizeHint().height());
    QVERIFY(settings->verticalScrollBar()->maximum() > 0);
}

void WindowFitTest::everyMenuShowsItsTextsWhole()
{
    // The menu bar's menus and the panels' lists, with their submenus.
    auto w = TMainWindowEnv::NewWindow();
    QStringList faults;
    int menus = 0;
    for (QMenu *menu : w->findChildren<QMenu *>())
        if (!qobject_cast<QMenu *>(menu->parentWidget())) {
            ++menus;
            faults << MenuFaults(menu);
        }
    QVERIFY(menus >= 10);
    VQM_VERIFY_NO_FAULTS(faults);
}

void WindowFitTest::theResultPanesListOpensWhole()
{
    // 操作列表 of panel ③, opened by its button as the user opens it.
    auto w = TMainWindowEnv::NewWindow();
    QToolButton *button = nullptr;
    // When several buttons carry the popResult menu, the last one found is used.
    for (QToolButton *b : w->findChildren<QToolButton *>())
        if (b->menu() && b->menu()->objectName() == QLatin1String("popResult"))
            button = b;
    QVERIFY(button);
    QStringList faults;
    bool opened = false;
    // The timer is set before the click because the click does not return while the popup is open.
    // It fires inside the popup's loop, checks it and closes it. If no popup is active at 50 ms,
    // opened stays false and the test fails.
    QTimer::singleShot(50, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened = true;
            faults = MenuFaults(menu);
            menu->close();
        }
    });
    button->click();
    QVERIFY(opened);
    VQM_VERIFY_NO_FAULTS(faults);
}

void WindowFitTest::everyWindowFitsTheScreen_data()
{
    QTest::addColumn<int>("opening");
    // One data row per entry of Openings(), named by its Name and carrying its index.
    for (int i = 0; i < Openings().size(); ++i)
        QTest::addRow("%s", Openings().at(i).Name) << i;
}

void WindowFitTest::everyWindowFitsTheScreen()
{
    QFETCH(int, opening);
    const TOpening &o = Openings().at(opening);
    auto w = TMainWindowEnv::NewWindow();
    // All 12 numbers are bet first, so windows that work on the current bets have some to show.
    QVERIFY(BetAll12(w.get()));
    TfrmMain *main = w.get();
    // OpenedWindowFaults is given the opener and the Then chain and returns one text per fault
    // found.
    const QStringList faults = OpenedWindowFaults([&o, main] { o.Open(main); }, o.Then);
    VQM_VERIFY_NO_FAULTS(faults);
}

void WindowFitTest::everyConditionWindowFitsTheScreen()
{
    // The condition window of every filter row, opened by the row's button.
    auto w = TMainWindowEnv::NewWindow();
    // The pattern matches btnSupFlt<n> and btnDllFlt<n>; at least 33 such buttons must exist.
    const QList<QAbstractButton *> buttons =
        w->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^btn(Sup|Dll)Flt\\d+$")));
    QVERIFY(buttons.size() >= 33);
    QStringList faults;
    for (QAbstractButton *button : buttons)
        for (const QString &fault : OpenedWindowFaults([button] { button->click(); }))
            faults << button->objectName() + QStringLiteral(": ") + fault;
    VQM_VERIFY_NO_FAULTS(faults);
}

void WindowFitTest::theOptionsShowTheScreenInItsOwnPixels()
{
    // "系统配置" gives the screen's resolution as the desktop sets it, whatever the interface's
    // scale (1366 × 768 at 1.5, not the 1367 × 768 of 911 × 512 times 1.5).
    TfrmBaseConfig config;
    auto *resolution = config.findChild<QLineEdit *>(QStringLiteral("edtFBL"));
    QVERIFY(resolution);
    // The expected text comes from SmallScreenPixels(), the desktop's own pixel size, not from the
    // logical size times the scale, which would give 1367 rather than 1366.
    const QSize pixels = SmallScreenPixels();
    QCOMPARE(resolution->text(), QStringLiteral("%1 × %2").arg(pixels.width()).arg(pixels.height()));
}

VQM_SMALL_SCREEN_TEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
