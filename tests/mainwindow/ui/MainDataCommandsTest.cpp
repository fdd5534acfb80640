// The main window's draw commands: downloads, the update check, the draw records window, the
// rebuild of the miss statistics and the statistics windows.
#include "AppGlobals.h"
#include "AutoUpgrader.h"
#include "ChipAssistantForm.h"
#include "DataStatForm.h"
#include "KJStatForm.h"
#include "StatSetForm.h"
#include "LoopbackServer.h"
#include "LotteryDataForm.h"
#include "MainDataCommands.h"
#include "MainForm.h"
#include "MTStatForm.h"
#include "ProgressForm.h"
#include "MainWindowTestSupport.h"
#include "QzREST.h"
#include "QzUpdater.h"
#include "TestSupport.h"
#include "WebHosts.h"
#include "dmLottery.h"
#include "qzUtils.h"
#include "qzfmHisUpdate.h"
#include "qztempfile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include "PageView.h"
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Tests of the main window's data commands. Each test runs against a database rebuilt from the
// fixture draws, inside scoped test folders. ScopedMessageBoxes records every box, and answers
// queued ones, instead of showing them.
class MainDataCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void theDataCommandsOfThisProgramAreEnabled();
    void downloadsRefuseALotteryWithoutDownloadCode();
    void latestDownloadWithoutAServerSaysNoneIsSet();
    void theLatestDownloadWaitsUnderTheProgressWindowAndItsCancel();
    void recordsWindowOpensOnThePageOfItsCommand_data();
    void recordsWindowOpensOnThePageOfItsCommand();
    void historyDownloadWithoutAServerSaysNoneIsSet();
    void historyStatisticsRebuildsAfterAsking();
    void mediaStatisticsOpensOneWindowWithoutWaiting();
    void theBetAssistantIsOneWindowOnTheNumberTrend();
    void omissionStatisticsOpensANewWindowEachTime();
    void drawStatisticsKeepsOneWindowOnItsFirstStatistic();
    void statisticsSettingsOpenModally();
    void updateCheckTellsOnlyWhatItKnows();
    void releaseCheckAtFirstShowAsksOnceWithTheTimersCheck();

private:
    // The commands object is looked up by object name under the window; findChild gives null when
    // it is absent, which the tests check.
    static TMainDataCommands *Commands(QWidget *w)
    {
        return w->findChild<TMainDataCommands *>(QStringLiteral("DataCommands"));
    }
    // Runs Inspect on the modal window the command opens, then closes that window.
    static void WhileModal(const std::function<void(QWidget *)> &Inspect)
    {
        // A zero-delay single shot fires on the next turn of the event loop, which is inside the
        // modal loop the command starts. So WhileModal must be called before the command is
        // triggered, and Inspect then runs while the window is still open.
        QTimer::singleShot(0, [Inspect] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            Inspect(modal);
            modal->close();
        });
    }
    // The fallback -1 differs from every row count the tests expect, so a query that yields
    // nothing cannot pass as zero rows.
    int Count(const QString &sql) { return dmLottery->QueryInt(sql, -1); }
    // The one box shown, a warning: Lead, then where the draw server is set.
    void ExpectNoServerWarning(const QString &lead)
    {
        // There must be exactly one box, a warning, whose text ends with the path of the test
        // program folder's ini file. The record is cleared so that cleanup's empty check passes.
        QCOMPARE(m_boxes.Messages().size(), 1);
        QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
        QCOMPARE(m_boxes.LastText(), lead + QStringLiteral("\r\n请在下面文件的 [SYSTEM] 节中设置 ApiHost：\r\n\r\n")
                                         + m_dir.IniFile());
        m_boxes.Clear();
    }

    ScopedUserFolders m_user; // nothing of the test may reach the user's own folders
    ScopedProgramDir m_dir;
    ScopedCommonDataDir m_common;
    ScopedMessageBoxes m_boxes;
};

void MainDataCommandsTest::initTestCase()
{
    SetHttpTimeouts({2000, 1000, 1000});
}

void MainDataCommandsTest::init()
{
    // The database file is removed before the fixture draws are added. Each test then starts from
    // the same three drawn issues, whatever an earlier test inserted or changed.
    QFile::remove(TdmLottery::DatabaseFileName());
    const QString error = AddFixtureDraws();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ResetAppSession();
    // Removing the ini before LoadProgramSettings gives default settings. Default hosts follow,
    // and TNewVersionQuestion::Forget is called in every init.
    QFile::remove(m_dir.IniFile());
    LoadProgramSettings();
    SetWebHosts(TWebHosts());
    TNewVersionQuestion::Forget();
}

void MainDataCommandsTest::cleanup()
{
    // An empty function restores the default URL opener. Every test must end with no recorded box
    // left over.
    TShareFunc::SetUrlOpener({});
    SetWebHosts(TWebHosts());
    FreeProgramSettings();
    FreeQzUtils();
    DeleteTempFiles();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void MainDataCommandsTest::theDataCommandsOfThisProgramAreEnabled()
{
    auto w = NewMainWindow();
    // Twelve commands are listed; the failure message names the action that is disabled.
    for (const char *name : {"actDownLatest", "actDownHistory", "actUpdate", "actRecords", "actMediaRecords",
                             "actDataMaintain", "actHistoryStat", "actMediaStat", "actChipAssistant",
                             "actOmissionChart", "actDataStat", "actStatSettings"})
        QVERIFY2(w->Action(QString::fromLatin1(name))->isEnabled(), name);

    // One silent update check 5 s after the window is shown.
    auto *timer = w->findChild<QTimer *>(QStringLiteral("Timer2"));
    // Timer2 is already running as a single-shot 5000 ms timer when NewMainWindow returns. Tests
    // that start their own update checks stop it first.
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 5000);
}

void MainDataCommandsTest::downloadsRefuseALotteryWithoutDownloadCode()
{
    auto w = NewMainWindow();
    // Lottery 2 has no download code, so each download command shows the same warning: two
    // triggers give two boxes, and nothing else happens.
    QVERIFY(w->SwitchLottery(2)); // 22选5 has no download code
    w->Action(QStringLiteral("actDownLatest"))->trigger();
    w->Action(QStringLiteral("actDownHistory"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 2);
    for (const auto &shown : m_boxes.Messages()) {
        QCOMPARE(shown.kind, TMsgKind::Warning);
        QCOMPARE(shown.text, QStringLiteral("对不起， 尚未提供此玩法数据！"));
    }
    m_boxes.Clear();
}

void MainDataCommandsTest::latestDownloadWithoutAServerSaysNoneIsSet()
{
    auto w = NewMainWindow();
    // No claim that the server has no new draws: none was asked; the user learns where it is set.
    w->Action(QStringLiteral("actDownLatest"))->trigger();
    // With default hosts, the warning leads with its message and then names the ini file where
    // ApiHost is set.
    ExpectNoServerWarning(QStringLiteral("对不起，尚未设置开奖数据服务器，无法下载最新数据！"));

    // A server that is set but cannot be reached: no draws to be had.
    TWebHosts hosts;
    // Nothing listens on a ClosedLoopbackPort, so the request fails. The command then shows only
    // its no-latest-draws message.
    hosts.ApiHost = QStringLiteral("127.0.0.1:%1").arg(ClosedLoopbackPort());
    SetWebHosts(hosts);
    w->Action(QStringLiteral("actDownLatest"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，暂时无最新数据！"));
    QCOMPARE(m_boxes.Messages().size(), 1);
    m_boxes.Clear();
}

void MainDataCommandsTest::theLatestDownloadWaitsUnderTheProgressWindowAndItsCancel()
{
    auto w = NewMainWindow();
    // A loopback port that takes connections and never answers: only the user's "取消" ends the
    // wait (long before any time-out), and without a word.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0);
    QVERIFY(::listen(listener, 4) == 0);
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &length) == 0);
    TWebHosts hosts;
    hosts.ApiHost = QStringLiteral("127.0.0.1:%1").arg(ntohs(addr.sin_port));
    SetWebHosts(hosts);
    const THttpTimeouts saved = HttpTimeouts();
    // Very long time-outs make sure only the cancel button can end the wait. The previous values
    // are saved first and restored once trigger returns.
    SetHttpTimeouts({60000, 60000, 60000, 600000});
    int pressed = 0;
    QTimer presser;
    // Every 200 ms the presser clicks btnCancel on each visible progress window. It fires inside
    // the event loop the download runs in, because trigger returns only when the download has
    // ended.
    presser.setInterval(200);
    connect(&presser, &QTimer::timeout, this, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<TfrmProgress *>(top); progress && progress->isVisible()) {
                ChildOf<QPushButton>(progress, QStringLiteral("btnCancel"))->click();
                ++pressed;
            }
    });
    presser.start();
    w->Action(QStringLiteral("actDownLatest"))->trigger();
    presser.stop();
    SetHttpTimeouts(saved);
    ::close(listener);
    // Exactly one press: the first click ends the wait before the next tick. Cancelling shows no
    // box.
    QCOMPARE(pressed, 1);
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void MainDataCommandsTest::recordsWindowOpensOnThePageOfItsCommand_data()
{
    // Each row pairs a command with the index of the pgcLottery tab the records window must open
    // on.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("page");
    QTest::newRow("开奖记录维护") << QStringLiteral("actRecords") << 0;
    QTest::newRow("历史媒体数据维护") << QStringLiteral("actMediaRecords") << 1;
    QTest::newRow("数据维护") << QStringLiteral("actDataMaintain") << 0;
}

void MainDataCommandsTest::recordsWindowOpensOnThePageOfItsCommand()
{
    QFETCH(QString, command);
    QFETCH(int, page);
    auto w = NewMainWindow();
    int shownPage = -1;
    bool okVisible = true;
    // Inspect records the page and whether OK is visible, then inserts issue 2099003 while the
    // window is open. After trigger returns, that issue must be the first entry of the issue box,
    // so the main window's issue list is refilled after the records window.
    WhileModal([&](QWidget *modal) {
        QVERIFY(qobject_cast<TfrmLotteryData *>(modal));
        shownPage = modal->findChild<QTabWidget *>(QStringLiteral("pgcLottery"))->currentIndex();
        okVisible = modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->isVisible();
        // A draw added while the window is open shows in the issue box afterwards.
        dmLottery->ExecSQL(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime) VALUES (1, '2099003', 72690)"));
    });
    w->Action(command)->trigger();
    QCOMPARE(shownPage, page);
    QVERIFY(!okVisible);
    auto *issues = w->findChild<QComboBox *>(QStringLiteral("cbxIssue"));
    QCOMPARE(issues->itemText(0), QStringLiteral("2099003"));
}

void MainDataCommandsTest::historyDownloadWithoutAServerSaysNoneIsSet()
{
    auto w = NewMainWindow();
    QString title;
    bool stays = false;
    // Clicking btnUpdate without a server must leave the dialog visible with its button enabled.
    // The warning is checked only after the dialog has closed.
    WhileModal([&](QWidget *modal) {
        QVERIFY(qobject_cast<TqzfmHisUpdate *>(modal));
        title = modal->windowTitle();
        // Without a draw server no year is asked for: the user learns where the server is set.
        ChildOf<QPushButton>(modal, QStringLiteral("btnUpdate"))->click();
        stays = modal->isVisible() && ChildOf<QPushButton>(modal, QStringLiteral("btnUpdate"))->isEnabled();
    });
    w->Action(QStringLiteral("actDownHistory"))->trigger();
    QCOMPARE(title, QStringLiteral("历史数据更新"));
    QVERIFY(stays);
    ExpectNoServerWarning(QStringLiteral("对不起，尚未设置开奖数据服务器，无法下载历史数据！"));
}

void MainDataCommandsTest::historyStatisticsRebuildsAfterAsking()
{
    auto w = NewMainWindow();
    const QString statRows = QStringLiteral("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1");
    // Answered No, the rebuild writes nothing to LotteryStat. Answered Yes, it writes one row for
    // each drawn issue, three here.
    m_boxes.QueueAnswer(IDNO);
    w->Action(QStringLiteral("actHistoryStat"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("系统将对历史数据进行重新统计分析，这可能需要几分钟。\r\n"
                                                "您确实需要继续执行该功能吗？"));
    QCOMPARE(Count(statRows), 0);

    m_boxes.QueueAnswer(IDYES);
    w->Action(QStringLiteral("actHistoryStat"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("恭喜，本次历史数据统计完毕！"));
    QCOMPARE(Count(statRows), 3); // the drawn issues 2003149, 2003150, 2004001

    // A stored draw that breaks the rule stops the run; its warning is the only message.
    dmLottery->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = '01 02' WHERE LotteryID = 1 AND Issue = '2003150'"));
    m_boxes.Clear();
    m_boxes.QueueAnswer(IDYES);
    w->Action(QStringLiteral("actHistoryStat"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 2);
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    QCOMPARE(Count(statRows), 1);
    m_boxes.Clear();
}

void MainDataCommandsTest::mediaStatisticsOpensOneWindowWithoutWaiting()
{
    auto w = NewMainWindow();
    // The recommendation 03 07 08 09 for 2004001 shares 03 and 07 with that draw (03 07 12 19 25
    // 28 29). Opening the window computes MatchNum = 2 before trigger returns.
    dmLottery->ExecSQL(QStringLiteral("INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName, Commend, FsCount) "
                                      "VALUES (1, '2004001', '晚报', '03 07 08 09', 1)"));
    QAction *command = w->Action(QStringLiteral("actMediaStat"));
    command->trigger();
    const auto named = [] {
        QList<QWidget *> found;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmMTStat"))
                found << top;
        return found;
    };
    QCOMPARE(named().size(), 1);
    auto *stat = qobject_cast<TfrmMTStat *>(named().first());
    QVERIFY(stat && stat->isVisible() && !stat->isModal());
    QCOMPARE(Count(QStringLiteral("SELECT MatchNum FROM FL_MediaCommend WHERE MediaName = '晚报'")), 2);

    // A second trigger reuses the open window instead of adding one. Closing it deletes it, which
    // the QPointer shows by becoming null.
    command->trigger();
    QCOMPARE(named().size(), 1);
    QPointer<TfrmMTStat> alive(stat);
    stat->close();
    QTRY_VERIFY(alive.isNull());
}

void MainDataCommandsTest::theBetAssistantIsOneWindowOnTheNumberTrend()
{
    auto w = NewMainWindow();
    QAction *command = w->Action(QStringLiteral("actChipAssistant"));
    const auto named = [] {
        QList<TfrmChipAssistant *> found;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmChipAssistant"))
                found << qobject_cast<TfrmChipAssistant *>(top);
        return found;
    };
    // The assistant follows the same rule: at most one window, non-modal, and deleted when closed.
    command->trigger();
    QCOMPARE(named().size(), 1);
    TfrmChipAssistant *assistant = named().first();
    QVERIFY(assistant && assistant->isVisible() && !assistant->isModal());
    QCOMPARE(assistant->windowTitle(), QStringLiteral("投注助手"));
    command->trigger();
    QCOMPARE(named().size(), 1);
    QPointer<TfrmChipAssistant> alive(assistant);
    assistant->close();
    QTRY_VERIFY(alive.isNull());
}

void MainDataCommandsTest::omissionStatisticsOpensANewWindowEachTime()
{
    auto w = NewMainWindow();
    // Only visible TfrmDataStat top-level windows are counted, so two triggers must give two of
    // them. They are kept as QPointers so the later loop can wait for each one's deletion after
    // close.
    const auto opened = [] {
        QList<QPointer<TfrmDataStat>> found;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<TfrmDataStat *>(top); window && window->isVisible())
                found << window;
        return found;
    };
    QAction *command = w->Action(QStringLiteral("actOmissionChart"));
    command->trigger();
    command->trigger();
    const QList<QPointer<TfrmDataStat>> windows = opened();
    QCOMPARE(windows.size(), 2);
    for (const QPointer<TfrmDataStat> &window : windows) {
        // Top-level with a task-bar entry of its own, not waited for.
        QVERIFY(!window->parentWidget() && !window->isModal());
        window->close();
    }
    for (const QPointer<TfrmDataStat> &window : windows)
        QTRY_VERIFY(window.isNull());
}

void MainDataCommandsTest::drawStatisticsKeepsOneWindowOnItsFirstStatistic()
{
    // The StatMod.htm page from the source tree is copied into the test program folder's Soft
    // folder before the window is made.
    QDir().mkpath(m_dir.File(QStringLiteral("Soft")));
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/StatMod.htm"),
                        m_dir.File(QStringLiteral("Soft/StatMod.htm"))));
    auto w = NewMainWindow();
    QAction *command = w->Action(QStringLiteral("actDataStat"));
    command->trigger();
    // This statistics window is a child of the main window, so it is found with findChildren on w
    // rather than among top-level widgets.
    const auto named = [&w] { return w->findChildren<TfrmKJStat *>(QStringLiteral("frmKJStat")); };
    QCOMPARE(named().size(), 1);
    QPointer<TfrmKJStat> stat(named().first());
    QVERIFY(stat->isVisible() && !stat->isModal());
    // The first item of the first group: 开奖号码分布图.
    QVERIFY(stat->findChild<TPageView *>(QStringLiteral("webStat"))->PlainText().contains(
        QStringLiteral("开奖号码分布图")));

    // Again: the same window with its issue range filled anew.
    auto *max = stat->findChild<QComboBox *>(QStringLiteral("cbxIssueMax"));
    // The max issue box is moved to its last entry. The second trigger must reuse the window and
    // set the box back to the newest index.
    const int newest = max->currentIndex();
    max->setCurrentIndex(max->count() - 1);
    command->trigger();
    QCOMPARE(named().size(), 1);
    QCOMPARE(named().first(), stat.data());
    QCOMPARE(max->currentIndex(), newest);

    // Closed, it is freed and the next opening makes a new one.
    stat->close();
    QTRY_VERIFY(stat.isNull());
    command->trigger();
    QCOMPARE(named().size(), 1);
    named().first()->close();
}

void MainDataCommandsTest::statisticsSettingsOpenModally()
{
    auto w = NewMainWindow();
    bool modal = false;
    WhileModal([&modal](QWidget *settings) {
        modal = qobject_cast<TfrmStatSet *>(settings) && settings->windowTitle() == QStringLiteral("统计参数设置");
    });
    w->Action(QStringLiteral("actStatSettings"))->trigger();
    QVERIFY(modal);
}

void MainDataCommandsTest::updateCheckTellsOnlyWhatItKnows()
{
    auto w = NewMainWindow();
    TMainDataCommands *commands = Commands(w.get());
    QVERIFY(commands);
    // Stopping Timer2 keeps its own check from adding CheckDone signals or boxes to what this test
    // counts.
    w->findChild<QTimer *>(QStringLiteral("Timer2"))->stop(); // only the checks this test starts
    QSignalSpy done(commands->Upgrader(), &TAutoUpgrader::CheckDone);

    // No update host: no check runs; the menu command says that no server is set instead of
    // claiming there is no update, and the timer's check says nothing.
    w->Action(QStringLiteral("actUpdate"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("尚未设置升级服务器，无法检查是否有新版软件。\r\n"
                                                "请在下面文件的 [SYSTEM] 节中设置 UpdateHost：\r\n\r\n")
                                     + m_dir.IniFile());
    m_boxes.Clear();
    // Called with false, as the timer's silent path, and without an update host, no check starts,
    // CheckDone never fires and no box appears.
    commands->actSoftUpdateExecute(false);
    QVERIFY(!commands->Upgrader()->Checking());
    QCOMPARE(done.size(), 0);
    QVERIFY(m_boxes.Messages().isEmpty());

    // An update host that cannot be reached: the menu's answer waits for the check, and says
    // that it failed.
    TWebHosts closed;
    closed.UpdateHost = QStringLiteral("127.0.0.1:%1").arg(ClosedLoopbackPort());
    SetWebHosts(closed);
    // After each host change the upgrader's info address is set again from DefaultInfoUrl.
    commands->Upgrader()->SetInfoUrl(TAutoUpgrader::DefaultInfoUrl());
    w->Action(QStringLiteral("actUpdate"))->trigger();
    QVERIFY(m_boxes.Messages().isEmpty());
    // The menu shows nothing until CheckDone; done.wait waits for the signal up to its default of
    // 5 s.
    QVERIFY(done.wait());
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，无法取得升级信息，请稍后再试！"));
    m_boxes.Clear();

    // The same release as the installed one is no update.
    LoopbackServer server;
    LoopbackServer::Reply same;
    same.body = R"({"time":"2026-12-01"})";
    // The served release time equals the installed one, so neither the silent check nor the menu
    // check reports an update.
    server.Serve("/inf/vqm.txt", same);
    TWebHosts hosts;
    hosts.UpdateHost = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    hosts.WebSite = QStringLiteral("www.example.test");
    SetWebHosts(hosts);
    QCOMPARE(TAutoUpgrader::DefaultInfoUrl(), server.Url("/inf/vqm.txt"));
    commands->Upgrader()->SetInfoUrl(TAutoUpgrader::DefaultInfoUrl());
    commands->actSoftUpdateExecute(false);
    QVERIFY(done.wait());
    QVERIFY(m_boxes.Messages().isEmpty());
    // From the menu the same check is answered once it has ended.
    w->Action(QStringLiteral("actUpdate"))->trigger();
    QVERIFY(m_boxes.Messages().isEmpty());
    QVERIFY(done.wait());
    QCOMPARE(m_boxes.LastText(), QStringLiteral("暂时无可用更新！"));
    m_boxes.Clear();

    // A newer release: the user is asked and goes to the web site; nothing is downloaded.
    LoopbackServer::Reply newer;
    newer.body = R"({"time":"2099-01-01"})";
    server.Serve("/inf/vqm.txt", newer);
    QStringList opened;
    TShareFunc::SetUrlOpener([&](const QString &url) { opened << url; return true; });
    m_boxes.QueueAnswer(IDYES);
    commands->actSoftUpdateExecute(false);
    QVERIFY(done.wait());
    QCOMPARE(m_boxes.LastText(), QStringLiteral("已有新版软件发布，是否现在打开下载页面？"));
    QCOMPARE(opened, QStringList{QStringLiteral("http://www.example.test/")});

    // Once known, the menu command asks at once; answered No, nothing opens.
    m_boxes.Clear();
    m_boxes.QueueAnswer(IDNO);
    w->Action(QStringLiteral("actUpdate"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("已有新版软件发布，是否现在打开下载页面？"));
    QCOMPARE(opened.size(), 1);
    // The server saw three requests: the silent check, the menu check and the check that found the
    // newer release. The last menu trigger answered from the known result without asking again.
    QCOMPARE(server.Requests().size(), 3u);
    m_boxes.Clear();
}

void MainDataCommandsTest::releaseCheckAtFirstShowAsksOnceWithTheTimersCheck()
{
    LoopbackServer server;
    // One server answers both the updater configuration on ApiHost and the info file on
    // UpdateHost. The queued Yes is used by the question asked after the window is first shown.
    server.Serve("/cfg/updater.vqm.1.6", {200, R"({"time":"2099-01-01"})", {}});
    server.Serve("/inf/vqm.txt", {200, R"({"time":"2099-01-01"})", {}});
    TWebHosts hosts;
    hosts.ApiHost = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    hosts.UpdateHost = hosts.ApiHost;
    hosts.WebSite = QStringLiteral("www.example.test");
    SetWebHosts(hosts);
    QStringList opened;
    TShareFunc::SetUrlOpener([&](const QString &url) { opened << url; return true; });

    m_boxes.QueueAnswer(IDYES); // "升级"
    auto w = NewMainWindow();
    TMainDataCommands *commands = Commands(w.get());
    w->findChild<QTimer *>(QStringLiteral("Timer2"))->stop();
    QVERIFY(commands->Updater());
    QCOMPARE(commands->Updater()->parent(), w.get());
    // The first-show check asks once within 5 s, and the Yes opens the web site address.
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.Messages().size(), 1, 5000);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("已有新版软件发布，是否现在升级？"));
    QCOMPARE(opened, QStringList{QStringLiteral("http://www.example.test/")});

    // The timer's check finds the same release and keeps quiet.
    QSignalSpy done(commands->Upgrader(), &TAutoUpgrader::CheckDone);
    // The silent check then finds the same release and marks it known without a second box. The
    // server must have seen at least two requests.
    commands->actSoftUpdateExecute(false);
    QVERIFY(done.wait());
    QVERIFY(commands->Upgrader()->UpdateKnown());
    QCOMPARE(m_boxes.Messages().size(), 1);
    QVERIFY(server.WaitForRequests(2));
    m_boxes.Clear();
}

QTEST_MAIN(MainDataCommandsTest)
#include "MainDataCommandsTest.moc"
