// The 快中彩, 两步彩 and 金银彩 tickets on small made-up layouts and a recording page.

#include "BoxNames.h"
#include "StrConv.h"
#include "qzPrinters.h"
#include "qzPrtKzc.h"
#include "unt_JycPrint.h"
#include "unt_LbcPrint.h"

#include <gtest/gtest.h>

namespace {

// Splits on spaces and skips empty pieces, so repeated spaces give no empty box names.
QStringList Words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A print type bound to a fixture layout and a recording page, with one bet in each list.
template <class T>
struct Ticket {
    TIniTextLayout layout;
    TRecordingSurface page;
    T type;
    QStringList infos;
    // The same bet goes into both the single and the multiple list, so index 0 serves PrintSingle
    // and PrintMultiple alike. layoutName becomes the bill's FileName, which the 两步彩 test uses to
    // pick 北京 or 上海.
    Ticket(const char *fixture, bool thermal, const QString &bet, const char *layoutName = "")
        : layout(LayoutFixture(QString::fromLatin1(fixture)))
    {
        TPrintBillInfo bill;
        bill.FileName = QString::fromUtf8(layoutName);
        type.BindLayout(&layout, bill);
        type.BindSurface(&page, thermal);
        type.SetSingleBets({bet});
        type.SetMultipleBets({bet});
        // Messages are collected in infos, so tests can check refusals that return false instead
        // of throwing.
        type.ShowInfo = [this](const QString &text) { infos << text; };
    }
    void Set(const char *key, const char *value)
    {
        // Adds or replaces one layout value; the key is taken as Latin-1.
        layout.Values.insert(QString::fromLatin1(key), QString::fromLatin1(value));
    }
    // Turns the page's recorded calls back into box names through the layout.
    QStringList Marks() const { return MarkedBoxes(layout, page.Calls); }
};

// Returns the EXPrinter message, or an empty string when printing finishes. Other exceptions, such
// as EConvertError, pass through.
QString FailText(const std::function<void()> &print)
{
    try {
        print();
    } catch (const EXPrinter &e) {
        return e.Message();
    }
    return QString();
}

TEST(KzcPrintTest, FrontNumbersBeyondTheTicketsCountGoToDan)
{
    struct Case {
        const char *bet;
        bool multiple;
        bool thermal;
        QStringList marks;
    } cases[] = {
        // Nine front numbers: the ninth is looked up in xDan; back numbers in Chip1 on the office printer.
        {"01 02 03 04 05 06 07 08 09 + 03", false, false,
         Boxes("xChip1", Words("r1 r2 r3 r4 r5 r6 r7 r8")) + Boxes("xDan", {"r9"}) + Boxes("Chip1", {"b3"})},
        // The thermal printer finds the back numbers in xChip1; "|" stands for " + ".
        {"01 02 03|04 05", false, true, Boxes("xChip1", Words("r1 r2 r3 b4 b5"))},
        // A compound bet's sixth front number on goes to xDan.
        {"11 02 03 04 05 06 07 + 01 02", true, false,
         Boxes("xChip1", Words("r11 r2 r3 r4 r5")) + Boxes("xDan", Words("r6 r7")) + Boxes("Chip1", Words("b1 b2"))},
    };
    // Front numbers are looked up in xChip1 on both printers. Only the back numbers on the office
    // printer move to Chip1.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bet);
        Ticket<TPrintKzc> t("kzc.ini", c.thermal, QString::fromLatin1(c.bet));
        EXPECT_TRUE(c.multiple ? t.type.PrintMultiple(0, 1) : t.type.PrintSingle(0, 1));
        EXPECT_EQ(t.Marks(), c.marks);
    }
}

TEST(KzcPrintTest, MissingBoxOrBadNumberLeavesNoMark)
{
    // Back number 09 has no box, so the whole bet fails and nothing is drawn, although 01 and 02
    // have boxes.
    Ticket<TPrintKzc> missing("kzc.ini", false, QStringLiteral("01 02 + 09"));
    EXPECT_EQ(FailText([&] { missing.type.PrintSingle(0, 1); }), QString::fromUtf8(TPrintType::MarkFailText));
    EXPECT_TRUE(missing.page.Calls.isEmpty());

    // FailText catches only EXPrinter, so the parse failure is checked with EXPECT_THROW.
    Ticket<TPrintKzc> bad("kzc.ini", false, QStringLiteral("01 0x + 02"));
    EXPECT_THROW(bad.type.PrintSingle(0, 1), EConvertError);
    EXPECT_TRUE(bad.page.Calls.isEmpty());
}

TEST(KzcPrintTest, MultiplierFromDenominations)
{
    struct Case {
        const char *denominations;
        int multiplier;
        QStringList marks; // empty: refused
    } cases[] = {
        {"1,2,5,10", 8, Boxes("xMul", Words("M5 M2 M1"))},
        {"1,2,5,10", 10, Boxes("xMul", {"M10"})},
        {"1,2,5,10", 18, Boxes("xMul", Words("M10 M5 M2 M1"))},
        // 20 would be marked as 18 (each denomination once).
        {"1,2,5,10", 20, {}},
    };
    // Denominations are marked largest first, each at most once. For example, 8 is 5+2+1 and 18 is
    // 10+5+2+1. 20 cannot be reached, because all four together make only 18, so it is refused
    // with text naming 倍数20.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.multiplier);
        Ticket<TPrintKzc> t("kzc.ini", true, QString());
        t.Set("Common/x.mul.v", c.denominations);
        t.type.Multiplier = c.multiplier;
        const QString fail = FailText([&] { t.type.PrintMultiplier(); });
        EXPECT_EQ(t.Marks(), c.marks);
        if (c.marks.isEmpty()) {
            EXPECT_TRUE(fail.startsWith(QStringLiteral("对不起，打印失败！\r\n出错原因：")));
            EXPECT_TRUE(fail.contains(QStringLiteral("倍数%1").arg(c.multiplier))) << fail.toStdString();
        } else {
            EXPECT_TRUE(fail.isEmpty()) << fail.toStdString();
        }
    }

    // A ticket without multiplier boxes.
    Ticket<TPrintKzc> t("kzc.ini", true, QString());
    // Without Common/x.mul.v there are no denominations, which gives MulFailText and draws
    // nothing.
    t.layout.Values.remove(QStringLiteral("Common/x.mul.v"));
    t.type.Multiplier = 2;
    EXPECT_EQ(FailText([&] { t.type.PrintMultiplier(); }), QString::fromUtf8(TPrintType::MulFailText));
    EXPECT_TRUE(t.page.Calls.isEmpty());
}

TEST(KzcPrintTest, FooterMarksMultiplierAndIssuesAsNumbers)
{
    Ticket<TPrintKzc> t("kzc.ini", true, QString());
    // Gives the xMulIss/M12 box a position, so the issue count 12 from BillExtras can be marked.
    t.Set("xMulIss/M12", "70,70");
    t.type.Multiplier = 7;
    t.type.BillExtras = QJsonObject{{QStringLiteral("mulissue"), 12}};
    t.type.PrintTicketFooter(1, 1, 1);
    // Multiplier 7 is marked as M5 then M2, and the issue box follows; only these first three
    // marks are compared.
    EXPECT_EQ(t.Marks().mid(0, 3), Boxes("xMul", Words("M5 M2")) + Boxes("xMulIss", {"M12"}));
    EXPECT_EQ(t.type.GameTag(), QStringLiteral("快中彩"));
}

TEST(LbcPrintTest, SingleBetFirstFourNumbersThenFurther)
{
    struct Case {
        const char *bet;
        bool redOnly;
        QStringList marks;
    } cases[] = {
        {"01 02 03 04 + 05", false, Boxes("Chip1", Words("r1 r2 r3 r4 b5"))},
        {"01 02 03 04 + 05", true, Boxes("Chip1", Words("r1 r2 r3 r4"))},
        {"07 08 09 10 06", false, Boxes("Chip1", Words("r7 r8 r9 r10 b6"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bet);
        // Without "+", the fifth number is the blue one, as "07 08 09 10 06" marks b6.
        Ticket<TLbcPrint> t("two_zone.ini", false, QString::fromLatin1(c.bet));
        t.Set("User/printredonly", c.redOnly ? "1" : "0");
        EXPECT_TRUE(t.type.PrintSingle(0, 1));
        EXPECT_EQ(t.Marks(), c.marks);
    }
}

TEST(LbcPrintTest, MissingBoxShowsTextAndFailsTheWholeBet)
{
    Ticket<TLbcPrint> t("two_zone.ini", false, QStringLiteral("01 02 03 04 + 11"));
    // Blue 11 has no box. 两步彩 returns false and reports MarkFailText through ShowInfo instead of
    // throwing, and draws nothing.
    EXPECT_FALSE(t.type.PrintSingle(0, 1));
    EXPECT_TRUE(t.page.Calls.isEmpty());
    EXPECT_EQ(t.infos, QStringList{QString::fromUtf8(TPrintType::MarkFailText)});
}

TEST(LbcPrintTest, CompoundOnlyOnTheBeijingTicket)
{
    struct Case {
        const char *layoutName;
        const char *bet;
        bool redOnly;
        QStringList marks; // empty: refused
    } cases[] = {
        {"北京两步彩.ini", "01 02 03 04 05 + 06 07", false,
         Boxes("FS", Words("r5 b2")) + Boxes("Chip1", Words("r1 r2 r3 r4 r5 b6 b7"))},
        {"北京两步彩.ini", "01 02 03 04 05 + 06 07", true,
         Boxes("FS", Words("r5 b2")) + Boxes("Chip1", Words("r1 r2 r3 r4 r5"))},
        // No back part: red only.
        {"北京两步彩.ini", "01 02 03 04 05 06", false, Boxes("FS", {"r6"}) + Boxes("Chip1", Words("r1 r2 r3 r4 r5 r6"))},
        // Elsewhere the ticket has no compound boxes: refused rather than counted with nothing marked.
        {"上海两步彩.ini", "01 02 03 04 05 + 06 07", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bet);
        Ticket<TLbcPrint> t("two_zone.ini", false, QString::fromLatin1(c.bet), c.layoutName);
        t.Set("User/printredonly", c.redOnly ? "1" : "0");
        // The print call returns true only for rows that expect marks. Both zone counts (FS/r5,
        // FS/b2) come before the numbers.
        EXPECT_EQ(t.type.PrintMultiple(0, 1), !c.marks.isEmpty());
        EXPECT_EQ(t.Marks(), c.marks);
        // CompoundRefusedText is shown only for the refused 上海 row; printed rows leave infos
        // empty.
        const QStringList infos = c.marks.isEmpty() ? QStringList{QString::fromUtf8(TLbcPrint::CompoundRefusedText)} : QStringList();
        EXPECT_EQ(t.infos, infos);
    }
}

TEST(JycPrintTest, SingleBetGoldNumberFirst)
{
    struct Case {
        const char *bet;
        bool silverOnly;
        QStringList marks;
    } cases[] = {
        // Five silver numbers before "+": rebuilt as 06 01 02 03 04 05.
        {"01 02 03 04 05 + 06", false, Boxes("Chip1", Words("b6 r1 r2 r3 r4 r5"))},
        {"01 02 03 04 05 + 06", true, Boxes("Chip1", Words("r1 r2 r3 r4 r5"))},
        // The gold number already first.
        {"06 + 01 02 03 04 05", false, Boxes("Chip1", Words("b6 r1 r2 r3 r4 r5"))},
        // Five numbers alone: a gold place in front that is never marked.
        {"01 02 03 04 05", false, Boxes("Chip1", Words("r1 r2 r3 r4 r5"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bet);
        Ticket<TJycPrint> t("two_zone.ini", false, QString::fromLatin1(c.bet));
        // printsilveronly set to 1 drops the gold box b6 and keeps the silver numbers.
        t.Set("User/printsilveronly", c.silverOnly ? "1" : "0");
        EXPECT_TRUE(t.type.PrintSingle(0, 1));
        EXPECT_EQ(t.Marks(), c.marks);
    }
}

TEST(JycPrintTest, CompoundWithFsBox)
{
    struct Case {
        const char *bet;
        bool silverOnly;
        bool withFs;
        QStringList marks; // empty: failed
    } cases[] = {
        {"06 07 + 01 02 03 04 05 08", false, true, Boxes("Chip1", Words("r1 r2 r3 r4 r5 r8 b6 b7 FS"))},
        {"06 07 + 01 02 03 04 05 08", true, true, Boxes("Chip1", Words("r1 r2 r3 r4 r5 r8 FS"))},
        {"01 02 03 04 05 08", false, true, Boxes("Chip1", Words("r1 r2 r3 r4 r5 r8 FS"))},
        // Without its FS box the compound is refused with the layout text and nothing is marked.
        {"06 + 01 02 03 04 05 08", false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bet);
        Ticket<TJycPrint> t("two_zone.ini", false, QString::fromLatin1(c.bet));
        t.Set("User/printsilveronly", c.silverOnly ? "1" : "0");
        if (!c.withFs)
            t.layout.Values.remove(QStringLiteral("Chip1/FS"));
        // A compound marks the silver numbers first, then the gold ones, then FS. A single bet
        // puts gold first instead.
        EXPECT_EQ(t.type.PrintMultiple(0, 3), !c.marks.isEmpty());
        EXPECT_EQ(t.Marks(), c.marks);
        // A message is shown exactly when the compound is refused.
        EXPECT_EQ(t.infos.isEmpty(), !c.marks.isEmpty());
    }
}

} // namespace
