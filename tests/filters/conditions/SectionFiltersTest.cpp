// 号码区间过滤 and 遗漏区间过滤: scores, explanations, malformed lines, fitting, and the omissions
// as of past issues of a draw history held in memory.
#include "CPBaseFunc.h"
#include "ConditionFilters.h"
#include "ConditionTestSupport.h"
#include "FilterFactory.h"
#include "Filter_Section.h"
#include "RealHistory.h"
#include "TestSupport.h"
#include "VqmFunc.h"
#include "VqmResult.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

// Count of CodeMax numbers, big numbers from 17.
TLotteryInfo Lottery(int codeMax = 30, int count = 7)
{
    // Every count field takes the same value, so a draw, the rule and the base draw all hold count
    // numbers; the defaults give 7 numbers out of 01..30.
    TLotteryInfo info;
    info.LotteryID = 9;
    info.CodeCountA = count;
    info.RuleA.CodeMin = 1;
    info.RuleA.CodeMax = codeMax;
    info.RuleA.CodeCount = count;
    info.RuleA.KjBaseCodeCount = count;
    return info;
}

QString Issue(int k)
{
    // The year is 2001 plus k/150, then k%150+1 padded to three digits: k=0 gives "2001001", k=149
    // "2001150", k=150 "2002001" and k=1002 "2007103". The widths are fixed, so the strings sort
    // as k does, and "1999001" comes before every draw.
    return QStringLiteral("%1%2").arg(2001 + k / 150).arg(k % 150 + 1, 3, 10, QLatin1Char('0'));
}

QString Codes(const std::vector<int> &numbers)
{
    // Each number is padded to two digits and the numbers are joined by single spaces, so {1, 30}
    // gives "01 30", the form the bets and draws are written in.
    QStringList out;
    for (int n : numbers)
        out << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return out.join(QLatin1Char(' '));
}

// The draws in order, issues from Issue(0) on.
std::shared_ptr<const TDrawHistory> History(const std::vector<std::vector<int>> &draws, int codeMax = 30, int count = 7)
{
    // Draw k is stored under Issue(k), so the first draw is "2001001", and Issue(draws.size()) is
    // the issue just after the last draw.
    std::vector<TDrawnIssue> drawn;
    for (size_t k = 0; k < draws.size(); ++k)
        drawn.push_back(TDrawnIssue::Make(Issue(int(k)), Codes(draws[k]), QString()));
    return std::make_shared<TDrawHistory>(9, Lottery(codeMax, count), std::move(drawn));
}

TFilterContext At(const QString &issue, std::shared_ptr<const TDrawHistory> draws)
{
    // The lottery here is always the default 7 of 01..30, even for a history built with other
    // sizes. The history may be null, which one case relies on.
    TFilterContext context;
    context.Lottery = Lottery();
    context.Issue = issue;
    context.BigCodeMin = 16;
    context.Draws = std::move(draws);
    return context;
}

// Three draws; as of the issue after them 01..07 were last drawn in the first (omission 2), 05 09 12
// 18 27 30 (and 01) in the second (1), 03 07 12 19 25 28 29 in the third (0), the rest never (3).
std::shared_ptr<const TDrawHistory> ThreeDraws()
{
    // The three draws sit at Issue(0), Issue(1) and Issue(2), so Issue(3) is the issue after them,
    // and a number never drawn misses all 3.
    return History({{1, 2, 3, 4, 5, 6, 7}, {1, 5, 9, 12, 18, 27, 30}, {3, 7, 12, 19, 25, 28, 29}});
}

QString Cond(std::initializer_list<const char *> lines)
{
    // "\r\n" is the separator between condition lines, the same one the one-line form in Scores
    // does without.
    QStringList out;
    for (const char *l : lines)
        out << QString::fromUtf8(l);
    return out.join(QStringLiteral("\r\n"));
}

// Its omissions as of Issue(3) are worked out against ThreeDraws: 03 was in the third draw (0), 27
// and 30 in the second (1), and 08 15 21 22 never (3).
const QString kBet = QStringLiteral("03 08 15 21 22 27 30");

// 遗漏区间过滤 when Miss, else 号码区间过滤.
std::unique_ptr<TIntervalCountFilter> NewFilter(bool miss)
{
    // Both kinds are returned through the shared base, so one case table and one loop drive either
    // filter.
    if (miss)
        return std::make_unique<TMissSectionFilter>();
    return std::make_unique<TSectionFilter>();
}

class SectionFiltersTest : public ConditionFilterTest
{
};

TEST_F(SectionFiltersTest, Scores)
{
    struct Case {
        bool miss; // 遗漏区间过滤, else 号码区间过滤
        const char *condition;
        int score;
    };
    // 号码区间过滤 on kBet: 03 08 15 21 22 27 30.
    const Case cases[] = {
        {false, "D|YYYYYYY:01-11:0-1", 0}, // 03 08: two, outside 0-1
        {false, "D|YYYYYYY:01-11:2-3", 1},
        {false, "K|YYYYYYY:01-11:2-3", 0},
        {false, "K|YYYYYYY:01-11:0-1", 1},
        {false, "K|YYYYYYY:03-08:2-2", 0},  // both ends are in the interval
        {false, "K|YYYYYYY:04-07:0-0", 0},
        {false, "K|YYYYYYY:22-30:3-3", 0},  // 22 27 30
        {false, "K|YYnnnnn:22-30:0-0", 0},  // only the first two positions
        {false, "K|nnnnnYY:22-30:2-2", 0},
        {false, "K|Y:01-30:1-1", 0},        // a short mask leaves the other positions out
        {false, "K|yyyyyyy:01-30:0-0", 0},  // only "Y" selects
        {false, "K|nnnnnnn:01-30:0-0", 0},  // no position: a count of 0
        {false, "D|nnnnnnn:01-30:0-0", 1},
        {false, "K|YYYYYYY:11-01:0-0", 0},  // a reversed interval holds no number
        {false, "K|YYYYYYY:01-30:7-7", 0},
        {false, "K|YYYYYYY:01-99:7-7", 0},  // an end beyond the numbers
        {false, "K|YYYYYYY:00-02:0-0", 0},
        {false, "D|YYYYYYY:01-11:2-3;K|YYYYYYY:01-11:2-3;", 1}, // the one-line form
        // The stop rule: without an own tolerance the first violated line ends the count.
        {false, "D|YYYYYYY:01-30:7-7\r\nD|YYYYYYY:01-30:0-9", 1},
        {false, "E|0-9\r\nD|YYYYYYY:01-30:7-7\r\nD|YYYYYYY:01-30:0-9\r\nK|YYYYYYY:01-30:0-6", 3},
        {false, "E|0-1\r\nD|YYYYYYY:01-30:7-7\r\nD|YYYYYYY:01-30:0-9\r\nK|YYYYYYY:01-30:0-6", 2}, // stops above 1
        // 遗漏区间过滤: as of Issue(3) the numbers of kBet miss 0, 3, 3, 3, 3, 1, 1.
        {true, "K|YYYYYYY:0-0:1-1", 0},   // Lo = Hi = 0: the numbers drawn last
        {true, "D|YYYYYYY:0-0:1-1", 1},
        {true, "K|YYYYYYY:0-1:3-3", 0},
        {true, "K|YYYYYYY:3-3:4-4", 0},
        {true, "K|nYYYYnn:3-3:4-4", 0},
        {true, "K|nYYYYnn:2-2:0-0", 0},
        {true, "K|YYYYYYY:4-300:0-0", 0},
        {true, "K|YYYYYYY:1-0:0-0", 0},   // a reversed interval holds no omission
        {true, "K|nnnnnnn:0-300:0-0", 0},
        {true, "K|YYYYYYY:0-9:3-5", 1},   // all seven within nine draws
        {true, "K|YYYYYYY:0-9:3-5\r\nD|YYYYYYY:0-0:1-1", 1}, // the stop rule
        {true, "E|0-9\r\nK|YYYYYYY:0-9:3-5\r\nD|YYYYYYY:0-0:1-1", 2},
    };
    // Each case gets a fresh filter prepared as of Issue(3) over ThreeDraws, so the omissions are
    // counted over all three draws. A line that does not read stops the loop through ASSERT.
    for (const Case &c : cases) {
        const std::unique_ptr<TIntervalCountFilter> f = NewFilter(c.miss);
        f->Condition = QString::fromUtf8(c.condition);
        ASSERT_TRUE(f->PrepareFresh(At(Issue(3), ThreeDraws()))) << c.condition;
        EXPECT_EQ(f->Calc(kBet), c.score) << c.condition;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(SectionFiltersTest, NumberIntervalCountsAsThePositionRoutine)
{
    // Random bets (repeated numbers and long bets included) and lines: the line's value equals
    // TCPBaseFunc::CountInRange over the bet's numbers.
    std::mt19937 rng(48);
    // Numbers 1..30, bet and mask lengths 1..12, and a coin of 0..2 that picks "Y" on 1 or 2, so
    // about two mask characters in three select.
    std::uniform_int_distribution<int> number(1, 30);
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<int> coin(0, 2);
    for (int round = 0; round < 400; ++round) {
        // A bet may repeat a number and may be longer than 7.
        std::vector<int> numbers(size_t(length(rng)));
        for (int &n : numbers)
            n = number(rng);
        // Only every other bet is sorted, so unsorted bets are covered too.
        if (round % 2 == 0)
            std::sort(numbers.begin(), numbers.end());
        QString mask;
        // The mask takes 0 to 11 characters, so it can be shorter or longer than the bet.
        const int maskLength = length(rng) - 1;
        for (int i = 0; i < maskLength; ++i)
            mask += coin(rng) ? QLatin1Char('Y') : QLatin1Char('n');
        // The two ends are drawn on their own, so lo can exceed hi, giving a reversed interval.
        const int lo = number(rng);
        const int hi = number(rng);
        // A count range of 0-9 is used because only the value shown by DebugBet is compared, not
        // the hit. Example: "K|YnY:05-17:0-9".
        const QString line = QStringLiteral("K|%1:%2-%3:0-9").arg(mask).arg(lo, 2, 10, QLatin1Char('0')).arg(hi, 2, 10, QLatin1Char('0'));
        TSectionFilter f;
        f.Condition = line;
        ASSERT_TRUE(f.PrepareFresh(At(Issue(3), ThreeDraws()))) << qPrintable(line);
        const QString bet = Codes(numbers);
        TDebugResult r;
        f.DebugBet(bet, true, r);
        ASSERT_EQ(r.Rows.size(), 1u);
        // The routine gets the last index, size-1, and the same ends and mask, so both sides look
        // at the same numbers.
        TByteArrayChip bytes(numbers.begin(), numbers.end());
        EXPECT_EQ(r.Rows[0].Value.toInt(), TCPBaseFunc::CountInRange(bytes, int(bytes.size()) - 1, lo, hi, mask))
            << qPrintable(line) << " " << qPrintable(bet);
    }
}

TEST_F(SectionFiltersTest, LinesAsRead)
{
    TSectionFilter f;
    // The "E" line is the tolerance and is not kept as a set, which leaves two sets.
    f.Condition = Cond({"E|0-1", "D|YYnnYYY:01-11:0-1", "K|Y:05-05:1-10"});
    ASSERT_TRUE(f.PrepareFresh(At(Issue(3), ThreeDraws())));
    ASSERT_EQ(f.Sets.size(), 2u);
    EXPECT_TRUE(f.Sets[0].IsDelete);
    EXPECT_EQ(f.Sets[0].Mask, QStringLiteral("YYnnYYY"));
    EXPECT_EQ(f.Sets[0].Lo, 1);
    EXPECT_EQ(f.Sets[0].Hi, 11);
    EXPECT_EQ(f.Sets[0].MinHits, 0);
    EXPECT_EQ(f.Sets[0].MaxHits, 1);
    // A count above 9 does not fit the one-digit field: "10" reads as 1.
    EXPECT_FALSE(f.Sets[1].IsDelete);
    EXPECT_EQ(f.Sets[1].Mask, QStringLiteral("Y"));
    EXPECT_EQ(f.Sets[1].MaxHits, 1);

    TMissSectionFilter m;
    // The second line's counts run to eleven digits, to show how far the count field is read.
    m.Condition = Cond({"K|YYYYYYY:0-9:3-5", "D|nY:120-1000:0-12345678901"});
    ASSERT_TRUE(m.PrepareFresh(At(Issue(3), ThreeDraws())));
    ASSERT_EQ(m.Sets.size(), 2u);
    EXPECT_EQ(m.Sets[0].Lo, 0);
    EXPECT_EQ(m.Sets[0].Hi, 9);
    EXPECT_EQ(m.Sets[0].MinHits, 3);
    EXPECT_EQ(m.Sets[0].MaxHits, 5);
    EXPECT_TRUE(m.Sets[1].IsDelete);
    EXPECT_EQ(m.Sets[1].Lo, 120);
    EXPECT_EQ(m.Sets[1].Hi, 1000);
    EXPECT_EQ(m.Sets[1].MaxHits, 1234567890); // at most ten characters
}

TEST_F(SectionFiltersTest, MalformedLinesDoNotPrepare)
{
    struct Case {
        bool miss; // 遗漏区间过滤, else 号码区间过滤
        const char *condition;
    } cases[] = {
        {false, "D|YYYYYYY:1-11:0-1"}, // an interval end of one digit
        {false, "D|YYYYYYY:01-1:0-1"},
        {false, "D|YYYYYYY01-11:0-1"},  // no ":"
        {false, "D|YYYYYYY:0a-11:0-1"},
        {false, "D|YYYYYYY:01-11:0-"},
        {false, "D|YYYYYYY:01-11:x-1"},
        {false, "K|YYYYYYY:01-11:0-1\r\nD|YYYYYYY:01-11"},
        {false, ""},
        {false, "E|0-1"},
        {true, "K|YYYYYYY:0-9"},
        {true, "K|YYYYYYY:0-9:3"},
        {true, "K|YYYYYYY:09:3-5"},
        {true, "K|YYYYYYY:a-9:3-5"},
        {true, "K|YYYYYYY:0-:3-5"},
        {true, "K|YYYYYYY:0-9:3-"},
        {true, "K|YYYYYYY0-9:3-5"},
        {true, "K|YYYYYYY:0-9:3-5\r\nK|YYYYYYY:0-9:3-b"},
    };
    // A failed Prepare must leave no sets behind, and Calc then scores 0.
    for (const Case &c : cases) {
        const std::unique_ptr<TIntervalCountFilter> f = NewFilter(c.miss);
        f->Condition = QString::fromUtf8(c.condition);
        EXPECT_FALSE(f->PrepareFresh(At(Issue(3), ThreeDraws()))) << c.condition;
        EXPECT_TRUE(f->Sets.empty()) << c.condition;
        EXPECT_EQ(f->Calc(kBet), 0) << c.condition;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << "a malformed line has no message of its own";
}

TEST_F(SectionFiltersTest, DebugExplainsEveryLineWithItsValue)
{
    // As of Issue(3): 03 08 15 21 22 27 30 miss 0, 3, 3, 3, 3, 1, 1.
    struct Case {
        bool miss;
        bool showAll;
        // With kBet, the number lines give values 2, 2 and 0 (03 08 in 01-11, none of the first
        // two positions in 22-30). A hit marks a line the bet violates: D when the value is inside
        // its range, K when it is outside. The miss lines give 1 (03), 4 (08 15 21 22) and 2 (27
        // 30), and only the D line is hit.
        std::vector<std::pair<const char *, int>> rows; // value text and hit, in line order
        int own;
    } cases[] = {
        {false, true, {{"2", 0}, {"2", 1}, {"0", 1}}, 2},
        {false, false, {{"2", 1}, {"0", 1}}, 2},
        {true, true, {{"1", 1}, {"4", 0}, {"2", 0}}, 1},
        {true, false, {{"1", 1}}, 1},
    };
    // Without showAll, only the hit lines are listed, but Own still counts both hits.
    const QString numberLines = Cond({"D|YYYYYYY:01-11:0-1", "D|YYYYYYY:01-11:2-3", "K|YYnnnnn:22-30:1-2"});
    const QString missLines = Cond({"D|YYYYYYY:0-0:1-1", "K|YYYYYYY:3-3:4-4", "K|nnnnnYY:1-2:2-7"});
    for (const Case &c : cases) {
        const std::unique_ptr<TIntervalCountFilter> f = NewFilter(c.miss);
        f->Condition = c.miss ? missLines : numberLines;
        ASSERT_TRUE(f->PrepareFresh(At(Issue(3), ThreeDraws())));
        TDebugResult r;
        f->DebugBet(kBet, c.showAll, r);
        EXPECT_EQ(r.Own, c.own);
        EXPECT_EQ(r.Killed, 1) << "no own tolerance";
        ASSERT_EQ(r.Rows.size(), c.rows.size());
        const QStringList lines = ConditionLines(f->Condition);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(r.Rows[i].Value, QString::fromLatin1(c.rows[i].first)) << i;
            EXPECT_EQ(r.Rows[i].Hit, c.rows[i].second) << i;
            EXPECT_TRUE(lines.contains(r.Rows[i].Line)) << qPrintable(r.Rows[i].Line);
        }
    }
}

TEST_F(SectionFiltersTest, NumberIntervalFitsTheCountAfterTheSecondColon)
{
    TSectionFilter f;
    TBatFltSet sample;
    // 01-10 holds 3, 1, 0 and 2 numbers of these draws.
    sample.Samples = {QStringLiteral("01 02 03 15 21 22 30"), QStringLiteral("05 11 12 18 22 28 29 + 01"),
                      QStringLiteral("11 12 13 14 15 16 17"), QStringLiteral("09 10 20 21 24 26 27"),
                      QStringLiteral("abc")};
    // One bet slot per sample string, the unreadable "abc" included.
    sample.Bets.resize(5);
    sample.OverlayRate = 1.0;
    // In the sample, 01-10 holds 3, 1, 0 and 2 numbers, so the K range becomes 0-3. At the seventh
    // position, 30, 29, 17 and 27 give 25-30 counts of 1, 1, 0 and 1, so the D range becomes 0-1.
    // The "E" line is left as it is.
    QStringList lines{QStringLiteral("E|0-1"), QStringLiteral("K|YYYYYYY:01-10:0-7"), QStringLiteral("D|nnnnnnY:25-30:0-0")};
    EXPECT_EQ(f.FitToSample(lines, sample), 2);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("E|0-1"), QStringLiteral("K|YYYYYYY:01-10:0-3"),
                                  QStringLiteral("D|nnnnnnY:25-30:0-1")}));
    // A line that does not read fits nothing.
    QStringList bad{QStringLiteral("K|YYYYYYY:1-10:0-7")};
    EXPECT_EQ(f.FitToSample(bad, sample), 0);
    EXPECT_EQ(bad, QStringList{QStringLiteral("K|YYYYYYY:1-10:0-7")});
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(SectionFiltersTest, AnIncompleteHistoryFailsWithTheWarningWhenPreparing)
{
    const QString warning = QStringLiteral("对不起，历史开奖号码不完整，遗漏区间过滤出错！\r\n"
                                           "提示：您可以通过[在线升级]获取最新的开奖结果，或者在数据维护中录入最新的开奖结果！");
    // One draw of 01..06 over and over: 33 misses more than 1000 draws at the end.
    std::vector<std::vector<int>> same(1002, std::vector<int>{1, 2, 3, 4, 5, 6});
    // 1002 draws of 01..06 under a 6-of-33 rule. Every number outside 01..06 has missed all
    // earlier draws: 1002 as of Issue(1002) and 1000 as of Issue(1000), which brackets the limit
    // of 1000.
    const auto long33 = History(same, 33, 6);
    struct Case {
        const char *what;
        TFilterContext context;
        bool prepares;
    } cases[] = {
        {"a history without draws", At(Issue(3), History({})), false},
        {"an issue before every draw", At(QStringLiteral("1999001"), ThreeDraws()), false},
        {"no draw history", At(Issue(3), nullptr), false},
        {"an omission above 1000", At(Issue(1002), long33), false},
        {"omissions up to 1000", At(Issue(1000), long33), true},
        {"the issue after the draws", At(Issue(3), ThreeDraws()), true},
    };
    // The boxes are cleared for each case, so each compared text holds only that case's warning.
    for (Case &c : cases) {
        m_boxes.Clear();
        TMissSectionFilter f;
        // Seven selected numbers always give a count within 0-7, so a prepared filter deletes
        // every bet and scores 1, while an unprepared one scores 0.
        f.Condition = QStringLiteral("D|YYYYYYY:0-300:0-7");
        EXPECT_EQ(f.PrepareFresh(c.context), c.prepares) << c.what;
        EXPECT_EQ(m_boxes.Texts(), c.prepares ? QString() : warning) << c.what;
        EXPECT_EQ(f.Calc(kBet), c.prepares ? 1 : 0) << c.what;
    }
    // Bound to such an issue the filter judges no bet there, quietly; bound back it judges again.
    m_boxes.Clear();
    TMissSectionFilter f;
    f.Condition = QStringLiteral("D|YYYYYYY:0-300:0-7");
    ASSERT_TRUE(f.PrepareFresh(At(Issue(3), ThreeDraws())));
    // Binding to an issue before every draw yields no score, no debug rows and no message box,
    // unlike a failing Prepare.
    f.BindIssue(QStringLiteral("1999001"));
    EXPECT_EQ(f.Calc(kBet), 0);
    TDebugResult r;
    f.DebugBet(kBet, true, r);
    EXPECT_TRUE(r.Rows.empty());
    EXPECT_EQ(r.Own, 0);
    // Judging at Issue(2), which has two draws behind it, works again without a new Prepare.
    EXPECT_EQ(f.CalcAtIssue(kBet, Issue(2)), 1);
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(SectionFiltersTest, OmissionsAsOfPastIssuesEqualACountBackThroughTheDraws)
{
    // 320 random draws of 7 from 01..29; 30 comes up in the first draw only, so its omission grows
    // past 255 (which a reading of the low byte would take for a small one).
    std::mt19937 rng(124);
    // The draws use only 01..29; 30 enters only through the first draw.
    std::vector<int> pool(29);
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<std::vector<int>> draws;
    for (int k = 0; k < 320; ++k) {
        std::shuffle(pool.begin(), pool.end(), rng);
        std::vector<int> d(pool.begin(), pool.begin() + 7);
        // The last pick of the first draw becomes 30 before sorting. As of Issue(k), 30 then
        // misses k-1 draws, which is over 255 from Issue(257) on.
        if (k == 0)
            d.back() = 30;
        std::sort(d.begin(), d.end());
        draws.push_back(d);
    }
    const auto history = History(draws);
    struct TLine {
        const char *mask;
        int lo;
        int hi;
    };
    // Ranges from 0-0 up to 256-400; the last one holds only omissions above 255, such as that of
    // 30 late in the history.
    const TLine lines[] = {{"YYYYYYY", 0, 0}, {"YYYYYYY", 1, 4}, {"YYYnnnn", 2, 9}, {"nnnnYYY", 5, 300}, {"YYYYYYY", 256, 400}};
    QStringList text{QStringLiteral("E|0-9")};
    for (const TLine &l : lines)
        text << QStringLiteral("K|%1:%2-%3:0-0").arg(QLatin1String(l.mask)).arg(l.lo).arg(l.hi);
    TMissSectionFilter f;
    f.Condition = text.join(QStringLiteral("\r\n"));
    // The filter is prepared once, after all 320 draws, and each later BindIssue moves it back to
    // a past issue.
    ASSERT_TRUE(f.PrepareFresh(At(Issue(320), history)));

    const std::vector<QString> bets = {QStringLiteral("01 05 09 13 17 21 30"), QStringLiteral("02 03 04 10 20 29 30"),
                                       QStringLiteral("06 07 08 11 12 14 15")};
    bool above255 = false;
    // k runs 1, 8, ..., 316. As of Issue(k), the draws before it are 0..k-1, so the walk back
    // starts at draw k-1.
    for (int k = 1; k <= 320; k += 7) {
        f.BindIssue(Issue(k));
        for (int n = 1; n <= 30; ++n)
            ASSERT_EQ(f.MissRow[size_t(n - 1)], MissWalkingBack(draws, k - 1, n)) << k << " " << n;
        above255 = above255 || f.MissRow[29] > 255;
        for (const QString &bet : bets) {
            TDebugResult r;
            f.DebugBet(bet, true, r);
            ASSERT_EQ(r.Rows.size(), std::size(lines));
            const std::vector<int> numbers = DrawNumbers(bet);
            for (size_t i = 0; i < std::size(lines); ++i) {
                int expected = 0;
                // The expected value counts the positions whose mask character is "Y" and whose
                // number's omission lies within lo..hi. Masks and bets both have seven entries.
                for (size_t p = 0; p < numbers.size(); ++p) {
                    const int miss = MissWalkingBack(draws, k - 1, numbers[p]);
                    if (lines[i].mask[p] == 'Y' && miss >= lines[i].lo && miss <= lines[i].hi)
                        ++expected;
                }
                EXPECT_EQ(r.Rows[i].Value, QString::number(expected)) << k << " " << qPrintable(bet) << " line " << i;
            }
        }
    }
    EXPECT_TRUE(above255);
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(SectionFiltersTest, TheFilterSetCreatesBothByName)
{
    TFilterFactory set;
    for (const QString &name : {QStringLiteral("号码区间过滤"), QStringLiteral("遗漏区间过滤")}) {
        EXPECT_TRUE(TFilterFactory::IsRegistered(name));
        TFilter *f = set.CreateByName(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name, name);
    }
    // The two filters made above are reached again through Items, in the order they were created:
    // 号码区间过滤 first, then 遗漏区间过滤.
    EXPECT_NE(dynamic_cast<TSectionFilter *>(set.Items(0)), nullptr);
    EXPECT_NE(dynamic_cast<TMissSectionFilter *>(set.Items(1)), nullptr);
}

} // namespace
