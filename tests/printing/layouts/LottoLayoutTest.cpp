/*
 * Checks which layout boxes each number print type marks for single and compound bets, multipliers
 * and game flags, against the fixture layouts. It also checks that the print factory returns the
 * expected class for a province and lottery name. Each case builds a TNumberTicket from a fixture
 * file, a fresh print type and the printer kind, makes one print call, and compares the named
 * marks, the shown messages or the failure text. Rows run in loops under SCOPED_TRACE, so a
 * failing row names itself.
 */
#include "NumberTicketFixture.h"
#include "qzPrt11x5.h"
#include "qzPrtSlt.h"
#include "unt_Kl8Print.h"
#include "unt_LTPrint.h"
#include "unt_SSQPrint.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// The failure text the "box missing" row expects when the main-play box reads empty.
const char *const MainPlayMissing = "对不起，打印失败！\r\n出错原因：找不到主玩法相关配置参数信息。";

TEST(SuperLottoLayoutTest, FullAndBackOnlySingleBets)
{
    // The front and back zones split by "+" with blanks; the thermal Beijing row uses "|" instead.
    const char *full = "01 02 03 04 05 + 06 07";
    struct Case {
        const char *name;
        std::unique_ptr<TPrintType> (*make)();
        bool thermal;
        const char *bet;
        int position;
        QStringList marks;
    } cases[] = {
        {"Beijing full", Make<TBJSLTPrint>, false, full, 1, Boxes("Chip1/r", {1, 2, 3, 4, 5}) + Boxes("Chip1/b", {6, 7})},
        // The Beijing ticket has one section form on either printer.
        {"Beijing full thermal", Make<TBJSLTPrint>, true, "01 02 03 04 05|06 07", 2,
         Boxes("Chip2/r", {1, 2, 3, 4, 5}) + Boxes("Chip2/b", {6, 7})},
        {"Beijing back only", Make<TBJSLTPrint>, false, "03 11", 1, Boxes("Chip1/b", {3, 11})},
        {"other full", Make<TSLTPrintCq>, false, full, 2, Boxes("xChip2/r", {1, 2, 3, 4, 5}) + Boxes("xChip2/b", {6, 7})},
        {"other back only", Make<TSLTPrintCq>, true, "03 11", 2, QStringList{"xChip1/WF2"} + Boxes("xChip2/b", {3, 11})},
    };
    // The position selects the section: position 2 lands in Chip2 or xChip2. In the back-only row
    // the play box stays in xChip1.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNumberTicket t("slt.ini", c.make(), c.thermal);
        EXPECT_TRUE(t.Single(c.bet, c.position));
        EXPECT_EQ(t.Marks(), c.marks);
    }
}

TEST(SuperLottoLayoutTest, MainPlayBoxBeforeEachBackNumber)
{
    const char *bet = "01 02 03 04 05 + 06 07";
    const QStringList front = Boxes("xChip1/r", {1, 2, 3, 4, 5});
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, const char *>> values;
        QStringList marks;
        const char *failure;
    } cases[] = {
        {"box present", {}, front + QStringList{"xChip1/WF1", "xChip1/b6", "xChip1/WF1", "xChip1/b7"}, nullptr},
        // A ticket without the box gives it a negative coordinate.
        {"negative coordinate", {{"xChip1/WF1", "-1,5"}}, front + Boxes("xChip1/b", {6, 7}), nullptr},
        {"box missing", {{"xChip1/WF1", ""}}, {}, MainPlayMissing},
        // A number box without a value is left out; a malformed one fails the bet.
        {"number box empty", {{"xChip1/WF1", "-1,5"}, {"xChip1/b7", ""}}, front + Boxes("xChip1/b", {6}), nullptr},
        {"number box malformed", {{"xChip1/b7", "x"}}, {}, TPrintType::MarkFailText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNumberTicket t("slt.ini", Make<TSLTPrintCq>());
        t.Set("User/printredonly", "1");
        // The values override the fixture's. An empty string is stored rather than removed, so the
        // print type reads "" instead of its default, which separates "box missing" from "negative
        // coordinate".
        for (const auto &[key, value] : c.values)
            t.Set(key, value);
        // A row expects either marks or, when failure is set, that failure text.
        ExpectMarksOrFailure(t, [&] { return t.Single(bet); }, c.marks, c.failure);
    }
}

TEST(SuperLottoLayoutTest, CompoundBets)
{
    TNumberTicket bj("slt.ini", Make<TBJSLTPrint>(), true);
    EXPECT_TRUE(bj.Multiple("01 02 03 04 05 06|07 08", 2));
    // At position 2 the thermal Beijing compound bet still marks section Chip1.
    EXPECT_EQ(bj.Marks(), (Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip1/b", {7, 8})));

    TNumberTicket frontOnly("slt.ini", Make<TBJSLTPrint>());
    EXPECT_TRUE(frontOnly.Multiple("01 02 03 04 05 06"));
    EXPECT_EQ(frontOnly.Marks(), (Boxes("Chip1/r", {1, 2, 3, 4, 5, 6})));

    // A missing box is shown and fails the bet without a mark.
    TNumberTicket missing("slt.ini", Make<TBJSLTPrint>());
    // Back number 13 has no box. The bet fails before anything is drawn, so a ticket is marked
    // whole or not at all.
    EXPECT_FALSE(missing.Multiple("01 02 03 04 05 06 + 07 13"));
    EXPECT_TRUE(missing.page.Calls.isEmpty());
    EXPECT_EQ(missing.infos, QStringList{QString::fromUtf8(TPrintType::MarkFailText)});

    TNumberTicket cq("slt.ini", Make<TSLTPrintCq>());
    EXPECT_TRUE(cq.Multiple("01 02 03 04 05 06 + 07 08", 2));
    // The main-play box comes before the numbers and FS after them.
    EXPECT_EQ(cq.Marks(), QStringList{"xChip1/WF1"} + Boxes("xChip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("xChip1/b", {7, 8}) +
                              QStringList{"xChip1/FS"});
}

TEST(SuperLottoLayoutTest, UnitAndTensMultiplierBoxes)
{
    auto elevenFive = [] { return std::unique_ptr<TPrintType>(new T11x5Print(5)); };
    struct Case {
        const char *fixture;
        std::function<std::unique_ptr<TPrintType>()> make;
        bool thermal;
        int multiplier;
        QStringList marks;
        const char *failure;
    } cases[] = {
        {"slt.ini", Make<TSLTPrintCq>, false, 12, {"Mul/MG2", "Mul/MS1"}, nullptr},
        {"slt.ini", Make<TSLTPrintCq>, true, 7, {"xMul/MG7"}, nullptr},
        {"slt.ini", Make<TSLTPrintCq>, false, 100, {}, TPrintType::MulFailText},
        {"11x5.ini", elevenFive, false, 30, {"Mul/MG0", "Mul/MS3"}, nullptr},
        {"11x5.ini", elevenFive, true, 3, {}, TPrintType::MarkFailText},
    };
    // The units digit goes to an MG box and the tens digit to an MS box, units first: 12 gives MG2
    // and MS1, and 30 gives MG0 and MS3. On the thermal slt layout, 7 uses xMul/MG7 only; 100
    // fails with MulFailText.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.multiplier);
        TNumberTicket t(c.fixture, c.make(), c.thermal);
        t.type->Multiplier = c.multiplier;
        // PrintMultiplier is called for its marks only. The lambda returns true, so a failure can
        // show only through the failure text.
        ExpectMarksOrFailure(t, [&] { t.type->PrintMultiplier(); return true; }, c.marks, c.failure);
    }
}

TEST(LottoLayoutTest, NumbersAndGameFlags)
{
    const char *seven = "01 02 03 04 05 06 07";
    const QStringList numbers = Boxes("Chip1/N", {1, 2, 3, 4, 5, 6, 7});
    struct Case {
        const char *game;
        bool thermal;
        QStringList marks;
    } cases[] = {
        {"七乐彩", false, numbers},
        {"七乐彩", true, Boxes("xChip1/N", {1, 2, 3, 4, 5, 6, 7}) + QStringList{"xFlag/qlc.1", "xFlag/qlc.2"}},
        // The part after 南粤风采 names the game's box; then the pick count.
        {"南粤风采36选7", false, numbers + QStringList{"Chip1/36选7", "Chip1/M7"}},
        {"重庆风采33选7", false, numbers + QStringList{"CType/A1", "CType/B1", "Chip1/M7"}},
        // No box for the game: the game flags end there, the pick count included.
        {"内蒙古风采35选7", false, numbers},
        {"黄河风采22选5", false, numbers},
        {"25选7", true, Boxes("xChip1/N", {1, 2, 3, 4, 5, 6, 7}) + QStringList{"xFlag/25x7.1", "xChip1/M7"}},
        {"22选5", false, numbers + QStringList{"Chip1/M5"}},
        // No 35选7 boxes among the thermal game flags: the pick count only.
        {"35选7", true, Boxes("xChip1/N", {1, 2, 3, 4, 5, 6, 7}) + QStringList{"xChip1/M7"}},
        {"体彩18选6", false, numbers},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.game);
        TNumberTicket t("lt.ini", Make<TLTPrint>(), c.thermal);
        // The game name is set after construction and before the bet prints. It chooses the flag
        // boxes compared in each row.
        t.type->SetGameName(QString::fromUtf8(c.game));
        EXPECT_TRUE(t.Single(seven));
        EXPECT_EQ(t.Marks(), c.marks);
        EXPECT_TRUE(t.infos.isEmpty());
    }
}

TEST(LottoLayoutTest, CompoundBoxByLayoutFileName)
{
    const char *eight = "01 02 03 04 05 06 07 08";
    const QStringList numbers = Boxes("Chip2/N", {1, 2, 3, 4, 5, 6, 7, 8});
    TNumberTicket plain("lt.ini", Make<TLTPrint>(), false, "七乐彩.ini");
    plain.type->SetGameName(QStringLiteral("七乐彩"));
    EXPECT_TRUE(plain.Multiple(eight, 2));
    // The layout file's name chooses the compound box: "七乐彩.ini" marks Chip2/FS.
    EXPECT_EQ(plain.Marks(), numbers + QStringList{"Chip2/FS"});

    TNumberTicket beijing("lt.ini", Make<TLTPrint>(), false, "北京七乐彩.ini");
    beijing.type->SetGameName(QStringLiteral("七乐彩"));
    EXPECT_TRUE(beijing.Multiple(eight, 2));
    // "北京七乐彩.ini" marks FS/N plus the count of numbers: eight numbers give FS/N8.
    EXPECT_EQ(beijing.Marks(), numbers + QStringList{"FS/N8"});

    // A number without a box is shown and fails the bet without a mark.
    TNumberTicket missing("lt.ini", Make<TLTPrint>());
    // 37 has no box on lt.ini, and 40 fails the single bet below just as 37 fails this one.
    EXPECT_FALSE(missing.Multiple("01 02 03 04 05 06 07 37"));
    EXPECT_TRUE(missing.page.Calls.isEmpty());
    EXPECT_EQ(missing.infos.size(), 1);
    EXPECT_FALSE(missing.Single("01 02 03 04 05 06 40"));
    EXPECT_TRUE(missing.page.Calls.isEmpty());
}

TEST(LottoLayoutTest, MultiplierOnThermalOnly)
{
    TNumberTicket office("lt.ini", Make<TLTPrint>());
    office.type->Multiplier = 3;
    office.type->PrintMultiplier();
    // On the office printer the multiplier draws nothing.
    EXPECT_TRUE(office.page.Calls.isEmpty());

    TNumberTicket thermal("lt.ini", Make<TLTPrint>(), true);
    thermal.type->Multiplier = 3;
    thermal.type->PrintMultiplier();
    // Multiplier 3 marks its own box and then the flag box.
    EXPECT_EQ(thermal.Marks(), (QStringList{"xMul/M3", "xMul/flag"}));

    thermal.type->Multiplier = 10;
    EXPECT_EQ(PrinterFailure([&] { thermal.type->PrintMultiplier(); }), QString::fromUtf8(TPrintType::MulFailText));
}

TEST(ElevenFiveLayoutTest, PickCountBoxOnEveryTicketAndNumbers)
{
    // The pick-count box is read from the thermal section on the office printer too.
    TNumberTicket t("11x5.ini", std::make_unique<T11x5Print>(5));
    // The fixed mark "1,90" is not a layout box, so it stays as the raw recorded rectangle after
    // the pick-count box.
    t.type->SetFixedMarks(QStringLiteral("1,90"));
    t.type->PrintFixedMarks();
    EXPECT_EQ(t.Marks(), (QStringList{"xChip1/RX5", "rect 1,90 3.6x1.1 black"}));

    // Calls are cleared between prints so Marks reads only the next call's drawing.
    t.page.Calls.clear();
    EXPECT_TRUE(t.Single("01 02 03+04 05", 2));
    EXPECT_EQ(t.Marks(), (Boxes("Chip2/r", {1, 2, 3, 4, 5})));

    t.page.Calls.clear();
    EXPECT_TRUE(t.Multiple("01 02 03 04 05 11", 2));
    EXPECT_EQ(t.Marks(), (Boxes("Chip1/r", {1, 2, 3, 4, 5, 11}) + QStringList{"xChip1/FS"}));

    TNumberTicket eight("11x5.ini", std::make_unique<T11x5Print>(8), true);
    eight.type->PrintFixedMarks();
    EXPECT_EQ(eight.Marks(), QStringList{"xChip1/RX8"});

    eight.page.Calls.clear();
    // 12 is beyond the layout's number boxes, so the bet fails with MarkFailText and leaves the
    // page empty.
    EXPECT_EQ(PrinterFailure([&] { eight.Single("01 02 12"); }), QString::fromUtf8(TPrintType::MarkFailText));
    EXPECT_TRUE(eight.page.Calls.isEmpty());
}

TEST(HappyEightLayoutTest, SingleMarksNumbersAndCountCompoundFails)
{
    struct Case {
        const char *bet;
        bool thermal;
        QStringList marks;
    } cases[] = {
        {"01 11 21 31 41 51 61 71 79 80", false, Boxes("Chip1/N", {1, 11, 21, 31, 41, 51, 61, 71, 79, 80}) + QStringList{"FS/N10"}},
        // The same section on the thermal printer; no count box for 11 numbers.
        {"01 02 03 04 05 06 07 08 09 10 11", true, Boxes("Chip1/N", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {"05", false, QStringList{"Chip1/N5", "FS/N1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bet);
        TNumberTicket t("kl8.ini", Make<TKl8Print>(), c.thermal);
        EXPECT_TRUE(t.Single(c.bet));
        EXPECT_EQ(t.Marks(), c.marks);
    }

    TNumberTicket t("kl8.ini", Make<TKl8Print>());
    // Both failures together leave exactly one shown message and no drawing.
    EXPECT_FALSE(t.Multiple("01 02 03 04 05 06 07 08 09 10 11"));
    EXPECT_FALSE(t.Single("01 02 81"));
    EXPECT_TRUE(t.page.Calls.isEmpty());
    EXPECT_EQ(t.infos.size(), 1);
}

} // namespace

namespace {

// Exactly class T, not one derived from it.
template <class T>
bool Is(const TPrintType *type)
{
    // typeid of the dereferenced pointer gives the object's dynamic type, so a subclass of T fails
    // the row.
    return typeid(*type) == typeid(T);
}

TEST(NumberLayoutFactoryTest, RulesGiveTheNumberTickets)
{
    struct Case {
        const char *province;
        const char *name;
        bool (*isClass)(const TPrintType *);
        const char *tag;
        int pickCount;
    } cases[] = {
        {"全国", "双色球福利彩票", Is<TSSQBjPrint>, "双色球", 0},
        {"深圳", "双色球", Is<TSSQSzPrint>, "双色球", 0},
        {"重庆", "双色球", Is<TSSQCqPrint>, "双色球", 0},
        {"江西", "双色球", Is<TSsqJxPrint>, "双色球", 0},
        {"河南", "双色球", Is<TSsqSxPrint>, "双色球", 0},
        {"河北", "双色球", Is<TSSQPrint>, "双色球", 0},
        {"北京", "北京超级大乐透", Is<TBJSLTPrint>, "", 0},
        {"全国", "超级大乐透", Is<TSLTPrintCq>, "大乐透", 0},
        {"全国", "七乐彩", Is<TLTPrint>, "", 0},
        {"广东", "南粤风采36选7", Is<TLTPrint>, "", 0},
        {"全国", "体彩31选7", Is<TLTPrint>, "", 0},
        {"全国", "快乐8", Is<TKl8Print>, "", 0},
        {"山东", "11选5-任选7", Is<T11x5Print>, "11x5", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty tag expects GameTag to be empty. A pickCount of 0 skips the PickCount check,
        // which only the 11x5 row sets.
        const std::unique_ptr<TPrintType> type =
            TPrintFactory::CreatePrintType(QString::fromUtf8(c.province), QString::fromUtf8(c.name));
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(c.isClass(type.get()));
        EXPECT_EQ(type->GameTag(), QString::fromUtf8(c.tag));
        if (c.pickCount) {
            EXPECT_EQ(static_cast<const T11x5Print *>(type.get())->PickCount(), c.pickCount);
        }
    }
}

} // namespace
