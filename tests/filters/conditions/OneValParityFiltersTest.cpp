// 单值排除过滤 (lines "mask:metric:value", a bet whose value equals the line's violates it,
// counting stops at the own tolerance) and 和值奇偶过滤 ("D|mask:metric:奇数/偶数", every line
// judged by the parity of a sum metric).
#include "ConditionTestSupport.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_HzJo.h"
#include "Filter_OneValDel.h"
#include "TestSupport.h"
#include "Session.h"
#include "ThreadedPassCheck.h"
#include "TypicalFilterPlan.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sum 104, tail sum 24; the first two numbers add up to 11.
const char *const kSix = "03 08 15 21 27 30";
// Sum 133, five odd numbers, largest 30, smallest 3, span 27.
const char *const kSeven = "03 08 15 21 27 29 30";

class OneValParityFiltersTest : public ConditionFilterTest
{
};

TEST_F(OneValParityFiltersTest, Scores)
{
    struct Case {
        const char *filter;
        const char *condition; // lines separated by "¶"
        const char *bet;
        int score;
    } cases[] = {
        {"单值排除过滤", "YYYYYYY:号码和值:133", kSeven, 1},
        {"单值排除过滤", "YYYYYYY:号码和值:132", kSeven, 0},
        {"单值排除过滤", "YYYYYY:号码和值:104", kSix, 1},
        {"单值排除过滤", "YYnnnnn:号码和值:11", kSeven, 1},       // the first two numbers only
        {"单值排除过滤", "nnnnnYn:最大号码:29", kSeven, 1},
        {"单值排除过滤", "YYYYYYY:奇号个数:5", kSeven, 1},
        {"单值排除过滤", "YYYYYYY:极号间距:27", kSeven, 1},
        {"单值排除过滤", "YYYYYYY:号码和值:-133", kSeven, 0},
        {"单值排除过滤", "YYYYYYY:号码和值: 133", kSeven, 1},     // leading blanks read
        {"单值排除过滤", "YYYYYYY:没有的指标:0", kSeven, 1},       // an unknown metric is 0 ...
        {"单值排除过滤", "YYYYYYY:没有的指标:3", kSeven, 0},       // ... for every bet
        {"单值排除过滤", "K|YYYYYYY:号码和值:133", kSeven, 0},    // no prefix: the mask is "K|YYYYYYY"
        // Own tolerance off: a bet that violates several lines scores 1.
        {"单值排除过滤", "YYYYYYY:号码和值:133¶YYYYYYY:最大号码:30¶YYYYYYY:奇号个数:5", kSeven, 1},
        // Own tolerance 0-2 and four violated lines: stops at the third.
        {"单值排除过滤", "E|0-2¶YYYYYYY:号码和值:133¶YYYYYYY:最大号码:30¶YYYYYYY:奇号个数:5¶YYYYYYY:最小号码:3", kSeven, 3},
        {"单值排除过滤", "E|0-9¶YYYYYYY:号码和值:133¶YYYYYYY:最大号码:1¶YYYYYYY:奇号个数:5¶YYYYYYY:最小号码:3", kSeven, 3},
        {"和值奇偶过滤", "D|YYYYYY:号码和值:偶数", kSix, 1},
        {"和值奇偶过滤", "K|YYYYYY:号码和值:偶数", kSix, 0},
        {"和值奇偶过滤", "D|YYYYYY:号码和值:奇数", kSix, 0},
        {"和值奇偶过滤", "K|YYYYYY:号码和值:奇数", kSix, 1},
        {"和值奇偶过滤", "D|YYnnnn:号码和值:奇数", kSix, 1},       // 03 + 08 = 11
        {"和值奇偶过滤", "D|YYYYYYY:号码和值:奇数", kSeven, 1},    // 133
        {"和值奇偶过滤", "D|YYYYYY:尾数和值:偶数", kSix, 1},       // 24
        {"和值奇偶过滤", "D|YYYYYY:号码和值:单数", kSix, 0},       // another word: D rejects nothing ...
        {"和值奇偶过滤", "K|YYYYYY:号码和值:单数", kSix, 1},       // ... and K every bet
        {"和值奇偶过滤", "D|YYYYYY:号码和值:偶数 ", kSix, 0},      // compared exactly
        {"和值奇偶过滤", "d|YYYYYY:号码和值:偶数", kSix, 0},       // only "D" rejects
        // Every line is judged, the own tolerance off or not.
        {"和值奇偶过滤", "D|YYYYYY:号码和值:偶数¶K|YYYYYY:号码和值:奇数¶D|YYnnnn:号码和值:奇数", kSix, 3},
        {"和值奇偶过滤", "E|2-9¶D|YYYYYY:号码和值:偶数¶K|YYYYYY:号码和值:奇数", kSix, 2},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(QlcContext())) << c.filter << " " << c.condition;
        EXPECT_EQ(f->Calc(QString::fromLatin1(c.bet)), c.score) << c.filter << " " << c.condition << " " << c.bet;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(OneValParityFiltersTest, MalformedLinesDoNotPrepare)
{
    struct Case {
        const char *filter;
        const char *condition;
    } cases[] = {
        {"单值排除过滤", "YYYYYYY:号码和值:abc"}, // the value is no decimal integer
        {"单值排除过滤", "YYYYYYY:号码和值:"},
        {"单值排除过滤", "YYYYYYY:号码和值:1.5"},
        {"单值排除过滤", "YYYYYYY:号码和值"},     // no value
        {"单值排除过滤", "YYYYYYY"},
        {"单值排除过滤", "YYYYYYY:号码和值:1¶YYYYYYY:号码和值:x"},
        {"单值排除过滤", ""},
        {"和值奇偶过滤", "D|YYYYYY:没有的指标:奇数"}, // an unknown metric fails here
        {"和值奇偶过滤", "D|YYYYYY:号码和值"},
        {"和值奇偶过滤", "D|YYYYYY"},
        {"和值奇偶过滤", "D|YYYYYY:号码和值:奇数¶K|YYYYYY:号码合值:奇数"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        EXPECT_FALSE(f->PrepareFresh(QlcContext())) << c.filter << " " << c.condition;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(OneValParityFiltersTest, LinesAsRead)
{
    TOneValDelFilter one;
    one.Condition = Text("E|0-1¶nnnnYY:最大号码:33¶YYYYYYY:没有的指标:0");
    ASSERT_TRUE(one.PrepareFresh(QlcContext()));
    ASSERT_EQ(one.Sets.size(), 2u);
    EXPECT_EQ(one.Sets[0].Mask, QStringLiteral("nnnnYY"));
    EXPECT_EQ(one.Sets[0].MetricId, TVqmFunc::MetricIdByName(QStringLiteral("最大号码")));
    EXPECT_EQ(one.Sets[0].Value, 33);
    EXPECT_EQ(one.Sets[1].MetricId, -1);

    THzJoFilter parity;
    parity.Condition = Text("D|YYnnnn:和值尾数:奇数¶K|YYYYYY:号码和值:单数");
    ASSERT_TRUE(parity.PrepareFresh(QlcContext()));
    ASSERT_EQ(parity.Sets.size(), 2u);
    EXPECT_TRUE(parity.Sets[0].IsDelete);
    EXPECT_EQ(parity.Sets[0].Mask, QStringLiteral("YYnnnn"));
    EXPECT_EQ(parity.Sets[0].MetricId, TVqmFunc::MetricIdByName(QStringLiteral("和值尾数")));
    EXPECT_EQ(parity.Sets[0].Parity, QStringLiteral("奇数"));
    EXPECT_FALSE(parity.Sets[1].IsDelete);
    EXPECT_EQ(parity.Sets[1].Parity, QStringLiteral("单数"));
}

TEST_F(OneValParityFiltersTest, DebugExplainsEveryLine)
{
    struct Case {
        const char *filter;
        const char *condition;
        bool showAll;
        const char *rows; // line=value:hit, separated by " / "
        int own;
    } cases[] = {
        {"单值排除过滤", "YYYYYY:号码和值:104¶YYYYYY:最大号码:29", true, "YYYYYY:号码和值:104=104:1 / YYYYYY:最大号码:29=30:0", 1},
        // Debug judges every line, also where Calc stops.
        {"单值排除过滤", "YYYYYY:号码和值:104¶YYYYYY:最大号码:30¶YYYYYY:没有的指标:1", false,
         "YYYYYY:号码和值:104=104:1 / YYYYYY:最大号码:30=30:1", 2},
        {"和值奇偶过滤", "D|YYYYYY:号码和值:偶数¶K|YYnnnn:号码和值:奇数", true,
         "D|YYYYYY:号码和值:偶数=104[偶数]:1 / K|YYnnnn:号码和值:奇数=11[奇数]:0", 1},
        {"和值奇偶过滤", "D|YYYYYY:号码和值:奇数¶D|YYnnnn:号码和值:奇数", false, "D|YYnnnn:号码和值:奇数=11[奇数]:1", 1},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(QlcContext())) << c.condition;
        TDebugResult r;
        f->DebugBet(QString::fromLatin1(kSix), c.showAll, r);
        QStringList rows;
        for (const TOneDebugResult &row : r.Rows)
            rows << row.Line + QLatin1Char('=') + row.Value + QLatin1Char(':') + QString::number(row.Hit);
        EXPECT_EQ(rows.join(QStringLiteral(" / ")), QString::fromUtf8(c.rows)) << c.condition;
        EXPECT_EQ(r.Own, c.own) << c.condition;
    }
}

TEST_F(OneValParityFiltersTest, OffersTheMetricsOfTheTableInListOrder)
{
    const QStringList one = QString::fromUtf8(
        "号码和值 尾数和值 和值尾数 奇号和值 偶号和值 质号和值 小号和值 大号和值 尾号位积和 邻号间距和 大尾和值 质尾和值 "
        "奇号个数 偶号个数 质号个数 大号个数 小号个数 大奇号个数 小奇号个数 大偶号个数 小偶号个数 尾数0路个数 "
        "尾数1路个数 尾数2路个数 连号个数 最大升序连号 最大奇号连续 最大偶号连续 最大质号连续 AC值 最大号码 最小号码 "
        "极号间距 最大邻号间距 尾数组数").split(QLatin1Char(' '));
    EXPECT_EQ(TOneValDelFilter::MetricNames(), one);
    EXPECT_EQ(THzJoFilter::MetricNames(), one.mid(0, 12));
    // Every offered name has a value.
    for (const QString &name : one)
        EXPECT_TRUE(TVqmFunc::PlainMetricIds().contains(TVqmFunc::MetricIdByName(name))) << name.toStdString();
}

TEST_F(OneValParityFiltersTest, TheFilterSetCreatesThemByName)
{
    TFilterFactory set;
    for (const char *name : {"单值排除过滤", "和值奇偶过滤"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_TRUE(TFilterFactory::IsRegistered(n)) << name;
        TFilter *f = set.CreateByName(n);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->Name, n);
    }
}

// A filter run on several threads judges with a copy of the filter per worker: the files of a pass
// on 1, 2 and the machine's threads are those of the pass on one. Masked lines of three metrics
// under an own tolerance, so that a copy that lost a line, its mask or the tolerance shows.
TEST_F(OneValParityFiltersTest, ParityCopiesOnSeveralThreadsWriteTheFilesOfOne)
{
    TThreadedPassCheck check;
    TFilterFactory set;
    AddTypicalLine(set, QStringLiteral("和值奇偶过滤"),
                   Text("E|0-1¶D|YYYYYYY:号码和值:奇数¶K|YYnnnnn:奇号和值:偶数¶D|nnYYYnn:尾数和值:奇数"));
    ASSERT_TRUE(set.PrepareAll(BenchContext(SyntheticDraws(300))));
    const TFilterPassResult one = check.Pass(set, 1, QStringLiteral("check"));
    EXPECT_GT(one.Kept, 0);
    EXPECT_GT(one.Removed, 0);
    check.ExpectSameFilesOnEveryThreadCount(set, "和值奇偶过滤");
}

} // namespace
