// Ticket jobs of real ticket layouts on the thermal printer (its byte stream decoded page by page)
// and on an office printer (its pages as images): a job whose bet cannot be marked sends nothing and
// names the bet, wherever the bet stands; a job of good bets carries every mark where its layout
// puts it.

#include "BetLineCheck.h"
#include "EscPosDecoder.h"
#include "ImageOfficePrinter.h"
#include "JobFixture.h"
#include "UsbPrinterPort.h"
#include "unt_PrintFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every box at a place of its own, 1 mm wide: box i of the layout at (4 + 3 (i mod 24), 6 + 3 (i div
// 24)) mm.
class TGridLayout : public TValuesLayout
{
public:
    void Place(const QString &section, const QString &key)
    {
        const int i = int(Boxes.size());
        const double x = 4 + 3 * (i % 24);
        const double y = 6 + 3 * (i / 24);
        Values.insert(section + QLatin1Char('/') + key, QStringLiteral("%1,%2").arg(x).arg(y));
        Boxes.push_back({section + QLatin1Char('/') + key, x, y});
    }
    void Place(const QString &section, const char *prefix, int first, int last)
    {
        for (int n = first; n <= last; ++n)
            Place(section, QString::fromLatin1(prefix) + QString::number(n));
    }
    void Set(const QString &section, const QString &key, const QString &value)
    {
        Values.insert(section + QLatin1Char('/') + key, value);
    }

    struct TBox {
        QString Name;
        double X, Y;
    };
    std::vector<TBox> Boxes;
};

// Black at (x, y) mm of a page sent.
using TPageDots = std::function<bool(double x, double y)>;

QStringList Sorted(const QSet<QString> &names)
{
    QStringList list(names.cbegin(), names.cend());
    list.sort();
    return list;
}

// The boxes of the layout marked on a page (those whose middle is black), in order of their names.
QStringList MarkedBoxes(const TGridLayout &layout, const TPageDots &black)
{
    QSet<QString> marked;
    for (const TGridLayout::TBox &box : layout.Boxes)
        if (black(box.X + 0.5, box.Y + 0.5))
            marked.insert(box.Name);
    return Sorted(marked);
}

// A lottery of the table: its good bets, a bet its ticket cannot carry and the box that lacks.
struct TLottery {
    const char *Name;
    bool Multiple;
    bool ThermalOnly;
    int PerTicket;
    QStringList Good;
    QString Bad;
    // Every box the good bets need, on the printer.
    std::function<void(TGridLayout &, bool thermal)> Fill;
    // The boxes of a good bet at a place of its ticket.
    std::function<QSet<QString>(const QString &bet, int position, bool thermal)> BoxesOf;
    // The box the bad bet lacks at a place of its ticket, as section and key.
    std::function<std::pair<QString, QString>(int position, bool thermal)> Missing;
};

QString Chip(int position, bool thermal)
{
    return (thermal ? QStringLiteral("xChip%1") : QStringLiteral("Chip%1")).arg(position);
}

QList<int> Numbers(QString bet)
{
    QList<int> numbers;
    for (const QString &n : bet.replace(QStringLiteral(" + "), QStringLiteral(" ")).split(QLatin1Char(' ')))
        numbers << n.toInt();
    return numbers;
}

// Prefix + number of each number: the first `front` with the front prefix, the rest with back.
QSet<QString> NumberBoxes(const QString &section, const QString &bet, const char *front, int frontCount,
                          const char *back)
{
    QSet<QString> boxes;
    const QList<int> numbers = Numbers(bet);
    for (int i = 0; i < numbers.size(); ++i)
        boxes.insert(section + QLatin1Char('/') + QString::fromLatin1(i < frontCount ? front : back)
                     + QString::number(numbers[i]));
    return boxes;
}

QString Jingcai(const char *firstOption, const char *pass)
{
    return QStringLiteral("SPF|261216001=%1,261216002=0,261216003=1|%2|1").arg(QString::fromLatin1(firstOption),
                                                                              QString::fromLatin1(pass));
}

const std::vector<TLottery> &Lotteries()
{
    static const std::vector<TLottery> lotteries{
        // A ticket whose number boxes end at 29.
        {"七乐彩", false, false, 2,
         {"01 02 03 04 05 06 07", "08 09 10 11 12 13 14", "15 16 17 18 19 20 21", "22 23 24 25 26 27 28",
          "01 03 05 07 09 11 13", "02 04 06 08 10 12 29"},
         "01 02 03 04 05 06 30",
         [](TGridLayout &l, bool thermal) {
             for (int p = 1; p <= 2; ++p)
                 l.Place(Chip(p, thermal), "N", 1, 29);
         },
         [](const QString &bet, int p, bool thermal) { return NumberBoxes(Chip(p, thermal), bet, "N", 7, "N"); },
         [](int p, bool thermal) { return std::pair{Chip(p, thermal), QStringLiteral("N30")}; }},
        // Blue boxes up to 15.
        {"双色球", false, false, 2,
         {"01 02 03 04 05 06 + 07", "07 08 09 10 11 12 + 01", "13 14 15 16 17 18 + 15", "19 20 21 22 23 24 + 02",
          "25 26 27 28 29 30 + 03", "28 29 30 31 32 33 + 04"},
         "01 02 03 04 05 06 + 16",
         [](TGridLayout &l, bool thermal) {
             for (int p = 1; p <= 2; ++p) {
                 l.Place(Chip(p, thermal), "r", 1, 33);
                 l.Place(Chip(p, thermal), "b", 1, 15);
             }
         },
         [](const QString &bet, int p, bool thermal) { return NumberBoxes(Chip(p, thermal), bet, "r", 6, "b"); },
         [](int p, bool thermal) { return std::pair{Chip(p, thermal), QStringLiteral("b16")}; }},
        // A gold number, then five silver ones; silver boxes up to 29, in "Chip" on both printers.
        {"金银彩", false, false, 2,
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18", "19 20 21 22 23 24", "25 26 27 28 29 01",
          "30 02 04 06 08 10"},
         "01 02 03 04 05 30",
         [](TGridLayout &l, bool) {
             for (int p = 1; p <= 2; ++p) {
                 l.Place(Chip(p, false), "b", 1, 30);
                 l.Place(Chip(p, false), "r", 1, 29);
             }
         },
         [](const QString &bet, int p, bool) { return NumberBoxes(Chip(p, false), bet, "b", 1, "r"); },
         [](int p, bool) { return std::pair{Chip(p, false), QStringLiteral("r30")}; }},
        // One line a ticket; the play's section has a box for pass type 3*1, none for 3*2.
        {"竞彩足球", true, true, 1,
         {Jingcai("3", "3*1"), Jingcai("1", "3*1"), Jingcai("0", "3*1")},
         Jingcai("3", "3*2"),
         [](TGridLayout &l, bool) {
             const QString s = QStringLiteral("SPF.3x");
             l.Set(s, QStringLiteral("Mul"), QStringLiteral("1"));
             l.Set(s, QStringLiteral("Mc"), QStringLiteral("1,2"));
             for (const char *key : {"Mul.M1", "Chip.P3x1", "Chip1.W3", "Chip1.MC1", "Chip1.SPF.C3", "Chip1.SPF.C1",
                                     "Chip1.SPF.C0", "Chip2.W3", "Chip2.MC2", "Chip2.SPF.C0", "Chip3.W3", "Chip3.MC2",
                                     "Chip3.MC1", "Chip3.SPF.C1"})
                 l.Place(s, QString::fromLatin1(key));
         },
         [](const QString &bet, int, bool) {
             QSet<QString> boxes;
             const QString first = bet.section(QLatin1Char('='), 1, 1).left(1);
             for (const QString &key : {QStringLiteral("Mul.M1"), QStringLiteral("Chip.P3x1"), QStringLiteral("Chip1.W3"),
                                        QStringLiteral("Chip1.MC1"), QStringLiteral("Chip1.SPF.C") + first,
                                        QStringLiteral("Chip2.W3"), QStringLiteral("Chip2.MC2"),
                                        QStringLiteral("Chip2.SPF.C0"), QStringLiteral("Chip3.W3"),
                                        QStringLiteral("Chip3.MC2"), QStringLiteral("Chip3.MC1"),
                                        QStringLiteral("Chip3.SPF.C1")})
                 boxes.insert(QStringLiteral("SPF.3x/") + key);
             return boxes;
         },
         [](int, bool) { return std::pair{QStringLiteral("SPF.3x"), QStringLiteral("Chip.P3x2")}; }},
    };
    return lotteries;
}

// What a job of the table did.
struct TRun {
    QStringList Log; // the job's errors and questions, and its end
    TJobOutcome Outcome;
    QList<int> MarkedBets, MarkedPages;
    std::vector<TPageDots> Pages; // the pages sent, in order
};

class TicketJobTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = TPrintType::BackEnds(); }
    void TearDown() override { TPrintType::BackEnds() = m_saved; }

    // The lottery's job over bets, on its layout and the printer, by bets or by pages.
    TRun Run(const TLottery &lottery, const QStringList &bets, const TGridLayout &layout, bool thermal, bool byPages,
             int multiplier = 1)
    {
        TRun run;
        m_port = std::make_unique<TMemoryUsbPort>();
        m_office.clear();
        TPrintType::BackEnds().Thermal = [this](bool is80mm) {
            auto printer = std::make_unique<TXPrinterUsb>(is80mm, *m_port);
            printer->PagePauseMs = 0;
            return printer;
        };
        TPrintType::BackEnds().Office = [this] {
            auto printer = std::make_unique<TImageOfficePrinter>();
            printer->SentPages = &m_office;
            return printer;
        };
        TScriptedPort port(run.Log);
        std::unique_ptr<TqzPrtListThread> job = lottery.Multiple ? std::make_unique<TqzPrtListThreadFs>(port)
                                                                 : std::make_unique<TqzPrtListThread>(port);
        job->BetPauseMs = 0;
        job->ReportIntervalMs = 0;
        job->PauseEvery = 0;
        job->Total = int(bets.size());
        job->BetsPerTicket = lottery.PerTicket;
        if (byPages) {
            job->FirstPage = 1;
            job->LastPage = (job->Total + lottery.PerTicket - 1) / lottery.PerTicket;
        } else {
            job->FirstBet = 1;
            job->LastBet = job->Total;
        }
        job->CreateLayout = [&] {
            std::unique_ptr<TPrintType> type = TPrintFactory::CreatePrintType(QString(), QString::fromUtf8(lottery.Name));
            TPrintBillInfo bill;
            bill.FillType = 4; // a black dot
            bill.FillWidth = bill.FillHeight = 1;
            bill.FillWide = 0.1;
            type->BindLayout(&layout, bill);
            if (lottery.Multiple)
                type->SetMultipleBets(bets);
            else
                type->SetSingleBets(bets);
            type->Multiplier = multiplier;
            type->ShowInfo = [&run](const QString &text) { run.Log << QStringLiteral("info ") + text; };
            type->OpenPrinter(QStringLiteral("printer"), QString(), thermal, true);
            return type;
        };
        job->Execute();
        run.Outcome = port.Outcome;
        run.MarkedBets = port.Bets;
        run.MarkedPages = port.Pages;
        if (thermal) {
            const TEscPosStream stream = DecodeEscPos(m_port->Bytes);
            EXPECT_TRUE(stream.Error.isEmpty()) << stream.Error.toStdString();
            for (const TEscPosItem &item : stream.Items)
                if (item.What == TEscPosItem::Page)
                    run.Pages.push_back([dots = item.Dots](double x, double y) {
                        const int c = MMToDots(x, 203);
                        const int r = MMToDots(y, 203);
                        return c < dots.Width && r < dots.Height && dots.At(c, r);
                    });
        } else {
            for (const QImage &page : m_office)
                run.Pages.push_back([page](double x, double y) { return qGray(page.pixel(int(x * 10), int(y * 10))) < 128; });
        }
        return run;
    }

private:
    TPrinterBackEnds m_saved;
    std::unique_ptr<TMemoryUsbPort> m_port;
    QList<QImage> m_office;
};

// Good bets: every ticket goes out with its bets' marks, each at its place on the ticket, and the
// bets or pages count as printed once sent.
TEST_F(TicketJobTest, GoodBetsPrintWithTheirMarksWhereTheLayoutPutsThem)
{
    for (const TLottery &lottery : Lotteries()) {
        for (const bool thermal : {false, true}) {
            if (lottery.ThermalOnly && !thermal)
                continue;
            for (const bool byPages : {false, true}) {
                SCOPED_TRACE(std::string(lottery.Name) + (thermal ? ", thermal" : ", office")
                             + (byPages ? ", by pages" : ", by bets"));
                TGridLayout layout;
                lottery.Fill(layout, thermal);
                const TRun run = Run(lottery, lottery.Good, layout, thermal, byPages);
                EXPECT_EQ(run.Log, QStringList{QStringLiteral("finished")});
                EXPECT_EQ(run.Outcome.End, TJobOutcome::Completed);
                const int tickets = int(lottery.Good.size()) / lottery.PerTicket;
                ASSERT_EQ(int(run.Pages.size()), tickets);
                EXPECT_EQ(run.Outcome.PagesSent, tickets);
                for (int t = 0; t < tickets; ++t) {
                    QSet<QString> expected;
                    for (int k = 0; k < lottery.PerTicket; ++k)
                        expected += lottery.BoxesOf(lottery.Good[t * lottery.PerTicket + k], k + 1, thermal);
                    EXPECT_EQ(MarkedBoxes(layout, run.Pages[t]), Sorted(expected)) << "ticket " << t + 1;
                }
                QList<int> all;
                for (int n = 1; n <= (byPages ? tickets : int(lottery.Good.size())); ++n)
                    all << n;
                EXPECT_EQ(byPages ? run.MarkedPages : run.MarkedBets, all);
            }
        }
    }
}

// A bet its ticket cannot carry, first in the job, within a ticket, or first on a later ticket (the
// fifth bet of six, two a ticket): nothing is sent, nothing counts as printed, and the one message
// names the bet and the box its ticket lacks.
TEST_F(TicketJobTest, ABetTheTicketCannotCarrySendsNothingAndIsNamed)
{
    for (const TLottery &lottery : Lotteries()) {
        const int count = int(lottery.Good.size());
        // 1st, within a ticket (or the middle line), first of a later ticket.
        const int places[] = {1, lottery.PerTicket > 1 ? 4 : 2, lottery.PerTicket > 1 ? 5 : 3};
        for (const int n : places) {
            for (const bool thermal : {false, true}) {
                if (lottery.ThermalOnly && !thermal)
                    continue;
                for (const bool byPages : {false, true}) {
                    SCOPED_TRACE(std::string(lottery.Name) + ", bet " + std::to_string(n)
                                 + (thermal ? ", thermal" : ", office") + (byPages ? ", by pages" : ", by bets"));
                    TGridLayout layout;
                    lottery.Fill(layout, thermal);
                    QStringList bets = lottery.Good;
                    bets[n - 1] = lottery.Bad;
                    ASSERT_EQ(bets.size(), count);
                    const TRun run = Run(lottery, bets, layout, thermal, byPages);
                    const auto [section, key] = lottery.Missing((n - 1) % lottery.PerTicket + 1, thermal);
                    EXPECT_EQ(run.Log, (QStringList{QStringLiteral("error ")
                                                        + UnmarkableBetText(n, lottery.Bad, lottery.Multiple,
                                                                            MissingBoxReason(section, key)),
                                                    QStringLiteral("finished")}));
                    EXPECT_EQ(run.Outcome.End, TJobOutcome::Failed);
                    EXPECT_EQ(run.Outcome.PagesSent, 0);
                    EXPECT_TRUE(run.Pages.empty());
                    EXPECT_TRUE(run.MarkedBets.isEmpty() && run.MarkedPages.isEmpty());
                }
            }
        }
    }
}

// The multiplier box belongs to the ticket: a thermal ticket without the box of the multiplier
// chosen stops the job before anything is sent, naming its first bet.
TEST_F(TicketJobTest, ATicketWithoutTheMultipliersBoxSendsNothing)
{
    const TLottery &qlc = Lotteries().front();
    TGridLayout layout;
    qlc.Fill(layout, true);
    layout.Place(QStringLiteral("xMul"), QStringLiteral("M1"));
    const TRun run = Run(qlc, qlc.Good, layout, true, false, 2);
    EXPECT_EQ(run.Log, (QStringList{QStringLiteral("error ")
                                        + UnmarkableBetText(1, qlc.Good.front(), false,
                                                            MissingBoxReason(QStringLiteral("xMul"), QStringLiteral("M2"))),
                                    QStringLiteral("finished")}));
    EXPECT_TRUE(run.Pages.empty());
}

} // namespace
