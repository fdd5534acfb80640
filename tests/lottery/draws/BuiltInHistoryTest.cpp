// The 七乐彩 draw history a new draw database holds, and the databases it never touches.
#include "DrawsTestSupport.h"

#include "DrawRecordFile.h"
#include "FileIO.h"
#include "FixtureDraws.h"

#include <QResource>

#include <gtest/gtest.h>

namespace {

const QString kDrawRows = QStringLiteral("SELECT * FROM LotteryIssue ORDER BY LotteryID, Issue");
const QString kMissRows = QStringLiteral("SELECT * FROM LotteryStat ORDER BY LotteryID, Issue, ZoneID");

} // namespace

// The new database of a fresh program folder holds the real draws and their miss statistics, row for
// row what importing the same draws from a draw record file and a full rebuild of the statistics give.
TEST(BuiltInHistory, ANewDatabaseHoldsTheRealDrawsAsAnImportAndAFullRebuildLeaveThem)
{
    QStringList builtInDraws;
    QStringList builtInMisses;
    {
        ScopedProgramDir dir;
        TdmLottery db;
        builtInDraws = TableRows(db, kDrawRows);
        builtInMisses = TableRows(db, kMissRows);
    }
    const QList<THistoryDraw> history = ReadRealHistory();
    EXPECT_EQ(builtInDraws.size(), history.size());
    EXPECT_EQ(builtInMisses.size(), history.size());

    ScopedProgramDir dir;
    ScopedMessageBoxes boxes;
    CreateDatabaseWithoutHistory();
    TdmLottery db;
    const QString records = dir.File(QStringLiteral("qlc.txt"));
    WriteGbkFile(records, DrawRecordText(QStringLiteral("七乐彩"), history));
    TLotteryInfo qlc;
    ASSERT_TRUE(db.LoadLotteryInfo(1, qlc));
    ASSERT_EQ(TDrawRecordFile::ImportRecords(db, qlc, records).Written, history.size());
    ASSERT_EQ(db.RebuildMissStat(1, true).Written, history.size());
    EXPECT_EQ(TableRows(db, kDrawRows), builtInDraws);
    EXPECT_EQ(TableRows(db, kMissRows), builtInMisses);

    // The program carries the draws compressed.
    EXPECT_NE(QResource(QStringLiteral(":/Data/qlc_history.txt")).compressionAlgorithm(), QResource::NoCompression);
}

class ExistingDatabaseTest : public DrawsTest
{
};

// An existing database, with draws of its own or none, is opened as it is: not a byte changes.
TEST_F(ExistingDatabaseTest, KeepsItsRowsByteForByte)
{
    for (const bool withDraws : {true, false}) {
        SCOPED_TRACE(withDraws ? "the fixture's draws" : "no draws");
        if (!withDraws)
            Exec(QStringLiteral("DELETE FROM LotteryIssue"));
        const QStringList draws = TableRows(*m_db, kDrawRows);
        m_db.reset();
        const QByteArray before = FileIO::ReadBytes(TdmLottery::DatabaseFileName());

        m_db = OpenDrawDatabase();
        ASSERT_TRUE(m_db);
        EXPECT_EQ(TableRows(*m_db, kDrawRows), draws);
        m_db.reset();
        EXPECT_EQ(FileIO::ReadBytes(TdmLottery::DatabaseFileName()), before);
        m_db = std::make_unique<TdmLottery>();
    }
    EXPECT_EQ(m_boxes.Texts(), QString());
}
