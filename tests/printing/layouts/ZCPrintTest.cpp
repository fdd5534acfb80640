#include "BoxLayout.h"
#include "unt_PrintFactory.h"
#include "unt_ZCPrint.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using TMake = std::unique_ptr<TPrintType> (*)();
template <class T>
std::unique_ptr<TPrintType> Make()
{
    return std::make_unique<T>();
}

const char *const NineMatchFile = "/opt/vqm/data/中国足球九场彩票.ini";
const char *const ResultFile = "/opt/vqm/data/中国足球彩票.ini";

// Five bet places, the nine-match play boxes, a compound grid and the multiplier boxes, for the
// office printer and its thermal copy; the Beijing ticket's compound box in its fifth place.
TBoxLayout FootballLayout()
{
    TBoxLayout b;
    for (const QString &prefix : {QString(), QStringLiteral("x")}) {
        for (int k = 1; k <= 5; ++k)
            b.Grid(prefix + QStringLiteral("Chip%1").arg(k), 14, QStringLiteral("310"));
        b.Box(prefix + QStringLiteral("Chip1"), {QStringLiteral("zc9"), QStringLiteral("zc14"), QStringLiteral("FS")});
        b.Grid(prefix + QStringLiteral("FS"), 14, QStringLiteral("310"));
        b.Box(prefix + QStringLiteral("FS"), {QStringLiteral("FS")});
        b.Box(prefix + QStringLiteral("Mul"), {QStringLiteral("M25"), QStringLiteral("M2"), QStringLiteral("MG5"),
                                               QStringLiteral("MS2"), QStringLiteral("MG2")});
    }
    b.Box(QStringLiteral("Chip5"), {QStringLiteral("FS")});
    return b;
}

struct Case {
    const char *name;
    TMake make;
    bool thermal;
    const char *file;
    const char *bet;
    int position;
    QString result;
    const char *marks;
};

void RunCases(const std::vector<Case> &cases, bool compound, const TBoxLayout &layout = FootballLayout())
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTicket ticket(c.make(), layout, c.thermal, QString::fromUtf8(c.file));
        const QString bet = QString::fromUtf8(c.bet);
        const TTicketRun run = compound ? ticket.Multiple(bet, c.position) : ticket.Single(bet, c.position);
        EXPECT_EQ(run.Result, c.result);
        EXPECT_EQ(run.Marks, Boxes(c.marks));
    }
}

TEST(ZCPrintTest, SingleBetRowsAndNineMatchFlag)
{
    const char *const mark = TPrintType::MarkFailText;
    const std::vector<Case> cases = {
        // The played rows, then the play box of the nine-match layout in the first place.
        {"nine-match layout", Make<TZCPrint>, false, NineMatchFile, "3103#1#0#3#1#0", 2, "printed",
         "Chip2/R1C3 Chip2/R2C1 Chip2/R3C0 Chip2/R4C3 Chip2/R6C1 Chip2/R8C0 Chip2/R10C3 Chip2/R12C1 Chip2/R14C0 "
         "Chip1/zc9"},
        {"other layout", Make<TZCPrint>, false, ResultFile, "3103#1#0#3#1#0", 2, "printed",
         "Chip2/R1C3 Chip2/R2C1 Chip2/R3C0 Chip2/R4C3 Chip2/R6C1 Chip2/R8C0 Chip2/R10C3 Chip2/R12C1 Chip2/R14C0"},
        {"Beijing nine-match layout", Make<TZCR9Print>, false, "/opt/vqm/data/北京足球九场彩票.ini", "3*0", 1,
         "printed", "Chip1/R1C3 Chip1/R3C0"},
        {"all played, thermal", Make<TZCPrint>, true, NineMatchFile, "31031031031031", 3, "printed",
         "xChip3/R1C3 xChip3/R2C1 xChip3/R3C0 xChip3/R4C3 xChip3/R5C1 xChip3/R6C0 xChip3/R7C3 xChip3/R8C1 "
         "xChip3/R9C0 xChip3/R10C3 xChip3/R11C1 xChip3/R12C0 xChip3/R13C3 xChip3/R14C1 xChip1/zc14"},
        {"goals ticket", Make<TZCJqPrint>, false, "", "01230123", 4, Raised(mark), ""},
        {"Beijing on thermal keeps office places", Make<TBJZCPrint>, true, NineMatchFile, "3#1", 2, "printed",
         "Chip2/R1C3 Chip2/R3C1"},
        // A bet without a box would leave an empty place that the footer counts.
        {"empty", Make<TZCPrint>, false, NineMatchFile, "", 1, "refused", ""},
        {"no match played", Make<TZCPrint>, false, NineMatchFile, "##############", 1, "refused", ""},
        {"empty Beijing", Make<TBJZCPrint>, false, "", "", 1, "refused", ""},
        // A box missing from the layout fails the whole bet before anything is drawn.
        {"unknown outcome", Make<TZCPrint>, false, ResultFile, "31031031031035", 1, Raised(mark), ""},
    };
    RunCases(cases, false);
}

TEST(ZCPrintTest, CompoundRowsBySeparatorInEachClass)
{
    const char *const rows8 = "Chip1/R1C3 Chip1/R1C1 Chip1/R2C1 Chip1/R2C0 Chip1/R3C3 Chip1/R4C1 Chip1/R5C0 "
                              "Chip1/R6C3 Chip1/R7C1 Chip1/R8C0 Chip1/FS";
    const char *const dashed = "31-10-3-1-0-3-1-0";
    const std::vector<Case> cases = {
        {"result, commas", Make<TZCPrint>, false, "", "31,10,3,1,0,3,1,0", 1, "printed", rows8},
        {"result, dashes", Make<TZCPrint>, false, "", dashed, 1, "printed", rows8},
        {"nine of fourteen", Make<TZCR9Print>, false, "", dashed, 1, "printed", rows8},
        {"goals", Make<TZCJqPrint>, false, "", dashed, 1, "printed", rows8},
        {"half-time/full-time", Make<TZCBqcPrint>, false, "", dashed, 1, "printed", rows8},
        {"goals, parentheses", Make<TZCJqPrint>, false, "", "(31)(10)310310", 1, "printed", rows8},
        // Beijing reads the dashes as nothing: ten single rows, no ticket of that size.
        {"Beijing, dashes", Make<TBJZCPrint>, false, "", dashed, 1, "refused", ""},
        {"Beijing, commas", Make<TBJZCPrint>, false, "", "31,10,3,1,0,3,1,0", 1, "printed",
         "FS/R1C3 FS/R1C1 FS/R2C1 FS/R2C0 FS/R3C3 FS/R4C1 FS/R5C0 FS/R6C3 FS/R7C1 FS/R8C0"},
    };
    RunCases(cases, true);
}

TEST(ZCPrintTest, CompoundTicketSectionsAndRowCount)
{
    const char *const bet14 = "(31)1(310)3#1#0#3#1#0";
    const std::vector<Case> cases = {
        {"14 rows, office", Make<TZCPrint>, false, ResultFile, bet14, 3, "printed",
         "FS/R1C3 FS/R1C1 FS/R2C1 FS/R3C3 FS/R3C1 FS/R3C0 FS/R4C3 FS/R6C1 FS/R8C0 FS/R10C3 FS/R12C1 FS/R14C0 FS/FS"},
        {"14 rows, thermal, nine-match layout", Make<TZCPrint>, true, NineMatchFile, bet14, 1, "printed",
         "xFS/R1C3 xFS/R1C1 xFS/R2C1 xFS/R3C3 xFS/R3C1 xFS/R3C0 xFS/R4C3 xFS/R6C1 xFS/R8C0 xFS/R10C3 xFS/R12C1 "
         "xFS/R14C0 xFS/FS xChip1/zc9"},
        {"13 rows", Make<TZCPrint>, false, "", "(31)103103103103", 1, "printed",
         "FS/R1C3 FS/R1C1 FS/R2C1 FS/R3C0 FS/R4C3 FS/R5C1 FS/R6C0 FS/R7C3 FS/R8C1 FS/R9C0 FS/R10C3 FS/R11C1 "
         "FS/R12C0 FS/R13C3 FS/FS"},
        {"12 rows, thermal", Make<TZCBqcPrint>, true, "", "(31)10310310310", 1, "printed",
         "xChip1/R1C3 xChip1/R1C1 xChip1/R2C1 xChip1/R3C0 xChip1/R4C3 xChip1/R5C1 xChip1/R6C0 xChip1/R7C3 "
         "xChip1/R8C1 xChip1/R9C0 xChip1/R10C3 xChip1/R11C1 xChip1/R12C0 xChip1/FS"},
        {"10 rows", Make<TZCPrint>, false, "", "(31)103103103", 1, "refused", ""},
        {"15 rows", Make<TZCPrint>, false, "", "(31)10310310310310", 1, "refused", ""},
        {"Beijing, 10 rows", Make<TBJZCPrint>, false, "", "(31)103103103", 1, "refused", ""},
        {"no match played", Make<TZCPrint>, false, "", "##############", 1, "refused", ""},
        {"unknown outcome", Make<TZCPrint>, false, "", "(35)1031031031031", 1, Raised(TPrintType::MarkFailText), ""},
        // Beijing: the compound box of the fifth place first, then the rows there; no closing box.
        {"Beijing, 14 rows, thermal", Make<TBJZCPrint>, true, "", "(31)1031031031031", 1, "printed",
         "Chip5/FS Chip5/R1C3 Chip5/R1C1 Chip5/R2C1 Chip5/R3C0 Chip5/R4C3 Chip5/R5C1 Chip5/R6C0 Chip5/R7C3 "
         "Chip5/R8C1 Chip5/R9C0 Chip5/R10C3 Chip5/R11C1 Chip5/R12C0 Chip5/R13C3 Chip5/R14C1"},
        {"Beijing, 12 rows", Make<TBJZCPrint>, false, "", "(31)10310310310", 1, "printed",
         "FS/R1C3 FS/R1C1 FS/R2C1 FS/R3C0 FS/R4C3 FS/R5C1 FS/R6C0 FS/R7C3 FS/R8C1 FS/R9C0 FS/R10C3 FS/R11C1 "
         "FS/R12C0"},
    };
    RunCases(cases, true);
}

TEST(ZCPrintTest, MissingCompoundBoxIsShownAndFailsTheBet)
{
    TBoxLayout layout = FootballLayout();
    layout.Remove(QStringLiteral("FS"), QStringLiteral("FS"));
    layout.Remove(QStringLiteral("Chip5"), QStringLiteral("FS"));
    TTicket ticket(Make<TZCPrint>(), layout, false);
    const TTicketRun run = ticket.Multiple(QStringLiteral("(31)1031031031031"));
    EXPECT_EQ(run.Result, QStringLiteral("shown: ") + QString::fromUtf8(TPrintType::MarkFailText));
    EXPECT_TRUE(run.Marks.isEmpty());

    TTicket beijing(Make<TBJZCPrint>(), layout, false);
    EXPECT_EQ(beijing.Multiple(QStringLiteral("(31)1031031031031")).Result, Raised(TPrintType::MarkFailText));
}

TEST(ZCPrintTest, MultiplierBoxes)
{
    const struct {
        const char *name;
        TMake make;
        bool thermal;
        int multiplier;
        QString result;
        const char *marks;
    } cases[] = {
        {"goals 25", Make<TZCJqPrint>, false, 25, "printed", "Mul/MG5 Mul/MS2"},
        {"goals 25, thermal", Make<TZCJqPrint>, true, 25, "printed", "xMul/MG5 xMul/MS2"},
        {"half-time/full-time 5", Make<TZCBqcPrint>, false, 5, "printed", "Mul/MG5"},
        {"goals 32, no tens box", Make<TZCJqPrint>, false, 32, Raised(TPrintType::MulFailText), ""},
        {"14 matches 25", Make<TZCPrint>, false, 25, "printed", "Mul/M25"},
        {"nine of fourteen 2, thermal", Make<TZCR9Print>, true, 2, "printed", "xMul/M2"},
        {"14 matches 3, no box", Make<TZCPrint>, false, 3, Raised(TPrintType::MulFailText), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTicket ticket(c.make(), FootballLayout(), c.thermal);
        ticket.Type->Multiplier = c.multiplier;
        const TTicketRun run = ticket.Run([](TPrintType &t) {
            t.PrintMultiplier();
            return true;
        });
        EXPECT_EQ(run.Result, c.result);
        EXPECT_EQ(run.Marks, Boxes(c.marks));
    }
}

TEST(ZCPrintTest, FactoryBuildsTheFootballClassesWithTheirTags)
{
    const struct {
        const char *name;
        const std::type_info &type;
        const char *tag;
    } cases[] = {
        {"足球14场彩票-5注", typeid(TZCPrint), "胜负"},     {"足球9场彩票", typeid(TZCR9Print), "任九"},
        {"北京足球半全场彩票", typeid(TZCBqcPrint), "半全"}, {"中国足球彩票", typeid(TZCPrint), "胜负"},
        {"进球彩彩票", typeid(TZCJqPrint), "进球"},          {"北京足球进球彩", typeid(TBJZCPrint), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TPrintType> type =
            TPrintFactory::CreatePrintType(QStringLiteral("北京"), QString::fromUtf8(c.name));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(typeid(*type), c.type);
        EXPECT_EQ(type->GameTag(), QString::fromUtf8(c.tag));
    }
}

} // namespace
