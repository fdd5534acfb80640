// The masks, positional lines, de-duplication and single-bet picking of the history-condition
// generators.

#include "HisCondGen.h"

#include <gtest/gtest.h>

using namespace HisCondGen;

TEST(HisCondGen, FixedMaskMarksCheckedPositions)
{
    EXPECT_EQ(FixedMask({true, false, true, false, false, false, false}), QStringLiteral("YnYnnnn"));
    EXPECT_EQ(FixedMask({}), QString());
}

TEST(HisCondGen, RunsOfEveryLength)
{
    struct Case {
        int positions, count;
        QStringList masks;
    };
    const Case cases[] = {
        {7, 1, {"Ynnnnnn", "nYnnnnn", "nnYnnnn", "nnnYnnn", "nnnnYnn", "nnnnnYn", "nnnnnnY"}},
        {7, 2, {"YYnnnnn", "nYYnnnn", "nnYYnnn", "nnnYYnn", "nnnnYYn", "nnnnnYY"}},
        {7, 6, {"YYYYYYn", "nYYYYYY"}},
        {7, 7, {"YYYYYYY"}},
        {7, 8, {}}, // one longer than the bet
        {7, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunMasks(c.positions, c.count), c.masks) << c.positions << " " << c.count;
    for (int count = 1; count <= 7; ++count)
        EXPECT_EQ(RunMasks(7, count).size(), 7 - count + 1);
}

TEST(HisCondGen, SubsetsInEnumeratorOrder)
{
    EXPECT_EQ(SubsetMasks(4, 2), (QStringList{"YYnn", "YnYn", "YnnY", "nYYn", "nYnY", "nnYY"}));
    EXPECT_EQ(SubsetMasks(7, 2).size(), 21);
    EXPECT_EQ(SubsetMasks(7, 7), QStringList{"YYYYYYY"});
    EXPECT_EQ(SubsetMasks(7, 3).first(), QStringLiteral("YYYnnnn"));
    EXPECT_EQ(SubsetMasks(7, 3).last(), QStringLiteral("nnnnYYY"));
    EXPECT_TRUE(SubsetMasks(7, 8).isEmpty());
}

TEST(HisCondGen, PositionalLinesInTheThreeDigitModes)
{
    const QString draw = QStringLiteral("01 05 09 12 18 22 29");
    const QString mask = QStringLiteral("YnYnnnn");
    EXPECT_EQ(MaskedLine("D|", draw, mask, TDigitMode::Whole), QStringLiteral("D|01 ** 09 ** ** ** **"));
    EXPECT_EQ(MaskedLine("D|", draw, mask, TDigitMode::Units), QStringLiteral("D|*1 ** *9 ** ** ** **"));
    EXPECT_EQ(MaskedLine("D|", draw, mask, TDigitMode::Tens), QStringLiteral("D|0* ** 0* ** ** ** **"));
    EXPECT_EQ(MaskedLine("K|", draw, QStringLiteral("nnnnnYY"), TDigitMode::Whole),
              QStringLiteral("K|** ** ** ** ** 22 29"));
    EXPECT_EQ(MaskedLine("D|", QString(), mask, TDigitMode::Whole), QString());
}

TEST(HisCondGen, RemoveDuplicatesIgnoresCaseAndKeepsFirst)
{
    EXPECT_EQ(RemoveDuplicates({"D|ab", "K|x", "d|AB", "D|ab", "K|y"}), QStringLiteral("D|ab\r\nK|x\r\nK|y\r\n"));
    EXPECT_EQ(RemoveDuplicates({"d|AB", "D|ab"}), QStringLiteral("d|AB\r\n"));
    EXPECT_EQ(RemoveDuplicates({}), QString());
}

TEST(HisCondGen, SingleBetsOfZoneAOnly)
{
    const QStringList lines = {"01 02 03 04 05 06 07", " 24 25 26 27 28 29 30 ", "01 02 03 04 05 06 07 + 08",
                               "01 02 03", "ab cd ef gh ij kl mn", "01 02 03 04 05 06 07 08", ""};
    EXPECT_EQ(SingleBets(lines, 7), (QStringList{"01 02 03 04 05 06 07", "24 25 26 27 28 29 30"}));
}
