#include "BetFile.h"
#include "BetFileRecords.h"
#include "BetTextFile.h"
#include "FilterPass.h"
#include "QlcLottery.h"
#include "RemovedBets.h"
#include "SingleBets.h"
#include "TestFilters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The records of bets of seven numbers of 01–30.
const TBetRecordLengths kQlc = TBetRecordLengths::OfZones(7, 30, 0, 0);

class RemovedBetsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // A bet file of the texts; a text longer than one bet of seven counts as 8 single bets.
    QString Write(const char *name, const QStringList &bets, int length = 20)
    {
        TBetFileWriter writer(Path(name), length);
        EXPECT_TRUE(writer.Open());
        for (const QString &b : bets)
            EXPECT_TRUE(writer.AppendText(b, b.size() > 20 ? 8 : 1));
        EXPECT_TRUE(writer.Commit());
        return Path(name);
    }
    static QStringList Texts(const TRemovedBetList &list)
    {
        QStringList out;
        for (qsizetype i = 0; i < list.Count(); ++i)
            out << list.Text(i);
        return out;
    }
    QStringList TenBets() const
    {
        QStringList bets;
        for (int i = 0; i < 10; ++i)
            bets << QStringLiteral("%1 10 11 12 13 14 %2").arg(i % 3 + 1, 2, 10, QChar(u'0')).arg(20 + i);
        return bets;
    }
    QTemporaryDir m_dir;
};

TEST_F(RemovedBetsTest, CheckedEntriesPutBackInReverseOrderWithTheirCounts)
{
    const QStringList removed = TenBets();
    TRemovedBetList list;
    QString error;
    ASSERT_TRUE(list.Load(Write("flt.vqm", removed, 23), error)) << qPrintable(error);
    ASSERT_EQ(Texts(list), removed);
    const QString current = Write("cur.vqm", {"01 02 03 04 05 06 07", "01 02 03 04 05 06 07 08"}, 23);

    for (int i : {1, 4, 8})
        list.SetChecked(i, true);
    EXPECT_EQ(list.CheckedCount(), 3);
    const TRecoveryResult r = PutBackChecked(list, current, 7, kQlc);
    EXPECT_TRUE(r.Error.isEmpty()) << qPrintable(r.Error);
    EXPECT_FALSE(r.LengthMismatch);
    EXPECT_EQ(r.Records, 3);
    EXPECT_EQ(r.Singles, 3);
    TBetFileHeader header;
    EXPECT_EQ(BetFileRecords(current, header),
              (QStringList{"01 02 03 04 05 06 07", "01 02 03 04 05 06 07 08", removed[8], removed[4], removed[1]}));
    EXPECT_EQ(header.TotalCount, 9 + 3);
    EXPECT_EQ(header.RecordCount, 2 + 3);
    EXPECT_EQ(header.CompoundCount, 1);
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(list.CheckedCount(), 0);
    EXPECT_FALSE(Texts(list).contains(removed[4]));

    // The removed-bets file keeps them: a second window lists them again.
    TRemovedBetList again;
    ASSERT_TRUE(again.Load(Path("flt.vqm"), error));
    EXPECT_EQ(again.Count(), 10);
}

TEST_F(RemovedBetsTest, CompoundRecordPutBackCountsItsSingleBets)
{
    TRemovedBetList list;
    QString error;
    ASSERT_TRUE(list.Load(Write("flt.vqm", {"01 02 03 04 05 06 07 08", "01 02 03 04 05 06 09"}, 23), error));
    const QString current = Write("cur.vqm", {"11 12 13 14 15 16 17"}, 23);
    list.SetChecked(0, true);
    list.SetChecked(1, true);
    const TRecoveryResult r = PutBackChecked(list, current, 7, kQlc);
    EXPECT_EQ(r.Records, 2);
    EXPECT_EQ(r.Singles, 9);
    TBetFileHeader header;
    BetFileRecords(current, header);
    EXPECT_EQ(header.TotalCount, 10);
    EXPECT_EQ(header.RecordCount, 3);
    EXPECT_EQ(header.CompoundCount, 1);
}

// A filter run cuts a compound bet into its single bets: those it removed are listed one by one,
// and putting them all back leaves the current bets the single bets there were before the run.
TEST_F(RemovedBetsTest, TheSingleBetsAFilterRunCutFromACompoundComeBack)
{
    const QStringList before = {"01 02 03 04 05 06 07 08 09", "10 11 12 13 14 15 16"};
    const QString current = Path("cur.vqm");
    const QString removed = Path("flt.vqm");
    ASSERT_TRUE(WriteBetTexts(current, before, TBetTextRule::Of(QlcLottery())));
    TFilterFactory set;
    set.Add(std::make_unique<TNumberLineFilter>())->Condition = QStringLiteral("D|01");
    TFilterContext context;
    context.Lottery = QlcLottery();
    ASSERT_TRUE(set.PrepareAll(context));
    TFilterPassResult pass;
    ASSERT_TRUE(FilterBetFile(set, current, current, removed, pass)) << qPrintable(pass.Error);

    QStringList holding;
    QStringList singles;
    for (const QString &bet : before)
        singles += SingleBetsOf(bet, 7);
    for (const QString &bet : singles)
        if (bet.startsWith(QStringLiteral("01 ")))
            holding << bet;
    TRemovedBetList list;
    QString error;
    ASSERT_TRUE(list.Load(removed, error, kQlc)) << qPrintable(error);
    ASSERT_EQ(Texts(list), holding); // C(8, 6) = 28, in combination order
    for (qsizetype i = 0; i < list.Count(); ++i)
        list.SetChecked(i, true);
    const TRecoveryResult r = PutBackChecked(list, current, 7, kQlc);
    EXPECT_EQ(r.Records, 28);
    EXPECT_EQ(r.Singles, 28);
    TBetFileHeader header;
    QStringList after;
    for (const QString &record : BetFileRecords(current, header))
        after += SingleBetsOf(record, 7);
    EXPECT_EQ(header.TotalCount, 36 + 1);
    EXPECT_EQ(header.CompoundCount, 0);
    std::sort(after.begin(), after.end());
    std::sort(singles.begin(), singles.end());
    EXPECT_EQ(after, singles);
}

TEST_F(RemovedBetsTest, NothingIsWrittenWhenItCannotBePutBack)
{
    TRemovedBetList list;
    QString error;
    ASSERT_TRUE(list.Load(Write("flt.vqm", TenBets()), error));
    const QString current = Write("cur.vqm", {"01 02 03 04 05 06 07"}, 23);
    TBetFileHeader header;

    // Nothing checked.
    EXPECT_EQ(PutBackChecked(list, current, 7, kQlc).Records, 0);
    // Another record length.
    list.SetChecked(2, true);
    const TRecoveryResult mismatch = PutBackChecked(list, current, 7, kQlc);
    EXPECT_TRUE(mismatch.LengthMismatch);
    EXPECT_EQ(mismatch.Records, 0);
    EXPECT_EQ(BetFileRecords(current, header), QStringList{"01 02 03 04 05 06 07"});
    EXPECT_EQ(header.RecordCount, 1);
    EXPECT_EQ(list.Count(), 10);
    EXPECT_EQ(list.CheckedCount(), 1);
    // No current bet file.
    EXPECT_TRUE(PutBackChecked(list, Path("none.vqm"), 7, kQlc).NoBetFile);
    EXPECT_FALSE(QFile::exists(Path("none.vqm")));
}

TEST_F(RemovedBetsTest, PatternChecksMatchingEntriesAndKeepsEarlierChecks)
{
    TRemovedBetList list;
    QString error;
    ASSERT_TRUE(list.Load(Write("flt.vqm", TenBets()), error));
    list.SetChecked(1, true); // "02 ...", which the pattern does not match
    struct TCase { const char *pattern; qsizetype added; qsizetype total; };
    const TCase cases[] = {
        {"01 ** ** ** ** ** **", 4, 5},  // entries 0, 3, 6, 9
        {"** ** ** ** ** ** 25", 1, 6},  // entry 5 ("03 ... 25")
        {"01 ** ** ** ** ** **", 0, 6},  // already checked
        {"04 ** ** ** ** ** **", 0, 6},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(list.CheckMatching(QString::fromUtf8(c.pattern)), c.added) << c.pattern;
        EXPECT_EQ(list.CheckedCount(), c.total) << c.pattern;
    }
    for (qsizetype i : {0, 1, 3, 5, 6, 9})
        EXPECT_TRUE(list.Checked(i)) << i;
    list.ClearChecks();
    EXPECT_EQ(list.CheckedCount(), 0);
    EXPECT_FALSE(list.Checked(0));
}

TEST_F(RemovedBetsTest, SortThenDeleteKeepsChecksWithTheirEntries)
{
    const QStringList removed = TenBets();
    TRemovedBetList list;
    QString error;
    ASSERT_TRUE(list.Load(Write("flt.vqm", removed), error));
    list.SetChecked(0, true); // "01 ... 20"
    list.SetChecked(2, true); // "03 ... 22"
    list.Sort();
    QStringList sorted = removed;
    sorted.sort();
    EXPECT_EQ(Texts(list), sorted);
    EXPECT_EQ(list.CheckedCount(), 2);
    EXPECT_TRUE(list.Checked(sorted.indexOf(removed[0])));
    EXPECT_TRUE(list.Checked(sorted.indexOf(removed[2])));
    list.RemoveChecked();
    EXPECT_EQ(list.Count(), 8);
    EXPECT_EQ(list.CheckedCount(), 0);
    EXPECT_FALSE(Texts(list).contains(removed[0]));
    EXPECT_FALSE(Texts(list).contains(removed[2]));
    EXPECT_TRUE(list.TextLines().startsWith(sorted[1].toLatin1() + "\r\n"));
    // Every entry left, in the list's order, without the padding of its record.
    ASSERT_TRUE(list.Load(Write("padded.vqm", {removed[4], QStringLiteral("01 02 03"), removed[7]}, 23), error));
    list.Sort();
    EXPECT_EQ(list.TextLines(), "01 02 03\r\n" + removed[4].toLatin1() + "\r\n" + removed[7].toLatin1() + "\r\n");
}

TEST_F(RemovedBetsTest, MissingFileListsNothing)
{
    TRemovedBetList list;
    QString error;
    EXPECT_TRUE(list.Load(Path("none.vqm"), error));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.TextLines().isEmpty());
}

} // namespace
