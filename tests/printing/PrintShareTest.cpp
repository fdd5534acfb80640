#include "TestSupport.h"
#include "unt_Share_LotteryPrint.h"
#include "unt_VqmShare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PrintShareTest, ParseXYReadsMillimetrePositions)
{
    const struct {
        QString text;
        bool ok;
        double x;
        double y;
    } cases[] = {
        {QStringLiteral("12.5,7"), true, 12.5, 7},
        {QStringLiteral(" 3 , 4.25 "), true, 3, 4.25},
        {QStringLiteral("12.5,30.123456789"), true, 12.5, 30.1234567}, // y from its first ten characters
        {QStringLiteral(",5"), false, 0, 0},
        {QStringLiteral("12"), false, 0, 0},
        {QStringLiteral("a,5"), false, 0, 0},
        {QStringLiteral("5,"), false, 0, 0},
        {QStringLiteral("5,1x"), false, 0, 0},
        {QString(), false, 0, 0},
    };
    for (const auto &c : cases) {
        double x = -1;
        double y = -1;
        EXPECT_EQ(TCPShareFunc::ParseXY(c.text, x, y), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_DOUBLE_EQ(x, c.x) << c.text.toStdString();
            EXPECT_DOUBLE_EQ(y, c.y) << c.text.toStdString();
        } else {
            EXPECT_EQ(x, -1) << "a failed parse leaves the outputs alone";
        }
    }
}

TEST(PrintShareTest, CodeTextToCommaListGivesTheFootballCommaForm)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("3(31)0#"), QStringLiteral("3,31,0,#")},
        {QStringLiteral("31"), QStringLiteral("3,1")},
        {QStringLiteral("3,1,0"), QStringLiteral("3,1,0")},
        {QStringLiteral("(310)*1"), QStringLiteral("310,*,1")},
        {QStringLiteral("3 1-0"), QStringLiteral("3,1,0")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TCPShareFunc::CodeTextToCommaList(c.in), c.out) << c.in.toStdString();
}

TEST(PrintShareTest, RedAndBlueZonesSplitAndJoin)
{
    const struct {
        QString line;
        bool ok;
        QString front;
        QString back;
    } cases[] = {
        {QStringLiteral("01 02 03 04 05 06 + 07"), true, QStringLiteral("01 02 03 04 05 06"), QStringLiteral("07")},
        {QStringLiteral("  01 02 03  "), true, QStringLiteral("01 02 03"), QString()},
        {QStringLiteral("01+02+03"), true, QStringLiteral("01"), QStringLiteral("02+03")},
        {QStringLiteral("   "), false, QString(), QString()},
        {QStringLiteral("01 +") + QStringLiteral("9").repeated(150), true, QStringLiteral("01"),
         QStringLiteral("9").repeated(100)},
    };
    for (const auto &c : cases) {
        QString front = QStringLiteral("old");
        QString back = QStringLiteral("old");
        EXPECT_EQ(TVqmShare::SplitRedBlue(c.line, front, back), c.ok) << c.line.toStdString();
        EXPECT_EQ(front, c.front) << c.line.toStdString();
        EXPECT_EQ(back, c.back) << c.line.toStdString();
    }
    EXPECT_EQ(TVqmShare::JoinRedBlue(u" 01 02 ", u" 07 "), QStringLiteral("01 02 + 07"));
    EXPECT_EQ(TVqmShare::JoinRedBlue(u"01 02", u"  "), QStringLiteral("01 02"));
}

TEST(PrintShareTest, NumberLinesNumbersFromOneAfterABlank)
{
    QStringList target{QStringLiteral("stale")};
    TCPShareFunc::NumberLines(target, {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(target, (QStringList{QStringLiteral(" 1=A"), QStringLiteral(" 2=B")}));
    TCPShareFunc::NumberLines(target, {});
    EXPECT_TRUE(target.isEmpty());
}

TEST(PrintShareTest, ShowInfoIsASystemPromptBox)
{
    ScopedMessageBoxes boxes;
    TCPShareFunc::ShowInfo(QStringLiteral("完成"));
    ASSERT_EQ(boxes.Messages().size(), 1);
    EXPECT_EQ(boxes.Messages()[0].kind, TMsgKind::Information);
    EXPECT_EQ(boxes.Messages()[0].caption, QStringLiteral("系统提示"));
}

} // namespace
