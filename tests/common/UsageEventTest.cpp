#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "TestSupport.h"
#include "ga.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class UsageEventTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        m_params.TrackingId = QStringLiteral("UA-1-1");
        m_params.AppName = QStringLiteral("vqm");
        m_params.ClientId = QStringLiteral("c-1");
        m_params.UserId = QStringLiteral("u1");
        m_params.AppVersion = QStringLiteral("1.6.0.0");
        m_params.ScreenSize = QSize(1920, 1080);
    }
    void SetAnalyticsUrl(const QString &url)
    {
        TWebHosts hosts = WebHosts();
        hosts.AnalyticsUrl = url;
        SetWebHosts(hosts);
    }
    TUsageEventParams m_params;
};

TEST_F(UsageEventTest, UrlCarriesEveryValueInItsPlace)
{
    SetAnalyticsUrl(QStringLiteral("https://collect.example.test"));
    const QString common = QStringLiteral("https://collect.example.test/collect?v=1&t=event&tid=UA-1-1&ds=vqm&cid=c-1"
                                          "&uid=u1&sr=1920x1080&aid=vqm&av=1.6.0.0&an=vqm&ec=vqm");
    EXPECT_EQ(BuildUsageEventUrl(m_params, true), common + QStringLiteral("&sc=start&ea=open&cg1="));
    EXPECT_EQ(BuildUsageEventUrl(m_params, false), common + QStringLiteral("&sc=end&ea=close&cg1="));

    // Values cannot add parameters or break the request line.
    m_params.UserId = QStringLiteral("a&b=c d");
    EXPECT_TRUE(BuildUsageEventUrl(m_params, true).contains(QStringLiteral("&uid=a%26b%3Dc%20d&sr=")));
}

TEST_F(UsageEventTest, NothingIsBuiltWithoutAnEndpoint)
{
    EXPECT_TRUE(BuildUsageEventUrl(m_params, true).isEmpty());
    EXPECT_TRUE(BuildUsageEventUrl(m_params, false).isEmpty());
}

TEST_F(UsageEventTest, VersionIsSentWithItsBuildPartZero)
{
    struct Case {
        QString version;
        QString sent;
    } cases[] = {
        {QStringLiteral("1.5.1.3"), QStringLiteral("1.5.1.0")},
        {QStringLiteral("1.5.1"), QStringLiteral("1.5.1")},
        {QString(), QStringLiteral("1.6.0.0")}, // the program's own version
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        m_params.AppVersion = c.version;
        TGTag tag(m_params);
        EXPECT_EQ(tag.Params().AppVersion, c.sent);
    }
}

TEST_F(UsageEventTest, StartAndEndEventsReachTheEndpoint)
{
    LoopbackServer server;
    server.Serve("/collect", {200, "", {}});
    SetAnalyticsUrl(server.BaseUrl() + QStringLiteral("/"));
    {
        TGTag tag(m_params);
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    // The end event is done by the time the tag is gone.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].params.find("sc")->second, "start");
    EXPECT_EQ(requests[1].params.find("sc")->second, "end");
    EXPECT_EQ(requests[1].params.find("ea")->second, "close");
    EXPECT_EQ(requests[1].params.find("cid")->second, "c-1");
}

TEST_F(UsageEventTest, ClosingDoesNotWaitForAnEndpointThatDoesNotAnswer)
{
    LoopbackServer server;
    server.Serve("/collect", {200, "", {}, true});
    SetAnalyticsUrl(server.BaseUrl());
    SetHttpTimeouts({2000, 10000, 10000}); // only the close bound can end the wait
    {
        TGTag tag(m_params);
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    // The destructor returned while the server still holds both requests unanswered.
    EXPECT_TRUE(server.WaitForRequests(2));
    server.Release();
}

TEST_F(UsageEventTest, TheProcessEndsCleanlyWhileAnEventIsUnanswered)
{
    // The fetch thread outlives main here; the exit must stop it before the libraries clean up
    // under it, and must not wait for the stalled server.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoopbackServer *server = new LoopbackServer; // left running, as a remote server would be
            server->Serve("/collect", {200, "", {}, true});
            SetAnalyticsUrl(server->BaseUrl());
            TAnonymousThread::Start(BuildUsageEventUrl(m_params, true));
            server->WaitForRequests(1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AnonymousThreadTest, EmptyUrlIsDoneAtOnce)
{
    auto done = TAnonymousThread::Start(QString());
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

TEST(ProcessUtilsTest, FileVersionTextIsTheProgramsOwn)
{
    EXPECT_EQ(FileVersionText(QString(), true), QStringLiteral("1.6.0.0"));
    EXPECT_EQ(FileVersionText(QString(), false), QStringLiteral("1.6.0"));
    EXPECT_EQ(FileVersionText(QStringLiteral("/bin/sh"), true), QString());
}

// Waits (bounded) for a file a started program writes.
QString WaitForFile(const QString &name)
{
    for (int i = 0; i < 500 && !QFile::exists(name); ++i)
        QThread::msleep(10);
    QThread::msleep(50);
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

TEST(ProcessUtilsTest, ShellRunStartsInTheProgramsFolderOrTheCurrentOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tool")));
    const QString script = dir.filePath(QStringLiteral("tool/where.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\npwd > \"$1\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString out1 = dir.filePath(QStringLiteral("out1.txt"));
    ASSERT_TRUE(ShellRun(script, QLatin1Char('"') + out1 + QLatin1Char('"'), false));
    EXPECT_EQ(WaitForFile(out1), QDir(dir.filePath(QStringLiteral("tool"))).canonicalPath());

    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString out2 = dir.filePath(QStringLiteral("out2.txt"));
    ASSERT_TRUE(ShellRun(QStringLiteral("sh"), QStringLiteral("-c \"pwd > '%1'\"").arg(out2), true));
    EXPECT_EQ(WaitForFile(out2), QDir(dir.path()).canonicalPath());
    QDir::setCurrent(saved);

    EXPECT_FALSE(ShellRun(dir.filePath(QStringLiteral("missing")), QString(), false));
}

TEST(ProcessUtilsDeathTest, TerminateSelfEndsWithTheGivenCode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TerminateSelf(3), ::testing::ExitedWithCode(3), "");
}

} // namespace
