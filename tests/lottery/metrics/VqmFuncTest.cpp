#include "VqmFunc.h"
#include "TestSupport.h"

#include <QByteArray>

#include <algorithm>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

// 七乐彩: numbers 1..30, so big numbers start at 16.
class VqmFuncTest : public ::testing::Test
{
protected:
    const TKindMasks m_kinds = TVqmFunc::KindMasksFor(16);
};

TByteArrayChip Bet(const char16_t *code)
{
    return TCPBaseFunc::CodeToBytes(code);
}

TFastBet Decoded(const char *record)
{
    TFastBet bet;
    EXPECT_TRUE(TFastBet::Decode(record, static_cast<int>(qstrlen(record)), bet)) << record;
    return bet;
}

// The whole table, typed independently of the program: names are a stored format.
TEST_F(VqmFuncTest, NamesAndIdsOfTheWholeTable)
{
    struct Entry { int id; const char *name; };
    const Entry table[] = {
        {1, "奇号个数"}, {2, "偶号个数"}, {3, "质号个数"}, {4, "大号个数"}, {5, "小号个数"},
        {6, "大奇号个数"}, {7, "小奇号个数"}, {8, "大偶号个数"}, {9, "小偶号个数"},
        {10, "尾数0路个数"}, {11, "尾数1路个数"}, {12, "尾数2路个数"},
        {21, "号码和值"}, {22, "奇号和值"}, {23, "偶号和值"}, {24, "质号和值"}, {25, "小号和值"},
        {26, "大号和值"}, {27, "尾数和值"}, {28, "尾号位积和"}, {29, "邻号间距和"}, {30, "和值尾数"},
        {31, "大尾和值"}, {32, "质尾和值"},
        {41, "最大升序连号"}, {42, "最大奇号连续"}, {43, "最大偶号连续"}, {44, "最大质号连续"},
        {45, "连号个数"}, {46, "连号组数"},
        {61, "最大邻号间距"}, {63, "AC值"}, {64, "最大号码"}, {65, "最小号码"}, {66, "极号间距"},
        {67, "尾数组数"}, {71, "号码散度"},
        {111, "特征串过滤"}, {501, "号码遗漏总值"}, {572, "江恩螺旋热码选号"}, {601, "号码偏度"},
        {802, "黄金分割选号"},
    };
    // The filters' charts join the table from the filter catalogue (its own test checks them).
    const QList<TMetricName> &names = TVqmFunc::MetricNames();
    ASSERT_EQ(names.size(), static_cast<qsizetype>(std::size(table)));
    for (size_t i = 0; i < std::size(table); ++i) {
        const QString name = QString::fromUtf8(table[i].name);
        EXPECT_EQ(TVqmFunc::MetricIdByName(name), table[i].id) << table[i].name;
        EXPECT_EQ(names[i].id, table[i].id);
        EXPECT_EQ(names[i].name.toUtf8(), QByteArray(table[i].name));
    }

    for (const QString &other : {QStringLiteral("奇号个数 "), QStringLiteral(" 奇号个数"), QStringLiteral("ac值"),
                                 QString(), QStringLiteral("奇号")})
        EXPECT_EQ(TVqmFunc::MetricIdByName(other), -1) << qPrintable(other);

    const QList<int> plain = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26, 27, 28,
                              29, 30, 31, 32, 41, 42, 43, 44, 45, 46, 61, 63, 64, 65, 66, 67, 71};
    EXPECT_EQ(TVqmFunc::PlainMetricIds(), plain);
}

// Every plain metric of two fixed bets, worked out by hand, through both the class routines and the
// prepared form a filter run uses.
TEST_F(VqmFuncTest, EveryPlainMetricOfFixedBets)
{
    const char *recordA = "01 02 03 07 08 19 30";
    const char *recordB = "05 12 16 23 24 25 29";
    struct Row { int id; int a; int b; };
    const Row rows[] = {
        {1, 4, 4},    {2, 3, 3},    {3, 5, 3},    {4, 2, 5},    {5, 5, 2},    {6, 1, 3},
        {7, 3, 1},    {8, 1, 2},    {9, 2, 1},    {10, 3, 3},   {11, 2, 1},   {12, 2, 3},
        {21, 70, 134}, {22, 30, 82}, {23, 40, 52}, {24, 32, 57}, {25, 21, 17}, {26, 49, 117},
        {27, 30, 34}, {28, 136, 152}, {29, 29, 24}, {30, 0, 4}, {31, 24, 25}, {32, 13, 15},
        {41, 3, 3},   {42, 2, 2},   {43, 1, 2},   {44, 4, 1},   {45, 3, 2},   {46, 2, 1},
        {61, 11, 7},  {63, 10, 10}, {64, 30, 29}, {65, 1, 5},   {66, 29, 24}, {67, 7, 6},
        {71, 11, 7},
    };
    ASSERT_EQ(std::size(rows), static_cast<size_t>(TVqmFunc::PlainMetricIds().size()));
    const TByteArrayChip a = Bet(u"01 02 03 07 08 19 30");
    const TByteArrayChip b = Bet(u"05 12 16 23 24 25 29");
    const TFastBet fa = Decoded(recordA);
    const TFastBet fb = Decoded(recordB);
    const TKindMasks kinds = TVqmFunc::KindMasksFor(16);
    for (const Row &r : rows) {
        EXPECT_EQ(TVqmFunc::MetricValue(r.id, a, m_kinds), r.a) << "id " << r.id;
        EXPECT_EQ(TVqmFunc::MetricValue(r.id, b, m_kinds), r.b) << "id " << r.id;
        EXPECT_EQ(TVqmFunc::MetricValue(r.id, fa.Span(), kinds), r.a) << "id " << r.id;
        EXPECT_EQ(TVqmFunc::MetricValue(r.id, fb.Span(), kinds), r.b) << "id " << r.id;
        // A mask selecting every position (and more) gives the whole-bet value.
        EXPECT_EQ(TVqmFunc::MetricValueMasked(r.id, a, u"YYYYYYYYYY", m_kinds), r.a) << "id " << r.id;
        EXPECT_EQ(TVqmFunc::MetricValueMasked(r.id, fb.Span(), kAllPositions, kinds), r.b) << "id " << r.id;
    }
}

// The batch that the common filter reads takes a rising bet's values from one walk over it; they
// must be MetricValue's for every id, bet length and kind of bet (rising, unordered, repeated).
TEST_F(VqmFuncTest, MetricBatchGivesMetricValues)
{
    std::vector<int> ids(TVqmFunc::PlainMetricIds().begin(), TVqmFunc::PlainMetricIds().end());
    ids.push_back(-1); // a name not in the table
    ids.push_back(501); // a metric without a whole-bet value
    ids.push_back(21);  // an id a second time: its own range
    ids.push_back(63);
    std::vector<TByteArrayChip> bets = {
        {}, {7}, {1, 2, 3, 4, 5, 6, 7}, {24, 25, 26, 27, 28, 29, 30}, {1, 3, 5, 7, 9, 11, 13},
        {2, 9, 16, 17, 18, 29, 30}, {30, 1, 2, 3, 7, 8, 19}, {5, 5, 6, 7}, {1, 60}, {59, 60},
    };
    TByteArrayChip all;
    for (uint8_t n = 1; n <= 60; ++n)
        all.push_back(n);
    bets.push_back(all);
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::shuffle(all.begin(), all.end(), rng);
        const int count = 1 + int(rng() % 12);
        TByteArrayChip bet(all.begin(), all.begin() + count);
        if (i % 4 != 0) // most rising, as bet files hold them
            std::sort(bet.begin(), bet.end());
        bets.push_back(bet);
    }
    for (int bigCodeMin : {16, 31}) {
        const TKindMasks kinds = TVqmFunc::KindMasksFor(bigCodeMin);
        TMetricBatch batch(ids, kinds);
        std::vector<int> values(ids.size()), lo(ids.size()), hi(ids.size());
        std::vector<unsigned char> hard(ids.size());
        for (const TByteArrayChip &bet : bets) {
            const TBetSpan span = TBetSpan::Of(bet);
            batch.Values(span, values.data());
            for (size_t i = 0; i < ids.size(); ++i)
                ASSERT_EQ(values[i], TVqmFunc::MetricValue(ids[i], span, kinds))
                    << "id " << ids[i] << " bet " << ::testing::PrintToString(bet);
            // The range count agrees with checking the values one by one, bounds included (an
            // empty range holds no value).
            int outside = 0;
            bool hardOut = false;
            for (size_t i = 0; i < ids.size(); ++i) {
                lo[i] = values[i] - 1 + int(rng() % 3);
                hi[i] = values[i] - 1 + int(rng() % 3);
                if (rng() % 11 == 0) { // the widest range
                    lo[i] = std::numeric_limits<int>::min();
                    hi[i] = std::numeric_limits<int>::max();
                }
                hard[i] = (rng() % 5 == 0) ? 1 : 0;
                const bool out = values[i] < lo[i] || values[i] > hi[i];
                outside += out ? 1 : 0;
                hardOut = hardOut || (out && hard[i]);
            }
            batch.SetRanges(lo.data(), hi.data(), hard.data());
            bool rejected = !hardOut;
            ASSERT_EQ(batch.CountOutside(span, rejected), outside)
                << ::testing::PrintToString(bet);
            ASSERT_EQ(rejected, hardOut) << ::testing::PrintToString(bet);
        }
    }
    EXPECT_TRUE(TBetSpan::Of({1, 2, 30}).ascending);
    EXPECT_FALSE(TBetSpan::Of({1, 30, 2}).ascending);
    EXPECT_FALSE(TBetSpan::Of({1, 1, 2}).ascending);
}

TEST_F(VqmFuncTest, MaskedMetrics)
{
    const TByteArrayChip a = Bet(u"01 02 03 07 08 19 30");
    const QString mask = QStringLiteral("YnYnYnY"); // 01 03 08 30 at positions 1, 3, 5, 7
    struct Row { int id; int value; };
    const Row rows[] = {
        {1, 2}, {2, 2}, {21, 42}, {27, 12},
        {28, 50},  // 1×1 + 3×3 + 8×5 + 0×7: the real positions
        {29, 29}, {41, 1}, {42, 2}, {45, 0}, {46, 0},
        {61, 11}, {63, 10}, // the whole bet whatever the mask
        {64, 30}, {65, 1}, {66, 29}, {67, 4}, {71, 22},
    };
    const TFastBet fa = Decoded("01 02 03 07 08 19 30");
    for (const Row &r : rows) {
        EXPECT_EQ(TVqmFunc::MetricValueMasked(r.id, a, mask, m_kinds), r.value) << "id " << r.id;
        EXPECT_EQ(TVqmFunc::MetricValueMasked(r.id, fa.Span(), ParsePosMask(mask), TVqmFunc::KindMasksFor(16)),
                  r.value) << "id " << r.id;
    }

    // A mask shorter than the bet leaves the rest out; unselected positions neither extend nor
    // break a run.
    EXPECT_EQ(TVqmFunc::MetricValueMasked(21, a, u"YY", m_kinds), 3);
    EXPECT_EQ(TVqmFunc::MetricValueMasked(42, Bet(u"01 02 03 05"), u"YnYY", m_kinds), 3);
    EXPECT_EQ(TVqmFunc::MetricValueMasked(41, Bet(u"01 02 03 05"), u"YnYn", m_kinds), 1);
    // A selected number never pairs with an unselected neighbour.
    EXPECT_EQ(TVqmFunc::MetricValueMasked(45, Bet(u"04 05 06 07"), u"nYnY", m_kinds), 0);
}

// A filter's masked values, each mask's selection kept per bet, are MetricValueMasked's: bets
// decoded one after another into the same buffer (as a filter run does), rising or not, under more
// masks than there are rooms, a room that is not the mask's, and a bet asked about again.
TEST_F(VqmFuncTest, KeptSelectionsGiveMaskedValues)
{
    std::mt19937 rng(11);
    std::vector<TPosMask> masks = {kAllPositions, 0, 0b1010101, 0b1111, 0b1110000};
    while (masks.size() < 20)
        masks.push_back(TPosMask(rng() & 0x7f));
    std::vector<int> ids(TVqmFunc::PlainMetricIds().begin(), TVqmFunc::PlainMetricIds().end());
    std::vector<TByteArrayChip> bets;
    TByteArrayChip all;
    for (uint8_t n = 1; n <= 30; ++n)
        all.push_back(n);
    for (int i = 0; i < 300; ++i) {
        std::shuffle(all.begin(), all.end(), rng);
        TByteArrayChip bet(all.begin(), all.begin() + 5 + int(rng() % 4));
        if (i % 5 != 0)
            std::sort(bet.begin(), bet.end());
        bets.push_back(bet);
        if (i % 7 == 0 && i > 0)
            bets.push_back(bets[size_t(i / 2)]); // an earlier bet again
    }
    bets.push_back({4, 4, 9}); // repeated numbers
    const TKindMasks kinds = TVqmFunc::KindMasksFor(16);
    TMaskedMetrics kept;
    std::vector<int> rooms;
    for (TPosMask mask : masks)
        rooms.push_back(kept.Room(mask));
    EXPECT_EQ(kept.Room(masks[3]), rooms[3]);
    EXPECT_EQ(rooms.back(), 0); // more masks than rooms
    uint8_t numbers[64];
    for (const TByteArrayChip &bet : bets) {
        std::copy(bet.begin(), bet.end(), numbers);
        TBetSpan span = TBetSpan::Of(numbers, int(bet.size()));
        for (int id : ids)
            for (size_t m = 0; m < masks.size(); ++m) {
                const int expected = TVqmFunc::MetricValueMasked(id, span, masks[m], kinds);
                ASSERT_EQ(kept.Value(id, span, masks[m], rooms[m], kinds), expected)
                    << "id " << id << " mask " << masks[m] << " bet " << ::testing::PrintToString(bet);
                // Another mask's room is not taken for this one.
                ASSERT_EQ(kept.Value(id, span, masks[m], rooms[(m + 1) % masks.size()], kinds), expected)
                    << "id " << id << " mask " << masks[m] << " bet " << ::testing::PrintToString(bet);
            }
    }
}

TEST_F(VqmFuncTest, NothingSelectedAndEmptyBets)
{
    const TByteArrayChip a = Bet(u"01 02 03 07 08 19 30");
    struct Row { int id; int value; };
    const Row none[] = {{1, 0}, {21, 0}, {28, 0}, {29, 0}, {41, 1}, {42, 0}, {46, 0},
                        {64, 0}, {65, 60}, {66, -60}, {67, 0}, {71, 0}};
    for (const Row &r : none) {
        EXPECT_EQ(TVqmFunc::MetricValueMasked(r.id, a, u"nnnnnnn", m_kinds), r.value) << "id " << r.id;
        EXPECT_EQ(TVqmFunc::MetricValueMasked(r.id, a, u"", m_kinds), r.value) << "id " << r.id;
        // An empty bet reads nothing outside its array and gives the same values.
        EXPECT_EQ(TVqmFunc::MetricValue(r.id, TByteArrayChip{}, m_kinds), r.value) << "id " << r.id;
    }
    EXPECT_EQ(TVqmFunc::MetricValue(63, TByteArrayChip{}, m_kinds), 1);
    EXPECT_EQ(TVqmFunc::MetricValue(61, TByteArrayChip{}, m_kinds), 0);
    EXPECT_EQ(TVqmFunc::MetricValue(61, TByteArrayChip{9}, m_kinds), 0);
}

TEST_F(VqmFuncTest, EdgeCases)
{
    EXPECT_EQ(TVqmFunc::MetricValue(3, Bet(u"01 09 57"), m_kinds), 2); // 1 and 57 count as prime
    EXPECT_EQ(TVqmFunc::MetricValue(4, Bet(u"05 15 16 30"), m_kinds), 2);
    EXPECT_EQ(TVqmFunc::MetricValue(5, Bet(u"05 15 16 30"), m_kinds), 2);
    EXPECT_EQ(TVqmFunc::MetricValue(41, Bet(u"03 04 05 09 10"), m_kinds), 3);
    EXPECT_EQ(TVqmFunc::MetricValue(41, Bet(u"03 05 09"), m_kinds), 1);
    EXPECT_EQ(TVqmFunc::MetricValue(46, Bet(u"01 02 03 07 08"), m_kinds), 2);
    EXPECT_EQ(TVqmFunc::MetricValue(45, Bet(u"01 02 03 07 08"), m_kinds), 3);
    EXPECT_EQ(TVqmFunc::MetricValue(63, Bet(u"01 02 03"), m_kinds), 0);
    EXPECT_EQ(TVqmFunc::MetricValue(63, Bet(u"01 03 08"), m_kinds), 1);
    EXPECT_EQ(TVqmFunc::MetricValue(63, Bet(u"17"), m_kinds), 0);
    EXPECT_EQ(TVqmFunc::MetricValue(71, Bet(u"17"), m_kinds), 1000);
    EXPECT_EQ(TVqmFunc::MetricValueMasked(71, Bet(u"01 17 30"), u"nYn", m_kinds), 1000);

    const TByteArrayChip bet = Bet(u"01 02 03 07 08 19 30");
    for (const QString &mask : {QStringLiteral("nnnnnnn"), QStringLiteral("YnY"), QString()}) {
        EXPECT_EQ(TVqmFunc::MetricValueMasked(61, bet, mask, m_kinds), TVqmFunc::MetricValue(61, bet, m_kinds));
        EXPECT_EQ(TVqmFunc::MetricValueMasked(63, bet, mask, m_kinds), TVqmFunc::MetricValue(63, bet, m_kinds));
    }
    for (int id : {0, 13, 62, 111, 501, 601, 606, 802, 1011, 20000, -1}) {
        EXPECT_EQ(TVqmFunc::MetricValue(id, bet, m_kinds), 0) << id;
        EXPECT_EQ(TVqmFunc::MetricValueMasked(id, bet, u"YYYYYYY", m_kinds), 0) << id;
    }

    // A draw with its special number last: the whole-bet largest number is the last element, the
    // masked one the real largest.
    const TByteArrayChip draw = Bet(u"03 09 14 20 22 25 28 11");
    EXPECT_EQ(TVqmFunc::MetricValue(64, draw, m_kinds), 11);
    EXPECT_EQ(TVqmFunc::MetricValueMasked(64, draw, u"YYYYYYYY", m_kinds), 28);
    EXPECT_EQ(TVqmFunc::MetricValue(61, draw, m_kinds), 6);
}

TEST_F(VqmFuncTest, NumberKinds)
{
    struct Case { int number; int kind; bool is; };
    const Case cases[] = {
        {7, 0, true},   {8, 0, false},  {8, 1, true},   {0, 1, true},
        {16, 2, true},  {15, 2, false}, {15, 3, true},  {16, 3, false},
        {1, 4, true},   {57, 4, true},  {9, 4, false},  {61, 4, false}, {67, 4, false},
        {17, 5, true},  {15, 5, false}, {15, 6, true},  {17, 6, false},
        {18, 7, true},  {14, 7, false}, {14, 8, true},  {18, 8, false},
        {30, 9, true},  {23, 9, true},  {29, 9, true},  {26, 9, true},  {21, 9, false},
        {14, 10, true}, {27, 10, true}, {11, 10, true}, {12, 10, false},
        {25, 11, true}, {28, 11, true}, {2, 11, true},  {3, 11, false},
    };
    // The count metric of each kind (ids 1..12) on a bet of the one number.
    constexpr int kCountId[kNumberKindCount] = {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11, 12};
    const TKindMasks kinds = TVqmFunc::KindMasksFor(16);
    for (const Case &c : cases) {
        EXPECT_EQ(TVqmFunc::MetricValue(kCountId[c.kind], TByteArrayChip{uint8_t(c.number)}, kinds), c.is ? 1 : 0)
            << c.number << " kind " << c.kind;
        if (c.number < 64) {
            EXPECT_EQ(((kinds.mask[c.kind] >> c.number) & 1u) != 0, c.is) << c.number << " kind " << c.kind;
        }
    }
    // Big follows the lottery's smallest big number.
    const TKindMasks from18 = TVqmFunc::KindMasksFor(18);
    EXPECT_EQ(TVqmFunc::MetricValue(4, TByteArrayChip{17}, from18), 0);
    EXPECT_EQ(TVqmFunc::MetricValue(4, Bet(u"05 15 16 30"), from18), 1);
    EXPECT_EQ(TVqmFunc::EigenString(Bet(u"05 15 16 30"), 1, 18), QStringLiteral("0001"));
    // Asking again for the first masks gives them unchanged.
    EXPECT_EQ(TVqmFunc::KindMasksFor(16).mask, kinds.mask);
    EXPECT_EQ(TVqmFunc::KindMasksFor(16).bigCodeMin, 16);
}

TEST_F(VqmFuncTest, BetsOutsideTheRangeReadNothingOutside)
{
    // Repeats and numbers above 63 cannot live in a 64-bit set: every element still counts.
    const TByteArrayChip odd{3, 3, 70, 200};
    EXPECT_EQ(TVqmFunc::MetricValue(1, odd, m_kinds), 2);
    EXPECT_EQ(TVqmFunc::MetricValue(2, odd, m_kinds), 2);
    EXPECT_EQ(TVqmFunc::MetricValue(4, odd, m_kinds), 2);
    EXPECT_EQ(TVqmFunc::MetricValue(3, odd, m_kinds), 2);
    EXPECT_EQ(TVqmFunc::MetricValueMasked(2, odd, u"nnnY", m_kinds), 1);
    EXPECT_EQ(TVqmFunc::MetricValue(63, TByteArrayChip{0, 61, 200}, m_kinds), 1); // differences 61, 139, 200
    EXPECT_EQ(TVqmFunc::MetricValue(63, TByteArrayChip{5, 5, 9}, m_kinds), 0);     // differences {0, 4} minus 2
    EXPECT_EQ(TVqmFunc::MetricValue(71, TByteArrayChip{5, 5, 9}, m_kinds), 4);  // the two 5s are 0 apart
    EXPECT_EQ(TVqmFunc::MetricValue(71, TByteArrayChip{1, 70, 200}, m_kinds), 130);
    EXPECT_EQ(TVqmFunc::MetricValue(67, TByteArrayChip{0, 61, 200}, m_kinds), 2);
}

TEST_F(VqmFuncTest, FeatureStrings)
{
    struct Str { const char16_t *bet; int kind; QString features; };
    const Str strings[] = {
        {u"01 04 13 22 30", 0, QStringLiteral("10100")},
        {u"07 12 23", 9, QStringLiteral("201")},
        {u"07 12 23", 5, QStringLiteral("120")},
        {u"05 15 16 30", 1, QStringLiteral("0011")},
        {u"01 09 57", 2, QStringLiteral("101")},
        {u"04 05 29", 3, QStringLiteral("122")},
        {u"04 05 29", 4, QStringLiteral("011")},
        {u"11 24 29", 6, QStringLiteral("100")},
        {u"10 13 14 16 17 18 22", 8, QStringLiteral("1111100")},
        {u"07 12 23", 7, QString()}, // kind 7 has no character
        {u"07 12 23", 10, QString()},
    };
    for (const Str &s : strings)
        EXPECT_EQ(TVqmFunc::EigenString(Bet(s.bet), s.kind, 16), s.features) << s.kind;

    QString out = QStringLiteral("x");
    TVqmFunc::EigenChar(7, 7, 16, out);
    EXPECT_EQ(out, QStringLiteral("x"));
    TVqmFunc::EigenChar(7, 0, 16, out);
    EXPECT_EQ(out, QStringLiteral("1"));

    struct Match { const char16_t *bet; QString pattern; int kind; bool match; };
    const Match matches[] = {
        {u"07 12 22", QStringLiteral("1*0"), 0, true},
        {u"07 12 23", QStringLiteral("1*0"), 0, false},
        {u"07 12 23", QStringLiteral("10"), 0, false},  // shorter than the bet
        {u"07 12", QStringLiteral("10*1"), 0, true},    // longer than the bet
        {u"", QStringLiteral("1"), 0, true},
        {u"07", QStringLiteral("*"), 7, true},
        {u"07", QStringLiteral("1"), 7, false},
    };
    for (const Match &m : matches)
        EXPECT_EQ(TVqmFunc::MatchEigenPattern(Bet(m.bet), m.pattern, m.kind, 16), m.match) << qPrintable(m.pattern);
}

TEST_F(VqmFuncTest, DecodedRecords)
{
    TFastBet bet;
    struct Case { QByteArray record; bool ok; TByteArrayChip numbers; };
    const Case cases[] = {
        {QByteArray("01 02 03 07 08 19 30"), true, {1, 2, 3, 7, 8, 19, 30}},
        {QByteArray("01 02 03      "), true, {1, 2, 3}},                 // blank padding
        {QByteArray("01 02 03\0\0\0\0", 12), true, {1, 2, 3}},          // NUL padding
        {QByteArray("01 02 61"), false, {}},
        {QByteArray("00 02"), false, {}},
        {QByteArray("01 x2"), false, {}},
        {QByteArray("01 02 03 + 04"), false, {}},
        {QByteArray(), true, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TFastBet::Decode(c.record.constData(), static_cast<int>(c.record.size()), bet), c.ok)
            << c.record.constData();
        EXPECT_EQ(bet.ToBytes(), c.numbers) << c.record.constData();
    }
    EXPECT_TRUE(TFastBet::Decode("01 02 30", 8, bet));
    EXPECT_EQ(bet.bits, (uint64_t(1) << 1) | (uint64_t(1) << 2) | (uint64_t(1) << 30));

    // Whether the numbers repeat or rise, for the quick reading and the full one (a blank before
    // a digit) alike.
    struct Order { QByteArray record; TByteArrayChip numbers; bool simple; bool ascending; };
    const Order orders[] = {
        {QByteArray("01 02 30"), {1, 2, 30}, true, true},
        {QByteArray("30 01 02"), {30, 1, 2}, true, false},
        {QByteArray("05 09 07 12"), {5, 9, 7, 12}, true, false}, // falls past the second number
        {QByteArray("01 01 02"), {1, 1, 2}, false, false},
        {QByteArray("01  2 30"), {1, 2, 30}, true, true},
        {QByteArray("01  2  2"), {1, 2, 2}, false, false},
        {QByteArray("09  5"), {9, 5}, true, false},
    };
    for (const Order &o : orders) {
        ASSERT_TRUE(TFastBet::Decode(o.record.constData(), static_cast<int>(o.record.size()), bet)) << o.record.constData();
        EXPECT_EQ(bet.ToBytes(), o.numbers) << o.record.constData();
        EXPECT_EQ(bet.simple, o.simple) << o.record.constData();
        EXPECT_EQ(bet.ascending, o.ascending) << o.record.constData();
        EXPECT_EQ(bet.bits, TBetSpan::Of(o.numbers).bits) << o.record.constData();
    }

    // A full compound record of 60 numbers fits; 61 numbers do not.
    QByteArray all;
    for (int n = 1; n <= 60; ++n)
        all += QByteArray::number(n).rightJustified(2, '0') + ' ';
    EXPECT_TRUE(TFastBet::Decode(all.constData(), static_cast<int>(all.size()), bet));
    EXPECT_EQ(bet.len, 60);
    all += "01";
    EXPECT_FALSE(TFastBet::Decode(all.constData(), static_cast<int>(all.size()), bet));

    EXPECT_EQ(ParsePosMask(u"YnYY"), TPosMask(0b1101));
    EXPECT_EQ(ParsePosMask(u"yN"), TPosMask(0));
}

} // namespace
