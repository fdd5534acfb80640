// 尾数类型过滤: lines "metric|mask:pattern=counts", the last digit of the metric described by its
// tail type and the wanted features it hits counted; every line keeps and every line is judged.
#include "ConditionTestSupport.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_GwType.h"
#include "TestSupport.h"
#include "Session.h"

#include <gtest/gtest.h>

namespace {

// Sum 104: digit 4, tail type 000111. The first two numbers add up to 11: digit 1, 101010.
const char *const kBet = "03 08 15 21 27 30";

class GwTypeFilterTest : public ConditionFilterTest
{
};

TEST_F(GwTypeFilterTest, TailTypesOfTheTenDigits)
{
    const char *const types[] = {"000100", "101010", "001020", "101101", "000111",
                                 "111021", "010101", "111112", "010022", "110002"};
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(TGwTypeFilter::TailTypeString(d), QString::fromLatin1(types[d])) << d;
}

TEST_F(GwTypeFilterTest, HitCounts)
{
    const struct {
        const char *type;
        const char *pattern;
        int hits;
    } cases[] = {
        {"000111", "0**1**", 2}, {"000111", "******", 0}, {"000111", "000111", 6}, {"000111", "111000", 0},
        {"000111", "00", 2},     {"000111", "0001110", 6}, // up to the shorter text
        {"000111", "", 0},       {"101010", "1*1***", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TGwTypeFilter::TypeMatchCount(QString::fromLatin1(c.type), QString::fromLatin1(c.pattern)), c.hits)
            << c.type << " " << c.pattern;
}

TEST_F(GwTypeFilterTest, Scores)
{
    const struct {
        const char *condition; // lines separated by "¶"
        int score;
    } cases[] = {
        {"号码和值|YYYYYY:0**1**=2", 0},
        {"号码和值|YYYYYY:0**1**=0,1", 1},
        {"号码和值|YYYYYY:1*1***=2", 1},          // 4 is neither odd nor prime
        {"号码和值|YYnnnn:1*1***=2", 0},          // 11: digit 1, odd and prime
        {"号码和值|YYNNNN:1*1***=2", 0},          // any character but "Y" leaves a position out
        {"号码和值|YYYYYY:******=0", 0},          // nothing wanted: only a count list with 0 keeps
        {"号码和值|YYYYYY:******=1,2,3,4,5,6", 1},
        {"号码和值|YYYYYY:000111=6", 0},
        {"号码和值|YYYYYY:0**1**=2,7,255", 0},    // counts up to 255 are accepted ...
        {"号码和值|YYYYYY:0**1**=256,300", 1},    // ... and larger ones dropped
        {"号码和值|YYYYYY:0**1**=", 1},           // an empty count list keeps nothing
        {"  号码和值|YYYYYY:0**1**=2  ", 0},      // the line is trimmed
        {"没有的指标|YYYYYY:000100=6", 0},        // an unknown metric is 0: tail type 000100
        {"没有的指标|YYYYYY:1*****=0", 0},
        // Every line is judged, the own tolerance off or not.
        {"号码和值|YYYYYY:0**1**=0¶号码和值|YYYYYY:******=1¶号码和值|YYnnnn:1*1***=2", 2},
        {"E|3-9¶号码和值|YYYYYY:0**1**=0¶号码和值|YYYYYY:******=1", 2},
    };
    for (const auto &c : cases) {
        TGwTypeFilter f;
        f.Condition = Text(c.condition);
        ASSERT_TRUE(f.PrepareFresh(QlcContext())) << c.condition;
        EXPECT_EQ(f.Calc(QString::fromLatin1(kBet)), c.score) << c.condition;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(GwTypeFilterTest, LinesAsRead)
{
    TGwTypeFilter f;
    // A missing separator leaves the whole remaining text for every later part.
    f.Condition = Text("E|0-1¶号码和值|YYNNNN:1*1***=2,3,300¶号码和值|2");
    ASSERT_TRUE(f.PrepareFresh(QlcContext()));
    ASSERT_EQ(f.Sets.size(), 2u);
    EXPECT_EQ(f.Sets[0].MetricId, TVqmFunc::MetricIdByName(QStringLiteral("号码和值")));
    EXPECT_EQ(f.Sets[0].Mask, QStringLiteral("YYNNNN"));
    EXPECT_EQ(f.Sets[0].Pattern, QStringLiteral("1*1***"));
    EXPECT_TRUE(f.Sets[0].CountSet.test(2) && f.Sets[0].CountSet.test(3));
    EXPECT_EQ(f.Sets[0].CountSet.count(), 2u);
    EXPECT_EQ(f.Sets[1].Mask, QStringLiteral("2"));
    EXPECT_EQ(f.Sets[1].Pattern, QStringLiteral("2"));
    EXPECT_EQ(f.Sets[1].CountSet.count(), 1u);

    for (const char *bad : {"号码和值|YYYYYY:0**1**=a", "号码和值|YYYYYY:0**1**=1,,2", "号码和值|YYYYYY:0**1**=1,",
                            "号码和值|YYYYYY:0**1**=1¶号码和值|YYYYYY:0**1**=x",
                            "号码和值|YYYYYY:0**1**", ""}) {
        f.Condition = Text(bad);
        EXPECT_FALSE(f.PrepareFresh(QlcContext())) << bad;
    }
}

TEST_F(GwTypeFilterTest, DebugShowsHitsDigitAndTailType)
{
    const struct {
        const char *condition;
        bool showAll;
        const char *rows; // line=value:hit, separated by " / "
        int own;
    } cases[] = {
        {"号码和值|YYYYYY:0**1**=2¶号码和值|YYnnnn:1*1***=0", true,
         "号码和值|YYYYYY:0**1**=2=2[4:000111]:0 / 号码和值|YYnnnn:1*1***=0=2[1:101010]:1", 1},
        {"号码和值|YYYYYY:0**1**=2¶号码和值|YYnnnn:1*1***=0", false, "号码和值|YYnnnn:1*1***=0=2[1:101010]:1", 1},
    };
    for (const auto &c : cases) {
        TGwTypeFilter f;
        f.Condition = Text(c.condition);
        ASSERT_TRUE(f.PrepareFresh(QlcContext())) << c.condition;
        TDebugResult r;
        f.DebugBet(QString::fromLatin1(kBet), c.showAll, r);
        QStringList rows;
        for (const TOneDebugResult &row : r.Rows)
            rows << row.Line + QLatin1Char('=') + row.Value + QLatin1Char(':') + QString::number(row.Hit);
        EXPECT_EQ(rows.join(QStringLiteral(" / ")), QString::fromUtf8(c.rows)) << c.condition;
        EXPECT_EQ(r.Own, c.own) << c.condition;
    }
}

TEST_F(GwTypeFilterTest, FitsCountsAfterTheEquals)
{
    // Sums 104 (000111), 105 (111021), 110 (000100), 113 (101101); against 0**1**: 2, 0, 2, 1.
    const TBatFltSet four = Sample({"03 08 15 21 27 30", "03 08 15 21 27 31", "03 08 15 21 27 36", "03 08 15 21 27 39"});
    TGwTypeFilter f;
    QStringList lines{QStringLiteral("E|0-1"), QStringLiteral("号码和值|YYYYYY:0**1**=5"),
                      QStringLiteral("号码和值|YYYYYY:******=3")};
    EXPECT_EQ(f.FitToSample(lines, four), 2);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("E|0-1"), QStringLiteral("号码和值|YYYYYY:0**1**=0,1,2"),
                                  QStringLiteral("号码和值|YYYYYY:******=0")}));
    // A line that does not prepare: nothing is rewritten.
    QStringList bad{QStringLiteral("号码和值|YYYYYY:0**1**=x")};
    EXPECT_EQ(f.FitToSample(bad, four), 0);
    EXPECT_EQ(bad, QStringList{QStringLiteral("号码和值|YYYYYY:0**1**=x")});
}

TEST_F(GwTypeFilterTest, TheFilterSetCreatesItByName)
{
    TFilterFactory set;
    const QString name = QStringLiteral("尾数类型过滤");
    EXPECT_TRUE(TFilterFactory::IsRegistered(name));
    TFilter *f = set.CreateByName(name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name, name);
}

} // namespace
