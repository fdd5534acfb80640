// The statistic items over one draw with masks, empty arrays and zone edges.
#include "unt_MTStat.h"

#include "CPBaseFunc.h"
#include "StatTestSupport.h"

#include <gtest/gtest.h>

namespace {

TLotBaseRule Zone(int largest, int count)
{
    TLotBaseRule zone;
    zone.CodeMin = 1;
    zone.CodeMax = largest;
    zone.CodeCount = count;
    return zone;
}

struct TItemCase {
    const char *name;
    IStatItem item;
    QString itemName;
    int allSelected;   // 01 07 12 17 22 27 33, seven "Y"
    int firstLeftOut;  // the same, the first position not selected
    int maxValue;      // zone 1..35, seven numbers
};

} // namespace

TEST(StatItemsTest, EachItemOverADrawWithAndWithoutItsFirstPosition)
{
    const TByteArrayChip draw = TCPBaseFunc::CodeToBytes(u"01 07 12 17 22 27 33");
    const TLotBaseRule zone = Zone(35, 7);
    const TItemCase cases[] = {
        {"sum", StatItemOf<TSum>(), Q(u"号码和值"), 119, 118, 224},
        {"odd", StatItemOf<TOddCount>(), Q(u"奇号个数"), 5, 4, 7},
        {"average", StatItemOf<TAverage>(), Q(u"平均值"), 17, 20, 32}, // 118 / 6 = 19.67
        {"sum end", StatItemOf<TSumEnd>(), Q(u"和尾数"), 9, 8, 9},
        {"big", StatItemOf<TBigCount>(), Q(u"大号个数"), 3, 3, 7},
        // Last digits 1 7 2 7 2 7 3 bring back 7, 2 and 7.
        {"repeated tail", StatItemOf<TReCodeCount>(), Q(u"尾号重号"), 3, 3, 7},
        {"tail breaks", StatItemOf<TBreakPoint>(), Q(u"尾号断点"), 6, 5, 7},
        {"prime", StatItemOf<TPrime>(), Q(u"质号个数"), 3, 2, 7}, // 1, 7, 17
    };
    for (const TItemCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.ItemName(), c.itemName);
        EXPECT_EQ(c.item.Calc(draw, u"YYYYYYY", zone), c.allSelected);
        EXPECT_EQ(c.item.Calc(draw, u"NYYYYYY", zone), c.firstLeftOut);
        EXPECT_EQ(c.item.Calc(draw, u"yYYYYYY", zone), c.firstLeftOut) << "only a capital Y selects";
        EXPECT_EQ(c.item.MaxValue(zone), c.maxValue);
        // Positions past the mask's end are left out.
        EXPECT_EQ(c.item.Calc(draw, u"YYYYYYYYYYYY", zone), c.allSelected);
    }
}

TEST(StatItemsTest, AnEmptyArrayGivesZeroAndItsAverageDividesByZero)
{
    const TLotBaseRule zone = Zone(35, 7);
    for (const IStatItem &item : {StatItemOf<TSum>(), StatItemOf<TOddCount>(), StatItemOf<TSumEnd>(),
                                  StatItemOf<TBigCount>(), StatItemOf<TReCodeCount>(), StatItemOf<TBreakPoint>(),
                                  StatItemOf<TPrime>()}) {
        SCOPED_TRACE(item.ItemName().toStdString());
        EXPECT_EQ(item.Calc({}, u"YYYYYYY", zone), 0);
    }
    EXPECT_THROW(TAverage::Calc({}, u"YYYYYYY", zone), EZeroDivide);
    // Nothing selected is the same.
    EXPECT_THROW(TAverage::Calc(TCPBaseFunc::CodeToBytes(u"01 02"), u"NN", zone), EZeroDivide);
}

TEST(StatItemsTest, ZoneEdges)
{
    // Big from (LargestNumber + 2) div 2: 18 of 1..35, 16 of 1..30.
    EXPECT_EQ(TBigCount::Calc({17, 18}, u"YY", Zone(35, 7)), 1);
    EXPECT_EQ(TBigCount::Calc({18}, u"Y", Zone(35, 7)), 1);
    EXPECT_EQ(TBigCount::Calc({17}, u"Y", Zone(35, 7)), 0);
    EXPECT_EQ(TBigCount::Calc({15, 16}, u"YY", Zone(30, 7)), 1);
    // 七乐彩: 30 + 29 + ... + 24.
    EXPECT_EQ(TSum::MaxValue(Zone(30, 7)), 189);
    EXPECT_EQ(TSum::MaxValue(Zone(30, 0)), 0);
    // The system's prime set counts 1 and 57, nothing above 63.
    EXPECT_EQ(TPrime::Calc({1, 57, 59, 64, 67}, u"YYYYY", Zone(70, 5)), 3);
    // One selected number makes no break; unselected numbers between do not separate.
    EXPECT_EQ(TBreakPoint::Calc({11}, u"Y", Zone(35, 7)), 0);
    EXPECT_EQ(TBreakPoint::Calc({11, 12, 21}, u"YNY", Zone(35, 7)), 0);
    // The first selected number takes part in the repeats too.
    EXPECT_EQ(TReCodeCount::Calc({11, 21, 31}, u"NYY", Zone(35, 7)), 1);
}

TEST(StatItemsTest, RoundingGoesHalfToEven)
{
    const struct {
        int num, den, rounded;
    } cases[] = {{5, 2, 2}, {7, 2, 4}, {9, 2, 4}, {-5, 2, -2}, {-7, 2, -4}, {10, 4, 2}, {11, 4, 3}, {197, 7, 28},
                 {224, 7, 32}, {0, 3, 0}, {1, 3, 0}, {2, 3, 1}, {5, -2, -2}};
    for (const auto &c : cases)
        EXPECT_EQ(RoundedQuotient(c.num, c.den), c.rounded) << c.num << " / " << c.den;
    EXPECT_THROW(RoundedQuotient(1, 0), EZeroDivide);
    // Averages: 1 + 2 = 3 over 2 gives 2; 3 + 4 over 2 gives 4.
    EXPECT_EQ(TAverage::Calc({1, 2}, u"YY", Zone(35, 7)), 2);
    EXPECT_EQ(TAverage::Calc({3, 4}, u"YY", Zone(35, 7)), 4);
}
