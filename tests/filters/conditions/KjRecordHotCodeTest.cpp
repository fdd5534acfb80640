// 开奖记录过滤 and 冷温热号过滤 over draw histories held in memory.
#include "ConditionFilters.h"
#include "ConditionTestSupport.h"
#include "FilterFactory.h"
#include "Filter_HotCode.h"
#include "Filter_KjRecord.h"
#include "TestSupport.h"
#include "VqmResult.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace {

// Builds a lottery with one zone whose numbers run from 1 to codeMax and whose draw has count
// numbers. The id 9 is the same one that History passes to TDrawHistory.
TLotteryInfo Lottery(int codeMax, int count)
{
    TLotteryInfo info;
    info.LotteryID = 9;
    info.CodeCountA = count;
    info.RuleA.CodeMin = 1;
    info.RuleA.CodeMax = codeMax;
    info.RuleA.CodeCount = count;
    info.RuleA.KjBaseCodeCount = count;
    return info;
}

using TDrawList = std::vector<std::pair<const char *, const char *>>;

// Splits each result text at its first '+'. The trimmed text before it becomes the main numbers
// and the trimmed text after it becomes the special number. With no '+', the special number is an
// empty QString. For example, "01 02 03 04 05 06 + 07" gives main numbers "01 02 03 04 05 06" and
// special number "07".
std::shared_ptr<const TDrawHistory> History(const TDrawList &draws, int codeMax = 33, int count = 6)
{
    std::vector<TDrawnIssue> drawn;
    for (const auto &[issue, result] : draws) {
        const QString text = QString::fromLatin1(result);
        const qsizetype plus = text.indexOf(QLatin1Char('+'));
        drawn.push_back(TDrawnIssue::Make(QString::fromLatin1(issue), plus < 0 ? text : text.left(plus).trimmed(),
                                          plus < 0 ? QString() : text.mid(plus + 1).trimmed()));
    }
    return std::make_shared<TDrawHistory>(9, Lottery(codeMax, count), std::move(drawn));
}

// Ten draws, from 2024001 to 2024010, in issue order. Each holds six sorted numbers from 01 to 33
// with no special number.
const TDrawList kTen = {
    {"2024001", "01 02 03 04 05 06"}, {"2024002", "04 05 06 07 08 09"}, {"2024003", "03 09 15 22 28 31"},
    {"2024004", "04 09 14 19 25 33"}, {"2024005", "02 11 17 23 29 32"}, {"2024006", "05 10 16 20 26 30"},
    {"2024007", "01 07 13 18 24 33"}, {"2024008", "06 12 15 21 27 31"}, {"2024009", "03 08 14 20 25 32"},
    {"2024010", "02 09 16 22 28 33"}};

// Builds the context of filtering at the given issue. Lottery is read through draws before draws
// is moved into the context, so moving it any earlier would read through an emptied pointer.
TFilterContext At(const QString &issue, std::shared_ptr<const TDrawHistory> draws)
{
    TFilterContext context;
    context.Lottery = draws->Lottery();
    context.Issue = issue;
    context.BigCodeMin = 17;
    context.Draws = std::move(draws);
    return context;
}

// Test conditions use ¶ as their line break. For example, "E|0-9¶2024001-2024002¶D0" becomes three
// CRLF-separated lines: tolerance, issue range and one difference line.
QString Cond(const char *lines)
{
    return QString::fromUtf8(lines).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
}

// The fixture adds nothing to ConditionFilterTest.
class KjRecordHotCodeTest : public ConditionFilterTest
{
};

// ---- 开奖记录过滤 --------------------------------------------------------------------------------

TEST_F(KjRecordHotCodeTest, DrawRecordCountsTheDrawsOfTheRangeByDifference)
{
    // Only 2024001 carries a special number (07). Filtering at 2024005 puts all four draws before
    // the issue.
    const auto draws = History({{"2024001", "01 02 03 04 05 06 + 07"},
                                {"2024002", "04 05 06 07 08 09"},
                                {"2024003", "03 09 15 22 28 31"},
                                {"2024004", "04 09 14 19 25 33"}});
    // The difference d of a draw is how many bet numbers that draw lacks. Score is the count of
    // draws in the range whose d is listed. For bet 03 09 14 19 27 30: 2024001 shares 03 (d 5),
    // 2024002 shares 09 (d 5), 2024003 shares 03 09 (d 4) and 2024004 shares 09 14 19 (d 3). So D4
    // and D3 each score 1.
    struct Case {
        const char *condition;
        const char *bet;
        int score;
    } cases[] = {
        {"E|0-9¶2024001-2024002¶D0¶D3", "01 02 03 04 05 06", 2}, // d = 0 and 3
        {"2024001-2024002¶D0¶D3", "01 02 03 04 05 06", 1},       // stops at the first without a tolerance
        {"E|0-9¶2024001-2024004¶D0", "03 08 15 21 27 30", 0},
        {"E|0-9¶2024001-2024004¶D0", "01 02 03 04 05 07", 0},    // the special number takes no part
        {"E|0-9¶2024001-2024004¶D1", "01 02 03 04 05 07", 1},
        {"E|0-9¶2024001-2024004¶D1¶D2¶D3¶D4¶D5", "01 02 03 04 05 06", 3}, // all but the equal draw
        {"E|0-9¶2024001-2024004¶D5", "01 02 03 04 05 06", 2},
        {"E|0-9¶2024001-2024004¶D6", "10 11 12 13 16 17", 4},    // no number shared with any draw
        {"E|0-9¶2024001-2024004¶D2", "03 09 15 22 28 31", 0},
        {"E|0-9¶2024001-2024004¶D4", "03 09 14 19 27 30", 1},    // 2024003: 2 shared; 2024004: 3
        {"E|0-9¶2024001-2024004¶D3", "03 09 14 19 27 30", 1},
        {"E|0-9¶2024001-2024004", "01 02 03 04 05 06", 0},       // no difference line
        {"E|0-9¶2023001-2023099¶D0¶D1¶D2", "01 02 03 04 05 06", 0}, // no draw in the range
        {"E|0-9¶2024003-2024001¶D0", "01 02 03 04 05 06", 0},    // a range backwards holds none
        {"E|0-9¶2024002-2024002¶d3", "01 02 03 04 05 06", 1},    // only the second character is read
        {"E|0-9¶2024001-2024004;D0;D3;", "01 02 03 04 05 06", 2}, // the one-line form of the window
    };
    // Each case gets a new filter, so nothing prepared for one condition carries into the next.
    for (const Case &c : cases) {
        TKjRecFilter f;
        f.Condition = Cond(c.condition);
        ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024005"), draws))) << c.condition;
        EXPECT_EQ(f.Calc(QString::fromLatin1(c.bet)), c.score) << c.condition << " " << c.bet;
    }
}

// After prepare, ConditionText drops the tolerance line. Differences sets bit d for each Dd line,
// so D0 and D2 give 0b101. Lines hold the main numbers of the range's draws, newest first. The
// tolerance "E|1-3" turns on OwnTolOn with OwnMax 3.
TEST_F(KjRecordHotCodeTest, DrawRecordLinesAfterPrepare)
{
    TKjRecFilter f;
    f.Condition = Cond("E|1-3¶2024002-2024004¶D0¶D2");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024011"), History(kTen))));
    EXPECT_EQ(f.ConditionText, QStringLiteral("2024002-2024004\r\nD0\r\nD2"));
    EXPECT_EQ(f.Differences, 0b101);
    EXPECT_EQ(f.Lines, (QStringList{QStringLiteral("04 09 14 19 25 33"), QStringLiteral("03 09 15 22 28 31"),
                                    QStringLiteral("04 05 06 07 08 09")}));
    EXPECT_TRUE(f.OwnTolOn);
    EXPECT_EQ(f.OwnMax, 3);
}

// Refused conditions include: a difference above 7 (the mask keeps only bits 0 to 7), a non-digit,
// a missing digit, an empty condition and a tolerance line alone. After a failed prepare, Calc
// scores every bet 0.
TEST_F(KjRecordHotCodeTest, DrawRecordRefusesBadDifferenceLines)
{
    for (const char *condition : {"2024001-2024004¶D8", "2024001-2024004¶D9", "2024001-2024004¶Dx",
                                  "2024001-2024004¶D", "2024001-2024004¶D0¶D", "", "E|0-9"}) {
        TKjRecFilter f;
        f.Condition = Cond(condition);
        EXPECT_FALSE(f.PrepareFresh(At(QStringLiteral("2024011"), History(kTen)))) << condition;
        EXPECT_EQ(f.Calc(QStringLiteral("01 02 03 04 05 06")), 0) << condition;
    }
}

// DebugBet yields one row holding the whole condition text without its tolerance line, and Own and
// Killed both equal that row's hit. Bet 03 09 15 22 28 31 is 2024003 itself, so d is 0 and it
// hits. Changing 31 to 32 makes d 1 there and 5 for the other draws, so it misses. Without
// showAll, a miss gives no row.
TEST_F(KjRecordHotCodeTest, DrawRecordExplainsInOneRow)
{
    TKjRecFilter f;
    f.Condition = Cond("2024001-2024004¶D0");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024011"), History(kTen))));
    struct Case {
        const char *bet;
        bool showAll;
        const char *value; // nullptr: no row
        int hit;
    } cases[] = {
        {"03 09 15 22 28 31", true, "符合", 1},
        {"03 09 15 22 28 31", false, "符合", 1},
        {"03 09 15 22 28 32", true, "不符合", 0},
        {"03 09 15 22 28 32", false, nullptr, 0},
    };
    for (const Case &c : cases) {
        TDebugResult r;
        f.DebugBet(QString::fromLatin1(c.bet), c.showAll, r);
        EXPECT_EQ(r.Own, c.hit) << c.bet;
        EXPECT_EQ(r.Killed, c.hit) << c.bet;
        if (!c.value) {
            EXPECT_TRUE(r.Rows.empty());
            continue;
        }
        ASSERT_EQ(r.Rows.size(), 1u) << c.bet;
        EXPECT_EQ(r.Rows[0].Line, QStringLiteral("2024001-2024004\r\nD0"));
        EXPECT_EQ(r.Rows[0].Value, QString::fromUtf8(c.value));
        EXPECT_EQ(r.Rows[0].Hit, c.hit);
    }
}

// The difference counts over the draws of the range before Issue, counted on the texts.
int ReferenceDrawRecord(const TDrawList &draws, const QString &from, const QString &to, const QString &issue,
                        uint8_t differences, const QString &bet)
{
    // Issue texts are compared as strings, which follows their numeric order only because every
    // issue here has seven digits. A draw counts when it lies within from..to inclusive and
    // strictly before issue.
    const QStringList numbers = bet.split(QLatin1Char(' '));
    int count = 0;
    for (const auto &[drawIssue, result] : draws) {
        const QString i = QString::fromLatin1(drawIssue);
        if (i < from || i > to || !(i < issue))
            continue;
        const QStringList drawn = QString::fromLatin1(result).split(QLatin1Char(' '));
        // Counts the bet numbers that the split draw text lacks. The draw texts must carry no '+'
        // part, since a special number would then be read as a main number.
        int d = 0;
        for (const QString &n : numbers)
            d += drawn.contains(n) ? 0 : 1;
        // Adds bit d of the mask. A six-number bet gives d from 0 to 6, so no shift reaches past
        // the mask's eight bits.
        count += (differences >> d) & 1;
    }
    return count;
}

// The hot, warm and cold numbers of the Count draws before Issue, exactly: hot at 1.5 times the
// mean or more, cold below 0.5 times, warm between.
QStringList ReferenceBands(const TDrawList &draws, const QString &issue, int count, int codeMax)
{
    // Keeps the results before issue in list order, so the last entries are the draws nearest to
    // it.
    std::vector<QString> before;
    for (const auto &[drawIssue, result] : draws)
        if (QString::fromLatin1(drawIssue) < issue)
            before.push_back(QString::fromLatin1(result));
    // Indexed by the number itself, so index 0 stays unused and counts holds codeMax + 1 entries.
    std::vector<int> counts(size_t(codeMax) + 1);
    long sum = 0;
    // Starts count draws from the end; a negative count is treated as 0, and a count larger than
    // the list takes every draw. For example, 4 earlier draws with count 2 start at index 2, and
    // with count 50 at index 0.
    for (size_t i = before.size() - std::min(before.size(), size_t(std::max(count, 0))); i < before.size(); ++i)
        for (const QString &n : before[i].split(QLatin1Char(' '))) {
            ++counts[size_t(n.toInt())];
            ++sum;
        }
    // Index 0 holds the hot numbers, 1 the warm and 2 the cold, each as zero-padded two-digit text
    // in ascending order.
    QStringList bands(3);
    for (int n = 1; n <= codeMax; ++n) {
        // With mean = sum / codeMax, testing count ≥ 1.5 × mean is the same as 10 × count ×
        // codeMax ≥ 15 × sum, kept in integers. For example, with codeMax 10 and sum 20, a count
        // of 3 gives 300 ≥ 300 (hot), and a count of 1 gives 100 ≥ 100 (warm).
        const long scaled = 10L * counts[size_t(n)] * codeMax; // 10 × count against tenths × sum
        const int g = scaled >= 15 * sum ? 0 : (scaled >= 5 * sum ? 1 : 2);
        // When sum is 0, g would be 0 (0 ≥ 0), marking every number hot; the skip below leaves all
        // three bands empty instead.
        if (sum == 0)
            continue; // no draw counted: every number lies at the mean 0, in no band
        bands[g] += (bands[g].isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return bands;
}

// Both filters are prepared once at 2024011 and then rebound to every issue of kTen. Each score
// must match the references, which count only draws before the bound issue. The mask 0b111000
// stands for D3, D4 and D5. Every hot-code group allows only 0, but with showAll each row's Value
// is the count of bet numbers in that band.
TEST_F(KjRecordHotCodeTest, BoundToPastIssuesBothCountOnlyEarlierDraws)
{
    const auto all = History(kTen);
    TKjRecFilter record;
    record.Condition = Cond("E|0-99¶2024002-2024009¶D3¶D4¶D5");
    ASSERT_TRUE(record.PrepareFresh(At(QStringLiteral("2024011"), all)));
    THotCodeFilter hot;
    hot.Condition = Cond("E|0-9¶LWR:3¶RH:0-0¶WH:0-0¶LH:0-0");
    ASSERT_TRUE(hot.PrepareFresh(At(QStringLiteral("2024011"), all)));
    const QStringList bets = {QStringLiteral("01 02 03 04 05 06"), QStringLiteral("03 09 15 22 28 31"),
                              QStringLiteral("02 09 16 22 28 33"), QStringLiteral("10 11 12 13 14 17")};
    for (size_t k = 0; k < kTen.size(); ++k) {
        const QString issue = QString::fromLatin1(kTen[k].first);
        const QStringList bands = ReferenceBands(kTen, issue, 3, 33);
        for (const QString &bet : bets) {
            EXPECT_EQ(record.ScoreAtIssue(bet, issue),
                      ReferenceDrawRecord(kTen, QStringLiteral("2024002"), QStringLiteral("2024009"), issue, 0b111000, bet))
                << kTen[k].first << " " << bet.toStdString();
            TDebugResult r;
            // Rebinds before each DebugBet, so its rows reflect the three draws before this issue
            // rather than before 2024011.
            hot.BindIssue(issue);
            hot.DebugBet(bet, true, r);
            ASSERT_EQ(r.Rows.size(), 3u);
            for (int g = 0; g < 3; ++g) {
                // CodesToSet64 turns number text into a 64-bit set, and popcount of the
                // intersection counts the bet numbers in band g.
                const int expected = int(std::popcount(TVqmResult::CodesToSet64(bet) & TVqmResult::CodesToSet64(bands[g])));
                EXPECT_EQ(r.Rows[size_t(g)].Value, QString::number(expected))
                    << kTen[k].first << " group " << g << " " << bet.toStdString();
            }
        }
    }
    // Within the range 2024002-2024009, only 2024002 and 2024003 precede 2024004.
    record.BindIssue(QStringLiteral("2024004"));
    EXPECT_EQ(record.DrawCount(), 2u); // 2024002 and 2024003
}

TEST_F(KjRecordHotCodeTest, DrawRecordOverManyDraws)
{
    // 150 draws (more than one word of 64), each a shifted run of six numbers of 01..33.
    std::vector<QByteArray> issues;
    std::vector<QByteArray> results;
    // Draw i starts at i × 5 and steps by 1 + i % 4, wrapping within 01..33. For example, i = 0
    // gives 01 to 06, and i = 1 gives 06 08 10 12 14 16. Steps reach at most 20, so the six
    // numbers stay distinct.
    for (int i = 0; i < 150; ++i) {
        // Three zero-padded digits keep the string order of the issues equal to their numeric
        // order.
        issues.push_back(QStringLiteral("2024%1").arg(i + 1, 3, 10, QLatin1Char('0')).toLatin1());
        QStringList numbers;
        for (int k = 0; k < 6; ++k)
            numbers << QStringLiteral("%1").arg((i * 5 + k * (1 + i % 4)) % 33 + 1, 2, 10, QLatin1Char('0'));
        numbers.removeDuplicates();
        std::sort(numbers.begin(), numbers.end());
        results.push_back(numbers.join(u' ').toLatin1());
    }
    // The pairs point into the QByteArrays of issues and results, so those vectors must stay
    // unchanged while draws is used.
    TDrawList draws;
    for (size_t i = 0; i < issues.size(); ++i)
        draws.emplace_back(issues[i].constData(), results[i].constData());
    const auto history = History(draws);
    // results[70] is exactly draw 2024071, which is inside the range, so this bet has difference 0
    // there.
    const QStringList bets = {QStringLiteral("01 02 03 04 05 06"), QStringLiteral("06 11 16 21 26 31"),
                              QString::fromLatin1(results[70]), QStringLiteral("03 09 15 22 28 31")};
    // The masks stand for D0 alone, D0 to D2, D3 to D6 and every difference D0 to D7.
    for (const uint8_t differences : {uint8_t(0b1), uint8_t(0b111), uint8_t(0b1111000), uint8_t(0xFF)}) {
        // The tolerance 0-999 keeps the count going past any number of matching draws.
        QString condition = QStringLiteral("E|0-999\r\n2024010-2024140");
        for (int d = 0; d < 8; ++d)
            if ((differences >> d) & 1)
                condition += QStringLiteral("\r\nD%1").arg(d);
        TKjRecFilter f;
        f.Condition = condition;
        ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024151"), history)));
        // The issues run from after the last draw down to 2024011, where only 2024010 of the range
        // precedes, and 2024001, where none does.
        for (const char *issue : {"2024151", "2024100", "2024066", "2024065", "2024011", "2024001"})
            for (const QString &bet : bets) {
                const QString i = QString::fromLatin1(issue);
                f.BindIssue(i);
                EXPECT_EQ(f.Calc(bet), ReferenceDrawRecord(draws, QStringLiteral("2024010"), QStringLiteral("2024140"),
                                                            i, differences, bet))
                    << issue << " " << bet.toStdString() << " " << int(differences);
            }
        // Own tolerance 0-2: the count stops at 3.
        f.OwnMax = 2;
        // Rebinds after lowering OwnMax and before scoring again.
        f.BindIssue(QStringLiteral("2024151"));
        EXPECT_EQ(f.Calc(bets[0]), std::min(3, ReferenceDrawRecord(draws, QStringLiteral("2024010"),
                                                                   QStringLiteral("2024140"), QStringLiteral("2024151"),
                                                                   differences, bets[0])));
    }
}

// ---- 冷温热号过滤 --------------------------------------------------------------------------------

TEST_F(KjRecordHotCodeTest, HotCodeScores)
{
    // Over the two draws before 2024005 the sum is 12. Any number drawn once gives 330 ≥ 180 and
    // is hot, and an undrawn one gives 0 and is cold, so nothing is warm. The score counts group
    // lines whose count lies outside their Min-Max: 2 hot fails RH:3-6, and 4 cold fails LH:1-3.
    const auto draws = History({{"2024001", "01 02 03 04 05 06"},
                                {"2024002", "04 05 06 07 08 09"},
                                {"2024003", "03 09 15 22 28 31"},
                                {"2024004", "04 09 14 19 25 33"}});
    const char *bet = "03 08 15 21 27 30"; // over 2024003-4: 03 15 hot, the other four cold
    struct Case {
        const char *condition;
        int score;
    } cases[] = {
        {"E|0-9¶LWR:2¶RH:3-6¶LH:1-3", 2},
        {"LWR:2¶RH:3-6¶LH:1-3", 1},   // stops at the first violated line
        {"LWR:2¶rh:2-2", 0},          // keys in any case
        {"LWR:2¶Lh:4-4¶wH:0-0", 0},
        {"LWR:2", 0},                 // no group line
        {"E|0-9¶LWR:2¶WH:1-6", 1},    // no number is warm over two draws
        {"E|0-9¶LWR:0¶RH:0-0¶WH:0-0¶LH:0-0", 0}, // no draw counted: every group empty
        {"E|0-9¶LWR:4¶RH:0-6", 0},
    };
    // The case comments show that a condition without a tolerance line stops at the first violated
    // line.
    for (const Case &c : cases) {
        THotCodeFilter f;
        f.Condition = Cond(c.condition);
        ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024005"), draws))) << c.condition;
        EXPECT_EQ(f.Calc(QString::fromLatin1(bet)), c.score) << c.condition;
    }
}

TEST_F(KjRecordHotCodeTest, HotCodeBandsAtTheirLimits)
{
    // 5 of 01..10: N draws give a sum of 5N and a mean of N / 2.
    const TDrawList draws = {
        {"2024001", "01 02 03 04 05"}, {"2024002", "01 02 03 06 07"}, {"2024003", "01 02 04 06 08"},
        {"2024004", "01 03 05 07 09"}, {"2024005", "01 02 03 04 10"}, {"2024006", "02 04 06 08 10"}};
    const auto history = History(draws, 10, 5);
    struct Case {
        const char *issue;
        int n;
        const char *hot;
        const char *warm;
        const char *cold;
    } cases[] = {
        // 2024001-4, mean 2: 01 (4) and 02, 03 (3 = 1.5 × mean) hot; 1 (= 0.5 × mean) warm; 10 cold.
        {"2024005", 4, "01 02 03", "04 05 06 07 08 09", "10"},
        // 2024003-4, mean 1: 2 hot (01); 1 warm; 0 cold.
        {"2024005", 2, "01", "02 03 04 05 06 07 08 09", "10"},
        // Only 2024001: mean 0.5; the five drawn numbers are hot (1 ≥ 0.75), the rest cold.
        {"2024002", 1, "01 02 03 04 05", "", "06 07 08 09 10"},
        // More issues than drawn: all before 2024003 count.
        {"2024003", 50, "01 02 03", "04 05 06 07", "08 09 10"},
        // 2024002-6, mean 2.5: ≥ 3.75 hot; ≥ 1.25 warm.
        {"2024007", 5, "01 02", "03 04 06 07 08 10", "05 09"},
    };
    for (const Case &c : cases) {
        THotCodeFilter f;
        // Every range is 0-5, so prepare succeeds for each case and yields all three ZoneSets in
        // the order hot, warm, cold.
        f.Condition = QStringLiteral("LWR:%1\r\nRH:0-5\r\nWH:0-5\r\nLH:0-5").arg(c.n);
        ASSERT_TRUE(f.PrepareFresh(At(QString::fromLatin1(c.issue), history))) << c.issue;
        ASSERT_EQ(f.ZoneSets.size(), 3u);
        EXPECT_EQ(f.ZoneSets[0].Codes, QString::fromLatin1(c.hot)) << c.issue << " " << c.n;
        EXPECT_EQ(f.ZoneSets[1].Codes, QString::fromLatin1(c.warm)) << c.issue << " " << c.n;
        EXPECT_EQ(f.ZoneSets[2].Codes, QString::fromLatin1(c.cold)) << c.issue << " " << c.n;
        // Cross-checks the written expectations against the integer-exact reference bands.
        const QStringList expected = ReferenceBands(draws, QString::fromLatin1(c.issue), c.n, 10);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(f.ZoneSets[size_t(g)].Codes, expected[g]) << c.issue << " " << c.n << " group " << g;
    }
}

// LWR:2 gives IssueCount 2, and only the two group lines written produce ZoneSets. In the debug
// rows, Line keeps the text as written, including its case. Hit 1 marks a count outside the range:
// 2 hot lies within 1..1234567890, but 4 cold lies outside 2-3, so Own is 1. Without showAll, only
// that failing row stays.
TEST_F(KjRecordHotCodeTest, HotCodeLinesAndDebug)
{
    THotCodeFilter f;
    f.Condition = Cond("E|0-9¶LWR:2¶RH:1-1234567890123¶lh:2-3");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024005"), History(kTen))));
    EXPECT_EQ(f.IssueCount, 2);
    ASSERT_EQ(f.ZoneSets.size(), 2u);
    EXPECT_EQ(f.ZoneSets[0].Min, 1);
    EXPECT_EQ(f.ZoneSets[0].Max, 1234567890); // at most ten characters after "-"
    EXPECT_EQ(f.ZoneSets[1].Min, 2);
    EXPECT_EQ(f.ZoneSets[1].Max, 3);
    TDebugResult r;
    f.DebugBet(QStringLiteral("03 08 15 21 27 30"), true, r);
    ASSERT_EQ(r.Rows.size(), 2u);
    EXPECT_EQ(r.Rows[0].Line, QStringLiteral("RH:1-1234567890123"));
    EXPECT_EQ(r.Rows[0].Value, QStringLiteral("2"));
    EXPECT_EQ(r.Rows[0].Hit, 0);
    EXPECT_EQ(r.Rows[1].Line, QStringLiteral("lh:2-3"));
    EXPECT_EQ(r.Rows[1].Value, QStringLiteral("4"));
    EXPECT_EQ(r.Rows[1].Hit, 1);
    EXPECT_EQ(r.Own, 1);
    f.DebugBet(QStringLiteral("03 08 15 21 27 30"), false, r);
    ASSERT_EQ(r.Rows.size(), 1u);
}

TEST_F(KjRecordHotCodeTest, HotCodeRefusesMalformedConditions)
{
    // Refused conditions include: empty, no LWR line, a non-numeric or empty count, an unknown
    // key, a missing colon or key, a range without "-" or with a non-digit bound, and a bad range
    // on a later line.
    for (const char *condition : {"", "E|0-9", "LWR:x", "LWR:", "LWR:2¶XH:1-2", "LWR:2¶RH1-2", "LWR:2¶:1-2",
                                  "LWR:2¶RH:a-2", "LWR:2¶RH:1-", "LWR:2¶RH:12", "LWR:2¶RH:1-4¶WH:1-b"}) {
        THotCodeFilter f;
        f.Condition = Cond(condition);
        EXPECT_FALSE(f.PrepareFresh(At(QStringLiteral("2024005"), History(kTen)))) << condition;
        // A refused condition leaves no ZoneSets.
        EXPECT_TRUE(f.ZoneSets.empty()) << condition;
    }
}

// Each Chinese name must be registered, and CreateByName must give a filter with that Name. The
// casts confirm the concrete class behind each name.
TEST_F(KjRecordHotCodeTest, TheFilterSetCreatesBothByName)
{
    TFilterFactory set;
    for (const QString &name : {QStringLiteral("开奖记录过滤"), QStringLiteral("冷温热号过滤")}) {
        EXPECT_TRUE(TFilterFactory::IsRegistered(name));
        TFilter *f = set.CreateByName(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name, name);
    }
    EXPECT_NE(dynamic_cast<TKjRecFilter *>(set.CreateByName(QStringLiteral("开奖记录过滤"))), nullptr);
    EXPECT_NE(dynamic_cast<THotCodeFilter *>(set.CreateByName(QStringLiteral("冷温热号过滤"))), nullptr);
}

} // namespace
