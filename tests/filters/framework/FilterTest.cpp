#include "TestFilters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString kBet = QStringLiteral("01 02 03 04 05 06 07");

// Condition lines that the bet violates: "D|n" for a number it holds, "K|n" for one it lacks.
QString Violating(int count, int satisfied = 0)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("D|%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < satisfied; ++i)
        lines << QStringLiteral("D|%1").arg(20 + i);
    return lines.join(QStringLiteral("\r\n"));
}

struct ToleranceCase
{
    const char *tolerance; // the E line, or "" for none
    int violated;
    int calc; // raw score (cut short at the tolerance's limit)
    int test; // normalised
};

TEST(FilterScoring, OwnToleranceDecidesTheNormalisedScore)
{
    const ToleranceCase cases[] = {
        {"", 0, 0, 0},        // no tolerance: any violated line fails
        {"", 3, 1, 1},        // ... and counting stops at the first one
        {"E|1-3", 0, 0, 1},   // too few violations fail too
        {"E|1-3", 2, 2, 0},
        {"E|1-3", 4, 4, 1},   // stops once the count is past the maximum
        {"E|1-3", 6, 4, 1},
        {"E|0-0", 2, 1, 1},
        {"e|0-999999", 6, 6, 0},
    };
    for (const ToleranceCase &c : cases) {
        TNumberLineFilter f;
        const QString e = QString::fromUtf8(c.tolerance);
        f.Condition = (e.isEmpty() ? QString() : e + QStringLiteral("\r\n")) + Violating(c.violated, 2);
        ASSERT_TRUE(f.PrepareFresh(TFilterContext{})) << c.tolerance;
        EXPECT_EQ(f.Calc(kBet), c.calc) << c.tolerance << " " << c.violated;
        EXPECT_EQ(f.Test(kBet), c.test) << c.tolerance << " " << c.violated;
    }
}

TEST(FilterScoring, LinesAfterTheLimitAreNotJudged)
{
    TNumberLineFilter f;
    f.Condition = Violating(5);
    ASSERT_TRUE(f.PrepareFresh(TFilterContext{}));
    EXPECT_EQ(f.Calc(kBet), 1);
    EXPECT_EQ(f.valuesAsked, 1);
    f.JudgeEveryLine();
    EXPECT_EQ(f.Calc(kBet), 5);
}

TEST(FilterScoring, RejectScoresPassEveryTolerance)
{
    TFixedScoreFilter f(kScoreReject);
    for (bool own : {false, true}) {
        f.OwnTolOn = own;
        f.OwnMin = 0;
        f.OwnMax = 2000000;
        EXPECT_EQ(f.Test(kBet), kScoreReject);
    }
    TFixedScoreFilter second(kScoreSecondLevel);
    EXPECT_EQ(second.Test(kBet), 1); // no special treatment
    second.Normalise = false;
    EXPECT_EQ(second.Test(kBet), kScoreSecondLevel);
    TFixedScoreFilter raw(5);
    raw.Normalise = false;
    EXPECT_EQ(raw.Test(kBet), 5);
}

TEST(FilterScoring, RangesComeFromTheCurrentCondition)
{
    TNumberLineFilter f;
    f.Condition = QStringLiteral("E|1-3\r\nS|1-3\r\nD|01");
    ASSERT_TRUE(f.PrepareFresh(TFilterContext{}));
    EXPECT_TRUE(f.OwnTolOn);
    EXPECT_TRUE(f.SRangeOn);
    f.Condition = QStringLiteral("D|01");
    ASSERT_TRUE(f.PrepareFresh(TFilterContext{}));
    EXPECT_FALSE(f.OwnTolOn);
    EXPECT_EQ(f.OwnMax, 0);
    EXPECT_FALSE(f.SRangeOn); // a second-level range does not outlive its condition
}

TEST(FilterScoring, ScoreAtIssueCountsEveryViolatedLine)
{
    TNumberLineFilter f;
    f.Condition = QStringLiteral("E|2-2\r\n") + Violating(4);
    ASSERT_TRUE(f.PrepareFresh(TFilterContext{}));
    EXPECT_EQ(f.Calc(kBet), 3);
    EXPECT_EQ(f.ScoreAtIssue(kBet, QStringLiteral("2024001")), 4);
    EXPECT_EQ(f.OwnMin, 2); // the minimum stays
}

TEST(FilterScoring, CalcAtIssueBindsThenScores)
{
    TIssueBoundFilter f;
    f.scores[QStringLiteral("2024002")] = 4;
    f.OwnTolOn = true;
    f.OwnMax = 1;
    EXPECT_EQ(f.ScoreAtIssue(kBet, QStringLiteral("2024002")), 4);
    EXPECT_EQ(f.CalcAtIssue(kBet, QStringLiteral("2024003")), 0);
    EXPECT_EQ(f.boundTo, QStringList({QStringLiteral("2024002"), QStringLiteral("2024003")}));
}

TEST(FilterScoring, TestWithTolerance)
{
    struct Case {
        bool ownOn;
        int ownMin, ownMax, score;
        bool normalise;
        int expected;
    } cases[] = {
        {true, 0, 2, 5, false, 5},
        {true, 0, 2, 5, true, 1},
        {true, 0, 2, 1, true, 0},
        {true, 1, 2, 0, true, 1}, // too few violations
        {false, 0, 0, 3, false, 3},
    };
    for (const Case &c : cases) {
        TFixedScoreFilter f(c.score);
        f.OwnTolOn = c.ownOn;
        f.OwnMin = c.ownMin;
        f.OwnMax = c.ownMax;
        f.Normalise = c.normalise;
        EXPECT_EQ(f.TestWithTolerance(kBet), c.expected) << c.score;
    }
}

TEST(ConditionText, ParseConditionFramesTheLines)
{
    struct Case {
        const char *condition;
        bool ok;
        int lines;
        bool ownOn;
        int ownMin, ownMax;
        bool sOn;
    } cases[] = {
        {"", false, 0, false, 0, 0, false},
        {"   ", false, 0, false, 0, 0, false},
        {"E|0-1", false, 0, true, 0, 1, false},
        {"E|0-1\r\n", false, 0, true, 0, 1, false},
        {"E|1-3\r\nD|01\r\nK|02", true, 2, true, 1, 3, false},
        {"E-0-2\r\nD|01", true, 2, true, 0, 0, false}, // "-" as separator: stays a condition line
        {"S|1-3\r\nD|01", true, 1, false, 0, 0, true},
        {"E|0-2\r\nS|1-3\r\nD|01", true, 1, true, 0, 2, true},
        {"E|0-2\r\nS|1-3", false, 0, true, 0, 2, true},
        {"E|0-2;\x07S|1-3;\x07" "D|01;\x07K|02;\x07", true, 2, true, 0, 2, true},
        {"D|01;K|02;", true, 2, false, 0, 0, false}, // ";" alone ends a line as well
    };
    for (const Case &c : cases) {
        TNumberLineFilter f;
        f.Condition = QString::fromUtf8(c.condition);
        f.OwnTolOn = false;
        EXPECT_EQ(f.ParseCondition(), c.ok) << c.condition;
        if (c.ok) {
            EXPECT_EQ(f.Lines.size(), c.lines) << c.condition;
        }
        EXPECT_EQ(f.OwnTolOn, c.ownOn) << c.condition;
        EXPECT_EQ(f.OwnMin, c.ownMin) << c.condition;
        EXPECT_EQ(f.OwnMax, c.ownMax) << c.condition;
        EXPECT_EQ(f.SRangeOn, c.sOn) << c.condition;
    }
}

// The engine reads each line's prefix once: a line that starts with "D" rejects the bets it
// matches, any other keeps only those; the filter compiles the body alone, and a body that does
// not compile refuses the whole condition.
TEST(ConditionText, TheEngineHandsOverTheBodies)
{
    struct Case {
        const char *condition;
        bool prepares;
        QStringList bodies;
        int score; // of kBet ("01 02 03 04 05 06 07") with every line judged
    } cases[] = {
        {"E|0-9\r\nD|01\r\nK|02\r\nX|30", true, {"01", "02", "30"}, 2}, // D|01 and X|30 violated
        {"D|29\r\nd|30", true, {"29", "30"}, 1},                        // "d" is not "D": a keep line
        {"K|DD", true, {"DD"}, 1},                                       // no prefix read twice
        {"D|01\r\nK|\r\nD|02", false, {"01", ""}, 0},
    };
    for (const Case &c : cases) {
        TNumberLineFilter f;
        f.Condition = QString::fromUtf8(c.condition);
        f.JudgeEveryLine();
        EXPECT_EQ(f.PrepareFresh(TFilterContext{}), c.prepares) << c.condition;
        EXPECT_EQ(f.bodies, c.bodies) << c.condition;
        EXPECT_EQ(f.Calc(kBet), c.score) << c.condition;
    }
}

TEST(ConditionText, RangeLines)
{
    struct Case {
        const char *line;
        char letter;
        bool result, matched;
        int min, max;
    } cases[] = {
        {"S|1-3", 's', true, true, 1, 3},
        {"s|10-20", 'S', true, true, 10, 20},
        {"E|1-3", 's', false, false, -1, -1},
        {"S|1", 's', false, false, -1, -1},       // no "-": nothing changes
        {"S|a-3", 's', false, true, -1, -1},
        {"S|2-x", 's', false, true, 2, -1},       // the minimum read before the fault stays
        {"S|2-1234567890", 's', true, true, 2, 123456789}, // at most 9 characters of maximum
    };
    for (const Case &c : cases) {
        bool matched = false;
        int min = -1, max = -1;
        EXPECT_EQ(TFilter::ParseLetterRange(QString::fromUtf8(c.line), QLatin1Char(c.letter), matched, min, max), c.result)
            << c.line;
        EXPECT_EQ(matched, c.matched) << c.line;
        EXPECT_EQ(min, c.min) << c.line;
        EXPECT_EQ(max, c.max) << c.line;
    }
}

TEST(ConditionText, OneLineFormRoundTrips)
{
    struct Case {
        const char *text;
        const char *oneLine;
    } cases[] = {
        {"D|01\r\nK|02\r\n", "D|01;\x07K|02;\x07"},
        {"E|0-2\r\nD|01 02\r\nK|03", "E|0-2;\x07" "D|01 02;\x07K|03"},
        {"D|01\r", "D|01;"},          // a CR at the very end
        {"D|01\nK|02", "D|01\nK|02"}, // a lone LF stays
        {"", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString oneLine = QString::fromUtf8(c.oneLine);
        EXPECT_EQ(TSupFilter::EncodeLines(text), oneLine) << c.text;
        EXPECT_EQ(TSupFilter::DecodeLines(oneLine), text) << c.text;
    }
    // Chinese bodies pass unchanged.
    const QString chinese = QStringLiteral("K|YYYYYYY:号码和值:60-180\r\nD|YnYnnnn:奇号个数:0-1");
    EXPECT_EQ(TSupFilter::DecodeLines(TSupFilter::EncodeLines(chinese)), chinese);
    EXPECT_FALSE(TSupFilter::EncodeLines(chinese).contains(QLatin1Char('\r')));
}

TEST(DebugResult, VerdictAndToleranceText)
{
    struct Case {
        bool ownOn;
        int ownMin, ownMax;
        bool extraOn;
        int extraMin, extraMax;
        int own, extra;
        int killed;
        const char *tolerance;
    } cases[] = {
        {false, 0, 0, false, 0, 0, 0, 0, 0, "本容(无)<br>超容(无)"},
        {false, 0, 0, false, 0, 0, 2, 0, 1, "本容(无)<br>超容(无)"},
        {true, 1, 3, false, 0, 0, 0, 0, 1, "本容:1-3<br>超容(无)"},
        {true, 1, 3, false, 0, 0, 2, 0, 0, "本容:1-3<br>超容(无)"},
        // The verdict is the filter's test of the bet, as its set sums it, not a rule of its own
        // over the explanation's counts: a second-level count the score does not carry keeps the
        // bet, and with both tolerances on an own count out of range still rejects it.
        {true, 1, 3, false, 0, 0, 2, 1, 0, "本容:1-3<br>超容(无)"},
        {true, 1, 3, true, 0, 2, 5, 1, 1, "本容:1-3<br>超容:0-2"},
        {false, 0, 0, true, 0, 2, 0, 3, 0, "本容(无)<br>超容(无)"},
        {false, 0, 0, false, 0, 0, 999999, 0, 999999, "本容(无)<br>超容(无)"},
    };
    for (const Case &c : cases) {
        class TExplained : public TFixedScoreFilter
        {
        public:
            using TFixedScoreFilter::TFixedScoreFilter;
            int extra = 0;
            void Debug(const QString &, bool, TDebugResult &r) override
            {
                r.Own = score;
                r.Extra = extra;
            }
        } f(c.own);
        f.extra = c.extra;
        f.OwnTolOn = c.ownOn;
        f.OwnMin = c.ownMin;
        f.OwnMax = c.ownMax;
        f.ExtraTolOn = c.extraOn;
        f.ExtraMin = c.extraMin;
        f.ExtraMax = c.extraMax;
        TDebugResult r;
        r.Rows.push_back({QStringLiteral("old"), QString(), 0});
        f.DebugBet(kBet, true, r);
        EXPECT_TRUE(r.Rows.empty());
        EXPECT_EQ(r.Name, QStringLiteral("固定"));
        EXPECT_EQ(r.Killed, c.killed) << c.own << "/" << c.extra;
        EXPECT_EQ(r.ToleranceText, QString::fromUtf8(c.tolerance));
    }
}

TEST(DebugResult, UnnormalisedScoreAndSelfDescribedFilters)
{
    // A filter that is not normalised (the common filter) adds its raw score.
    TFixedScoreFilter comm(3, true, QStringLiteral("常用过滤"));
    comm.Normalise = false;
    TDebugResult r;
    comm.DebugBet(kBet, true, r);
    EXPECT_EQ(r.Killed, 3);

    class TSelfDescribed : public TFixedScoreFilter
    {
    public:
        TSelfDescribed() : TFixedScoreFilter(1) {}
        void Debug(const QString &, bool, TDebugResult &r) override
        {
            r.Name = QStringLiteral("插件");
            r.Killed = 0;
            r.ToleranceText = QStringLiteral("自定");
        }
    } self;
    TDebugResult s;
    self.DebugBet(kBet, true, s);
    // Its name and tolerance text stay; its verdict is still the score the set adds (1), not the
    // 0 it claims.
    EXPECT_EQ(s.Name, QStringLiteral("插件"));
    EXPECT_EQ(s.Killed, 1);
    EXPECT_EQ(s.ToleranceText, QStringLiteral("自定"));
}

TEST(DebugResult, RowsOfAConditionList)
{
    TNumberLineFilter f;
    f.Condition = QStringLiteral("D|01\r\nK|02\r\nK|30\r\nD|29");
    ASSERT_TRUE(f.PrepareFresh(TFilterContext{}));
    TDebugResult all;
    f.DebugBet(kBet, true, all);
    ASSERT_EQ(all.Rows.size(), 4u);
    EXPECT_EQ(all.Own, 2); // no early stop in explanations
    EXPECT_EQ(all.Rows[0].Line, QStringLiteral("D|01"));
    EXPECT_EQ(all.Rows[0].Value, QStringLiteral("1"));
    EXPECT_EQ(all.Rows[0].Hit, 1);
    EXPECT_EQ(all.Rows[1].Hit, 0);
    EXPECT_EQ(all.Rows[2].Hit, 1);
    EXPECT_EQ(all.Killed, 1);
    TDebugResult violated;
    f.DebugBet(kBet, false, violated);
    ASSERT_EQ(violated.Rows.size(), 2u);
    EXPECT_EQ(violated.Rows[1].Line, QStringLiteral("K|30"));
}

TEST(FilterBase, BatchFitNeedsASample)
{
    class TFitting : public TFixedScoreFilter
    {
    public:
        TFitting() : TFixedScoreFilter(0) {}
        int FitToSample(QStringList &lines, const TBatFltSet &) override { return int(lines.size()); }
    } f;
    QStringList lines{QStringLiteral("a"), QStringLiteral("b")};
    TBatFltSet sample;
    EXPECT_EQ(f.BatchFit(lines, sample, TFilterContext{}), 0);
    sample.Samples << QStringLiteral("01 02 03 04 05 06 07");
    EXPECT_EQ(f.BatchFit(lines, sample, TFilterContext{}), 2);
}

TEST(FilterBase, EditOpensTheRegisteredWindow)
{
    TFixedScoreFilter f(0, true, QStringLiteral("测试编辑"));
    EXPECT_FALSE(f.ShowEditor());
    RegisterFilterEditor(QStringLiteral("测试编辑"), [](TFilter &filter) {
        filter.Condition = QStringLiteral("D|01");
        return true;
    });
    EXPECT_TRUE(f.ShowEditor());
    EXPECT_EQ(f.Condition, QStringLiteral("D|01"));
}

} // namespace
