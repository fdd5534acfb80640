#include "../DrawDbFixture.h"
#include "DrawHistory.h"
#include "QlcLottery.h"
#include "StrConv.h"
#include "VqmFunc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TByteArrayChip Bet(const char16_t *code)
{
    return TCPBaseFunc::CodeToBytes(code);
}

using CondFuncTest = ::testing::Test;

TEST_F(CondFuncTest, OmissionValues)
{
    TArrInteger values(30, 0);
    values[0] = 3;    // 01
    values[4] = 300;  // 05: compared by its low byte, 44
    values[9] = 12;   // 10
    const TByteArrayChip bet = Bet(u"01 05 10");
    EXPECT_EQ(TVqmFunc::MissTotal(values, bet, u"YYY"), 315);
    EXPECT_EQ(TVqmFunc::MissTotal(values, bet, u"YnY"), 15);
    EXPECT_EQ(TVqmFunc::MissTotal(values, bet, u""), 0);
    EXPECT_EQ(TVqmFunc::CountMissInRange(bet, values, 44, 44, u"YYY"), 1);
    EXPECT_EQ(TVqmFunc::CountMissInRange(bet, values, 300, 300, u"YYY"), 0);
    EXPECT_EQ(TVqmFunc::CountMissInRange(bet, values, 0, 20, u"YYn"), 1);
    // Numbers without a value (the array is too short) add nothing and are never in range.
    EXPECT_EQ(TVqmFunc::MissTotal(TArrInteger{7}, Bet(u"01 40"), u"YY"), 7);
    EXPECT_EQ(TVqmFunc::CountMissInRange(Bet(u"40"), TArrInteger{7}, 0, 255, u"Y"), 0);
}

TEST_F(CondFuncTest, SkewnessAndComboValues)
{
    EXPECT_EQ(TVqmFunc::Skewness(Bet(u"01 10"), Bet(u"05")), 5);
    EXPECT_EQ(TVqmFunc::Skewness(Bet(u"01 10"), {}), 1000);
    EXPECT_EQ(TVqmFunc::Skewness({}, Bet(u"05")), 0);
    // Only selected positions count on both sides: 10 against 12 (03 is not selected).
    EXPECT_EQ(TVqmFunc::SkewnessMasked(Bet(u"01 10"), Bet(u"03 12"), u"nY"), 2);
    EXPECT_EQ(TVqmFunc::SkewnessMasked(Bet(u"01 10"), Bet(u"03 12"), u"nn"), 0);

    const TByteArrayChip bet = Bet(u"05 12 20");
    EXPECT_EQ(TVqmFunc::ComboValue(603, u"YYY", bet), 13);
    EXPECT_EQ(TVqmFunc::ComboValue(604, u"YYY", bet), 37);
    EXPECT_EQ(TVqmFunc::ComboValue(604, u"YnY", bet), 25);
    EXPECT_EQ(TVqmFunc::ComboValue(605, u"YYY", bet), 0);
    EXPECT_EQ(TVqmFunc::ComboValue(604, u"YYYYYYY", bet), 37); // a longer mask stops at the bet's end
}

TEST_F(CondFuncTest, RemaindersPerPosition)
{
    const TArrModSet sets = {uint64_t(1) << 2, uint64_t(1) << 0, uint64_t(1) << 1};
    // 05 mod 3 = 2 (in), 12 mod 3 = 0 (in), 20 mod 3 = 2 (not 1).
    EXPECT_EQ(TVqmFunc::PosModCount(Bet(u"05 12 20"), 3, sets), 2);
    EXPECT_EQ(TVqmFunc::PosModCount(Bet(u"05 12 20"), 0, sets), 0);
    // Positions without a set never count.
    EXPECT_EQ(TVqmFunc::PosModCount(Bet(u"05 12 20"), 3, TArrModSet{uint64_t(1) << 2}), 1);
}

TEST_F(CondFuncTest, CircularGaps)
{
    const TByteArrayChip bet = Bet(u"01 05 06 12 20 25 30");
    const TLotBaseRule qlc = QlcLottery().RuleA;
    EXPECT_EQ(TVqmFunc::CircularGaps(bet, qlc), (TByteArrayChip{0, 3, 0, 5, 7, 4, 4}));
    const TNumSet64 four = TNumSet64(1) << 4;
    EXPECT_EQ(TVqmFunc::GapCountInSet(bet, four, qlc), 2);
    // Gap 6 lies between positions 5 and 6; gap 7 needs only position 7.
    EXPECT_EQ(TVqmFunc::GapCountMasked(bet, four, u"YYYYYYn", qlc), 1);
    EXPECT_EQ(TVqmFunc::GapCountMasked(bet, four, u"YYYYYnY", qlc), 1);
    EXPECT_EQ(TVqmFunc::GapCountMasked(bet, four, u"YYYYYYY", qlc), 2);
    // The wrap (gap 1 = 0) joins positions 7 and 1.
    EXPECT_EQ(TVqmFunc::GapCountMasked(bet, TNumSet64(1), u"YnnnnnY", qlc), 1);
    EXPECT_EQ(TVqmFunc::GapCountMasked(bet, TNumSet64(1), u"Ynnnnnn", qlc), 0);
    // A bet short of the lottery's numbers per bet has no gaps.
    EXPECT_TRUE(TVqmFunc::CircularGaps(Bet(u"01 05"), qlc).empty());
    EXPECT_EQ(TVqmFunc::GapCountInSet(Bet(u"01 05"), ~TNumSet64(0), qlc), 0);

    // Another zone: 5 numbers of 1..22.
    TLotBaseRule zone;
    zone.CodeMax = 22;
    zone.CodeCount = 5;
    const TByteArrayChip five = Bet(u"02 04 09 15 21");
    EXPECT_EQ(TVqmFunc::CircularGaps(five, zone), (TByteArrayChip{2, 1, 4, 5, 5}));
    EXPECT_EQ(TVqmFunc::GapCountInSet(five, TNumSet64(1) << 5, zone), 2);
    EXPECT_EQ(TVqmFunc::GapCountMasked(five, TNumSet64(1) << 5, u"nnYYY", zone), 2);
    EXPECT_EQ(TVqmFunc::CircularGaps(five, qlc).size(), 0u); // too short for 七乐彩
}

TEST_F(CondFuncTest, GradesAndPartners)
{
    const TArrCodeGrade grades = TVqmFunc::ParseCodeGrades(QStringLiteral("1=01 02,2=02 03"));
    ASSERT_EQ(grades.size(), 2u);
    EXPECT_EQ(TVqmFunc::GradeSum(Bet(u"02 03 04"), grades), 3); // 02 takes the first entry's grade
    EXPECT_EQ(TVqmFunc::GradeSum(Bet(u"01 03"), grades), 3);

    const TArrCodeGrade spaced = TVqmFunc::ParseCodeGrades(QStringLiteral(" 3=05 64 , ,0=01"));
    ASSERT_EQ(spaced.size(), 3u);
    EXPECT_EQ(spaced[0].Grade, 3);
    EXPECT_EQ(spaced[0].Numbers, TNumSet64(1) << 5); // 64 is above the set's range
    EXPECT_EQ(spaced[1].Grade, 0);
    EXPECT_EQ(spaced[1].Numbers, 0u);
    EXPECT_TRUE(TVqmFunc::ParseCodeGrades(QStringLiteral("=01 02")).empty());
    EXPECT_TRUE(TVqmFunc::ParseCodeGrades(QStringLiteral("01 02")).empty());
    EXPECT_THROW(TVqmFunc::ParseCodeGrades(QStringLiteral("x=01")), EConvertError);

    EXPECT_EQ(TVqmFunc::PartnerHits(u"01 05 09", u"05", u"01 02 09"), 2);
    EXPECT_EQ(TVqmFunc::PartnerHits(u"01 05 09", u"05 09", u"01 02 09"), 2);
    EXPECT_EQ(TVqmFunc::PartnerHits(u"01 05 09", u"01 09", u"01 02 09"), -1);
    EXPECT_EQ(TVqmFunc::PartnerHits(u"01 05 09", u"", u"01 02 09"), -1);
}

TEST_F(CondFuncTest, PositionSets)
{
    const TPosSets sets = TVqmFunc::ParsePosSets(QStringLiteral("01 02 03,,05 10"));
    EXPECT_EQ(sets[0], TByteSet().set(1).set(2).set(3));
    EXPECT_TRUE(sets[1].none());
    EXPECT_EQ(sets[2], TByteSet().set(5).set(10));
    for (int p = 3; p < kPosSetCount; ++p)
        EXPECT_TRUE(sets[p].none());
    EXPECT_EQ(TVqmFunc::ParsePosSets(QStringLiteral(" 01  64 ,02")).at(0), TByteSet().set(1));
    EXPECT_THROW(TVqmFunc::ParsePosSets(QStringLiteral("01 x")), EConvertError);

    const TPosSets fit = TVqmFunc::ParsePosSets(QStringLiteral("01 02,03 04,05"));
    EXPECT_TRUE(TVqmFunc::FitsPosSets(Bet(u"02 04 05"), fit));
    EXPECT_FALSE(TVqmFunc::FitsPosSets(Bet(u"02 05 05"), fit));
    EXPECT_TRUE(TVqmFunc::FitsPosSets(TByteArrayChip{2, 0, 5}, fit)); // 0 is a free position
    EXPECT_TRUE(TVqmFunc::FitsPosSets(TByteArrayChip(), fit));
    // An eighth number has no set to lie in.
    const TPosSets all = TVqmFunc::ParsePosSets(QStringLiteral("01,02,03,04,05,06,07"));
    EXPECT_TRUE(TVqmFunc::FitsPosSets(Bet(u"01 02 03 04 05 06 07"), all));
    EXPECT_FALSE(TVqmFunc::FitsPosSets(Bet(u"01 02 03 04 05 06 07 08"), all));

    EXPECT_EQ(TVqmFunc::ParseByteSet(QStringLiteral("1,5,300,255")), TByteSet().set(1).set(5).set(255));
    EXPECT_TRUE(TVqmFunc::ParseByteSet(QString()).none());
    EXPECT_THROW(TVqmFunc::ParseByteSet(QStringLiteral("1,,5")), EConvertError);
}

TEST_F(CondFuncTest, Unions)
{
    EXPECT_EQ(TVqmFunc::UnionOfTwoCodes(u"05 01", u"03 05 30"), QStringLiteral("01 03 05 30"));
    EXPECT_EQ(TVqmFunc::UnionOfTwoCodes(u"", u""), QString());
    // Only the first seven positions count.
    EXPECT_EQ(TVqmFunc::UnionOfCodes(QStringLiteral("09 02,,05 02,,,,,30")), QStringLiteral("02 05 09"));
    EXPECT_EQ(TVqmFunc::UnionOfCodes(QStringLiteral("12")), QStringLiteral("12"));
}

// Inheritance lines compare with a draw of the draw database, seen from issue 2004002 of lottery 1.
class ShotSetTest : public DrawDbFixture
{
protected:
    void SetUp() override
    {
        DrawDbFixture::SetUp();
        TLotteryInfo lottery;
        m_db->LoadLotteryInfo(1, lottery);
        m_draws = std::make_unique<TDbDrawHistory>(*m_db, lottery);
    }
    void Parse(const QString &line, TCodeShotSet &set) const
    {
        TVqmFunc::ParseCodeShotSet(line, set, m_draws.get(), QStringLiteral("2004002"));
    }
    std::unique_ptr<TDbDrawHistory> m_draws;
};

TEST_F(ShotSetTest, ParsesTheLineAndLoadsTheDraw)
{
    struct Case {
        QString line;
        TCodeShotSet expected;
    };
    const Case cases[] = {
        // 2003150 is two issues before 2004002.
        {QStringLiteral("K|隔代遗传:G2JO:1-3"),
         {false, Bet(u"01 05 09 12 18 27 30"), QStringLiteral("隔代遗传"), 2, 1, 1, 3}},
        {QStringLiteral("D|YYYYYYY:G1YC:2-7"), {true, Bet(u"03 07 12 19 25 28 29"), QStringLiteral("YYYYYYY"), 1, 0, 2, 7}},
    };
    TCodeShotSet set;
    for (const Case &c : cases) {
        Parse(c.line, set);
        const TCodeShotSet &e = c.expected;
        EXPECT_EQ(set.IsDelete, e.IsDelete) << qPrintable(c.line);
        EXPECT_EQ(set.Code, e.Code);
        EXPECT_EQ(set.Name, e.Name);
        EXPECT_EQ(set.IssuesBack, e.IssuesBack);
        EXPECT_EQ(set.Kind, e.Kind);
        EXPECT_EQ(set.MinHits, e.MinHits);
        EXPECT_EQ(set.MaxHits, e.MaxHits);
    }

    const std::pair<const char16_t *, int> kinds[] = {{u"D|Y:G1ZH:0-1", 2}, {u"D|Y:G1TW:0-1", 3}, {u"Y:G1XX:0-1", 3}};
    for (const auto &[line, kind] : kinds) {
        Parse(QString::fromUtf16(line), set);
        EXPECT_EQ(set.Kind, kind);
    }
}

TEST_F(ShotSetTest, MalformedLinesStopEarly)
{
    TCodeShotSet set;
    Parse(QStringLiteral("K|隔代遗传:G2JO:1-3"), set);
    // The group's ":" is not the fifth character: the name is read, nothing after it.
    Parse(QStringLiteral("D|连续遗传:G1YC1-2:"), set);
    EXPECT_TRUE(set.IsDelete);
    EXPECT_EQ(set.Name, QStringLiteral("连续遗传"));
    EXPECT_TRUE(set.Code.empty());
    EXPECT_EQ(set.IssuesBack, 2);
    EXPECT_EQ(set.Kind, 1);
    EXPECT_EQ(set.MinHits, 1);
    EXPECT_EQ(set.MaxHits, 3);
    // No name before ":": not even the name changes.
    Parse(QStringLiteral("K|:G1YC:0-1"), set);
    EXPECT_EQ(set.Name, QStringLiteral("连续遗传"));
    EXPECT_FALSE(set.IsDelete);
    // Numbers that are not numbers raise.
    EXPECT_THROW(Parse(QStringLiteral("K|a:GxYC:0-1"), set), EConvertError);
    EXPECT_THROW(Parse(QStringLiteral("K|a:G1YC:01"), set), EConvertError);
}

// The body form takes a line without its prefix: a name that starts with "D" stays whole, and
// the prefix's verdict is the caller's. Without a history no draw is loaded.
TEST_F(ShotSetTest, BodiesAndLinesWithoutHistory)
{
    TCodeShotSet set;
    set.IsDelete = true;
    TVqmFunc::ParseCodeShotBody(QStringLiteral("Dx:G1YC:0-1"), set, m_draws.get(), QStringLiteral("2004002"));
    EXPECT_EQ(set.Name, QStringLiteral("Dx"));
    EXPECT_TRUE(set.IsDelete);
    EXPECT_EQ(set.Code, Bet(u"03 07 12 19 25 28 29"));
    // The same line seen from another issue compares with that issue's draw.
    TVqmFunc::ParseCodeShotBody(QStringLiteral("Dx:G1YC:0-1"), set, m_draws.get(), QStringLiteral("2004001"));
    EXPECT_EQ(set.Code, Bet(u"01 05 09 12 18 27 30"));
    TVqmFunc::ParseCodeShotSet(QStringLiteral("K|隔代遗传:G2JO:1-3"), set, nullptr, QString());
    EXPECT_FALSE(set.IsDelete);
    EXPECT_EQ(set.IssuesBack, 2);
    EXPECT_TRUE(set.Code.empty());
}

} // namespace
