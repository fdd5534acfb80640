#include "ChipResult.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    QString in;
    QString out;
};

TEST(ChipResult, SeparatedToCompact)
{
    const TextCase cases[] = {
        {QStringLiteral("1 23 45678"), QStringLiteral("1(23)45678")}, // five and more stay a row of positions
        {QStringLiteral("1  2"), QStringLiteral("1#2")},              // two separators in a row
        {QStringLiteral("1,23-456_7"), QStringLiteral("1(23)(456)7")},
        {QStringLiteral("12345"), QStringLiteral("12345")},
        {QStringLiteral("1234 5"), QStringLiteral("(1234)5")},
        {QString(), QStringLiteral("#")},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(TChipResult::SeparatedToCompact(c.in), c.out) << qPrintable(c.in);
}

TEST(ChipResult, CompactAndCommaForms)
{
    const TextCase toComma[] = {
        {QStringLiteral("(13)2#"), QStringLiteral("13,2,#")},
        {QStringLiteral("(135)2#4"), QStringLiteral("135,2,#,4")},
        {QStringLiteral("1,2"), QStringLiteral("1,2")}, // already in comma form
        {QStringLiteral("5"), QStringLiteral("5")},
        {QStringLiteral("x(1*)"), QStringLiteral("1*")},
        {QString(), QString()},
    };
    for (const TextCase &c : toComma)
        EXPECT_EQ(TChipResult::CompactToComma(c.in), c.out) << qPrintable(c.in);

    const TextCase toCompact[] = {
        {QStringLiteral("135,2,,4"), QStringLiteral("(135)2#4")},
        {QStringLiteral("135, 2 , ,4+07"), QStringLiteral("(135)2#4+07")},
        {QStringLiteral("1234"), QStringLiteral("1234")}, // no "," in front of "+": unchanged
        {QStringLiteral("12+3,4"), QStringLiteral("12+3,4")},
    };
    for (const TextCase &c : toCompact)
        EXPECT_EQ(TChipResult::CommaToCompact(c.in), c.out) << qPrintable(c.in);

    const QStringList positions = {QStringLiteral("135"), QStringLiteral("2"), QStringLiteral("#"), QStringLiteral("4")};
    EXPECT_EQ(TChipResult::CompactToPositions(u"(135)2#4"), positions);
    EXPECT_EQ(TChipResult::CompactToPositions(u"135,2,#,4"), positions);
    EXPECT_EQ(TChipResult::CompactToArray(u"(135)2#4"),
              (QStringList{QStringLiteral("135"), QStringLiteral("2"), QString(), QStringLiteral("4")}));
}

TEST(ChipResult, PositionalCounts)
{
    EXPECT_EQ(TChipResult::PositionMismatchCount(u"(13)2#4", u"3,5,1,4"), 2);
    EXPECT_EQ(TChipResult::PositionMismatchCount(u"1234", u"12"), 2); // positions past B stay mismatched

    struct Case { QString a; QString b; int miss; int hit; };
    const Case cases[] = {
        {QStringLiteral("1234"), QStringLiteral("1234"), 0, 4},
        {QStringLiteral("1*35"), QStringLiteral("1234"), 1, 3},
        {QStringLiteral("12"), QStringLiteral("1234"), 2, 2}, // past the end of A nothing is hit
        {QStringLiteral("1234"), QString(), 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TChipResult::MissCount(c.a, c.b), c.miss) << qPrintable(c.a);
        EXPECT_EQ(TChipResult::HitCountWild(c.a, c.b), c.hit) << qPrintable(c.a);
    }
    EXPECT_EQ(TChipResult::MaskedHitCount(u"1*35", u"1234", u"YnYY"), 2);
    EXPECT_EQ(TChipResult::MaskedHitCount(u"1*35", u"1234", u"Y"), 1);

    EXPECT_TRUE(TChipResult::MatchPattern(u"1*3", u"123"));
    EXPECT_TRUE(TChipResult::MatchPattern(u"1*3", u"1,,"));
    EXPECT_FALSE(TChipResult::MatchPattern(u"1*3", u"124"));
    EXPECT_FALSE(TChipResult::MatchPattern(u"1*3", u"12")); // shorter bet
    EXPECT_TRUE(TChipResult::MatchPattern(u"", u"9"));
    EXPECT_EQ(TChipResult::ValidateCodeText(u"x"), QString());
}

} // namespace
