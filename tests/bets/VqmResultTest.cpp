/*
 * Checks the bet-text helpers of TVqmResult against the 七乐彩 fixture: splitting a bet at "+",
 * turning number texts into byte lists, 64-bit sets and flag tables and back, tail-digit counts,
 * per-position comparisons, hit and miss counts, prize texts, bet counts and validation messages.
 * Each test is a table of cases or a run of direct expectations, and no test depends on another.
 * Only the bet-count and validation checks pass the lottery, so only they depend on its range and
 * bet size.
 */
#include "StrConv.h"
#include "QlcLottery.h"
#include "TestSupport.h"
#include "VqmResult.h"

#include <gtest/gtest.h>

namespace {

// 七乐彩: one zone 01..30, 7 numbers per bet.
class VqmResultTest : public ::testing::Test
{
protected:
    // Gives the range 01..30 and the seven numbers per bet that BetCountOf and ValidateCodeText
    // use, as the 36 of C(9,7) and the "大于30" message show.
    const TLotteryInfo m_lottery = QlcLottery();
};

TEST_F(VqmResultTest, SplitZones)
{
    struct Case { QString text; bool ok; QString front; QString back; };
    const Case cases[] = {
        {QStringLiteral("01 02 03 04 05 06 + 07"), true, QStringLiteral("01 02 03 04 05 06"), QStringLiteral("07")},
        {QStringLiteral(" 01 02 "), true, QStringLiteral("01 02"), QString()},
        {QStringLiteral("01+"), true, QStringLiteral("01"), QString()},
        {QStringLiteral("   "), false, QString(), QString()},
        {QString(), false, QString(), QString()},
    };
    for (const Case &c : cases) {
        // Preset to non-empty values so the expectations prove SplitZones clears both outputs
        // itself, even when it returns false for blank or empty text.
        QString front = QStringLiteral("x");
        QString back = QStringLiteral("y");
        EXPECT_EQ(TVqmResult::SplitZones(c.text, front, back), c.ok) << qPrintable(c.text);
        EXPECT_EQ(front, c.front) << qPrintable(c.text);
        EXPECT_EQ(back, c.back) << qPrintable(c.text);
    }
    QString front, back;
    // Guards a cap on the back zone: 151 characters follow "+", yet only 99 nines come back.
    TVqmResult::SplitZones(QStringLiteral("01 + ") + QString(150, QLatin1Char('9')), front, back);
    EXPECT_EQ(back.size(), 99); // 100 characters after "+", the blank among them
}

TEST_F(VqmResultTest, NumberTexts)
{
    EXPECT_EQ(TVqmResult::BytesToCodes({1, 5, 30}), QStringLiteral("01 05 30"));
    EXPECT_EQ(TVqmResult::BytesToCodes({}), QString());
    EXPECT_EQ(TVqmResult::CodesToBytes(u"01 05 30"), (TByteArrayChip{1, 5, 30}));
    // Bit n stands for number n; 64 and 99 do not fit in the 64-bit word and are dropped, while 63
    // is kept.
    EXPECT_EQ(TVqmResult::CodesToSet64(u"01 05 63 64 99"), (1ull << 1) | (1ull << 5) | (1ull << 63));
    EXPECT_EQ(TVqmResult::ListToSet64(QStringLiteral("1,5,70"), QLatin1Char(',')), (1ull << 1) | (1ull << 5));
    // An empty list throws rather than yielding an empty set.
    EXPECT_THROW(TVqmResult::ListToSet64(QString(), QLatin1Char(',')), EConvertError);

    const TFlagTable flags = TVqmResult::CodesToFlags(u"03 00 61 60"); // 0 and 61 have no flag
    EXPECT_EQ(TVqmResult::FlagsToCodes(flags), QStringLiteral("03 60"));
    // AddCodeFlags adds to the copy's existing flags, and FlagsToCodes still lists them in
    // ascending order.
    TFlagTable more = flags;
    TVqmResult::AddCodeFlags(u"01", more);
    EXPECT_EQ(TVqmResult::FlagsToCodes(more), QStringLiteral("01 03 60"));

    EXPECT_EQ(TVqmResult::RangeCodes(8, 11), QStringLiteral("08 09 10 11"));
    // Both ends are inclusive, so a start past the end gives an empty text.
    EXPECT_EQ(TVqmResult::RangeCodes(3, 2), QString());
    EXPECT_EQ(TVqmResult::UnionCodes(u"01 05 09", u"02 05 30"), QStringLiteral("01 02 05 09 30"));
    EXPECT_EQ(TVqmResult::DifferenceCodes(u"01 05 09", u"02 05 30"), QStringLiteral("01 09"));
    EXPECT_EQ(TVqmResult::UnionCodes(u"", u"77"), QString());
}

TEST_F(VqmResultTest, LastDigits)
{
    // TailDigits lists each last digit once, in the order first seen: 01 and 11 give 1, 25 and 35
    // give 5, 40 gives 0, hence "150".
    const TByteArrayChip bet{1, 11, 25, 35, 40};
    EXPECT_EQ(TVqmResult::TailDigits(bet), QStringLiteral("150"));
    EXPECT_EQ(TVqmResult::CountTailsIn(u"15", bet, false), 2); // 1 and 5 once each
    // With true every number counts: 01, 11, 25 and 35 end in 1 or 5, giving 4.
    EXPECT_EQ(TVqmResult::CountTailsIn(u"15", bet, true), 4);
    EXPECT_EQ(TVqmResult::CountTailsIn(u"", bet, true), 0);
    EXPECT_EQ(TVqmResult::MissingDigits(u"13579"), QStringLiteral("02468"));
    EXPECT_EQ(TVqmResult::MissingDigits(u""), QStringLiteral("0123456789"));

    // 01 and 31 share tail 1, so four numbers give three tails.
    const TByteSet tails = TVqmResult::TailSet(u"01 12 25 31");
    EXPECT_EQ(tails.count(), 3u);
    EXPECT_TRUE(tails.test(1) && tails.test(2) && tails.test(5));

    // Each comma-separated group becomes a bit set of its digits: "13" sets bits 1 and 3, the
    // empty group gives 0 and "5" sets bit 5. An empty string still yields one group, and a
    // non-digit throws.
    EXPECT_EQ(TVqmResult::DigitGroupsToSets(QStringLiteral("13,,5"), QLatin1Char(',')),
              (TArrModSet{0b1010, 0, 0b100000}));
    EXPECT_EQ(TVqmResult::DigitGroupsToSets(QString(), QLatin1Char(',')), (TArrModSet{0}));
    EXPECT_THROW(TVqmResult::DigitGroupsToSets(QStringLiteral("1a"), QLatin1Char(',')), EConvertError);
    // "*" stands for no digits here, so its complement is all ten.
    EXPECT_EQ(TVqmResult::ComplementDigits({QStringLiteral("0123"), QStringLiteral("*")}),
              (QStringList{QStringLiteral("456789"), QStringLiteral("0123456789")}));
}

TEST_F(VqmResultTest, SamePositionCounts)
{
    const TByteArrayChip a{1, 4, 9, 20};
    const TByteArrayChip b{1, 6, 11, 20, 30};
    // Position 5 of B has no partner in A and is not read.
    EXPECT_EQ(TVqmResult::CountSameValue(a, b, u"YYYYY"), 2);
    EXPECT_EQ(TVqmResult::CountSameValue(a, b, u"nYYY"), 1);
    // Pairs by position: 1/1 and 9/11 are odd, 4/6 and 20/20 are even, so all four pairs agree.
    EXPECT_EQ(TVqmResult::CountSameParity(a, b, u"YYYYY"), 4);
    EXPECT_EQ(TVqmResult::CountSamePrime(a, b, u"YYYYY"), 3); // only 9 (not prime) and 11 (prime) differ
    EXPECT_EQ(TVqmResult::CountSameValue(a, {}, u"YYYY"), 0);
}

TEST_F(VqmResultTest, HitAndMissCounts)
{
    // The wildcard rows show the asymmetry: "**" in the first text lifts HitCountWild to 3 and
    // leaves MissCount at 0, while "**" in the second leaves HitCountWild at 2 but gives MissCount
    // 1 and MatchCount 3.
    struct Case { QString a; QString b; int hit; int hitWild; int miss; int match; };
    const Case cases[] = {
        {QStringLiteral("01 05 09"), QStringLiteral("02 05 07"), 1, 1, 2, 1},
        {QStringLiteral("01 ** 09"), QStringLiteral("01 05 09"), 2, 3, 0, 2},
        {QStringLiteral("01 05 09"), QStringLiteral("01 ** 09"), 2, 2, 1, 3},
        {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 07"), 7, 7, 0, 7},
        {QStringLiteral("10 20"), QStringLiteral("01 02 03"), 0, 0, 3, 0},
        {QString(), QStringLiteral("01 02"), 0, 0, 2, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TVqmResult::HitCount(c.a, c.b), c.hit) << qPrintable(c.a + u'|' + c.b);
        EXPECT_EQ(TVqmResult::HitCountWild(c.a, c.b), c.hitWild) << qPrintable(c.a + u'|' + c.b);
        EXPECT_EQ(TVqmResult::MissCount(c.a, c.b), c.miss) << qPrintable(c.a + u'|' + c.b);
        EXPECT_EQ(TVqmResult::MatchCount(c.a, c.b), c.match) << qPrintable(c.a + u'|' + c.b);
    }
}

TEST_F(VqmResultTest, PrizeHitText)
{
    // The count before "+" is the numbers shared with the draw. The count after it is 1 when the
    // bet's special number is in the draw: 07 is, 08 is not. A bet without "+" gets one count
    // only.
    struct Case { QString bet; QString draw; QString text; };
    const Case cases[] = {
        {QStringLiteral("01 02 03 04 05 06 + 07"), QStringLiteral("01 02 03 07 10 11 12"), QStringLiteral("3+1")},
        {QStringLiteral("01 02 03 04 05 06 + 08"), QStringLiteral("01 02 03 07 10 11 12"), QStringLiteral("3+0")},
        // "**" names no number, neither among the numbers nor as the special one.
        {QStringLiteral("01 ** 03 + **"), QStringLiteral("01 02 03"), QStringLiteral("2+0")},
        {QStringLiteral("** ** ** + **"), QStringLiteral("01 02 03"), QStringLiteral("0+0")},
        {QStringLiteral("01 02 03 + 08"), QStringLiteral("01 ** ** 08"), QStringLiteral("1+1")},
        {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 08"), QStringLiteral("6")},
        {QString(), QStringLiteral("01 02"), QStringLiteral("0")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVqmResult::PrizeHitText(c.bet, c.draw), c.text) << qPrintable(c.bet);
}

TEST_F(VqmResultTest, BetCounts)
{
    // Seven numbers from the front zone times the back numbers: nine front numbers give C(9,7) =
    // 36, and six give 0.
    struct Case { QString code; int64_t count; };
    const Case cases[] = {
        {QStringLiteral("01 02 03 04 05 06 07 08 09"), 36},
        {QStringLiteral("01 02 03 04 05 06 07"), 1},
        {QStringLiteral("01 02 03 04 05 06"), 0},
        {QStringLiteral("01 02 03 04 05 06 07 08 + 09 10 11"), 24}, // C(8,7) × 3 back numbers
        {QStringLiteral("01 02 03 04 05 06 07 + 09"), 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVqmResult::BetCountOf(c.code, m_lottery), c.count) << qPrintable(c.code);
    EXPECT_EQ(TVqmResult::BetCountTextOf(u"01 02 03 04 05 06 07 08 09", m_lottery), QStringLiteral("选择 9 个号码，共 36 注"));
    EXPECT_EQ(TVqmResult::BetCount(u"01 02 03 04 05 06 07 08", m_lottery), 8);
    EXPECT_EQ(TVqmResult::BetCountText(u"01 02 03 04 05 06 07 08", m_lottery), QStringLiteral("选择 8 个号码，共 8 注"));
}

TEST_F(VqmResultTest, ValidateCodeText)
{
    // An empty text passes, like a valid bet. Each message starts with the text checked, and a
    // repeated number ("01 01") counts as out of order.
    struct Case { QString code; QString message; };
    const Case cases[] = {
        {QStringLiteral("01 02 03 04 05 06 07"), QString()},
        {QString(), QString()},
        {QStringLiteral("03 01"), QStringLiteral("03 01: 号码未按从小到大顺序排列！")},
        {QStringLiteral("01 01"), QStringLiteral("01 01: 号码未按从小到大顺序排列！")},
        {QStringLiteral("01 + 02"), QStringLiteral("01 + 02: 包含非法字符：+ ")},
        {QStringLiteral("01 x"), QStringLiteral("01 x: 包含非法字符：x ")},
        {QStringLiteral("1 2"), QStringLiteral("1 2: 投注复式格式错误或包含非法字符！ ")},
        {QStringLiteral("00 05"), QStringLiteral("00 05: 包含小于01的号码！")},
        {QStringLiteral("05 31"), QStringLiteral("05 31: 包含大于30的号码！")},
        {QStringLiteral("31 02"), QStringLiteral("31 02: 包含大于30的号码！")}, // the first fault wins
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVqmResult::ValidateCodeText(c.code, m_lottery), c.message) << qPrintable(c.code);
}

} // namespace
