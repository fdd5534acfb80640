// The readers of condition-line parts: ranges with their length limit, and the list readers whose
// conversion errors become "does not read".
#include "CondParse.h"

#include <gtest/gtest.h>

namespace {

TEST(CondParse, MinMax)
{
    struct Case {
        const char *text;
        bool reads;
        int min;
        int max;
        int maxChars;
    } cases[] = {
        {"2-4", true, 2, 4, 10},
        {" 18-180", true, 18, 180, 10},
        {"0-1234567890123", true, 0, 1234567890, 10}, // at most ten characters after "-"
        {"0-12345", true, 0, 123, 3},
        {"5-1", true, 5, 1, 10},                    // read as it stands
        {"-4", false, 0, 0, 10},
        {"4-", false, 0, 0, 10},
        {"4", false, 0, 0, 10},
        {"a-4", false, 0, 0, 10},
        {"4-4x", false, 0, 0, 10},
        {"3-4-5", false, 0, 0, 10},
        {"", false, 0, 0, 10},
    };
    for (const Case &c : cases) {
        // min and max start at -7 so a successful read is seen to write both.
        int min = -7;
        int max = -7;
        // maxChars limits the characters read after the dash: with 3, 0-12345 reads max 123. A
        // leading space and a reversed pair are accepted; a missing half, a letter or a second
        // dash fails.
        EXPECT_EQ(CondParse::ReadMinMax(QString::fromLatin1(c.text), min, max, c.maxChars), c.reads) << c.text;
        if (c.reads) {
            EXPECT_EQ(min, c.min) << c.text;
            EXPECT_EQ(max, c.max) << c.text;
        }
    }
}

TEST(CondParse, FixedPointDecimals)
{
    struct Case {
        const char *text;
        std::optional<int64_t> value; // four decimals
    } cases[] = {
        {"5.0", 50000},
        {"20", 200000},
        {" 33.3333 ", 333333},
        {".5", 5000},
        {"7.", 70000},
        {"0.00005", 1},      // half rounds away from zero
        {"0.00004999", 0},   // only the first dropped digit decides
        {"-0.00005", -1},
        {"-12.25", -122500},
        {"+1", 10000},
        {"100.00009", 1000001},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5", std::nullopt},
        {"5%", std::nullopt},
        {"12345678901234", 123456789012340000},
        {"123456789012345", std::nullopt}, // beyond 14 integer digits
    };
    for (const Case &c : cases)
        EXPECT_EQ(CondParse::ReadFixed(QString::fromLatin1(c.text), 4), c.value) << c.text;
}

TEST(CondParse, SeparatorsAndPrefixes)
{
    QStringView head;
    QStringView rest;
    // SplitAt splits at the first separator, leaving later colons in rest; a leading separator
    // gives an empty head, and no separator returns false.
    ASSERT_TRUE(CondParse::SplitAt(u"YYnn:号码和值:1-2", u':', head, rest));
    EXPECT_EQ(head.toString(), QStringLiteral("YYnn"));
    EXPECT_EQ(rest.toString(), QStringLiteral("号码和值:1-2"));
    ASSERT_TRUE(CondParse::SplitAt(u":x", u':', head, rest));
    EXPECT_TRUE(head.isEmpty());
    EXPECT_FALSE(CondParse::SplitAt(u"YYnn", u':', head, rest));

    // TakePrefix matches case-sensitively and hands back the remainder.
    ASSERT_TRUE(CondParse::TakePrefix(u"LWR:20", u"LWR:", rest));
    EXPECT_EQ(rest.toString(), QStringLiteral("20"));
    EXPECT_FALSE(CondParse::TakePrefix(u"lwr:20", u"LWR:", rest)) << "letter case counts";
}

TEST(CondParse, ListsThatDoNotConvertGiveNothing)
{
    // Each number sets its bit, so 0, 1 and 3 give 0b1011; an empty item or a non-number reads
    // nothing.
    EXPECT_EQ(CondParse::ListToSet64(QStringLiteral("0,1,3"), u','), std::optional<TNumSet64>(0b1011));
    EXPECT_FALSE(CondParse::ListToSet64(QStringLiteral("0,x"), u','));
    EXPECT_FALSE(CondParse::ListToSet64(QStringLiteral("0,,1"), u','));

    // Each group becomes a set of its digits: 0 is bit 0, and 12 is bits 1 and 2.
    const std::optional<TArrModSet> groups = CondParse::DigitGroupsToSets(QStringLiteral("0,12"), u',');
    ASSERT_TRUE(groups);
    ASSERT_GE(groups->size(), 2u);
    EXPECT_EQ((*groups)[0], 1u);
    EXPECT_EQ((*groups)[1], 0b110u);
    EXPECT_FALSE(CondParse::DigitGroupsToSets(QStringLiteral("0,1a"), u','));

    // Numbers over 255 are dropped, so only 3 and 255 are set, but a non-number rejects the whole
    // list.
    const std::optional<TByteSet> bytes = CondParse::ParseByteSet(QStringLiteral("3,255,256"));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->test(3));
    EXPECT_TRUE(bytes->test(255));
    EXPECT_EQ(bytes->count(), 2u);
    EXPECT_FALSE(CondParse::ParseByteSet(QStringLiteral("3,x")));

    // Converts reports whether the callable runs without a conversion error.
    EXPECT_TRUE(CondParse::Converts([] {}));
    EXPECT_FALSE(CondParse::Converts([] { StrToInt(u"x"); }));
}

} // namespace
