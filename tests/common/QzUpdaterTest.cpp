// The release check: its date rule, the addresses it asks, the hand-over file and the question.
#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "QzUpdater.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Only a year, month and day joined by dashes are accepted; one-digit months and days and blanks
// around the text are allowed. A clock part, another separator, a day that does not exist, a
// two-digit year or empty text give no date.
TEST(QzUpdater, DashDatesAreDatesOnly)
{
    struct Case {
        QString text;
        std::optional<QDate> date;
    } cases[] = {
        {QStringLiteral("2026-12-01"), QDate(2026, 12, 1)},
        {QStringLiteral("2026-1-5"), QDate(2026, 1, 5)},
        {QStringLiteral(" 2026-12-01 "), QDate(2026, 12, 1)},
        {QStringLiteral("2026-12-01 10:30:00"), std::nullopt}, // a clock part
        {QStringLiteral("2026-12-01T10:30:00"), std::nullopt},
        {QStringLiteral("2026/12/01"), std::nullopt},
        {QStringLiteral("2026-02-30"), std::nullopt},
        {QStringLiteral("26-12-01"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParseDashDate(c.text), c.date);
    }
}

// IsNewer is true only for a release dated strictly after the installed one; a release with a
// clock part, or an empty date on either side, is never newer.
TEST(QzUpdater, OnlyAStrictlyLaterReleaseIsNewer)
{
    struct Case {
        QString installed;
        QString released;
        bool newer;
    } cases[] = {
        {QStringLiteral("2026-12-01"), QStringLiteral("2026-12-02"), true},
        {QStringLiteral("2026-12-01"), QStringLiteral("2026-12-01"), false}, // the same release
        {QStringLiteral("2026-12-01"), QStringLiteral("2026-11-30"), false},
        {QStringLiteral("2026-12-01"), QStringLiteral("2027-01-01 00:00:00"), false},
        {QStringLiteral("2026-12-01"), QString(), false},
        {QString(), QStringLiteral("2027-01-01"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.installed + u'/' + c.released).toStdString());
        TQzUpdater updater;
        updater.SetVersionDate(c.installed);
        EXPECT_EQ(updater.IsNewer(c.released), c.newer);
    }
}

// Claim succeeds once until Forget; the state is process-wide, so the test ends with Forget to
// leave a clean state for the next test.
TEST(QzUpdater, QuestionIsClaimedOncePerRun)
{
    TNewVersionQuestion::Forget();
    EXPECT_TRUE(TNewVersionQuestion::Claim());
    EXPECT_FALSE(TNewVersionQuestion::Claim());
    TNewVersionQuestion::Forget();
    EXPECT_TRUE(TNewVersionQuestion::Claim());
    TNewVersionQuestion::Forget();
}

// Each test gets a fresh program directory, captured message boxes and a URL opener that only
// records its URLs and reports success.
class QzUpdaterNetTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        TNewVersionQuestion::Forget();
        TShareFunc::SetUrlOpener([this](const QString &url) {
            m_opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        // An empty opener is passed back so later tests do not call into this fixture after it is
        // gone.
        TShareFunc::SetUrlOpener({});
        TNewVersionQuestion::Forget();
        NetTest::TearDown();
    }
    // Points the API host at the given loopback server, keeping the other web hosts.
    void UseApiHost(const LoopbackServer &server)
    {
        TWebHosts hosts = WebHosts();
        hosts.ApiHost = QStringLiteral("127.0.0.1:%1").arg(server.Port());
        SetWebHosts(hosts);
    }
    // An updater set up as the main window sets it up.
    std::unique_ptr<TQzUpdater> NewUpdater()
    {
        auto updater = std::make_unique<TQzUpdater>();
        updater->SetVersionDate(QStringLiteral("2026-12-01"));
        updater->SetApp(QStringLiteral("vqm"));
        updater->SetVersion(QStringLiteral("1.6"));
        return updater;
    }
    // Runs one check to its end.
    static bool CheckAndWait(TQzUpdater &updater)
    {
        bool done = false;
        const auto connection = QObject::connect(&updater, &TQzUpdater::CheckDone, [&done] { done = true; });
        updater.Check();
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QObject::disconnect(connection);
        return done;
    }
    // Request paths in the order the server received them.
    static QStringList Paths(const LoopbackServer &server)
    {
        QStringList paths;
        for (const auto &r : server.Requests())
            paths << QString::fromStdString(r.path);
        return paths;
    }
    QString ConfigText() const
    {
        QFile file(TQzUpdater::UpgraderConfigFile());
        // An empty string when the hand-over file does not exist.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    static QString ExpectedConfig(const QString &app)
    {
        QString exe = QCoreApplication::applicationFilePath();
        // Backslashes in the program path are doubled, as JSON requires; the file ends with CRLF.
        exe.replace(u'\\', QStringLiteral("\\\\"));
        return QStringLiteral(R"({"app":"%1","exe":"%2","ver":"1.6"})").arg(app, exe) + QStringLiteral("\r\n");
    }

    ScopedProgramDir m_dir;
    ScopedMessageBoxes m_boxes;
    QStringList m_opened;
};

TEST_F(QzUpdaterNetTest, VersionedAddressAnswersFirst)
{
    LoopbackServer server;
    // The versioned address is the app name and version joined with dots under /cfg/updater.
    server.Serve("/cfg/updater.vqm.1.6", {200, R"({"time":"2026-12-01"})", {}});
    UseApiHost(server);
    auto updater = NewUpdater();
    ASSERT_TRUE(CheckAndWait(*updater));
    EXPECT_EQ(Paths(server), QStringList{QStringLiteral("/cfg/updater.vqm.1.6")});
    // An object at the versioned address ends the check there, and the app name takes on the
    // version.
    EXPECT_EQ(updater->App(), QStringLiteral("vqm.1.6"));
    EXPECT_EQ(ConfigText(), ExpectedConfig(QStringLiteral("vqm.1.6")));
    // The same release as the installed one: no question.
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(QzUpdaterNetTest, PlainAddressIsAskedWhenTheVersionedOneGivesNoObject)
{
    struct Case {
        const char *name;
        LoopbackServer::Reply versioned;
        bool served; // the versioned address exists at all
    } cases[] = {
        {"an array", {200, R"([{"time":"2099-01-01"}])", {}}, true},
        {"plain text", {200, "no such program", {}}, true},
        {"not found", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        if (c.served)
            server.Serve("/cfg/updater.vqm.1.6", c.versioned);
        server.Serve("/cfg/updater.vqm", {200, R"({"time":"2026-11-30","note":"older"})", {}});
        UseApiHost(server);
        // The file is removed between cases so that each case's write can be seen on its own.
        QFile::remove(TQzUpdater::UpgraderConfigFile());
        auto updater = NewUpdater();
        ASSERT_TRUE(CheckAndWait(*updater));
        EXPECT_EQ(Paths(server), (QStringList{QStringLiteral("/cfg/updater.vqm.1.6"), QStringLiteral("/cfg/updater.vqm")}));
        // After falling back to the plain address, the app name keeps no version, and the older
        // release asks nothing.
        EXPECT_EQ(updater->App(), QStringLiteral("vqm"));
        EXPECT_EQ(ConfigText(), ExpectedConfig(QStringLiteral("vqm")));
        EXPECT_TRUE(m_boxes.Messages().isEmpty());
    }
}

TEST_F(QzUpdaterNetTest, NoReleaseInformationWritesNothing)
{
    LoopbackServer server;
    server.Serve("/cfg/updater.vqm", {200, "[]", {}});
    UseApiHost(server);
    auto updater = NewUpdater();
    ASSERT_TRUE(CheckAndWait(*updater));
    // Both addresses were asked: the versioned one is not served and the plain one gives an empty
    // array.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(QFile::exists(TQzUpdater::UpgraderConfigFile()));
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(QzUpdaterNetTest, NewerReleaseAsksAndUpgradeOpensTheDownloadPage)
{
    struct Case {
        const char *name;
        const char *time;
        int answer;
        bool asked;
        bool opened;
    } cases[] = {
        {"升级", "2026-12-02", IDYES, true, true},
        {"稍候提醒", "2027-03-01", IDNO, true, false},
        {"same day", "2026-12-01", IDYES, false, false},
        {"a clock part", "2027-03-01 08:00:00", IDYES, false, false},
        {"no time", nullptr, IDYES, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNewVersionQuestion::Forget();
        m_boxes.Clear();
        m_opened.clear();
        LoopbackServer server;
        const std::string body = c.time ? std::string(R"({"time":")") + c.time + "\"}" : std::string("{}");
        server.Serve("/cfg/updater.vqm.1.6", {200, body, {}});
        UseApiHost(server);
        auto updater = NewUpdater();
        // An answer is queued only for cases that expect a question.
        if (c.asked)
            m_boxes.QueueAnswer(c.answer);
        ASSERT_TRUE(CheckAndWait(*updater));
        // The file is written whatever the release.
        EXPECT_EQ(ConfigText(), ExpectedConfig(QStringLiteral("vqm.1.6")));
        ASSERT_EQ(m_boxes.Messages().size(), c.asked ? 1 : 0);
        if (c.asked) {
            const auto &shown = m_boxes.Messages().first();
            EXPECT_EQ(shown.caption, QStringLiteral("升级提示"));
            EXPECT_EQ(shown.text, QStringLiteral("已有新版软件发布，是否现在升级？"));
            EXPECT_EQ(shown.buttonTexts, (QStringList{QStringLiteral("升级"), QStringLiteral("稍候提醒")}));
        }
        // Only a yes answer opens the web site's page; a no, or no question at all, opens nothing.
        EXPECT_EQ(m_opened, c.opened ? QStringList{QStringLiteral("http://www.example.test/")} : QStringList{});
    }
}

TEST_F(QzUpdaterNetTest, TheUserIsOfferedOnlyAPageThatExistsAndToldWhenNothingOpensIt)
{
    const struct {
        const char *name;
        // Without a site the user is only told about the release; when the opener fails, a second
        // box shows the address to open by hand.
        bool site;        // a web site to get the new version from
        bool openerWorks;
        QStringList texts; // what the user is shown
    } cases[] = {
        {"no page: told, not asked", false, true, {"已有新版软件发布！"}},
        {"a page the desktop opens", true, true, {"已有新版软件发布，是否现在升级？"}},
        {"a page nothing opens", true, false,
         {"已有新版软件发布，是否现在升级？", "没有找到能打开下面网页的程序，请手动打开：\r\n\r\nhttp://www.example.test/"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TNewVersionQuestion::Forget();
        m_boxes.Clear();
        LoopbackServer server;
        server.Serve("/cfg/updater.vqm.1.6", {200, R"({"time":"2099-01-01"})", {}});
        UseApiHost(server);
        TWebHosts hosts = WebHosts();
        hosts.WebSite = c.site ? QStringLiteral("www.example.test") : QString();
        SetWebHosts(hosts);
        // The opener captures the case by reference; it stays valid because it is used only within
        // this iteration.
        TShareFunc::SetUrlOpener([&c](const QString &) { return c.openerWorks; });
        m_boxes.QueueAnswer(IDYES);
        auto updater = NewUpdater();
        ASSERT_TRUE(CheckAndWait(*updater));
        QStringList texts;
        for (const auto &shown : m_boxes.Messages())
            texts << shown.text;
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(QzUpdaterNetTest, AskedOnlyOncePerRun)
{
    LoopbackServer server;
    server.Serve("/cfg/updater.vqm.1.6", {200, R"({"time":"2099-01-01"})", {}});
    UseApiHost(server);
    m_boxes.QueueAnswer(IDNO);
    // The second updater still asks the server, but the question has already been claimed in this
    // run, so only one box is shown.
    ASSERT_TRUE(CheckAndWait(*NewUpdater()));
    ASSERT_TRUE(CheckAndWait(*NewUpdater()));
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(m_boxes.Messages().size(), 1);
}

TEST_F(QzUpdaterNetTest, NoApiHostAsksNothing)
{
    // Without UseApiHost the check sends no request and writes no file.
    LoopbackServer server;
    server.Serve("/cfg/updater.vqm.1.6", {200, R"({"time":"2099-01-01"})", {}});
    auto updater = NewUpdater();
    ASSERT_TRUE(CheckAndWait(*updater));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(QFile::exists(TQzUpdater::UpgraderConfigFile()));
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(QzUpdaterNetTest, ConfigurationEscapesWhatJsonRequires)
{
    auto updater = NewUpdater();
    updater->SetApp(QStringLiteral("七乐\\彩"));
    updater->SaveUpgraderConfig();
    EXPECT_EQ(ConfigText(), ExpectedConfig(QStringLiteral("\\u4e03\\u4e50\\\\\\u5f69")));

    // A data folder that cannot be written is no error.
    ScopedCommonDataDir gone;
    // With the data folder removed, saving fails quietly and leaves no file behind.
    QDir(gone.Path()).removeRecursively();
    updater->SaveUpgraderConfig();
    EXPECT_FALSE(QFile::exists(TQzUpdater::UpgraderConfigFile()));
}

TEST_F(QzUpdaterNetTest, ClosingTheUpdaterDoesNotWaitForItsCheck)
{
    LoopbackServer server;
    // The reply is held back until Release, so the check is still waiting when the updater is
    // destroyed.
    LoopbackServer::Reply stalled{200, R"({"time":"2099-01-01"})", {}, true};
    server.Serve("/cfg/updater.vqm.1.6", stalled);
    UseApiHost(server);
    {
        auto updater = NewUpdater();
        updater->Check();
        ASSERT_TRUE(server.WaitForRequests(1));
    } // gone while its thread waits for the reply
    server.Release();
    // The check ends on its own; what it finds is not shown to anyone.
    QElapsedTimer clock;
    clock.start();
    // Events are pumped for 500 ms so that any late result of the check would have a chance to
    // show a box.
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

} // namespace
