// The remainder filters: 余数过滤 (how many numbers leave one of the chosen remainders, keep lines)
// and 定位余数过滤 (how many positions hold a number whose remainder is in that position's group,
// "D"/"K" lines, every line judged), on 7-of-30 bets.
#include "ConditionTestSupport.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_ModCount.h"
#include "Filter_PosMod.h"
#include "TestSupport.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// By 3: 0 2 0 0 0 2 0; by 9: 3 8 6 3 0 2 3; last digits 3 8 5 1 7 9 0.
const char *const kBet = "03 08 15 21 27 29 30";
// No multiple of 3.
const char *const kNoThree = "01 02 04 05 07 08 10";

class RemainderFiltersTest : public ConditionFilterTest
{
};

TEST_F(RemainderFiltersTest, Scores)
{
    struct Case {
        const char *filter;
        const char *condition; // lines separated by "¶"
        const char *bet;
        int score;
    } cases[] = {
        {"余数过滤", "3/0:5", kBet, 0},                  // 03 15 21 27 30
        {"余数过滤", "3/0:4", kBet, 1},
        {"余数过滤", "3/0,2:7", kBet, 0},
        {"余数过滤", "3/1:0", kBet, 0},                  // a count of 0 when "0" is listed
        {"余数过滤", "3/1:1,2", kBet, 1},
        {"余数过滤", "3/0:0", kNoThree, 0},
        {"余数过滤", "9/3:3", kBet, 0},                  // 03 21 30
        {"余数过滤", "10/0,1:2", kBet, 0},               // last digits: 21 and 30
        {"余数过滤", "10/8,9:1", kBet, 1},               // 08 and 29
        {"余数过滤", "40/3,8:2", kBet, 0},               // a divisor above every number
        {"余数过滤", "1/0:7", kBet, 0},
        {"余数过滤", "3/5:0", kBet, 0},                  // a remainder the divisor never leaves
        {"余数过滤", "3/0.2:7", kBet, 0},                // the characters between digits are not read
        {"余数过滤", "3/0:64,100", kBet, 1},             // counts above 63 are dropped: no count is met
        {"余数过滤", "3/0:5,64", kBet, 0},
        {"余数过滤", "3/0:0¶3/0:1¶3/0:2", kBet, 1},      // own tolerance off: stops at the first
        {"余数过滤", "E|0-9¶3/0:0¶3/0:5¶3/0:2¶3/0:1", kBet, 3},
        {"定位余数过滤", "K|3/0,0,0,0,0,0,0:0", kBet, 1},  // five multiples of 3
        {"定位余数过滤", "K|3/0,0,0,0,0,0,0:0", kNoThree, 0},
        {"定位余数过滤", "D|9/3,,6,,,,:0", kBet, 0},       // 03 and 15 count: 2
        {"定位余数过滤", "D|9/3,,6,,,,:2", kBet, 1},
        {"定位余数过滤", "D|9/013,2,,45,678,1,0:0,1", kBet, 1}, // 03 alone
        {"定位余数过滤", "K|10/0,0,0,0,0,0,0:1,2", kBet, 0},    // last digits: 30
        {"定位余数过滤", "K|10/0,0,0,0,0,0,0:1,2", kNoThree, 0},
        {"定位余数过滤", "K|10/0,0,0,0,0,0,0:1,2", "01 02 04 05 07 08 09", 1},
        {"定位余数过滤", "K|12/3,8,3,9,3,5,6:7", kBet, 0}, // a divisor of two digits
        {"定位余数过滤", "D|3/0,0,0,0,0,0,0:0,1,2,3,4,5,6,7", kBet, 1}, // every count: D rejects all
        {"定位余数过滤", "K|3/0,0,0,0,0,0,0:0,1,2,3,4,5,6,7", kBet, 0}, // ... and K none
        {"定位余数过滤", "K|3/0,0,0,0,0,0,0:64", kBet, 1},   // counts above 63 are never met
        {"定位余数过滤", "D|3/0,0,0,0,0,0,0:64", kBet, 0},
        {"定位余数过滤", "K|3/0,0,0,0,0:4", kBet, 0},        // positions 6 and 7 have no group
        {"定位余数过滤", "K|3/0,0,0,0,0:5", kBet, 1},
        {"定位余数过滤", "K|3/0,0,0,0,0,0,0,0,0:5", kBet, 0}, // groups beyond the bet are not read
        {"定位余数过滤", "3/0,0,0,0,0,0,0:5", kBet, 0},      // no "|": the line is read whole, keep
        {"定位余数过滤", "d|3/0,0,0,0,0,0,0:5", kBet, 0},    // only "D" deletes
        // Every line is judged, the own tolerance off or not.
        {"定位余数过滤", "K|3/1,1,1,1,1,1,1:1¶K|3/2,2,2,2,2,2,2:0¶K|3/0,0,0,0,0,0,0:5", kBet, 2},
        {"定位余数过滤", "E|2-9¶K|3/1,1,1,1,1,1,1:1¶K|3/2,2,2,2,2,2,2:0", kBet, 2},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(QlcContext())) << c.filter << " " << c.condition;
        EXPECT_EQ(f->Calc(QString::fromLatin1(c.bet)), c.score) << c.filter << " " << c.condition << " " << c.bet;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(RemainderFiltersTest, BetsTheNumberSetDoesNotDescribe)
{
    // A repeated number counts each time; a number above 63 by its own remainder.
    const TByteArrayChip numbers{3, 3, 70, 9, 10};
    const TBetView bet{TBetSpan::Of(numbers)};
    ASSERT_FALSE(bet.bet.simple);
    struct Case {
        const char *filter;
        const char *condition;
        int score;
    } cases[] = {
        {"余数过滤", "3/0:3", 0},
        {"余数过滤", "3/1:2", 0}, // 70 and 10
        {"余数过滤", "3/0:4", 1},
        {"定位余数过滤", "K|3/0,0,1,0,0:4", 0},
        {"定位余数过滤", "K|3/0,0,0,0,0:3", 0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(QlcContext())) << c.condition;
        EXPECT_EQ(f->CalcBet(bet), c.score) << c.condition;
    }
}

TEST_F(RemainderFiltersTest, MalformedLinesDoNotPrepare)
{
    struct Case {
        const char *filter;
        const char *condition;
    } cases[] = {
        {"余数过滤", "/0:1"},          // "/" first
        {"余数过滤", "301"},           // no "/"
        {"余数过滤", "3/0"},           // no counts
        {"余数过滤", "3/0:"},
        {"余数过滤", "3/0:a"},
        {"余数过滤", "3/0:1,,2"},
        {"余数过滤", "a/0:1"},         // the divisor is no number ...
        {"余数过滤", "K|3/0:1"},
        {"余数过滤", "0/0:1"},         // ... or below 1
        {"余数过滤", "-3/0:1"},
        {"余数过滤", "3/x:1"},         // a remainder is one digit
        {"余数过滤", "3/01:1"},
        {"余数过滤", "3/:1"},
        {"余数过滤", "3/0:1¶3/0:"},    // a later line fails too
        {"余数过滤", ""},
        {"定位余数过滤", "K|9/1,,,:0"},          // the groups take fewer than five characters
        {"定位余数过滤", "K|/0,0,0,0,0:0"},      // "/" first ...
        {"定位余数过滤", "K|123/0,0,0,0,0:0"},   // ... or the fourth character
        {"定位余数过滤", "K|0/0,0,0,0,0:0"},     // a divisor of 0
        {"定位余数过滤", "K|00/0,0,0,0,0:0"},
        {"定位余数过滤", "K|a/0,0,0,0,0:0"},
        {"定位余数过滤", "K| 9/0,0,0,0,0:0"},
        {"定位余数过滤", "K|-1/0,0,0,0,0:0"},
        {"定位余数过滤", "K|9/0,0,0,0,0"},       // no counts
        {"定位余数过滤", "K|9/0,0,0,0,0:"},
        {"定位余数过滤", "K|9/0,0,0,0,0:x"},
        {"定位余数过滤", "K|9/0,0,0,0,0:1,,2"},
        {"定位余数过滤", "K|9/0,a,0,0,0:0"},     // a remainder that is no digit
        {"定位余数过滤", "K|9/0,0,0,0,0:0¶D|9/1,,,:0"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        EXPECT_FALSE(f->PrepareFresh(QlcContext())) << c.filter << " " << c.condition;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(RemainderFiltersTest, LinesAsRead)
{
    TModCountFilter mod;
    mod.Condition = Text("E|0-2¶3/0,1:2,3,99¶10/9:0");
    ASSERT_TRUE(mod.PrepareFresh(QlcContext()));
    ASSERT_EQ(mod.ModSets.size(), 2u);
    EXPECT_EQ(mod.ModSets[0].Divisor, 3);
    EXPECT_EQ(mod.ModSets[0].Remainders, TModSet16(0b11));
    EXPECT_EQ(mod.ModSets[0].Counts, TNumSet64(0b1100));
    EXPECT_EQ(mod.ModSets[1].Divisor, 10);
    EXPECT_EQ(mod.ModSets[1].Remainders, TModSet16(1u << 9));

    TPosModFilter pos;
    pos.Condition = Text("D|9/013,2,,45,678,1:0,1¶K|10/0,0,0,0,0:7,64");
    ASSERT_TRUE(pos.PrepareFresh(QlcContext()));
    ASSERT_EQ(pos.Recs.size(), 2u);
    EXPECT_TRUE(pos.Recs[0].IsDelete);
    EXPECT_EQ(pos.Recs[0].Divisor, 9);
    EXPECT_EQ(pos.Recs[0].ModSets, (TArrModSet{0b1011, 0b100, 0, 0b110000, 0b111000000, 0b10}));
    EXPECT_EQ(pos.Recs[0].CountSet, TNumSet64(0b11));
    EXPECT_FALSE(pos.Recs[1].IsDelete);
    EXPECT_EQ(pos.Recs[1].Divisor, 10);
    EXPECT_EQ(pos.Recs[1].CountSet, TNumSet64(1) << 7);

    // A failed Prepare leaves no line of an earlier one.
    pos.Condition = QStringLiteral("K|9/1,,,:0");
    EXPECT_FALSE(pos.PrepareFresh(QlcContext()));
    EXPECT_TRUE(pos.Recs.empty());
}

TEST_F(RemainderFiltersTest, DebugExplainsEveryLine)
{
    struct Case {
        const char *filter;
        const char *condition;
        bool showAll;
        const char *rows; // line=value:hit, separated by " / "
        int own;
    } cases[] = {
        {"余数过滤", "3/0:5¶3/2:0,1¶10/0:1", true, "3/0:5=5:0 / 3/2:0,1=2:1 / 10/0:1=1:0", 1},
        // Debug judges every line, also where Calc stops.
        {"余数过滤", "3/0:4¶3/2:0,1¶10/0:1", false, "3/0:4=5:1 / 3/2:0,1=2:1", 2},
        {"定位余数过滤", "D|9/3,,6,,,,:2¶K|3/0,0,0,0,0:4", true, "D|9/3,,6,,,,:2=2:1 / K|3/0,0,0,0,0:4=4:0", 1},
        {"定位余数过滤", "D|9/3,,6,,,,:2¶K|3/0,0,0,0,0:4", false, "D|9/3,,6,,,,:2=2:1", 1},
        {"定位余数过滤", "E|0-1¶K|3/0,0,0,0,0:4", false, "", 0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(QlcContext())) << c.condition;
        TDebugResult r;
        f->DebugBet(QString::fromLatin1(kBet), c.showAll, r);
        QStringList rows;
        for (const TOneDebugResult &row : r.Rows)
            rows << row.Line + QLatin1Char('=') + row.Value + QLatin1Char(':') + QString::number(row.Hit);
        EXPECT_EQ(rows.join(QStringLiteral(" / ")), QString::fromUtf8(c.rows)) << c.condition;
        EXPECT_EQ(r.Own, c.own) << c.condition;
    }
}

TEST_F(RemainderFiltersTest, FitsCountsToASample)
{
    // Multiples of 3: 2 0 4 1; numbers ending in 0, anywhere and at the last position: 0 1 0 1.
    const TBatFltSet four =
        Sample({"03 06 11 13 14 16 19", "01 02 04 05 07 08 10", "03 06 09 12 13 14 16", "01 03 04 05 07 08 10"});
    struct Case {
        const char *filter;
        const char *lines;
        const TBatFltSet *sample;
        int rewritten;
        const char *fitted;
    } cases[] = {
        {"余数过滤", "E|0-1¶3/0:7¶10/0:5", &four, 2, "E|0-1¶3/0:0,1,2,4¶10/0:0,1"},
        {"定位余数过滤", "K|3/0,0,0,0,0,0,0:7¶D|10/,,,,,,0:1", &four, 2,
         "K|3/0,0,0,0,0,0,0:0,1,2,4¶D|10/,,,,,,0:0,1"},
        {"定位余数过滤", "K|9/1,,,:0", &four, 0, "K|9/1,,,:0"}, // does not prepare
        {"余数过滤", "3/0:7", nullptr, 0, "3/0:7"},               // an empty sample
    };
    const TBatFltSet none = Sample({});
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        QStringList lines = Text(c.lines).split(QStringLiteral("\r\n"));
        EXPECT_EQ(f->BatchFit(lines, c.sample ? *c.sample : none, TFilterContext{}), c.rewritten) << c.lines;
        EXPECT_EQ(lines.join(QStringLiteral("¶")), QString::fromUtf8(c.fitted)) << c.lines;
    }
}

TEST_F(RemainderFiltersTest, TheFilterSetCreatesThemByName)
{
    TFilterFactory set;
    for (const char *name : {"余数过滤", "定位余数过滤"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_TRUE(TFilterFactory::IsRegistered(n)) << name;
        TFilter *f = set.CreateByName(n);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->Name, n);
    }
}

} // namespace
