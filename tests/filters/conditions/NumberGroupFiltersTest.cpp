// The number-group filters: 冷号过滤 and 号码匹配过滤 (group:counts), 号码搭配过滤 (key number and
// group) and 号码等级和过滤 (grade sum), on 7-of-30 bets.
#include "ConditionTestSupport.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_CodeGrade.h"
#include "Filter_Cool.h"
#include "Filter_HMDP.h"
#include "TestSupport.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kBet = QStringLiteral("03 08 15 21 27 29 30");

class NumberGroupFiltersTest : public ConditionFilterTest
{
};

TEST_F(NumberGroupFiltersTest, Scores)
{
    struct Case {
        const char *filter;
        const char *condition; // lines separated by "¶"
        int score;
    } cases[] = {
        // the bet holds 03 08 15 21 27 29 30
        {"冷号过滤", "K|03 11 17 25 29:0,1", 1},          // 03 and 29: two
        {"冷号过滤", "K|03 11 17 25:0,1", 0},
        {"冷号过滤", "D|03 11 17 25:1", 1},
        {"冷号过滤", "D|03 11 17 25:0", 0},
        {"冷号过滤", "d|03 08:2", 0},                     // only "D" deletes
        {"冷号过滤", "K|29 03 03 08:3", 0},               // a group is a set, in any order
        {"冷号过滤", "K|:0", 0},                          // an empty group holds none
        {"冷号过滤", "D|:0", 1},
        {"冷号过滤", "K|03:64,100", 1},                   // counts above 63 are never met ...
        {"冷号过滤", "D|03:64,100", 0},                   // ... so a delete line rejects none
        {"冷号过滤", "K|ab cd 03:1", 0},                  // what is no number matches nothing
        {"冷号过滤", "K|03:0¶K|08:0¶K|15:0", 1},          // own tolerance off: stops at the first
        {"冷号过滤", "E|0-9¶K|03:0¶K|08:0¶K|15:1", 2},
        {"号码匹配过滤", "D|03 08 17:2", 1},
        {"号码匹配过滤", "K|01 02 04 05 06 07 09 10:0", 0},
        {"号码搭配过滤", "03|08 15 22:1", 1},             // 03 held; 08 and 15
        {"号码搭配过滤", "03|08 15 22:2", 0},
        {"号码搭配过滤", "01|08 15 22:0", 0},             // without 01 the line holds
        {"号码搭配过滤", "01|08 15 22:64", 0},
        {"号码搭配过滤", "03|08 15 22:64", 1},            // no allowed count: every bet with 03 fails
        {"号码搭配过滤", "03|22 08 08:1", 0},             // group B is a set too
        {"号码搭配过滤", "ab|08:0", 0},                   // a key that is no number is never held
        {"号码搭配过滤", "03|08:0¶29|30:0", 1},
        {"号码搭配过滤", "E|0-9¶03|08:0¶01|30:0¶29|30:0", 2},
        {"号码等级和过滤", "0-5|0=,1=03 08,2=15,3=,4=,5=,6=,7=,8=,9=", 0}, // 1+1+2
        {"号码等级和过滤", "5-10|0=,1=03 08,2=15,3=,4=,5=,6=,7=,8=,9=", 1},
        {"号码等级和过滤", "0-0|0=03 08 15 21 27 29 30,1=,9=", 0},
        {"号码等级和过滤", "3-3|1=03,2=03 08", 0},         // 03 has the grade written first: 1+2
        {"号码等级和过滤", "4-4|1=03,2=03 08", 1},
        {"号码等级和过滤", "9-9|9=30 45 63", 0},           // numbers without a grade add nothing
        {"号码等级和过滤", "0-1|9=30¶D|garbage", 1},      // lines after the first are not read
        {"号码等级和过滤", "E|0-9¶0-1|9=30", 1},           // a score of 0 or 1 whatever the tolerance
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(QlcContext())) << c.filter << " " << c.condition;
        EXPECT_EQ(f->Calc(kBet), c.score) << c.filter << " " << c.condition;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(NumberGroupFiltersTest, GroupsReadFromOutsideCountWithOrWithoutLeadingZeros)
{
    // The bet holds 03 08 15 21 27 29 30: each written form of the group 03 08 29 finds all three.
    const char *sameGroup[] = {"3 8 29",   "03 08 29", "3,8,29",       "29 3 8",      "03,8 29",
                               "3\t8  29", " 3 8 29 ", "3，8、29", "3 3 8 29", "3, 8, 29"};
    for (const char *raw : sameGroup) {
        const std::optional<QString> group = ReadGroupText(QString::fromUtf8(raw), 1, 30);
        ASSERT_TRUE(group.has_value()) << raw;
        EXPECT_EQ(*group, QStringLiteral("03 08 29")) << raw;
        for (const char *name : {"冷号过滤", "号码匹配过滤"}) {
            std::unique_ptr<TFilter> f = NewFilter(name);
            f->Condition = QStringLiteral("K|") + *group + QStringLiteral(":3");
            ASSERT_TRUE(f->PrepareFresh(QlcContext())) << name << " " << raw;
            EXPECT_EQ(f->Calc(kBet), 0) << name << " " << raw;
        }
    }
    // What is no group of 01..30 is refused, not read as fewer numbers.
    for (const char *raw : {"1 2 x", "", "   ", "0 1 2", "1 2 31", "001 2", "1.2", "-1 2", "1;2", "01 02 03x", "１ ２"})
        EXPECT_FALSE(ReadGroupText(QString::fromUtf8(raw), 1, 30).has_value()) << raw;

    // A text of lines: blank lines are passed over; the first bad line is named and nothing taken.
    const TGroupImport good = ReadGroupLines({"1 2 3", "", "01 02 03", "1,2,3", " "}, 1, 30);
    EXPECT_EQ(good.BadLine, 0);
    EXPECT_EQ(good.Groups, (QStringList{"01 02 03", "01 02 03", "01 02 03"}));
    const TGroupImport bad = ReadGroupLines({"1 2 3", "1 2 x", "4 5"}, 1, 30);
    EXPECT_EQ(bad.BadLine, 2);
    EXPECT_EQ(bad.BadText, QStringLiteral("1 2 x"));
    EXPECT_TRUE(bad.Groups.isEmpty());
    const QString refusal = GroupImportRefusal(bad, 1, 30);
    EXPECT_TRUE(refusal.contains(QStringLiteral("第2行"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("1 2 x"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("01到30"))) << refusal.toStdString();
}

TEST_F(NumberGroupFiltersTest, MalformedConditionsDoNotPrepare)
{
    const QString longGroup = QStringLiteral("K|") + QStringLiteral("01 ").repeated(67) + QStringLiteral(":0");
    struct Case {
        const char *filter;
        QString condition;
    } cases[] = {
        {"冷号过滤", QStringLiteral("K|03:")},              // no counts
        {"冷号过滤", QStringLiteral("K|03")},
        {"冷号过滤", QStringLiteral("K|03:1,a")},
        {"冷号过滤", QStringLiteral("K|03:1,,2")},
        {"冷号过滤", QStringLiteral("K|03:0\r\nK|04:")},    // a later line fails too
        {"号码匹配过滤", longGroup},                         // the ":" lies beyond 200 characters
        {"号码搭配过滤", QStringLiteral("03 08:1")},
        {"号码搭配过滤", QStringLiteral("3|08:1")},
        {"号码搭配过滤", QStringLiteral("03|08")},
        {"号码搭配过滤", QStringLiteral("03|08:")},
        {"号码搭配过滤", QStringLiteral("03|08:x")},
        {"号码等级和过滤", QStringLiteral("0-5 1=03")},      // no "|"
        {"号码等级和过滤", QStringLiteral("|1=03")},
        {"号码等级和过滤", QStringLiteral("a-5|1=03")},
        {"号码等级和过滤", QStringLiteral("05|1=03")},
        {"号码等级和过滤", QStringLiteral("0-5|x=03")},
        {"号码等级和过滤", QStringLiteral("0-5|1=ab")},
        {"号码等级和过滤", QStringLiteral("0-5|")},          // no grade item
        {"号码等级和过滤", QString()},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = c.condition;
        EXPECT_FALSE(f->PrepareFresh(QlcContext())) << c.filter << " " << c.condition.toStdString();
    }
    // The same long group is read by the cold-number filter, which has no limit.
    TCoolFilter cool;
    cool.Condition = longGroup;
    EXPECT_TRUE(cool.PrepareFresh(QlcContext()));
}

TEST_F(NumberGroupFiltersTest, LinesAsRead)
{
    TShotNumFilter shot;
    shot.Condition = Text("E|0-2¶D|03 08:1,2,99¶K|05:0");
    ASSERT_TRUE(shot.PrepareFresh(QlcContext()));
    ASSERT_EQ(shot.ShotSets.size(), 2u);
    EXPECT_TRUE(shot.ShotSets[0].IsDelete);
    EXPECT_EQ(shot.ShotSets[0].Codes, QStringLiteral("03 08"));
    EXPECT_EQ(shot.ShotSets[0].Counts, TNumSet64(0b110));
    EXPECT_FALSE(shot.ShotSets[1].IsDelete);

    THMDPFilter pair;
    pair.Condition = QStringLiteral("01|05 12 23:1,2");
    ASSERT_TRUE(pair.PrepareFresh(QlcContext()));
    ASSERT_EQ(pair.ArrFlts.size(), 1u);
    EXPECT_EQ(pair.ArrFlts[0].CodeA, QStringLiteral("01"));
    EXPECT_EQ(pair.ArrFlts[0].CodesB, QStringLiteral("05 12 23"));
    EXPECT_EQ(pair.ArrFlts[0].Counts, TNumSet64(0b110));

    TCodeGradeFilter grade;
    grade.Condition = QStringLiteral("2-15|0=01 02,1=03 04 05,2=06,3=,4=,5=,6=,7=,8=,9=");
    ASSERT_TRUE(grade.PrepareFresh(QlcContext()));
    EXPECT_EQ(grade.MinSum, 2);
    EXPECT_EQ(grade.MaxSum, 15);
    EXPECT_EQ(grade.Grades.size(), 10u);
    EXPECT_EQ(grade.Calc(QStringLiteral("01 03 04 06 07 08 09")), 0); // 0+1+1+2
    EXPECT_EQ(grade.Calc(QStringLiteral("01 02 07 08 09 10 11")), 1); // 0
}

TEST_F(NumberGroupFiltersTest, DebugExplainsEveryLine)
{
    struct Case {
        const char *filter;
        const char *condition;
        bool showAll;
        const char *rows; // line=value:hit, separated by " / "
        int own;
    } cases[] = {
        {"冷号过滤", "K|03 29:0,1¶D|08:1¶K|15:1", true, "K|03 29:0,1=2:1 / D|08:1=1:1 / K|15:1=1:0", 2},
        {"冷号过滤", "K|03 29:0,1¶D|08:1¶K|15:1", false, "K|03 29:0,1=2:1 / D|08:1=1:1", 2},
        {"号码搭配过滤", "01|08:0¶03|08 15:1", true, "01|08:0=-1:0 / 03|08 15:1=2:1", 1},
        {"号码搭配过滤", "01|08:0¶03|08 15:2", false, "", 0},
        {"号码等级和过滤", "5-10|1=03 08,2=15", true, "5-10|1=03 08,2=15=4:1", 1},
        {"号码等级和过滤", "0-10|1=03 08,2=15", true, "0-10|1=03 08,2=15=4:0", 0},
        {"号码等级和过滤", "0-10|1=03 08,2=15", false, "", 0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(QlcContext())) << c.condition;
        TDebugResult r;
        f->DebugBet(kBet, c.showAll, r);
        QStringList rows;
        for (const TOneDebugResult &row : r.Rows)
            rows << row.Line + QLatin1Char('=') + row.Value + QLatin1Char(':') + QString::number(row.Hit);
        EXPECT_EQ(rows.join(QStringLiteral(" / ")), QString::fromUtf8(c.rows)) << c.condition;
        EXPECT_EQ(r.Own, c.own) << c.condition;
    }
}

TEST_F(NumberGroupFiltersTest, FitsCountsToASample)
{
    const TBatFltSet four = Sample({"03 15 20 21 22 23 24", "01 02 04 05 06 07 09", "03 04 05 06 07 09 10",
                                    "02 04 05 06 07 09 10"});
    struct Case {
        const char *filter;
        const char *lines;
        const TBatFltSet *sample;
        int rewritten;
        const char *fitted;
    } cases[] = {
        // hits of 03 15: 2 0 1 0, a range turned into every count in it
        {"冷号过滤", "E|0-1¶K|03 15:0¶D|20:5", &four, 2, "E|0-1¶K|03 15:0,1,2¶D|20:0,1"},
        {"号码匹配过滤", "K|30:1", &four, 1, "K|30:0"},    // 0-0 gives the list 0
        // bets with 03: B hits 2 (15 20) and 0; bets without 03 are left out
        {"号码搭配过滤", "03|15 20:7¶11|01:1", &four, 1, "03|15 20:0,2¶11|01:1"},
        {"冷号过滤", "K|03:", &four, 0, "K|03:"},          // does not prepare
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        QStringList lines = Text(c.lines).split(QStringLiteral("\r\n"));
        EXPECT_EQ(f->BatchFit(lines, *c.sample, TFilterContext{}), c.rewritten) << c.lines;
        EXPECT_EQ(lines.join(QStringLiteral("¶")), QString::fromUtf8(c.fitted)) << c.lines;
    }
}

TEST_F(NumberGroupFiltersTest, TheFilterSetCreatesThemByName)
{
    TFilterFactory set;
    for (const char *name : {"冷号过滤", "号码匹配过滤", "号码搭配过滤", "号码等级和过滤"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_TRUE(TFilterFactory::IsRegistered(n)) << name;
        TFilter *f = set.CreateByName(n);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->Name, n);
    }
}

} // namespace
