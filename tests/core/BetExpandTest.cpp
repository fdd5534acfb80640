/*
 * Checks TBetExpand's bet counts and its expansion into single bets, both as a list and as bytes
 * written to a device.
 */
#include "BetExpand.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The pick count is an argument: the same code stands for other bets under another lottery.
TEST(BetExpand, CountsFollowThePickCount)
{
    // The counts agree with C(numbers, pick) times the numbers after "+": C(9,7)=36, C(9,5)=126,
    // C(8,7)×3=24, C(5,5)×2=2. Six numbers cannot make a bet of seven, and an empty text counts 0.
    struct Case { QString code; int pick; int64_t count; };
    const Case cases[] = {
        {QStringLiteral("01 02 03 04 05 06 07 08 09"), 7, 36},
        {QStringLiteral("01 02 03 04 05 06 07 08 09"), 5, 126},
        {QStringLiteral("01 02 03 04 05 06"), 7, 0},
        {QStringLiteral("01 02 03 04 05 06 07 08 + 09 10 11"), 7, 24},
        {QStringLiteral("01 02 03 04 05 + 06 07"), 5, 2},
        {QString(), 7, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TBetExpand::BetCount(c.code, c.pick), c.count) << qPrintable(c.code) << " pick " << c.pick;
}

TEST(BetExpand, ExpandsIntoBetsOfThePickCount)
{
    QStringList out;
    // C(6,5)=6 bets from the first line plus one from the second make 7, so out.at(5) is the first
    // line's last bet.
    EXPECT_EQ(TBetExpand::ExpandToSingles({QStringLiteral("01 02 03 04 05 06"), QStringLiteral("07 08 09 10 11")}, out, 5), 7);
    ASSERT_EQ(out.size(), 7);
    EXPECT_EQ(out.first(), QStringLiteral("01 02 03 04 05"));
    EXPECT_EQ(out.at(5), QStringLiteral("02 03 04 05 06"));
    EXPECT_EQ(out.last(), QStringLiteral("07 08 09 10 11"));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(TBetExpand::ExpandToStream(QStringLiteral("01 02 03 04 05 06"), buffer, 5), 6);
    // Each bet is 5 two-digit numbers and 4 blanks, so 14 bytes, written back to back with no
    // separator: 6×14 = 84.
    EXPECT_EQ(buffer.data().size(), 6 * 14);
    EXPECT_TRUE(buffer.data().startsWith("01 02 03 04 0501 02 03 04 06"));
}

} // namespace
