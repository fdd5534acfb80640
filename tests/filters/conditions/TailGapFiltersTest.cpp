// The gap and tail filters: 间距个数过滤 (selected circular gaps of a size in a set, keep lines),
// 遗漏尾数过滤 (the bet's tails found in a digit string, cumulative or distinct, D/K lines) and
// 尾数匹配过滤 (tails matched position by position against digit groups, D/K lines). Every line
// of each is judged.
#include "ConditionTestSupport.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_DisCount.h"
#include "Filter_Mantissa.h"
#include "Filter_MissGW.h"
#include "LotFunc.h"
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

// A game of 6 from 33.
TFilterContext Context(int codeMax = 33, int perBet = 6)
{
    TFilterContext context;
    context.Lottery.LotteryID = 1;
    context.Lottery.CodeCountA = perBet;
    context.Lottery.RuleA.CodeMin = 1;
    context.Lottery.RuleA.CodeMax = codeMax;
    context.Lottery.RuleA.CodeCount = perBet;
    context.Issue = QStringLiteral("2024005");
    return context;
}

// Gaps 0, 3, 0, 5, 7, 12 (the first across 33).
const char *const kGapBet = "01 05 06 12 20 33";
// Tails 3, 0, 3, 4, 7, 3.
const char *const kTailBet = "03 10 13 24 27 33";
// Tails 1, 2, 5, 3, 0, 8.
const char *const kMatchBet = "01 12 25 33 40 48";

QString BetText(const TByteArrayChip &numbers)
{
    QStringList parts;
    for (uint8_t n : numbers)
        parts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return parts.join(QLatin1Char(' '));
}

// Random sorted bets of PerBet from CodeMax.
std::vector<TByteArrayChip> RandomBets(int count, int codeMax, int perBet, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<int> pool(static_cast<size_t>(codeMax));
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<TByteArrayChip> bets;
    for (int i = 0; i < count; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        TByteArrayChip bet(pool.begin(), pool.begin() + perBet);
        std::sort(bet.begin(), bet.end());
        bets.push_back(bet);
    }
    return bets;
}

class TailGapFiltersTest : public ConditionFilterTest
{
};

TEST_F(TailGapFiltersTest, Scores)
{
    struct Case {
        const char *filter;
        const char *condition; // lines separated by "¶"
        const char *bet;
        int score;
    } cases[] = {
        {"间距个数过滤", "D0|YYYYYY:0:2", kGapBet, 0},
        {"间距个数过滤", "D0|YYYYYY:0:1", kGapBet, 1},
        {"间距个数过滤", "D0|YYYYYY:0,3,5:4", kGapBet, 0},
        {"间距个数过滤", "D0|nnnnnY:12:1", kGapBet, 0},  // the last gap counts without position 5
        {"间距个数过滤", "D0|nnnnnY:12:0", kGapBet, 1},
        {"间距个数过滤", "D0|YnnnnY:0:1", kGapBet, 0},   // the gap across 33 (01 and 33)
        {"间距个数过滤", "D0|nnnnnn:0,3,5,7,12:0", kGapBet, 0}, // "n" only counts nothing ...
        {"间距个数过滤", "D0|nnnnnn:0,3,5,7,12:1,2,3,4,5,6", kGapBet, 1}, // ... so 0 must be listed
        {"间距个数过滤", "D0|YY:3:1", kGapBet, 0},       // a short mask: the rest reads "n"
        {"间距个数过滤", "D0|YY:0:1", kGapBet, 1},       // the gap across 33 needs position 6
        {"间距个数过滤", "D0|:0:0", kGapBet, 0},
        {"间距个数过滤", "D7|YYYYYY:0:2", kGapBet, 0},   // the digit is not used
        {"间距个数过滤", "D0|YYYYYY:0:64", kGapBet, 1},  // counts above 63 are never met
        {"间距个数过滤", "D0|YYYYYY:0:1¶D0|YYYYYY:3:0¶D0|YYYYYY:0:2", kGapBet, 2},
        {"间距个数过滤", "E|2-9¶D0|YYYYYY:0:1¶D0|YYYYYY:3:0", kGapBet, 2},
        {"遗漏尾数过滤", "D-M0\\0347:6", kTailBet, 1},   // 累加: every number counts
        {"遗漏尾数过滤", "K-M0\\0347:6", kTailBet, 0},
        {"遗漏尾数过滤", "K-M0/0347:4", kTailBet, 0},    // 不累加: 3, 0, 4, 7 once each
        {"遗漏尾数过滤", "K-M0/0347:6", kTailBet, 1},
        {"遗漏尾数过滤", "K-H5\\0347:6", kTailBet, 0},   // "H"/"M" and the index are not read
        {"遗漏尾数过滤", "K-M0/:0", kTailBet, 0},        // an empty string counts 0
        {"遗漏尾数过滤", "D-M0/:0", kTailBet, 1},
        {"遗漏尾数过滤", "K-M0\\3a:3", kTailBet, 0},     // other characters never match
        {"遗漏尾数过滤", "K-M0\\0347:64", kTailBet, 1},
        {"遗漏尾数过滤", "D-M0\\0347:64", kTailBet, 0},
        {"遗漏尾数过滤", "d-M0\\0347:6", kTailBet, 0},   // only "D" deletes
        {"遗漏尾数过滤", "D-M0\\0347:6¶D-M0/0347:4¶K-M0/1:0", kTailBet, 2},
        {"尾数匹配过滤", "K|1,2,#,#,#,#:2", kMatchBet, 0},
        {"尾数匹配过滤", "D|1,2,#,#,#,#:2", kMatchBet, 1},
        {"尾数匹配过滤", "K|*,*,*,*,*,*:6", kMatchBet, 0},
        {"尾数匹配过滤", "K|*,*,*,*,*,*:5", kMatchBet, 1},
        {"尾数匹配过滤", "K|11,22,#,#,#,#:4", kMatchBet, 0}, // a doubled digit counts twice
        {"尾数匹配过滤", "K|1*,#,#,#,#,#:2", kMatchBet, 0},  // "*" with the tail counts twice
        {"尾数匹配过滤", "K|13,2,#,*,579,0:4,5,6", "01 12 23 34 45 50", 0}, // 5 positions
        {"尾数匹配过滤", "K|13,2,#,*,579,0:4,5,6", kMatchBet, 1},           // 1, 2, 33: 3
        {"尾数匹配过滤", "K|1,2:2", kMatchBet, 0},           // positions beyond the groups never match
        {"尾数匹配过滤", "K|1,2,5,3,0,8,9,9:6", kMatchBet, 0}, // groups beyond the bet are not read
        {"尾数匹配过滤", "E|0-1", kMatchBet, 0},             // the own tolerance alone passes every bet
        {"尾数匹配过滤", "S|1:1", kMatchBet, 0},             // an "S" line is a condition line
        {"尾数匹配过滤", "S|2:1", kMatchBet, 1},
        {"尾数匹配过滤", "K|1,2,#,#,#,#:0¶D|*,*,*,*,*,*:6¶K|1:1", kMatchBet, 2},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(Context())) << c.filter << " " << c.condition;
        EXPECT_EQ(f->Calc(QString::fromLatin1(c.bet)), c.score) << c.filter << " " << c.condition << " " << c.bet;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(TailGapFiltersTest, ValuesEqualTheTextRoutines)
{
    // Each filter's value, read through a one-line condition with an own tolerance that shows the
    // count, equals the system's routine on random bets, for 6 of 33 and 7 of 30.
    struct Game {
        int codeMax;
        int perBet;
    } games[] = {{33, 6}, {30, 7}};
    const char *masks[] = {"YYYYYYY", "YnYnnYY", "nnnnnnY", "Yn", ""};
    const char *patterns[] = {"13,2,#,*,579,0,4", "*1,11,#", "0123456789,5*,#,#,#,#,#,#"};
    const char *digits[] = {"0347", "", "9", "13579"};
    for (const Game &g : games) {
        const TFilterContext context = Context(g.codeMax, g.perBet);
        for (const TByteArrayChip &bet : RandomBets(200, g.codeMax, g.perBet, 7u + unsigned(g.perBet))) {
            const QString text = BetText(bet);
            for (const char *mask : masks) {
                TDisCountFilter gap;
                // Gap sizes 0, 1, 4 and 9: the count shows as the number of violated lines of
                // "D0|mask:gaps:c" over c = 0..7 less one.
                const QString head = QStringLiteral("D0|%1:0,1,4,9:").arg(QLatin1String(mask));
                const int expected = TVqmFunc::GapCountMasked(bet, TNumSet64(0b1000010011), QString::fromLatin1(mask), context.Lottery.RuleA);
                gap.Condition = head + QString::number(expected);
                ASSERT_TRUE(gap.PrepareFresh(context));
                EXPECT_EQ(gap.Calc(text), 0) << mask << " " << text.toStdString();
                gap.Condition = head + QString::number(expected + 1);
                ASSERT_TRUE(gap.PrepareFresh(context));
                EXPECT_EQ(gap.Calc(text), 1) << mask << " " << text.toStdString();
            }
            for (const char *pattern : patterns) {
                TMantissaFilter match;
                const int expected = TLotFunc::TailPatternHits(TLotFunc::TailDigits(text), QString::fromLatin1(pattern));
                match.Condition = QStringLiteral("K|%1:%2").arg(QLatin1String(pattern)).arg(expected);
                ASSERT_TRUE(match.PrepareFresh(context));
                EXPECT_EQ(match.Calc(text), 0) << pattern << " " << text.toStdString();
            }
            for (const char *d : digits) {
                for (const bool all : {true, false}) {
                    TMissGWFilter tails;
                    const int expected = TVqmResult::CountTailsIn(QString::fromLatin1(d), bet, all);
                    tails.Condition = QStringLiteral("K-M0%1%2:%3").arg(QChar(all ? u'\\' : u'/')).arg(QLatin1String(d)).arg(expected);
                    ASSERT_TRUE(tails.PrepareFresh(context));
                    EXPECT_EQ(tails.Calc(text), 0) << d << all << " " << text.toStdString();
                }
            }
        }
    }
}

TEST_F(TailGapFiltersTest, BetsTheNumberSetDoesNotDescribe)
{
    // A repeated number and one above 63: the tails still count number by number.
    const TByteArrayChip numbers{3, 3, 13, 70, 24, 33};
    const TBetView bet{TBetSpan::Of(numbers)};
    ASSERT_FALSE(bet.bet.simple);
    struct Case {
        const char *filter;
        const char *condition;
        int score;
    } cases[] = {
        {"遗漏尾数过滤", "K-M0\\3:4", 0},
        {"遗漏尾数过滤", "K-M0/03:2", 0},
        {"尾数匹配过滤", "K|3,3,3,0,4,3:6", 0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(Context())) << c.condition;
        EXPECT_EQ(f->CalcBet(bet), c.score) << c.condition;
    }
}

TEST_F(TailGapFiltersTest, MalformedLinesDoNotPrepare)
{
    struct Case {
        const char *filter;
        const char *condition;
    } cases[] = {
        {"间距个数过滤", ""},
        {"间距个数过滤", "K0|YYYYYY:0:1"},   // every line starts with "D"
        {"间距个数过滤", "d0|YYYYYY:0:1"},
        {"间距个数过滤", "Dx|YYYYYY:0:1"},   // a digit after "D"
        {"间距个数过滤", "D|YYYYYY:0:1"},
        {"间距个数过滤", "D0YYYYYY:0:1"},    // "|" third
        {"间距个数过滤", "D0|YYYYYY:0"},     // the second ":"
        {"间距个数过滤", "D0|YYYYYY"},
        {"间距个数过滤", "D0|YYYYYY:0:"},
        {"间距个数过滤", "D0|YYYYYY::1"},
        {"间距个数过滤", "D0|YYYYYY:a:1"},
        {"间距个数过滤", "D0|YYYYYY:0:1,,2"},
        {"间距个数过滤", "D0|YYYYYY:0:1¶K0|YYYYYY:0:1"},
        {"遗漏尾数过滤", ""},
        {"遗漏尾数过滤", "D-M00347:6"},      // neither "/" nor "\"
        {"遗漏尾数过滤", "D-M0\\0347"},      // no count list
        {"遗漏尾数过滤", "D-M0\\0347:"},
        {"遗漏尾数过滤", "D-M0\\0347:x"},
        {"遗漏尾数过滤", "D-M0/0347:1¶D-M0/0347:1,,2"},
        {"尾数匹配过滤", ""},
        {"尾数匹配过滤", "K|1,2"},
        {"尾数匹配过滤", "K|1,2:"},
        {"尾数匹配过滤", "K|1,2:x"},
        {"尾数匹配过滤", "S|0-1¶K|1,2:1"},   // the "S" line is a condition line that does not read
        {"尾数匹配过滤", "E|0-1¶K|1,2:1¶D|3:"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        EXPECT_FALSE(f->PrepareFresh(Context())) << c.filter << " " << c.condition;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(TailGapFiltersTest, LinesAsRead)
{
    TDisCountFilter gap;
    gap.Condition = Text("E|0-1¶D3|YnY:0,12,70:1,2¶D0|:5:0");
    ASSERT_TRUE(gap.PrepareFresh(Context()));
    ASSERT_EQ(gap.Recs.size(), 2u);
    EXPECT_EQ(gap.Recs[0].LeadDigit, 3);
    EXPECT_EQ(gap.Recs[0].Mask, QStringLiteral("YnY"));
    EXPECT_EQ(gap.Recs[0].GapSet, (TNumSet64(1) | (TNumSet64(1) << 12)));
    EXPECT_EQ(gap.Recs[0].CountSet, TNumSet64(0b110));
    EXPECT_EQ(gap.Recs[1].Mask, QString());

    TMissGWFilter tails;
    tails.Condition = Text("D-M0/1256:0¶K-H12\\0347:3,4");
    ASSERT_TRUE(tails.PrepareFresh(Context()));
    ASSERT_EQ(tails.Sets.size(), 2u);
    EXPECT_TRUE(tails.Sets[0].IsDelete);
    EXPECT_FALSE(tails.Sets[0].Cumulative);
    EXPECT_EQ(tails.Sets[0].Digits, QStringLiteral("1256"));
    EXPECT_EQ(tails.Sets[0].CountSet, TNumSet64(1));
    EXPECT_FALSE(tails.Sets[1].IsDelete);
    EXPECT_TRUE(tails.Sets[1].Cumulative);
    EXPECT_EQ(tails.Sets[1].Digits, QStringLiteral("0347"));
    // The digits are the line's: a filter bound to another issue scores with them.
    EXPECT_EQ(tails.CalcAtIssue(QString::fromLatin1(kTailBet), QStringLiteral("2001001")),
              tails.Calc(QString::fromLatin1(kTailBet)));

    TMantissaFilter match;
    match.Condition = Text("E|0-1¶K|13,2,#,*,579,0:4,5,6¶D|1:0");
    ASSERT_TRUE(match.PrepareFresh(Context()));
    EXPECT_TRUE(match.OwnTolOn);
    ASSERT_EQ(match.Sets.size(), 2u);
    EXPECT_EQ(match.Sets[0].Pattern, QStringLiteral("13,2,#,*,579,0"));
    EXPECT_FALSE(match.Sets[0].IsDelete);
    EXPECT_EQ(match.Sets[0].CountSet, TNumSet64(0b1110000));
    EXPECT_TRUE(match.Sets[1].IsDelete);

    // A failed Prepare leaves no line of an earlier one.
    gap.Condition = QStringLiteral("D0|YY");
    EXPECT_FALSE(gap.PrepareFresh(Context()));
    EXPECT_TRUE(gap.Recs.empty());
    match.Condition = QStringLiteral("K|1");
    EXPECT_FALSE(match.PrepareFresh(Context()));
    EXPECT_TRUE(match.Sets.empty());
}

TEST_F(TailGapFiltersTest, DebugExplainsEveryLine)
{
    struct Case {
        const char *filter;
        const char *condition;
        const char *bet;
        bool showAll;
        const char *rows; // line=value:hit, separated by " / "
        int own;
    } cases[] = {
        {"间距个数过滤", "D0|YYYYYY:0:2¶D0|YYYYYY:3:0", kGapBet, true, "D0|YYYYYY:0:2=2:0 / D0|YYYYYY:3:0=1:1", 1},
        {"间距个数过滤", "D0|YYYYYY:0:2¶D0|YYYYYY:3:0", kGapBet, false, "D0|YYYYYY:3:0=1:1", 1},
        {"间距个数过滤", "D0|YYYYYY:0:2¶D0|YYYYYY:3:0", "", true, "", 0}, // nothing for no bet
        {"遗漏尾数过滤", "D-M0\\0347:6¶K-M0/0347:4", kTailBet, true, "D-M0\\0347:6=6:1 / K-M0/0347:4=4:0", 1},
        {"遗漏尾数过滤", "E|0-0¶D-M0\\0347:6¶K-M0/0347:3", kTailBet, false,
         "D-M0\\0347:6=6:1 / K-M0/0347:3=4:1", 2},
        {"尾数匹配过滤", "K|1,2,#,#,#,#:2¶D|*,*,*,*,*,*:6", kMatchBet, true,
         "K|1,2,#,#,#,#:2=2:0 / D|*,*,*,*,*,*:6=6:1", 1},
        {"尾数匹配过滤", "E|0-1", kMatchBet, true, "", 0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(Context())) << c.condition;
        TDebugResult r;
        f->DebugBet(QString::fromLatin1(c.bet), c.showAll, r);
        QStringList rows;
        for (const TOneDebugResult &row : r.Rows)
            rows << row.Line + QLatin1Char('=') + row.Value + QLatin1Char(':') + QString::number(row.Hit);
        EXPECT_EQ(rows.join(QStringLiteral(" / ")), QString::fromUtf8(c.rows)) << c.condition;
        EXPECT_EQ(r.Own, c.own) << c.condition;
    }
}

TEST_F(TailGapFiltersTest, TailMatchFitsCountsToASample)
{
    // Matches of "1,2,#,#,#,#": 2 2 0 1; of "*,#": 1 each.
    TBatFltSet four;
    four.Samples << QStringLiteral("01 12 23 34 45 56") << QStringLiteral("01 02 03 04 05 06")
                 << QStringLiteral("03 05 07 09 11 13") << QStringLiteral("01 03 05 07 09 11");
    four.Bets.resize(4);
    four.OverlayRate = 1.0;
    struct Case {
        const char *lines;
        int rewritten;
        const char *fitted;
    } cases[] = {
        {"E|0-1¶K|1,2,#,#,#,#:9¶D|*,#:0", 2, "E|0-1¶K|1,2,#,#,#,#:0,1,2¶D|*,#:1"},
        {"K|1,2", 0, "K|1,2"}, // does not prepare
    };
    for (const Case &c : cases) {
        TMantissaFilter f;
        QStringList lines = Text(c.lines).split(QStringLiteral("\r\n"));
        EXPECT_EQ(f.BatchFit(lines, four, TFilterContext{}), c.rewritten) << c.lines;
        EXPECT_EQ(lines.join(QStringLiteral("¶")), QString::fromUtf8(c.fitted)) << c.lines;
    }
}

TEST_F(TailGapFiltersTest, DrawTailPattern)
{
    const QString draw = QStringLiteral("03 08 15 21 27 30");
    EXPECT_EQ(TMantissaFilter::DrawTailPattern(draw, u"YnYnnY"), QStringLiteral("3,#,5,#,#,0"));
    EXPECT_EQ(TMantissaFilter::DrawTailPattern(draw, u"YYYYYY"), QStringLiteral("3,8,5,1,7,0"));
    EXPECT_EQ(TMantissaFilter::DrawTailPattern(draw, u"Y"), QStringLiteral("3,#,#,#,#,#"));
    EXPECT_EQ(TMantissaFilter::DrawTailPattern(QString(), u"YYYYYY"), QString());
}

TEST_F(TailGapFiltersTest, TheFilterSetCreatesThemByName)
{
    TFilterFactory set;
    for (const char *name : {"间距个数过滤", "遗漏尾数过滤", "尾数匹配过滤"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_TRUE(TFilterFactory::IsRegistered(n)) << name;
        TFilter *f = set.CreateByName(n);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->Name, n);
    }
}

} // namespace
