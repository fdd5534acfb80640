// Downloaded draws: the merge of a draw array into the current lottery, and the history update
// that fetches whole years from a loopback draw server.
#include "DrawsTestSupport.h"

#include "DbIni.h"
#include "DrawDownload.h"
#include "LoopbackServer.h"
#include "OleDate.h"
#include "QzREST.h"
#include "WebHosts.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

class DrawImportTest : public DrawsTest
{
protected:
    void SetUp() override
    {
        DrawsTest::SetUp();
        m_savedTimeouts = HttpTimeouts();
        SetHttpTimeouts({2000, 1000, 1000});
    }
    void TearDown() override
    {
        SetHttpTimeouts(m_savedTimeouts);
        DrawsTest::TearDown();
    }

    TDrawImportResult Import(const char *json)
    {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
        return m_db->ImportDrawsJson(m_session.Lottery,
                                     doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    }
    QString Row(const QString &issue)
    {
        for (const QString &row : IssueRows(1))
            if (row.section(u'|', 1, 1) == issue)
                return row;
        return QString();
    }
    // The serial of a date as a row of IssueRows shows it.
    static QString Serial(const char *text)
    {
        double serial = 0;
        EXPECT_TRUE(OleDate::FromText(QString::fromLatin1(text), serial)) << text;
        return QVariant(serial).toString();
    }

    THttpTimeouts m_savedTimeouts;
};

LoopbackServer::Reply Ok(std::string body)
{
    LoopbackServer::Reply reply;
    reply.body = std::move(body);
    return reply;
}

void ExpectCounts(const TDrawImportResult &r, int written, int skipped, int failed)
{
    EXPECT_EQ(r.Written, written);
    EXPECT_EQ(r.Skipped, skipped);
    EXPECT_EQ(r.Failed, failed);
}

} // namespace

TEST_F(DrawImportTest, DrawsAreInsertedUpdatedAndDeleted)
{
    ExpectCounts(Import(R"([
        {"i":"2024001","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00","s":12345678,
         "l":[{"c":1,"f":1000000},{"c":5,"f":50000},{"c":100,"f":2000},{"c":9,"f":9}]},
        {"i":"2024002","d":"2024-01-03T21:15:00"},
        {"i":"2004002","c":"02 04 06 08 10 12 14 + 16 ","d":"2004-01-03T20:30:00","s":5},
        {"i":"2004001","d":"2004-01-02T21:00:00"},
        {"i":"2003149","del":true}
    ])"),
                 5, 0, 0);

    EXPECT_EQ(Row(QStringLiteral("2024001")),
              QStringLiteral("1|2024001|%1|01 05 09 12 18 27 30|08|12345678|1|1000000|5|50000|100|2000")
                  .arg(Serial("2024-01-01 21:15:00")));
    // Only an issue and a date: an undrawn issue with zero figures.
    EXPECT_EQ(Row(QStringLiteral("2024002")),
              QStringLiteral("1|2024002|%1|||0|0|0|0|0|0|0").arg(Serial("2024-01-03 21:15:00")));
    // An existing undrawn issue gets its draw, the blanks around "+" trimmed.
    EXPECT_EQ(Row(QStringLiteral("2004002")),
              QStringLiteral("1|2004002|%1|02 04 06 08 10 12 14|16|5|0|0|0|0|0|0").arg(Serial("2004-01-03 20:30:00")));
    // An existing drawn issue without a draw in the element: only its date changes.
    EXPECT_EQ(Row(QStringLiteral("2004001")),
              QStringLiteral("1|2004001|%1|03 07 12 19 25 28 29|11|300|0|0|4|90000|7|3000")
                  .arg(Serial("2004-01-02 21:00:00")));
    EXPECT_TRUE(Row(QStringLiteral("2003149")).isEmpty());

    // The same array again rewrites the same values; the deleted issue is gone, so skipped.
    const QStringList before = IssueRows(1);
    ExpectCounts(Import(R"([{"i":"2024002","d":"2024-01-03T21:15:00"},{"i":"2003149","del":true}])"), 1, 1, 0);
    EXPECT_EQ(IssueRows(1), before);
}

TEST_F(DrawImportTest, ElementsThatAreNoDrawOfTheLotteryAreSkipped)
{
    const QStringList before = IssueRows(1);
    ExpectCounts(Import(R"([
        {"i":"2024001","c":"05 01 09 12 18 27 30+08","d":"2024-01-01T21:15:00"},
        {"i":"2024002","c":"01 05 09 12 18 27+08","d":"2024-01-01T21:15:00"},
        {"i":"2024003","c":"01 05 09 12 18 27 31+08","d":"2024-01-01T21:15:00"},
        {"i":"2024004","c":"01 05 09 12 18 27 30","d":"2024-01-01T21:15:00"},
        {"i":"2024005","c":"01 05 09 12 18 27 30+08","d":"2024-13-01T21:15:00"},
        {"i":"2024006","c":"01 05 09 12 18 27 30+08"},
        {"i":"24007","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00"},
        {"i":"2024'08","d":"2024-01-01T21:15:00"},
        {"i":2024009,"d":"2024-01-01T21:15:00"},
        {"i":"2024010","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00","s":"many"},
        {"i":"2024011","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00","s":1.5},
        {"i":"2024012","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00","l":[5]},
        {"i":"2099002","del":"yes"},
        {"i":"2020001","del":true},
        "2024013",
        {"i":"2024014","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00"}
    ])"),
                 1, 15, 0);
    EXPECT_EQ(IssueRows(1).size(), before.size() + 1);
    EXPECT_FALSE(Row(QStringLiteral("2024014")).isEmpty());

    // A deletion touches only the current lottery.
    ExpectCounts(Import(R"([{"i":"2010001","del":true}])"), 0, 1, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 100001 AND Issue = '2010001'")), 1);

    ExpectCounts(m_db->ImportDrawsJson(m_session.Lottery, QJsonValue()), 0, 0, 0);           // nothing given
    ExpectCounts(m_db->ImportDrawsJson(m_session.Lottery, QJsonValue(QJsonValue::Null)), 0, 0, 0);
    ExpectCounts(Import(R"({"i":"2024001"})"), 0, 0, 1);                  // no array
    ExpectCounts(Import("[]"), 0, 0, 0);
    // A lottery without an id takes no draws.
    ExpectCounts(m_db->ImportDrawsJson(TLotteryInfo(), QJsonArray{QJsonObject{{"i", "2024015"}}}), 0, 0, 1);
}

TEST_F(DrawImportTest, AStatementTheDatabaseRefusesUndoesTheWholeImport)
{
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON LotteryIssue WHEN NEW.Issue = '2024003' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList before = IssueRows(1);
    const TDrawImportResult r = Import(R"([
        {"i":"2024001","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00"},
        {"i":"2024002","c":"01 05 09 12 18 27 30+08","d":"2024-01-03T21:15:00"},
        {"i":"2024003","c":"01 05 09 12 18 27 30+08","d":"2024-01-05T21:15:00"},
        {"i":"2099002","del":true},
        {"i":"2024004","c":"xx","d":"2024-01-05T21:15:00"}
    ])");
    EXPECT_FALSE(r.Succeeded());
    ExpectCounts(r, 0, 1, 4);
    EXPECT_EQ(IssueRows(1), before);
}

TEST_F(DrawImportTest, HistoryUpdateFetchesEveryYearAndReportsWhatFailed)
{
    LoopbackServer server;
    server.Serve("/kj/qlc/2022", Ok(R"([{"i":"2022001","c":"01 02 03 04 05 06 07+08","d":"2022-01-01T21:15:00"},
                                         {"i":"2022002","c":"01 02 03 04 05 06+07","d":"2022-01-03T21:15:00"},
                                         {"i":"2004001","del":true}])"));
    // 2023 is not served (404); 2024 has no draws yet; 2025 answers null.
    server.Serve("/kj/qlc/2024", Ok("[]"));
    server.Serve("/kj/qlc/2025", Ok("null"));
    server.Serve("/kj/qlc/2026", Ok(R"([{"i":"2026001","c":"10 11 12 13 14 15 16+17","d":"2026-01-01T21:15:00"}])"));

    QList<int> progressed;
    const THistoryUpdateResult r = THisUpdate::Run(*m_db, m_session.Lottery, server.BaseUrl() + u'/', 2022, 2026,
                                                   [&](int year) { progressed << year; });
    EXPECT_EQ(progressed, (QList<int>{2022, 2023, 2024, 2025, 2026}));
    EXPECT_EQ(r.FailedYears, QList<int>{2023});
    ExpectCounts(r.Draws, 3, 1, 0);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_FALSE(Row(QStringLiteral("2022001")).isEmpty());
    EXPECT_TRUE(Row(QStringLiteral("2022002")).isEmpty());
    EXPECT_TRUE(Row(QStringLiteral("2004001")).isEmpty());
    EXPECT_FALSE(Row(QStringLiteral("2026001")).isEmpty());

    // The years that can be fetched: success, also for a year without draws.
    const THistoryUpdateResult again = THisUpdate::Run(*m_db, m_session.Lottery, server.BaseUrl() + u'/', 2024, 2026);
    EXPECT_TRUE(again.Succeeded());
    ExpectCounts(again.Draws, 1, 0, 0);
}

// Each year's request goes through the runner; a cancel that comes during a year's request stops
// the run there: that year brings nothing even when its reply came whole, the years before stay
// and no later year is asked for.
TEST_F(DrawImportTest, HistoryUpdateStopsAtTheCancel)
{
    LoopbackServer server;
    for (const char *year : {"2022", "2023", "2024"})
        server.Serve(std::string("/kj/qlc/") + year,
                     Ok(R"([{"i":")" + std::string(year) + R"(001","c":"01 02 03 04 05 06 07+08","d":"2022-01-01T21:15:00"}])"));
    std::atomic<bool> cancel{false};
    int runs = 0;
    const THistoryUpdateResult r = THisUpdate::Run(
        *m_db, m_session.Lottery, server.BaseUrl() + u'/', 2022, 2024, {},
        [&](const std::function<void()> &request) {
            request();
            if (++runs == 2)
                cancel = true;
        },
        &cancel);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_TRUE(r.FailedYears.isEmpty());
    ExpectCounts(r.Draws, 1, 0, 0);
    EXPECT_FALSE(Row(QStringLiteral("2022001")).isEmpty());
    EXPECT_TRUE(Row(QStringLiteral("2023001")).isEmpty());
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(DrawImportTest, HistoryUpdateWithoutAServerFailsEveryYearQuietly)
{
    const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedLoopbackPort());
    const THistoryUpdateResult r = THisUpdate::Run(*m_db, m_session.Lottery, closed, 2023, 2024);
    EXPECT_EQ(r.FailedYears, (QList<int>{2023, 2024}));
    EXPECT_TRUE(m_boxes.Messages().isEmpty());

    // No API host configured: no address, nothing requested.
    const TWebHosts saved = WebHosts();
    SetWebHosts(TWebHosts());
    EXPECT_TRUE(DrawServerBaseUrl().isEmpty());
    EXPECT_EQ(THisUpdate::Run(*m_db, m_session.Lottery, DrawServerBaseUrl(), 2024, 2024).FailedYears, QList<int>{2024});
    TWebHosts api;
    api.ApiHost = QStringLiteral("api.example.test:8443");
    SetWebHosts(api);
    EXPECT_EQ(DrawServerBaseUrl(), QStringLiteral("https://api.example.test:8443/"));
    SetWebHosts(saved);

    // The year range stays within 2000..3000.
    QList<int> years;
    THisUpdate::Run(*m_db, m_session.Lottery, QString(), 1990, 2001, [&](int year) { years << year; });
    EXPECT_EQ(years, (QList<int>{2000, 2001}));
}

TEST_F(DrawImportTest, DownloadPathsAreEncodedAndTheETagIsKept)
{
    LoopbackServer server;
    LoopbackServer::Reply reply = Ok(R"([{"i":"2024001","d":"2024-01-01T21:15:00"}])");
    reply.headers.emplace("ETag", "W/\"abc\"");
    server.Serve("/kj/q l/c/a?b", reply);

    const QString url = DrawsUrl(server.BaseUrl() + u'/', QStringLiteral("q l/c"), QStringLiteral("a?b"));
    EXPECT_EQ(url, server.BaseUrl() + QStringLiteral("/kj/q%20l%2Fc/a%3Fb"));
    QJsonValue draws;
    QString etag;
    EXPECT_EQ(FetchDraws(url, draws, &etag), TDrawFetch::Draws);
    EXPECT_TRUE(draws.isArray());
    EXPECT_EQ(etag, QStringLiteral("\"abc\""));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/kj/q%20l%2Fc/a%3Fb");

    server.Serve("/kj/qlc/bad", Ok("<html>"));
    EXPECT_EQ(FetchDraws(server.Url("/kj/qlc/bad"), draws, &etag), TDrawFetch::Failed);
    EXPECT_EQ(FetchDraws(QString(), draws), TDrawFetch::Failed);
}

// The window runs the request off its thread: the runner gets the request alone, the import stays
// with the caller; a request cancelled through its thread's flag brings nothing.
TEST_F(DrawImportTest, TheLatestDownloadRequestsThroughItsRunner)
{
    LoopbackServer server;
    const QString base = server.BaseUrl() + u'/';
    const std::string year = std::to_string(QDate::currentDate().year());
    server.Serve("/kj/qlc/" + year, Ok(R"([{"i":"2024001","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00"}])"));
    int runs = 0;
    std::thread::id requestedOn;
    TLatestDownloadResult r = DownloadLatestDraws(*m_db, m_session.Lottery, nullptr, base, [&](const std::function<void()> &request) {
        ++runs;
        std::thread([&] {
            requestedOn = std::this_thread::get_id();
            request();
        }).join();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_NE(requestedOn, std::this_thread::get_id());
    EXPECT_EQ(r.Fetch, TDrawFetch::Draws);
    ExpectCounts(r.Draws, 1, 0, 0);

    // A server that never answers, and a user who cancels: the transfer ends, nothing comes in.
    LoopbackServer::Reply stalled = Ok(R"([{"i":"2024002","d":"2024-01-03T21:15:00"}])");
    stalled.stall = true;
    server.Serve("/kj/qlc/" + year, stalled);
    const std::atomic<bool> cancelled{true};
    r = DownloadLatestDraws(*m_db, m_session.Lottery, nullptr, base, [&](const std::function<void()> &request) {
        std::thread([&] {
            const THttpCancelScope cancel(cancelled);
            request();
        }).join();
    });
    EXPECT_EQ(r.Fetch, TDrawFetch::Failed);
    server.Release();
}

TEST_F(DrawImportTest, LatestDownloadAsksFromItsMarkerAndKeepsOnlyAWrittenReplysETag)
{
    TDbIni storeFile(m_dir.File(QStringLiteral("store.cfg")), QByteArray());
    const std::unique_ptr<TDBIniFile> store = storeFile.GetIniFile(QStringLiteral("sys"));
    const auto marker = [&] { return store->ReadString(QStringLiteral("update"), QStringLiteral("since_qlc"), "-"); };

    LoopbackServer server;
    const QString base = server.BaseUrl() + u'/';
    const std::string year = std::to_string(QDate::currentDate().year());
    LoopbackServer::Reply first = Ok(R"([{"i":"2024001","c":"01 05 09 12 18 27 30+08","d":"2024-01-01T21:15:00"}])");
    first.headers.emplace("ETag", "W/\"m1\"");
    server.Serve("/kj/qlc/" + year, first);
    // Draws without an ETag; a reply that is no draw array; null.
    server.Serve("/kj/qlc/\"m1\"", Ok(R"([{"i":"2024002","d":"2024-01-03T21:15:00"}])"));

    // The first download asks for the current year and keeps the reply's ETag.
    TLatestDownloadResult r = DownloadLatestDraws(*m_db, m_session.Lottery, store.get(), base);
    EXPECT_EQ(r.Fetch, TDrawFetch::Draws);
    EXPECT_EQ(r.Since, QString::fromStdString(year));
    ExpectCounts(r.Draws, 1, 0, 0);
    EXPECT_EQ(marker(), QStringLiteral("\"m1\""));

    // A reply without an ETag leaves the marker, so the next download asks the same again.
    for (int i = 0; i < 2; ++i) {
        r = DownloadLatestDraws(*m_db, m_session.Lottery, store.get(), base);
        EXPECT_EQ(r.Since, QStringLiteral("\"m1\""));
        ExpectCounts(r.Draws, 1, 0, 0);
        EXPECT_EQ(marker(), QStringLiteral("\"m1\""));
    }
    EXPECT_EQ(server.Requests().back().target, "/kj/qlc/%22m1%22");

    // Replies that bring nothing in keep the marker, whatever ETag they carry.
    struct {
        const char *body;
        int status;
        TDrawFetch fetch;
    } const kept[] = {
        {R"({"i":"2024003"})", 200, TDrawFetch::Draws}, // no array: the import fails
        {"null", 200, TDrawFetch::Empty},
        {"<html>", 200, TDrawFetch::Failed},
        {"", 404, TDrawFetch::Failed},
    };
    for (const auto &c : kept) {
        LoopbackServer::Reply reply = Ok(c.body);
        reply.status = c.status;
        reply.headers.emplace("ETag", "\"m2\"");
        server.Serve("/kj/qlc/\"m1\"", reply);
        r = DownloadLatestDraws(*m_db, m_session.Lottery, store.get(), base);
        EXPECT_EQ(r.Fetch, c.fetch) << c.body;
        EXPECT_EQ(marker(), QStringLiteral("\"m1\"")) << c.body;
    }

    // Without a store the current year is asked and nothing is kept; without a server nothing is asked.
    r = DownloadLatestDraws(*m_db, m_session.Lottery, nullptr, base);
    EXPECT_EQ(r.Since, QString::fromStdString(year));
    const size_t asked = server.Requests().size();
    r = DownloadLatestDraws(*m_db, m_session.Lottery, store.get(), QString());
    EXPECT_EQ(r.Fetch, TDrawFetch::Failed);
    EXPECT_EQ(server.Requests().size(), asked);
}
