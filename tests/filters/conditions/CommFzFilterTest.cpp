// The count filters (号码个数/号码和值/连续号码/遗漏总值/散度偏度过滤) on a 6-of-33 lottery with a
// small draw history held in memory.
#include "ConditionFilters.h"
#include "ConditionTestSupport.h"
#include "FilterFactory.h"
#include "Filter_CommFz.h"
#include "TestSupport.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// 6 of 01..33, big numbers from 17.
TLotteryInfo Lottery33()
{
    // Only zone A is set up: six numbers from 1 to 33, with 6 drawn. The id 9 matches the one
    // History passes to TDrawHistory.
    TLotteryInfo info;
    info.LotteryID = 9;
    info.CodeCountA = 6;
    info.RuleA.CodeMin = 1;
    info.RuleA.CodeMax = 33;
    info.RuleA.CodeCount = 6;
    info.RuleA.KjBaseCodeCount = 6;
    return info;
}

// Builds a history from (issue, result) pairs in the order given; every caller here lists them in
// ascending issue order.
std::shared_ptr<const TDrawHistory> History(const std::vector<std::pair<const char *, const char *>> &draws)
{
    std::vector<TDrawnIssue> drawn;
    for (const auto &[issue, result] : draws)
        drawn.push_back(TDrawnIssue::Make(QString::fromLatin1(issue), QString::fromLatin1(result), QString()));
    return std::make_shared<TDrawHistory>(9, Lottery33(), std::move(drawn));
}

// Four draws; the issue judged is 2024005, the one after the last.
std::shared_ptr<const TDrawHistory> FourDraws()
{
    return History({{"2024001", "01 02 03 04 05 06"},
                    {"2024002", "04 05 06 07 08 09"},
                    {"2024003", "03 09 15 22 28 31"},
                    {"2024004", "04 09 14 19 25 33"}});
}

// A context for judging issue, with draws as its history and big numbers starting at 17. The
// omission and skew metrics read the draws before issue from it.
TFilterContext At(const QString &issue, std::shared_ptr<const TDrawHistory> draws = FourDraws())
{
    TFilterContext context;
    context.Lottery = Lottery33();
    context.Issue = issue;
    context.BigCodeMin = 17;
    context.Draws = std::move(draws);
    return context;
}

const QString kBet = QStringLiteral("03 08 15 21 27 30"); // sum 104, odd 4, dispersion 6

// The condition's lines joined as the window writes them.
QString Cond(std::initializer_list<const char *> lines)
{
    QStringList out;
    for (const char *l : lines)
        out << QString::fromUtf8(l);
    return out.join(QStringLiteral("\r\n"));
}

// m_boxes comes from ConditionFilterTest and collects the messages the filters show, so a test can
// assert on them.
class CommFzFilterTest : public ConditionFilterTest
{
};

// A line reads mode|mask:metric:min-max, with Y in the mask picking bet positions. A K line is
// violated when the value lies outside its range and a D line when it lies inside:
// "K|YYYYYY:奇号个数:2-3" scores 1 on kBet's odd count 4, and "D|YYYYYY:大号个数:3-3" scores 1 on its big
// numbers 21 27 30. An E line sets the own tolerance, within which every violated line is counted.
TEST_F(CommFzFilterTest, ScoresOfEveryKind)
{
    struct Case {
        int kind;
        const char *condition; // lines separated by "¶"
        const char *bet;
        int score;
    } cases[] = {
        {0, "K|YYYYYY:奇号个数:2-3", nullptr, 1},
        {0, "K|YYYYnn:奇号个数:2-3", nullptr, 0},        // 03 08 15 21: three odd
        {0, "D|YYYYYY:大号个数:3-3", nullptr, 1},        // 21 27 30
        {0, "d|YYYYYY:大号个数:3-3", nullptr, 0},        // "d" is a keep line
        {0, "D|nnnnnn:奇号个数:0-0", nullptr, 1},        // no position: the count is 0
        {0, "D|nnnnnn:奇号个数:0-0", "01 02 03 04 05 06", 1},
        {0, "K|YYYYYY:号码和值:104-104", nullptr, 0},    // a metric of another list still measures
        {1, "E|0-9¶D|YYYYYY:号码和值:100-110¶K|YYnnnn:号码和值:12-20", nullptr, 2}, // 104 in; 3+8 out
        {1, "K|YY:号码和值:11-11", nullptr, 0},          // positions beyond a short mask are left out
        {1, "K|YYYYYYYYYY:号码和值:104-104", nullptr, 0}, // characters beyond the bet are not read
        {1, "K|YYYYYY:尾数和值:24-24", nullptr, 0},      // 3+8+5+1+7+0
        {2, "K|YYYYYY:连号个数:0-2", "01 02 03 07 08 20", 1},
        {2, "K|YYYYYY:最大升序连号:3-3", "01 02 03 07 08 20", 0},
        {3, "K|YYYYYY:号码遗漏总值:10-20", nullptr, 0}, // 1 2 1 4 4 4
        {3, "K|YYYYYY:号码遗漏总值:30-80", nullptr, 1},
        {3, "K|YYnnnn:号码遗漏总值:3-3", nullptr, 0},
        {4, "K|YYYYYY:号码散度:2-5", nullptr, 1},        // 6
        {4, "K|YYYYYY:号码偏度:0-2", nullptr, 1},        // 3 against 2024004
        {4, "K|YYYYYY:号码偏度:3-3", nullptr, 0},
        {4, "K|Ynnnnn:号码散度:1000-1000", nullptr, 0},  // a lone position has no neighbour
        {4, "K|nnnnnY:号码偏度:3-3", nullptr, 0},        // 30 against 33
        {4, "K|Ynnnnn:号码偏度:1-1", nullptr, 0},        // 03 against 04, the first of 2024004
    };
    for (const Case &c : cases) {
        // Kinds 0 to 4 each make one of the five count filters.
        std::unique_ptr<TCodeCountFilter> f = TCodeCountFilter::CreateOfKind(c.kind);
        f->Condition = QString::fromUtf8(c.condition).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
        ASSERT_TRUE(f->PrepareFresh(At(QStringLiteral("2024005")))) << c.condition;
        // A null bet in the table means kBet.
        EXPECT_EQ(f->Calc(c.bet ? QString::fromLatin1(c.bet) : kBet), c.score) << c.condition;
    }
    // No message is expected from any of these preparations at 2024005 on the four draws.
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(CommFzFilterTest, OnlyTheOmissionTotalCountsEveryLine)
{
    // Two violated lines without an own tolerance: the early-stopping kinds stop at the first.
    struct Case {
        int kind;
        const char *first;
        const char *second;
        int score;
    } cases[] = {
        {0, "K|YYYYYY:奇号个数:0-1", "K|YYYYYY:大号个数:0-1", 1},
        {1, "K|YYYYYY:号码和值:0-1", "K|YYYYYY:尾数和值:0-1", 1},
        {2, "K|YYYYYY:连号个数:5-6", "K|YYYYYY:最大奇号连续:5-6", 1},
        {3, "K|YYYYYY:号码遗漏总值:0-1", "K|YYnnnn:号码遗漏总值:0-1", 2},
        {4, "K|YYYYYY:号码散度:0-1", "K|YYYYYY:号码偏度:0-1", 1},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TCodeCountFilter> f = TCodeCountFilter::CreateOfKind(c.kind);
        // kBet violates both lines of every case.
        f->Condition = Cond({c.first, c.second});
        ASSERT_TRUE(f->PrepareFresh(At(QStringLiteral("2024005"))));
        EXPECT_EQ(f->Calc(kBet), c.score) << c.kind;
        // With no own tolerance, Test gives 1 for every kind.
        EXPECT_EQ(f->Test(kBet), 1) << c.kind;
        // With an own tolerance of 0-5 every kind counts both lines.
        f->Condition = QStringLiteral("E|0-5\r\n") + Cond({c.first, c.second});
        ASSERT_TRUE(f->PrepareFresh(At(QStringLiteral("2024005"))));
        // Both violations now count and 2 lies within 0-5, so Calc reports 2 while Test keeps the
        // bet with 0.
        EXPECT_EQ(f->Calc(kBet), 2) << c.kind;
        EXPECT_EQ(f->Test(kBet), 0) << c.kind;
    }
}

TEST_F(CommFzFilterTest, DebugExplainsEveryLineWithItsValue)
{
    TDisperseFilter f;
    f.Condition = Cond({"K|YYYYYY:号码散度:2-5", "K|YYYYYY:号码偏度:3-3", "D|YYYYYY:号码偏度:0-9"});
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024005"))));
    TDebugResult r;
    // The rows follow the three lines in order, each with its measured value: dispersion 6 lies
    // outside 2-5 (Hit 1), skew 3 inside 3-3 (Hit 0), and 3 inside the D range 0-9 (Hit 1).
    f.DebugBet(kBet, true, r);
    ASSERT_EQ(r.Rows.size(), 3u);
    const std::pair<const char *, int> expected[] = {{"6", 1}, {"3", 0}, {"3", 1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Rows[i].Line, f.Lines[qsizetype(i)]);
        EXPECT_EQ(r.Rows[i].Value, QString::fromLatin1(expected[i].first)) << i;
        EXPECT_EQ(r.Rows[i].Hit, expected[i].second) << i;
    }
    // Own counts both violated lines, while Killed is 1, as Calc scores without an own tolerance.
    EXPECT_EQ(r.Own, 2);
    EXPECT_EQ(r.Killed, 1);

    f.DebugBet(kBet, false, r); // only the violated lines
    ASSERT_EQ(r.Rows.size(), 2u);
    EXPECT_EQ(r.Rows[1].Line, QStringLiteral("D|YYYYYY:号码偏度:0-9"));
}

TEST_F(CommFzFilterTest, LinesAsRead)
{
    TCodeSumFilter f;
    // The E line goes to OwnTolOn and OwnMax rather than to Sets, so two sets remain, and the D
    // line sets IsDelete. MetricId is the number the metric is read as: 21 for 号码和值 and 27 for
    // 尾数和值.
    f.Condition = Cond({"E|1-2", "D|YYYnnn:号码和值:18-180", "K-nnnYYY:尾数和值:5-1234567890123"});
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024005"))));
    ASSERT_EQ(f.Sets.size(), 2u);
    EXPECT_TRUE(f.Sets[0].IsDelete);
    EXPECT_EQ(f.Sets[0].MetricId, 21);
    EXPECT_EQ(f.Sets[0].Mask, QStringLiteral("YYYnnn"));
    EXPECT_EQ(f.Sets[0].Min, 18);
    EXPECT_EQ(f.Sets[0].Max, 180);
    EXPECT_FALSE(f.Sets[1].IsDelete);
    EXPECT_EQ(f.Sets[1].MetricId, 27);
    EXPECT_EQ(f.Sets[1].Max, 1234567890); // at most ten characters after "-"
    EXPECT_TRUE(f.OwnTolOn);
    EXPECT_EQ(f.OwnMax, 2);
}

// PrepareFresh fails and leaves Sets empty for an empty condition, one holding only an E line, an
// unknown metric, a range that is not two numbers joined by "-", a missing colon, or a metric the
// kind does not offer. Kinds 0 to 2 take the count metrics but not 号码遗漏总值 or 号码偏度, and kinds 3 and
// 4 reject the count metrics tried.
TEST_F(CommFzFilterTest, MalformedLinesDoNotPrepare)
{
    struct Case {
        int kind;
        const char *condition;
    } cases[] = {
        {0, ""},
        {0, "E|0-1"},
        {0, "K|YYYYYY:未知:1-2"},
        {0, "K|YYYYYY:奇号个数:a-2"},
        {0, "K|YYYYYY:奇号个数:1-"},
        {0, "K|YYYYYY:奇号个数:12"},
        {0, "K|YYYYYY:奇号个数"},
        {0, "K|YYYYYY奇号个数:1-2"},
        {0, "K|YYYYYY:号码遗漏总值:1-2"}, // kinds 0-2 have no history
        {1, "K|YYYYYY:号码偏度:1-2"},
        {2, "K|YYYYYY:号码和值:1-2¶K|YYYYYY:遗漏尾数过滤:0-1"}, // one bad line spoils the condition
        {3, "K|YYYYYY:号码和值:1-2"},
        {3, "K|YYYYYY:号码偏度:1-2"},
        {4, "K|YYYYYY:号码遗漏总值:1-2"},
        {4, "K|YYYYYY:奇号个数:1-2"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TCodeCountFilter> f = TCodeCountFilter::CreateOfKind(c.kind);
        f->Condition = QString::fromUtf8(c.condition).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
        EXPECT_FALSE(f->PrepareFresh(At(QStringLiteral("2024005")))) << c.condition;
        EXPECT_TRUE(f->Sets.empty()) << c.condition;
    }
}

TEST_F(CommFzFilterTest, TheMissingPreviousDrawIsReportedWhenPreparingOnly)
{
    // Issue 2024002 is left out of this history, and 2024001 has no draw before it.
    const auto draws = History({{"2024001", "01 02 03 04 05 06"}, {"2024003", "03 09 15 22 28 31"}});
    TDisperseFilter f;
    f.Condition = QStringLiteral("K|YYYYYY:号码散度:0-5");
    // Dispersion needs no earlier draw, so preparing at 2024001 shows nothing.
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024001"), draws)));
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << "no line measures against the draw before";

    // Skew measures against the draw before the issue. At 2024001 there is none, so preparing
    // shows the incomplete-record message and PrevDraw stays empty.
    f.Condition = QStringLiteral("K|YYYYYY:号码偏度:0-5");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024001"), draws)));
    EXPECT_EQ(m_boxes.Texts(), QStringLiteral("注意：第  期开奖记录不完整，可能导致过滤出错！"));
    EXPECT_TRUE(f.PrevDraw.empty());
    EXPECT_EQ(f.Calc(kBet), 1) << "against no draw every number is 1000 away";

    m_boxes.Clear();
    // At 2024003 the previous draw is the last one recorded before it, 2024001's 01-06, even
    // though 2024002 is absent, and no message is shown.
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024003"), draws)));
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
    EXPECT_EQ(f.PrevDraw, (TByteArrayChip{1, 2, 3, 4, 5, 6}));
    f.BindIssue(QStringLiteral("2024001")); // rebinding stays quiet
    EXPECT_TRUE(f.PrevDraw.empty());
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(CommFzFilterTest, BoundToAPastIssueOnlyEarlierDrawsCount)
{
    // Ten draws; each filter bound to an issue scores as it does on a history that ends before it.
    std::vector<std::pair<const char *, const char *>> draws = {
        {"2024001", "01 02 03 04 05 06"}, {"2024002", "04 05 06 07 08 09"}, {"2024003", "03 09 15 22 28 31"},
        {"2024004", "04 09 14 19 25 33"}, {"2024005", "02 11 17 23 29 32"}, {"2024006", "05 10 16 20 26 30"},
        {"2024007", "01 07 13 18 24 33"}, {"2024008", "06 12 15 21 27 31"}, {"2024009", "03 08 14 20 25 32"},
        {"2024010", "02 09 16 22 28 33"}};
    const auto all = History(draws);
    const QString condition =
        Cond({"E|0-9", "K|YYYYYY:号码遗漏总值:5-12", "K|YYYnnn:号码遗漏总值:0-3", "K|nnnYYY:号码遗漏总值:2-9"});
    const QString spread = Cond({"E|0-9", "K|YYYYYY:号码偏度:0-2", "K|nnYYnn:号码偏度:0-0", "K|YYYYYY:号码散度:5-9"});
    TCodeMissFilter miss;
    TDisperseFilter disperse;
    miss.Condition = condition;
    disperse.Condition = spread;
    // Both filters are prepared once at 2024011 on all ten draws. ScoreAtIssue must then score
    // each bet at an earlier issue exactly as a filter prepared there on the shortened history
    // does.
    ASSERT_TRUE(miss.PrepareFresh(At(QStringLiteral("2024011"), all)));
    ASSERT_TRUE(disperse.PrepareFresh(At(QStringLiteral("2024011"), all)));
    // k starts at 1, so each shortened history holds at least one draw.
    for (size_t k = 1; k < draws.size(); ++k) {
        const QString issue = QString::fromLatin1(draws[k].first);
        // Draws 0 to k-1, ending just before the issue of draw k.
        const auto before = History({draws.begin(), draws.begin() + qsizetype(k)});
        TCodeMissFilter missBefore;
        TDisperseFilter disperseBefore;
        missBefore.Condition = condition;
        disperseBefore.Condition = spread;
        ASSERT_TRUE(missBefore.PrepareFresh(At(issue, before)));
        ASSERT_TRUE(disperseBefore.PrepareFresh(At(issue, before)));
        for (size_t j = 0; j < draws.size(); ++j) {
            const QString bet = QString::fromLatin1(draws[j].second);
            EXPECT_EQ(miss.ScoreAtIssue(bet, issue), missBefore.Calc(bet)) << draws[k].first << " " << draws[j].second;
            EXPECT_EQ(disperse.ScoreAtIssue(bet, issue), disperseBefore.Calc(bet)) << draws[k].first;
        }
    }
    // The row as of 2024004 is the one after 2024003's draw.
    miss.BindIssue(QStringLiteral("2024004"));
    // MissRow is indexed by number minus one; a number never drawn carries the count of earlier
    // draws, 3 here.
    EXPECT_EQ(miss.MissRow[2], 0);  // 03 in 2024003
    EXPECT_EQ(miss.MissRow[3], 1);  // 04 in 2024002
    EXPECT_EQ(miss.MissRow[0], 2);  // 01 in 2024001
    EXPECT_EQ(miss.MissRow[32], 3); // 33 never
}

TEST_F(CommFzFilterTest, GeneratedLinesDescribeTheDraw)
{
    const auto draws = FourDraws();
    struct Case {
        const char *metric;
        const char *draw;
        const char *mask;
        int value;
    } cases[] = {
        {"号码和值", "04 09 14 19 25 33", "YYYYYY", 104},
        {"奇号个数", "04 09 14 19 25 33", "YYnnnn", 1},
        {"号码散度", "04 09 14 19 25 33", "YYYYYY", 8},
        {"号码遗漏总值", "04 09 14 19 25 33", "YYYYYY", 13}, // before 2024004's draw
        {"号码遗漏总值", "03 09 15 22 28 31", "YYYYYY", 9},
        {"号码遗漏总值", "03 09 15 22 28 31", "nnYnnn", 2},
        {"号码偏度", "04 09 14 19 25 33", "YYYYYY", 3},      // against 2024003
        {"号码偏度", "03 09 15 22 28 31", "YYYYYY", 22},     // against 2024002
        {"号码遗漏总值", "03 08 15 21 27 30", "YYYYYY", 16}, // no draw: as of 2024005
        {"号码偏度", "03 08 15 21 27 30", "YYYYYY", 3},
        {"未知", "04 09 14 19 25 33", "YYYYYY", 0},
        {"号码和值", "abc", "YYYYYY", 0},
    };
    // DrawValue measures a metric over the masked positions of a draw. The history metrics use the
    // draw's own issue when the draw is in the history: for 04 09 14 19 25 33 before 2024004 the
    // omissions are 1, 0, 3, 3, 3 and 3, totalling 13. A bet not found there is measured as of the
    // issue passed, 2024005; an unknown metric or an unreadable draw gives 0.
    for (const Case &c : cases)
        EXPECT_EQ(TCodeCountFilter::DrawValue(QString::fromUtf8(c.metric), QString::fromLatin1(c.draw),
                                              QString::fromLatin1(c.mask), draws.get(), QStringLiteral("2024005"), 17),
                  c.value)
            << c.metric << " " << c.draw << " " << c.mask;
}

// ---- fitting ------------------------------------------------------------------------------------

TBatFltSet Sample(std::initializer_list<std::pair<const char *, const char *>> draws, double overlay = 1.0)
{
    // Samples and Issues run in parallel. Bets is sized to the samples, since without bet entries
    // nothing is counted.
    TBatFltSet s;
    for (const auto &[issue, draw] : draws) {
        s.Samples << QString::fromLatin1(draw);
        s.Issues << QString::fromLatin1(issue);
    }
    s.Bets.resize(size_t(s.Samples.size()));
    s.OverlayRate = overlay;
    return s;
}

TEST_F(CommFzFilterTest, FitsEveryKindToASample)
{
    const TBatFltSet fourDraws = Sample({{"2024004", "04 09 14 19 25 33"},
                                         {"2024003", "03 09 15 22 28 31"},
                                         {"2024002", "04 05 06 07 08 09"},
                                         {"2024001", "01 02 03 04 05 06"}});
    const TBatFltSet lastThree = Sample({{"2024004", "04 09 14 19 25 33"},
                                         {"2024003", "03 09 15 22 28 31"},
                                         {"2024002", "04 05 06 07 08 09"}});
    // Fitting sets each metric line's range to the lowest and highest sample value; for example,
    // sums 104, 108, 39 and 21 give 21-108. It returns how many lines changed, so the E line is
    // left alone and the count is 1. The omission and skew cases use only the last three draws,
    // since 2024001 has nothing before it.
    struct Case {
        int kind;
        const TBatFltSet *sample;
        const char *line;
        const char *fitted;
    } cases[] = {
        {0, &fourDraws, "K|YYYYYY:奇号个数:2-4", "K|YYYYYY:奇号个数:3-4"}, // 3 3 4 4
        {1, &fourDraws, "D|YYYYYY:号码和值:18-180", "D|YYYYYY:号码和值:21-108"},
        {1, &fourDraws, "K|YYnnnn:号码和值:1-9", "K|YYnnnn:号码和值:3-13"},
        {2, &fourDraws, "K|YYYYYY:连号个数:0-1", "K|YYYYYY:连号个数:0-5"},
        // Each draw against the omission counts before its own issue: 13, 9, 3.
        {3, &lastThree, "K|YYYYYY:号码遗漏总值:30-80", "K|YYYYYY:号码遗漏总值:3-13"},
        {4, &fourDraws, "K|YYYYYY:号码散度:2-18", "K|YYYYYY:号码散度:1-8"},
        // Each draw against the draw before its own issue: 3, 22, 3.
        {4, &lastThree, "K|YYYYYY:号码偏度:2-18", "K|YYYYYY:号码偏度:3-22"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TCodeCountFilter> f = TCodeCountFilter::CreateOfKind(c.kind);
        (void)f->PrepareFresh(At(QStringLiteral("2024005"))); // gives the filter its context
        QStringList lines{QStringLiteral("E|0-1"), QString::fromUtf8(c.line)};
        // An empty context is passed, so the fit works from the one PrepareFresh stored.
        EXPECT_EQ(f->BatchFit(lines, *c.sample, TFilterContext{}), 1) << c.line;
        EXPECT_EQ(lines, (QStringList{QStringLiteral("E|0-1"), QString::fromUtf8(c.fitted)})) << c.line;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(CommFzFilterTest, FittingCountsValuesAboveTheUsualRange)
{
    // Fifty draws of 01-06: the omission total of 28-33 at the last reaches 6 × 49.
    std::vector<std::pair<const char *, const char *>> draws;
    std::vector<QByteArray> issues;
    for (int i = 1; i <= 50; ++i)
        issues.push_back(QStringLiteral("2024%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1());
    for (const QByteArray &issue : issues)
        draws.emplace_back(issue.constData(), "01 02 03 04 05 06");
    TCodeMissFilter f;
    f.Condition = QStringLiteral("K|YYYYYY:号码遗漏总值:0-1");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024051"), History(draws))));
    TBatFltSet sample;
    // The first bet, of issue 2024050, has each of 28-33 missed 49 times, totalling 294. The typed
    // bet has no issue and is measured as of 2024051, where each of 27 and 29-33 has been missed
    // 50 times, totalling 300.
    sample.Samples = {QStringLiteral("28 29 30 31 32 33"), QStringLiteral("27 29 30 31 32 33 + 01")};
    sample.Issues = {QStringLiteral("2024050"), QString()}; // a typed bet: as of the prepared issue
    sample.Bets.resize(2);
    sample.OverlayRate = 1.0;
    QStringList lines{QStringLiteral("K|YYYYYY:号码遗漏总值:0-1")};
    EXPECT_EQ(f.FitToSample(lines, sample), 1);
    EXPECT_EQ(lines, QStringList{QStringLiteral("K|YYYYYY:号码遗漏总值:294-300")});
    EXPECT_EQ(f.MissRow[27], 50) << "bound back to the prepared issue";

    TDisperseFilter lone;
    (void)lone.PrepareFresh(At(QStringLiteral("2024051"), History(draws))); // its context
    QStringList spread{QStringLiteral("K|Ynnnnn:号码散度:0-9")};
    // A mask with one position has no neighbour, so each bet measures 1000 and the range fits to
    // 1000-1000.
    EXPECT_EQ(lone.FitToSample(spread, sample), 1);
    EXPECT_EQ(spread, QStringList{QStringLiteral("K|Ynnnnn:号码散度:1000-1000")});
}

TEST_F(CommFzFilterTest, NothingToFit)
{
    TCodeSumFilter f;
    const QStringList original{QStringLiteral("K|YYYYYY:号码和值:18-180")};
    QStringList lines = original;
    // An empty sample fits nothing and returns 0.
    EXPECT_EQ(f.BatchFit(lines, TBatFltSet{}, TFilterContext{}), 0);
    EXPECT_EQ(lines, original);
    TBatFltSet noBets;
    noBets.Samples << QStringLiteral("abc") << QStringLiteral("01 02");
    noBets.Bets.resize(2);
    noBets.OverlayRate = 1.0;
    // "abc" is passed over, but "01 02" is read as a two-number bet with sum 3, giving 3-3.
    EXPECT_EQ(f.BatchFit(lines, noBets, TFilterContext{}), 1) << "a short bet is still a bet";
    EXPECT_EQ(lines, QStringList{QStringLiteral("K|YYYYYY:号码和值:3-3")});
    QStringList bad{QStringLiteral("K|YYYYYY:未知:18-180")};
    // A line with an unknown metric is not fitted and stays as written.
    EXPECT_EQ(f.BatchFit(bad, noBets, TFilterContext{}), 0);
    EXPECT_EQ(bad, QStringList{QStringLiteral("K|YYYYYY:未知:18-180")});
}

TEST_F(CommFzFilterTest, TheFilterSetCreatesEveryKindByName)
{
    TFilterFactory set;
    for (int kind = 0; kind < 5; ++kind) {
        // Each kind's name is registered with the factory, and the filter created by that name
        // reports the same Kind and Name.
        const QString name = TCodeCountFilter::KindName(kind);
        EXPECT_TRUE(TFilterFactory::IsRegistered(name)) << kind;
        auto *f = dynamic_cast<TCodeCountFilter *>(set.CreateByName(name));
        ASSERT_NE(f, nullptr) << kind;
        EXPECT_EQ(f->Kind, kind);
        EXPECT_EQ(f->Name, name);
        EXPECT_FALSE(TCodeCountFilter::KindMetrics(kind).isEmpty());
    }
    // Kind 1 offers twelve metrics; kind 5 lies outside the five kinds, so CreateOfKind gives
    // null.
    EXPECT_EQ(TCodeCountFilter::KindMetrics(1).size(), 12);
    EXPECT_EQ(TCodeCountFilter::CreateOfKind(5), nullptr);
    // Every metric a kind offers prepares in that kind.
    for (int kind = 0; kind < 5; ++kind)
        for (const QString &metric : TCodeCountFilter::KindMetrics(kind)) {
            std::unique_ptr<TCodeCountFilter> f = TCodeCountFilter::CreateOfKind(kind);
            // A keep line over all six positions with range 0-9 must prepare for each offered
            // metric.
            f->Condition = QStringLiteral("K|YYYYYY:") + metric + QStringLiteral(":0-9");
            EXPECT_TRUE(f->PrepareFresh(At(QStringLiteral("2024005")))) << metric.toStdString();
        }
}

} // namespace
