// The help menu's windows offscreen: feedback against a loopback API host, About's texts and
// picture, and the other-programs tiles with what their buttons open.
#include "AboutForm.h"
#include "AppGlobals.h"
#include "AppPath.h"
#include "CancelProgress.h"
#include "DbIni.h"
#include "FeedbackForm.h"
#include "IniUtils.h"
#include "LoopbackServer.h"
#include "OtherSoftForm.h"
#include "PictureBytes.h"
#include "QzREST.h"
#include "TestSupport.h"
#include "WebHosts.h"
#include "qzUtils.h"
#include "unt_ShareVar2.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

class HelpWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void feedbackChecksComeFirstWithAnEmptyCaption();
    void feedbackReplyDecidesWhetherTheWindowCloses_data();
    void feedbackReplyDecidesWhetherTheWindowCloses();
    void feedbackWithoutHostSaysWhereToSetIt();
    void feedbackRequestsEndAtOnceWhenCancelled();

    void aboutShowsTheProductAndItsPicture();
    void aboutSurvivesAMissingPicture();

    void tilesFollowTheInstalledStateAndOpenTheirAddresses();
    void withoutListOnlyTheWebSiteTileShows();
    void tilesWithNothingToOpenAreLeftOut();
    void whatNothingOpensOrStartsIsNamed();

private:
    void SetHosts(const QString &api, const QString &update)
    {
        TWebHosts hosts;
        hosts.ApiHost = api;
        hosts.UpdateHost = update;
        hosts.WebSite = QStringLiteral("www.example.test");
        SetWebHosts(hosts);
    }
    static QString Host(const LoopbackServer &server) { return QStringLiteral("127.0.0.1:%1").arg(server.Port()); }
    // A program of the maker's installed here as Id: its "exe" file names Path, which is made an
    // executable script when Exists.
    static void Install(const QString &id, const QString &path, bool exists)
    {
        if (exists) {
            QFile exe(path);
            QVERIFY(exe.open(QIODevice::WriteOnly));
            exe.write("#!/bin/sh\n");
            exe.close();
            exe.setPermissions(exe.permissions() | QFileDevice::ExeOwner);
        }
        const QString dir = AppPath::MakerDataDir() + QLatin1Char('/') + id;
        QVERIFY(QDir().mkpath(dir));
        QFile file(dir + QStringLiteral("/exe"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QFile::encodeName(path));
    }
    static QStringList Captions(const QWidget &form)
    {
        QStringList captions;
        for (int i = 0; const auto *button = form.findChild<QPushButton *>(QStringLiteral("btnSoft%1").arg(i)); ++i)
            captions << button->text();
        return captions;
    }
    static void Fill(TqzfmFeedback &form, const QString &mobile, const QString &captcha, const QString &comment)
    {
        ChildOf<QLineEdit>(&form, QStringLiteral("RzEdit1"))->setText(mobile);
        ChildOf<QLineEdit>(&form, QStringLiteral("RzEdit3"))->setText(captcha);
        ChildOf<QPlainTextEdit>(&form, QStringLiteral("RzMemo1"))->setPlainText(comment);
    }
    QStringList Paths(const LoopbackServer &server) const
    {
        QStringList paths;
        for (const auto &r : server.Requests())
            paths << QString::fromStdString(r.path);
        return paths;
    }

    std::unique_ptr<ScopedTestFolders> m_folders;
    std::unique_ptr<ScopedMessageBoxes> m_boxes;
    QStringList m_opened;
    TWebHosts m_savedHosts;
};

void HelpWindowsTest::init()
{
    m_savedHosts = WebHosts();
    SetHttpTimeouts({2000, 1000, 1000});
    m_folders = std::make_unique<ScopedTestFolders>();
    m_boxes = std::make_unique<ScopedMessageBoxes>();
    m_opened.clear();
    TShareFunc::SetUrlOpener([this](const QString &url) {
        m_opened << url;
        return true;
    });
}

void HelpWindowsTest::cleanup()
{
    TShareFunc::SetUrlOpener({});
    FreeQzUtils();
    m_boxes.reset();
    m_folders.reset();
    SetWebHosts(m_savedHosts);
}

void HelpWindowsTest::feedbackChecksComeFirstWithAnEmptyCaption()
{
    LoopbackServer server;
    server.Serve("/captcha", {200, PictureBytes("PNG").toStdString(), {{"Set-Cookie", "_captcha=k1"}}});
    SetHosts(Host(server), QString());
    TqzfmFeedback form;
    form.show();
    QVERIFY(m_boxes->Messages().isEmpty());
    QCOMPARE(form.CaptchaId, QStringLiteral("k1"));
    QVERIFY(!ChildOf<QLabel>(&form, QStringLiteral("Image1"))->pixmap().isNull());

    Fill(form, QStringLiteral("  "), QString(), QString());
    ChildOf<QPushButton>(&form, QStringLiteral("RzButton1"))->click();
    Fill(form, QStringLiteral("138"), QStringLiteral(" "), QString());
    ChildOf<QPushButton>(&form, QStringLiteral("RzButton1"))->click();
    Fill(form, QStringLiteral("138"), QStringLiteral("ab"), QStringLiteral("\n"));
    ChildOf<QPushButton>(&form, QStringLiteral("RzButton1"))->click();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("联系方式必须填写一个|请填写验证码!|请填写意见或建议!"));
    for (const auto &shown : m_boxes->Messages()) {
        QCOMPARE(shown.kind, TMsgKind::Information);
        QCOMPARE(shown.caption, QString());
    }
    QCOMPARE(Paths(server), QStringList{QStringLiteral("/captcha")});
    QVERIFY(form.isVisible());
}

void HelpWindowsTest::feedbackReplyDecidesWhetherTheWindowCloses_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("newCaptcha");
    QTest::newRow("error") << QStringLiteral(R"({"error":{"message":"验证码错误"}})") << 200
                           << QStringLiteral("验证码错误") << false << true;
    QTest::newRow("result") << QStringLiteral(R"({"result":"感谢您的反馈"})") << 200
                            << QStringLiteral("感谢您的反馈") << true << true;
    QTest::newRow("not JSON") << QStringLiteral("<html>ok</html>") << 200 << QString() << false << true;
    QTest::newRow("server error") << QStringLiteral(R"({"result":"x"})") << 500 << QString() << false << false;
}

void HelpWindowsTest::feedbackReplyDecidesWhetherTheWindowCloses()
{
    QFETCH(QString, reply);
    QFETCH(int, status);
    QFETCH(QString, shown);
    QFETCH(bool, closed);
    QFETCH(bool, newCaptcha);
    LoopbackServer server;
    server.Serve("/captcha", {200, PictureBytes("PNG").toStdString(), {{"Set-Cookie", "_captcha=k1"}}});
    server.Serve("/feedback", {status, reply.toStdString(), {}});
    SetHosts(Host(server), QString());
    TqzfmFeedback form;
    form.show();
    Fill(form, QStringLiteral("13800000000"), QStringLiteral("ab12"), QStringLiteral("建议"));
    ChildOf<QPushButton>(&form, QStringLiteral("RzButton1"))->click();

    QCOMPARE(m_boxes->Texts(), shown);
    QCOMPARE(form.isVisible(), !closed);
    QCOMPARE(form.result() == QDialog::Accepted, closed);
    QStringList paths = {QStringLiteral("/captcha"), QStringLiteral("/feedback")};
    if (newCaptcha)
        paths << QStringLiteral("/captcha");
    QCOMPARE(Paths(server), paths);
    // After a post the server has seen, the captcha text is asked again.
    QCOMPARE(ChildOf<QLineEdit>(&form, QStringLiteral("RzEdit3"))->text(), newCaptcha ? QString() : QStringLiteral("ab12"));
}

// Without an API host neither the captcha nor the post is asked for: the window says, as a
// warning, that no server is set and where, both when it opens and when the user submits.
void HelpWindowsTest::feedbackWithoutHostSaysWhereToSetIt()
{
    SetHosts(QString(), QString());
    TqzfmFeedback form;
    form.show();
    const QString told = QStringLiteral("对不起，尚未设置意见反馈服务器，无法获取验证码和提交意见！\r\n"
                                        "请在下面文件的 [SYSTEM] 节中设置 ApiHost：\r\n\r\n")
                         + QDir::toNativeSeparators(ProgramIniFile());
    QCOMPARE(m_boxes->Texts(), told);
    QCOMPARE(m_boxes->Messages().first().kind, TMsgKind::Warning);
    QVERIFY(form.CaptchaId.isEmpty());
    Fill(form, QString(), QString(), QString());
    ChildOf<QPushButton>(&form, QStringLiteral("RzButton1"))->click();
    QCOMPARE(m_boxes->Messages().size(), 2);
    QCOMPARE(m_boxes->LastText(), told);
    QCOMPARE(m_boxes->Messages().last().kind, TMsgKind::Warning);
    QVERIFY(form.isVisible());
}

// The post and the captcha run beside the window's events under the progress window: its "取消",
// pressed while a slow server drips the reply, ends the request at once, and the window stays as
// it was (typed texts, captcha and its id) without a word.
void HelpWindowsTest::feedbackRequestsEndAtOnceWhenCancelled()
{
    LoopbackServer server;
    LoopbackServer::Reply captcha{200, PictureBytes("PNG").toStdString(), {{"Set-Cookie", "_captcha=k1"}}};
    server.Serve("/captcha", captcha);
    LoopbackServer::Reply post{200, R"({"result":"感谢您的反馈"})" + std::string(200, ' '), {}};
    post.dripMs = 50; // some 10 s for the whole reply
    server.Serve("/feedback", post);
    SetHosts(Host(server), QString());
    TqzfmFeedback form;
    form.show();
    QCOMPARE(form.CaptchaId, QStringLiteral("k1"));
    Fill(form, QStringLiteral("13800000000"), QStringLiteral("ab12"), QStringLiteral("建议"));
    const auto cancelled = [&](size_t requests, const std::function<void()> &act) {
        CancelProgress cancel([&server, requests] { return server.Requests().size() >= requests; });
        act();
        return cancel.Pressed();
    };
    QCOMPARE(cancelled(2, [&] { ChildOf<QPushButton>(&form, QStringLiteral("RzButton1"))->click(); }), 1);
    QVERIFY(server.WaitForRepliesCutShort(1));
    QVERIFY(form.isVisible());
    QCOMPARE(ChildOf<QLineEdit>(&form, QStringLiteral("RzEdit3"))->text(), QStringLiteral("ab12"));

    // A new captcha, cut off: the one shown stays with its id.
    captcha.headers = {{"Set-Cookie", "_captcha=k2"}};
    captcha.dripMs = 50;
    server.Serve("/captcha", captcha);
    QCOMPARE(cancelled(3, [&] { form.Image1Click(); }), 1);
    QVERIFY(server.WaitForRepliesCutShort(2));
    QCOMPARE(form.CaptchaId, QStringLiteral("k1"));
    QVERIFY(!ChildOf<QLabel>(&form, QStringLiteral("Image1"))->pixmap().isNull());
    QCOMPARE(Paths(server), (QStringList{QStringLiteral("/captcha"), QStringLiteral("/feedback"), QStringLiteral("/captcha")}));
    QVERIFY(m_boxes->Messages().isEmpty());
}

void HelpWindowsTest::aboutShowsTheProductAndItsPicture()
{
    SetHosts(QString(), QString());
    InitAppDataDir(QStringLiteral("vqm"));
    QVERIFY(WriteIniPicture(*UserIni, QStringLiteral("image"), QStringLiteral("wx.jpg"), PictureBytes("JPEG")));
    TfrmAbout form;
    form.SetReleaseDate(QStringLiteral("2026-12-01"));
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("关于 七乐彩缩水过滤专家"));
    QCOMPARE(ChildOf<QLabel>(&form, QStringLiteral("lblProductName"))->text(), QStringLiteral("七乐彩缩水过滤专家"));
    QCOMPARE(ChildOf<QLabel>(&form, QStringLiteral("lblVersion"))->text(), QStringLiteral("版本号: V1.6"));
    QCOMPARE(ChildOf<QLabel>(&form, QStringLiteral("lbl2"))->text(), QStringLiteral("软件发布时间:2026-12-01"));
    QVERIFY(ChildOf<QLabel>(&form, QStringLiteral("urlHomePage"))->text().contains(QStringLiteral(">http://www.example.test<")));
    QVERIFY(!ChildOf<QLabel>(&form, QStringLiteral("sImage1"))->pixmap().isNull());
    for (const char *name : {"sImage1", "lblScan", "lblSite", "urlHomePage", "mmoContact"})
        QVERIFY2(ChildOf<QWidget>(&form, QString::fromLatin1(name))->isVisible(), name);
    form.urlHomePageClick();
    QCOMPARE(m_opened, QStringList{QStringLiteral("http://www.example.test")});
    ChildOf<QPushButton>(&form, QStringLiteral("RzButton2"))->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

void HelpWindowsTest::aboutSurvivesAMissingPicture()
{
    SetHosts(QString(), QString());
    // First without any user store, then with a store that holds no picture: no empty box shows.
    for (bool store : {false, true}) {
        if (store)
            InitAppDataDir(QStringLiteral("vqm"));
        TfrmAbout form;
        form.show();
        QVERIFY(ChildOf<QLabel>(&form, QStringLiteral("sImage1"))->pixmap().isNull());
        QCOMPARE(ChildOf<QLabel>(&form, QStringLiteral("lblVersion"))->text(), QStringLiteral("版本号: V1.6"));
        QVERIFY(!ChildOf<QWidget>(&form, QStringLiteral("sImage1"))->isVisible());
        QVERIFY(!ChildOf<QWidget>(&form, QStringLiteral("lblScan"))->isVisible());
        QVERIFY(ChildOf<QWidget>(&form, QStringLiteral("urlHomePage"))->isVisible());
    }
    // Without a web site no blank address nor empty memo shows either.
    SetWebHosts(TWebHosts());
    TfrmAbout form;
    form.show();
    for (const char *name : {"sImage1", "lblScan", "lblSite", "urlHomePage", "mmoContact"})
        QVERIFY2(!ChildOf<QWidget>(&form, QString::fromLatin1(name))->isVisible(), name);
    QVERIFY(ChildOf<QWidget>(&form, QStringLiteral("lblProductName"))->isVisible());
    QVERIFY(form.height() <= 281);
    QVERIFY(m_boxes->Messages().isEmpty());
}

void HelpWindowsTest::tilesFollowTheInstalledStateAndOpenTheirAddresses()
{
    // "ssq" is installed, "dlt" was but its program is gone, "k3" never was.
    const QString program = m_folders->ProgramFile(QStringLiteral("ssq-expert"));
    Install(QStringLiteral("ssq"), program, true);
    Install(QStringLiteral("dlt"), program + QStringLiteral(".old"), false);
    LoopbackServer server;
    server.Serve("/inf/soft.json",
                 {200, R"([{"id":"ssq","name":"双色球"},{"id":"dlt","name":"大乐透"},{"id":"k3","name":"快3"}])", {}});
    SetHosts(QString(), Host(server));

    TfmqzSoft form;
    form.show();
    QStringList captions;
    for (int i = 0; i < 4; ++i)
        captions << ChildOf<QPushButton>(&form, QStringLiteral("btnSoft%1").arg(i))->text();
    QCOMPARE(captions, (QStringList{"打开软件", "下载软件", "下载软件", "打开网站"}));
    QCOMPARE(ChildOf<QPushButton>(&form, QStringLiteral("btnSoft0"))->toolTip(), program);
    QCOMPARE(form.height(), 225);

    ChildOf<QPushButton>(&form, QStringLiteral("btnSoft2"))->click();
    ChildOf<QPushButton>(&form, QStringLiteral("btnSoft3"))->click();
    QCOMPARE(m_opened, (QStringList{"http://www.example.test/down/qzk3.exe", "http://www.example.test/"}));
}

void HelpWindowsTest::withoutListOnlyTheWebSiteTileShows()
{
    SetHosts(QString(), QString());
    TfmqzSoft form;
    form.show();
    QCOMPARE(ChildOf<QPushButton>(&form, QStringLiteral("btnSoft0"))->text(), QStringLiteral("打开网站"));
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnSoft1")));
    QCOMPARE(form.height(), 135);
}

void HelpWindowsTest::tilesWithNothingToOpenAreLeftOut()
{
    LoopbackServer server;
    server.Serve("/inf/soft.json", {200, R"([{"id":"ssq","name":"双色球"},{"id":"k3","name":"快3"}])", {}});
    const struct {
        const char *what;
        bool site, installed;
        QStringList captions;
    } cases[] = {
        {"everything", true, true, {"打开软件", "下载软件", "打开网站"}},
        // Without a web site there is no download address and no site to open.
        {"no web site", false, true, {"打开软件"}},
        {"no web site, nothing installed", false, false, {}},
    };
    for (const auto &c : cases) {
        TWebHosts hosts;
        hosts.UpdateHost = Host(server);
        hosts.WebSite = c.site ? QStringLiteral("www.example.test") : QString();
        SetWebHosts(hosts);
        QDir(AppPath::MakerDataDir()).removeRecursively();
        if (c.installed)
            Install(QStringLiteral("ssq"), m_folders->ProgramFile(QStringLiteral("ssq-expert")), true);
        TfmqzSoft form;
        form.show();
        QCOMPARE(Captions(form), c.captions);
        // With no tile at all the window says why, and where the address is set.
        QLabel *note = form.findChild<QLabel *>(QStringLiteral("lblNoSoft"));
        QCOMPARE(note != nullptr, c.captions.isEmpty());
        if (note) {
            QVERIFY(note->isVisible());
            QVERIFY(note->text().startsWith(QStringLiteral("尚未设置澜岳网站的地址")));
            QVERIFY(note->text().contains(QStringLiteral("[SYSTEM] 节中设置 WebSite")));
            QVERIFY(note->text().endsWith(QStringLiteral("\r\n") + m_folders->IniFile()));
        }
    }
    QVERIFY(m_boxes->Messages().isEmpty());
}

void HelpWindowsTest::whatNothingOpensOrStartsIsNamed()
{
    LoopbackServer server;
    server.Serve("/inf/soft.json", {200, R"([{"id":"ssq","name":"双色球"},{"id":"k3","name":"快3"}])", {}});
    SetHosts(QString(), Host(server));
    // Installed, but a program that cannot run.
    const QString program = m_folders->ProgramFile(QStringLiteral("ssq-expert"));
    Install(QStringLiteral("ssq"), program, true);
    TfmqzSoft form;
    form.show();
    QCOMPARE(Captions(form), (QStringList{"打开软件", "下载软件", "打开网站"}));
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner));
    TShareFunc::SetUrlOpener([](const QString &) { return false; });
    const struct {
        int tile;
        QString named;
    } cases[] = {
        {0, program},
        {1, QStringLiteral("http://www.example.test/down/qzk3.exe")},
        {2, QStringLiteral("http://www.example.test/")},
    };
    for (const auto &c : cases) {
        m_boxes->Clear();
        ChildOf<QPushButton>(&form, QStringLiteral("btnSoft%1").arg(c.tile))->click();
        QCOMPARE(m_boxes->Messages().size(), 1);
        // The address or program on its own line, to be copied out of the box.
        QVERIFY2(m_boxes->LastText().endsWith(QStringLiteral("\r\n") + c.named), qPrintable(m_boxes->LastText()));
    }
    m_boxes->Clear();
}

QTEST_MAIN(HelpWindowsTest)
#include "HelpWindowsTest.moc"
