// Media recommendations: scoring against the draws, the statements of the media statistics window
// and the media filter templates, over the fixture of tests/fixtures/statistics/media.sql.
#include "AppPath.h"
#include "../../lottery/DrawDbFixture.h"
#include "FileIO.h"
#include "FixtureDraws.h"
#include "QlcLottery.h"
#include "Progress.h"
#include "QueryTableModel.h"
#include "RealHistory.h"
#include "TextCodec.h"
#include "ZcMedia.h"
#include "StatRange.h"
#include "unt_IniFile.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kQlc = 1;

class MediaTest : public DrawDbFixture
{
protected:
    void SetUp() override
    {
        DrawDbFixture::SetUp();
        const QString error = LoadFixtureScript(*m_db, QStringLiteral("statistics/media.sql"));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    TMediaScoreRun Update() { return TZcMedia::UpdateMatchNums(*m_db, kQlc, m_progress); }

    void Exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db->ExecSQL(sql, params)) << m_db->LastError().toStdString();
    }

    // MatchNum of one row as text, "NULL" when not counted.
    QString Score(const QString &issue, const QString &media, int lotteryId = kQlc)
    {
        TDbQuery q(m_db->conShare);
        q.OpenOrRaise(QStringLiteral("SELECT MatchNum FROM FL_MediaCommend WHERE LotteryID = ? AND Issue = ? "
                                     "AND MediaName = ?"),
                      {lotteryId, issue, media});
        return q.Eof() || !q.Field(0).isValid() ? QStringLiteral("NULL") : q.Field(0).toString();
    }

    // The grid's model over the query, watched by the model tester from the start.
    TQueryTableModel *Open(QList<TGridColumn> columns, const TSqlText &query)
    {
        auto *model = new TQueryTableModel(std::move(columns), &m_models);
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
        model->Open(m_db->conShare, query.Sql, query.Params);
        return model;
    }

    static QStringList Column(const TQueryTableModel &model, const QString &field)
    {
        QStringList values;
        for (int r = 0; r < model.rowCount(); ++r)
            values << TQueryTableModel::DisplayText(model.Value(r, field));
        return values;
    }

    THeadlessProgress m_progress;
    QObject m_models;
};

// ---- scoring -------------------------------------------------------------------------------

TEST(MediaMatchCount, CountsTheRecommendedNumbersInTheDraw)
{
    struct Case {
        const char *commend;
        const char *draw;
        int hits;
    };
    const Case cases[] = {
        {"01 05 09 12 20", "05 09 11 20 30 31 32", 3},
        {"01 02 03 04 05 06 07", "01 02 03 04 05 06 07", 7},
        {"08 09", "01 02 03 04 05 06 07", 0},
        {"", "01 02 03 04 05 06 07", 0},
        {"01 02 03 04 05 06 07 08 09 10 11 12 13 14 15", "02 04 06 08 10 12 14", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commend);
        EXPECT_EQ(TZcMedia::MatchCount(QString::fromUtf8(c.commend), QString::fromUtf8(c.draw)), c.hits);
    }
}

TEST_F(MediaTest, ScoresEveryUncountedRowOfTheLotteryAgainstTheDrawOfItsOwnIssue)
{
    const TMediaScoreRun run = Update();
    EXPECT_EQ(run.Rows, 13);
    EXPECT_EQ(run.Scored, 11);
    EXPECT_TRUE(run.Succeeded());

    struct Case {
        const char *issue;
        const char *media;
        const char *score;
    };
    const Case cases[] = {
        {"2020001", "晚报", "3"},
        {"2020002", "晚报", "6"}, // 0 counts as not counted yet
        {"2020003", "晚报", "0"},
        {"2020004", "晚报", "NULL"}, // not drawn yet
        {"2020005", "晚报", "NULL"}, // no draw row: never scored against an earlier draw
        {"2020001", "O'Brien 周刊", "4"},
        {"2020002", "O'Brien 周刊", "1"},
        {"2020001", "体彩=网", "7"},
        {"2020003", "日报", "7"},
        {"2020002", "晨报", "2"},
        {"2020002", "专家组", "13"}, // scored before: left as it was
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.issue) + " " + c.media);
        EXPECT_EQ(Score(QString::fromUtf8(c.issue), QString::fromUtf8(c.media)), QString::fromUtf8(c.score));
    }
    EXPECT_EQ(Score(QStringLiteral("2020001"), QStringLiteral("晚报"), 2), QStringLiteral("NULL"));

    // The progress report ran over the rows with the run's text.
    EXPECT_EQ(m_progress.GetMax(), 13);
    EXPECT_EQ(m_progress.GetPosition(), 13);
    EXPECT_EQ(m_progress.Info(), QStringLiteral("正在进行历史媒体数据统计，请稍等 ..."));
}

TEST_F(MediaTest, LaterOpeningsScoreNewDrawsAndLookAtZeroScoresAgain)
{
    struct Opening {
        const char *before; // what happened to the draws since the last opening
        int rows, scored;
        QStringList scores; // 晚报 of 2020003, 2020004, 2020005
    };
    const Opening openings[] = {
        {"", 13, 11, {"0", "NULL", "NULL"}},
        // Only the zero score and the two undrawn rows are looked at again.
        {"", 3, 1, {"0", "NULL", "NULL"}},
        // 2020005 still has no draw of its own: the draw before it is no score for it.
        {"UPDATE LotteryIssue SET ResultA1 = '01 02 03 10 11 12 13' WHERE LotteryID = 1 AND Issue = '2020004'", 3, 2,
         {"0", "3", "NULL"}},
        {"INSERT INTO LotteryIssue (LotteryID, Issue, ResultA1) VALUES (1, '2020005', '03 04 05 06 07 08 09')", 2, 2,
         {"0", "3", "5"}},
        {"", 1, 1, {"0", "3", "5"}},
    };
    for (const Opening &o : openings) {
        SCOPED_TRACE(o.before);
        if (*o.before)
            Exec(QString::fromUtf8(o.before));
        const TMediaScoreRun run = Update();
        EXPECT_EQ(run.Rows, o.rows);
        EXPECT_EQ(run.Scored, o.scored);
        QStringList scores;
        for (const char *issue : {"2020003", "2020004", "2020005"})
            scores << Score(QString::fromLatin1(issue), QStringLiteral("晚报"));
        EXPECT_EQ(scores, o.scores);
    }
}

TEST_F(MediaTest, RecountScoresEveryRowAgainZeroIncluded)
{
    Update();
    Exec(QStringLiteral("UPDATE FL_MediaCommend SET MatchNum = 9 WHERE LotteryID = 1"));
    const TMediaScoreRun run = TZcMedia::RecountMatchNums(*m_db, kQlc, m_progress);
    EXPECT_EQ(run.Rows, 15);
    EXPECT_EQ(run.Scored, 13);
    EXPECT_TRUE(run.Succeeded());
    EXPECT_EQ(Score(QStringLiteral("2020003"), QStringLiteral("晚报")), QStringLiteral("0"));
    EXPECT_EQ(Score(QStringLiteral("2020004"), QStringLiteral("晚报")), QStringLiteral("NULL"));
    EXPECT_EQ(Score(QStringLiteral("2020002"), QStringLiteral("专家组")), QStringLiteral("0"));
    EXPECT_EQ(Score(QStringLiteral("2020001"), QStringLiteral("O'Brien 周刊")), QStringLiteral("4"));
    EXPECT_EQ(Score(QStringLiteral("2020001"), QStringLiteral("晚报"), 2), QStringLiteral("NULL"));
}

TEST_F(MediaTest, ARefusedUpdateIsReportedOnceAndTheOthersAreKept)
{
    Exec(QStringLiteral("CREATE TRIGGER RefuseDaily BEFORE UPDATE OF MatchNum ON FL_MediaCommend "
                        "WHEN NEW.MediaName = '日报' BEGIN SELECT RAISE(ABORT, 'daily refused'); END"));
    const TMediaScoreRun run = Update();
    EXPECT_EQ(run.Failed, 1);
    EXPECT_EQ(run.Scored, 10);
    EXPECT_FALSE(run.Succeeded());
    EXPECT_TRUE(run.LastError.contains(QStringLiteral("daily refused"))) << run.LastError.toStdString();
    EXPECT_EQ(Score(QStringLiteral("2020003"), QStringLiteral("日报")), QStringLiteral("NULL"));
    EXPECT_EQ(Score(QStringLiteral("2020003"), QStringLiteral("晨报")), QStringLiteral("3"));
}

TEST_F(MediaTest, ARunThatCannotStartItsTransactionRaisesAndWritesNothing)
{
    ASSERT_TRUE(m_db->conShare.Begin());
    EXPECT_THROW(Update(), EDatabaseError);
    ASSERT_TRUE(m_db->conShare.Rollback());
    EXPECT_EQ(Score(QStringLiteral("2020001"), QStringLiteral("晚报")), QStringLiteral("NULL"));
}

// A draw database the program may not write (opened to read stands in for a read-only file):
// saving gives the reason in the user's words, naming the file, and scoring raises it as a
// warning, never a fault. Nothing is written.
TEST_F(MediaTest, AFileThatCannotBeWrittenIsToldInTheUsersWords)
{
    const QString file = m_db->conShare.FileName();
    ASSERT_TRUE(m_db->conShare.Open(file, SqlDatabase::ReadOnly));
    QString error;
    EXPECT_FALSE(TZcMedia::SaveCommends(*m_db, QlcLottery(), QStringLiteral("2020001"),
                                        {{QStringLiteral("晚报"), QStringLiteral("01 02")}}, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("彩票数据库文件“%1”无法写入：").arg(QDir::toNativeSeparators(file))))
        << error.toStdString();
    try {
        Update();
        ADD_FAILURE() << "scored";
    } catch (const EDatabaseError &e) {
        EXPECT_NE(dynamic_cast<const TNoFault *>(&e), nullptr);
        EXPECT_EQ(e.Message(), error);
    }
    EXPECT_EQ(Score(QStringLiteral("2020001"), QStringLiteral("晚报")), QStringLiteral("NULL"));
}

TEST_F(MediaTest, MediaNamesAreTheLotterysDistinctNamesInOrderEachEndedByCrLf)
{
    EXPECT_EQ(TZcMedia::MediaNames(*m_db, kQlc),
              QStringLiteral("O'Brien 周刊\r\n专家组\r\n体彩=网\r\n日报\r\n晚报\r\n晨报\r\n"));
    EXPECT_EQ(TZcMedia::MediaNames(*m_db, 2), QStringLiteral("晚报\r\n"));
    EXPECT_EQ(TZcMedia::MediaNames(*m_db, 4), QString());
}

TEST_F(MediaTest, SavingAnIssueReplacesItsRowsOfTheSameMediaAndWritesNothingWhenARowFails)
{
    const TLotteryInfo qlc = QlcLottery();
    const auto rowsOf = [&](const QString &issue) {
        QStringList rows;
        TDbQuery q(m_db->conShare);
        q.OpenOrRaise(QStringLiteral("SELECT MediaName, Commend, FsCount, MatchNum IS NULL FROM FL_MediaCommend "
                                     "WHERE LotteryID = ? AND Issue = ? ORDER BY MediaName"),
                      {kQlc, issue});
        for (; !q.Eof(); q.Next())
            rows << QStringLiteral("%1|%2|%3|%4").arg(q.Field(0).toString(), q.Field(1).toString(),
                                                      q.Field(2).toString(), q.Field(3).toString());
        return rows;
    };
    Exec(QStringLiteral("UPDATE FL_MediaCommend SET MatchNum = 3 WHERE LotteryID = 1 AND Issue = '2020001' "
                        "AND MediaName = '晚报'"));
    QString error;
    // 晚报 of 2020001 exists (scored): it is replaced, its score forgotten; the others stay.
    ASSERT_TRUE(TZcMedia::SaveCommends(*m_db, qlc, QStringLiteral("2020001"),
                                       {{QStringLiteral("晚报"), QStringLiteral("01 02 03 04 05 06 07 08")},
                                        {QStringLiteral("Joe's 周刊"), QStringLiteral("10 11")}},
                                       error))
        << error.toStdString();
    const QStringList expected{QStringLiteral("Joe's 周刊|10 11|0|1"), QStringLiteral("O'Brien 周刊|04 05 06 07 10 11 12 13|8|1"),
                               QStringLiteral("专家组|01|2|0"),
                               QStringLiteral("体彩=网|01 02 03 04 05 06 07|1|1"), QStringLiteral("晚报|01 02 03 04 05 06 07 08|8|1"),
                               QStringLiteral("晨报|01 02 03 04 05|3|1")};
    EXPECT_EQ(rowsOf(QStringLiteral("2020001")), expected);

    // A row the database refuses: nothing of the run is kept, and its error is given.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON FL_MediaCommend WHEN NEW.MediaName = '坏' "
                        "BEGIN SELECT RAISE(ABORT, 'refused here'); END"));
    EXPECT_FALSE(TZcMedia::SaveCommends(*m_db, qlc, QStringLiteral("2020001"),
                                        {{QStringLiteral("晚报"), QStringLiteral("01 02")}, {QStringLiteral("坏"), QStringLiteral("03 04")}},
                                        error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused here"))) << error.toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("2020001")), expected);
}

TEST_F(MediaTest, IssueRecommendationsAndDrawnResults)
{
    const QList<TMediaCommend> commends = TZcMedia::IssueCommends(*m_db, kQlc, QStringLiteral("2020003"));
    QStringList names;
    for (const TMediaCommend &c : commends)
        names << c.MediaName + u'=' + c.Commend;
    EXPECT_EQ(names, (QStringList{QStringLiteral("体彩=网=15 16"), QStringLiteral("日报=15 16 17 18 19 20 21 22 23"),
                                  QStringLiteral("晚报=01 02 03 04 05"), QStringLiteral("晨报=15 16 17")}));
    // Undrawn issues are left out; other lotteries' draws too.
    Exec(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = ' 01 02 03 04 05 06 07 ' WHERE LotteryID = 1 AND Issue = '2020001'"));
    QStringList draws;
    for (const TMediaCommend &c : TZcMedia::DrawnResults(*m_db, kQlc))
        draws << c.MediaName + u'=' + c.Commend;
    EXPECT_EQ(draws.mid(draws.indexOf(QStringLiteral("2020001=01 02 03 04 05 06 07"))),
              (QStringList{QStringLiteral("2020001=01 02 03 04 05 06 07"), QStringLiteral("2020002=08 09 10 11 12 13 14"),
                           QStringLiteral("2020003=15 16 17 18 19 20 21")}));
}

// ---- the grids -----------------------------------------------------------------------------

TEST_F(MediaTest, IssueGridListsEveryRecommendationOfTheIssueInTheChosenOrder)
{
    Update();
    struct Case {
        int sort;
        bool descending;
        QStringList media;
    };
    const Case cases[] = {
        {0, false, {"O'Brien 周刊", "专家组", "体彩=网", "晚报", "晨报"}},
        {0, true, {"晨报", "晚报", "体彩=网", "专家组", "O'Brien 周刊"}},
        {1, false, {"专家组", "晚报", "O'Brien 周刊", "晨报", "体彩=网"}},
        {1, true, {"体彩=网", "晨报", "O'Brien 周刊", "晚报", "专家组"}},
        {2, true, {"O'Brien 周刊", "晚报", "晨报", "专家组", "体彩=网"}},
        {7, false, {"O'Brien 周刊", "专家组", "体彩=网", "晚报", "晨报"}}, // unknown choice: by name
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sort << (c.descending ? " desc" : ""));
        auto *model = Open(TZcMedia::IssueColumns(), TZcMedia::IssueQuery(kQlc, QStringLiteral("2020001"), c.sort,
                                                                          c.descending));
        EXPECT_EQ(Column(*model, QStringLiteral("MediaName")), c.media);
    }
    // By recommended bets, and a row not counted yet shows an empty score.
    auto *model = Open(TZcMedia::IssueColumns(), TZcMedia::IssueQuery(kQlc, QStringLiteral("2020004"), 2, false));
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), QString());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("媒体推荐"));
}

TEST_F(MediaTest, MediaGridShowsTheCountedHitsOfOneMediaInTheRangeInTheChosenOrder)
{
    Update();
    struct Case {
        const char *media;
        const char *low;
        const char *high;
        int sort;
        bool descending;
        QStringList issues;
    };
    const Case cases[] = {
        {"晨报", "2020001", "2020003", 0, false, {"2020001", "2020002", "2020003"}},
        {"晨报", "2020001", "2020003", 0, true, {"2020003", "2020002", "2020001"}},
        {"晨报", "2020001", "2020003", 1, false, {"2020002", "2020003", "2020001"}},
        {"晨报", "2020001", "2020003", 2, false, {"2020003", "2020001", "2020002"}},
        {"晨报", "2020001", "2020003", 3, false, {"2020001", "2020003", "2020002"}},
        {"晨报", "2020001", "2020003", 3, true, {"2020002", "2020003", "2020001"}},
        {"晨报", "2020002", "2020002", 0, false, {"2020002"}},
        {"晚报", "2020001", "2099002", 0, false, {"2020001", "2020002"}}, // only hits above 0
        {"O'Brien 周刊", "2020001", "2020003", 0, false, {"2020001", "2020002"}},
        {"o'brien 周刊", "2020001", "2020003", 0, false, {"2020001", "2020002"}}, // names match without case
        {"晨报' OR '1'='1", "2020001", "2020003", 0, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.media << " " << c.sort << (c.descending ? " desc" : ""));
        auto *model = Open(TZcMedia::CompanyColumns(),
                           TZcMedia::CompanyQuery(kQlc, QString::fromUtf8(c.media), QString::fromUtf8(c.low),
                                                  QString::fromUtf8(c.high), c.sort, c.descending));
        EXPECT_EQ(Column(*model, QStringLiteral("Issue")), c.issues);
    }
    auto *model = Open(TZcMedia::CompanyColumns(),
                       TZcMedia::CompanyQuery(kQlc, QStringLiteral("晨报"), QStringLiteral("2020002"),
                                              QStringLiteral("2020002"), 0, false));
    QStringList row;
    for (int c = 0; c < model->columnCount(); ++c)
        row << model->data(model->index(0, c)).toString();
    EXPECT_EQ(row, (QStringList{"2020002", "08 09 10 11 12 13 14", "08 09", "5", "2", "6000000000"}));
}

struct SummaryCase {
    const char *name;
    std::function<void(TMediaSummaryFilter &)> set;
    QSet<QString> media;
};

TEST_F(MediaTest, SummaryFiltersAndOrders)
{
    Update();
    const QSet<QString> all{"O'Brien 周刊", "专家组", "体彩=网", "日报", "晚报", "晨报"};
    const auto issues = [](TMediaSummaryFilter &f, const char *low, const char *high) {
        f.IssueMin = QString::fromLatin1(low);
        f.IssueMax = QString::fromLatin1(high);
    };
    const SummaryCase cases[] = {
        {"no filter", [](TMediaSummaryFilter &) {}, all},
        {"issues",
         [&](TMediaSummaryFilter &f) {
             f.IssueRange = true;
             issues(f, "2020002", "2020003");
         },
         all},
        {"issues off keeps the bounds out", [&](TMediaSummaryFilter &f) { issues(f, "2030001", "2030002"); }, all},
        {"second prize", [](TMediaSummaryFilter &f) { f.Bonus = {true, 150000, 5000000}; },
         {"体彩=网", "日报", "晨报"}},
        {"second prize off", [](TMediaSummaryFilter &f) { f.Bonus = {false, 150000, 5000000}; }, all},
        {"times", [](TMediaSummaryFilter &f) { f.Times = {true, 2, 100}; },
         {"O'Brien 周刊", "专家组", "体彩=网", "晚报", "晨报"}},
        {"average bets divide as real numbers (4.5 is above 4)",
         [](TMediaSummaryFilter &f) { f.Count = {true, 1, 4}; }, {"专家组", "体彩=网", "晨报"}},
        {"times and average bets",
         [](TMediaSummaryFilter &f) {
             f.Times = {true, 3, 100};
             f.Count = {true, 1, 4};
         },
         {"晨报"}},
        {"all four",
         [&](TMediaSummaryFilter &f) {
             f.IssueRange = true;
             issues(f, "2020002", "2020003");
             f.Bonus = {true, 150000, 5000000};
             f.Times = {true, 1, 100};
             f.Count = {true, 1, 40};
         },
         {"体彩=网", "日报", "晨报"}},
    };
    const QStringList keys{"MediaName", "MtTimes", "CountAvg", "ShotMin", "ShotMax"};
    for (const SummaryCase &c : cases) {
        for (int sort = 0; sort < keys.size(); ++sort) {
            for (bool descending : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.name << ", sort " << sort << (descending ? " desc" : ""));
                TMediaSummaryFilter f;
                f.LotteryID = kQlc;
                f.SortIndex = sort;
                f.Descending = descending;
                c.set(f);
                auto *model = Open(TZcMedia::SummaryColumns(), TZcMedia::SummaryQuery(f));
                const QStringList names = Column(*model, QStringLiteral("MediaName"));
                EXPECT_EQ(QSet<QString>(names.begin(), names.end()), c.media);
                for (int r = 1; r < model->rowCount(); ++r) {
                    const QVariant a = model->Value(r - 1, keys.at(sort));
                    const QVariant b = model->Value(r, keys.at(sort));
                    const bool ordered = sort == 0 ? (descending ? a.toString() >= b.toString()
                                                                 : a.toString() <= b.toString())
                                                   : (descending ? a.toDouble() >= b.toDouble()
                                                                 : a.toDouble() <= b.toDouble());
                    EXPECT_TRUE(ordered) << r;
                }
            }
        }
    }
}

TEST_F(MediaTest, SummaryRowsWithoutFilters)
{
    Update();
    TMediaSummaryFilter f;
    f.LotteryID = kQlc;
    f.SortIndex = 2;
    auto *model = Open(TZcMedia::SummaryColumns(), TZcMedia::SummaryQuery(f));
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->data(model->index(r, c)).toString();
        rows << cells.join(u'|');
    }
    // The average is shown to two decimals, as the window's other figures are.
    EXPECT_EQ(rows, (QStringList{"体彩=网|2|1.00|2|7", "专家组|2|2.00|1|13", "晨报|3|3.00|2|5",
                                 "O'Brien 周刊|2|4.50|1|4", "晚报|2|5.00|3|6", "日报|1|36.00|7|7"}));
    for (int c = 0; c < model->columnCount(); ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), TZcMedia::SummaryColumns().at(c).Title);
}

TEST_F(MediaTest, HitChartAndRanges)
{
    Update();
    struct Case {
        const char *media;
        const char *low;
        const char *high;
        QList<int> hits;
        qint64 bonusMin, bonusMax;
        int hitMin, hitMax;
        const char *bonusRange;
        const char *hitRange;
    };
    const Case cases[] = {
        {"晨报", "2020001", "2020003", {5, 2, 3}, 120000, 6000000000LL, 2, 5, "120000 - 6000000000", "2 - 5"},
        // Every second prize above 5,000,000: the range starts from the first row.
        {"O'Brien 周刊", "2020002", "2020002", {1}, 6000000000LL, 6000000000LL, 1, 1, "6000000000 - 6000000000", "1 - 1"},
        // Nothing counted: no range at all, not one from the starting values.
        {"日报", "2020001", "2020002", {}, 0, 0, 0, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.media);
        auto *model = Open(TZcMedia::CompanyColumns(),
                           TZcMedia::CompanyQuery(kQlc, QString::fromUtf8(c.media), QString::fromUtf8(c.low),
                                                  QString::fromUtf8(c.high), 0, false));
        const TMediaHitSummary s = TZcMedia::SummariseHits(*model);
        EXPECT_EQ(s.Hits, c.hits);
        EXPECT_EQ(s.BonusMin, c.bonusMin);
        EXPECT_EQ(s.BonusMax, c.bonusMax);
        EXPECT_EQ(s.HitMin, c.hitMin);
        EXPECT_EQ(s.HitMax, c.hitMax);
        EXPECT_EQ(s.BonusRange(), QString::fromUtf8(c.bonusRange));
        EXPECT_EQ(s.HitRange(), QString::fromUtf8(c.hitRange));
    }
}

// A range whose low end is the later issue selects nothing: the statement is refused with the
// text that names both ends, before anything is read.
TEST_F(MediaTest, AReversedIssueRangeIsRefusedWithBothIssues)
{
    Update();
    const QString reversed = QStringLiteral("开奖期号范围颠倒：从 2020003 期 到 2020001 期。\r\n"
                                            "请在“从”选较早的期号，在“到”选较晚的期号。");
    const auto refused = [&](const std::function<void()> &make) {
        try {
            make();
        } catch (const EIssueRangeReversed &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(refused([] {
                  TZcMedia::CompanyQuery(kQlc, QStringLiteral("晨报"), QStringLiteral("2020003"), QStringLiteral("2020001"),
                                         0, false);
              }),
              reversed);
    TMediaSummaryFilter f;
    f.LotteryID = kQlc;
    f.IssueRange = true;
    f.IssueMin = QStringLiteral("2020003");
    f.IssueMax = QStringLiteral("2020001");
    EXPECT_EQ(refused([&] { TZcMedia::SummaryQuery(f); }), reversed);

    // The summary's range is asked about only when it is on; one issue is a range in order.
    f.IssueRange = false;
    EXPECT_EQ(Open(TZcMedia::SummaryColumns(), TZcMedia::SummaryQuery(f))->rowCount(), 6);
    f.IssueRange = true;
    f.IssueMin = f.IssueMax = QStringLiteral("2020003");
    EXPECT_EQ(Open(TZcMedia::SummaryColumns(), TZcMedia::SummaryQuery(f))->rowCount(), 3);
    EXPECT_EQ(Column(*Open(TZcMedia::CompanyColumns(),
                           TZcMedia::CompanyQuery(kQlc, QStringLiteral("晨报"), QStringLiteral("2020003"),
                                                  QStringLiteral("2020003"), 0, false)),
                     QStringLiteral("Issue")),
              QStringList{"2020003"});
}

TEST_F(MediaTest, AFailingStatementRaisesAndTheGridKeepsItsRows)
{
    Update();
    auto *model = Open(TZcMedia::IssueColumns(), TZcMedia::IssueQuery(kQlc, QStringLiteral("2020001"), 0, false));
    EXPECT_THROW(model->Open(m_db->conShare, QStringLiteral("SELECT * FROM NoSuchTable"), {}), EDatabaseError);
    EXPECT_EQ(model->rowCount(), 5);
}

// ---- templates -----------------------------------------------------------------------------

TEST(MediaTemplate, ValueIsTheMatchRangeAndTheToleranceRangeWithin0To13)
{
    struct Case {
        int shotMin, shotMax;
        const char *value;
    };
    const Case cases[] = {
        {1, 13, "1-13@_@0-13"}, {3, 5, "3-5@_@2-6"}, {7, 7, "7-7@_@6-8"}, {0, 12, "0-12@_@0-13"}};
    for (const Case &c : cases)
        EXPECT_EQ(TZcMedia::TemplateValue(c.shotMin, c.shotMax), QString::fromUtf8(c.value));
}

TEST(MediaTemplate, NamesThatWouldBreakTheFileAreRefused)
{
    struct Case {
        const char *text;
        bool section;
        bool key;
    };
    const Case cases[] = {
        {"稳胆模板", true, true}, {"O'Brien", true, true},    {"", false, true},     {"a]b", false, true},
        {"[a", false, false},     {"a=b", false, false},      {"a\rb", false, false}, {"a\nb", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TZcMedia::IsTemplateName(QString::fromUtf8(c.text)), c.section);
        EXPECT_EQ(TZcMedia::IsTemplateKey(QString::fromUtf8(c.text)), c.key);
    }
}

TEST(MediaTemplate, WritesTheSectionInRowOrderOnceAndKeepsTheOtherSections)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ZCMTSet.mtm"));
    FileIO::WriteTextGbk(file, QStringLiteral("[旧模板]\r\n晚报=1-2@_@0-3\r\n[其他]\r\n日报=3-4@_@2-5\r\n"));
    TExtIniFile ini(file);
    ASSERT_TRUE(TZcMedia::TemplateExists(ini, QStringLiteral("旧模板")));
    ASSERT_FALSE(TZcMedia::TemplateExists(ini, QStringLiteral("新模板")));

    const QList<TMediaTemplateRow> rows{{QStringLiteral("日报"), 7, 7},
                                        {QStringLiteral("O'Brien 周刊"), 1, 4},
                                        {QString(), 3, 3},
                                        {QStringLiteral("体彩=网"), 2, 7},
                                        {QStringLiteral("专家组"), 1, 13}};
    const QStringList leftOut = TZcMedia::WriteTemplate(ini, QStringLiteral("旧模板"), rows);
    EXPECT_EQ(leftOut, QStringList{QStringLiteral("体彩=网")});
    EXPECT_TRUE(ini.AutoSave());
    EXPECT_EQ(FileIO::ReadBytes(file),
              TextCodec::EncodeGbk(QStringLiteral("[其他]\r\n日报=3-4@_@2-5\r\n[旧模板]\r\n日报=7-7@_@6-8\r\n"
                                                  "O'Brien 周刊=1-4@_@0-5\r\n专家组=1-13@_@0-13\r\n")));
    // The super-media filter reads it back with the same class.
    TExtIniFile reader(file);
    EXPECT_EQ(reader.ReadString(QStringLiteral("旧模板"), QStringLiteral("专家组"), QString()),
              QStringLiteral("1-13@_@0-13"));
}

TEST(MediaTemplate, NamesAndValuesAreReadBackInFileOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ZCMTSet.mtm"));
    FileIO::WriteTextGbk(file, QStringLiteral("[稳胆]\r\n晚报=1-2@_@0-3\r\n日报=3-4\r\n\r\n[其他]\r\n[空]\r\n"));
    TExtIniFile ini(file);
    EXPECT_EQ(TZcMedia::TemplateNames(ini), (QStringList{QStringLiteral("稳胆"), QStringLiteral("其他"), QStringLiteral("空")}));
    const auto values = TZcMedia::TemplateValues(ini, QStringLiteral("稳胆"));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0], std::make_pair(QStringLiteral("晚报"), QStringLiteral("1-2@_@0-3")));
    EXPECT_EQ(values[1], std::make_pair(QStringLiteral("日报"), QStringLiteral("3-4")));
    EXPECT_TRUE(TZcMedia::TemplateValues(ini, QStringLiteral("其他")).isEmpty());

    struct Case {
        const char *value, *match, *tolerance;
    };
    const Case cases[] = {{"3-5@_@1-6", "3-5", "1-6"}, {"3-5", "3-5", ""}, {"1-2@_@0-123456789012", "1-2", "0-12345678"}};
    for (const Case &c : cases) {
        QString match, tolerance;
        TZcMedia::SplitTemplateValue(QString::fromUtf8(c.value), match, tolerance);
        EXPECT_EQ(match, QString::fromUtf8(c.match)) << c.value;
        EXPECT_EQ(tolerance, QString::fromUtf8(c.tolerance)) << c.value;
    }
}

TEST(MediaTemplate, TheDataFolderIsFoundWhateverItsCase)
{
    ScopedProgramDir dir;
    ASSERT_TRUE(QDir().mkpath(AppPath::AccountDataDir() + QStringLiteral("/data")));
    EXPECT_EQ(TZcMedia::TemplateFileName(), AppPath::AccountDataDir() + QStringLiteral("/data/ZCMTSet.mtm"));
}

// The templates are the account's: written in its own data folder, never in the program folder.
TEST(MediaTemplate, TheFileLivesInTheAccountsDataFolder)
{
    ScopedProgramDir dir;
    EXPECT_EQ(TZcMedia::TemplateFileName(), AppPath::AccountDataDir() + QStringLiteral("/Data/ZCMTSet.mtm"));
}

// ---- the real history ----------------------------------------------------------------------

class MediaHistoryTest : public DrawDbFixture
{
};

TEST_F(MediaHistoryTest, EveryScoreIsTheSizeOfTheIntersectionWithTheRealDraw)
{
    const QList<THistoryDraw> history = ReadRealHistory();
    ASSERT_GT(history.size(), 400);
    std::vector<std::pair<int, TDrawRecord>> draws;
    for (const THistoryDraw &d : history)
        draws.push_back({kQlc, TDrawRecord{d.issue, std::nullopt, d.base, d.special, {}}});
    ASSERT_TRUE(m_db->InsertDraws(draws, true).Succeeded());

    // Three media recommend 5 to 12 numbers for each of the last 300 draws.
    QRandomGenerator random(20240601);
    QHash<QString, QSet<int>> expected; // issue|media -> numbers
    ASSERT_TRUE(InTransaction(m_db->conShare, [&] {
        for (qsizetype i = history.size() - 300; i < history.size(); ++i) {
            for (const QString media : {QStringLiteral("晚报"), QStringLiteral("日报"), QStringLiteral("O'Brien")}) {
                QSet<int> picked;
                const int size = random.bounded(5, 13);
                while (picked.size() < size)
                    picked.insert(random.bounded(1, 31));
                QList<int> sorted(picked.begin(), picked.end());
                std::sort(sorted.begin(), sorted.end());
                QStringList codes;
                for (int n : sorted)
                    codes << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
                expected.insert(history.at(i).issue + u'|' + media, picked);
                if (!m_db->ExecSQL(QStringLiteral("INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName, Commend, "
                                                  "FsCount) VALUES (?, ?, ?, ?, 1)"),
                                   {kQlc, history.at(i).issue, media, codes.join(u' ')}))
                    return false;
            }
        }
        return true;
    }));

    THeadlessProgress progress;
    const TMediaScoreRun run = TZcMedia::UpdateMatchNums(*m_db, kQlc, progress);
    EXPECT_EQ(run.Rows, 900);
    EXPECT_EQ(run.Scored, 900);

    QHash<QString, QSet<int>> drawn;
    for (const THistoryDraw &d : history) {
        QSet<int> numbers;
        for (const QString &code : d.base.split(u' '))
            numbers.insert(code.toInt());
        drawn.insert(d.issue, numbers);
    }
    TDbQuery q(m_db->conShare);
    q.OpenOrRaise(QStringLiteral("SELECT Issue, MediaName, MatchNum FROM FL_MediaCommend"));
    int checked = 0;
    for (; !q.Eof(); q.Next(), ++checked) {
        const QString issue = q.Field(0).toString();
        const QSet<int> common = expected.value(issue + u'|' + q.Field(1).toString()) & drawn.value(issue);
        ASSERT_EQ(q.Field(2).toInt(), common.size()) << issue.toStdString();
    }
    EXPECT_EQ(checked, 900);
}

} // namespace
