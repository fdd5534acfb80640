/*
 * Drives the digit-game print types TSzcPrint, TGd3dPrint and TSh3dPrint through a TTicket built
 * on an in-memory box layout, then checks the run's result word and the boxes it marked.
 * DigitLayout builds each box twice, plain for the office printer and with an x prefix for the
 * thermal one. RunCases takes one Case row at a time, sets the game name and multiplier, and then
 * calls Single or Multiple. Expected marks are written as one string of box names separated by
 * spaces, in marking order. The last test checks which class and game tag
 * TPrintFactory::CreatePrintType returns for a province and game name.
 */
#include "BoxLayout.h"
#include "unt_PrintFactory.h"
#include "unt_SzcPrint.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using TMake = std::unique_ptr<TPrintType> (*)();
// Gives each row a fresh print type through a plain function pointer, so a case table can name the
// class to build.
template <class T>
std::unique_ptr<TPrintType> Make()
{
    return std::make_unique<T>();
}

// Five bet places of seven digit rows with their play boxes, the 排列 boxes, a compound grid, the
// per-bet multiplier box of the 广东 ticket and the multiplier boxes, for the office printer and its
// thermal copy; only the thermal copy has the extra multiplier box "flag".
TBoxLayout DigitLayout()
{
    TBoxLayout b;
    // The empty prefix gives the office boxes and "x" their thermal twins, so each office section
    // also exists as xSection.
    for (const QString &prefix : {QString(), QStringLiteral("x")}) {
        for (int k = 1; k <= 5; ++k) {
            const QString section = prefix + QStringLiteral("Chip%1").arg(k);
            // Seven rows over the digits 0 to 9 give names of the form R<row>C<digit>, such as
            // R2C0 for a 0 in the second row.
            b.Grid(section, 7, QStringLiteral("0123456789"));
            b.Box(section, {QStringLiteral("Dan"), QStringLiteral("Zu"), QStringLiteral("M5")});
        }
        // PL3, PL5 and the FS box exist only in Chip1, so game boxes land there whatever the bet's
        // place.
        b.Box(prefix + QStringLiteral("Chip1"), {QStringLiteral("PL3"), QStringLiteral("PL5"), QStringLiteral("FS")});
        // A separate FS grid, which takes the 4-row 七星彩 compound below.
        b.Grid(prefix + QStringLiteral("FS"), 7, QStringLiteral("0123456789"));
        b.Box(prefix + QStringLiteral("FS"), {QStringLiteral("FS")});
        // Only M5 and M2 exist, so the multipliers 3 and 7 in the tests find no box.
        b.Box(prefix + QStringLiteral("Mul"), {QStringLiteral("M5"), QStringLiteral("M2")});
    }
    b.Box(QStringLiteral("xMul"), {QStringLiteral("flag")});
    return b;
}

// position is the bet place 1 to 5, that is, Chip1 to Chip5. result is "printed", "refused" or the
// Raised text of a failure, and marks is the space-separated box list.
struct Case {
    const char *name;
    TMake make;
    const char *game;
    bool thermal;
    int multiplier;
    const char *bet;
    int position;
    QString result;
    const char *marks;
};

void RunCases(const std::vector<Case> &cases, bool compound)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new layout and ticket for each row, so no mark or setting carries over.
        TTicket ticket(c.make(), DigitLayout(), c.thermal);
        ticket.Type->SetGameName(QString::fromUtf8(c.game));
        ticket.Type->Multiplier = c.multiplier;
        const QString bet = QString::fromUtf8(c.bet);
        const TTicketRun run = compound ? ticket.Multiple(bet, c.position) : ticket.Single(bet, c.position);
        EXPECT_EQ(run.Result, c.result);
        EXPECT_EQ(run.Marks, Boxes(c.marks));
    }
}

TEST(SzcPrintTest, SingleBets)
{
    // A prefix before "|" picks the play: 2 marks Zu and 1 marks Dan. TSh3dPrint and TGd3dPrint
    // mark Dan when there is no prefix, and TSzcPrint marks none. PL3 appears for 体彩排列3 but not
    // for 北京体彩排列3. 广东 adds the per-bet M5 after the digits only when the multiplier is not 1.
    const std::vector<Case> cases = {
        // The group box is read from the thermal section on the office printer too.
        {"排列3 group play", Make<TSzcPrint>, "体彩排列3", false, 1, "2|123", 2, "printed",
         "Chip1/PL3 xChip1/Zu Chip2/R1C1 Chip2/R2C2 Chip2/R3C3"},
        {"排列3 direct play, thermal", Make<TSzcPrint>, "体彩排列3", true, 1, "1|908", 3, "printed",
         "xChip1/PL3 xChip3/R1C9 xChip3/R2C0 xChip3/R3C8"},
        {"北京 排列3", Make<TSzcPrint>, "北京体彩排列3", false, 1, "2|123", 1, "printed",
         "xChip1/Zu Chip1/R1C1 Chip1/R2C2 Chip1/R3C3"},
        {"排列5", Make<TSzcPrint>, "体彩排列5", false, 1, "12345", 1, "printed",
         "Chip1/PL5 Chip1/R1C1 Chip1/R2C2 Chip1/R3C3 Chip1/R4C4 Chip1/R5C5"},
        {"七星彩", Make<TSzcPrint>, "七星彩彩票", false, 1, "1234567", 5, "printed",
         "Chip5/R1C1 Chip5/R2C2 Chip5/R3C3 Chip5/R4C4 Chip5/R5C5 Chip5/R6C6 Chip5/R7C7"},
        // A bet without a digit would leave an empty place that the footer counts.
        {"empty", Make<TSzcPrint>, "体彩排列3", false, 1, "", 1, "refused", ""},
        {"play only", Make<TSzcPrint>, "体彩排列3", false, 1, "2|", 1, "refused", ""},
        {"not a digit", Make<TSzcPrint>, "福彩3D", false, 1, "12a", 1, Raised(TPrintType::MarkFailText), ""},
        {"上海 direct", Make<TSh3dPrint>, "福彩3D", false, 5, "123", 2, "printed",
         "Chip2/Dan Chip2/R1C1 Chip2/R2C2 Chip2/R3C3"},
        {"上海 group, thermal", Make<TSh3dPrint>, "福彩3D", true, 1, "2|123", 1, "printed",
         "xChip1/Zu xChip1/R1C1 xChip1/R2C2 xChip1/R3C3"},
        {"上海 empty", Make<TSh3dPrint>, "福彩3D", false, 1, "1|", 1, "refused", ""},
        // The 广东 multiplier box of each bet is in the thermal section on either printer.
        {"广东 multiplier 5", Make<TGd3dPrint>, "南粤风采3D", false, 5, "123", 2, "printed",
         "Chip2/Dan Chip2/R1C1 Chip2/R2C2 Chip2/R3C3 xChip2/M5"},
        {"广东 group, thermal, multiplier 5", Make<TGd3dPrint>, "南粤风采3D", true, 5, "2|456", 4, "printed",
         "xChip4/Zu xChip4/R1C4 xChip4/R2C5 xChip4/R3C6 xChip4/M5"},
        {"广东 multiplier 1", Make<TGd3dPrint>, "南粤风采3D", false, 1, "1|123", 1, "printed",
         "Chip1/Dan Chip1/R1C1 Chip1/R2C2 Chip1/R3C3"},
        {"广东 multiplier without a box", Make<TGd3dPrint>, "南粤风采3D", false, 3, "123", 1,
         Raised(TPrintType::MulFailText), ""},
        {"广东 empty", Make<TGd3dPrint>, "南粤风采3D", false, 5, "", 1, "refused", ""},
    };
    RunCases(cases, false);
}

TEST(SzcPrintTest, CompoundBets)
{
    // Digits of one row go either in parentheses, as in "(12)34", or in comma-separated groups, as
    // in "12,3,4". Each digit becomes R<row>C<digit>. The seven-row 七星彩 lands in Chip1 with
    // Chip1/FS even at place 2, and the four-row one goes to the FS grid. 广东 marks M5 right after
    // the play box, before the rows.
    const std::vector<Case> cases = {
        {"七星彩 7 rows", Make<TSzcPrint>, "七星彩彩票", false, 1, "(12)3456(78)9", 2, "printed",
         "Chip1/R1C1 Chip1/R1C2 Chip1/R2C3 Chip1/R3C4 Chip1/R4C5 Chip1/R5C6 Chip1/R6C7 Chip1/R6C8 Chip1/R7C9 "
         "Chip1/FS"},
        {"七星彩 7 rows, thermal", Make<TSzcPrint>, "七星彩彩票", true, 1, "12,3,4,5,6,78,9", 1, "printed",
         "xChip1/R1C1 xChip1/R1C2 xChip1/R2C3 xChip1/R3C4 xChip1/R4C5 xChip1/R5C6 xChip1/R6C7 xChip1/R6C8 "
         "xChip1/R7C9 xChip1/FS"},
        {"七星彩 4 rows", Make<TSzcPrint>, "七星彩彩票", false, 1, "(12)34(56)", 1, "printed",
         "FS/R1C1 FS/R1C2 FS/R2C3 FS/R3C4 FS/R4C5 FS/R4C6 FS/FS"},
        {"排列3 group play", Make<TSzcPrint>, "体彩排列3", false, 1, "2|12,34,56", 1, "printed",
         "Chip1/PL3 xChip1/Zu Chip1/R1C1 Chip1/R1C2 Chip1/R2C3 Chip1/R2C4 Chip1/R3C5 Chip1/R3C6 Chip1/FS"},
        // The play mark stays off the rows in the compact form too.
        {"排列3 group play, compact", Make<TSzcPrint>, "体彩排列3", false, 1, "2|(12)34", 1, "printed",
         "Chip1/PL3 xChip1/Zu Chip1/R1C1 Chip1/R1C2 Chip1/R2C3 Chip1/R3C4 Chip1/FS"},
        {"empty", Make<TSzcPrint>, "七星彩彩票", false, 1, "", 1, "refused", ""},
        // 上海 and 广东: the play box, then the rows in the bet's own place; no compound box.
        {"上海", Make<TSh3dPrint>, "福彩3D", false, 5, "1|(12)3(45)", 3, "printed",
         "Chip3/Dan Chip3/R1C1 Chip3/R1C2 Chip3/R2C3 Chip3/R3C4 Chip3/R3C5"},
        {"广东, thermal, multiplier 5", Make<TGd3dPrint>, "南粤风采3D", true, 5, "2|(12)34", 1, "printed",
         "xChip1/Zu xChip1/M5 xChip1/R1C1 xChip1/R1C2 xChip1/R2C3 xChip1/R3C4"},
        {"广东, office, multiplier 5", Make<TGd3dPrint>, "南粤风采3D", false, 5, "(12)34", 2, "printed",
         "Chip2/Dan xChip2/M5 Chip2/R1C1 Chip2/R1C2 Chip2/R2C3 Chip2/R3C4"},
        {"广东 empty", Make<TGd3dPrint>, "南粤风采3D", false, 5, "2|", 1, "refused", ""},
    };
    RunCases(cases, true);
}

TEST(SzcPrintTest, TicketMultiplier)
{
    const struct {
        const char *name;
        TMake make;
        bool thermal;
        const char *mul; // Common/mul: the office printer prints multipliers only when it is set
        int multiplier;
        QString result;
        const char *marks;
    } cases[] = {
        {"office", Make<TSzcPrint>, false, "1", 5, "printed", "Mul/M5"},
        {"office without multiplier marks", Make<TSzcPrint>, false, "", 5, "printed", ""},
        {"thermal, with the extra box", Make<TSzcPrint>, true, "", 2, "printed", "xMul/M2 xMul/flag"},
        {"广东 office", Make<TGd3dPrint>, false, "1", 5, "printed", "Mul/M5"},
        {"广东 thermal", Make<TGd3dPrint>, true, "", 5, "printed", "xMul/M5 xMul/flag"},
        {"上海 office", Make<TSh3dPrint>, false, "1", 5, "printed", "Mul/M5"},
        {"no box", Make<TSzcPrint>, false, "1", 7, Raised(TPrintType::MulFailText), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the layout gets Common/mul, so the office printer marks multipliers only in
        // rows where it is "1".
        TBoxLayout layout = DigitLayout();
        layout.Value(QStringLiteral("Common"), QStringLiteral("mul"), QString::fromUtf8(c.mul));
        TTicket ticket(c.make(), layout, c.thermal);
        ticket.Type->Multiplier = c.multiplier;
        ticket.Type->SetGameTag(QStringLiteral("3D"));
        // The footer call is what marks the ticket multiplier. Run gives it the same result and
        // mark capture as a bet, and the thermal rows add xMul/flag whatever mul holds.
        const TTicketRun run = ticket.Run([](TPrintType &t) {
            t.PrintTicketFooter(1, 1, 5);
            return true;
        });
        EXPECT_EQ(run.Result, c.result);
        EXPECT_EQ(run.Marks, Boxes(c.marks));
    }
}

TEST(SzcPrintTest, FactoryBuildsTheDigitClassesWithTheirTags)
{
    const struct {
        const char *province, *name;
        const std::type_info &type;
        const char *tag;
    } cases[] = {
        {"全国", "七星彩彩票", typeid(TSzcPrint), "七星"},  {"广东", "南粤风采3D", typeid(TGd3dPrint), "3D"},
        {"上海", "福彩3D", typeid(TSh3dPrint), "3D"},       {"北京", "福彩3D", typeid(TSzcPrint), "3D"},
        {"全国", "体彩排列3", typeid(TSzcPrint), "排3"},    {"北京", "北京体彩排列5", typeid(TSzcPrint), "排5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only 上海 gets TSh3dPrint for 福彩3D; 北京 with the same name gets TSzcPrint.
        const std::unique_ptr<TPrintType> type =
            TPrintFactory::CreatePrintType(QString::fromUtf8(c.province), QString::fromUtf8(c.name));
        // Stops the row before typeid(*type) would dereference a null type.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(typeid(*type), c.type);
        EXPECT_EQ(type->GameTag(), QString::fromUtf8(c.tag));
    }
}

} // namespace
