// Number frequencies of the recent draws and the picks made from them.
#include "DrawsTestSupport.h"

#include "StrConv.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Replaces lottery 1's draws with four drawn issues, plus one issue with no result between the
// second and third, so each case can trace which draws come before an issue.
class FrequencyTest : public DrawsTest
{
protected:
    void SetUp() override
    {
        DrawsTest::SetUp();
        Exec(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 1"));
        AddDraw(QStringLiteral("2020001"), QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("08"));
        AddDraw(QStringLiteral("2020002"), QStringLiteral("01 02 03 04 05 06 08"), QStringLiteral("09"));
        // Left without results, 2020003 is skipped by counting and by DrawsBetween, while
        // ResultBefore still steps over it as an issue.
        Exec(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (1, '2020003')")); // not drawn
        AddDraw(QStringLiteral("2020004"), QStringLiteral("01 10 11 12 13 14 15"), QStringLiteral("02"));
        AddDraw(QStringLiteral("2020005"), QStringLiteral("20 21 22 23 24 25 26"), QStringLiteral("01"));
    }
    void AddDraw(const QString &issue, const QString &base, const QVariant &special)
    {
        Exec(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, ResultA1, ResultA2) VALUES (1, ?, ?, ?)"),
             {issue, base, special});
    }
};

struct FrequencyCase {
    const char *issue;
    int count;
    // 1 counts base numbers, 2 special numbers and 3 both; 4 counts nothing, as the cases show.
    int kind;
    std::map<int, int> counts; // numbers not listed: 0
};

TEST_F(FrequencyTest, CountsTheDrawsBeforeTheIssue)
{
    // Counting back from 2020005 over 30 draws takes 2020004, 2020002 and 2020001, because 2020003
    // has no result, so 01 appears in all three and counts 3.
    const FrequencyCase cases[] = {
        {"2020005", 30, 1, {{1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 1}, {8, 1}, {10, 1}, {11, 1},
                            {12, 1}, {13, 1}, {14, 1}, {15, 1}}},
        // The newest draw before the issue; the issue without a result between is no draw.
        {"2020005", 1, 1, {{1, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}}},
        {"2020005", 2, 1, {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {8, 1}, {10, 1}, {11, 1}, {12, 1},
                           {13, 1}, {14, 1}, {15, 1}}},
        // The issue itself is never counted; none before the first.
        {"2020004", 30, 1, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 1}, {8, 1}}},
        {"2020001", 30, 1, {}},
        {"2020005", 0, 1, {}},
        // Special numbers, and both.
        {"2020006", 30, 2, {{8, 1}, {9, 1}, {2, 1}, {1, 1}}},
        {"2020006", 2, 3, {{1, 2}, {2, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {20, 1},
                           {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 1}}},
        {"2020006", 30, 4, {}},
    };
    for (const FrequencyCase &c : cases) {
        TCodeCounts counts{};
        // Every counter starts at -1, which checks that CodeFrequency resets all of them, because
        // a number that was not drawn must come back as 0.
        counts.fill(-1);
        m_db->CodeFrequency(1, QString::fromLatin1(c.issue), c.count, c.kind, counts);
        // Counter n - 1 holds number n, for numbers 1 to 60.
        for (int n = 1; n <= 60; ++n) {
            const auto it = c.counts.find(n);
            EXPECT_EQ(counts[n - 1], it == c.counts.end() ? 0 : it->second)
                << c.issue << " count " << c.count << " kind " << c.kind << " number " << n;
        }
    }
}

TEST_F(FrequencyTest, ADrawThatDoesNotReadRaisesWhenItIsCounted)
{
    // A number that does not convert raises only when a draw holding it falls inside the counted
    // window.
    AddDraw(QStringLiteral("2020006"), QStringLiteral("01 02 0x 04 05 06 07"), QStringLiteral("03"));
    AddDraw(QStringLiteral("2020007"), QStringLiteral("03 04 05 06 07 08 09"), QVariant());
    AddDraw(QStringLiteral("2020008"), QStringLiteral("00 04 05 06 07 08 61"), QStringLiteral("03"));
    TCodeCounts counts{};
    // The window before 2020006 ends at 2020005, so the bad draw is never read.
    EXPECT_NO_THROW(m_db->CodeFrequency(1, QStringLiteral("2020006"), 30, 1, counts));
    // One draw back from 2020007 is 2020006, whose 0x fails.
    EXPECT_THROW(m_db->CodeFrequency(1, QStringLiteral("2020007"), 1, 1, counts), EConvertError);
    EXPECT_NO_THROW(m_db->CodeFrequency(1, QStringLiteral("2020008"), 1, 1, counts));
    // A missing special number is no number either.
    EXPECT_THROW(m_db->CodeFrequency(1, QStringLiteral("2020008"), 1, 2, counts), EConvertError);
    // Numbers outside 1..60 never reach a counter.
    EXPECT_THROW(m_db->CodeFrequency(1, QStringLiteral("2020009"), 1, 1, counts), EConvertError);
    // GoldenPick counts the same window, so the 00 and 61 of 2020008 raise there too.
    EXPECT_THROW(m_db->GoldenPick(1, QStringLiteral("2020009"), 1, QStringLiteral("1"), 6, 30), EConvertError);
}

// Thirty numbers and six picks give start rank Trunc(30 × 0.618) − 3 + 1 = 16. Ranks run from the
// least counted number upward, ties by number, so in the second case rank 16 is 08 + 15 = 23.
TEST_F(FrequencyTest, GoldenPickRanksTheDrawsBeforeTheIssue)
{
    // Nothing before the first draw: every window equal, so the ranks are the numbers 16..21.
    EXPECT_EQ(m_db->GoldenPick(1, QStringLiteral("2020001"), 30, QStringLiteral("1,3,5,7"), 6, 30),
              QStringLiteral("16 17 18 19 20 21"));
    // After 01..07 once: the never drawn 08..30 take ranks 1..23.
    EXPECT_EQ(m_db->GoldenPick(1, QStringLiteral("2020002"), 1, QStringLiteral("1"), 6, 30),
              QStringLiteral("23 24 25 26 27 28"));
}

TEST_F(FrequencyTest, BandCodesTakeTheNumbersInABandAroundTheMean)
{
    // 28 numbers drawn over 30: the mean is 0.9333.
    EXPECT_EQ(m_db->BandCodes(1, QStringLiteral("2020006"), 30, 0, 10), QStringLiteral("09 16 17 18 19 27 28 29 30"));
    // Bounds are tenths of the mean, with the low bound included and the high bound excluded:
    // 10..20 takes counts from 0.933 to below 1.867, so every number drawn once. Only base numbers
    // are counted.
    EXPECT_EQ(m_db->BandCodes(1, QStringLiteral("2020006"), 30, 10, 20),
              QStringLiteral("07 08 10 11 12 13 14 15 20 21 22 23 24 25 26"));
    EXPECT_EQ(m_db->BandCodes(1, QStringLiteral("2020006"), 30, 20, 30), QStringLiteral("02 03 04 05 06"));
    // 01 alone was drawn three times, which lies within 2.8 to 3.73.
    EXPECT_EQ(m_db->BandCodes(1, QStringLiteral("2020006"), 30, 30, 40), QStringLiteral("01"));
}

TEST_F(FrequencyTest, DrawsInMemoryAnswerLikeTheDatabase)
{
    // A blank result must be handled the same way by the in-memory history and by the database.
    AddDraw(QStringLiteral("2020006"), QStringLiteral("  "), QStringLiteral("01")); // a blank result
    const auto inMemory = m_db->DrawHistory(1);
    const TDbDrawHistory database(*m_db, m_session.Lottery);
    // The issues include one before every draw, an eight-digit one and one past all rows; back
    // also tries -1 and 0.
    for (const char *issue : {"2019999", "2020001", "2020002", "2020003", "2020004", "20200045", "2020006", "2099001"})
        for (int back : {-1, 0, 1, 2, 3, 6}) {
            const QString i = QString::fromLatin1(issue);
            EXPECT_EQ(inMemory->ResultBefore(i, back), database.ResultBefore(i, back)) << issue << " back " << back;
        }
    // ResultBefore steps back over issue rows, drawn or not, so two back from 2020004 is 2020002.
    EXPECT_EQ(inMemory->ResultBefore(QStringLiteral("2020004"), 2), QStringLiteral("01 02 03 04 05 06 08"));
    EXPECT_EQ(inMemory->ResultBefore(QStringLiteral("2020004"), 1), QString()) << "2020003 has no result";
    // The drawn issues of a range, oldest first, and the number bands.
    for (const auto &[from, to] : {std::pair{"2020001", "2099001"}, {"2020002", "2020004"}, {"2020004", "2020002"},
                                   {"", "2020003"}, {"2030001", "2040001"}}) {
        const QString f = QString::fromLatin1(from);
        const QString t = QString::fromLatin1(to);
        // The ranges include a reversed one, an empty start and one past every issue; both sources
        // must give the same drawn issues in ascending order.
        const std::vector<TDrawnIssue> a = inMemory->DrawsBetween(f, t);
        const std::vector<TDrawnIssue> b = database.DrawsBetween(f, t);
        ASSERT_EQ(a.size(), b.size()) << from << "-" << to;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Issue, b[i].Issue);
            EXPECT_EQ(a[i].BaseSet, b[i].BaseSet);
            EXPECT_TRUE(i == 0 || a[i - 1].Issue < a[i].Issue);
        }
    }
    EXPECT_EQ(inMemory->DrawsBetween(QStringLiteral("2020002"), QStringLiteral("2020004")).size(), 2u) << "2020003 has no result";
    // The band codes of the in-memory history must match the database for low, middle and
    // open-ended bands.
    for (const auto &[lo, hi] : {std::pair{0, 5}, {5, 15}, {15, 10000}})
        EXPECT_EQ(inMemory->BandCodes(QStringLiteral("2020005"), 3, lo, hi),
                  database.BandCodes(QStringLiteral("2020005"), 3, lo, hi)) << lo;
}

// ---- the picks over given counts ----------------------------------------------------------------

TCodeCounts Counts(std::initializer_list<int> first)
{
    // Entries past the list stay 0 from the value-initialisation.
    TCodeCounts counts{};
    int n = 0;
    for (int c : first)
        counts[n++] = c;
    return counts;
}

// counts holds one entry per number, widths is the comma-separated list of windows, and result is
// the expected picks joined by spaces.
struct GoldenCase {
    const char *name;
    TCodeCounts counts;
    const char *widths;
    int pickCount;
    int n;
    const char *result;
};

class GoldenPickTest : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenPickTest, PicksTheRanksAfterTheGoldenSection)
{
    const GoldenCase &c = GetParam();
    EXPECT_EQ(GoldenSectionPick(c.counts, QString::fromLatin1(c.widths), c.pickCount, c.n), QString::fromLatin1(c.result));
}

// Ranked from the least counted, 10 is rank 1 and 01 is rank 10.
const TCodeCounts kFalling = Counts({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}); // 01 the most frequent

// The start rank is Trunc(n × 0.618) − pickCount div 2 + 1. For 10 numbers and 2 picks that is 6 −
// 1 + 1 = 6, so ranks 6 and 7. With width 3 the window sums order the numbers 09, 08, 07, 10, 06,
// 05, 01, which puts 05 and 01 at those ranks. With 9 picks it is 6 − 4 + 1 = 3. For width 21 over
// 5 numbers, 02..05 sum 4 and 01 sums 5, so rank 3 − 0 + 1 = 4 is 05.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoldenPickTest,
    ::testing::Values(
        // Start rank Trunc(33 × 0.618) − 3 + 1 = 18.
        GoldenCase{"EqualCountsRankByNumber", {}, "1,3,5,7", 6, 33, "18 19 20 21 22 23"},
        // Width 1 ranks the plain counts: rank r is number 11 − r.
        GoldenCase{"WidthOneRanksThePlainCounts", kFalling, "1", 2, 10, "04 05"},
        // Widths 2 and 3 both sum one neighbour on each side, circular (10 is next to 01).
        GoldenCase{"WidthThreeSumsTheNeighbours", kFalling, "3", 2, 10, "01 05"},
        GoldenCase{"WidthTwoIsWidthThree", kFalling, "2", 2, 10, "01 05"},
        GoldenCase{"WidthsAreUnited", kFalling, "1,3", 2, 10, "01 04 05"},
        GoldenCase{"EmptyItemsAreSkipped", kFalling, "1,,3,", 2, 10, "01 04 05"},
        // Ranks 3..11 of 10 numbers: the ranks past the last count as the last.
        GoldenCase{"RanksBeyondTheNumbersAreClamped", {}, "1", 9, 10, "03 04 05 06 07 08 09 10"},
        GoldenCase{"MorePicksThanNumbers", {}, "1", 20, 5, "01 02 03 04 05"},
        // A window wider than the numbers wraps around them again: 01 counts 5 times for itself.
        GoldenCase{"WideWindowsWrap", Counts({1}), "21", 1, 5, "05"},
        GoldenCase{"NoNumbers", {}, "1", 6, 0, ""},
        GoldenCase{"NoWidths", {}, "", 6, 30, ""}),
    [](const ::testing::TestParamInfo<GoldenCase> &info) { return std::string(info.param.name); });

TEST(GoldenSectionPick, AWidthThatIsNotANumberRaises)
{
    EXPECT_THROW(GoldenSectionPick({}, QStringLiteral("1,x"), 6, 30), EConvertError);
    // An empty item is skipped, but an item holding a space is not, and it fails to convert just
    // as x does.
    EXPECT_THROW(GoldenSectionPick({}, QStringLiteral("1, "), 6, 30), EConvertError);
}

TEST(FrequencyBandCodes, TakesTheCountsFromTheLowToBelowTheHighShareOfTheMean)
{
    const TCodeCounts counts = Counts({0, 1, 2, 3}); // mean 1.5
    // With a mean of 1.5, band 10..20 keeps counts in [1.5, 3.0), which here is only the 2 of
    // number 03.
    const struct {
        int low, high;
        const char *result;
    } cases[] = {{0, 10, "01 02"}, {10, 20, "03"}, {20, 30, "04"}, {0, 100, "01 02 03 04"}, {30, 40, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(FrequencyBandCodes(counts, 4, c.low, c.high), QString::fromLatin1(c.result)) << c.low << "-" << c.high;
    EXPECT_EQ(FrequencyBandCodes({}, 4, 0, 10), QString()) << "nothing lies below a mean of 0";
    EXPECT_EQ(FrequencyBandCodes(counts, 0, 0, 10), QString());
}

} // namespace
