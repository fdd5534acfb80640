// The single-match and jingcai tickets on a small made-up layout and a recording page.

#include "BoxNames.h"
#include "UsbPrinterPort.h"
#include "qzPrinters.h"
#include "qzPrtDc.h"
#include "qzPrtJczq.h"
#include "qzPrtKzc.h"
#include "unt_JycPrint.h"
#include "unt_LbcPrint.h"
#include "unt_PrintFactory.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QStringList Words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

template <class T>
struct Ticket {
    TIniTextLayout layout = LayoutFixture(QStringLiteral("match.ini"));
    TRecordingSurface page;
    T type;
    Ticket(const char *line, bool thermal = true)
    {
        type.BindLayout(&layout, TPrintBillInfo{});
        type.BindSurface(&page, thermal);
        type.SetMultipleBets({QString::fromUtf8(line)});
        type.SetPageTotal(1);
    }
    QStringList Marks() const { return MarkedBoxes(layout, page.Calls); }
    // The failure text of printing the bet, empty when it printed.
    QString Fail()
    {
        try {
            EXPECT_TRUE(type.PrintMultiple(0, 1));
        } catch (const EXPrinter &e) {
            return e.Message();
        }
        return QString();
    }
};

const QString FixedMark = QStringLiteral("rect 1,1 3.6x1.1 black");

TEST(MatchPrintTest, SingleMatchTicketFromItsPlaySection)
{
    // Match number 123 of Mc 1,2,4,8,10,20,40,80,100,200 is 100 + 20 + 2 + 1, the places 8, 5, 1
    // and 0; multiplier 30 of Mul 1,2,5,10,20 is 20 + 10.
    Ticket<TPrintBjDC> t("SPF|123=3/1,5=0|2*1|30");
    EXPECT_EQ(t.Fail(), QString());
    EXPECT_EQ(t.Marks(), QStringList{QStringLiteral("page length 120")}
                             + Boxes("SPF", Words("Pass Mul.M20 Mul.M10 Chip.P2x1 Chip1.MC8 Chip1.MC5 Chip1.MC1 "
                                                  "Chip1.MC0 Chip1.SPF.C3 Chip1.SPF.C1 Chip2.MC2 Chip2.MC0 "
                                                  "Chip2.SPF.C0"))
                             + QStringList{QStringLiteral("SPF/x.flag")}); // the play's fixed mark
    EXPECT_EQ(t.type.GameTag(), QStringLiteral("单场胜平负"));

    // A section with the defaults: page length 100, no Pass box, no fixed marks.
    Ticket<TPrintBjDC> plain("CBF|1=10|1*1|1");
    EXPECT_EQ(plain.Fail(), QString());
    EXPECT_EQ(plain.Marks(), QStringList{QStringLiteral("page length 100")}
                                 + Boxes("CBF", Words("Mul.M1 Chip.P1x1 Chip1.MC0 Chip1.CBF.C10")));
    EXPECT_EQ(plain.type.GameTag(), QStringLiteral("单场比分"));
}

TEST(MatchPrintTest, JingcaiTicketFromPlayAndPassSection)
{
    // Pass 3串1 reads SPF.3x; the number boxes are keyed by value, the weekdays of 2026-12-16, -17
    // and -18 are 3, 4 and 5, and a match may carry its own play.
    Ticket<TPrintJczq> t("SPF|261216001=3/1,261217123=0,261218001-RQSPF=1|3*1|30");
    EXPECT_EQ(t.Fail(), QString());
    EXPECT_EQ(t.Marks(), QStringList{QStringLiteral("page length 100")}
                             + Boxes("SPF.3x", Words("Mul.M20 Mul.M10 Chip.P3x1 Chip1.W3 Chip1.MC1 Chip1.SPF.C3 "
                                                     "Chip1.SPF.C1 Chip2.W4 Chip2.MC100 Chip2.MC20 Chip2.MC2 "
                                                     "Chip2.MC1 Chip2.SPF.C0 Chip3.W5 Chip3.MC1 Chip3.RQSPF.C1")));
    EXPECT_TRUE(t.type.GameTag().isEmpty());
}

TEST(MatchPrintTest, BetsThatCannotBePrintedLeaveNoMark)
{
    const QString layoutFail = QString::fromUtf8(TPrintType::MarkFailText);
    const auto missing = [](const char *section, const char *key) {
        return MissingBoxReason(QString::fromLatin1(section), QString::fromLatin1(key));
    };
    struct Case {
        const char *line;
        bool jingcai;
        QString fail;   // empty: the line is no bet (False)
        QString reason; // the reason the job names
    } cases[] = {
        // 4 of 1, 2, 5, 10, 20 would be marked as 3; 0 is no multiplier.
        {"SPF|123=3|2*1|4", false, QStringLiteral("倍数4"), QStringLiteral("倍数4无法在投注单上标出")},
        {"SPF|261216001=3|3*1|4", true, QStringLiteral("倍数4"), QStringLiteral("倍数4无法在投注单上标出")},
        {"SPF|261216000=3|3*1|10", true, QStringLiteral("场次0"), QStringLiteral("场次0无法在投注单上标出")},
        // Above the sum of the number boxes (465).
        {"SPF|466=3|2*1|1", false, QStringLiteral("场次466"), QStringLiteral("场次466无法在投注单上标出")},
        {"SPF|123=3/0/1|2*1|1", false, layoutFail, missing("SPF", "Chip1.SPF.C0")},
        {"SPF|1=3|3*1|1", false, layoutFail, missing("SPF", "Chip.P3x1")},
        {"SPF|261216001=3|3*2|1", true, layoutFail, missing("SPF.3x", "Chip.P3x2")},
        // No section for the play and pass size: its pass-type box is named, not the multiplier
        // boxes or match numbers the section would hold.
        {"SPF|261216001=3|2*1|1", true, layoutFail, missing("SPF.2x", "Chip.P2x1")},
        {"SPF|x=3|2*1|1", false, QString(), QString()},
        {"SPF|261232001=3|3*1|1", true, QString(), QString()}, // no such date
        {"SPF|261216001=3|3*1|x", true, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        QString fail;
        QString reason;
        bool printed = false;
        TIniTextLayout layout = LayoutFixture(QStringLiteral("match.ini"));
        TRecordingSurface page;
        std::unique_ptr<TPrintType> type;
        if (c.jingcai)
            type = std::make_unique<TPrintJczq>();
        else
            type = std::make_unique<TPrintBjDC>();
        type->BindLayout(&layout, TPrintBillInfo{});
        type->BindSurface(&page, true);
        type->SetMultipleBets({QString::fromUtf8(c.line)});
        try {
            printed = type->PrintMultiple(0, 1);
        } catch (const EBetNotMarked &e) {
            fail = e.Message();
            reason = e.Reason();
        } catch (const EXPrinter &e) {
            fail = e.Message();
        }
        EXPECT_FALSE(printed);
        if (c.fail.isEmpty()) {
            EXPECT_TRUE(fail.isEmpty()) << fail.toStdString();
        } else {
            EXPECT_TRUE(fail.contains(c.fail)) << fail.toStdString();
        }
        EXPECT_EQ(reason, c.reason);
        page.Calls.removeAll(QStringLiteral("page length 120"));
        page.Calls.removeAll(QStringLiteral("page length 100"));
        EXPECT_EQ(page.Calls, QStringList());
    }
}

TEST(MatchPrintTest, OfficePrinterAndSingleBetsRefused)
{
    Ticket<TPrintBjDC> dc("SPF|123=3/1,5=0|2*1|30", false);
    EXPECT_EQ(dc.Fail(), QString::fromUtf8(TMatchPrintType::ThermalOnlyText));
    EXPECT_TRUE(dc.page.Calls.isEmpty());
    Ticket<TPrintJczq> jc("SPF|261216001=3|3*1|10", false);
    EXPECT_EQ(jc.Fail(), QString::fromUtf8(TMatchPrintType::ThermalOnlyText));
    EXPECT_TRUE(jc.page.Calls.isEmpty());

    jc.type.SetSingleBets({QStringLiteral("SPF|261216001=3|3*1|10")});
    EXPECT_FALSE(jc.type.PrintSingle(0, 1));
    dc.type.SetSingleBets({QStringLiteral("SPF|123=3/1,5=0|2*1|30")});
    EXPECT_FALSE(dc.type.PrintSingle(0, 1));
}

TEST(MatchPrintTest, FooterIdLineFromPlaySectionAndSingleMatchSummary)
{
    const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    struct Case {
        const char *line;
        int pageWidthDots;
        QStringList texts; // after the id line's text(s)
    } cases[] = {
        // Without a note the summary is the multiplier and "倍 ", 1.2 text heights below the id line.
        {"SPF|123=3/1,5=0|2*1|30", 10000, {QStringLiteral("centred 9pt top 93.6 width 70 left 0: bets.txt 30倍 ")}},
        {"SPF|123=3/1,5=0|2*1|30|A 001", 10000,
         {QStringLiteral("centred 9pt top 93.6 width 70 left 0: bets.txt #A 001 30倍 0元 2*1")}},
        // Too wide for the page: the file name and the summary on lines of their own.
        {"SPF|123=3/1,5=0|2*1|30|A 001", 200,
         {QStringLiteral("centred 9pt top 93.6 width 70 left 0: bets.txt"),
          QStringLiteral("centred 9pt top 97.2 width 70 left 0: #A 001 30倍 0元 2*1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Ticket<TPrintBjDC> t(c.line);
        t.page.PageWidthDots = c.pageWidthDots;
        t.type.BillExtras = QJsonObject{{QStringLiteral("filename"), QStringLiteral("bets.txt")}};
        ASSERT_EQ(t.Fail(), QString());
        t.page.Calls.clear();
        t.type.PrintTicketFooter(1, 1, 1);
        QStringList texts = t.page.Calls.filter(QStringLiteral("centred"));
        // The id line, placed by the play section's x.ad.y and x.width.
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("centred 9pt top 90 width 70 left 0: 单场胜平负 ")))
            << texts[0].toStdString();
        EXPECT_TRUE(time.match(texts[0]).hasMatch());
        texts.removeFirst();
        if (c.pageWidthDots < 1000)
            texts.removeFirst(); // the contact on the id line's second line
        EXPECT_EQ(texts, c.texts);
        EXPECT_TRUE(t.page.Calls.contains(FixedMark)) << "the play's fixed marks again";
    }

    // Jingcai: the id line alone, from its section.
    Ticket<TPrintJczq> jc("SPF|261216001=3|3*1|10");
    ASSERT_EQ(jc.Fail(), QString());
    jc.page.Calls.clear();
    jc.type.PrintTicketFooter(1, 1, 1);
    const QStringList texts = jc.page.Calls.filter(QStringLiteral("centred"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("centred 9pt top 95 width 78 left 0:"))) << texts[0].toStdString();
}

TEST(MatchPrintTest, FactoryBuildsTheseTicketsWithTheirTags)
{
    struct Case {
        const char *name;
        bool (*isClass)(const TPrintType *);
        const char *tag;
    } cases[] = {
        {"两步彩", [](const TPrintType *t) { return dynamic_cast<const TLbcPrint *>(t) != nullptr; }, ""},
        {"金银彩", [](const TPrintType *t) { return dynamic_cast<const TJycPrint *>(t) != nullptr; }, ""},
        {"北京单场", [](const TPrintType *t) { return dynamic_cast<const TPrintBjDC *>(t) != nullptr; }, ""},
        {"竞彩足球", [](const TPrintType *t) { return dynamic_cast<const TPrintJczq *>(t) != nullptr; }, ""},
        {"重庆快中彩", [](const TPrintType *t) { return dynamic_cast<const TPrintKzc *>(t) != nullptr; }, "快中彩"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TPrintType> type = TPrintFactory::CreatePrintType(QStringLiteral("北京"), QString::fromUtf8(c.name));
        ASSERT_TRUE(type);
        EXPECT_TRUE(c.isClass(type.get()));
        EXPECT_EQ(type->GameTag(), QString::fromUtf8(c.tag));
    }
}

// On the thermal printer's page the play section sets the ticket's length, and the summary under
// the id line is measured in the page's own font.
TEST(MatchPrintTest, ThermalPageTakesThePlaysLength)
{
    const TPrinterBackEnds saved = TPrintType::BackEnds();
    TMemoryUsbPort port;
    TPrintType::BackEnds().Thermal = [&](bool is80mm) { return std::make_unique<TXPrinterUsb>(is80mm, port); };
    TIniTextLayout layout = LayoutFixture(QStringLiteral("match.ini"));
    TPrintBjDC type;
    type.BindLayout(&layout, TPrintBillInfo{});
    type.SetMultipleBets({QStringLiteral("SPF|123=3/1,5=0|2*1|30|A 001")});
    type.OpenPrinter(QString(), QString(), true, true);
    auto &printer = dynamic_cast<TXPrinter &>(*type.BackEnd());
    printer.PagePauseMs = 0;

    type.BeginDoc();
    ASSERT_TRUE(type.PrintMultiple(0, 1));
    EXPECT_EQ(printer.PageHeight, 959); // 120 mm at 203 dpi
    // The Pass box at (2, 2) mm, 3 mm wide: dots 16..40.
    EXPECT_LT(qGray(printer.Page().pixel(28, 28)), 128);
    type.PrintTicketFooter(1, 1, 1);
    type.EndDoc();
    EXPECT_EQ(printer.PagesSent, 1);
    TPrintType::BackEnds() = saved;
}

} // namespace
