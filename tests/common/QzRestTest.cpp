/*
 * Checks the HTTP helpers and the REST client against loopback servers on 127.0.0.1.
 * HttpRequestTest serves canned replies: plain, gzip, zlib and raw deflate, broken or cut
 * compression, error statuses and a held-back reply. Its Request helper seeds the caller's status
 * with -7 and the body with text, so a failed exchange can be seen to leave the status alone and
 * empty the body. HeaderLinesTest compares the exact request lines that reach a raw capture
 * server. The HTTPS tests make a throwaway certificate with the openssl tool. Further tests cover
 * web hosts read from the program ini and multipart form posts.
 */
#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "QzREST.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "WebHosts.h"
#include "unt_IniFile.h"
#include "unt_ShareVar2.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Reply = LoopbackServer::Reply;

// Each test gets its own loopback server with the routes below; tests may add routes of their own
// before requesting.
class HttpRequestTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        server.Serve("/plain", {200, "hello", {}});
        // Chinese text inside gzip shows that the inflated bytes come back unchanged and are not
        // re-encoded.
        server.Serve("/gzip", {200, Gzip("中文 gzip body"), {{"Content-Encoding", "gzip"}}});
        server.Serve("/deflate", {200, ZlibDeflate("zlib deflate body"), {{"Content-Encoding", "deflate"}}});
        // Raw deflate goes out under the same "deflate" header as the zlib-wrapped body above, so
        // the client has to accept both forms of that encoding.
        server.Serve("/rawdeflate", {200, RawDeflate("raw deflate body"), {{"Content-Encoding", "deflate"}}});
        server.Serve("/badgzip", {200, "this is not gzip", {{"Content-Encoding", "gzip"}}});
        // Only the first 12 bytes of a gzip stream are sent, so inflating cannot reach the end of
        // the data and the reply counts as broken.
        server.Serve("/cutgzip", {200, Gzip("a body long enough to be cut").substr(0, 12), {{"Content-Encoding", "gzip"}}});
        server.Serve("/missing", {404, "<html>not found</html>", {}});
        server.Serve("/error", {500, "server error", {}});
        // The fourth field set to true marks this reply as held back; the failure test expects
        // nothing from it.
        server.Serve("/stall", {200, "late", {}, true});
    }

    // Status starts at a value of the caller's own, to see that failures leave it alone.
    struct Result {
        int status;
        QByteArray body;
    };
    // Sends the Accept-Encoding line that HttpGetRaw sends, so compressed routes are inflated by
    // the client under test.
    Result Request(const QString &url, const QByteArray &method = "GET", const QByteArray &body = {})
    {
        // No server here answers with -7, so a -7 after the call means HttpRequest never wrote the
        // status.
        Result r{-7, "left over"};
        HttpRequest(url, method, body, "Accept-Encoding: deflate, gzip, identity", true, nullptr, r.status, r.body);
        return r;
    }

    LoopbackServer server;
};

TEST_F(HttpRequestTest, RepliesComeBackInflatedWithTheirStatus)
{
    struct Case {
        std::string path;
        int status;
        QByteArray body;
    } cases[] = {
        {"/plain", 200, "hello"},
        {"/gzip", 200, QByteArray("中文 gzip body")},
        {"/deflate", 200, "zlib deflate body"},
        {"/rawdeflate", 200, "raw deflate body"},
        // Error statuses are not failures here: status and body are handed back.
        {"/missing", 404, "<html>not found</html>"},
        {"/error", 500, "server error"},
    };
    // Each case runs against the same server; SCOPED_TRACE names the failing path in the output.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const Result r = Request(server.Url(c.path));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }
}

TEST_F(HttpRequestTest, FailuresGiveAnEmptyReplyAndKeepTheCallersStatus)
{
    // ClosedLoopbackPort gives a loopback port with nothing listening, so the connection itself is
    // refused.
    const QString closed = QStringLiteral("http://127.0.0.1:%1/plain").arg(ClosedLoopbackPort());
    // Four ways to fail: gzip that is not gzip, gzip cut short, a refused connection and a reply
    // that never arrives.
    for (const QString &url : {server.Url("/badgzip"), server.Url("/cutgzip"), closed, server.Url("/stall")}) {
        SCOPED_TRACE(url.toStdString());
        const Result r = Request(url);
        EXPECT_EQ(r.status, -7);
        EXPECT_TRUE(r.body.isEmpty());
    }
}

// A server that sends a byte every 100 ms never stalls, so only the whole exchange's deadline ends
// the request; it stops dripping after 30 s at most, or when the client has gone.
TEST_F(HttpRequestTest, ADrippingServerIsLeftAtTheDeadline)
{
    // At one byte per 100 ms, the 300 bytes would take 30 s, which is far past the 1500 ms total
    // deadline below.
    constexpr int kMostBytes = 300;
    std::atomic<int> sent{0};
    auto drip = std::make_unique<httplib::Server>();
    drip->Get("/drip", [&sent](const httplib::Request &, httplib::Response &res) {
        // The content provider is called once per byte; the declared length of 300 bounds how long
        // the server can keep going.
        res.set_content_provider(size_t(kMostBytes), "text/plain", [&sent](size_t offset, size_t, httplib::DataSink &sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Returning false ends the reply, either once all bytes have gone or once a write
            // fails because the client has closed the connection.
            if (offset >= size_t(kMostBytes) || !sink.write("x", 1))
                return false;
            ++sent;
            return true;
        });
    });
    LoopbackServer dripping(std::move(drip));
    // The current timeouts are copied so that only the receive and total limits change for this
    // test.
    THttpTimeouts timeouts = HttpTimeouts();
    timeouts.ReceiveMs = 30000; // far beyond a byte every 100 ms: no stall
    timeouts.TotalMs = 1500;
    SetHttpTimeouts(timeouts);
    THttpReply reply;
    // HttpExchange reports failure, and the reply is marked as not completed.
    EXPECT_FALSE(HttpExchange(dripping.Url("/drip"), "GET", {}, {}, reply));
    EXPECT_FALSE(reply.Completed);
    // With a 1500 ms deadline about 15 bytes get out, so the count lands strictly between 0 and
    // 300.
    EXPECT_GT(sent.load(), 0) << "the server dripped";
    EXPECT_LT(sent.load(), kMostBytes) << "the request ended before the server did";
    // HttpRequest under the same timeouts fails in the same way as HttpExchange.
    const Result r = Request(dripping.Url("/drip"));
    EXPECT_EQ(r.status, -7);
    EXPECT_TRUE(r.body.isEmpty());
}

TEST_F(HttpRequestTest, UrlsWithoutHostMakeNoRequest)
{
    const QString port = QString::number(server.Port());
    // An empty URL, blanks only, an empty host with and without a port, a bare colon before the
    // port, and a port written in hex: none of these has a usable host and port.
    for (const QString &url : {QString(), QStringLiteral("   "), QStringLiteral("http:///plain"),
                               QStringLiteral("http://:") + port + QStringLiteral("/plain"),
                               QStringLiteral(":") + port + QStringLiteral("/plain"),
                               QStringLiteral("127.0.0.1:0x50/plain")}) {
        SCOPED_TRACE(url.toStdString());
        const Result r = Request(url);
        EXPECT_EQ(r.status, -7);
        EXPECT_TRUE(r.body.isEmpty());
    }
    // The server saw nothing, so these URLs were rejected before any connection was made.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpRequestTest, SchemeOtherThanHttpsMeansHttp)
{
    const QString hostPort = QStringLiteral("127.0.0.1:%1/plain").arg(server.Port());
    // A bare host:port, an upper-case scheme, leading blanks and an unknown scheme all end up as
    // plain HTTP to the same route.
    for (const QString &url : {hostPort, QStringLiteral("HTTP://") + hostPort, QStringLiteral("  http://") + hostPort,
                               QStringLiteral("foo://") + hostPort}) {
        SCOPED_TRACE(url.toStdString());
        const Result r = Request(url);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, "hello");
    }
    // One request per URL: each of the four reached the server.
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(HttpRequestTest, BlanksAndChineseInTheUrlAreEncoded)
{
    // The query holds a blank and Chinese characters, which are not allowed raw in a request line.
    const Result r = Request(server.BaseUrl() + QStringLiteral("/plain?v= 1.6&n=七乐彩"));
    EXPECT_EQ(r.status, 200);
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto params = server.Requests()[0].params;
    // The server decodes its parameters, so getting the original text back shows the client sent
    // it percent-encoded and not split at the blank.
    EXPECT_EQ(params.find("v")->second, " 1.6");
    EXPECT_EQ(params.find("n")->second, "七乐彩");
}

TEST_F(HttpRequestTest, ReplyHeadersAreHandedBackWhenAsked)
{
    server.Serve("/tagged", {200, "x", {{"ETag", "\"abc\""}}});
    int status = 0;
    QByteArray body;
    QByteArray headers;
    // A non-null headers pointer asks for the reply's raw status line and header lines; an empty
    // request-header string is allowed.
    HttpRequest(server.Url("/tagged"), "GET", {}, {}, true, &headers, status, body);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(headers.startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(headers.contains("ETag: \"abc\""));
}

TEST_F(HttpRequestTest, HttpGetTextAppliesTheUtf8Rule)
{
    server.Serve("/ascii", {200, "abc", {}});
    server.Serve("/utf8", {200, "中文", {}});
    server.Serve("/bom", {200, "\xEF\xBB\xBF{}", {}});
    server.Serve("/invalid", {200, "ab\xFF\xFE", {}});
    // The body is sent as GBK bytes and fetched with the UTF-8 flag off, so the text has to be
    // decoded as GBK.
    server.Serve("/gbk", {200, TextCodec::EncodeGbk(QStringLiteral("七乐彩")).toStdString(), {}});
    struct Case {
        std::string path;
        bool utf8;
        QString text;
    } cases[] = {
        {"/ascii", true, QStringLiteral("abc")},
        {"/utf8", true, QStringLiteral("中文")},
        {"/bom", true, QStringLiteral("{}")},
        {"/invalid", true, QString()},
        {"/gbk", false, QStringLiteral("七乐彩")},
        {"/missing", true, QStringLiteral("<html>not found</html>")},
    };
    // With the flag on, a BOM is dropped, invalid UTF-8 gives an empty string, and a 404 body is
    // still decoded and returned.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        QString text = QStringLiteral("left over");
        HttpGetText(server.Url(c.path), c.utf8, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(HttpRequestTest, HttpGetRawEmptiesTheBodyAndReturnsZeroOnFailure)
{
    QByteArray body = "left over";
    // HttpGetRaw returns 0 on failure and clears a body that held text before the call.
    EXPECT_EQ(HttpGetRaw(server.Url("/badgzip"), body), 0);
    EXPECT_TRUE(body.isEmpty());
}

// A reply larger than the request's limit, as received or as inflated, fails like a broken
// exchange: nothing comes back and the caller's status stays. Under the limit the same replies pass.
TEST_F(HttpRequestTest, RepliesPastTheSizeLimitAreRefused)
{
    // Compressed bodies of some 64 KB that would inflate to more than the default limit; a limit
    // of 1 MB stops them as soon (the default limit itself: DownloadTest.GzipBombGivesNothing).
    server.Serve("/gzipbomb", {200, CompressZeros(kHttpMaxBody + 1, 16 + 15), {{"Content-Encoding", "gzip"}}});
    // In zlib's convention a window of 15 means a zlib wrapper and 16 + 15 means a gzip wrapper,
    // so this route serves the same zeros as the gzip bomb above.
    server.Serve("/deflatebomb", {200, CompressZeros(kHttpMaxBody + 1, 15), {{"Content-Encoding", "deflate"}}});
    // 200000 bytes: a limit of 100000 refuses it, and a limit of exactly 200000 lets it through,
    // so a body equal to the limit passes.
    const std::string large(200000, 'x');
    server.Serve("/large", {200, large, {}});
    server.Serve("/largegzip", {200, Gzip(large), {{"Content-Encoding", "gzip"}}});
    // Without a declared length the body is counted as it comes.
    RawCaptureServer undeclared("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(large.data(), large.size()));

    struct Case {
        QString url;
        qint64 limit;
        bool passes;
    } cases[] = {
        {server.Url("/gzipbomb"), 1 << 20, false},
        {server.Url("/deflatebomb"), 1 << 20, false},
        {server.Url("/large"), 100000, false},
        {server.Url("/large"), 200000, true},
        {server.Url("/largegzip"), 100000, false},
        {server.Url("/largegzip"), 200000, true},
        {undeclared.BaseUrl() + QStringLiteral("/"), 100000, false},
        {undeclared.BaseUrl() + QStringLiteral("/"), 200000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString() + " limit " + std::to_string(c.limit));
        Result r{-7, "left over"};
        // The last argument is the size limit for this request; it is applied to the received body
        // and to the inflated body alike.
        HttpRequest(c.url, "GET", {}, {}, true, nullptr, r.status, r.body, c.limit);
        EXPECT_EQ(r.status, c.passes ? 200 : -7);
        // A passing case returns all 200000 bytes; a refused one returns an empty body and leaves
        // the status at -7.
        EXPECT_EQ(r.body, c.passes ? QByteArray::fromStdString(large) : QByteArray());
    }
}

// The exact lines on the wire, in their order.
class HeaderLinesTest : public NetTest
{
protected:
    // Records the request lines and body that arrive on the wire, in order, and answers "ok" with
    // status 200.
    RawCaptureServer raw;
};

TEST_F(HeaderLinesTest, HttpGetRawSendsTheStandardHeaders)
{
    QByteArray body;
    EXPECT_EQ(HttpGetRaw(raw.BaseUrl() + QStringLiteral("/inf/a.txt?x=1"), body), 200);
    EXPECT_EQ(body, "ok");
    ASSERT_EQ(raw.Requests().size(), 1u);
    // The order is part of the check; "Qz:" goes out empty when no web identity has been set.
    const QList<QByteArray> expected = {
        "GET /inf/a.txt?x=1 HTTP/1.1",
        "Host: 127.0.0.1:" + QByteArray::number(raw.Port()),
        "Accept-Encoding: deflate, gzip, identity",
        "User-Agent: " + UserAgent().toUtf8(),
        "Qz:",
    };
    EXPECT_EQ(raw.Requests()[0].lines, expected);
}

TEST_F(HeaderLinesTest, RestClientSendsItsHeadersForEachMethod)
{
    struct Case {
        const char *method;
        QString apiKey;
        QByteArray body;
    } cases[] = {
        {"GET", QString(), {}},
        {"GET", QStringLiteral("K1"), {}},
        {"PUT", QStringLiteral("K1"), {}},
        {"POST", QString(), "a=1&b=%E4%B8%AD"},
        {"POST", QStringLiteral("K1"), QByteArray("bin\0ary", 7)},
    };
    // Each case uses a fresh capture server so that Requests() holds only that case's request.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + " key=" + c.apiKey.toStdString());
        RawCaptureServer server;
        // An empty key means no api_key line is sent, as the expected lines below show.
        auto rest = TQzREST::Create(c.apiKey);
        QString response = QStringLiteral("left over");
        const QString url = server.BaseUrl() + QStringLiteral("/api/x");
        // GET and PUT carry no body; only POST sends c.body.
        const int status = QByteArray(c.method) == "GET" ? rest->Get(url, response)
                         : QByteArray(c.method) == "PUT" ? rest->Put(url, response)
                                                         : rest->Post(url, c.body, response);
        EXPECT_EQ(status, 200);
        EXPECT_EQ(response, QStringLiteral("ok"));
        ASSERT_EQ(server.Requests().size(), 1u);

        // The REST client's header order differs from HttpGetRaw's: Content-Type and Qz come
        // before User-Agent.
        QList<QByteArray> expected = {QByteArray(c.method) + " /api/x HTTP/1.1",
                                      "Host: 127.0.0.1:" + QByteArray::number(server.Port()),
                                      "Accept-Encoding: deflate, gzip, identity"};
        if (!c.apiKey.isEmpty())
            expected.append("api_key: " + c.apiKey.toUtf8());
        // Content-Type is expected on every method, GET included.
        expected.append("Content-Type: application/x-www-form-urlencoded");
        expected.append("Qz:");
        expected.append("User-Agent: " + UserAgent().toUtf8());
        // A write method always states its length; PUT sends no content.
        if (QByteArray(c.method) != "GET")
            expected.append("Content-Length: " + QByteArray::number(c.body.size()));
        EXPECT_EQ(server.Requests()[0].lines, expected);
        // The POST case with an embedded NUL is 7 bytes long, and the server receives all 7, so
        // the body is not cut at the NUL.
        EXPECT_EQ(server.Requests()[0].body, c.body);
    }
}

TEST_F(HeaderLinesTest, IdentityAndWebSiteAppearWhenConfigured)
{
    // A set identity fills the Qz header, and hosts cleared to empty make the User-Agent carry no
    // web site part.
    SetWebIdentity(QStringLiteral("abc"));
    SetWebHosts({});
    QByteArray body;
    HttpGetRaw(raw.BaseUrl() + QStringLiteral("/"), body);
    ASSERT_EQ(raw.Requests().size(), 1u);
    const QList<QByteArray> lines = raw.Requests()[0].lines;
    EXPECT_TRUE(lines.contains("Qz: abc"));
    EXPECT_TRUE(lines.contains("User-Agent: Mozilla/5.0 (compatible; Redid/2.1)"));
}

// Replies to the REST client are decoded as UTF-8; invalid UTF-8 yields an empty response while
// the 200 status is kept.
TEST(RestClientTest, RepliesAreDecodedFromUtf8)
{
    LoopbackServer server;
    server.Serve("/ok", {200, "中文", {{"Content-Encoding", "identity"}}});
    // A lead byte followed by a byte that is not a continuation byte is invalid UTF-8.
    server.Serve("/bad", {200, "\xC3\x28", {}});
    auto rest = TQzREST::Create(QString());
    QString response;
    EXPECT_EQ(rest->Get(server.Url("/ok"), response), 200);
    EXPECT_EQ(response, QStringLiteral("中文"));
    EXPECT_EQ(rest->Get(server.Url("/bad"), response), 200);
    EXPECT_TRUE(response.isEmpty());
    // An unserved path returns the loopback server's 404 and its body, not an empty response.
    EXPECT_EQ(rest->Get(server.Url("/none"), response), 404);
    EXPECT_EQ(response, QStringLiteral("no route"));
}

} // namespace

namespace {

// A certificate for 127.0.0.1 and its key in Dir; false when openssl could not make them.
bool MakeLoopbackCertificate(const QTemporaryDir &dir, QString &cert, QString &key)
{
    cert = dir.filePath(QStringLiteral("cert.pem"));
    key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // Waits at most 30 s; if openssl cannot be started or exits with an error, the result is false
    // and the test skips.
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

// A server certificate of unknown authority is refused, although the caller asks to ignore
// certificate errors.
TEST(HttpsTest, UntrustedCertificateIsRefusedWhateverTheCallerPasses)
{
    // The temporary directory and both files are removed when the test ends.
    QTemporaryDir dir;
    QString cert, key;
    if (!MakeLoopbackCertificate(dir, cert, key))
        GTEST_SKIP() << "openssl could not make a test certificate";

    LoopbackServer server(std::make_unique<httplib::SSLServer>(cert.toUtf8().constData(), key.toUtf8().constData()));
    server.Serve("/plain", {200, "hello", {}});
    int status = 0;
    QByteArray body = "left over";
    HttpRequest(QStringLiteral("https://127.0.0.1:%1/plain").arg(server.Port()), "GET", {}, {}, true, nullptr,
                status, body);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(body.isEmpty());
    // The server's handler never saw a request, so the refusal happened during the TLS handshake.
    EXPECT_TRUE(server.Requests().empty());
}

// A redirect from https never leads to http; to https it is followed. The test certificate is
// made trusted inside a child process of its own mount space, where it stands in for the system's
// certificate list (this needs the right to make one, else the test is skipped). The child is
// forked before the servers' threads start, so it inherits no lock one of them holds, and learns
// their ports through a pipe.
TEST(HttpsTest, RedirectsNeverLeaveHttps)
{
    QTemporaryDir dir;
    QString cert, key;
    if (!MakeLoopbackCertificate(dir, cert, key))
        GTEST_SKIP() << "openssl could not make a test certificate";

    // The child reports its result through its exit code; the parent reads it with WEXITSTATUS.
    enum : int { kRefused = 0, kFollowed = 1, kNoMountSpace = 2, kNotTrusted = 3, kRedirectBroken = 4, kNoPorts = 5 };
    int ports[2] = {0, 0};
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeEnds[1]);
        // The child blocks here until the parent has written both ports; a short read means the
        // parent failed to send them.
        if (::read(pipeEnds[0], ports, sizeof ports) != ssize_t(sizeof ports))
            ::_exit(kNoPorts);
        const QByteArray bundle = QByteArrayLiteral("/etc/ssl/certs/ca-certificates.crt");
        // A new mount namespace, with / made private recursively so the bind mount stays out of
        // the parent's view; then the test certificate is mounted over the system bundle path.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(QFile::encodeName(cert).constData(), bundle.constData(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(kNoMountSpace);
        const std::string secureBase = "https://127.0.0.1:" + std::to_string(ports[1]);
        const auto get = [&](const std::string &path, QByteArray &body) {
            int status = -7;
            HttpRequest(QString::fromStdString(secureBase + path), "GET", {}, {}, true, nullptr, status, body);
            return status;
        };
        QByteArray body;
        // The direct request has to succeed first, because otherwise a refused redirect would
        // prove nothing about redirects.
        if (get("/plain", body) != 200)
            ::_exit(kNotTrusted);
        if (get("/tohttps", body) != 200 || body != "hello")
            ::_exit(kRedirectBroken);
        body = "left over";
        const int status = get("/tohttp", body);
        ::_exit(status == -7 && body.isEmpty() ? kRefused : kFollowed);
    }
    ::close(pipeEnds[0]);
    int wait = 0;
    {
        // The servers start only in the parent and after the fork, which keeps their threads out
        // of the child.
        LoopbackServer plain;
        plain.Serve("/plain", {200, "in the clear", {}});
        LoopbackServer secure(
            std::make_unique<httplib::SSLServer>(cert.toUtf8().constData(), key.toUtf8().constData()));
        const std::string secureBase = "https://127.0.0.1:" + std::to_string(secure.Port());
        secure.Serve("/plain", {200, "hello", {}});
        secure.Serve("/tohttp", {302, "", {{"Location", plain.Url("/plain").toStdString()}}});
        secure.Serve("/tohttps", {302, "", {{"Location", secureBase + "/plain"}}});
        ports[0] = plain.Port();
        ports[1] = secure.Port();
        // The ports are sent once both servers listen; closing the write end afterwards lets a
        // short write show up in the child as a short read.
        const bool told = ::write(pipeEnds[1], ports, sizeof ports) == ssize_t(sizeof ports);
        ::close(pipeEnds[1]);
        // The wait stays inside this scope so both servers keep running until the child has
        // finished.
        ASSERT_EQ(::waitpid(pid, &wait, 0), pid);
        ASSERT_TRUE(told);
        // The plain server received nothing, so the https-to-http redirect was never followed.
        EXPECT_TRUE(plain.Requests().empty());
    }
    ASSERT_TRUE(WIFEXITED(wait));
    // A child unable to make its own mount space skips the test instead of failing it.
    if (WEXITSTATUS(wait) == kNoMountSpace)
        GTEST_SKIP() << "no mount space of its own for the child";
    EXPECT_EQ(WEXITSTATUS(wait), kRefused);
}

} // namespace

namespace {

TEST(WebHostsTest, HostsComeFromTheProgramIniAndAreEmptyByDefault)
{
    // Web hosts are process-wide, so the previous set is saved here and restored at the end.
    const TWebHosts saved = WebHosts();
    {
        ScopedProgramDir dir;
        // A fresh program directory's ini has none of the keys, so every host stays empty.
        LoadWebHosts(*OpenProgramIni());
        const TWebHosts none = WebHosts();
        EXPECT_TRUE(none.ApiHost.isEmpty() && none.UpdateHost.isEmpty() && none.StaticHost.isEmpty()
                    && none.WebSite.isEmpty() && none.AnalyticsUrl.isEmpty());
        EXPECT_TRUE(WebSiteUrl().isEmpty());

        QFile f(dir.IniFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // All five keys are read from the SYSTEM section of the program ini.
        f.write("[SYSTEM]\r\nApiHost=api.example.test:8080\r\nUpdateHost=up.example.test\r\n"
                "StaticHost=s.example.test\r\nWebSite=www.example.test\r\nAnalyticsUrl=https://a.example.test/\r\n");
        f.close();
        LoadWebHosts(*OpenProgramIni());
        const TWebHosts hosts = WebHosts();
        EXPECT_EQ(hosts.ApiHost, QStringLiteral("api.example.test:8080"));
        EXPECT_EQ(hosts.UpdateHost, QStringLiteral("up.example.test"));
        EXPECT_EQ(hosts.StaticHost, QStringLiteral("s.example.test"));
        EXPECT_EQ(hosts.AnalyticsUrl, QStringLiteral("https://a.example.test/"));
        EXPECT_EQ(WebUserAgent(), QStringLiteral("Mozilla/5.0 (compatible; Redid/2.1; +http://www.example.test/)"));
    }
    SetWebHosts(saved);
}

} // namespace

TEST_F(HeaderLinesTest, FormPostSendsItsFieldsInOrderAsMultipart)
{
    THttpReply reply;
    const QList<THttpFormPart> fields = {
        THttpFormPart::Text("qz", "u-1"),
        THttpFormPart::Text("mobile", QByteArray()),
        THttpFormPart::Text("body", QStringLiteral("报告\r\n第二行").toUtf8()),
    };
    // The extra header line replaces the default User-Agent for this post.
    ASSERT_TRUE(HttpPostForm(raw.BaseUrl() + QStringLiteral("/bug/vqm"), fields, "User-Agent: t", reply));
    EXPECT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Body, "ok");
    ASSERT_EQ(raw.Requests().size(), 1u);
    const RawCaptureServer::Received got = raw.Requests()[0];
    EXPECT_EQ(got.lines.value(0), "POST /bug/vqm HTTP/1.1");
    QByteArray boundary;
    for (const QByteArray &line : got.lines) {
        // The boundary is taken from the Content-Type header, matched without regard to case.
        if (line.toLower().startsWith("content-type: multipart/form-data; boundary="))
            boundary = line.mid(line.indexOf('=') + 1);
    }
    ASSERT_FALSE(boundary.isEmpty());
    // Each part: its name, an empty line, the value as given.
    QList<QByteArray> names;
    QList<QByteArray> values;
    // Splits the body at each boundary; the closing separator has no separator after it, so the
    // loop ends there.
    const QList<QByteArray> chunks = [&] {
        QList<QByteArray> list;
        QByteArray rest = got.body;
        const QByteArray sep = "--" + boundary;
        qsizetype at = rest.indexOf(sep);
        while (at >= 0) {
            const qsizetype next = rest.indexOf(sep, at + sep.size());
            if (next < 0)
                break;
            // Skips the separator and its CRLF and drops the CRLF before the next separator: for
            // "--B\r\nX\r\n--B" at 0 with next 8, this is mid(5, 1), which gives "X".
            list.append(rest.mid(at + sep.size() + 2, next - at - sep.size() - 4));
            at = next;
        }
        return list;
    }();
    for (const QByteArray &chunk : chunks) {
        const qsizetype head = chunk.indexOf("\r\n\r\n");
        ASSERT_GE(head, 0);
        const QByteArray disposition = chunk.left(head);
        // The part's name is the text between name=" and the next quote in its header.
        names.append(disposition.mid(disposition.indexOf("name=\"") + 6).split('"').value(0));
        values.append(chunk.mid(head + 4));
    }
    // The parts keep the order they were given in; an empty value stays an empty part, and a CRLF
    // inside a value passes through unchanged.
    EXPECT_EQ(names, (QList<QByteArray>{"qz", "mobile", "body"}));
    EXPECT_EQ(values, (QList<QByteArray>{"u-1", "", QStringLiteral("报告\r\n第二行").toUtf8()}));
}
