/*
 * Download tests for the text, file and stream downloaders. They run against a LoopbackServer
 * whose routes are set per test, and, for the header check, a RawCaptureServer that keeps the raw
 * request lines. NetTest's setup supplies short time-outs, the user-agent site and an empty
 * identity, and the expected User-Agent line depends on these. The cases fix what each downloader
 * returns for plain, gzip, empty, 404 and refused transfers, what it leaves on disk or in a
 * device, and the ETag and write-error state it keeps between calls.
 */
#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "TestSupport.h"
#include "ZlibStream.h"
#include "qzDown.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DownloadTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // /notgzip claims gzip but is not, and /missing answers 404 with a body that must not come
        // through.
        server.Serve("/plain", {200, "plain body", {{"ETag", "\"v1\""}}});
        server.Serve("/utf8", {200, "中文", {}});
        server.Serve("/invalid", {200, "\xFF\xFE", {}});
        server.Serve("/gzip", {200, Gzip("[{\"qh\":\"2024001\"}]"), {{"Content-Encoding", "gzip"}}});
        server.Serve("/notgzip", {200, "not gzip at all", {{"Content-Encoding", "gzip"}}});
        server.Serve("/empty", {200, "", {}});
        server.Serve("/missing", {404, "error page", {}});
    }

    // Each call binds and frees a new port, so the URL fails to connect.
    QString ClosedUrl() const { return QStringLiteral("http://127.0.0.1:%1/plain").arg(ClosedLoopbackPort()); }

    LoopbackServer server;
    QTemporaryDir dir;
};

TEST_F(DownloadTest, TextDownloadsInflateGzipAndKeepBodiesThatDoNotInflate)
{
    struct Case {
        std::string path;
        QByteArray raw;
        QString text;
        bool gzip;
    } cases[] = {
        {"/plain", "plain body", QStringLiteral("plain body"), false},
        {"/utf8", QByteArray("中文"), QStringLiteral("中文"), false},
        {"/invalid", "\xFF\xFE", QString(), false},
        {"/gzip", "[{\"qh\":\"2024001\"}]", QStringLiteral("[{\"qh\":\"2024001\"}]"), true},
        {"/notgzip", "not gzip at all", QStringLiteral("not gzip at all"), true},
        // A transfer that does not finish gives nothing, not the error page.
        {"/missing", {}, QString(), false},
    };
    // /notgzip shows that a body that fails to inflate comes back as sent while IsGzip still
    // reports the header. /invalid returns raw bytes but empty text. A fresh TqzDownText does the
    // GetText call, so no state carries over from GetRaw.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        TqzDownText down;
        EXPECT_EQ(down.GetRaw(server.Url(c.path)), c.raw);
        EXPECT_EQ(down.IsGzip(), c.gzip);
        TqzDownText again;
        EXPECT_EQ(again.GetText(server.Url(c.path)), c.text);
    }
    EXPECT_TRUE(DownloadUtf8Text(ClosedUrl()).isEmpty());
    EXPECT_EQ(DownloadUtf8Text(server.Url("/utf8")), QStringLiteral("中文"));
}

// A small gzip reply that would inflate past the default limit gives nothing, not its compressed
// bytes.
TEST_F(DownloadTest, GzipBombGivesNothing)
{
    // The gzip body is small but inflates one byte past the limit, and the expected text is empty
    // rather than the compressed bytes.
    server.Serve("/gzipbomb", {200, CompressZeros(ZlibStream::kDefaultLimit + 1, 16 + 15), {{"Content-Encoding", "gzip"}}});
    TqzDownText down;
    EXPECT_TRUE(down.GetText(server.Url("/gzipbomb")).isEmpty());
    EXPECT_TRUE(down.IsGzip());
}

TEST_F(DownloadTest, EachDownloadStartsWithAnEmptyBuffer)
{
    TqzDownText down;
    EXPECT_EQ(down.GetRaw(server.Url("/plain")), "plain body");
    EXPECT_EQ(down.ETag(), QStringLiteral("\"v1\""));
    EXPECT_EQ(down.GetRaw(server.Url("/utf8")), QByteArray("中文"));
    // The second reply has no ETag header, so the stored tag must reset. A refused connection must
    // then give empty text, not the previous body.
    EXPECT_TRUE(down.ETag().isEmpty());
    EXPECT_TRUE(down.GetText(ClosedUrl()).isEmpty());
}

TEST_F(DownloadTest, ETagLosesOnlyALeadingWeakMark)
{
    struct Case {
        std::string etag;
        QString expected;
    } cases[] = {
        {"W/\"abc\"", QStringLiteral("\"abc\"")},
        {"\"abc\"", QStringLiteral("\"abc\"")},
        {"\"xW/y\"", QStringLiteral("\"xW/y\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.etag);
        server.Serve("/tag", {200, "x", {{"ETag", c.etag}}});
        TqzDownText down;
        down.GetText(server.Url("/tag"));
        EXPECT_EQ(down.ETag(), c.expected);
    }
    // Only a leading uppercase W/ is cut: a W/ inside the quotes stays, and lowercase w/ does not
    // match. Cutting the prefix from itself leaves an empty string.
    EXPECT_EQ(CutPrefix(QStringLiteral("W/"), QStringLiteral("W/")), QString());
    EXPECT_EQ(CutPrefix(QStringLiteral("w/\"a\""), QStringLiteral("W/")), QStringLiteral("w/\"a\""));
}

TEST_F(DownloadTest, FileDownloadSavesOnlyANonEmptyFinishedBody)
{
    struct Case {
        QString url;
        bool saved;
    } cases[] = {
        {server.Url("/plain"), true},
        {server.Url("/empty"), false},
        {server.Url("/missing"), false},
        {ClosedUrl(), false},
        {QString(), false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // Each case gets its own name, f0.dat, f1.dat and so on, so a file saved earlier cannot
        // make a later exists check pass.
        const QString target = dir.filePath(QStringLiteral("f%1.dat").arg(n++));
        TqzDownFile down;
        EXPECT_EQ(down.Download(c.url, target), c.saved);
        EXPECT_EQ(QFile::exists(target), c.saved);
    }
    // A failed download leaves an earlier file as it was.
    const QString kept = dir.filePath(QStringLiteral("kept.dat"));
    TqzDownFile down;
    ASSERT_TRUE(down.Download(server.Url("/plain"), kept));
    // The 404 must not overwrite the file saved just before.
    EXPECT_FALSE(down.Download(server.Url("/missing"), kept));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "plain body");
}

// A finished transfer whose data cannot be put in place keeps the reason; the next download that
// writes clears it.
TEST_F(DownloadTest, AWriteThatFailsKeepsItsReason)
{
    // The transfer finishes but the write fails on the missing folder, and WriteError must name
    // the target path.
    const QString target = dir.filePath(QStringLiteral("no/such/folder/f.dat"));
    TqzDownFile file;
    EXPECT_FALSE(file.Download(server.Url("/plain"), target));
    EXPECT_TRUE(file.WriteError().contains(target)) << file.WriteError().toStdString();
    EXPECT_TRUE(file.Download(server.Url("/plain"), dir.filePath(QStringLiteral("f.dat"))));
    EXPECT_TRUE(file.WriteError().isEmpty());
    // Nothing to write is no write error.
    EXPECT_FALSE(file.Download(server.Url("/missing"), target));
    EXPECT_TRUE(file.WriteError().isEmpty());

    QByteArray bytes;
    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    TqzDownStream stream;
    // A read-only QBuffer makes the write fail, yet the stream download still returns true and
    // reports the failure only through WriteError.
    EXPECT_TRUE(stream.Download(server.Url("/plain"), &readOnly));
    EXPECT_FALSE(stream.WriteError().isEmpty());
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(DownloadTest, StreamDownloadRewindsAndReportsUnfinishedTransfers)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TqzDownStream down;
    EXPECT_TRUE(down.Download(server.Url("/gzip"), &buffer));
    // The device is rewound to 0 so the caller can read from the start. The body is stored still
    // gzip-compressed.
    EXPECT_EQ(buffer.pos(), 0);
    EXPECT_EQ(buffer.data(), QByteArray::fromStdString(Gzip("[{\"qh\":\"2024001\"}]")));

    QBuffer untouched;
    untouched.open(QIODevice::ReadWrite);
    EXPECT_FALSE(down.Download(ClosedUrl(), &untouched));
    EXPECT_FALSE(down.Download(server.Url("/missing"), &untouched));
    EXPECT_EQ(untouched.size(), 0);
}

// The exact request lines of a download.
TEST_F(DownloadTest, RequestHeadersCarryTheIdentityOnlyWhenSet)
{
    // A new RawCaptureServer in each pass means it holds exactly one request. The expected list is
    // the whole head in order: no Qz line without an identity, and Accept-Encoding last with no
    // space after the colon.
    for (const QString &identity : {QString(), QStringLiteral("id-1")}) {
        SCOPED_TRACE(identity.toStdString());
        SetWebIdentity(identity);
        RawCaptureServer raw;
        TqzDownText down;
        EXPECT_EQ(down.GetText(raw.BaseUrl() + QStringLiteral("/kj/qlc/0")), QStringLiteral("ok"));
        ASSERT_EQ(raw.Requests().size(), 1u);
        QList<QByteArray> expected = {"GET /kj/qlc/0 HTTP/1.1", "Host: 127.0.0.1:" + QByteArray::number(raw.Port()),
                                      "User-Agent: " + UserAgent().toUtf8()};
        if (!identity.isEmpty())
            expected.append("Qz: " + identity.toUtf8());
        expected.append("Accept-Encoding:gzip");
        EXPECT_EQ(raw.Requests()[0].lines, expected);
    }
}

} // namespace
