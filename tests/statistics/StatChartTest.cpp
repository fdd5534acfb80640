// The indicator charts over small histories: the value of every chart-id family, the value and
// change statistics with their edge cases, the three outputs, the value and match tables, and what
// the filter assistant charts for a condition.
#include "StatAssistant.h"
#include "StatChart.h"
#include "StatTestSupport.h"
#include "VqmResult.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace {

// Numbers 1..8, four base numbers and a special number a draw.
std::vector<TDrawnIssue> SmallDraws()
{
    return {Drawn(u"2024001", u"01 02 03 04", u"05", false), Drawn(u"2024002", u"02 04 06 08", u"01"),
            Drawn(u"2024003", u"01 03 05 07", u"02"), Drawn(u"2024004", u"05 06 07 08", u"03")};
}

TDrawHistory HistoryOf(const TLotBaseRule &rule, std::vector<TDrawnIssue> draws)
{
    TLotteryInfo lottery;
    lottery.LotteryID = 1;
    lottery.RuleA = rule;
    return TDrawHistory(1, lottery, std::move(draws));
}

TChartDraws Over(const TDrawHistory &history, const TLotBaseRule &rule, std::size_t first = 0,
                 std::size_t last = SIZE_MAX)
{
    TChartDraws in;
    in.Rule = rule;
    in.History = &history;
    in.First = first;
    in.Last = std::min(last, history.Size());
    return in;
}

std::vector<int> Values(const TChartResult &r)
{
    std::vector<int> v;
    for (const TStatRec &row : r.Rows)
        v.push_back(row.Value);
    return v;
}

std::vector<int> CompanionValues(const TChartResult &r, std::size_t line = 0)
{
    std::vector<int> v;
    for (const TChartPoint &p : r.Companions[line])
        v.push_back(p.Value);
    return v;
}

// Chart 20000 over the small draws with the values a condition window gives them in turn.
TChartResult HelpChart(std::vector<int> values, TChartOutput output = TChartOutput::Trend)
{
    std::vector<TDrawnIssue> draws;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        TDrawnIssue d = TDrawnIssue::Make(QStringLiteral("20240%1").arg(i + 10), QStringLiteral("01 02 03 04"),
                                          QStringLiteral("05"));
        d.PrevRowDrawn = i > 0;
        draws.push_back(d);
    }
    const TDrawHistory history = HistoryOf(SmallRule(), draws);
    TChartDraws in = Over(history, SmallRule());
    std::size_t at = 0;
    in.HelpValue = [&values, &at](const TByteArrayChip &) { return values[at++]; };
    return ComputeChart(20000, QString(), QString(), output, in);
}

} // namespace

// ---- the value of every family ----------------------------------------------------------------

TEST(StatChart, EveryFamilyGivesItsValuePerDraw)
{
    const TDrawHistory history = HistoryOf(SmallRule(), SmallDraws());
    const struct {
        int id;
        const char16_t *param;
        const char16_t *condition;
        std::vector<int> values;
        std::vector<int> companion;
    } cases[] = {
        // Feature metrics, of the whole draw and of masked positions.
        {21, u"", u"", {10, 20, 16, 26}, {}},
        {21, u"YNNY", u"", {5, 10, 8, 13}, {}},
        // 552: common numbers with the draw one issue before (none before the first).
        {552, u"YYYY:G1YC", u"", {0, 2, 0, 2}, {}},
        // 561: numbers leaving remainder 1 of 2.
        {561, u"2/1", u"", {2, 0, 4, 2}, {}},
        // 562: numbers of 1..4 at the first two positions.
        {562, u"YYNN:1-4", u"", {2, 2, 2, 0}, {}},
        // 571 on the square of 1..8 (rows 1-3, 4-6, 7-8): numbers on row 1; empty rows.
        {571, u"R1", u"", {3, 1, 2, 0}, {}},
        {571, u"R0", u"", {1, 0, 0, 1}, {}},
        // 573: grade 1 for 01 and 02, grade 2 for 03 and 04.
        {573, u"1=01 02,2=03 04", u"", {6, 3, 3, 0}, {}},
        // 601: against the draw before; the first draw has none (1000).
        {601, u"YYYY", u"", {1000, 4, 1, 1}, {}},
        // 602: last digits of the draw before, or the digits it lacks.
        {602, u"", u"", {0, 2, 0, 2}, {}},
        {602, u"遗漏", u"", {4, 2, 4, 2}, {}},
        // 603, 604: differences and sums along the mask.
        {603, u"YYYY", u"", {2, 4, 4, 2}, {}},
        {604, u"YNYN", u"", {4, 8, 6, 12}, {}},
        // 605 and 606 read the condition: remainders per position; circular gaps of one number.
        {605, u"", u"2/1,0,1,0", {4, 2, 2, 4}, {}},
        {606, u"", u"1", {0, 4, 4, 0}, {}},
        // Positions: the number, its parity, big (from 5) or small, prime or not, with the number.
        {1012, u"", u"", {2, 4, 3, 6}, {}},
        {1022, u"", u"", {0, 0, 1, 0}, {2, 4, 3, 6}},
        {1032, u"", u"", {0, 0, 0, 1}, {2, 4, 3, 6}},
        {1042, u"", u"", {1, 0, 1, 0}, {2, 4, 3, 6}},
        // An id without a value.
        {700, u"", u"", {0, 0, 0, 0}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << Q(c.param).toStdString());
        const TChartResult r = ComputeChart(c.id, Q(c.param), Q(c.condition), TChartOutput::Trend,
                                            Over(history, SmallRule()));
        EXPECT_TRUE(r.Shown);
        EXPECT_EQ(Values(r), c.values);
        EXPECT_EQ(CompanionValues(r), c.companion);
        EXPECT_EQ(r.DrawCount, 4);
    }
}

TEST(StatChart, TheDrawBeforeTheRangeStartsTheWalk)
{
    const TDrawHistory history = HistoryOf(SmallRule(), SmallDraws());
    // From the second draw on: the first draw is the draw before for 601 and 552.
    EXPECT_EQ(Values(ComputeChart(601, Q(u"YYYY"), {}, TChartOutput::Trend, Over(history, SmallRule(), 1))),
              (std::vector<int>{4, 1, 1}));
    EXPECT_EQ(Values(ComputeChart(552, Q(u"YYYY:G1YC"), {}, TChartOutput::Trend, Over(history, SmallRule(), 1))),
              (std::vector<int>{2, 0, 2}));
    // An issue without a result before the range: no draw before.
    std::vector<TDrawnIssue> draws = SmallDraws();
    draws[1].PrevRowDrawn = false;
    const TDrawHistory gap = HistoryOf(SmallRule(), draws);
    EXPECT_EQ(Values(ComputeChart(601, Q(u"YYYY"), {}, TChartOutput::Trend, Over(gap, SmallRule(), 1))),
              (std::vector<int>{1000, 1, 1}));
}

TEST(StatChart, TheNumberTrendOfEveryPositionGoesOnItsOwnLine)
{
    const TDrawHistory history = HistoryOf(SmallRule(), SmallDraws());
    const TChartResult r = ComputeChart(1010, {}, {}, TChartOutput::Trend, Over(history, SmallRule()));
    EXPECT_EQ(Values(r), (std::vector<int>{1, 2, 1, 5}));
    EXPECT_EQ(CompanionValues(r, 0), (std::vector<int>{2, 4, 3, 6}));
    EXPECT_EQ(CompanionValues(r, 1), (std::vector<int>{3, 6, 5, 7}));
    EXPECT_EQ(CompanionValues(r, 2), (std::vector<int>{4, 8, 7, 8}));
    // Positions beyond the four numbers of a draw add no point.
    for (std::size_t line = 3; line < 7; ++line)
        EXPECT_TRUE(r.Companions[line].empty());
    EXPECT_EQ(r.Companions[2][3].X, 3);
    EXPECT_EQ(r.Companions[2][3].Label, QStringLiteral("24004"));

    const TChartResult beyond = ComputeChart(1015, {}, {}, TChartOutput::Trend, Over(history, SmallRule()));
    EXPECT_TRUE(beyond.Shown);
    EXPECT_TRUE(beyond.Rows.empty());
    EXPECT_EQ(beyond.DrawCount, 4);
    EXPECT_EQ(beyond.StatMin, 0);
    EXPECT_EQ(beyond.StatMax, 0);
}

TEST(StatChart, PositionsOfABetHoldingTheSpecialNumberCountTheSortedMergedDraw)
{
    TLotBaseRule rule = SmallRule();
    rule.CodeCount = 5;
    const TDrawHistory history = HistoryOf(rule, SmallDraws());
    const TChartResult last = ComputeChart(1015, {}, {}, TChartOutput::ValueTable, Over(history, rule));
    EXPECT_EQ(Values(last), (std::vector<int>{5, 8, 7, 8}));
    EXPECT_EQ(last.Rows[1].DrawText, QStringLiteral("01 02 04 06 08"));
    EXPECT_EQ(Values(ComputeChart(1011, {}, {}, TChartOutput::Trend, Over(history, rule))),
              (std::vector<int>{1, 1, 1, 3}));
}

TEST(StatChart, MissChartsReadTheMissesOfTheIssueBefore)
{
    const TDrawHistory history = HistoryOf(SmallRule(), SmallDraws());
    // Draw k's row holds 10 k + n for number n; a NULL counts 0.
    std::vector<TMissRow> rows;
    for (int k = 0; k < 4; ++k)
        rows.push_back(MissRow({10 * k + 1, 10 * k + 2, 10 * k + 3, 10 * k + 4, 10 * k + 5, 10 * k + 6,
                                10 * k + 7, 10 * k + 8},
                               0, 0));
    rows[2].Miss[6] = kMissNull;
    TChartDraws in = Over(history, SmallRule());
    in.Misses = rows;
    EXPECT_EQ(Values(ComputeChart(501, Q(u"YYYY"), {}, TChartOutput::Trend, in)),
              (std::vector<int>{0, 2 + 4 + 6 + 8, 11 + 13 + 15 + 17, 25 + 0 + 27 + 28}));
    EXPECT_EQ(Values(ComputeChart(501, Q(u"NYNN"), {}, TChartOutput::Trend, in)), (std::vector<int>{0, 4, 13, 0}));
    // Numbers whose miss lies in 0..5: every number of the first draw (no issue before).
    EXPECT_EQ(Values(ComputeChart(502, Q(u"YYYY:0-5"), {}, TChartOutput::Trend, in)),
              (std::vector<int>{4, 2, 0, 1}));

    // A negative total ends the chart at once: nothing is shown, no average is taken.
    rows[2].Miss[5] = -200;
    in.Misses = rows;
    const TChartResult ended = ComputeChart(501, Q(u"YYYY"), {}, TChartOutput::Trend, in);
    EXPECT_FALSE(ended.Shown);
    EXPECT_TRUE(ended.Rows.empty());
    EXPECT_EQ(ended.StatAvg, 0);
    EXPECT_EQ(ended.StatMax, 56);
}

TEST(StatChart, HotLinesOfTheDrawBeforeSkipTheFirstDrawAndMayTakeItsSpecialNumber)
{
    // The spiral of 1..25: 13 14 15 16 17 / 12 3 4 5 18 / 11 2 1 6 19 / 10 9 8 7 20 / ...
    TLotBaseRule rule = SmallRule();
    rule.CodeMax = 25;
    rule.CodeCount = 3;
    rule.KjBaseCodeCount = 3;
    const TDrawHistory history = HistoryOf(rule, {Drawn(u"2024001", u"13 14 15", u"03", false),
                                                  Drawn(u"2024002", u"09 12 16", u"01"),
                                                  Drawn(u"2024003", u"02 07 20", u"05")});
    // Row 1 is hot after the first draw: 16 lies on it; row 1 holds five numbers.
    const TChartResult base =
        ComputeChart(572, QStringLiteral("热线码命中(不含特码)"), {}, TChartOutput::Trend, Over(history, rule));
    EXPECT_EQ(Values(base), (std::vector<int>{1, 0}));
    EXPECT_EQ(CompanionValues(base), (std::vector<int>{5, 0}));
    EXPECT_EQ(base.DrawCount, 3);
    EXPECT_DOUBLE_EQ(base.StatAvg, 1.0 / 3);
    // With the special number 03 column 2 (14, 3, 2, 9, 24) is hot too: 09 lies on it.
    const TChartResult special =
        ComputeChart(572, QStringLiteral("热线码命中(含特码)"), {}, TChartOutput::Trend, Over(history, rule));
    EXPECT_EQ(Values(special), (std::vector<int>{2, 0}));
    EXPECT_EQ(CompanionValues(special), (std::vector<int>{9, 0}));
    EXPECT_EQ(special.Companions[0][0].X, 0);
    EXPECT_EQ(special.Companions[0][0].Label, QStringLiteral("24002"));
}

TEST(StatChart, DrawsWithoutTheKeyNumberAddNoPointButCountInTheAverages)
{
    // Values 2 and 4 over three draws, the middle one without 01.
    const TDrawHistory history = HistoryOf(SmallRule(), {Drawn(u"2024001", u"01 02 03 04", u"05", false),
                                                         Drawn(u"2024002", u"02 04 06 08", u"01"),
                                                         Drawn(u"2024003", u"01 02 03 05", u"04")});
    const TChartResult r =
        ComputeChart(581, QStringLiteral("01:02 03 04 05 06 07 08"), {}, TChartOutput::Trend, Over(history, SmallRule()));
    EXPECT_EQ(Values(r), (std::vector<int>{3, 3}));
    const TChartResult twoFour =
        ComputeChart(581, QStringLiteral("01:03 04"), {}, TChartOutput::Trend, Over(history, SmallRule()));
    EXPECT_EQ(Values(twoFour), (std::vector<int>{2, 1}));
    EXPECT_DOUBLE_EQ(twoFour.StatAvg, 1.0);
    EXPECT_DOUBLE_EQ(twoFour.ChangeAvg, 0.5);
    EXPECT_EQ(twoFour.DrawCount, 3);
}

// ---- statistics and outputs ------------------------------------------------------------------

TEST(StatChart, ValueAndChangeStatistics)
{
    const struct {
        std::vector<int> values;
        int min, max;
        double avg;
        int changeMin, changeMax;
        double changeAvg;
    } cases[] = {
        {{3, 5, 4}, 3, 5, 4.0, 1, 2, 1.5},
        // One draw: its value is smallest, largest and average; no change yet.
        {{7}, 7, 7, 7.0, 0, 0, 0.0},
        // Every value negative: the largest is the true one, not 0.
        {{-60, -58, -61}, -61, -58, -179.0 / 3, 2, 3, 2.5},
        {{}, 0, 0, 0.0, 0, 0, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.values.size() << " values");
        const TChartResult r = HelpChart(c.values);
        EXPECT_EQ(Values(r), c.values);
        EXPECT_EQ(CompanionValues(r), c.values); // the window's value is the companion too
        EXPECT_EQ(r.StatMin, c.min);
        EXPECT_EQ(r.StatMax, c.max);
        EXPECT_DOUBLE_EQ(r.StatAvg, c.avg);
        EXPECT_EQ(r.ChangeMin, c.changeMin);
        EXPECT_EQ(r.ChangeMax, c.changeMax);
        EXPECT_DOUBLE_EQ(r.ChangeAvg, c.changeAvg);
    }
    // Without a condition window's value no draw gets one.
    const TDrawHistory history = HistoryOf(SmallRule(), SmallDraws());
    const TChartResult none = ComputeChart(20000, {}, {}, TChartOutput::Trend, Over(history, SmallRule()));
    EXPECT_TRUE(none.Rows.empty());
    EXPECT_EQ(none.DrawCount, 4);
}

// A histogram of values 9, 10 and 2 reads as a scale 2..10: "10" after "9", not before "2", and a
// bar of 0 for each value between that never came.
TEST(StatChart, HistogramRowsStandInOrderOfTheirValueOverTheWholeScale)
{
    const TChartResult r = HelpChart({9, 10, 2, 10, 9, 10}, TChartOutput::Histogram);
    QStringList labels;
    for (const TStatRec &row : r.Rows)
        labels << row.Issue;
    EXPECT_EQ(labels, (QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(Values(r), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 2, 3}));
    EXPECT_TRUE(r.Companions[0].empty());
    // The statistics are those of the values, not of the bars.
    EXPECT_EQ(r.StatMin, 2);
    EXPECT_EQ(r.StatMax, 10);
    EXPECT_DOUBLE_EQ(r.StatAvg, 50.0 / 6);
}

// The scale is filled while it stays readable: up to a hundred bars, or more when at least half of
// them hold a value anyway. A few values far apart (a sentinel among small values, a sum over a
// few draws) stand alone, still in order.
TEST(StatChart, HistogramScaleIsFilledOnlyWhileItStaysReadable)
{
    const auto scale = [](int lo, int hi, int step) {
        std::map<int, int> counts;
        for (int v = lo; v <= hi; v += step)
            counts[v] = 1;
        return counts;
    };
    struct Case {
        const char *name;
        std::map<int, int> counts;
        std::size_t bars;
        QString first, last;
    } cases[] = {
        {"none", {}, 0, {}, {}},
        {"one value", {{7, 3}}, 1, "7", "7"},
        {"below zero", {{-61, 1}, {-58, 2}}, 4, "-61", "-58"},
        {"a hundred bars", {{1, 1}, {100, 1}}, 100, "1", "100"},
        {"a hundred and one bars, two values", {{0, 1}, {100, 1}}, 2, "0", "100"},
        {"a sum over thirty draws", scale(20, 200, 6), 31, "20", "200"},
        {"half of 181 bars hold a value", scale(20, 200, 2), 181, "20", "200"},
        {"a sentinel", {{3, 4}, {5, 1}, {99999, 1}}, 3, "3", "99999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TArrStatRec rows = HistogramRows(c.counts);
        ASSERT_EQ(rows.size(), c.bars);
        if (rows.empty())
            continue;
        EXPECT_EQ(rows.front().Issue, c.first);
        EXPECT_EQ(rows.back().Issue, c.last);
        int total = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            total += rows[i].Value;
            if (i > 0) {
                EXPECT_LT(rows[i - 1].Issue.toInt(), rows[i].Issue.toInt());
            }
            const auto counted = c.counts.find(rows[i].Issue.toInt());
            EXPECT_EQ(rows[i].Value, counted == c.counts.end() ? 0 : counted->second) << rows[i].Issue.toStdString();
        }
        int expected = 0;
        for (const auto &[value, count] : c.counts)
            expected += count;
        EXPECT_EQ(total, expected);
    }
}

TEST(StatChart, TrendRowsAreLabelledWithTheIssueWithoutItsCentury)
{
    const TDrawHistory history = HistoryOf(SmallRule(), SmallDraws());
    const TChartResult r = ComputeChart(21, {}, {}, TChartOutput::Trend, Over(history, SmallRule()));
    ASSERT_EQ(r.Rows.size(), 4u);
    EXPECT_EQ(r.Rows[0].Issue, QStringLiteral("24001"));
    EXPECT_TRUE(r.Rows[0].DrawText.isEmpty());
}

TEST(StatChart, TheValueTablePage)
{
    const TDrawHistory history = HistoryOf(SmallRule(), {Drawn(u"2024001", u"01 02 03 04", u"05", false),
                                                         Drawn(u"2024002", u"02 04 06 08", u"01")});
    const TChartResult r = ComputeChart(21, {}, {}, TChartOutput::ValueTable, Over(history, SmallRule()));
    const QString head = QStringLiteral(
        "<tr><td width=\"99\" height=\"28\" bgcolor=\"#F1EDEE\" align=\"center\"><b>期  号</b></td>"
        "<td bgcolor=\"#F1EDEE\" align=\"center\"><b>开奖号码</b></td>"
        "<td bgcolor=\"#F1EDEE\" align=\"center\"><b>号码和值 &lt;全部&gt;</b></td></tr>");
    const QString expected =
        head +
        QStringLiteral("<tr><td align=\"center\"><b>2024001</b></td><td align=\"center\"><b>01 02 03 04</b></td>"
                       "<td align=\"center\"><b><font color=\"#000080\">10</font></b></td></tr>"
                       "<tr><td align=\"center\"><b>2024002</b></td><td align=\"center\"><b>02 04 06 08</b></td>"
                       "<td align=\"center\"><b><font color=\"#000080\">20</font></b></td></tr>") +
        head +
        QStringLiteral("<tr><td height=\"25\" align=\"center\"><b><font color=\"#000080\">合   计</font></b></td>"
                       "<td align=\"center\" colspan=\"2\"><font color=\"#000080\">"
                       "最小值：10  最大值：20  平均值：15.00</font></td></tr>");
    ExpectSameText(RowsOf(BuildChartValueTable, r, QStringLiteral("号码和值 <全部>")), expected);
}

TEST(StatChart, AParameterThatDoesNotReadShowsNothing)
{
    const TDrawHistory history = HistoryOf(SmallRule(), SmallDraws());
    for (const auto &[id, param] : std::vector<std::pair<int, QString>>{
             {502, "YYYY"}, {502, ":1-4"}, {562, "YYYY"}, {551, "x期冷号"}, {551, "冷号"}, {561, "/1"}, {561, "21"}}) {
        SCOPED_TRACE(testing::Message() << id << " " << param.toStdString());
        const TChartResult r = ComputeChart(id, param, {}, TChartOutput::Trend, Over(history, SmallRule()));
        EXPECT_FALSE(r.Shown);
        EXPECT_TRUE(r.Rows.empty());
    }
    // Other numbers that do not read raise.
    for (const auto &[id, param] : std::vector<std::pair<int, QString>>{
             {502, "YYYY:a-4"}, {562, "YYYY:14"}, {561, "x/1"}, {561, "3/a"}, {802, "[30]"}, {802, "[x,2]"}}) {
        SCOPED_TRACE(testing::Message() << id << " " << param.toStdString());
        EXPECT_THROW(ComputeChart(id, param, {}, TChartOutput::Trend, Over(history, SmallRule())), EConvertError);
    }
    // So does a draw that does not read.
    const TDrawHistory bad = HistoryOf(SmallRule(), {Drawn(u"2024001", u"01 0x 03 04", u"05", false)});
    EXPECT_THROW(ComputeChart(21, {}, {}, TChartOutput::Trend, Over(bad, SmallRule())), EConvertError);
}

TEST(StatChart, ParametersOfTheCharts)
{
    // Each chart reads its parameter into the settings its function takes: the chart's values are
    // the function's, called with the settings typed here, over the same draws.
    const auto expect = [](int id, const QString &param, const TLotBaseRule &rule,
                           const std::function<std::optional<int>(const TDrawHistory &, std::size_t,
                                                                  const TMergedDraw &)> &value) {
        SCOPED_TRACE(testing::Message() << id << " " << param.toStdString());
        const TDrawHistory history = HistoryOf(rule, SmallDraws());
        std::vector<int> expected;
        for (std::size_t i = 0; i < history.Size(); ++i)
            if (const std::optional<int> v = value(history, i, MergedDraw(history.Draws()[i], rule)))
                expected.push_back(*v);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(Values(ComputeChart(id, param, {}, TChartOutput::Trend, Over(history, rule))), expected);
    };
    using TDraw = const TMergedDraw &;
    expect(562, QStringLiteral("YYNN:2-11"), SmallRule(), [](const TDrawHistory &, std::size_t, TDraw d) {
        return TCPBaseFunc::CountInRange(d.numbers, int(d.numbers.size()) - 1, 2, 11, QStringLiteral("YYNN"));
    });
    const struct {
        const char16_t *param;
        int n, lo, hi;
    } bands[] = {{u"10期冷号", 10, 0, 5}, {u"20期温号", 20, 5, 15}, {u"30期热号", 30, 15, 10000}, {u"5期", 5, 0, 0}};
    for (const auto &b : bands)
        expect(551, Q(b.param), SmallRule(), [&b](const TDrawHistory &h, std::size_t i, TDraw d) {
            TCodeCounts counts{};
            h.Frequency(i, b.n, 1, counts);
            return TVqmResult::HitCount(d.text, FrequencyBandCodes(counts, SmallRule().CodeMax, b.lo, b.hi));
        });
    expect(561, QStringLiteral("3/0,2"), SmallRule(), [](const TDrawHistory &, std::size_t, TDraw d) {
        return TCPBaseFunc::RemainderCount(d.numbers, int(d.numbers.size()) - 1, 3, TModSet16(0b101));
    });
    expect(552, QStringLiteral("NYYY:G2JO"), SmallRule(), [](const TDrawHistory &h, std::size_t i, TDraw d) {
        const QString before = h.ResultBefore(h.Draws()[i].Issue, 2);
        return before.isEmpty() ? 0
                                : TVqmResult::CountSameParity(TVqmResult::CodesToBytes(before), d.numbers,
                                                              QStringLiteral("NYYY"));
    });
    expect(581, QStringLiteral("01:03 05"), SmallRule(), [](const TDrawHistory &, std::size_t, TDraw d) {
        const int hits = TVqmFunc::PartnerHits(d.text, QStringLiteral("01"), QStringLiteral("03 05"));
        return hits >= 0 ? std::optional<int>(hits) : std::nullopt;
    });
    expect(571, QStringLiteral("R0"), QlcLikeRule(), [](const TDrawHistory &, std::size_t, TDraw d) {
        return TVqmFunc::EmptySquareRows(d.numbers, 6, QlcLikeRule().CodeMin, QlcLikeRule().CodeMax);
    });

    TChartParam p;
    ASSERT_TRUE(ParseChartParam(802, QStringLiteral("[30,2]"), SmallRule(), p));
    EXPECT_EQ(p.N, 30);
    EXPECT_EQ(p.PickCount, 6);
}

// ---- the match table ---------------------------------------------------------------------------

TEST(StatChart, TheMatchTableCountsTheDrawsTheConditionWindowMatches)
{
    const std::vector<TDrawnIssue> draws = SmallDraws();
    const TStatDraws in = StatDrawsOf(SmallRule(), draws);
    // Matched when the draw starts with 01; the feature text is its first number.
    const TDrawMatch match = [](const TByteArrayChip &numbers, QString &feature) {
        feature = QString::number(numbers.front());
        return numbers.front() == 1;
    };
    TArrStatRec records;
    THtmlRows rows;
    BuildMatchTable(in, match, QStringLiteral("含01"), records, rows);
    const QString head = QStringLiteral(
        "<tr><td width=\"99\" height=\"28\" bgcolor=\"#F1EDEE\" align=\"center\" nowrap=\"nowrap\"><b>期  号</b></td>"
        "<td bgcolor=\"#F1EDEE\" align=\"center\" nowrap=\"nowrap\"><b>开奖号码</b></td>"
        "<td bgcolor=\"#F1EDEE\" align=\"center\" nowrap=\"nowrap\"><b>号码特征</b></td>"
        "<td bgcolor=\"#F1EDEE\" align=\"center\" nowrap=\"nowrap\"><b>含01</b></td></tr>");
    const auto row = [](const char *issue, const char *draw, const char *feature, bool matched) {
        return QStringLiteral("<tr><td align=\"center\"><b>%1</b></td><td align=\"center\"><b>%2</b></td>"
                              "<td align=\"center\"  nowrap=\"nowrap\"><b><font color=\"#000080\">%3</font></b></td>")
                   .arg(QLatin1String(issue), QLatin1String(draw), QLatin1String(feature)) +
               (matched ? QStringLiteral("<td align=\"center\"><b><font color=\"#000080\">匹配</font></b></td>")
                        : QStringLiteral("<td align=\"center\"><b><font color=\"red\">不匹配</font></b></td>")) +
               QStringLiteral("</tr>");
    };
    const QString expected =
        head + row("2024001", "01 02 03 04", "1", true) + row("2024002", "02 04 06 08", "2", false) +
        row("2024003", "01 03 05 07", "1", true) + row("2024004", "05 06 07 08", "5", false) + head +
        QStringLiteral(" <tr align=\"center\"><td height=\"22\" nowrap=\"nowrap\"><b>合计</b></td>"
                       "<td colspan=\"3\" nowrap=\"nowrap\"><font color=\"#000080\">"
                       "共计:4个开奖结果, 其中有:2 个匹配, 匹配比率为:50.00%</font></td></tr>");
    ExpectSameText(rows.Take(), expected);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].Issue, QStringLiteral("2024003"));
    EXPECT_EQ(records[2].DrawText, QStringLiteral("01 03 05 07"));
    EXPECT_EQ(records[2].Feature, QStringLiteral("1"));
    EXPECT_TRUE(records[2].Matched);

    // Three of four match.
    const TDrawMatch threeOfFour = [](const TByteArrayChip &numbers, QString &feature) {
        feature = QStringLiteral("特征");
        return numbers.front() != 5;
    };
    const QString text = RowsOf(BuildMatchTable, in, threeOfFour, QStringLiteral("条件"), records);
    EXPECT_TRUE(text.endsWith(QStringLiteral("共计:4个开奖结果, 其中有:3 个匹配, 匹配比率为:75.00%</font></td></tr>")))
        << text.right(120).toStdString();
    EXPECT_EQ(text.count(QStringLiteral("不匹配")), 1);

    // No draw in the range, or no condition window: the share is 0.00.
    const TStatDraws empty = StatDrawsOf(SmallRule(), std::span<const TDrawnIssue>());
    EXPECT_TRUE(RowsOf(BuildMatchTable, empty, threeOfFour, QStringLiteral("条件"), records)
                    .endsWith(QStringLiteral("共计:0个开奖结果, 其中有:0 个匹配, 匹配比率为:0.00%</font></td></tr>")));
    EXPECT_TRUE(RowsOf(BuildMatchTable, in, TDrawMatch(), QStringLiteral("条件"), records)
                    .endsWith(QStringLiteral("共计:0个开奖结果, 其中有:0 个匹配, 匹配比率为:0.00%</font></td></tr>")));
    EXPECT_TRUE(records.empty());
}

// ---- the filter assistant's condition -----------------------------------------------------------

TEST(StatAssistant, ConditionNameAndTextGiveTheStatistic)
{
    const QString longMask = QString(120, u'Y');
    const struct {
        const char16_t *name;
        QString text;
        bool help, html;
        int statId;
        QString param, caption, condition;
    } cases[] = {
        // The text names the metric; the common filter's caption charts the whole draw.
        {u"常用过滤", "号码和值", false, false, 10021, "号码和值", "常用过滤-号码和值", "号码和值"},
        // The text before ":" names no metric: the name does, the rest is the parameter.
        {u"号码和值", "YYNNNNY:2-3", false, false, 10021, "2-3", "号码和值-YYNNNNY:2-3", "YYNNNNY:2-3"},
        {u"号码和值", ":2-3", false, false, 10021, "2-3", "号码和值-:2-3", ":2-3"},
        {u"号码和值", "YY:" + longMask, false, false, 10021, QString(100, u'Y'), "号码和值-YY:" + longMask,
         "YY:" + longMask},
        // These read the whole line.
        {u"遗漏区间过滤", "YYNNNNY:2-3", false, false, 10502, "YYNNNNY:2-3", "遗漏区间过滤-YYNNNNY:2-3", "YYNNNNY:2-3"},
        {u"遗传号码过滤", "YYYYYYY:G1YC", false, false, 10552, "YYYYYYY:G1YC", "遗传号码过滤-YYYYYYY:G1YC",
         "YYYYYYY:G1YC"},
        {u"号码区间过滤", "YYYYYYY:1-10", false, false, 10562, "YYYYYYY:1-10", "号码区间过滤-YYYYYYY:1-10",
         "YYYYYYY:1-10"},
        // The grade sum is captioned with the name alone.
        {u"号码等级和过滤", "1=01 02,2=03", false, false, 10573, "1=01 02,2=03", "号码等级和过滤", "1=01 02,2=03"},
        // The smart pick's methods.
        {u"黄金分割选号", "[30,2]", false, false, 10802, "[30,2]", "黄金分割选号-[30,2]", "[30,2]"},
        {u"江恩螺旋热码选号", "热线码命中(含特码)", false, false, 10572, "热线码命中(含特码)",
         "江恩螺旋热码选号-热线码命中(含特码)", "热线码命中(含特码)"},
        // Nothing names a metric: no statistic; without a text the caption is the condition.
        {u"号码走势", "第3位", false, false, -1, "第3位", "号码走势-第3位", "第3位"},
        {u"某条件", "", false, false, -1, "", "某条件-", "某条件-"},
        // A condition window's own value or match.
        {u"热号过滤", "01|02 03:1-2", true, false, 30000, "1-2", "热号过滤-01|02 03:1-2", "01|02 03:1-2"},
        {u"热号过滤", "01|02 03:1-2", false, true, 30, "1-2", "热号过滤-01|02 03:1-2", "01|02 03:1-2"},
        {u"号码和值", "号码和值", true, true, 30, "号码和值", "号码和值-号码和值", "号码和值"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << Q(c.name).toStdString() << " / " << c.text.toStdString());
        const TAssistantCondition a = AssistantCondition(Q(c.name), c.text, c.help, c.html);
        EXPECT_EQ(a.StatId, c.statId);
        EXPECT_EQ(a.Param, c.param);
        EXPECT_EQ(a.Caption, c.caption);
        EXPECT_EQ(a.Condition, c.condition);
        EXPECT_EQ(a.NameLabel, Q(c.name) + QStringLiteral(" (") + c.text + u')');
    }
}

TEST(StatAssistant, EachChartItemOfAPositionOpensItsChart)
{
    const std::map<QString, int> bases = {{"号码走势", 11010}, {"尾数走势", 11010}, {"奇偶走势", 11020},
                                          {"质合走势", 11040}, {"012路走势", 11010}, {"尾数大小", 11010}};
    for (const auto &[item, base] : bases)
        for (int position = 1; position <= 7; ++position)
            EXPECT_EQ(PositionChartId(item, position), base + position) << item.toStdString();
}
