/*
 * Checks how the 双色球 print types turn bet strings into marked boxes on a fixture ticket. Each test
 * builds a TNumberTicket from ssq.ini, a print type made by Make, a thermal flag and sometimes a
 * layout file name. It then sets User keys, calls Single, Multiple or a method of the type, and
 * compares the recorded marks or drawing calls. Table rows run inside SCOPED_TRACE so that a
 * failing row is named. In many rows the layout file name alone picks the province behaviour, and
 * User/printredonly decides whether blue boxes are marked.
 */
#include "NumberTicketFixture.h"
#include "StrConv.h"
#include "unt_SSQPrint.h"

#include <gtest/gtest.h>

namespace {

// Refusal text expected when both the red and the blue zone of a compound bet hold more numbers
// than a single bet needs. It is used by the 北京 row with eight reds and two blues.
const char *const BothZones = "对不起，打印失败！\r\n出错原因：红球和蓝球不能同时为复式投注！";

TEST(SsqLayoutTest, SingleBetZonesRedOnlyAndSections)
{
    // position names the ChipN section the bet lands in, and thermal puts an x in front of every
    // section, so the last row reads xChip1.
    struct Case {
        const char *bet;
        bool redOnly;
        bool thermal;
        int position;
        QStringList marks;
    } cases[] = {
        {"01 02 03 04 05 06 + 07", false, false, 1, Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip1/b7")},
        {"01 02 03 04 05 06 + 07", true, false, 1, Boxes("Chip1/r", {1, 2, 3, 4, 5, 6})},
        {"01 02 03 04 05 06|07", false, false, 1, Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip1/b7")},
        {"01 02 03 04 05 06+16", false, false, 2, Boxes("Chip2/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip2/b16")},
        {"33 22 11 10 09 08 + 01", false, true, 1, Boxes("xChip1/r", {33, 22, 11, 10, 9, 8}) + Boxes("xChip1/b1")},
    };
    // The rows show three rules: "|" splits the zones the same way as " + ", and "+" needs no
    // spaces around it. Numbers are marked in bet order, with 09 going to box r9.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bet);
        TNumberTicket t("ssq.ini", Make<TSSQPrint>(), c.thermal);
        // With printredonly set to 1 the blue box is left off, so the second row expects only the
        // six reds.
        t.Set("User/printredonly", c.redOnly ? "1" : "0");
        EXPECT_TRUE(t.Single(c.bet, c.position));
        EXPECT_EQ(t.Marks(), c.marks);
    }
}

TEST(SsqLayoutTest, BadNumberOrMissingBoxLeavesNoMark)
{
    TNumberTicket t("ssq.ini", Make<TSSQPrint>());
    // A number that fails to parse leaves Single as EConvertError instead of becoming a printer
    // failure text.
    EXPECT_THROW(t.Single("01 02 0x 04 05 06 + 07"), EConvertError);
    // Blue 17 finds no box in this layout, which the type reports with MarkFailText.
    EXPECT_EQ(PrinterFailure([&] { t.Single("01 02 03 04 05 06 + 17"); }), QString::fromUtf8(TPrintType::MarkFailText));
    // Both bets have valid numbers before the bad one, yet no call reaches the page, so nothing is
    // drawn until the whole bet passes.
    EXPECT_TRUE(t.page.Calls.isEmpty());
}

TEST(SsqLayoutTest, CompoundBoxesFollowTheLayoutFileName)
{
    // reds8 and reds7 are the Chip1 red boxes of eightTwo (eight reds, two blues) and sevenOne
    // (seven reds, one blue).
    const QStringList reds8 = Boxes("Chip1/r", {1, 2, 3, 4, 5, 6, 7, 8});
    const QStringList reds7 = Boxes("Chip1/r", {1, 2, 3, 4, 5, 6, 7});
    const char *eightTwo = "01 02 03 04 05 06 07 08 + 09 10";
    const char *sevenOne = "01 02 03 04 05 06 07 + 09";
    // Rows with a failure text expect no marks; rows with nullptr must print the listed marks.
    struct Case {
        const char *name;
        std::unique_ptr<TPrintType> (*make)();
        const char *layoutFile;
        const char *bet;
        bool redOnly;
        QStringList marks;
        const char *failure;
    } cases[] = {
        {"北京 refuses both zones compound", Make<TSSQPrint>, "北京双色球.ini", eightTwo, false, {}, BothZones},
        {"上海 counts both zones", Make<TSSQPrint>, "上海双色球.ini", eightTwo, false,
         QStringList{"FS/r8", "FS/b2"} + reds8 + Boxes("Chip1/b", {9, 10}), nullptr},
        {"北京 red compound", Make<TSSQPrint>, "北京双色球.ini", sevenOne, false, QStringList{"FS/r7"} + reds7 + Boxes("Chip1/b9"),
         nullptr},
        {"北京 blue compound", Make<TSSQPrint>, "北京双色球.ini", "01 02 03 04 05 06 + 09 10 11", false,
         QStringList{"FS/b3"} + Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip1/b", {9, 10, 11}), nullptr},
        {"上海 red only keeps the blue count box", Make<TSSQPrint>, "data/上海双色球.ini", "01 02 03 04 05 06 + 09 10", true,
         QStringList{"FS/b2"} + Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}), nullptr},
        {"重庆 red compound", Make<TSSQCqPrint>, "重庆双色球.ini", sevenOne, false,
         reds7 + Boxes("Chip1/b9") + QStringList{"Chip1/FS_RED"}, nullptr},
        {"广西 blue compound", Make<TSSQPrint>, "广西双色球.ini", "01 02 03 04 05 06 + 09 10", false,
         Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip1/b", {9, 10}) + QStringList{"Chip1/FS_BLUE"}, nullptr},
        {"an unnamed province", Make<TSSQCqPrint>, "河北双色球.ini", sevenOne, false,
         reds7 + Boxes("Chip1/b9") + QStringList{"Chip1/FS"}, nullptr},
        // The program's folder says nothing about the ticket.
        {"北京 only in the folder", Make<TSSQPrint>, "/opt/北京/data/河北双色球.ini", sevenOne, false,
         reds7 + Boxes("Chip1/b9") + QStringList{"Chip1/FS"}, nullptr},
        {"江西", Make<TSsqJxPrint>, "江西双色球.ini", "01 02 03 04 05 06 07|09", true, reds7 + QStringList{"Chip1/FS"},
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The layout file's own name, not its folder, picks the province. "data/上海双色球.ini" still
        // counts both zones in FS/r and FS/b boxes ahead of the numbers. "/opt/北京/data/河北双色球.ini"
        // gets the plain Chip1/FS box after them.
        TNumberTicket t("ssq.ini", c.make(), false, c.layoutFile);
        t.Set("User/printredonly", c.redOnly ? "1" : "0");
        // Only 北京 refuses eight reds with two blues as BothZones, while 上海 marks FS/r8 and FS/b2.
        // 重庆 and 广西 name their closing box FS_RED or FS_BLUE by the zone that is compound.
        ExpectMarksOrFailure(t, [&] { return t.Multiple(c.bet); }, c.marks, c.failure);
    }
}

TEST(SsqLayoutTest, TwoGridCompoundSplitsAtItsBounds)
{
    const char *bet = "01 03 05 08 09 10 12 20 + 01 05 14";
    // Beijing: reds 7 to 18 and blues 2 to 13 may go to the second grid once the first has a bet's worth.
    TNumberTicket bj("ssq.ini", Make<TSSQBjPrint>(), false, "北京双色球.ini");
    // Trace for 北京: 01 03 05 08 09 10 fill Chip1, 12 lies in 7 to 18 and goes to FS/r12, and 20
    // lies above 18 and stays at Chip1/r20. Blue 01 fills Chip1, 05 lies in 2 to 13 and goes to
    // FS/b5, and 14 stays at Chip1/b14. Position 2 is passed, yet the marks use Chip1.
    EXPECT_TRUE(bj.Multiple(bet, 2));
    EXPECT_EQ(bj.Marks(), (Boxes("Chip1/r", {1, 3, 5, 8, 9, 10}) + QStringList{"FS/r12", "Chip1/r20", "Chip1/b1", "FS/b5", "Chip1/b14"}));

    // Shenzhen: up to 20 and 16.
    TNumberTicket sz("ssq.ini", Make<TSSQSzPrint>(), true);
    EXPECT_TRUE(sz.Multiple(bet));
    // With the higher bounds of 20 and 16, both 12 and 20 and both 05 and 14 move to the thermal
    // xFs grid.
    EXPECT_EQ(sz.Marks(), (Boxes("xChip1/r", {1, 3, 5, 8, 9, 10}) + QStringList{"xFs/r12", "xFs/r20", "xChip1/b1", "xFs/b5", "xFs/b14"}));

    // Red only leaves the blues out.
    TNumberTicket redOnly("ssq.ini", Make<TSSQBjPrint>());
    redOnly.Set("User/printredonly", "1");
    // No layout file name is given here, and the split still follows the 北京 bounds.
    EXPECT_TRUE(redOnly.Multiple(bet));
    EXPECT_EQ(redOnly.Marks(), (Boxes("Chip1/r", {1, 3, 5, 8, 9, 10}) + QStringList{"FS/r12", "Chip1/r20"}));
}

TEST(SsqLayoutTest, CompoundWithoutBlueMarksRedsOnlyOnEveryVariant)
{
    const char *bet = "01 02 03 04 05 06 08 09";
    const QStringList reds = Boxes("Chip1/r", {1, 2, 3, 4, 5, 6, 8, 9});
    struct Case {
        const char *name;
        std::unique_ptr<TPrintType> (*make)();
        const char *layoutFile;
        QStringList marks;
    } cases[] = {
        {"TSSQPrint 上海", Make<TSSQPrint>, "上海双色球.ini", QStringList{"FS/r8"} + reds},
        {"TSSQPrint", Make<TSSQPrint>, "双色球.ini", reds + QStringList{"Chip1/FS"}},
        {"TSSQCqPrint", Make<TSSQCqPrint>, "重庆双色球.ini", reds + QStringList{"Chip1/FS_RED"}},
        {"TSsqJxPrint", Make<TSsqJxPrint>, "江西双色球.ini", reds + QStringList{"Chip1/FS"}},
        {"TSsqSxPrint", Make<TSsqSxPrint>, "山西双色球.ini", reds + QStringList{"Chip1/FS_RED"}},
        {"TSSQBjPrint", Make<TSSQBjPrint>, "北京双色球.ini", Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("FS/r", {8, 9})},
        {"TSSQSzPrint", Make<TSSQSzPrint>, "深圳双色球.ini", Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("FS/r", {8, 9})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNumberTicket t("ssq.ini", c.make(), false, c.layoutFile);
        // Only the 上海 file puts a count box first. The 北京 and 深圳 classes move the reds past the
        // sixth into the FS grid. The rest list all eight reds in Chip1, then close with FS or
        // FS_RED by class.
        EXPECT_TRUE(t.Multiple(bet));
        EXPECT_EQ(t.Marks(), c.marks);
    }
}

TEST(SsqLayoutTest, NorthwestCompoundMarksBluesEvenWhenRedOnly)
{
    // TSsqSxPrint with a 甘肃 layout marks both blues and FS_BLUE at Chip2, although printredonly is
    // 1.
    TNumberTicket t("ssq.ini", Make<TSsqSxPrint>(), false, "甘肃双色球.ini");
    t.Set("User/printredonly", "1");
    EXPECT_TRUE(t.Multiple("01 02 03 04 05 06|07 08", 2));
    EXPECT_EQ(t.Marks(), (Boxes("Chip2/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip2/b", {7, 8}) + QStringList{"Chip2/FS_BLUE"}));
}

TEST(SsqLayoutTest, MultiplierBoxes)
{
    // Office multipliers add Mul/flag and thermal ones do not. 江西 marks xMul/M0 first on either
    // printer, and 21 has no box, which gives MulFailText.
    struct Case {
        const char *name;
        std::unique_ptr<TPrintType> (*make)();
        bool thermal;
        int multiplier;
        QStringList marks;
        const char *failure;
    } cases[] = {
        {"office with flag", Make<TSSQPrint>, false, 3, {"Mul/M3", "Mul/flag"}, nullptr},
        {"thermal without flag", Make<TSSQPrint>, true, 12, {"xMul/M12"}, nullptr},
        {"江西 office", Make<TSsqJxPrint>, false, 2, {"xMul/M0", "Mul/M2", "Mul/flag"}, nullptr},
        {"江西 thermal", Make<TSsqJxPrint>, true, 2, {"xMul/M0", "xMul/M2"}, nullptr},
        {"missing box", Make<TSSQPrint>, false, 21, {}, TPrintType::MulFailText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNumberTicket t("ssq.ini", c.make(), c.thermal);
        // Multiplier is set straight on the type; the lambda returns true so PrintMultiplier fits
        // the same check as a bet call.
        t.type->Multiplier = c.multiplier;
        ExpectMarksOrFailure(t, [&] { t.type->PrintMultiplier(); return true; }, c.marks, c.failure);
    }
}

TEST(SsqLayoutTest, VerticalIdLine)
{
    struct Case {
        const char *name;
        std::unique_ptr<TPrintType> (*make)();
        bool thermal;
        int orientation;
        std::vector<std::pair<const char *, const char *>> values;
        const char *drawn;
    } cases[] = {
        {"thermal defaults", Make<TSSQBjPrint>, true, 0, {}, "vertical 9pt x 67 length 181: 双色球 1/2 电话"},
        {"thermal from the layout", Make<TSSQSzPrint>, true, 1, {{"Common/x.ad.x", "60"}, {"Common/x.height", "170"}},
         "vertical 9pt x 62 length 170: 双色球 1/2 电话"},
        {"office defaults", Make<TSSQBjPrint>, false, 0, {}, "bold 9pt 32,4: 双色球 1/2 电话"},
        {"office rotated", Make<TSSQSzPrint>, false, 1, {{"User/chipid.x", "10"}, {"User/chipid.y", "20"}},
         "bold 9pt 57,13: 双色球 1/2 电话"},
        {"other provinces keep the base line", Make<TSSQPrint>, false, 0, {}, "bold 9pt 179,67.8: 双色球 1/2 电话"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNumberTicket t("ssq.ini", c.make(), c.thermal);
        for (const auto &[key, value] : c.values)
            t.Set(key, value);
        // Offset 2 moves the layout's x.ad.x of 60 to a drawn x of 62, while the length 170 is
        // taken from Common/x.height as it stands.
        t.type->SetOffsets(2, 3);
        t.type->SetOrientation(c.orientation);
        t.type->PrintFooterLine(QStringLiteral("双色球 1/2"), QStringLiteral("电话"));
        // Exactly one drawing call is expected: vertical text on the thermal printer for the 北京
        // and 深圳 classes, and bold text at a point otherwise, with the two strings joined by a
        // space.
        EXPECT_EQ(t.page.Calls, QStringList{QString::fromUtf8(c.drawn)});
    }
}

} // namespace
