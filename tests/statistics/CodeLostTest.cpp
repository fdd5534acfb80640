// The omission items: their values and shares per lottery, how a draw counts for each, the omission
// at the list's ends, the failures the window turns into its warning, and the real history
// against counts made here with plain loops.
#include "CodeLost.h"

#include "RealHistory.h"
#include "StatRange.h"
#include "StatTestSupport.h"
#include "StrConv.h"
#include "unt_MTStat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Builds a one-zone lottery with numbers 1..codeMax and codeCount numbers per bet and per draw.
// Every other field keeps its default.
TLotteryInfo Lottery(int codeMax, int codeCount)
{
    TLotteryInfo lottery;
    lottery.LotteryID = 1;
    lottery.CodeCountA = codeCount;
    lottery.RuleA.CodeMin = 1;
    lottery.RuleA.CodeMax = codeMax;
    lottery.RuleA.CodeCount = codeCount;
    lottery.RuleA.KjBaseCodeCount = codeCount;
    return lottery;
}

// The items of the window by name.
std::map<QString, std::unique_ptr<TCodeLost>> ItemsOf(const TLotteryInfo &lottery)
{
    // Items are moved out of groups that live only for the loop, and keyed by their names. Two
    // items with one name would leave only the later.
    std::map<QString, std::unique_ptr<TCodeLost>> items;
    for (TCodeLostGroup &group : CreateCodeLostGroups(lottery))
        for (auto &item : group.Items)
            items[item->ItemName()] = std::move(item);
    return items;
}

std::vector<TDrawnIssue> Draws(std::initializer_list<const char16_t *> texts)
{
    std::vector<TDrawnIssue> draws;
    // Issues count up from 2020001, so the first text is the oldest draw and the last the newest.
    // Special numbers are left empty.
    int issue = 2020001;
    for (const char16_t *text : texts)
        draws.push_back(TDrawnIssue::Make(QString::number(issue++), Q(text), QString()));
    return draws;
}

} // namespace

TEST(CodeLostTest, TheItemsOfTheWindowInTheirGroups)
{
    QStringList shown;
    for (const TCodeLostGroup &group : CreateCodeLostGroups(Lottery(30, 7))) {
        QStringList names;
        for (const auto &item : group.Items)
            names << item->ItemName();
        shown << group.Name + u':' + names.join(u',');
    }
    // Groups and their items in the order the window shows them, a group's name before a colon and
    // groups joined by bars.
    EXPECT_EQ(shown.join(u'|'), Q(u"常规号码遗漏:单号遗漏,尾号遗漏|号码和值遗漏:号码和值,平均值,和值尾|"
                                 u"号码特征遗漏:奇号个数,偶号个数,大号个数,小号个数,质号个数,尾号断点,尾号重号"));
}

TEST(CodeLostTest, ValuesAndTheoreticalSharesOfAZoneOf35)
{
    const auto items = ItemsOf(Lottery(35, 7));
    const struct {
        const char16_t *item;
        const char16_t *first;
        const char16_t *last;
        int rows;
        int valueCount;
        double theory;
    } cases[] = {
        {u"单号遗漏", u"01", u"35", 35, 35,
         100.0 / 35 + 100.0 / 34 + 100.0 / 33 + 100.0 / 32 + 100.0 / 31 + 100.0 / 30 + 100.0 / 29},
        {u"尾号遗漏", u"0", u"9", 10, 35, 100.0 / 35},
        {u"号码和值", u"28", u"224", 197, 197, 100.0 / 197},
        {u"平均值", u"4", u"32", 29, 28, 100.0 / 28},
        {u"和值尾", u"0", u"9", 10, 10, 10},
        {u"奇号个数", u"0", u"7", 8, 8, 12.5},
        {u"偶号个数", u"0", u"7", 8, 8, 12.5},
        {u"大号个数", u"0", u"7", 8, 8, 12.5},
        {u"小号个数", u"0", u"7", 8, 8, 12.5},
        {u"质号个数", u"0", u"7", 8, 8, 12.5},
        {u"尾号断点", u"0", u"6", 7, 8, 12.5},
        {u"尾号重号", u"0", u"7", 8, 8, 12.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Q(c.item).toStdString());
        const TCodeLost &item = *items.at(Q(c.item));
        ASSERT_EQ(item.ValueTexts().size(), c.rows);
        EXPECT_EQ(item.ValueTexts().front(), Q(c.first));
        EXPECT_EQ(item.ValueTexts().back(), Q(c.last));
        EXPECT_EQ(item.TheoryValueCount(), c.valueCount);
        EXPECT_DOUBLE_EQ(item.TheoryShare(), c.theory);
        // Every item starts with all seven positions selected.
        EXPECT_EQ(item.Mask(), QStringLiteral("YYYYYYY"));
    }
    EXPECT_NEAR(items.at(Q(u"单号遗漏"))->TheoryShare(), 21.96, 0.005);
}

TEST(CodeLostTest, HowOneDrawCounts)
{
    const auto items = ItemsOf(Lottery(35, 7));
    // Sum 1+7+12+17+22+27+33 = 119, average 17, sum tail 9. The tails 1, 7, 2, 7, 2, 7, 3 give the
    // distinct digits 1, 2, 3 and 7.
    const std::vector<TDrawnIssue> draw = Draws({u"01 07 12 17 22 27 33"});
    const struct {
        const char16_t *item;
        QStringList hit;
    } cases[] = {
        {u"单号遗漏", {"01", "07", "12", "17", "22", "27", "33"}},
        {u"尾号遗漏", {"1", "2", "3", "7"}},
        {u"号码和值", {"119"}},
        {u"平均值", {"17"}},
        {u"和值尾", {"9"}},
        {u"奇号个数", {"5"}},
        {u"偶号个数", {"2"}},
        {u"大号个数", {"3"}},
        {u"小号个数", {"4"}},
        {u"质号个数", {"3"}},
        {u"尾号断点", {"6"}},
        {u"尾号重号", {"3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Q(c.item).toStdString());
        const TCodeLost &item = *items.at(Q(c.item));
        QStringList hit;
        // Collects, in ValueTexts order, each value that the single draw hits exactly once.
        for (const QString &value : item.ValueTexts())
            if (item.HitCount(value, draw) == 1)
                hit << value;
        EXPECT_EQ(hit, c.hit);
    }
}

TEST(CodeLostTest, DrawsWithFewerNumbersThanABetCountTheirOwnNumbers)
{
    // Six numbers drawn, bets of seven: 偶号个数 and 小号个数 come from the draw's six.
    const auto items = ItemsOf(Lottery(33, 7));
    const std::vector<TDrawnIssue> draw = Draws({u"02 05 11 20 28 33"});
    // Of 02 05 11 20 28 33, three are odd (05 11 33) and three even (02 20 28), so each count is
    // 3, taken from the six numbers drawn.
    EXPECT_EQ(items.at(Q(u"奇号个数"))->HitCount(QStringLiteral("3"), draw), 1);
    EXPECT_EQ(items.at(Q(u"偶号个数"))->HitCount(QStringLiteral("3"), draw), 1);
    EXPECT_EQ(items.at(Q(u"大号个数"))->HitCount(QStringLiteral("3"), draw), 1);
    EXPECT_EQ(items.at(Q(u"小号个数"))->HitCount(QStringLiteral("3"), draw), 1);
}

TEST(CodeLostTest, OmissionAtTheEndsOfTheList)
{
    const auto items = ItemsOf(Lottery(30, 7));
    const TCodeLost &one = *items.at(Q(u"单号遗漏"));
    // The third draw is the newest. A value's current miss is the number of draws since it last
    // appeared: 08 one draw back, 02 two.
    const std::vector<TDrawnIssue> draws =
        Draws({u"01 02 03 04 05 06 07", u"08 09 10 11 12 13 14", u"01 15 16 17 18 19 20"});
    EXPECT_EQ(one.CurrentMiss(QStringLiteral("01"), draws), 0);  // in the newest draw
    EXPECT_EQ(one.CurrentMiss(QStringLiteral("08"), draws), 1);
    EXPECT_EQ(one.CurrentMiss(QStringLiteral("02"), draws), 2);
    EXPECT_EQ(one.CurrentMiss(QStringLiteral("30"), draws), 3);  // never: the list's length
    EXPECT_EQ(one.HitCount(QStringLiteral("01"), draws), 2);
    // An empty list gives 0, which is also its length.
    EXPECT_EQ(one.CurrentMiss(QStringLiteral("01"), {}), 0);
}

TEST(CodeLostTest, RowsOfASmallList)
{
    const auto items = ItemsOf(Lottery(30, 7));
    const TCodeLost &odd = *items.at(Q(u"奇号个数"));
    const std::vector<TDrawnIssue> all =
        Draws({u"01 03 05 07 09 11 13", u"02 04 06 08 10 12 14", u"01 02 03 04 05 06 07", u"01 02 04 06 08 10 12"});
    const TDrawSpan range = TDrawSpan(all).last(3);
    const QList<QStringList> rows = odd.Rows(all, range);
    // One row per value 0..7.
    ASSERT_EQ(rows.size(), 8);
    // Columns follow the captions below: index, value, range hits, range share, theory, deviation,
    // hits and share over all four, then range miss and full miss. Value 0 is hit once in range,
    // so 1/3 = 33.33, deviation 33.33 - 12.50 = 20.83, and it lies two draws back.
    EXPECT_EQ(rows[0].join(u'|'), QStringLiteral("1|0|1|33.33|12.50|20.83|1|25.00|2|2"));
    EXPECT_EQ(rows[1].join(u'|'), QStringLiteral("2|1|1|33.33|12.50|20.83|1|25.00|0|0"));
    EXPECT_EQ(rows[4].join(u'|'), QStringLiteral("5|4|1|33.33|12.50|20.83|1|25.00|1|1"));
    // Value 7 is only in the first draw, outside the range: no range hits, a range miss equal to
    // the range's length 3, and over all four one hit and a miss of 3.
    EXPECT_EQ(rows[7].join(u'|'), QStringLiteral("8|7|0|0.00|12.50|-12.50|1|25.00|3|3"));
    // Value 2 never appears, so each miss equals its own list's length, 3 and 4.
    EXPECT_EQ(rows[2].join(u'|'), QStringLiteral("3|2|0|0.00|12.50|-12.50|0|0.00|3|4"));

    QStringList captions;
    for (const TCodeLost::TColumn &column : odd.Columns())
        captions << QStringLiteral("%1 %2").arg(column.Caption).arg(column.Width);
    EXPECT_EQ(captions.join(u','), Q(u"序号 50,奇号个数 100,出现次数 80,出现概率 80,理论概率 80,概率偏差 80,"
                                     u"全期次数 80,全期概率 80,统计范围遗漏 100,全期遗漏 100"));
}

TEST(CodeLostTest, AListWithoutDrawsOrADrawThatDoesNotReadFails)
{
    const auto items = ItemsOf(Lottery(30, 7));
    const std::vector<TDrawnIssue> all = Draws({u"01 03 05 07 09 11 13"});
    for (const auto &[name, item] : items) {
        SCOPED_TRACE(name.toStdString());
        // An empty range leaves no draws to divide the shares by, so every item throws
        // EZeroDivide.
        EXPECT_THROW(item->Rows(all, {}), EZeroDivide);
    }
    // The second draw holds 0x, which does not read as a number, so both the sum item and the
    // single-number item throw EConvertError.
    const std::vector<TDrawnIssue> bad = Draws({u"01 03 05 07 09 11 13", u"01 03 0x 07 09 11 13"});
    EXPECT_THROW(items.at(Q(u"号码和值"))->Rows(bad, bad), EConvertError);
    EXPECT_THROW(items.at(Q(u"单号遗漏"))->Rows(bad, bad), EConvertError);
}

// ---- the real history ---------------------------------------------------------------------------

class CodeLostHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Draws arrive oldest first, and numbers keeps that order. issuesNewestFirst is built
        // reversed, in the order DefaultIssueRange takes.
        const QList<THistoryDraw> real = ReadRealHistory();
        std::vector<TDrawnIssue> drawn;
        for (const THistoryDraw &d : real) {
            drawn.push_back(TDrawnIssue::Make(d.issue, d.base, d.special));
            numbers.push_back(DrawNumbers(d.base));
            issuesNewestFirst.prepend(d.issue);
        }
        history = TDrawHistory(1, Lottery(30, 7), std::move(drawn));
        for (TCodeLostGroup &group : CreateCodeLostGroups(history.Lottery()))
            for (auto &item : group.Items)
                items[item->ItemName()] = std::move(item);
    }

    // The rows of Item over the draws First..Last (0-based, both included) chosen as the window
    // chooses them, by their issue texts.
    QList<QStringList> Rows(const QString &item, int first, int last) const
    {
        // Range maps the two issue texts to indexes. The span starts at from and holds to - from
        // draws, so for it to cover First..Last, to lies one past Last.
        const auto [from, to] = history.Range(history.Draws()[size_t(first)].Issue,
                                              history.Draws()[size_t(last)].Issue);
        const TDrawSpan range = TDrawSpan(history.Draws()).subspan(from, to - from);
        return items.at(item)->Rows(history.Draws(), range);
    }

    // Every row against hits and omissions counted here, Holds(draw, value) telling whether a draw
    // holds a value.
    template <class F>
    void Check(const QString &item, int first, int last, F holds) const
    {
        SCOPED_TRACE(QStringLiteral("%1 over draws %2..%3").arg(item).arg(first).arg(last).toStdString());
        const int all = int(numbers.size());
        const QList<QStringList> rows = Rows(item, first, last);
        ASSERT_EQ(rows.size(), items.at(item)->ValueTexts().size());
        for (const QStringList &row : rows) {
            // row[1] holds the value itself, which holds() tests against each draw's numbers.
            const int value = row[1].toInt();
            const auto count = [&](int from, int to) {
                int hits = 0;
                for (int k = from; k <= to; ++k)
                    hits += holds(numbers[size_t(k)], value);
                return hits;
            };
            // miss scans back from the span's newest draw. A value never found misses the span's
            // whole length, as in the small-list test.
            const auto miss = [&](int from, int to) {
                for (int k = to; k >= from; --k)
                    if (holds(numbers[size_t(k)], value))
                        return to - k;
                return to - from + 1;
            };
            ASSERT_EQ(row[2].toInt(), count(first, last)) << "value " << value;
            ASSERT_EQ(row[6].toInt(), count(0, all - 1)) << "value " << value;
            ASSERT_EQ(row[8].toInt(), miss(first, last)) << "value " << value;
            ASSERT_EQ(row[9].toInt(), miss(0, all - 1)) << "value " << value;
            // The range share is hits over the range's length, times 100, to two decimals.
            ASSERT_EQ(row[3], FormatFixed(double(count(first, last)) / (last - first + 1) * 100, 2))
                << "value " << value;
        }
    }

    void CheckRange(int first, int last) const
    {
        Check(Q(u"单号遗漏"), first, last, [](const std::vector<int> &draw, int n) { return DrawHas(draw, n); });
        Check(Q(u"尾号遗漏"), first, last, [](const std::vector<int> &draw, int digit) {
            for (int n : draw)
                if (n % 10 == digit)
                    return true;
            return false;
        });
        Check(Q(u"号码和值"), first, last, [](const std::vector<int> &draw, int sum) {
            int s = 0;
            for (int n : draw)
                s += n;
            return s == sum;
        });
        Check(Q(u"奇号个数"), first, last, [](const std::vector<int> &draw, int odd) {
            int c = 0;
            for (int n : draw)
                c += n % 2;
            return c == odd;
        });
    }

    TDrawHistory history;
    std::vector<std::vector<int>> numbers;
    QStringList issuesNewestFirst;
    std::map<QString, std::unique_ptr<TCodeLost>> items;
};

TEST_F(CodeLostHistoryTest, AllDrawsAndTheDefaultRangeMatchCountsOfTheirOwn)
{
    const int last = int(numbers.size()) - 1;
    CheckRange(0, last);

    // The window's default range: the newest issue back over DefaultIssues issues.
    const int defaultIssues = 30;
    const TIssueRange range = DefaultIssueRange(issuesNewestFirst, QStringLiteral("2099001"), defaultIssues);
    ASSERT_EQ(range.Max, 0);
    ASSERT_EQ(range.Min, defaultIssues - 1);
    // In the newest-first list the newest issue is index 0, so Max 0 and Min 29 cover thirty
    // issues. As oldest-first indexes these run from last - 29 to last.
    CheckRange(last - range.Min, last - range.Max);
}
