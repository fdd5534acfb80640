// A bet the job's check lets through is the bet its ticket marks: the check and the number tickets
// read a bet through one reader, so the separator written with or without blanks, "|" for "+" and
// 金银彩's "00" filler reach the boxes as the check read them.

#include "BetLineCheck.h"
#include "NumberTicketFixture.h"
#include "unt_PrintFactory.h"

#include <gtest/gtest.h>

namespace {

TBetLineRules Rules(const char *lottery, int kind, int highest, int picks, int secondPicks, int secondHighest)
{
    return {QString::fromUtf8(lottery), kind, highest, picks, secondPicks, secondHighest, QString()};
}

// As the shipped lottery list gives them.
const TBetLineRules Jyc = Rules("金银彩", 5, 30, 5, 1, 30);
const TBetLineRules Lbc = Rules("两步彩", 100, 20, 4, 1, 20);
const TBetLineRules Kzc = Rules("快中彩", 1002, 30, 8, 1, 30);
const TBetLineRules Ssq = Rules("双色球福利彩票", 3, 33, 6, 1, 16);
const TBetLineRules Dlt = Rules("超级大乐透", 3, 35, 5, 2, 12);
const TBetLineRules Kl8 = Rules("快乐8", 100, 80, 10, 0, 0);

} // namespace

TEST(CheckedBetsTest, WhatTheCheckLetsThroughLandsInTheBoxesItRead)
{
    const QStringList silver5 = Boxes("Chip1/r", {1, 2, 3, 4, 5});
    const QStringList gold6 = Boxes("Chip1/b", {6}) + silver5;
    const QStringList lbc = Boxes("Chip1/r", {1, 2, 3, 4}) + Boxes("Chip1/b", {5});
    const QStringList ssq = Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip1/b", {7});
    struct Case {
        const TBetLineRules &Rules;
        const char *Fixture;
        const char *LayoutFile;
        const char *Bet;
        bool Multiple;
        QStringList Marks;
    } cases[] = {
        // 金银彩: "00" in the gold place is the ticket's filler for no gold number, in every form.
        {Jyc, "two_zone.ini", "", "00 01 02 03 04 05", false, silver5},
        {Jyc, "two_zone.ini", "", "01 02 03 04 05 + 00", false, silver5},
        {Jyc, "two_zone.ini", "", "00 + 01 02 03 04 05", false, silver5},
        {Jyc, "two_zone.ini", "", "00+01 02 03 04 05", false, silver5},
        {Jyc, "two_zone.ini", "", "01 02 03 04 05", false, silver5},
        {Jyc, "two_zone.ini", "", "00 + 01 02 03 04 05 06", true, Boxes("Chip1/r", {1, 2, 3, 4, 5, 6}) + Boxes("Chip1/FS")},
        // The gold number before or after the silver numbers, "+" with or without blanks, or "|".
        {Jyc, "two_zone.ini", "", "06+01 02 03 04 05", false, gold6},
        {Jyc, "two_zone.ini", "", "01 02 03 04 05+06", false, gold6},
        {Jyc, "two_zone.ini", "", "01 02 03 04 05|06", false, gold6},
        {Jyc, "two_zone.ini", "", "06 01 02 03 04 05", false, gold6},
        {Jyc, "two_zone.ini", "", "06 07+01 02 03 04 05 08", true,
         Boxes("Chip1/r", {1, 2, 3, 4, 5, 8}) + Boxes("Chip1/b", {6, 7}) + Boxes("Chip1/FS")},
        // 两步彩: every way of writing the separator is the same bet.
        {Lbc, "two_zone.ini", "", "01 02 03 04 + 05", false, lbc},
        {Lbc, "two_zone.ini", "", "01 02 03 04+05", false, lbc},
        {Lbc, "two_zone.ini", "", "01 02 03 04|05", false, lbc},
        {Lbc, "two_zone.ini", "北京两步彩.ini", "01 02 03 04 05+06 07", true,
         Boxes("FS/r5") + Boxes("FS/b2") + Boxes("Chip1/r", {1, 2, 3, 4, 5}) + Boxes("Chip1/b", {6, 7})},
        // 快中彩 with its back number.
        {Kzc, "kzc.ini", "", "01 02 03 04 05 06 07 08+03", false,
         Boxes("xChip1/r", {1, 2, 3, 4, 5, 6, 7, 8}) + Boxes("Chip1/b", {3})},
        {Kzc, "kzc.ini", "", "01 02 03 04 05 06 07 08 09|01 02", true,
         Boxes("xChip1/r", {1, 2, 3, 4, 5}) + Boxes("xDan/r", {6, 7, 8, 9}) + Boxes("Chip1/b", {1, 2})},
        // 双色球 and 大乐透 (its back-zone play too), and 快乐8's pick count from the numbers read.
        {Ssq, "ssq.ini", "", "01 02 03 04 05 06+07", false, ssq},
        {Ssq, "ssq.ini", "", "01 02 03 04 05 06|07", false, ssq},
        {Ssq, "ssq.ini", "", "01 02 03 04 05 06 07|08 09", true,
         Boxes("Chip1/r", {1, 2, 3, 4, 5, 6, 7}) + Boxes("Chip1/b", {8, 9}) + Boxes("Chip1/FS")},
        {Dlt, "slt.ini", "", "01 02 03 04 05+06 07", false, Boxes("xChip1/r", {1, 2, 3, 4, 5}) + Boxes("xChip1/b", {6, 7})},
        {Dlt, "slt.ini", "", "06 07", false, Boxes("xChip1/WF2") + Boxes("xChip1/b", {6, 7})},
        {Kl8, "kl8.ini", "", "1 2 3", false, Boxes("Chip1/N", {1, 2, 3}) + Boxes("FS/N3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Rules.Lottery.toStdString() + (c.Multiple ? " compound " : " single ") + c.Bet);
        EXPECT_EQ(BetLineFault(c.Rules, QString::fromUtf8(c.Bet), c.Multiple), QString());
        TNumberTicket t(c.Fixture, TPrintFactory::CreatePrintType(QString(), c.Rules.Lottery), false, c.LayoutFile);
        EXPECT_TRUE(c.Multiple ? t.Multiple(c.Bet) : t.Single(c.Bet));
        EXPECT_EQ(t.Marks(), c.Marks);
        EXPECT_TRUE(t.infos.isEmpty());
    }
}
