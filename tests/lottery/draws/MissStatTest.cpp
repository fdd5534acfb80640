// Miss statistics: the LotteryStat rows, their rebuild, and the reads of them.
#include "DrawsTestSupport.h"

#include "DrawRecordFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MissStatTest : public DrawsTest
{
protected:
    // The Miss column of one number in the row of an issue; -1 without a row.
    int StatValue(const QString &column, const QString &issue, int lotteryId = 1)
    {
        return Count(QStringLiteral("SELECT %1 FROM LotteryStat WHERE LotteryID = ? AND Issue = ?").arg(column),
                     {lotteryId, issue});
    }
    int StatRowCount(int lotteryId = 1)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = ?"), {lotteryId});
    }
    void AddDraw(int lotteryId, const QString &issue, const QString &base, const QString &special = QString())
    {
        Exec(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2) "
                            "VALUES (?, ?, 40000, ?, ?)"),
             {lotteryId, issue, base, special});
    }
    // Imports draws of the real history into 七乐彩 through a draw record file.
    TDrawImportResult ImportHistory(const QList<THistoryDraw> &draws)
    {
        const QString file = m_files.filePath(QStringLiteral("history.txt"));
        WriteGbkFile(file, DrawRecordText(QStringLiteral("七乐彩"), draws));
        return TDrawRecordFile::ImportRecords(*m_db, m_session.Lottery, file);
    }

    QTemporaryDir m_files;
};

} // namespace

TEST_F(MissStatTest, RealHistoryImportsAndEveryMissMatchesACountByHand)
{
    const QList<THistoryDraw> history = ReadRealHistory();
    const int drawn = int(history.size());
    Exec(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 1"));

    const TDrawImportResult imported = ImportHistory(history);
    EXPECT_EQ(imported.Written, drawn);
    EXPECT_EQ(imported.Skipped, 0);
    EXPECT_EQ(imported.Failed, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 1 AND ResultA1 <> ''")), drawn);

    const TMissRebuildResult rebuilt = m_db->RebuildMissStat(1, true);
    EXPECT_EQ(rebuilt.Written, drawn);
    EXPECT_TRUE(rebuilt.Complete());

    std::vector<std::vector<int>> draws;
    for (const THistoryDraw &d : history)
        draws.push_back(DrawNumbers(d.base));
    const int last = static_cast<int>(draws.size()) - 1;

    TMissArray misses{};
    m_db->ReadMissRow(m_session.Lottery, history.last().issue, misses);
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(misses[n - 1], MissWalkingBack(draws, last, n)) << "number " << n;
    for (int n = 31; n <= 60; ++n)
        EXPECT_EQ(misses[n - 1], 0);

    // The misses before the last draw are those of the draw before it.
    m_db->GetMissesAt(m_session.Lottery, history.last().issue, misses);
    for (int n = 1; n <= 30; ++n)
        ASSERT_EQ(misses[n - 1], MissWalkingBack(draws, last - 1, n)) << "number " << n;

    // Every row's sum of the drawn numbers' misses before the draw, and its repeats of the draw before.
    TDbQuery q(m_db->conShare);
    q.OpenOrRaise(QStringLiteral("SELECT MissSumA, InheritNumA FROM LotteryStat WHERE LotteryID = 1 ORDER BY Issue"));
    for (int k = 0; k <= last; ++k, q.Next()) {
        ASSERT_FALSE(q.Eof());
        int sum = 0;
        int inherited = 0;
        for (int n : draws[k]) {
            sum += k == 0 ? 0 : MissWalkingBack(draws, k - 1, n);
            inherited += k > 0 && DrawHas(draws[k - 1], n);
        }
        ASSERT_EQ(q.Field(0).toInt(), sum) << history[k].issue.toStdString();
        ASSERT_EQ(q.Field(1).toInt(), inherited) << history[k].issue.toStdString();
    }
}

TEST_F(MissStatTest, IncrementalRebuildsEqualAFullRebuild)
{
    const QList<THistoryDraw> history = ReadRealHistory();
    const int drawn = int(history.size());
    ASSERT_GT(drawn, 2000);
    Exec(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 1"));

    ASSERT_EQ(ImportHistory(history.mid(0, 2000)).Written, 2000);
    TMissArray misses{};
    m_db->GetMissesAt(m_session.Lottery, history[1999].issue, misses); // the lazy rebuild of the readers
    EXPECT_EQ(StatRowCount(), 2000);

    ASSERT_EQ(ImportHistory(history.mid(2000)).Written, drawn - 2000);
    EXPECT_EQ(m_db->RebuildMissStat(1, false).Written, drawn - 2000);
    const QStringList incremental = StatRows(1);
    EXPECT_EQ(m_db->RebuildMissStat(1, true).Written, drawn);
    EXPECT_EQ(StatRows(1), incremental);

    // A corrected draw in the middle drops the rows from it on; the next read rebuilds them.
    Exec(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = '01 02 03 04 05 06 07' WHERE LotteryID = 1 AND Issue = ?"),
         {history[1500].issue});
    EXPECT_EQ(StatRowCount(), 1500);
    m_db->GetMissesAt(m_session.Lottery, history.last().issue, misses);
    const QStringList corrected = StatRows(1);
    EXPECT_NE(corrected, incremental);
    m_db->RebuildMissStat(1, true);
    EXPECT_EQ(StatRows(1), corrected);
    for (const ScopedMessageBoxes::Shown &box : m_boxes.Messages())
        EXPECT_NE(box.kind, TMsgKind::Warning) << box.text.toStdString();
}

TEST_F(MissStatTest, MissesCountDrawnIssuesSinceTheLastAppearance)
{
    // Lottery 2 (5 of 1..22, no special number): 22 comes up only in the oldest of ten draws,
    // 21 never, 1 in the newest.
    Exec(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 2"));
    AddDraw(2, QStringLiteral("2020001"), QStringLiteral("02 04 06 08 22"));
    for (int i = 2; i <= 9; ++i)
        AddDraw(2, QStringLiteral("202000%1").arg(i), QStringLiteral("02 04 06 08 10"));
    AddDraw(2, QStringLiteral("2020010"), QStringLiteral("01 03 05 07 09"));
    Exec(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (2, '2020011')")); // not drawn

    TMissArray misses{};
    m_db->CountMisses(2, QString(), QString(), misses);
    EXPECT_EQ(misses[0], 0);
    EXPECT_EQ(misses[21], 9);
    EXPECT_EQ(misses[20], 10);
    EXPECT_EQ(misses[1], 1);

    // The range is seen from its own newest issue.
    m_db->CountMisses(2, QStringLiteral("2020001"), QStringLiteral("2020005"), misses);
    EXPECT_EQ(misses[21], 4);
    EXPECT_EQ(misses[1], 0);

    LoadCurLottery(*m_db, m_session, 2);
    EXPECT_EQ(m_db->RebuildMissStat(2, true).Written, 10);
    TMissArray row{};
    m_db->ReadMissRow(m_session.Lottery, QStringLiteral("2020010"), row);
    m_db->CountMisses(2, QString(), QString(), misses);
    for (int n = 1; n <= 22; ++n)
        EXPECT_EQ(row[n - 1], misses[n - 1]) << "number " << n;
    EXPECT_EQ(StatValue(QStringLiteral("Miss23"), QStringLiteral("2020010"), 2), -1); // NULL: outside the range
}

TEST_F(MissStatTest, TheSpecialNumberCountsWhenABetPicksMoreThanTheDrawHasBaseNumbers)
{
    // Lottery 6: a bet picks 7 of 1..35, a draw has 6 base numbers and a special number.
    Exec(QStringLiteral("INSERT INTO LotteryRule VALUES (6, '35选7', 1, 35, 7, 6, 1, 0)"));
    Exec(QStringLiteral("INSERT INTO LotteryInfo VALUES (6, '35选7', 1, 'x7', 6, 0, 0, 1)"));
    AddDraw(6, QStringLiteral("2020001"), QStringLiteral("01 02 03 04 05 06"), QStringLiteral("07"));
    AddDraw(6, QStringLiteral("2020002"), QStringLiteral("08 09 10 11 12 13"), QStringLiteral("35"));
    // In 七乐彩 (7 numbers a bet, 7 base numbers) the special number does not count.
    AddDraw(1, QStringLiteral("2004003"), QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("30"));

    m_db->RebuildMissStat(6, true);
    m_db->RebuildMissStat(1, true);
    EXPECT_EQ(StatValue(QStringLiteral("Miss35"), QStringLiteral("2020002"), 6), 0);
    EXPECT_EQ(StatValue(QStringLiteral("Miss7"), QStringLiteral("2020002"), 6), 1);
    EXPECT_EQ(StatValue(QStringLiteral("InheritNumA"), QStringLiteral("2020002"), 6), 0);
    EXPECT_EQ(StatValue(QStringLiteral("Miss30"), QStringLiteral("2004003")), 2); // last in 2003150

    TMissArray misses{};
    m_db->CountMisses(6, QString(), QString(), misses);
    EXPECT_EQ(misses[34], 0);
}

TEST_F(MissStatTest, ReadsAtAnIssueTakeTheRowOfTheIssueBefore)
{
    // Fixture 七乐彩: 2003149, 2003150, 2004001 drawn; 2004002 and later not drawn.
    TMissArray misses{};
    m_db->GetMissesAt(m_session.Lottery, QStringLiteral("2003149"), misses); // the oldest: its own row
    EXPECT_EQ(misses[0], 0);
    EXPECT_EQ(misses[7], 1);
    EXPECT_EQ(StatRowCount(), 3);

    m_db->GetMissesAt(m_session.Lottery, QStringLiteral("2004001"), misses); // the row of 2003150
    EXPECT_EQ(misses[0], 0);
    EXPECT_EQ(misses[1], 1);
    EXPECT_EQ(misses[29], 0);
    EXPECT_EQ(misses[18], 2);

    m_db->GetMissesAt(m_session.Lottery, QStringLiteral("2099001"), misses); // 2004002 is not drawn
    EXPECT_EQ(misses, TMissArray{});
}

TEST_F(MissStatTest, TheFirstRowOfALaterRunCarriesItsTrueSumAndRepeats)
{
    EXPECT_EQ(m_db->RebuildMissStat(1, false).Written, 3);
    AddDraw(1, QStringLiteral("2004003"), QStringLiteral("01 03 12 20 21 22 23"), QStringLiteral("30"));
    AddDraw(1, QStringLiteral("2004004"), QStringLiteral("02 03 12 20 24 25 26"), QStringLiteral("30"));
    EXPECT_EQ(m_db->RebuildMissStat(1, false).Written, 2);
    // Misses after 2004001: 01 → 1, 03 and 12 → 0, 20..23 never drawn in three issues → 3.
    EXPECT_EQ(StatValue(QStringLiteral("MissSumA"), QStringLiteral("2004003")), 13);
    // 03 and 12 repeat from 2004001.
    EXPECT_EQ(StatValue(QStringLiteral("InheritNumA"), QStringLiteral("2004003")), 2);
    EXPECT_EQ(StatValue(QStringLiteral("InheritNumA"), QStringLiteral("2004004")), 3);
}

TEST_F(MissStatTest, EveryWriteOfADrawDropsTheRowsFromItOn)
{
    struct Case {
        const char *statement;
        int rowsLeft;
    };
    const Case cases[] = {
        {"UPDATE LotteryIssue SET ResultA1 = '02 05 09 12 18 27 30' WHERE LotteryID = 1 AND Issue = '2003150'", 1},
        {"UPDATE LotteryIssue SET ResultA2 = '09' WHERE LotteryID = 1 AND Issue = '2004001'", 2},
        {"UPDATE LotteryIssue SET ResultA1 = '' WHERE LotteryID = 1 AND Issue = '2004001'", 2},
        {"DELETE FROM LotteryIssue WHERE LotteryID = 1 AND Issue = '2003150'", 1},
        {"DELETE FROM LotteryIssue WHERE LotteryID = 1", 0},
        {"INSERT INTO LotteryIssue (LotteryID, Issue, ResultA1) VALUES (1, '2003148', '01 02 03 04 05 06 07')", 0},
        {"INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (1, '2004003')", 3},
        // Neither the sales nor an unchanged result touch the statistics, nor do other lotteries.
        {"UPDATE LotteryIssue SET Sale = 5, ResultA1 = ResultA1 WHERE LotteryID = 1", 3},
        {"DELETE FROM LotteryIssue WHERE LotteryID = 2", 3},
    };
    m_db->RebuildMissStat(1, true);
    for (const Case &c : cases) {
        Exec(QStringLiteral("SAVEPOINT s"));
        ASSERT_EQ(StatRowCount(), 3);
        Exec(QString::fromUtf8(c.statement));
        EXPECT_EQ(StatRowCount(), c.rowsLeft) << c.statement;
        Exec(QStringLiteral("ROLLBACK TO s"));
        Exec(QStringLiteral("RELEASE s"));
    }
}

TEST_F(MissStatTest, ALotteryWithoutDrawsGetsNoRows)
{
    Exec(QStringLiteral("INSERT INTO LotteryStat (LotteryID, Issue, ZoneID) VALUES (4, '2020001', 1)"));
    EXPECT_EQ(m_db->RebuildMissStat(4, false).Written, 0);
    EXPECT_EQ(m_db->RebuildMissStat(4, true).Written, 0);
    EXPECT_EQ(StatRowCount(4), 0);
    EXPECT_EQ(m_db->RebuildMissStat(999, true).Written, 0); // no such lottery
}

TEST_F(MissStatTest, AResultThatIsNoDrawStopsTheRebuildWithOneWarning)
{
    Exec(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = '01 05 09 1x 18 27 30' WHERE LotteryID = 1 AND Issue = '2003150'"));
    TMissArray misses{};
    m_db->GetMissesAt(m_session.Lottery, QStringLiteral("2004001"), misses);
    ASSERT_EQ(m_boxes.Messages().size(), 1);
    EXPECT_EQ(m_boxes.Messages()[0].kind, TMsgKind::Warning);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("对不起，2003150期开奖结果错误，请检查：\r\n01 05 09 1x 18 27 30"));
    EXPECT_EQ(StatRowCount(), 1); // the row before stays

    // Readers asking again are not warned again; the rebuild the user asks for warns.
    m_db->GetMissesAt(m_session.Lottery, QStringLiteral("2004001"), misses);
    EXPECT_EQ(m_boxes.Messages().size(), 1);
    const TMissRebuildResult full = m_db->RebuildMissStat(1, true);
    EXPECT_EQ(full.BadIssue, QStringLiteral("2003150"));
    EXPECT_EQ(full.Written, 1);
    EXPECT_EQ(m_boxes.Messages().size(), 2);

    // A number outside the lottery's range is no draw of it either.
    Exec(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = '01 05 09 12 18 27 31' WHERE LotteryID = 1 AND Issue = '2003150'"));
    EXPECT_EQ(m_db->RebuildMissStat(1, false).BadIssue, QStringLiteral("2003150"));

    Exec(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = '01 05 09 12 18 27 30' WHERE LotteryID = 1 AND Issue = '2003150'"));
    EXPECT_TRUE(m_db->RebuildMissStat(1, false).Complete());
    EXPECT_EQ(StatRowCount(), 3);
}

// The draws in memory answer the omission reads of a filter judging an issue exactly as the
// statistics rows do, at every issue of the real history and around it.
TEST_F(MissStatTest, DrawsInMemoryGiveTheMissesBeforeEveryIssueOfTheRealHistory)
{
    const QList<THistoryDraw> history = ReadRealHistory();
    Exec(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 1"));
    ASSERT_EQ(ImportHistory(history).Written, history.size());
    LoadCurLottery(*m_db, m_session, 1);

    const auto inMemory = m_db->DrawHistory(1);
    QStringList issues{QStringLiteral("2000001"), QStringLiteral("2099001")};
    for (const THistoryDraw &d : history)
        issues << d.issue;
    TMissArray expected{};
    TMissArray actual{};
    for (const QString &issue : issues) {
        m_db->GetMissesAt(m_session.Lottery, issue, expected);
        inMemory->MissesAt(issue, actual);
        ASSERT_EQ(actual, expected) << issue.toStdString();
        ASSERT_EQ(inMemory->PrevIssue(issue), m_db->GetPrevIssue(1, issue)) << issue.toStdString();
    }
}

TEST_F(MissStatTest, DrawsInMemoryStopWhereTheStatisticsStop)
{
    // Lottery 2 (5 of 1..22): an issue without a result, then a result that is no draw of the
    // zone, after which the statistics hold no rows.
    Exec(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 2"));
    AddDraw(2, QStringLiteral("2020001"), QStringLiteral("02 04 06 08 22"));
    AddDraw(2, QStringLiteral("2020002"), QStringLiteral("01 03 05 07 09"));
    Exec(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (2, '2020003')"));
    AddDraw(2, QStringLiteral("2020004"), QStringLiteral("10 11 12 13 14"));
    AddDraw(2, QStringLiteral("2020005"), QStringLiteral("10 11 12 13 23")); // 23 is outside the zone
    AddDraw(2, QStringLiteral("2020006"), QStringLiteral("15 16 17 18 19"));
    LoadCurLottery(*m_db, m_session, 2);

    const auto inMemory = m_db->DrawHistory(2);
    TMissArray expected{};
    TMissArray actual{};
    for (const char *issue : {"2019999", "2020001", "2020002", "2020003", "2020004", "20200041", "2020005", "2020006",
                              "2020007"}) {
        const QString i = QString::fromLatin1(issue);
        m_db->GetMissesAt(m_session.Lottery, i, expected);
        inMemory->MissesAt(i, actual);
        EXPECT_EQ(actual, expected) << issue;
    }
    inMemory->MissesAt(QStringLiteral("2020003"), actual); // after 2020002
    EXPECT_EQ(actual[0], 0);
    EXPECT_EQ(actual[1], 1);
    EXPECT_EQ(actual[21], 1);
    EXPECT_EQ(actual[22], 0) << "outside the zone";
    inMemory->MissesAt(QStringLiteral("2020004"), actual); // 2020003 has no draw
    EXPECT_EQ(actual, TMissArray{});
}
