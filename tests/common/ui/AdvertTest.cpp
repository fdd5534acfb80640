// The message line and the picture advert against a loopback server: what they fetch, store,
// cache and show, and what a click opens.
#include "AdImage.h"
#include "AdTextLink.h"
#include "AppGlobals.h"
#include "DbIni.h"
#include "IniUtils.h"
#include "LoopbackServer.h"
#include "PictureBytes.h"
#include "QzREST.h"
#include "TestSupport.h"
#include "qzUtils.h"

#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

#include <memory>

// Each test starts from fresh folders and a new user store made by init, with the URL opener
// replaced by one that records the address in m_opened and reports success, so clicks are checked
// without the desktop opening anything; cleanup undoes this in reverse order.
class AdvertTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void picturesAndListAreStoredAndShown();
    void cachedAdvertsShowWithoutDownload_data();
    void cachedAdvertsShowWithoutDownload();
    void unfitPictureIsNotStored_data();
    void unfitPictureIsNotStored();

    void messageLineScrollsItsList();
    void messageLinePausesUnderTheMouse();
    void messageLineWithoutHostAsksNothing();
    void clickOpensOnlyWebLinks_data();
    void clickOpensOnlyWebLinks();

private:
    static QByteArray Jpeg(Qt::GlobalColor color) { return PictureBytes("JPEG", color, 36, 12); }
    static std::string Str(const QByteArray &bytes) { return bytes.toStdString(); }
    // Two adverts whose pictures are on Server.
    static std::string TwoAdverts(const LoopbackServer &server)
    {
        // Entries are key=value lines ended by CRLF and numbered per advert; ad2.staytime is not a
        // number, and picturesAndListAreStoredAndShown expects the stored list to carry 2 in its
        // place.
        return "ad1.image=" + server.Url("/pics/Red.jpg").toStdString()
               + "\r\nad1.text=红\r\nad1.url=http://red.example.test/\r\nad1.staytime=1\r\n"
                 "ad2.image="
               + server.Url("/pics/blue.jpg").toStdString()
               + "\r\nad2.text=蓝\r\nad2.url=http://blue.example.test/\r\nad2.staytime=x\r\n";
    }
    static QString ListUrl(const LoopbackServer &server)
    {
        // The server records this query; the first request is checked to carry softid 96.
        return server.Url("/data/ad/softad.asp") + QStringLiteral("?softid=96&ver=1.6");
    }
    static bool Stored(const QString &file)
    {
        QImage picture;
        // True only when the "ad" section of the user store holds something under that key that
        // reads as a picture.
        return TryReadIniPicture(*UserIni, QStringLiteral("ad"), file, picture);
    }
    // The stored copy of the list, kept under the key ad.dat; empty when there is none.
    static QString Cache() { return UserIni->ReadString(QStringLiteral("ad"), QStringLiteral("ad.dat"), QString()); }
    // Runs the picture advert until its list is there and the first advert is shown.
    static void StartAndShow(TAdImage &image, const QString &url)
    {
        image.AdHostUrl = url;
        image.SetActive(true);
        // Polls for up to 5000 ms. A pixmap appears only after a list was taken, from the server
        // or from the store, and an advert with a stored picture was shown.
        QTRY_VERIFY_WITH_TIMEOUT(!image.pixmap().isNull(), 5000);
    }
    // The list of two adverts, a red picture and Blue.
    static void ServeTwoAdverts(LoopbackServer &server, const QByteArray &blue)
    {
        // Three paths, so a full download makes three requests: the list, then the two pictures it
        // names.
        server.Serve("/data/ad/softad.asp", {200, TwoAdverts(server), {}});
        server.Serve("/pics/Red.jpg", {200, Str(Jpeg(Qt::red)), {}});
        server.Serve("/pics/blue.jpg", {200, Str(blue), {}});
    }
    // Serves the two adverts and lets an advert store them.
    void StoreTwoAdverts()
    {
        // The server and the advert end with this call, but the pictures and the list stay in the
        // user store, which the later steps of a test read as the cache.
        LoopbackServer server;
        ServeTwoAdverts(server, Jpeg(Qt::blue));
        TAdImage image;
        StartAndShow(image, ListUrl(server));
    }
    // A message line on a shown panel of 300 x 20 pixels; the panel owns the line.
    static TAdTextLink *NewMessageLine(QWidget &panel)
    {
        // The width of 300 is the right edge that the tests compare label positions against.
        panel.resize(300, 20);
        panel.show();
        auto *link = new TAdTextLink(&panel);
        link->SetAppName(QStringLiteral("vqm"));
        link->SetPanel(&panel);
        return link;
    }
    static void Click(QWidget *widget, const QPoint &at)
    {
        // The release carries no buttons, since none is held once it is let go.
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }

    // Made anew by init; cleanup drops it only after FreeQzUtils has let go of the stores.
    std::unique_ptr<ScopedTestFolders> m_folders;
    // Addresses the test opener received, in order.
    QStringList m_opened;
};

void AdvertTest::initTestCase()
{
    // Set once, before any advert asks a server.
    SetHttpTimeouts({2000, 1000, 1000});
}

void AdvertTest::init()
{
    // The folders come first, so InitAppDataDir places the user store inside them.
    m_folders = std::make_unique<ScopedTestFolders>();
    InitAppDataDir(QStringLiteral("vqm"));
    m_opened.clear();
    // Returning true reports the address as opened; clickOpensOnlyWebLinks swaps in an opener that
    // returns false to get the warning box.
    TShareFunc::SetUrlOpener([this](const QString &url) {
        m_opened << url;
        return true;
    });
}

void AdvertTest::cleanup()
{
    // An empty opener puts back the default for the next test.
    TShareFunc::SetUrlOpener({});
    FreeQzUtils();
    m_folders.reset();
}

void AdvertTest::picturesAndListAreStoredAndShown()
{
    LoopbackServer server;
    ServeTwoAdverts(server, Jpeg(Qt::blue));

    TAdImage image;
    StartAndShow(image, ListUrl(server));
    QCOMPARE(TAdImage::List().size(), 2);
    // The pictures are stored under names made from the advert's number, and the cached list
    // points at those names instead of the server's addresses.
    QVERIFY(Stored(QStringLiteral("~ad1.jpg")));
    QVERIFY(Stored(QStringLiteral("~ad2.jpg")));
    QCOMPARE(Cache(), QStringLiteral("ad1.image=~ad1.jpg\r\nad1.text=红\r\nad1.url=http://red.example.test/\r\n"
                                     "ad1.staytime=1\r\nad2.image=~ad2.jpg\r\nad2.text=蓝\r\n"
                                     "ad2.url=http://blue.example.test/\r\nad2.staytime=2\r\n"));
    // Unsigned, to match the size type of Requests; three means each picture was fetched once.
    QCOMPARE(server.Requests().size(), 3u);
    QCOMPARE(server.Requests()[0].params.find("softid")->second, std::string("96"));

    // The rotation begins with the second advert: its picture, tip and page.
    QCOMPARE(image.pixmap().toImage().pixelColor(18, 6).blue() > 200, true);
    // The tip is the advert's text and AdLinkUrl is its page; a click hands that page to the
    // opener.
    QCOMPARE(image.toolTip(), QStringLiteral("蓝"));
    QCOMPARE(image.AdLinkUrl, QStringLiteral("http://blue.example.test/"));
    Click(&image, QPoint(2, 2));
    QCOMPARE(m_opened, QStringList{QStringLiteral("http://blue.example.test/")});
}

void AdvertTest::cachedAdvertsShowWithoutDownload_data()
{
    QTest::addColumn<bool>("unreachable");
    // "no list address" leaves AdHostUrl empty; "server down" points it at a loopback port nothing
    // listens on.
    QTest::newRow("no list address") << false;
    QTest::newRow("server down") << true;
}

void AdvertTest::cachedAdvertsShowWithoutDownload()
{
    QFETCH(bool, unreachable);
    // The first download fills the store; this run must then show the adverts from the store
    // alone.
    StoreTwoAdverts();
    const QString cache = Cache();

    TAdImage image;
    StartAndShow(image, unreachable ? QStringLiteral("http://127.0.0.1:%1/data/ad/softad.asp").arg(ClosedLoopbackPort())
                                    : QString());
    QCOMPARE(TAdImage::List().size(), 2);
    // The list came from the cache, so the image entry is the stored name, not an address.
    QCOMPARE(TAdImage::List().at(1).image, QStringLiteral("~ad2.jpg"));
    QCOMPARE(image.toolTip(), QStringLiteral("蓝"));
    // Nothing was downloaded, so nothing was written back.
    QCOMPARE(Cache(), cache);
}

void AdvertTest::unfitPictureIsNotStored_data()
{
    QTest::addColumn<QByteArray>("blue");
    QByteArray padded = Jpeg(Qt::blue);
    // Still a picture that loads, but more than an advert may bring.
    padded += QByteArray(1024 * 1024 + 1 - padded.size(), '\0');
    // Zeros bring the total to 1024 * 1024 + 1 bytes: for a JPEG of n bytes, 1048577 − n of them,
    // one byte over 1 MiB.
    QTest::newRow("over 1 MiB") << padded;
    // "not JPEG" loads as a picture but in another format; "empty" sends no bytes at all.
    QTest::newRow("not JPEG") << PictureBytes("PNG", Qt::blue);
    QTest::newRow("empty") << QByteArray();
}

void AdvertTest::unfitPictureIsNotStored()
{
    QFETCH(QByteArray, blue);
    // Storing first and then deleting ~ad2.jpg means only the new download could put the blue
    // picture back.
    StoreTwoAdverts();
    const QString cache = Cache();
    UserIni->DeleteKey(QStringLiteral("ad"), QStringLiteral("~ad2.jpg"));

    LoopbackServer server;
    ServeTwoAdverts(server, blue);
    TAdImage image;
    image.AdHostUrl = ListUrl(server);
    image.SetActive(true);
    // Waits until the list and both pictures were asked for, so the checks below follow the
    // attempt to fetch the unfit picture.
    QVERIFY(server.WaitForRequests(3));
    QTRY_VERIFY(!image.pixmap().isNull());
    QVERIFY(!Stored(QStringLiteral("~ad2.jpg")));
    // Not every advert has its picture: the cache stays as it was.
    QCOMPARE(Cache(), cache);
    // The advert without picture is passed over: the first one shows.
    QCOMPARE(image.toolTip(), QStringLiteral("红"));
}

void AdvertTest::messageLineScrollsItsList()
{
    LoopbackServer server;
    // Of the four entries, the one for "ssq" is dropped as another program's; the one without
    // "soft" and the one with the empty message are kept, which makes three.
    server.Serve("/cfg/msg", {200, R"([{"soft":"vqm","msg":"第一条","url":"http://one.example.test/","hint":"一"},)"
                                   R"({"soft":"ssq","msg":"别的软件"},{"msg":""},{"msg":"第三条","hint":"三"}])",
                              {}});
    QWidget panel;
    TAdTextLink *link = NewMessageLine(panel);
    link->AdHostUrl = server.Url("/cfg/msg");
    link->SetActive(true);
    // Active before any list is there: the empty label waits 5 px inside the panel's right edge of
    // 300.
    QCOMPARE(link->Label()->x(), 295);
    QTRY_COMPARE(TAdTextLink::List().size(), 3);
    // The app name given by NewMessageLine goes out as the app parameter.
    QCOMPARE(server.Requests()[0].params.find("app")->second, std::string("vqm"));

    // Step by step from here.
    link->SetActive(false);
    QLabel *label = link->Label();
    // Ticks until the first message is taken up; a new message starts at x 300, and each tick
    // moves it 3 px left, as 300 to 297 below.
    while (label->text().isEmpty())
        link->TimerTick();
    QCOMPARE(label->text(), QStringLiteral("第一条"));
    QCOMPARE(label->toolTip(), QStringLiteral("一"));
    QCOMPARE(link->adUrl, QStringLiteral("http://one.example.test/"));
    QCOMPARE(label->x(), 300);
    link->TimerTick();
    QCOMPARE(label->x(), 297);

    // Once wholly out at the left, the next message comes in at the right; an empty one is passed.
    label->move(-label->width() + 2, label->y());
    // The label's right edge was at 2; the tick moves it 3 px to −1, wholly out, so the next
    // message, the empty one, enters at 300.
    link->TimerTick();
    QCOMPARE(label->x(), 300);
    QVERIFY(label->text().isEmpty());
    // The empty message is passed on this tick, and 第三条 is third in the kept list, so its index is
    // 2.
    link->TimerTick();
    QCOMPARE(label->text(), QStringLiteral("第三条"));
    QCOMPARE(label->x(), 300);
    QCOMPARE(link->Index, 2);
}

void AdvertTest::messageLinePausesUnderTheMouse()
{
    QWidget panel;
    TAdTextLink *link = NewMessageLine(panel);
    link->SetAdText(QStringLiteral("一条很长的消息"));
    QLabel *label = link->Label();
    // The label starts 10 px left of the panel.
    label->move(-10, 0);
    const auto move = [label](int x, int y) {
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), label->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    };
    move(5, 5); // on the part outside the panel
    QVERIFY(!link->Paused);
    // Label x 20 is panel x 10, inside the panel, which pauses the line.
    move(20, 5);
    QVERIFY(link->Paused);
    // While paused, a tick leaves x at −10.
    link->TimerTick();
    QCOMPARE(label->x(), -10);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    QVERIFY(!link->Paused);
    // Once the mouse has left, a tick moves the label by 3, to −13.
    link->TimerTick();
    QCOMPARE(label->x(), -13);
}

void AdvertTest::messageLineWithoutHostAsksNothing()
{
    QWidget panel;
    TAdTextLink *link = NewMessageLine(panel);
    // Without AdHostUrl the line still turns active.
    link->SetActive(true);
    QVERIFY(link->Active());
    link->SetActive(false);
    // Without a list the empty line waits at the right edge.
    for (int i = 0; i < 3; ++i) {
        // With nothing to show, the label stays at the right edge.
        link->TimerTick();
        QCOMPARE(link->Label()->x(), 300);
    }
    QVERIFY(TAdTextLink::List().isEmpty());
}

void AdvertTest::clickOpensOnlyWebLinks_data()
{
    QTest::addColumn<bool>("message"); // the message line, else the picture advert
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opens");
    QTest::newRow("picture: web page") << false << QStringLiteral("https://www.example.test/") << true;
    QTest::newRow("picture: short web page") << false << QStringLiteral("http://a") << true;
    QTest::newRow("picture: local file") << false << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("picture: program") << false << QStringLiteral("/usr/bin/xterm") << false;
    QTest::newRow("picture: empty") << false << QString() << false;
    QTest::newRow("message: web page") << true << QStringLiteral("http://www.example.test/") << true;
    QTest::newRow("message: eight characters") << true << QStringLiteral("http://a") << false;
    QTest::newRow("message: nine characters") << true << QStringLiteral("http://ab") << true;
    QTest::newRow("message: local file") << true << QStringLiteral("file:///etc/passwd") << false;
}

void AdvertTest::clickOpensOnlyWebLinks()
{
    QFETCH(bool, message);
    QFETCH(QString, url);
    QFETCH(bool, opens);
    QWidget panel;
    QWidget *advert = nullptr;
    QPoint at;
    if (message) {
        TAdTextLink *link = NewMessageLine(panel);
        link->SetAdText(QStringLiteral("消息"));
        link->adUrl = url;
        advert = link->Label();
        at = QPoint(2, 2);
    } else {
        auto *image = new TAdImage(&panel);
        image->resize(360, 36);
        image->AdLinkUrl = url;
        advert = image;
        at = QPoint(10, 10);
    }
    // The hand shows only over an advert whose click opens something.
    QEnterEvent enter(at, advert->mapTo(advert->window(), at), advert->mapToGlobal(at));
    QApplication::sendEvent(advert, &enter);
    QMouseEvent move(QEvent::MouseMove, at, advert->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(advert, &move);
    QCOMPARE(advert->cursor().shape(), opens ? Qt::PointingHandCursor : Qt::ArrowCursor);

    // A click opens through the recording opener only when opens is true.
    Click(advert, at);
    QCOMPARE(m_opened, opens ? QStringList{url} : QStringList{});

    // An address the desktop cannot open is named for the user.
    ScopedMessageBoxes boxes;
    // The opener now reports failure; only an advert that would open shows a box, and its text
    // ends with the address on its own line.
    TShareFunc::SetUrlOpener([](const QString &) { return false; });
    Click(advert, at);
    QCOMPARE(boxes.Messages().size(), opens ? 1 : 0);
    if (opens)
        QVERIFY(boxes.LastText().endsWith(QStringLiteral("\r\n") + url));
}

// QTEST_MAIN makes the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is in this .cpp.
QTEST_MAIN(AdvertTest)
#include "AdvertTest.moc"
