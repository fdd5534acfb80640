// Filters whose lines a bet fits or not: 数字特征过滤 (feature patterns), 号码生克过滤 (a number A
// with or without a group B) and 差值组合过滤/和值组合过滤 (a pair of chosen positions whose
// difference or sum is in a list).
#include "ConditionTestSupport.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_CodeEigen.h"
#include "Filter_SubComb.h"
#include "Filter_Xsxk.h"
#include "TestSupport.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Adds nothing to ConditionFilterTest; the tests that check m_boxes expect no message box to have
// been raised while preparing or scoring.
class PatternFiltersTest : public ConditionFilterTest
{
};

// Each kind's feature string of two bets, written out by hand: a keep line with that string fits
// (score 0), and changing any one character makes it fail.
TEST_F(PatternFiltersTest, FeatureKindsOverNumbersAndTails)
{
    // bigCodeMin defaults to 16, the threshold the size rows assume; the one row that passes 15
    // shows that threshold moving 15 itself to big, turning 0001111 into 0011111.
    struct Case {
        const char *kind;
        const char *bet;
        const char *feature;
        int bigCodeMin = 16;
    } cases[] = {
        // 01 09 15 16 23 30 57: tails 1 9 5 6 3 0 7
        {"数字奇偶特征", "01 09 15 16 23 30 57", "1110101"},
        {"数字大小特征", "01 09 15 16 23 30 57", "0001111"}, // big from 16
        {"数字大小特征", "01 09 15 16 23 30 57", "0011111", 15},
        {"数字质合特征", "01 09 15 16 23 30 57", "1000101"}, // 01 and 57 count as prime
        {"数字012路特征", "01 09 15 16 23 30 57", "1001200"},
        {"尾数大小特征", "01 09 15 16 23 30 57", "0111001"},
        {"尾数012路特征", "01 09 15 16 23 30 57", "1020001"},
        {"尾数质合", "01 09 15 16 23 30 57", "1010101"},
        // 02 04 08 12 14 18 28: tails 2 4 8 2 4 8 8
        {"数字质合特征", "02 04 08 12 14 18 28", "1000000"},
        {"尾数大小特征", "02 04 08 12 14 18 28", "0010011"},
        {"尾数012路特征", "02 04 08 12 14 18 28", "2122122"},
        {"尾数质合", "02 04 08 12 14 18 28", "1001000"},
    };
    // Each case builds its own context, so a BigCodeMin set for one case never carries into the
    // next.
    for (const Case &c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        const QString feature = QString::fromLatin1(c.feature);
        const QString bet = QString::fromLatin1(c.bet);
        TFilterContext context = QlcContext();
        context.BigCodeMin = c.bigCodeMin;
        // A new filter is prepared for every line, so no set from an earlier call can remain; the
        // score is Calc's count of violated lines, 0 when the bet passes.
        const auto score = [&](const QString &line) {
            TCodeEigenFilter f;
            f.Condition = line;
            EXPECT_TRUE(f.PrepareFresh(context)) << line.toStdString();
            return f.Calc(bet);
        };
        // A keep line whose pattern is exactly the bet's feature string fits, so nothing is
        // violated.
        EXPECT_EQ(score(QStringLiteral("K|") + kind + QLatin1Char(':') + feature), 0) << c.kind << " " << c.bet;
        // The same pattern as a delete line fits as well, and a fitting delete line counts as one
        // violation.
        EXPECT_EQ(score(QStringLiteral("D|") + kind + QLatin1Char(':') + feature), 1) << c.kind << " " << c.bet;
        // Each position is swapped for each other digit, including 2 on the two-valued kinds: a
        // string of 7 characters gives 14 changed lines, and every one must make the keep line
        // fail, so every character is compared.
        for (qsizetype p = 0; p < feature.size(); ++p) {
            for (QChar other : {QLatin1Char('0'), QLatin1Char('1'), QLatin1Char('2')}) {
                if (other == feature[p])
                    continue;
                QString changed = feature;
                changed[p] = other;
                EXPECT_EQ(score(QStringLiteral("K|") + kind + QLatin1Char(':') + changed), 1)
                    << c.kind << " " << c.bet << " " << changed.toStdString();
            }
        }
    }
    // No case may have raised a message box.
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(PatternFiltersTest, Scores)
{
    // score is what Calc returns for the bet: violated lines counted, cut short by the stop rule
    // only for 号码生克过滤 without an own tolerance, which stops at 1 where E|0-9 counts 3.
    struct Case {
        const char *filter;
        const char *condition; // lines separated by "¶"
        const char *bet;
        int score;
    } cases[] = {
        // Feature patterns: bet 03 08 15 21 27 29 30, odd/even 1011110.
        {"数字特征过滤", "K|数字奇偶特征:*******", "03 08 15 21 27 29 30", 0}, // "*" only fits every bet
        {"数字特征过滤", "D|数字奇偶特征:*******", "03 08 15 21 27 29 30", 1},
        {"数字特征过滤", "K|数字奇偶特征:10*1", "03 08 15 21 27 29 30", 1},    // shorter than the bet: no fit
        {"数字特征过滤", "D|数字奇偶特征:10*1", "03 08 15 21 27 29 30", 0},
        {"数字特征过滤", "K|数字奇偶特征:1011110*", "03 08 15 21 27 29 30", 0}, // positions past the bet are not read
        {"数字特征过滤", "K|数字奇偶特征:1x11110", "03 08 15 21 27 29 30", 1},  // no number has "x"
        {"数字特征过滤", "d|数字奇偶特征:1011110", "03 08 15 21 27 29 30", 0},  // only "D" deletes
        // every line counts, the own tolerance off or not
        {"数字特征过滤", "D|数字奇偶特征:10*****¶K|数字大小特征:0******¶K|数字012路特征:2******",
         "03 08 15 21 27 29 30", 2},
        {"数字特征过滤", "E|0-9¶D|数字奇偶特征:10*****¶K|数字大小特征:0******¶K|数字012路特征:2******",
         "03 08 15 21 27 29 30", 2},
        {"数字特征过滤", "S|0-1¶K|数字奇偶特征:1011110¶K|数字奇偶特征:0******", "03 08 15 21 27 29 30", 1},

        // Generate and overcome: bet 03 08 15 21 27 29 30.
        {"号码生克过滤", "K|03生05 12 23", "03 08 15 21 27 29 30", 1}, // 03 without any B
        {"号码生克过滤", "K|03生05 08", "03 08 15 21 27 29 30", 0},
        {"号码生克过滤", "K|03克05 12 23", "03 08 15 21 27 29 30", 0},
        {"号码生克过滤", "K|03克30", "03 08 15 21 27 29 30", 1},
        {"号码生克过滤", "D|03生08", "03 08 15 21 27 29 30", 1},
        {"号码生克过滤", "D|03克08", "03 08 15 21 27 29 30", 0},
        {"号码生克过滤", "D|01生05", "03 08 15 21 27 29 30", 1}, // without A the bet fits both relations
        {"号码生克过滤", "D|01克08", "03 08 15 21 27 29 30", 1},
        {"号码生克过滤", "K|01生05", "03 08 15 21 27 29 30", 0},
        {"号码生克过滤", "K|ab生03", "03 08 15 21 27 29 30", 0},   // a key that is no number is never held
        {"号码生克过滤", "K|03生", "03 08 15 21 27 29 30", 1},     // no B number: 生 never holds
        // the count stops at the limit
        {"号码生克过滤", "K|03生05¶K|03克08¶K|08克15", "03 08 15 21 27 29 30", 1},
        {"号码生克过滤", "E|0-9¶K|03生05¶K|03克08¶K|08克15", "03 08 15 21 27 29 30", 3},

        // Pairs of chosen positions: bet 03 08 15 21 27 29 30.
        {"差值组合过滤", "K|YYnnnnn:VAL=05", "03 08 15 21 27 29 30", 0},
        {"差值组合过滤", "K|YYnnnnn:VAL=01", "03 08 15 21 27 29 30", 1},
        {"差值组合过滤", "D|YnYnnnn:VAL=02,04", "03 08 15 21 27 29 30", 0},
        {"差值组合过滤", "D|YnYnnnn:VAL=04,12", "03 08 15 21 27 29 30", 1},
        {"差值组合过滤", "D|Ynnnnnn:VAL=05", "03 08 15 21 27 29 30", 0}, // one position: never a pair
        {"差值组合过滤", "K|Ynnnnnn:VAL=05", "03 08 15 21 27 29 30", 1},
        // three positions 1, 4, 7: pairs 18, 27 and 9
        {"差值组合过滤", "K|YnnYnnY:VAL=09", "03 08 15 21 27 29 30", 0},
        {"差值组合过滤", "K|YnnYnnY:VAL=27", "03 08 15 21 27 29 30", 0},
        {"差值组合过滤", "K|YnnYnnY:VAL=18", "03 08 15 21 27 29 30", 0},
        {"差值组合过滤", "K|YnnYnnY:VAL=10,26", "03 08 15 21 27 29 30", 1},
        {"差值组合过滤", "K|nnnnnnnYY:VAL=01", "03 08 15 21 27 29 30", 1}, // positions past the bet
        {"差值组合过滤", "K|YY:VAL=05,,06 , 07", "03 08 15 21 27 29 30", 0}, // blank items skipped
        {"差值组合过滤", "K|YY:VAL=5", "03 08 15 21 27 29 30", 0},           // one digit reads too
        // every line counts
        {"差值组合过滤", "K|YYnnnnn:VAL=01¶D|YYnnnnn:VAL=05¶K|nnnnnYY:VAL=01", "03 08 15 21 27 29 30", 2},
        {"差值组合过滤", "E|0-0¶K|YYnnnnn:VAL=01¶D|YYnnnnn:VAL=05", "03 08 15 21 27 29 30", 2},
        // an own-tolerance line alone passes every bet; an "S" line is a condition line here
        {"差值组合过滤", "E|0-1", "03 08 15 21 27 29 30", 0},
        {"差值组合过滤", "S|0-3¶K|YYnnnnn:VAL=05", "03 08 15 21 27 29 30", 1},
        {"和值组合过滤", "D|nnnnnYY:VAL=59", "03 08 15 21 27 29 30", 1},
        {"和值组合过滤", "D|nnnnYY:VAL=60,61", "01 05 09 13 28 33", 1}, // 28 + 33
        {"和值组合过滤", "D|nnnnnYY:VAL=60,61", "01 05 09 13 28 33", 0}, // position 7 is past the bet
        {"和值组合过滤", "K|YY:VAL=05", "03 08 15 21 27 29 30", 1},     // 11, not the difference
        // sums of 100 or more
        {"和值组合过滤", "D|nnnnnYY:VAL=115", "01 05 09 13 28 55 60", 1},
        {"和值组合过滤", "D|YnnYnnn:VAL=100", "01 05 09 13 28 55 60", 0}, // 14, nor 10
        {"和值组合过滤", "D|YnnnnnY:VAL=100,61", "01 05 09 13 28 55 60", 1},
        {"和值组合过滤", "D|nnnnnYY:VAL=11", "01 05 09 13 28 55 60", 0},
    };
    // Text turns the ¶-separated lines into the condition's line breaks before the filter reads
    // them.
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        // A name the factory does not know would leave f empty; the assertion ends the test before
        // it is dereferenced.
        ASSERT_TRUE(f) << c.filter;
        f->Condition = Text(c.condition);
        // Every condition here must prepare; the bet reaches Calc as a Latin-1 string.
        ASSERT_TRUE(f->PrepareFresh(QlcContext())) << c.filter << " " << c.condition;
        EXPECT_EQ(f->Calc(QString::fromLatin1(c.bet)), c.score) << c.filter << " " << c.condition << " " << c.bet;
    }
    // No case may have raised a message box.
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(PatternFiltersTest, ConditionsThatDoNotPrepare)
{
    // One bad line among good ones fails the whole condition, and a lone own-tolerance line fails
    // for 数字特征过滤 while 差值组合过滤 prepares it and passes every bet.
    const std::pair<const char *, const char *> cases[] = {
        {"数字特征过滤", ""},
        {"数字特征过滤", "K|尾数质合特征:1******"}, // the program's other name for kind 6 is not read here
        {"数字特征过滤", "K|尾数奇偶特征:1******"},
        {"数字特征过滤", "K|数字奇偶特征"},         // no ":"
        {"数字特征过滤", "K|数字奇偶特征:1******¶D|大小:1"},
        {"数字特征过滤", "E|0-3"},
        {"号码生克过滤", ""},
        {"号码生克过滤", "K|03和05 12"},          // neither 生 nor 克
        {"号码生克过滤", "K|3生05"},
        {"号码生克过滤", "K|03"},
        {"号码生克过滤", "K|03生05¶D|05"},
        {"差值组合过滤", ""},
        {"差值组合过滤", "  "},
        {"差值组合过滤", "K|YYnnnnn:VAL=0x"},      // a value that is no number
        {"和值组合过滤", "K|YYnnnnn:VAL=05¶D|YnY:VAL=ab,05"},
        {"和值组合过滤", "K|YYnnnnn:VAL=5.5"},
    };
    for (const auto &[name, condition] : cases) {
        std::unique_ptr<TFilter> f = NewFilter(name);
        f->Condition = Text(condition);
        // Each of these conditions must fail to prepare.
        EXPECT_FALSE(f->PrepareFresh(QlcContext())) << name << " " << condition;
    }
}

TEST_F(PatternFiltersTest, PreparedLines)
{
    TCodeEigenFilter eigen;
    // A tolerance line, a short delete pattern and a keep pattern of 120 characters.
    eigen.Condition = Text("E|0-1¶D|尾数质合:1*0¶K|数字012路特征:") + QString(120, QLatin1Char('2'));
    ASSERT_TRUE(eigen.PrepareFresh(QlcContext()));
    // The E| line sets the tolerance and becomes no set, so three lines give two.
    ASSERT_EQ(eigen.EigenFltSets.size(), 2u);
    // 尾数质合 is kind 6 and 数字012路特征 kind 3.
    EXPECT_EQ(eigen.EigenFltSets[0].Kind, 6);
    EXPECT_EQ(eigen.EigenFltSets[0].Pattern, QStringLiteral("1*0"));
    EXPECT_TRUE(eigen.EigenFltSets[0].IsDelete);
    EXPECT_EQ(eigen.EigenFltSets[1].Kind, 3);
    // A pattern longer than 100 characters keeps only its first 100.
    EXPECT_EQ(eigen.EigenFltSets[1].Pattern, QString(100, QLatin1Char('2'))); // at most 100 characters
    EXPECT_FALSE(eigen.EigenFltSets[1].IsDelete);
    EXPECT_EQ(EigenFilterKindByName(QStringLiteral("尾数质合")), 6);
    // The lookup is exact: the longer name is unknown, which is why it fails to prepare above.
    EXPECT_EQ(EigenFilterKindByName(QStringLiteral("尾数质合特征")), -1);

    TXsxkFilter xsxk;
    // 克 is stored as relation 2 and 生 as relation 1; A and the B group stay as the text written.
    xsxk.Condition = Text("D|07克01 02 03¶K|12生30");
    ASSERT_TRUE(xsxk.PrepareFresh(QlcContext()));
    ASSERT_EQ(xsxk.XsxkFltSets.size(), 2u);
    EXPECT_TRUE(xsxk.XsxkFltSets[0].IsDelete);
    EXPECT_EQ(xsxk.XsxkFltSets[0].Relation, 2);
    EXPECT_EQ(xsxk.XsxkFltSets[0].CodeA, QStringLiteral("07"));
    // The B numbers are kept as the raw space-separated text, not split.
    EXPECT_EQ(xsxk.XsxkFltSets[0].CodesB, QStringLiteral("01 02 03"));
    EXPECT_EQ(xsxk.XsxkFltSets[1].Relation, 1);

    TSumCombFilter sum;
    EXPECT_EQ(sum.Name, QStringLiteral("和值组合过滤"));
    // Sum is 1 for the sum variant; the difference filter uses the same line matching with its own
    // flag.
    EXPECT_EQ(sum.Sum, 1);
    // Lines joined by ";" followed by the \x07 character instead of line breaks.
    sum.Condition = QStringLiteral("E|0-2;\x07") + QStringLiteral("D|YYn:VAL=01,100;\x07K|nn;\x07");
    ASSERT_TRUE(sum.PrepareFresh(QlcContext())); // the one-line form of plans
    EXPECT_TRUE(sum.OwnTolOn);
    // E|0-2 turns the own tolerance on with 2 as its maximum.
    EXPECT_EQ(sum.OwnMax, 2);
    ASSERT_EQ(sum.Sets.size(), 2u);
    EXPECT_TRUE(sum.Sets[0].IsDelete);
    EXPECT_EQ(sum.Sets[0].Mask, QStringLiteral("YYn"));
    EXPECT_EQ(sum.Sets[0].Values, QStringLiteral("01,100"));
    // A line with no ":" is still kept, with an empty mask and empty values.
    EXPECT_EQ(sum.Sets[1].Mask, QString()); // no ":"
    EXPECT_EQ(sum.Sets[1].Values, QString());
    // YYn takes 40 and 60; their sum 100 is in the list "01,100".
    EXPECT_TRUE(sum.LineMatches(QStringLiteral("40 60 01"), QStringLiteral("YYn"), QStringLiteral("01,100")));
    // 40 + 59 = 99 is in neither item.
    EXPECT_FALSE(sum.LineMatches(QStringLiteral("40 59 01"), QStringLiteral("YYn"), QStringLiteral("01,100")));
    // An item that is not a number never matches.
    EXPECT_FALSE(sum.LineMatches(QStringLiteral("40 60 01"), QStringLiteral("YYn"), QStringLiteral("1x")));
    TSubCombFilter sub;
    // 60 and 01 differ by 59, with the larger number first.
    EXPECT_TRUE(sub.LineMatches(QStringLiteral("40 60 01"), QStringLiteral("nYY"), QStringLiteral("59")));
}

TEST_F(PatternFiltersTest, ExplanationRows)
{
    struct Case {
        const char *filter;
        const char *condition;
        // For each line, Value tells whether the bet fits it (符合 or 不符合) and Hit whether the line
        // is violated: a fitting keep line has Hit 0, while a fitting delete line and a failing
        // keep line have Hit 1.
        std::vector<std::pair<const char *, int>> all; // every line: value, hit
    } cases[] = {
        {"数字特征过滤", "E|0-9¶K|数字奇偶特征:1011110¶D|数字奇偶特征:1******¶K|数字大小特征:1******",
         {{"符合", 0}, {"符合", 1}, {"不符合", 1}}},
        {"号码生克过滤", "K|03生05¶D|01克03¶K|08克15",
         {{"不符合", 1}, {"符合", 1}, {"不符合", 1}}},
        {"差值组合过滤", "D|YYnnnnn:VAL=05¶K|nnnnnYY:VAL=01¶K|YY:VAL=01",
         {{"符合", 1}, {"符合", 0}, {"不符合", 1}}},
    };
    const QString bet = QStringLiteral("03 08 15 21 27 29 30");
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f = NewFilter(c.filter);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(QlcContext()));
        // Lines holds the condition lines in order without the tolerance line, as the index match
        // against the rows shows; the cast assumes each of these filters derives from TSupFilter.
        const QStringList lines = static_cast<TSupFilter *>(f.get())->Lines;
        TDebugResult all;
        // With showAll each condition line gives one row.
        f->DebugBet(bet, true, all);
        ASSERT_EQ(all.Rows.size(), c.all.size()) << c.filter;
        int violated = 0;
        for (size_t i = 0; i < c.all.size(); ++i) {
            EXPECT_EQ(all.Rows[i].Line, lines[qsizetype(i)]) << c.filter;
            EXPECT_EQ(all.Rows[i].Value, QString::fromUtf8(c.all[i].first)) << c.filter << " " << i;
            EXPECT_EQ(all.Rows[i].Hit, c.all[i].second) << c.filter << " " << i;
            violated += c.all[i].second;
        }
        // Own counts every violation, so 号码生克过滤 reaches 3 here although its Calc stops at the
        // first.
        EXPECT_EQ(all.Own, violated) << c.filter; // counted in full, also where Calc stops
        TDebugResult some;
        // Without showAll only the violated rows are kept, each with Hit 1.
        f->DebugBet(bet, false, some);
        ASSERT_EQ(some.Rows.size(), size_t(violated)) << c.filter;
        for (const TOneDebugResult &row : some.Rows)
            EXPECT_EQ(row.Hit, 1);
        // Killed agrees with Test on the same bet.
        EXPECT_EQ(some.Killed, f->Test(bet)) << c.filter;
    }
}

TEST_F(PatternFiltersTest, HistoryLineOfTwoPositions)
{
    const QString draw = QStringLiteral("03 08 15 21 27 30");
    // The last argument 0 takes the difference of the two masked numbers (08 - 03 = 05); 1 takes
    // their sum (27 + 30 = 57), padded to two digits.
    EXPECT_EQ(SubCombHistoryLine(QStringLiteral("D|"), draw, QStringLiteral("YYnnnn"), 0), QStringLiteral("D|YYnnnn:VAL=05"));
    EXPECT_EQ(SubCombHistoryLine(QStringLiteral("K|"), draw, QStringLiteral("nnnnYY"), 1), QStringLiteral("K|nnnnYY:VAL=57"));
    // A sum of three digits is written out in full: 49 + 55 = 104.
    EXPECT_EQ(SubCombHistoryLine(QStringLiteral("K|"), QStringLiteral("01 02 49 55"), QStringLiteral("nnYY"), 1),
              QStringLiteral("K|nnYY:VAL=104"));
    // A mask must pick exactly two positions; three or one give no line.
    EXPECT_EQ(SubCombHistoryLine(QStringLiteral("K|"), draw, QStringLiteral("YYY"), 0), std::nullopt);
    EXPECT_EQ(SubCombHistoryLine(QStringLiteral("K|"), draw, QStringLiteral("Ynnnnnn"), 0), std::nullopt);
    EXPECT_EQ(SubCombHistoryLine(QStringLiteral("K|"), draw, QStringLiteral("nnnnnnYY"), 0), std::nullopt); // past the draw
    // Each Y takes the feature character at its own position; n positions and positions beyond the
    // feature become "*".
    EXPECT_EQ(EigenPatternOf(QStringLiteral("1011"), QStringLiteral("YnYnYY")), QStringLiteral("1*1***"));
}

} // namespace
