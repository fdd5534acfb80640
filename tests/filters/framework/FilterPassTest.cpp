#include "BetFile.h"
#include "BetFileRecords.h"
#include "BetTextFile.h"
#include "Combination.h"
#include "FileIO.h"
#include "FilterPass.h"
#include "QlcLottery.h"
#include "SingleBets.h"
#include "TestFilters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList ReadTexts(const QString &file, TBetFileHeader *header = nullptr)
{
    TBetFileReader reader;
    EXPECT_TRUE(reader.Open(file)) << reader.LastError().toStdString();
    if (header)
        *header = reader.Header();
    QStringList texts;
    TBetBlock block;
    while (reader.NextBlock(block))
        for (int i = 0; i < block.count; ++i)
            texts << QString::fromLatin1(block.Record(i), block.recordLength);
    return texts;
}

class FilterPassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_context.Lottery.RuleA.CodeCount = 7;
        m_current = m_dir.filePath(QStringLiteral("~CurTZ.vqm"));
        m_removed = m_dir.filePath(QStringLiteral("~FltTZ.vqm"));
        // Every bet of 7 from 13: 1716 records, 924 of them hold 01.
        TBetFileWriter writer(m_current, 20);
        TBetFileHeader header;
        header.Reserved = {7, 0, 0, 9};
        writer.SetHeaderTemplate(header);
        ASSERT_TRUE(writer.Open());
        TCombination all(13, 7, 0);
        all.Generate(TCombination::AllSubsets);
        all.ForEach([&](const uint8_t *items, int k) { return writer.AppendBet(items, k); });
        ASSERT_TRUE(writer.Commit());
        auto f = std::make_unique<TNumberLineFilter>();
        f->Condition = QStringLiteral("D|01");
        m_set.Add(std::move(f));
        ASSERT_TRUE(m_set.PrepareAll(m_context));
    }

    QTemporaryDir m_dir;
    QString m_current;
    QString m_removed;
    TFilterContext m_context;
    TFilterFactory m_set;
};

TEST_F(FilterPassTest, KeptAndRemovedBetsGoToTheirFiles)
{
    const QStringList before = ReadTexts(m_current);
    TFilterPassResult result;
    std::vector<qint64> reports;
    ASSERT_TRUE(FilterBetFile(m_set, m_current, m_current, m_removed, result, [&](qint64 done) {
        reports.push_back(done);
        return true;
    }));
    EXPECT_EQ(result.Records, 1716);
    EXPECT_EQ(result.Kept, 792);
    EXPECT_EQ(result.Removed, 924);
    EXPECT_EQ(reports, (std::vector<qint64>{500, 1000, 1500}));

    TBetFileHeader kept, removed;
    const QStringList keptTexts = ReadTexts(m_current, &kept);
    const QStringList removedTexts = ReadTexts(m_removed, &removed);
    EXPECT_EQ(kept.TotalCount, 792);
    EXPECT_EQ(kept.RecordCount, 792);
    EXPECT_EQ(kept.RecordLength, 20);
    EXPECT_EQ(kept.Reserved, (std::array<int32_t, 4>{7, 0, 0, 9}));
    EXPECT_EQ(removed.RecordCount, 924);
    EXPECT_EQ(removed.Reserved, kept.Reserved);
    // Old order kept in both files, records as they were.
    QStringList expectKept, expectRemoved;
    for (const QString &t : before)
        (t.startsWith(QStringLiteral("01 ")) ? expectRemoved : expectKept) << t;
    EXPECT_EQ(keptTexts, expectKept);
    EXPECT_EQ(removedTexts, expectRemoved);
}

TEST_F(FilterPassTest, CancelLeavesBothFilesAsTheyWere)
{
    const QByteArray removedBefore = QByteArrayLiteral("not a bet file yet");
    {
        QFile f(m_removed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(removedBefore);
    }
    QFile cur(m_current);
    ASSERT_TRUE(cur.open(QIODevice::ReadOnly));
    const QByteArray currentBefore = cur.readAll();
    cur.close();

    TFilterPassResult result;
    EXPECT_FALSE(FilterBetFile(m_set, m_current, m_current, m_removed, result,
                               [](qint64 done) { return done < 1000; }));
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(result.Records, 1000);
    ASSERT_TRUE(cur.open(QIODevice::ReadOnly));
    EXPECT_EQ(cur.readAll(), currentBefore);
    QFile rem(m_removed);
    ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
    EXPECT_EQ(rem.readAll(), removedBefore);
}

TEST_F(FilterPassTest, CompoundRecordsCountTheirSingleBets)
{
    ASSERT_TRUE(WriteBetTexts(m_current, {QStringLiteral("02 03 04 05 06 07 08 09"), QStringLiteral("01 02 03 04 05 06 07")}, TBetTextRule::Of(QlcLottery())));
    TFilterPassResult result;
    ASSERT_TRUE(FilterBetFile(m_set, m_current, m_current, m_removed, result));
    TBetFileHeader kept;
    EXPECT_EQ(ReadTexts(m_current, &kept).size(), 1);
    EXPECT_EQ(kept.TotalCount, 8);
    EXPECT_EQ(kept.CompoundCount, 1);

    // The numbers per bet are those of the lottery the set was prepared for last: with 6 the
    // compound record stands for C(8, 6) bets.
    TFilterContext six = m_context;
    six.Lottery.RuleA.CodeCount = 6;
    ASSERT_TRUE(m_set.PrepareAll(six));
    ASSERT_TRUE(WriteBetTexts(m_current, {QStringLiteral("02 03 04 05 06 07 08 09")}, TBetTextRule{6, 1, 30}));
    ASSERT_TRUE(FilterBetFile(m_set, m_current, m_current, m_removed, result));
    ReadTexts(m_current, &kept);
    EXPECT_EQ(kept.TotalCount, 28);
}

// A lottery with a second zone: a compound bet stands for every bet of its first zone with every
// number of its second, and each is judged as it is written (" + " between the zones); here a
// verdict on the text removes the bets of 10, on one thread and on workers.
TEST_F(FilterPassTest, ACompoundOfTwoZonesIsJudgedByEachOfItsBets)
{
    TLotteryInfo lottery;
    lottery.CodeCountA = 6;
    lottery.RuleA = {1, QString(), 1, 33, 6};
    lottery.CodeCountB = 1;
    lottery.RuleB = {2, QString(), 1, 16, 1};
    lottery.HasZoneB = true;
    const QStringList records = {QStringLiteral("01 02 03 04 05 06 + 07"), QStringLiteral("01 02 03 04 05 06 07 + 09 10"),
                                 QStringLiteral("01 02 03 04 05 06 08 + 11")};
    const TVerdictMaker tens = [](int) {
        return [](const TBetView &bet, qint64, qint64) {
            return QByteArray(bet.text, bet.TrimmedLength()).endsWith("+ 10");
        };
    };
    QStringList kept = {records[0]};
    QStringList removed;
    for (const QString &front : SingleBetsOf(QStringLiteral("01 02 03 04 05 06 07"), 6)) {
        kept << front + QStringLiteral(" + 09");
        removed << front + QStringLiteral(" + 10");
    }
    kept << records[2];
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        ASSERT_TRUE(WriteBetTexts(m_current, records, TBetTextRule::Of(lottery)));
        TFilterPassResult result;
        ASSERT_TRUE(FilterBetFileOn(threads, tens, TBetRecordLengths::Of(lottery), m_current, m_current, m_removed, result))
            << qPrintable(result.Error);
        TBetFileHeader keptHeader;
        TBetFileHeader removedHeader;
        EXPECT_EQ(BetFileRecords(m_current, keptHeader), kept);
        EXPECT_EQ(BetFileRecords(m_removed, removedHeader), removed);
        EXPECT_EQ(keptHeader.TotalCount, 1 + 7 + 7);
        EXPECT_EQ(keptHeader.CompoundCount, 1);
        EXPECT_EQ(removedHeader.TotalCount, 7);
        EXPECT_EQ(result.KeptBets, 15);
        EXPECT_EQ(result.RemovedBets, 7);
    }
}

// Both files are complete before either is put in place: a size limit that the removed bets fit
// under but the kept ones do not leaves both files as they were, and the message says why; so on
// the calling thread and on workers.
TEST_F(FilterPassTest, AWriteThatFailsLeavesBothFilesAsTheyWere)
{
    ASSERT_TRUE(WriteBetTexts(m_removed, {QStringLiteral("01 02 03 04 05 06 07")}, TBetTextRule::Of(QlcLottery())));
    const QByteArray current = FileIO::ReadBytes(m_current);
    const QByteArray removed = FileIO::ReadBytes(m_removed);
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    // 100 removed bets take 2 KB; the 1616 kept take 32 KB.
    const TVerdictMaker firstHundred = [](int) { return [](const TBetView &, qint64 i, qint64) { return i < 100; }; };
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        QString message;
        const TChildEnd end = RunWithFileSizeLimit(
            8192,
            [&] {
                TFilterPassResult result;
                if (!FilterBetFileOn(threads, firstHundred, TBetRecordLengths::Of(QlcLottery()), m_current, m_current,
                                     m_removed, result))
                    throw FileIO::EFileError(result.Error);
            },
            true, &message);
        EXPECT_EQ(end, TChildEnd::RaisedFileError);
        EXPECT_TRUE(message.contains(QStringLiteral("文件超过系统允许的大小"))) << qPrintable(message);
        EXPECT_EQ(FileIO::ReadBytes(m_current), current);
        EXPECT_EQ(FileIO::ReadBytes(m_removed), removed);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }
}

TEST_F(FilterPassTest, MissingSourceFails)
{
    TFilterPassResult result;
    EXPECT_FALSE(FilterBetFile(m_set, m_dir.filePath(QStringLiteral("none.vqm")), m_current, m_removed, result));
    EXPECT_FALSE(result.Error.isEmpty());
}

} // namespace
