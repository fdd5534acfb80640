// The main window's adverts: the picture advert on the toolbar panel after Timer1, the message
// line in the status bar, and nothing asked of any server when no host is configured.
#include "AdImage.h"
#include "AdTextLink.h"
#include "AppGlobals.h"
#include "DbIni.h"
#include "IniUtils.h"
#include "LoopbackServer.h"
#include "MainAdverts.h"
#include "MainSetup.h"
#include "MainWindowEnv.h"
#include "PictureBytes.h"
#include "QzREST.h"
#include "WebHosts.h"
#include "unt_IniFile.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

// Tests of the main window's picture advert and message line. Each test runs inside a
// TMainWindowEnv that init begins and cleanup ends. The web hosts are reset on both sides, so no
// test inherits another's ApiHost.
class MainAdvertsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listAddressesFollowTheHosts();
    void windowShowsTheMessageLineAndThenThePictureAdvert();
    void withoutHostsOnlyTheCacheShows();

private:
    static TAdImage *PictureAdvert(QWidget *w) { return ChildOf<TAdImage>(w, QStringLiteral("AdImage")); }

    TMainWindowEnv m_env;
};

void MainAdvertsTest::initTestCase()
{
    // The HTTP time-outs are set once for the whole run, before any window or loopback server
    // exists.
    SetHttpTimeouts({2000, 1000, 1000});
    QString error;
    // The draws are loaded once for all tests; if loading fails, the whole test case stops with
    // the loader's own error text.
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
}

void MainAdvertsTest::init()
{
    // Each test starts with default hosts, so only a test that calls SetWebHosts itself gives the
    // adverts a server to ask.
    m_env.Begin();
    SetWebHosts(TWebHosts());
}

void MainAdvertsTest::cleanup()
{
    // The hosts are cleared before the environment ends. Any message box recorded during the test
    // then fails it.
    SetWebHosts(TWebHosts());
    m_env.End();
    QCOMPARE(m_env.Boxes.Messages().size(), 0);
}

void MainAdvertsTest::listAddressesFollowTheHosts()
{
    // With no data host, the picture advert list has no address at all. With a host, the fixed
    // path and query follow the host's trailing slash without a doubled slash.
    QCOMPARE(PictureAdvertListUrl(QString()), QString());
    QCOMPARE(PictureAdvertListUrl(QStringLiteral("http://data.example.test/")),
             QStringLiteral("http://data.example.test/data/ad/softad.asp?softid=96&ver=1.6"));
    // The message list address takes no parameter; it follows the global ApiHost. It is empty
    // while the hosts are default and becomes the cfg/msg path on that host once ApiHost is set.
    QCOMPARE(MessageListUrl(), QString());
    TWebHosts hosts;
    hosts.ApiHost = QStringLiteral("api.example.test");
    SetWebHosts(hosts);
    QCOMPARE(MessageListUrl(), QStringLiteral("http://api.example.test/cfg/msg"));
}

void MainAdvertsTest::windowShowsTheMessageLineAndThenThePictureAdvert()
{
    LoopbackServer server;
    // The loopback server answers the message list, the advert list and the picture. The advert
    // list's image entry points back at the same server, so the whole advert chain stays on the
    // machine.
    server.Serve("/cfg/msg", {200, R"([{"soft":"vqm","msg":"欢迎使用","url":"http://www.example.test/"}])", {}});
    server.Serve("/data/ad/softad.asp", {200, "ad1.image=" + server.Url("/ad.jpg").toStdString()
                                                  + "\r\nad1.text=广告\r\nad1.url=http://www.example.test/ad\r\n"
                                                    "ad1.staytime=5\r\n",
                                         {}});
    server.Serve("/ad.jpg", {200, PictureBytes("JPEG", Qt::green).toStdString(), {}});
    TWebHosts hosts;
    // ApiHost feeds the message line. The picture advert's list address comes from daturl in the
    // SYSTEM section, written before the window is made so it is in AdHostUrl once the window
    // exists.
    hosts.ApiHost = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    SetWebHosts(hosts);
    AppIni->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("daturl"), server.BaseUrl());

    auto w = TMainWindowEnv::NewWindow();
    auto *messagePanel = ChildOf<QLabel>(w.get(), QStringLiteral("rzpnlmsg"));
    auto *line = ChildOf<TAdTextLink>(messagePanel, QStringLiteral("AdTextLink"));
    // The line is active at once, but its text arrives later from the server, so the check polls
    // for up to 5 s.
    QVERIFY(line->Active());
    QTRY_COMPARE_WITH_TIMEOUT(line->adText(), QStringLiteral("欢迎使用"), 5000);
    QCOMPARE(line->Label()->parentWidget(), messagePanel);

    TAdImage *picture = PictureAdvert(w.get());
    QCOMPARE(picture->parentWidget(), ChildOf<QWidget>(w.get(), QStringLiteral("Panel4")));
    QCOMPARE(picture->size(), QSize(360, 36));
    QCOMPARE(picture->AdHostUrl, server.BaseUrl() + QStringLiteral("/data/ad/softad.asp?softid=96&ver=1.6"));
    // Timer1 is a one-shot 1000 ms timer. Once the pixmap has appeared, the timer must no longer
    // be active, which shows it has fired.
    auto *timer = ChildOf<QTimer>(w.get(), QStringLiteral("Timer1"));
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 1000);
    // The picture advert starts with Timer1, then shows its first advert at its next tick.
    QTRY_VERIFY_WITH_TIMEOUT(!picture->pixmap().isNull(), 8000);
    QVERIFY(!timer->isActive());
    // The tool tip and the link are taken from the ad1.text and ad1.url entries of the served
    // list.
    QCOMPARE(picture->toolTip(), QStringLiteral("广告"));
    QCOMPARE(picture->AdLinkUrl, QStringLiteral("http://www.example.test/ad"));
}

void MainAdvertsTest::withoutHostsOnlyTheCacheShows()
{
    // Adverts kept from an earlier run.
    InitAppDataDir(QStringLiteral("vqm"));
    // The cached picture and its ad.dat list are both stored in the user ini under the ad section.
    // The list's image entry names the key of the cached picture.
    QVERIFY(WriteIniPicture(*UserIni, QStringLiteral("ad"), QStringLiteral("~ad1.jpg"), PictureBytes("JPEG", Qt::green)));
    UserIni->WriteString(QStringLiteral("ad"), QStringLiteral("ad.dat"),
                         QStringLiteral("ad1.image=~ad1.jpg\r\nad1.text=旧广告\r\nad1.url=\r\nad1.staytime=5\r\n"));

    auto w = TMainWindowEnv::NewWindow();
    TAdImage *picture = PictureAdvert(w.get());
    // Without daturl or hosts, the picture advert has an empty host address yet still shows the
    // cached advert. The message line has no cache, so its text stays empty.
    QVERIFY(picture->AdHostUrl.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!picture->pixmap().isNull(), 8000);
    QCOMPARE(picture->toolTip(), QStringLiteral("旧广告"));
    auto *line = ChildOf<TAdTextLink>(w.get(), QStringLiteral("AdTextLink"));
    QVERIFY(line->AdHostUrl.isEmpty());
    QVERIFY(line->adText().isEmpty());
}

QTEST_MAIN(MainAdvertsTest)
#include "MainAdvertsTest.moc"
