// The feedback exchange and the maker's other programs: the submit checks, the reply rules, the
// captcha's cookie, the multipart form as it goes over the wire, the program list and where an
// installed program is found.
#include "AppPath.h"
#include "Feedback.h"
#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "OtherSoft.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "WebHosts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Reply = LoopbackServer::Reply;

QString Host(int port)
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

TEST(FeedbackCheck, ChecksRunInOrderAndBlanksCountAsEmpty)
{
    struct Case {
        const char *what;
        TFeedbackInput input;
        QString message;
    };
    const QString noContact = QStringLiteral("联系方式必须填写一个");
    const QString noCaptcha = QStringLiteral("请填写验证码!");
    const QString noComment = QStringLiteral("请填写意见或建议!");
    const Case cases[] = {
        {"everything empty", {}, noContact},
        {"blank contacts", {" ", "\t ", "x", "c", {}}, noContact},
        {"mobile alone passes the first check", {"13800000000", {}, {}, {}, {}}, noCaptcha},
        {"e-mail alone passes the first check", {{}, "a@b.c", "x", {}, {}}, noCaptcha},
        {"blank captcha", {"1", {}, "x", "  ", {}}, noCaptcha},
        {"captcha before comment", {"1", {}, {}, {}, {}}, noCaptcha},
        {"blank comment", {"1", {}, " \r\n ", "ab", {}}, noComment},
        {"all given", {"1", {}, "好用", "ab", {}}, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FeedbackCheckMessage(c.input), c.message) << c.what;
}

TEST(FeedbackReply, ErrorKeepsResultClosesOtherTextDoesNothing)
{
    struct Case {
        const char *reply;
        TFeedbackAnswer::Kind action;
        QString text;
    };
    const Case cases[] = {
        {R"({"error":{"message":"验证码错误"}})", TFeedbackAnswer::ShowAndStay, QStringLiteral("验证码错误")},
        {R"({"error":{"message":"x"},"result":"ok"})", TFeedbackAnswer::ShowAndStay, QStringLiteral("x")},
        {R"({"result":"感谢您的反馈"})", TFeedbackAnswer::ShowAndClose, QStringLiteral("感谢您的反馈")},
        {R"({"result":1})", TFeedbackAnswer::ShowAndClose, QStringLiteral("1")},
        {R"(["result"])", TFeedbackAnswer::Nothing, QString()},
        {"<html>502</html>", TFeedbackAnswer::Nothing, QString()},
        {"", TFeedbackAnswer::Nothing, QString()},
    };
    for (const Case &c : cases) {
        const TFeedbackAnswer answer = ParseFeedbackReply(QString::fromUtf8(c.reply));
        EXPECT_EQ(answer.Action, c.action) << c.reply;
        EXPECT_EQ(answer.Text, c.text) << c.reply;
    }
}

// The parts of a multipart body: the header block and the content of each, in order.
struct Part {
    QByteArray head;
    QByteArray content;
};
QList<Part> SplitMultipart(const RawCaptureServer::Received &request)
{
    QByteArray boundary;
    for (const QByteArray &line : request.lines)
        if (line.toLower().startsWith("content-type: multipart/form-data"))
            boundary = "--" + line.mid(line.indexOf("boundary=") + 9).trimmed();
    QList<Part> parts;
    if (boundary.size() <= 2)
        return parts;
    QList<QByteArray> chunks;
    qsizetype at = request.body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        const qsizetype next = request.body.indexOf(boundary, start);
        if (next < 0)
            break;
        // Each part sits between "\r\n" after the boundary and "\r\n" before the next one.
        const QByteArray chunk = request.body.mid(start + 2, next - start - 4);
        const qsizetype headEnd = chunk.indexOf("\r\n\r\n");
        parts.append({chunk.left(headEnd), chunk.mid(headEnd + 4)});
        at = next;
    }
    return parts;
}

class FeedbackNetTest : public NetTest
{
};

TEST_F(FeedbackNetTest, CaptchaCookieComesBackAsTheFormsId)
{
    LoopbackServer server;
    server.Serve("/captcha", {200, "\x89PNG-bytes", {{"Set-Cookie", "other=1; Path=/"}, {"Set-Cookie", "_captcha=c4Fe9; Path=/; HttpOnly"}}});
    QByteArray picture;
    QString id;
    ASSERT_TRUE(FetchCaptcha(Host(server.Port()), picture, id));
    EXPECT_EQ(picture, QByteArray("\x89PNG-bytes"));
    EXPECT_EQ(id, QStringLiteral("c4Fe9"));

    const QList<THttpFormPart> parts = FeedbackFormParts({"138", "a@b.c", "意见", "x7k2", {}}, id, QStringLiteral("u1"));
    ASSERT_GE(parts.size(), 2);
    EXPECT_EQ(parts[1].Name, QByteArray("_id"));
    EXPECT_EQ(parts[1].Data, QByteArray("c4Fe9"));
}

TEST_F(FeedbackNetTest, CaptchaFailsWithoutHostOnErrorsAndWhenTooLarge)
{
    LoopbackServer server;
    server.Serve("/captcha", {500, "no", {{"Set-Cookie", "_captcha=x"}}});
    LoopbackServer large;
    large.Serve("/captcha", {200, std::string(size_t(kCaptchaMaxBytes) + 1, 'p'), {}});
    for (const QString &host : {QString(), Host(server.Port()), Host(large.Port()), Host(ClosedLoopbackPort())}) {
        QByteArray picture = "old";
        QString id = QStringLiteral("old");
        EXPECT_FALSE(FetchCaptcha(host, picture, id)) << host.toStdString();
        EXPECT_TRUE(picture.isEmpty());
        EXPECT_TRUE(id.isEmpty());
    }
}

TEST_F(FeedbackNetTest, FormHoldsTheFieldsInOrderInGbkAndTheAttachmentUnderItsBareName)
{
    QTemporaryDir dir;
    const QString attachment = dir.filePath(QStringLiteral("截图 1.png"));
    const QByteArray content("\x00\x01 attached bytes \xff", 20);
    {
        QFile file(attachment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QByteArray answer = QStringLiteral(R"({"result":"谢谢"})").toUtf8();
    RawCaptureServer raw("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(answer.size())
                         + "\r\nConnection: close\r\n\r\n" + answer);
    const TFeedbackInput input{QStringLiteral(" 13800000000 "), QString(), QStringLiteral("界面很好\r\n第二行"),
                               QStringLiteral("ab1"), attachment};
    QString reply;
    ASSERT_TRUE(PostFeedback(Host(raw.Port()), FeedbackFormParts(input, QStringLiteral("cid"), QStringLiteral("用户9")), reply));
    EXPECT_EQ(ParseFeedbackReply(reply).Text, QStringLiteral("谢谢"));

    const auto requests = raw.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].lines.value(0), QByteArray("POST /feedback HTTP/1.1"));
    const QList<Part> parts = SplitMultipart(requests[0]);
    struct Expected {
        QByteArray name;
        QByteArray content;
    };
    using TextCodec::EncodeGbk;
    const Expected expected[] = {
        {"captcha", "ab1"},
        {"_id", "cid"},
        {"mobile", " 13800000000 "},
        {"email", ""},
        {"soft", "vqm"},
        {"qz", EncodeGbk(QStringLiteral("用户9"))},
        {"body", EncodeGbk(QStringLiteral("界面很好\r\n第二行"))},
        {"file", content},
    };
    ASSERT_EQ(parts.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_TRUE(parts[i].head.contains("Content-Disposition: form-data; name=\"" + expected[i].name + '"'))
            << parts[i].head.toStdString();
        EXPECT_EQ(parts[i].content, expected[i].content) << expected[i].name.toStdString();
    }
    EXPECT_TRUE(parts.last().head.contains("filename=\"" + EncodeGbk(QStringLiteral("截图 1.png")) + '"'));
    EXPECT_FALSE(parts.last().head.contains(QFile::encodeName(dir.path())));
}

TEST_F(FeedbackNetTest, MissingAttachmentOrFolderSendsNoFilePart)
{
    QTemporaryDir dir;
    for (const QString &attachment : {QString(), dir.filePath(QStringLiteral("gone.zip")), dir.path()}) {
        const QList<THttpFormPart> parts = FeedbackFormParts({"1", {}, "x", "c", attachment}, {}, {});
        ASSERT_EQ(parts.size(), 7) << attachment.toStdString();
        EXPECT_EQ(parts.last().Name, QByteArray("body"));
    }
}

TEST_F(FeedbackNetTest, PostFailsQuietlyWithoutHostOrOnServerError)
{
    LoopbackServer server;
    server.Serve("/feedback", {500, R"({"result":"no"})", {}});
    const QList<THttpFormPart> parts = FeedbackFormParts({"1", {}, "x", "c", {}}, {}, {});
    for (const QString &host : {QString(), Host(server.Port()), Host(ClosedLoopbackPort())}) {
        QString reply = QStringLiteral("old");
        EXPECT_FALSE(PostFeedback(host, parts, reply)) << host.toStdString();
        EXPECT_TRUE(reply.isEmpty());
    }
}

TEST(OtherSoft, WindowHeightFollowsTheRowsOfThree)
{
    const std::pair<int, int> cases[] = {{1, 135}, {3, 135}, {4, 225}, {6, 225}, {7, 315}, {13, 495}};
    for (auto [count, height] : cases)
        EXPECT_EQ(SoftWindowHeight(count), height) << count;
}

TEST(OtherSoft, ListKeepsWellFormedEntriesAndEndsWithTheWebSite)
{
    const TSoftEntry www{QStringLiteral("www"), QStringLiteral("访问澜岳网站")};
    struct Case {
        const char *json;
        QList<TSoftEntry> list;
    };
    const Case cases[] = {
        {R"([{"id":"ssq","name":"双色球"},{"id":"dlt_2","name":"大乐透"}])",
         {{"ssq", QStringLiteral("双色球")}, {"dlt_2", QStringLiteral("大乐透")}, www}},
        {R"([{"id":"../x","name":"a"},{"id":"a b"},3,{"name":"n"},{"id":"k3","name":"快3"}])",
         {{"k3", QStringLiteral("快3")}, www}},
        {"[]", {www}},
        {R"({"id":"ssq"})", {www}},
        {"not json", {www}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseSoftList(QString::fromUtf8(c.json)), c.list) << c.json;
}

TEST_F(FeedbackNetTest, ListComesFromTheUpdateHostOrFallsBackToTheWebSiteTile)
{
    LoopbackServer server;
    server.Serve("/inf/soft.json", {200, R"([{"id":"ssq","name":"双色球"}])", {}});
    TWebHosts hosts = WebHosts();
    hosts.UpdateHost = Host(server.Port());
    SetWebHosts(hosts);
    EXPECT_EQ(LoadSoftList().size(), 2);

    server.Serve("/inf/soft.json", {200, "[" + std::string(size_t(kSoftListMaxBytes), ' ') + "]", {}});
    EXPECT_EQ(LoadSoftList().size(), 1);

    hosts.UpdateHost.clear();
    SetWebHosts(hosts);
    EXPECT_EQ(LoadSoftList().size(), 1);
}

class InstalledExeTest : public ::testing::Test
{
protected:
    // Writes Content as the "exe" file of Id.
    void WriteExeFile(const QString &id, const QByteArray &content)
    {
        const QString dir = AppPath::MakerDataDir() + QLatin1Char('/') + id;
        ASSERT_TRUE(QDir().mkpath(dir));
        QFile file(dir + QStringLiteral("/exe"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A small program that, run, writes the folder it runs in to Marker.
    QString WriteProgram(const QString &name, bool executable)
    {
        const QString path = m_programs.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\npwd > \"$0.ran\"\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    ScopedCommonDataDir m_common;
    QTemporaryDir m_programs;
};

TEST_F(InstalledExeTest, FindsOnlyAnExistingExecutableNamedByAWellFormedEntry)
{
    const QString program = WriteProgram(QStringLiteral("双色球 专家"), true);
    const QString plain = WriteProgram(QStringLiteral("plain"), false);
    struct Case {
        const char *what;
        QString id;
        QByteArray exeFile; // not written when null
        bool found;
    };
    const Case cases[] = {
        {"present", "ssq", QFile::encodeName(program), true},
        {"present, written with a line end", "ssq2", QFile::encodeName(program) + "\r\n", true},
        {"present, GBK path", "ssq3", TextCodec::EncodeGbk(program), true},
        {"program gone", "gone", QFile::encodeName(m_programs.filePath(QStringLiteral("old.exe"))), false},
        {"no exe file", "none", QByteArray(), false},
        {"empty exe file", "empty", "", false},
        {"relative path", "rel", "bin/sh", false},
        {"a folder", "dir", QFile::encodeName(m_programs.path()), false},
        {"not executable", "plain", QFile::encodeName(plain), false},
        {"oversized exe file", "big", QByteArray(5000, '/'), false},
    };
    for (const Case &c : cases) {
        if (!c.exeFile.isNull())
            WriteExeFile(c.id, c.exeFile);
    }
    for (const Case &c : cases) {
        QString path;
        EXPECT_EQ(FindInstalledExe(c.id, path), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(path, program) << c.what;
        }
    }
    // Ids that are not a program code never reach the disk.
    WriteExeFile(QStringLiteral("x"), QFile::encodeName(program));
    QString path;
    for (const QString &id : {QString(), QStringLiteral("../qz/x"), QStringLiteral("x/."), QStringLiteral("x y")})
        EXPECT_FALSE(FindInstalledExe(id, path)) << id.toStdString();
}

TEST_F(InstalledExeTest, RunsAnExecutableInItsFolderAndRefusesAnythingElse)
{
    const QString program = WriteProgram(QStringLiteral("prog $HOME"), true);
    ASSERT_TRUE(RunInstalled(program));
    QFile marker(program + QStringLiteral(".ran"));
    for (int i = 0; i < 200 && marker.size() == 0; ++i)
        QThread::msleep(10);
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(marker.readAll()).trimmed(), QFileInfo(m_programs.path()).canonicalFilePath());

    const QString plain = WriteProgram(QStringLiteral("plain"), false);
    for (const QString &path : {QString(), plain, m_programs.path(), QStringLiteral("sh"),
                                m_programs.filePath(QStringLiteral("missing"))})
        EXPECT_FALSE(RunInstalled(path)) << path.toStdString();
}

} // namespace
