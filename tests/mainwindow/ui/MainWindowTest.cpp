/*
 * Checks the main window end to end through Qt Test. It covers what the window shows for the
 * current lottery and issue, its menus, toolbar and popup menus, switching lotteries, what closing
 * saves and deletes, kept geometry, the splash form, paging of the result grid, the help windows,
 * and the status bar's bet-run text. Draws are added once in initTestCase. Each test runs between
 * init and cleanup, which reset program state through the shared TMainWindowEnv and then require
 * that no message box is left over. Modal forms are answered by WhenModal callbacks registered
 * before the command that opens them, and results are read from AppSession() and AppIni.
 */
#include "AboutForm.h"
#include "AppGlobals.h"
#include "FeedbackForm.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "MainForm.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "OtherSoftForm.h"
#include "ProductInfo.h"
#include "PictureBytes.h"
#include "SplashForm.h"
#include "TestSupport.h"
#include "IniUtils.h"
#include "BetFile.h"
#include "DbIni.h"
#include "dmLottery.h"
#include "qzDb.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// Item texts of a combo box in list order, so the issue list can be compared whole.
QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Captions of a menu's commands, submenus included (a submenu as its title, then its items).
QStringList Captions(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        out << a->text();
        if (a->menu())
            out << Captions(a->menu());
    }
    return out;
}

// Searches only the menu's direct actions, by exact text. It returns null when none matches, so
// the caller's QVERIFY2 names the missing caption.
const QAction *FindCommand(const QMenu *menu, const QString &caption)
{
    for (const QAction *a : menu->actions()) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}

// Label text by object name. A missing label gives a "<missing name>" marker instead of a null
// dereference, so a failed comparison shows which name was absent.
QString Text(const QWidget *window, const char *name)
{
    auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

QByteArray Jpeg()
{
    // A 64×32 dark blue JPEG made by PictureBytes, used as splash picture data.
    return PictureBytes("JPEG", Qt::darkBlue, 64, 32);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheCurrentLotteryAndItsIssues();
    void changingTheIssueSetsTheProgramState();
    void menusAndToolbarCarryEveryCommand();
    void switchingTheLotteryUpdatesTheWindow();
    void storedLotteryIsLoaded_data();
    void storedLotteryIsLoaded();
    void refreshListsOnlyOpenIssuesWhenAsked();
    void closingSavesTheLotteryAndRemovesTheWorkFiles();
    void aSaveThatFailsAtCloseIsToldWhileTheWindowIsUp();
    void geometryIsKeptInTheWindowsSection();
    void splashShowsItsPictureAndClosesByItsTimer();
    void resultPagesOfTheCurrentBetFile_data();
    void resultPagesOfTheCurrentBetFile();
    void helpCommandsOpenTheirWindows();
    void theStatusBarGoesWithTheBets_data();
    void theStatusBarGoesWithTheBets();

private:
    static std::unique_ptr<TfrmMain> NewWindow() { return TMainWindowEnv::NewWindow(); }
    void WriteIni(const QString &key, const QString &value)
    {
        // Writes to AppIni's SYSTEM section, which the window reads when it starts or refreshes. A
        // test must call it before NewWindow or before triggering the command that reads the key.
        AppIni->WriteString(QStringLiteral("SYSTEM"), key, value);
    }

    TMainWindowEnv m_env;
    // Alias of the environment's program folder, used to build file paths in it.
    ScopedProgramDir &m_dir = m_env.Dir;
};

void MainWindowTest::initTestCase()
{
    QString error;
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
}

void MainWindowTest::init()
{
    m_env.Begin();
}

void MainWindowTest::cleanup()
{
    TfrmFileBase::SetFileChooser({});
    m_env.End();
    // Each message box a test raises must be removed with Boxes.Clear; a leftover one fails the
    // test here.
    QCOMPARE(m_env.Boxes.Messages().size(), 0);
}

void MainWindowTest::showsTheCurrentLotteryAndItsIssues()
{
    auto w = NewWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("七乐彩缩水过滤专家 1.6"));
    QCOMPARE(AppSession().Lottery.LotteryID, 1);
    QCOMPARE(Text(w.get(), "lblLotteryName"), QStringLiteral("七乐彩"));
    auto *issues = w->findChild<QComboBox *>(QStringLiteral("cbxIssue"));
    QVERIFY(issues);
    // Issues are listed newest first. The two 2099 issues stay open on any current date, which
    // makes the choice of current issue predictable.
    QCOMPARE(Items(issues), (QStringList{"2099002", "2099001", "2004002", "2004001", "2003150", "2003149"}));
    // The first issue that ends today or later.
    QCOMPARE(issues->currentText(), QStringLiteral("2099001"));
    // The combo's current issue is also the session's.
    QCOMPARE(AppSession().Issue, QStringLiteral("2099001"));
    QCOMPARE(Text(w.get(), "lblIssueTime"), QStringLiteral("2099-01-01 开奖"));
    QCOMPARE(AppSession().BigCodeMin, 16);

    QCOMPARE(Text(w.get(), "stpInfo"), QStringLiteral("就绪"));
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("rzpnlmsg")));
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("stpChip")));
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("lstResult"));
    QVERIFY(grid);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral(" 注号"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral(" 投注结果"));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("pageFilter"));
    QVERIFY(tabs);
    QStringList tabTitles;
    for (int i = 0; i < tabs->count(); ++i)
        tabTitles << tabs->tabText(i);
    QCOMPARE(tabTitles, (QStringList{"常用过滤", "高级A", "高级B", "过滤插件"}));
    QStringList headings;
    for (const QLabel *l : w->findChildren<QLabel *>())
        headings << l->text();
    // Each heading is checked on its own, so a failure prints the heading that is missing.
    for (const QString &heading : {QStringLiteral("① 设置投注复式并投注"), QStringLiteral("② 设置过滤条件并过滤"),
                                   QStringLiteral("③ 投注结果")})
        QVERIFY2(headings.contains(heading), qPrintable(heading));
}

void MainWindowTest::changingTheIssueSetsTheProgramState()
{
    auto w = NewWindow();
    auto *issues = w->findChild<QComboBox *>(QStringLiteral("cbxIssue"));
    // Choosing an issue through the combo alone updates the session; no other call is needed.
    issues->setCurrentIndex(issues->findText(QStringLiteral("2004001")));
    QCOMPARE(AppSession().Issue, QStringLiteral("2004001"));
    // LastDrawCode comes from the issue before the chosen one (2003150 here). That is why the
    // oldest issue, 2003149, has none below.
    QCOMPARE(AppSession().LastDrawCode, QStringLiteral("01 05 09 12 18 27 30"));
    QCOMPARE(Text(w.get(), "lblIssueTime"), QStringLiteral("2004-01-01 开奖"));
    issues->setCurrentIndex(issues->findText(QStringLiteral("2003149")));
    QCOMPARE(AppSession().LastDrawCode, QString()); // no earlier draw
}

void MainWindowTest::menusAndToolbarCarryEveryCommand()
{
    auto w = NewWindow();
    QStringList titles;
    for (const QAction *a : w->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"文件(&F)", "在线升级(&U)", "投注过滤(&T)", "投注结果(&R)", "数据图表(&I)",
                                  "系统(&S)", "使用帮助(&H)", "澜岳其他软件下载"}));

    // Each row gives a menu title, a command caption and its shortcut text. An empty key string
    // makes an empty QKeySequence, so such a command must have no shortcut.
    const struct {
        const char *menu;
        const char *caption;
        const char *key;
    } commands[] = {
        {"文件(&F)", "新建投注方案", ""}, {"文件(&F)", "调出投注方案", "Ctrl+O"}, {"文件(&F)", "保存投注方案", "Ctrl+S"},
        {"文件(&F)", "调出投注结果", ""}, {"文件(&F)", "保存投注结果", "F12"}, {"文件(&F)", "退出", "Ctrl+X"},
        {"在线升级(&U)", "最新数据下载", ""}, {"在线升级(&U)", "历史数据下载", ""}, {"在线升级(&U)", "软件在线升级", ""},
        {"在线升级(&U)", "刷新彩票期号", ""}, {"投注过滤(&T)", "投注", "F5"}, {"投注过滤(&T)", "投注助手", ""},
        {"投注过滤(&T)", "过滤恢复", "Ctrl+Z"}, {"投注过滤(&T)", "批量方案过滤", ""}, {"投注过滤(&T)", "过滤回收", ""},
        {"投注结果(&R)", "打印", "F7"}, {"投注结果(&R)", "合并投注", ""}, {"投注结果(&R)", "中奖查询", "F3"},
        {"投注结果(&R)", "随机选注", "Ctrl+Alt+R"}, {"投注结果(&R)", "投注结果排序", ""},
        {"数据图表(&I)", "数据统计图表", ""}, {"数据图表(&I)", "开奖记录维护", ""}, {"数据图表(&I)", "历史数据统计", ""},
        {"数据图表(&I)", "历史媒体数据维护", ""}, {"数据图表(&I)", "历史媒体数据统计", ""},
        {"系统(&S)", "过滤插件管理", ""}, {"系统(&S)", "系统设置", ""}, {"系统(&S)", "记事本", ""},
        {"系统(&S)", "计算器", ""}, {"系统(&S)", "统计参数设置", ""}, {"使用帮助(&H)", "帮助", "F1"},
        {"使用帮助(&H)", "意见反馈", ""}, {"使用帮助(&H)", "关于", ""},
    };
    for (const auto &c : commands) {
        const QMenu *menu = nullptr;
        // The last menu-bar action with a matching title wins, and menu stays null when no title
        // matches, which the QVERIFY2 reports.
        for (const QAction *a : w->menuBar()->actions()) {
            if (a->text() == QString::fromUtf8(c.menu))
                menu = a->menu();
        }
        QVERIFY2(menu, c.menu);
        const QAction *command = FindCommand(menu, QString::fromUtf8(c.caption));
        QVERIFY2(command, c.caption);
        QCOMPARE(command->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
    }
    // The filter run's key has no menu item.
    QCOMPARE(w->Action(QStringLiteral("actFilter"))->shortcut(), QKeySequence(Qt::Key_F6));

    // What works today is enabled.
    QVERIFY(w->Action(QStringLiteral("actFileExit"))->isEnabled());
    QVERIFY(w->Action(QStringLiteral("actRefreshIssue"))->isEnabled());
    QVERIFY(w->Action(QStringLiteral("actHelp"))->isEnabled());
    QVERIFY(w->Action(QStringLiteral("actFeedback"))->isEnabled());
    QVERIFY(w->Action(QStringLiteral("actAbout"))->isEnabled());
    QVERIFY(w->Action(QStringLiteral("actOtherSoft"))->isEnabled());
    QVERIFY(w->Action(QStringLiteral("actLotterySelect"))->isEnabled());
    QVERIFY(w->Action(QStringLiteral("actChip"))->isEnabled());
    // The chip button beside the panel must be enabled as well as the actChip action.
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("btnChip"))->isEnabled());

    auto *toolbar = w->findChild<QToolBar *>(QStringLiteral("tlbMain"));
    QVERIFY(toolbar);
    // The toolbar must sit inside the Panel4 widget, not directly in the main window's toolbar
    // area.
    QCOMPARE(toolbar->parentWidget()->objectName(), QStringLiteral("Panel4"));
    QStringList tools;
    // Separators are skipped so that only captions are compared.
    for (const QAction *a : toolbar->actions()) {
        if (!a->isSeparator())
            tools << a->text();
    }
    QCOMPARE(tools, (QStringList{"选择彩票", "调出方案", "图表统计", "中奖查询", "数据维护", "关于"}));

    const struct {
        const char *name;
        QStringList captions;
    } popups[] = {
        {"popChip", {"调出投注设置", "保存投注设置", "投注复式", "全部选择", "全部清除", "随机选号", "智能选号", "投注结果还原"}},
        {"popFilter", {"调出过滤设置", "保存过滤设置", "清空过滤条件", "批量过滤", "总容错助手", "历史开奖校验",
                       "过滤前校验", "被滤除注校验", "单注校验", "过滤回收", "过滤插件管理", "批量批量过滤"}},
        {"popResult", {"调出投注结果", "覆盖", "追加", "保存投注结果", "打印", "投注结果缩水", "中N保N-1缩水",
                       "中N保N-2缩水", "中N保N-3缩水", "复制", "投注编辑(&E)", "删除选中注", "全部清除", "添加投注",
                       "随机选注", "重排", "乱序重排", "号码分布统计", "将投注结果发送到", "3.5 软盘 ", "提取尾数",
                       "分解复式", "二奖缩水校验(类似双色162)", "结果分布统计"}},
    };
    for (const auto &p : popups) {
        // Popup menus are found by object name anywhere below the window. Captions flattens their
        // submenus, so each list must match exactly, trailing spaces included.
        auto *menu = w->findChild<QMenu *>(QString::fromLatin1(p.name));
        QVERIFY2(menu, p.name);
        QCOMPARE(Captions(menu), p.captions);
    }
}

void MainWindowTest::switchingTheLotteryUpdatesTheWindow()
{
    auto w = NewWindow();
    // SwitchLottery returns true once the lottery is loaded and the window is updated.
    QVERIFY(w->SwitchLottery(2));
    QCOMPARE(AppSession().Lottery.LotteryID, 2);
    QCOMPARE(Text(w.get(), "lblLotteryName"), QStringLiteral("22选5"));
    auto *issues = w->findChild<QComboBox *>(QStringLiteral("cbxIssue"));
    QCOMPARE(Items(issues), (QStringList{"2004002", "2004001", ""}));
    // No issue ends today or later: the newest.
    QCOMPARE(AppSession().Issue, QStringLiteral("2004002"));
    QCOMPARE(AppSession().LastDrawCode, QStringLiteral("02 04 06 08 10"));
    QCOMPARE(AppSession().BigCodeMin, 12);

    // A lottery the database does not have changes nothing.
    QVERIFY(!w->SwitchLottery(999));
    QCOMPARE(AppSession().Lottery.LotteryID, 2);
    QCOMPARE(Text(w.get(), "lblLotteryName"), QStringLiteral("22选5"));
}

void MainWindowTest::storedLotteryIsLoaded_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("lottery");
    QTest::addColumn<QString>("name");
    // Both a missing key and an unknown ID such as -1 fall back to lottery 1.
    QTest::newRow("missing") << QString() << 1 << QStringLiteral("七乐彩");
    QTest::newRow("stored") << QStringLiteral("2") << 2 << QStringLiteral("22选5");
    QTest::newRow("unknown id") << QStringLiteral("-1") << 1 << QStringLiteral("七乐彩");
}

void MainWindowTest::storedLotteryIsLoaded()
{
    QFETCH(QString, stored);
    QFETCH(int, lottery);
    QFETCH(QString, name);
    // Only non-empty values are written, so the "missing" row leaves the key absent from the ini
    // that Begin deleted.
    if (!stored.isEmpty())
        WriteIni(QStringLiteral("CurLotteryID"), stored);
    auto w = NewWindow();
    QCOMPARE(AppSession().Lottery.LotteryID, lottery);
    QCOMPARE(Text(w.get(), "lblLotteryName"), name);
}

void MainWindowTest::refreshListsOnlyOpenIssuesWhenAsked()
{
    auto w = NewWindow();
    auto *issues = w->findChild<QComboBox *>(QStringLiteral("cbxIssue"));
    // The older issue is chosen first so that the refresh's own choice of the first open issue can
    // be seen.
    issues->setCurrentIndex(issues->findText(QStringLiteral("2003150")));
    // With chkShowExceed at 0, the refresh lists only the two 2099 issues that are still open; at
    // 1, all six come back and the current issue stays 2099001.
    WriteIni(QStringLiteral("chkShowExceed"), QStringLiteral("0"));
    w->Action(QStringLiteral("actRefreshIssue"))->trigger();
    QCOMPARE(Items(issues), (QStringList{"2099002", "2099001"}));
    QCOMPARE(AppSession().Issue, QStringLiteral("2099001"));

    WriteIni(QStringLiteral("chkShowExceed"), QStringLiteral("1"));
    w->Action(QStringLiteral("actRefreshIssue"))->trigger();
    QCOMPARE(issues->count(), 6);
    QCOMPARE(AppSession().Issue, QStringLiteral("2099001"));
}

void MainWindowTest::closingSavesTheLotteryAndRemovesTheWorkFiles()
{
    // own has the account-folder path the session gives wfFltCheck. users is a ~ file in the
    // program folder that closing must leave alone.
    const QString own = m_dir.AccountFile(QStringLiteral("~FltCheck.htm"));
    const QString users = m_dir.File(QStringLiteral("~mine.txt"));
    auto w = NewWindow();
    QVERIFY(w->SwitchLottery(2));
    QStringList work;
    // Each of these four work files exists once a lottery is loaded.
    for (TWorkFile wf : {wfCurTZ, wfFltTZ, wfTempTZ, wfTempTZ2}) {
        work << AppSession().WorkFiles[wf];
        QVERIFY2(QFile::exists(AppSession().WorkFiles[wf]), qPrintable(AppSession().WorkFiles[wf]));
    }
    QCOMPARE(AppSession().WorkFiles[wfFltCheck], own);
    // Both files are created, so what decides which one remains is the close, not whether the file
    // existed.
    for (const QString &name : {own, users})
        QVERIFY(QFile(name).open(QIODevice::WriteOnly));

    // close returns true when the window accepts closing, and by then dmLottery has been freed.
    QVERIFY(w->close());
    QVERIFY(!dmLottery);
    w.reset();

    // A fresh TExtIniFile reads the file on disk, which proves the ID was written out and not only
    // kept in memory.
    TExtIniFile onDisk(m_dir.IniFile());
    QCOMPARE(onDisk.ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("CurLotteryID"), 0), 2);
    for (const QString &name : work + QStringList{own})
        QVERIFY2(!QFile::exists(name), qPrintable(name));
    // The ~mine.txt file survives, so not every ~ file in the program folder is removed on close.
    QVERIFY(QFile::exists(users));
    QFile::remove(users);
}

// What the next start reads back cannot be written (each file's name is taken by a folder, as a
// full disk refuses a write): the window stays up and names every part with its reason; "否" keeps
// it, "是" closes it all the same. Once there is room again it closes without a word.
void MainWindowTest::aSaveThatFailsAtCloseIsToldWhileTheWindowIsUp()
{
    const QString ini = m_dir.IniFile();
    const QString lastPlan = m_dir.AccountFile(QStringLiteral("LastProj.tmp"));
    // block(true) replaces each file with a folder of the same path so that writing it fails;
    // block(false) deletes that folder so that writes succeed again.
    const auto block = [&](bool blocked) {
        for (const QString &name : {ini, lastPlan}) {
            if (blocked) {
                QFile::remove(name);
                QVERIFY(QDir().mkpath(name));
            } else {
                QVERIFY(QDir(name).removeRecursively());
            }
        }
    };
    // 否 is tried first, then 是, each on a new window.
    for (const int answer : {IDNO, IDYES}) {
        auto w = NewWindow();
        QVERIFY(w->SwitchLottery(2));
        QCOMPARE(AppSession().WorkFiles[wfLastProj], lastPlan);
        block(true);
        // The queued answer is what the next message box returns. close then reports true only for
        // IDYES.
        m_env.Boxes.QueueAnswer(answer);
        QCOMPARE(w->close(), answer == IDYES);
        // The folders go right after close, so the later close in this round and the next round
        // can write again.
        block(false);
        QCOMPARE(m_env.Boxes.Messages().size(), 1);
        const auto told = m_env.Boxes.Messages().first();
        // The box is cleared here so that cleanup's empty-message check still holds.
        m_env.Boxes.Clear();
        QCOMPARE(told.kind, TMsgKind::Question);
        QCOMPARE(told.buttons, int(MB_YESNO));
        // Seven lines: the heading first, the question last, and at indices 2 to 4 the three
        // parts, each naming the file it failed to write. The lottery and the geometry both go
        // into the ini, so both of those lines name it.
        const QStringList lines = told.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), QStringLiteral("对不起，下面的内容未能保存，下次启动时无法恢复："));
        QCOMPARE(lines.last(), QStringLiteral("是否仍然退出程序？"));
        QCOMPARE(lines.size(), 7);
        QVERIFY2(lines[2].startsWith(QStringLiteral("当前彩票：")) && lines[2].contains(ini), qPrintable(lines[2]));
        QVERIFY2(lines[3].startsWith(QStringLiteral("当前投注方案：")) && lines[3].contains(lastPlan), qPrintable(lines[3]));
        QVERIFY2(lines[4].startsWith(QStringLiteral("窗口位置和大小：")) && lines[4].contains(ini), qPrintable(lines[4]));
        // With 是 the window closes anyway, and the draw module is freed as in a normal close.
        if (answer == IDYES) {
            QVERIFY(!dmLottery);
            continue;
        }
        // Kept up, with its draws; with room again the close writes everything and asks nothing.
        QVERIFY(w->isVisible());
        QVERIFY(dmLottery);
        QVERIFY(w->close());
        QVERIFY(m_env.Boxes.Messages().isEmpty());
        // Reading the ini back proves that the second close wrote the lottery.
        QCOMPARE(TExtIniFile(ini).ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("CurLotteryID"), 0), 2);
        QVERIFY(QFileInfo(lastPlan).isFile());
    }
}

void MainWindowTest::geometryIsKeptInTheWindowsSection()
{
    QSize kept;
    {
        auto w = NewWindow();
        // The size sits 5 pixels above the minimum hint in each direction, so the window does not
        // clamp it and the stored width and height equal what was set.
        kept = w->minimumSizeHint() + QSize(5, 5);
        w->setGeometry(QRect(QPoint(3, 4), kept));
        // Closing inside the block stores the geometry, and the unique_ptr then deletes the window
        // at the end of the block.
        w->close();
    }
    // Geometry is stored in the frmMain section, not in SYSTEM.
    QCOMPARE(AppIni->ReadInteger(QStringLiteral("frmMain"), QStringLiteral("Width"), 0), kept.width());
    QCOMPARE(AppIni->ReadInteger(QStringLiteral("frmMain"), QStringLiteral("Height"), 0), kept.height());
    auto w = NewWindow();
    QCOMPARE(w->size(), kept);
}

void MainWindowTest::splashShowsItsPictureAndClosesByItsTimer()
{
    // True when the Image1 label holds a pixmap.
    auto picture = [](TfrmSplash *s) { return !s->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull(); };

    // No picture anywhere: an empty window.
    QPointer<TfrmSplash> splash = new TfrmSplash;
    splash->show();
    QCOMPARE(splash->size(), QSize(510, 262));
    QVERIFY(!picture(splash));
    auto *timer = splash->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 3000);
    // The timer's slot is called directly instead of waiting 3000 ms. QTRY_VERIFY keeps processing
    // events until the pointer becomes null, so a deletion done from the event loop is also seen.
    splash->Timer1Timer();
    QTRY_VERIFY(splash.isNull()); // closed and freed

    // The settings store's picture, and the program folder's file before it.
    OpenSettingsDB();
    QVERIFY(WriteIniPicture(*SettingsDB->SysIni(), QStringLiteral("image"), QStringLiteral("splash.jpg"), Jpeg()));
    splash = new TfrmSplash;
    QVERIFY(picture(splash));
    delete splash;
    FreeSettingsDB();

    // The file is removed after its check, so the next step starts from the shipped copy alone.
    QVERIFY(QDir(m_dir.Path()).mkpath(QStringLiteral("Soft")));
    QFile file(m_dir.File(QStringLiteral("Soft/splash.jpg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Jpeg());
    file.close();
    splash = new TfrmSplash;
    QVERIFY(picture(splash));
    delete splash;
    QFile::remove(file.fileName());

    // The program ships its own picture, drawn for the window's size.
    const QString shipped = QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/splash.jpg");
    QVERIFY(QFile::copy(shipped, file.fileName()));
    splash = new TfrmSplash;
    // The shipped picture is exactly the splash's 510×262 size.
    QCOMPARE(splash->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().size(), QSize(510, 262));
    delete splash;
    QFile::remove(file.fileName());
}

void MainWindowTest::helpCommandsOpenTheirWindows()
{
    auto w = NewWindow();
    // This local ScopedMessageBoxes catches the feedback window's box, so the environment's Boxes
    // stays empty for cleanup.
    ScopedMessageBoxes boxes; // the feedback window says that no server is set
    QString releaseText;
    // Each callback records what the form shows and closes it. The value checked after trigger
    // therefore also proves that the form was opened.
    WhenModal<TfrmAbout>([&](TfrmAbout *form) {
        releaseText = Text(form, "lbl2");
        form->accept();
    });
    w->Action(QStringLiteral("actAbout"))->trigger();
    // The About form shows a fixed prefix followed by ProductInfo::VersionDate.
    QCOMPARE(releaseText, QStringLiteral("软件发布时间:") + ProductInfo::VersionDate());

    bool feedback = false;
    WhenModal<TqzfmFeedback>([&](TqzfmFeedback *form) {
        feedback = form->windowTitle() == QStringLiteral("意见反馈");
        form->reject();
    });
    w->Action(QStringLiteral("actFeedback"))->trigger();
    QVERIFY(feedback);

    bool soft = false;
    WhenModal<TfmqzSoft>([&](TfmqzSoft *form) {
        // No hosts are set: no tile, and the window says why.
        soft = form->windowTitle() == QStringLiteral("澜岳其他软件下载")
               && form->findChild<QLabel *>(QStringLiteral("lblNoSoft")) != nullptr;
        form->reject();
    });
    w->Action(QStringLiteral("actOtherSoft"))->trigger();
    QVERIFY(soft);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp, and the slots defined below it were already declared in the class.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

void MainWindowTest::resultPagesOfTheCurrentBetFile_data()
{
    // The rows show the page size: 1000 bets fit on one page, and 1001 make two pages with one row
    // on the second.
    QTest::addColumn<int>("bets");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastPageRows");
    QTest::newRow("0") << 0 << 0 << 1; // an empty grid shows one empty row
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("999") << 999 << 1 << 999;
    QTest::newRow("1000") << 1000 << 1 << 1000;
    QTest::newRow("1001") << 1001 << 2 << 1;
}

void MainWindowTest::resultPagesOfTheCurrentBetFile()
{
    QFETCH(int, bets);
    QFETCH(int, pages);
    QFETCH(int, lastPageRows);
    auto w = NewWindow();
    {
        // The writer sits in its own scope so that Commit finishes the file before the window
        // reads it.
        TBetFileWriter writer(AppSession().WorkFiles[wfCurTZ], 20);
        QVERIFY(writer.Open());
        for (int i = 0; i < bets; ++i) {
            // The first number cycles through 1 to 10, so bet 1 starts with 01; the other numbers
            // are fixed.
            const uint8_t numbers[7] = {uint8_t(1 + i % 10), 12, 13, 14, 15, 16, 30};
            QVERIFY(writer.AppendBet(numbers, 7));
        }
        QVERIFY(writer.Commit());
    }
    // Reloads the grid from the current bet file at page 1.
    w->ShowResultPage(QString(), 1, true);
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("lstResult"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblResultCount"))->text(), QString::number(bets));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblTotalPage"))->text(), QString::number(pages));
    if (bets > 0) {
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral(" 1"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("01 12 13 14 15 16 30"));
    }
    // The last page through the page bar; past the last it stays there. Without bets there is no
    // page to show.
    auto *next = w->findChild<QPushButton *>(QStringLiteral("btnNextPage"));
    // No row has more than two pages, so three clicks always go past the last page and show that
    // it stays there.
    for (int i = 0; i < 3; ++i)
        next->click();
    QCOMPARE(grid->rowCount(), lastPageRows);
    // With no bets there is no page number, so edtCurPage stays empty.
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("edtCurPage"))->text(), pages > 0 ? QString::number(pages) : QString());
}

// The status bar names the bet run whose bets are shown ("原式：…共 120 注" and "投注完毕"); once
// those bets are gone, by each way they can go, or bets the run did not make join or replace them,
// neither part names it any more. Bets that stay the run's keep its count in view, and 撤销 brings
// back the run that made the bets it brings back. Steps are separated by " > ".
void MainWindowTest::theStatusBarGoesWithTheBets_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("runStays");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("count");
    // The idle status text expected when no run is named.
    const QString ready = QStringLiteral("就绪");
    // Columns: the steps, whether stpChip keeps the run's text, the expected stpInfo, and the
    // expected lblResultCount.
    QTest::newRow("全部清除") << QStringLiteral("actResultClear") << false << ready << QStringLiteral("0");
    QTest::newRow("新建投注方案") << QStringLiteral("actFileNew") << false << ready << QStringLiteral("0");
    // Replacing loads three.txt's three bets (count 3); appending adds them to the run's 120,
    // giving 123.
    QTest::newRow("调出投注结果 覆盖") << QStringLiteral("actResultOpenReplace") << false << ready << QStringLiteral("3");
    QTest::newRow("调出投注结果 追加") << QStringLiteral("actResultOpenAppend") << false << ready << QStringLiteral("123");
    QTest::newRow("撤销 of the run") << QStringLiteral("actUndo") << false << ready << QStringLiteral("0");
    QTest::newRow("删除 of every bet") << QStringLiteral("all > actResultDelete") << false << ready << QStringLiteral("0");
    QTest::newRow("a lottery without bets") << QStringLiteral("lottery 2") << false << ready << QStringLiteral("0");
    // Deleting the one selected bet leaves 119, and these bets still belong to the run.
    QTest::newRow("删除选中注") << QStringLiteral("actResultDelete") << true << ready << QStringLiteral("119");
    QTest::newRow("another lottery and back") << QStringLiteral("lottery 2 > lottery 1") << true
                                              << QStringLiteral("投注完毕") << QStringLiteral("120");
    // run 8 makes C(8,7) = 8 bets under a new run text; undoing it brings back the 10-number run
    // and its 120 bets.
    QTest::newRow("撤销 of a later run") << QStringLiteral("run 8 > actUndo") << true << ready << QStringLiteral("120");
    QTest::newRow("撤销 of 追加") << QStringLiteral("actResultOpenAppend > actUndo") << true << ready
                                << QStringLiteral("120");
}

void MainWindowTest::theStatusBarGoesWithTheBets()
{
    QFETCH(QString, steps);
    QFETCH(bool, runStays);
    QFETCH(QString, info);
    QFETCH(QString, count);
    // three.txt holds three 7-number bets written in GBK, and every file dialog in this test
    // returns it.
    const QString other = m_dir.File(QStringLiteral("three.txt"));
    FileIO::WriteTextGbk(other, QStringLiteral("01 02 03 04 05 06 07\r\n02 03 04 05 06 07 08\r\n03 04 05 06 07 08 09\r\n"));
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) { return other; });
    auto w = NewWindow();
    // Joins the codes 01..n with spaces into the code text and triggers actChip. With n = 10 and 7
    // numbers a bet, that gives C(10,7) = 120 bets, matching "共 120 注".
    const auto run = [&](int numbers) {
        QStringList code;
        for (int n = 1; n <= numbers; ++n)
            code << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        w->SetCodeText(code.join(u' '));
        w->Action(QStringLiteral("actChip"))->trigger();
    };
    run(10);
    // Boxes raised by the first run are dropped so that only the steps' boxes remain.
    m_env.Boxes.Clear();
    const QString ran = QStringLiteral("原式：选择 10 个号码，共 120 注");
    QCOMPARE(Text(w.get(), "stpChip"), ran);
    QCOMPARE(Text(w.get(), "stpInfo"), QStringLiteral("投注完毕"));

    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("lstResult"));
    for (const QString &step : steps.split(QStringLiteral(" > "))) {
        // "lottery N" and "run N" read N after the prefix and its space, through mid(8) and
        // mid(4).
        if (step.startsWith(u"lottery")) {
            QVERIFY(w->SwitchLottery(step.mid(8).toInt()));
        } else if (step.startsWith(u"run")) {
            run(step.mid(4).toInt());
            QVERIFY(Text(w.get(), "stpChip") != ran);
        } else if (step == u"all") {
            grid->selectAll();
        } else {
            // Commands act on the selection. If nothing is selected, the first row's bet cell is
            // made current so that a delete has exactly one target.
            if (grid->selectedRanges().isEmpty())
                grid->setCurrentCell(0, 1);
            if (step == u"actResultOpenAppend")
                m_env.Boxes.QueueAnswer(IDYES); // with the repeats
            w->Action(step)->trigger();
        }
    }
    // Boxes raised by the steps are dropped so that cleanup's check passes.
    m_env.Boxes.Clear();
    QCOMPARE(Text(w.get(), "lblResultCount"), count);
    QCOMPARE(Text(w.get(), "stpChip"), runStays ? ran : QString());
    QCOMPARE(Text(w.get(), "stpInfo"), info);
}
