/*
 * Tests match counting over bets held as 64-bit sets, where bit v stands for number v.
 * NeighbourCounts gives each bet the number of other bets sharing exactly n numbers with it, and
 * HitCounts tallies bets by how many numbers of a draw they hold. The file functions read a bet
 * file's single bets and keep only those whose neighbour count lies in a range, rewriting the
 * file. Counts are checked first against a comparison of every pair on random bets, then on small
 * hand-made sets and files where the expected figures can be traced.
 */
#include "BetFile.h"
#include "BetFileRecords.h"
#include "MatchCount.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

// Bit v marks number v, so numbers must be below 64; bit 0 stays unused, as the numbers start at
// 1.
uint64_t SetOf(std::initializer_list<int> numbers)
{
    uint64_t s = 0;
    for (int v : numbers)
        s |= uint64_t(1) << v;
    return s;
}

// The definition: every pair compared.
std::vector<int32_t> BruteForce(const std::vector<uint64_t> &sets, int n)
{
    std::vector<int32_t> counts(sets.size(), 0);
    for (size_t i = 0; i < sets.size(); ++i)
        for (size_t j = i + 1; j < sets.size(); ++j)
            if (std::popcount(sets[i] & sets[j]) == n) {
                ++counts[i];
                ++counts[j];
            }
    return counts;
}

// Random bets of MinPick to MaxPick numbers from 1..Numbers, with some bets repeated.
std::vector<uint64_t> RandomSets(int count, int numbers, int minPick, int maxPick, unsigned seed)
{
    // A fixed seed per case keeps the bets the same on every run.
    std::mt19937 rng(seed);
    std::vector<uint64_t> sets;
    while (int(sets.size()) < count) {
        // About one draw in ten copies an earlier bet, so the counts must handle equal sets, which
        // share all their numbers.
        if (!sets.empty() && rng() % 10 == 0) {
            sets.push_back(sets[rng() % sets.size()]);
            continue;
        }
        // The bet size lies in minPick..maxPick inclusive.
        const int pick = minPick + int(rng() % unsigned(maxPick - minPick + 1));
        uint64_t s = 0;
        // Setting a bit that is already set does not raise the count, so the loop goes on until
        // pick distinct numbers from 1..numbers are drawn.
        while (std::popcount(s) < pick)
            s |= uint64_t(1) << (1 + rng() % unsigned(numbers));
        sets.push_back(s);
    }
    return sets;
}

TEST(MatchCountTest, CountsEqualEveryPairComparedForEveryN)
{
    struct TCase { int numbers; int minPick; int pick; int count; int minN; };
    // 30 numbers: dense tables; 60 numbers: the larger subsets go to the hash tables. Bets of
    // several lengths in one file, and bets of many numbers (from N = 15 on, which leaves few
    // subsets to walk).
    const TCase cases[] = {{30, 7, 7, 600, 1}, {60, 7, 7, 400, 1}, {12, 5, 5, 300, 1}, {35, 5, 5, 300, 1},
                           {30, 2, 9, 300, 1}, {40, 15, 18, 40, 15}};
    for (const TCase &c : cases) {
        const std::vector<uint64_t> sets =
            RandomSets(c.count, c.numbers, c.minPick, c.pick, unsigned(c.numbers * 31 + c.pick));
        // Each n up to the largest bet size is checked, including sizes above some bets' length,
        // where those bets can have no neighbours.
        for (int n = c.minN; n <= c.pick; ++n) {
            std::vector<int32_t> counts;
            ASSERT_TRUE(NeighbourCounts(sets, n, counts));
            EXPECT_EQ(counts, BruteForce(sets, n)) << c.numbers << " numbers, N = " << n;
        }
    }
}

TEST(MatchCountTest, ThreeBetsSharingSixNumbers)
{
    const std::vector<uint64_t> sets = {SetOf({1, 2, 3, 4, 5, 6, 7}), SetOf({1, 2, 3, 4, 5, 6, 8}),
                                        SetOf({1, 2, 3, 4, 5, 9, 10})};
    std::vector<int32_t> counts;
    // Bets one and two share 1..6, and the third shares 1..5 with each, so at n = 6 only the first
    // pair matches.
    ASSERT_TRUE(NeighbourCounts(sets, 6, counts));
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 1, 0}));
    // At n = 5 the first two no longer match each other, having six in common, while each shares
    // exactly five with the third, which so counts 2.
    ASSERT_TRUE(NeighbourCounts(sets, 5, counts));
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 1, 2}));
    // A duplicate shares all seven numbers.
    ASSERT_TRUE(NeighbourCounts({sets[0], sets[0], sets[1]}, 7, counts));
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 1, 0}));
}

TEST(MatchCountTest, ProgressStopsTheCount)
{
    const std::vector<uint64_t> sets = RandomSets(1000, 30, 7, 7, 5);
    std::vector<int32_t> counts;
    qint64 last = -1;
    // The callback returns false once done reaches 300, so NeighbourCounts gives up and returns
    // false.
    EXPECT_FALSE(NeighbourCounts(sets, 6, counts, [&](qint64 done) { last = done; return done < 300; }, 100));
    EXPECT_GE(last, 300);
    // When the callback never stops the count, the final report equals the 1000 bets.
    EXPECT_TRUE(NeighbourCounts(sets, 6, counts, [&](qint64 done) { last = done; return true; }, 100));
    EXPECT_EQ(last, 1000);
}

TEST(MatchCountTest, HitCountsOfADraw)
{
    const std::vector<uint64_t> sets = {SetOf({1, 2, 3, 4, 5, 6, 7}), SetOf({1, 2, 3, 4, 5, 6, 8}),
                                        SetOf({11, 12, 13, 14, 15, 16, 17}), SetOf({1, 12, 13, 14, 15, 16, 17})};
    // The result has one slot per hit count 0..7. The bets hold 7, 6, 0 and 1 numbers of the draw,
    // so slots 7, 6, 0 and 1 each count one bet.
    const std::vector<qint64> hits = HitCounts(sets, SetOf({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(hits, (std::vector<qint64>{1, 1, 0, 0, 0, 0, 1, 1}));
    // No draw: every bet hits nothing.
    EXPECT_EQ(HitCounts(sets, 0), (std::vector<qint64>{4, 0, 0, 0, 0, 0, 0, 0}));
}

class MatchFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Writes the bets at the given record length. A text over 20 characters is an eight-number
    // compound, recorded as C(8, 7) = 8 single bets; any other text counts as one.
    QString Write(const QStringList &bets, int length = 20)
    {
        const QString name = m_dir.filePath(QStringLiteral("cur.vqm"));
        TBetFileWriter writer(name, length);
        EXPECT_TRUE(writer.Open());
        for (const QString &b : bets)
            EXPECT_TRUE(writer.AppendText(b, b.size() > 20 ? 8 : 1));
        EXPECT_TRUE(writer.Commit());
        return name;
    }
    QTemporaryDir m_dir;
    // Bets of seven numbers from 01–30.
    const TBetRecordLengths m_lengths = TBetRecordLengths::OfZones(7, 30, 0, 0);
};

TEST_F(MatchFileTest, SelectionByRangeRewritesTheFileAndItsHeader)
{
    const QString name = Write({"01 02 03 04 05 06 07", "01 02 03 04 05 06 08", "01 02 03 04 05 09 10"});
    // At n = 6 the neighbour counts are 1, 1 and 0, so the range 1..48 keeps the first two, and
    // the rewritten header counts just those.
    const TMatchSelection sel = SelectByNeighbourCount({name, m_lengths}, 6, 1, 48);
    EXPECT_TRUE(sel.Error.isEmpty());
    EXPECT_FALSE(sel.Cancelled);
    EXPECT_EQ(sel.Kept, 2);
    TBetFileHeader header;
    EXPECT_EQ(BetFileRecords(name, header), (QStringList{"01 02 03 04 05 06 07", "01 02 03 04 05 06 08"}));
    EXPECT_EQ(header.TotalCount, 2);
    EXPECT_EQ(header.RecordCount, 2);
    EXPECT_EQ(header.RecordLength, 20);
}

TEST_F(MatchFileTest, CancelLeavesTheFile)
{
    const QStringList bets = {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08", "01 02 03 04 05 09 10"};
    const QString name = Write(bets);
    // A callback that always returns false cancels the selection: nothing is kept and the file
    // still holds all three bets.
    const TMatchSelection cancelled =
        SelectByNeighbourCount({name, m_lengths}, 6, 1, 48, [](qint64) { return false; });
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(cancelled.Kept, 0);
    TBetFileHeader header;
    EXPECT_EQ(BetFileRecords(name, header), bets);
}

// A compound record counts as its single bets, each judged on its own and kept as a single bet:
// beside 01..07, the eight bets of 01..08 share six numbers with seven others (01..07 and its copy
// with seven, the copy counting as sharing all), each of the other seven with eight.
TEST_F(MatchFileTest, ACompoundRecordIsItsSingleBets)
{
    // Record length 23 fits the eight numbers of the compound: 8 × 2 digits plus 7 spaces.
    const QString name = Write({"01 02 03 04 05 06 07", "01 02 03 04 05 06 07 08"}, 23);
    std::vector<uint64_t> sets;
    QString error;
    ASSERT_TRUE(ReadBetSets({name, m_lengths}, sets, error)) << qPrintable(error);
    // One single bet plus the C(8, 7) = 8 bets of the compound.
    EXPECT_EQ(sets.size(), 9u);
    // Keeping only bets with exactly eight neighbours drops 01..07 and its copy inside the
    // compound.
    const TMatchSelection sel = SelectByNeighbourCount({name, m_lengths}, 6, 8, 8);
    EXPECT_TRUE(sel.Error.isEmpty()) << qPrintable(sel.Error);
    EXPECT_EQ(sel.Kept, 7);
    TBetFileHeader header;
    EXPECT_EQ(BetFileRecords(name, header),
              (QStringList{"01 02 03 04 05 06 08", "01 02 03 04 05 07 08", "01 02 03 04 06 07 08", "01 02 03 05 06 07 08",
                           "01 02 04 05 06 07 08", "01 03 04 05 06 07 08", "02 03 04 05 06 07 08"}));
    EXPECT_EQ(header.TotalCount, 7);
    EXPECT_EQ(header.RecordCount, 7);
    // The kept bets are written as single records, so no compound remains.
    EXPECT_EQ(header.CompoundCount, 0);
}

TEST_F(MatchFileTest, MissingOrEmptyFileHasNoBets)
{
    // Starting non-empty shows that reading a missing file clears the output rather than leaving
    // old sets in it.
    std::vector<uint64_t> sets{1};
    QString error;
    EXPECT_TRUE(ReadBetSets({m_dir.filePath(QStringLiteral("none.vqm")), m_lengths}, sets, error));
    EXPECT_TRUE(sets.empty());
    const TMatchSelection sel = SelectByNeighbourCount({m_dir.filePath(QStringLiteral("none.vqm")), m_lengths}, 6, 1, 48);
    EXPECT_EQ(sel.Kept, 0);
    EXPECT_TRUE(sel.Error.isEmpty());
    // Selecting over a missing file does not create it.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("none.vqm"))));
}

} // namespace
