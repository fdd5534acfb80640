// Bit-set bets of the 33 + 16 game and the positional texts of the worksheet export.
#include "AChipFunc.h"
#include "StrConv.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TChipBits Bits(std::initializer_list<uint8_t> bytes)
{
    TChipBits bits{};
    std::copy(bytes.begin(), bytes.end(), bits.begin());
    return bits;
}

// A set of F front numbers from 01 and B back numbers from 01.
TChipBits Picked(int front, int back)
{
    QString f;
    for (int n = 1; n <= front; ++n)
        f += QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0'));
    QString b;
    for (int n = 1; n <= back; ++n)
        b += QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0'));
    return TAChipFunc::TextToBits(TAChipFunc::JoinZones(f, b));
}

TEST(AChipFunc, BitLayoutOfTheZones)
{
    struct Case {
        QString text;
        TChipBits bits;
        QString back; // BitsToText of the bits
    };
    const Case cases[] = {
        // Front n: bit (n − 1) mod 8 of byte (n − 1) div 8; back n: byte 5 + (n − 1) div 8.
        {QStringLiteral("01 09 33 + 16"), Bits({1, 1, 0, 0, 1, 0, 128}), QStringLiteral("01 09 33 + 16")},
        {QStringLiteral("08 16 24 32"), Bits({128, 128, 128, 128, 0, 0, 0}), QStringLiteral("08 16 24 32")},
        {QStringLiteral("02+01 09"), Bits({2, 0, 0, 0, 0, 1, 1}), QStringLiteral("02 + 01 09")},
        {QStringLiteral(" + 03"), Bits({0, 0, 0, 0, 0, 4, 0}), QStringLiteral(" + 03")},
        // Bits past the game's 33 front numbers exist but have no label.
        {QStringLiteral("01 40"), Bits({1, 0, 0, 0, 128, 0, 0}), QStringLiteral("01")},
        // A number outside a zone's bits is left out instead of landing in the other zone.
        {QStringLiteral("41 + 17 00"), Bits({0, 0, 0, 0, 0, 0, 0}), QString()},
        {QStringLiteral("   "), Bits({0, 0, 0, 0, 0, 0, 0}), QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TAChipFunc::TextToBits(c.text), c.bits) << c.text.toStdString();
        EXPECT_EQ(TAChipFunc::BitsToText(c.bits), c.back) << c.text.toStdString();
    }
    EXPECT_THROW(TAChipFunc::TextToBits(u"01 ** 03"), EConvertError);
    EXPECT_EQ(TAChipFunc::SelectAll(), Bits({255, 255, 255, 255, 1, 255, 255}));
    QStringList front;
    for (int n = 1; n <= 33; ++n)
        front << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    const QStringList back = front.mid(0, 16);
    EXPECT_EQ(TAChipFunc::BitsToText(TAChipFunc::SelectAll()), front.join(u' ') + QStringLiteral(" + ") + back.join(u' '));
}

TEST(AChipFunc, NumbersOfABitSet)
{
    struct Case {
        const char *what;
        TChipBits bits;
        std::array<int, 7> numbers;
    };
    const Case cases[] = {
        {"six and one", TAChipFunc::TextToBits(u"03 05 07 11 22 33 + 12"), {3, 5, 7, 11, 22, 33, 12}},
        {"a seventh front number lands in the back's entry", TAChipFunc::TextToBits(u"01 02 03 04 05 06 07"),
         {1, 2, 3, 4, 5, 6, 7}},
        {"the back number replaces the seventh", TAChipFunc::TextToBits(u"01 02 03 04 05 06 07 + 09"),
         {1, 2, 3, 4, 5, 6, 9}},
        {"an eighth front number ends the walk", TAChipFunc::TextToBits(u"01 02 03 04 05 06 07 08 + 09"),
         {1, 2, 3, 4, 5, 6, 7}},
        {"two back numbers in one byte: none", TAChipFunc::TextToBits(u"01 02 + 01 02"), {1, 2, 0, 0, 0, 0, 0}},
        {"only the first non-empty back byte counts", TAChipFunc::TextToBits(u"01 + 02 03 16"),
         {1, 0, 0, 0, 0, 0, 0}},
        {"back byte 6", TAChipFunc::TextToBits(u"01 + 16"), {1, 0, 0, 0, 0, 0, 16}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TAChipFunc::BitsToNumbers(c.bits), c.numbers) << c.what;

    EXPECT_EQ(TAChipFunc::NumbersToBits({3, 5, 7, 11, 22, 33, 12}), TAChipFunc::TextToBits(u"03 05 07 11 22 33 + 12"));
    // Empty entries and numbers outside a zone set nothing.
    EXPECT_EQ(TAChipFunc::NumbersToBits({0, 41, 7, 0, 0, 0, 17}), TAChipFunc::TextToBits(u"07"));
}

TEST(AChipFunc, BetCounts)
{
    struct Case {
        int front;
        int back;
        int64_t count;
        QString text;
    };
    const Case cases[] = {
        {8, 1, 28, QStringLiteral("8 个红球，1 个蓝球，共 28 注")},
        {8, 3, 84, QStringLiteral("8 个红球，3 个蓝球，共 84 注")},
        {5, 1, 0, QStringLiteral("5 个红球，1 个蓝球，共 0 注")},
        {7, 2, 14, QStringLiteral("7 个红球，2 个蓝球，共 14 注")},
        {6, 0, 1, QStringLiteral("6 个红球，0 个蓝球，共 1 注")},
        {33, 16, 1107568 * 16, QStringLiteral("33 个红球，16 个蓝球，共 17721088 注")},
    };
    for (const Case &c : cases) {
        const TChipBits bits = Picked(c.front, c.back);
        EXPECT_EQ(TAChipFunc::BetCount(bits), c.count) << c.front << "+" << c.back;
        EXPECT_EQ(TAChipFunc::BetCountText(bits), c.text) << c.front << "+" << c.back;
        const QString text = TAChipFunc::BitsToText(bits);
        EXPECT_EQ(TAChipFunc::BetCountOfText(text), c.count) << text.toStdString();
        EXPECT_EQ(TAChipFunc::BetCountTextOfText(text), c.text) << text.toStdString();
    }
    EXPECT_EQ(TAChipFunc::Choose(8, 6, 0), 28);
    EXPECT_EQ(TAChipFunc::Choose(10, 6, 2), 70); // C(8, 4)
}

TEST(AChipFunc, BytesAndSetOperations)
{
    EXPECT_EQ(TAChipFuncBase::ByteToFlags(0b10010110), (std::array<uint8_t, 8>{1, 0, 0, 1, 0, 1, 1, 0}));
    EXPECT_EQ(TAChipFuncBase::BitCount(0b10010110), 4);
    EXPECT_EQ(TAChipFuncBase::BitCount(255), 8);
    const TChipBits a = Bits({0b1100, 1, 0, 0, 0, 3, 0});
    const TChipBits b = Bits({0b1010, 0, 2, 0, 0, 1, 0});
    EXPECT_EQ(TAChipFuncBase::OrBits(a, b), Bits({0b1110, 1, 2, 0, 0, 3, 0}));
    EXPECT_EQ(TAChipFuncBase::AndBits(a, b), Bits({0b1000, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(TAChipFuncBase::AndNotBits(a, b), Bits({0b0100, 1, 0, 0, 0, 2, 0}));
    TChipBits c = a;
    TAChipFunc::ClearBits(c);
    EXPECT_EQ(c, TChipBits{});
}

TEST(AChipFunc, PositionalTexts)
{
    struct Case {
        QString text;
        QStringList lines; // TextToList
        QString heads;
        QString tails;
    };
    const Case cases[] = {
        {QStringLiteral("1(23)#5"), {"1", "23", "#", "5"}, QStringLiteral("1,23,#,5"), QStringLiteral("#,#,#,#")},
        {QStringLiteral("(12345)*"), {"12345", "*"}, QStringLiteral("12,*"), QStringLiteral("345,#")},
        {QStringLiteral("135,2,,4"), {"135", "2", "", "4"}, QStringLiteral("13,2,,4"), QStringLiteral("5,#,#,#")},
        // A trailing "," ends the last line; a lone "," is one empty line.
        {QStringLiteral("12,3,"), {"12", "3"}, QStringLiteral("12,3"), QStringLiteral("#,#")},
        {QStringLiteral(","), {""}, QString(), QStringLiteral("#")},
        {QStringLiteral("*"), {"*"}, QStringLiteral("*"), QStringLiteral("#")},
        {QStringLiteral("(12)"), {"12"}, QStringLiteral("12"), QStringLiteral("#")},
        {QString(), {}, QString(), QString()},
    };
    for (const Case &c : cases) {
        QStringList list{QStringLiteral("old line")};
        TAChipFuncBase::TextToList(c.text, list);
        EXPECT_EQ(list, c.lines) << c.text.toStdString();
        EXPECT_EQ(TAChipFuncBase::PositionItems(c.text), c.lines) << c.text.toStdString();
        EXPECT_EQ(TAChipFuncBase::PositionHeads(c.text), c.heads) << c.text.toStdString();
        EXPECT_EQ(TAChipFuncBase::PositionTails(c.text), c.tails) << c.text.toStdString();
    }
    // The tail of a position is at most 100 characters.
    const QString longItem = QString(150, QLatin1Char('7'));
    EXPECT_EQ(TAChipFuncBase::PositionTails(QStringLiteral("1,") + longItem).size(), 2 + 100);

    EXPECT_EQ(TAChipFuncBase::CommaToCompact(u"05"), QStringLiteral("05"));
    EXPECT_EQ(TAChipFuncBase::CommaToCompact(u",3"), QStringLiteral("#3"));
    EXPECT_EQ(TAChipFuncBase::CommaToCompact(u"1,23,,5"), QStringLiteral("1(23)#5"));
    EXPECT_EQ(TAChipFuncBase::CompactToComma(u"*"), QStringLiteral("*"));
    EXPECT_EQ(TAChipFuncBase::CompactToComma(u"(12)"), QStringLiteral("12"));
    EXPECT_EQ(TAChipFuncBase::CompactToComma(u"1(23)#5"), QStringLiteral("1,23,#,5"));
}

TEST(AChipFunc, ZonesAndValidation)
{
    struct Split {
        QString text;
        bool ok;
        QString front;
        QString back;
    };
    const Split splits[] = {
        {QStringLiteral("   "), false, QString(), QString()},
        {QStringLiteral("01 02"), true, QStringLiteral("01 02"), QString()},
        {QStringLiteral(" 01 02 +  03 "), true, QStringLiteral("01 02"), QStringLiteral("03")},
        {QStringLiteral("01+02+03"), true, QStringLiteral("01"), QStringLiteral("02+03")},
        {QStringLiteral("+"), true, QString(), QString()},
    };
    for (const Split &s : splits) {
        QString front = QStringLiteral("x");
        QString back = QStringLiteral("y");
        EXPECT_EQ(TAChipFuncBase::SplitZones(s.text, front, back), s.ok) << s.text.toStdString();
        EXPECT_EQ(front, s.front) << s.text.toStdString();
        EXPECT_EQ(back, s.back) << s.text.toStdString();
    }
    // The back zone is cut after 500 characters.
    QString front;
    QString back;
    TAChipFuncBase::SplitZones(QStringLiteral("01+") + QString(600, QLatin1Char('1')), front, back);
    EXPECT_EQ(back.size(), 500);

    EXPECT_EQ(TAChipFuncBase::JoinZones(u" 01 02 ", u" 03 "), QStringLiteral("01 02 + 03"));
    EXPECT_EQ(TAChipFuncBase::JoinZones(u"01 02", u"  "), QStringLiteral("01 02"));

    EXPECT_EQ(TAChipFuncBase::ValidateText(u"01 02 + 03"), QString());
    EXPECT_EQ(TAChipFuncBase::ValidateText(u"01,02"), QStringLiteral("01,02 包含非法字符：,"));
    EXPECT_EQ(TAChipFuncBase::ValidateText(u"01 0a ,"), QStringLiteral("01 0a , 包含非法字符：a"));
}

} // namespace
