/*
 * Checks TLotFunc's helpers for digit, character and code text against fixed expected values, one
 * test per group of helpers. Each test builds its own inputs and shares no state with the others,
 * so the tests can run in any order.
 */
#include "LotFunc.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(LotFunc, TailPatternHits)
{
    // The expected counts pair the i-th comma item with the i-th digit and count each character of
    // the item that is the digit or "*". For "0,*,59" on "125" that gives 0 + 1 + 1 = 2.
    struct Case { QString digits; QString patterns; int hits; };
    const Case cases[] = {
        {QStringLiteral("125"), QStringLiteral("1,2,5"), 3},
        {QStringLiteral("125"), QStringLiteral("0,*,59"), 2},
        {QStringLiteral("125"), QStringLiteral("11,2"), 3},  // an item holding the digit twice
        {QStringLiteral("125"), QStringLiteral("1*"), 2},    // digit and "*" in one item
        {QStringLiteral("125"), QStringLiteral("1"), 1},     // later digits add nothing
        {QString(), QStringLiteral("1,2"), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TLotFunc::TailPatternHits(c.digits, c.patterns), c.hits) << qPrintable(c.patterns);
}

TEST(LotFunc, CharacterRoutines)
{
    // UniqueSortedChars drops the repeated 9 and 3, while SortChars keeps them.
    EXPECT_EQ(TLotFunc::UniqueSortedChars(u"93193"), QStringLiteral("139"));
    EXPECT_EQ(TLotFunc::SortChars(u"93193"), QStringLiteral("13399"));
    EXPECT_EQ(TLotFunc::SortChars(u""), QString());
}

TEST(LotFunc, FindText)
{
    struct Case { QString sub; QString text; int start; int at; };
    // Positions are one-based and 0 means not found. In "01 05 07 05" the two "05" start at 4 and
    // 10, so a start of 11 finds nothing.
    const Case cases[] = {
        {QStringLiteral("05"), QStringLiteral("01 05 07 05"), 5, 10},
        {QStringLiteral("05"), QStringLiteral("01 05 07 05"), 1, 4},
        {QStringLiteral("05"), QStringLiteral("01 05 07 05"), -3, 4}, // below 1 counts as 1
        {QStringLiteral("05"), QStringLiteral("01 05 07 05"), 11, 0},
        {QString(), QStringLiteral("01"), 1, 0},
        {QStringLiteral("09"), QStringLiteral("01 05"), 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TLotFunc::FindTextFrom(c.sub, c.text, c.start), c.at) << c.start;
    EXPECT_EQ(TLotFunc::FindText(u"07", u"01 05 07 05"), 7);
}

TEST(LotFunc, NumberRangeList)
{
    // Both bounds are included, so bounds given in reverse order give an empty string.
    EXPECT_EQ(TLotFunc::NumberRangeList(3, 6, u","), QStringLiteral("3,4,5,6"));
    EXPECT_EQ(TLotFunc::NumberRangeList(-1, 1, u" "), QStringLiteral("-1 0 1"));
    EXPECT_EQ(TLotFunc::NumberRangeList(6, 3, u","), QString());
    EXPECT_EQ(TLotFunc::NumberRangeList(4, 4, u","), QStringLiteral("4"));
}

TEST(LotFunc, MaskToFlags)
{
    std::array<bool, 7> flags{};
    // Only a capital "Y" counts, so "yY" gives 1. The second call also clears every flag past its
    // two characters.
    EXPECT_EQ(TLotFunc::MaskToFlags(u"YnYYYYYY", flags), 6); // the eighth character is not read
    EXPECT_EQ(flags, (std::array<bool, 7>{true, false, true, true, true, true, true}));
    EXPECT_EQ(TLotFunc::MaskToFlags(u"yY", flags), 1);
    EXPECT_EQ(flags, (std::array<bool, 7>{false, true, false, false, false, false, false}));
}

TEST(LotFunc, CodeTextRoutines)
{
    EXPECT_EQ(TLotFunc::TailDigits(u"01 12 25"), QStringLiteral("125"));
    EXPECT_EQ(TLotFunc::TailDigits(u""), QString());
    // Blanks around the codes add no code.
    EXPECT_EQ(TLotFunc::CodeCountOf(u" 01 02 03 "), 3);
    EXPECT_EQ(TLotFunc::CodeToBytes(u"07 12"), (TByteArrayChip{7, 12}));
}

} // namespace
