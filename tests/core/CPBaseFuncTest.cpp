/*
 * Google Test cases that pin down TCPBaseFunc's helpers. They cover counting and picking
 * blank-separated codes, reading code text into bytes and 64-bit number sets, writing flag tables
 * back to code text, masked counting, counting shared values, remainder and range counts, and
 * building a core range from a histogram. Table-driven cases put each input into the failure
 * message, so a failing row can be identified. The tests share no state.
 */
#include "CPBaseFunc.h"
#include "StrConv.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected set by setting bit n for each number n, so {1, 2} gives 6. Numbers must lie
// in 0..63, because shifting a 64-bit one by 64 or more is undefined; repeats are harmless.
TNumSet64 SetOf(std::initializer_list<int> numbers)
{
    TNumSet64 set = 0;
    for (int n : numbers)
        set |= TNumSet64(1) << n;
    return set;
}

// CodeCountOf ignores outer blanks, and CodeAt is 1-based, so position 2 of "01 05 12" is "05".
TEST(CPBaseFunc, CodeCountAndCodeAt)
{
    struct Case { QString code; int count; };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("01"), 1},
        {QStringLiteral("01 02 03"), 3},
        {QStringLiteral("  01 02 03  "), 3},
        {QStringLiteral("01 02 03 + 04"), 4}, // " + " takes the place of one separator
        {QStringLiteral("01 02 03 04 05 06 07 08 09"), 9},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TCPBaseFunc::CodeCountOf(c.code), c.count) << qPrintable(c.code);

    EXPECT_EQ(TCPBaseFunc::CodeAt(u"01 05 12", 2), QStringLiteral("05"));
    EXPECT_EQ(TCPBaseFunc::CodeAt(u"01 05 12", 3), QStringLiteral("12"));
    EXPECT_EQ(TCPBaseFunc::CodeAt(u"01 05 12", 4), QString());
    // Position 0 falls outside the 1-based range and gives an empty string, just like position 4.
    EXPECT_EQ(TCPBaseFunc::CodeAt(u"01 05 12", 0), QString());
}

TEST(CPBaseFunc, CodeToBytes)
{
    // Each code is read as two characters followed by one separator, so a trailing blank adds no
    // byte.
    EXPECT_EQ(TCPBaseFunc::CodeToBytes(u"01 05 12 30"), (TByteArrayChip{1, 5, 12, 30}));
    EXPECT_EQ(TCPBaseFunc::CodeToBytes(u"01 05 12 "), (TByteArrayChip{1, 5, 12}));
    EXPECT_EQ(TCPBaseFunc::CodeToBytes(u""), TByteArrayChip{});
    // Leading blanks are not skipped: " 01 02" reads the pairs " 0" and " 0".
    EXPECT_EQ(TCPBaseFunc::CodeToBytes(u" 01 02"), (TByteArrayChip{0, 0}));
    // Pairs that are not numbers raise.
    for (const char16_t *bad : {u"01 x2", u"01 02 0a", u"** 02", u"1 2 3"})
        EXPECT_THROW(TCPBaseFunc::CodeToBytes(bad), EConvertError) << QString::fromUtf16(bad).toStdString();
}

TEST(CPBaseFunc, ParseNumSet)
{
    // Only 0..63 fit the set, so 64, -1 and 100 are dropped without error. An empty item, an empty
    // text or a non-number throws instead.
    EXPECT_EQ(TCPBaseFunc::ParseNumSet(QStringLiteral("01 02 64"), QLatin1Char(' ')), SetOf({1, 2}));
    EXPECT_EQ(TCPBaseFunc::ParseNumSet(QStringLiteral("0,63,-1,100"), QLatin1Char(',')), SetOf({0, 63}));
    EXPECT_THROW(TCPBaseFunc::ParseNumSet(QStringLiteral("1,,2"), QLatin1Char(',')), EConvertError);
    EXPECT_THROW(TCPBaseFunc::ParseNumSet(QString(), QLatin1Char(',')), EConvertError);
    EXPECT_THROW(TCPBaseFunc::ParseNumSet(QStringLiteral("1,a"), QLatin1Char(',')), EConvertError);
}

TEST(CPBaseFunc, FlagsToCode)
{
    // Starts with all entries zero. Index i stands for code i+1, so indexes 0, 9 and 59 give "01
    // 10 60". Any nonzero entry counts as set, which is why 7 behaves like 1.
    TFlagTable flags{};
    EXPECT_EQ(TCPBaseFunc::FlagsToCode(flags), QString());
    flags[0] = 1;
    flags[9] = 1;
    flags[59] = 7;
    EXPECT_EQ(TCPBaseFunc::FlagsToCode(flags), QStringLiteral("01 10 60"));
}

// The number frames' selection texts: typed digits read in pairs, code items split at blanks, both
// back to a code text through FlagsToCode.
TEST(CPBaseFunc, FrameSelectionTexts)
{
    // Both expected texts come out of FlagsToCode, so they are sorted and free of repeats. In "1 2
    // 3" the digits 123 make the single pair "12", and the lone 3 is dropped.
    struct Case { const char *text; const char *byPairs; const char *byItems; };
    const Case cases[] = {
        {"01 05 12", "01 05 12", "01 05 12"},
        {"010512", "01 05 12", ""},              // one item, 10512, beyond 60
        {"01,05,12", "01 05 12", ""},            // not blank-separated
        {"12 05 01 05", "01 05 12", "01 05 12"}, // any order, repeats once
        {"1 2 3", "12", "01 02 03"},             // a last single digit is left out
        {"00 61 60 x7", "60", "60"},             // 0, 61 and what is no number passed over
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TCPBaseFunc::FlagsToCode(TCPBaseFunc::DigitPairFlags(text)), QString::fromUtf8(c.byPairs)) << c.text;
        EXPECT_EQ(TCPBaseFunc::FlagsToCode(TCPBaseFunc::CodeItemFlags(text)), QString::fromUtf8(c.byItems)) << c.text;
    }
    // Only ASCII digits are kept: the full-width three is dropped, along with the letter, signs
    // and blanks.
    EXPECT_EQ(TCPBaseFunc::DigitsOnly(QStringLiteral("a0-1 +2３")), QStringLiteral("012"));
    // Valid codes are 1..60.
    EXPECT_FALSE(TCPBaseFunc::IsValidCode(0));
    EXPECT_TRUE(TCPBaseFunc::IsValidCode(60));
    EXPECT_FALSE(TCPBaseFunc::IsValidCode(61));
}

TEST(CPBaseFunc, CountValue)
{
    const TByteArrayChip items{3, 5, 3, 3, 9};
    EXPECT_EQ(TCPBaseFunc::CountValue(items, 3), 3);
    // A position is counted only if its mask letter is 'Y'. The 3s sit at positions 0, 2 and 3,
    // and "YnnY" selects only 0 and 3.
    EXPECT_EQ(TCPBaseFunc::CountValueMasked(items, 3, u"YnnY"), 2); // position 3 unselected, 5 past the mask
    EXPECT_EQ(TCPBaseFunc::CountValue(u"1012", '1'), 2);
    EXPECT_EQ(TCPBaseFunc::CountValueMasked(u"1012", '1', u"nnY"), 1);
}

TEST(CPBaseFunc, CommonCount)
{
    const TByteArrayChip a{1, 5, 9, 12, 20};
    const TByteArrayChip b{2, 5, 12, 20, 30};
    // lastA and lastB are inclusive last indexes. The mask is read against A's positions: 12 sits
    // at B's position 2, which is marked 'n', yet still counts because it is at A's position 3.
    struct Case { int lastA; int lastB; QString mask; int hits; };
    const Case cases[] = {
        {4, 4, QString(), 3},           // 5, 12, 20
        {2, 4, QString(), 1},           // only 1, 5, 9 of A
        {4, 2, QString(), 2},           // only 2, 5, 12 of B
        {4, 4, QStringLiteral("YnnYY"), 2}, // 5 unselected
        {99, 99, QString(), 3},         // last indexes past the arrays are clamped
        {-1, 4, QString(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TCPBaseFunc::CommonCount(a, c.lastA, b, c.lastB, c.mask), c.hits)
            << c.lastA << " " << c.lastB << " " << qPrintable(c.mask);
    // With no mask given, the result matches the empty-mask case.
    EXPECT_EQ(TCPBaseFunc::CommonCount(a, 4, b, 4), 3);
}

TEST(CPBaseFunc, RemainderCountAndCountInRange)
{
    const TByteArrayChip bet{3, 5, 6, 16, 17, 24, 36};
    // Counts the values at positions 0..last whose remainder by the divisor is in the bit set;
    // 0x0001 holds only remainder 0.
    EXPECT_EQ(TCPBaseFunc::RemainderCount(bet, 6, 3, 0x0001), 4); // 3, 6, 24, 36
    EXPECT_EQ(TCPBaseFunc::RemainderCount(bet, 2, 3, 0x0001), 2); // positions 0..2 only
    // Remainders 16..19 are never members of a 16-bit set: 16, 17, 36 do not count.
    EXPECT_EQ(TCPBaseFunc::RemainderCount(bet, 6, 20, 0xFFFF), 4);
    // A divisor of 0 yields 0.
    EXPECT_EQ(TCPBaseFunc::RemainderCount(bet, 6, 0, 0xFFFF), 0);
    // A last index past the end is clamped to the array.
    EXPECT_EQ(TCPBaseFunc::RemainderCount(bet, 40, 3, 0x0001), 4);

    // The bounds are inclusive, so 5, 6, 16 and 17 count.
    EXPECT_EQ(TCPBaseFunc::CountInRange(bet, 6, 5, 17, u"YYYYYYY"), 4);
    // The mask selects positions 0, 2, 4 and 6; of the values there, only 6 and 17 lie within
    // 5..17.
    EXPECT_EQ(TCPBaseFunc::CountInRange(bet, 6, 5, 17, u"YnYnYnY"), 2); // 3, 6, 17, 36 selected
    EXPECT_EQ(TCPBaseFunc::CountInRange(bet, 6, 5, 17, u""), 0);
}

TEST(CPBaseFunc, CoreRange)
{
    // The histogram is indexed by value. Mode 0 writes "lo-hi", and mode 1 lists the values. In
    // the first row the total is 24, values 2..4 hold 5+9+5 = 19, and that covers at least 0.75 of
    // the total.
    struct Case { TArrInteger histogram; int mode; double share; QString range; };
    const Case cases[] = {
        {{0, 2, 5, 9, 5, 2, 1}, 0, 0.75, QStringLiteral("2-4")},
        {{0, 2, 5, 9, 5, 2, 1}, 1, 0.75, QStringLiteral("2,3,4")},
        {{}, 0, 0.9, QString()},
        {{0, 0, 0}, 0, 0.9, QString()},
        {{0, 0, 0, 0, 0, 0, 0, 4}, 0, 0.0001, QStringLiteral("7-7")},
        {{0, 0, 0, 0, 0, 0, 0, 4}, 0, 0.5, QStringLiteral("7-7")},
        {{0, 0, 0, 0, 0, 0, 0, 4}, 0, 1.0, QStringLiteral("7-7")},
        {{0, 0, 0, 0, 0, 0, 0, 4}, 0, 0.0, QString()}, // the single entry is trimmed away
        {{1, 1, 1, 1}, 0, 0.5, QStringLiteral("1-2")},  // stops when the share is met exactly
        {{1, 1, 1, 1}, 0, 0.75, QStringLiteral("1-3")},
        {{3, 0, 0, 1, 0, 3}, 1, 0.8, QStringLiteral("0,3,5")}, // mode 1 lists only filled values
    };
    for (const Case &c : cases) {
        // Presetting the text proves that CoreRange overwrites it, and also clears it when no
        // range results.
        QString range = QStringLiteral("stale");
        TCPBaseFunc::CoreRange(c.histogram, c.mode, c.share, range);
        EXPECT_EQ(range, c.range) << c.histogram.size() << " " << c.share;
    }
}

} // namespace
