/*
 * Checks how the print window's edits become job parameters, the JSON of its bill choices, and how
 * TPrintTypeStart builds ticket and number-list print types from a TPrintTypeSetup. Range checks
 * run as tables in which each input yields either an expected range or one of three refusal texts
 * from TPrintRanges. The print-type tests swap the global back ends in SetUp so office printers
 * log into a list, restore them in TearDown, and compare refusals by the message of the EXPrinter
 * thrown.
 */
#include "JobFixture.h"
#include "KernelPrinterDevice.h"
#include "PrintJobStart.h"
#include "UsbPrinterPort.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The refusal texts come from TPrintRanges itself, so the tables follow whatever those constants
// hold.
const QString Empty = QString::fromUtf8(TPrintRanges::EmptyText);
const QString Range = QString::fromUtf8(TPrintRanges::RangeText);
const QString Number = QString::fromUtf8(TPrintRanges::NumberText);

using K = TTicketRangeKind;

// Expected is read only when Error is empty; refused rows leave it value-initialised.
struct TTicketCase {
    const char *Name;
    TTicketRangeInput Input;
    QString Error; // empty: accepted
    TTicketJobRange Expected;
};

// From and To matter only for page or bet ranges, so they default to empty; the default pause of
// 10 matches Job's default PauseEvery.
TTicketRangeInput Ticket(K kind, int count, int perTicket, const char *from = "", const char *to = "",
                         bool multiple = false, const char *pause = "10")
{
    TTicketRangeInput input;
    input.PauseText = QString::fromUtf8(pause);
    input.Multiple = multiple;
    input.Kind = kind;
    input.FromText = QString::fromUtf8(from);
    input.ToText = QString::fromUtf8(to);
    input.Count = count;
    input.PerTicket = perTicket;
    return input;
}

// The brace order follows the fields compared below: first and last page, first and last bet,
// total, pause. Page jobs leave the bet fields 0 and bet jobs the page fields.
TTicketJobRange Job(int firstPage, int lastPage, int firstBet, int lastBet, int total, int pause = 10)
{
    return {firstPage, lastPage, firstBet, lastBet, total, pause};
}

TEST(PrintRangesTest, TicketRangesGiveTheJobsParametersOrTheReason)
{
    // Pages are bets divided by PerTicket, rounded up: 6 at 5 gives 2, 21 at 10 gives 3, and 4
    // multiples at PerTicket 0 count one a ticket, giving 4. Bounds must be numbers from 1, within
    // the last page or bet and not backwards; the pause must be a number above 0, and " 3" with
    // its leading space still reads as 3.
    const TTicketCase cases[] = {
        {"6 bets at 5 a ticket: 2 pages", Ticket(K::All, 6, 5), {}, Job(1, 2, 0, 0, 6)},
        {"21 bets at 10 a ticket: 3 pages", Ticket(K::All, 21, 10), {}, Job(1, 3, 0, 0, 21)},
        {"pages 2 to 3 of 3", Ticket(K::Pages, 21, 10, "2", "3"), {}, Job(2, 3, 0, 0, 21)},
        {"pages 3 to 2 turned round", Ticket(K::Pages, 21, 10, "3", "2"), Range, {}},
        {"page 4 of 3", Ticket(K::Pages, 21, 10, "1", "4"), Range, {}},
        {"page 0", Ticket(K::Pages, 21, 10, "0", "2"), Range, {}},
        {"bets 2 to 5", Ticket(K::Bets, 6, 5, "2", "5"), {}, Job(0, 0, 2, 5, 6)},
        {"bets 5 to 2", Ticket(K::Bets, 6, 5, "5", "2"), Range, {}},
        {"bet 7 of 6", Ticket(K::Bets, 6, 5, "1", "7"), Range, {}},
        {"a range that is no number", Ticket(K::Bets, 6, 5, "x", "3"), Number, {}},
        {"a blank range edit", Ticket(K::Pages, 6, 5, "1", ""), Number, {}},
        {"no single bets", Ticket(K::All, 0, 5), Empty, {}},
        {"no multiple bets", Ticket(K::All, 0, 2, "", "", true), Empty, {}},
        {"4 multiples at 2 a ticket", Ticket(K::All, 4, 2, "", "", true), {}, Job(1, 2, 0, 0, 4)},
        {"4 multiples, chipcountfs 0 counts as 1", Ticket(K::All, 4, 0, "", "", true), {}, Job(1, 4, 0, 0, 4)},
        {"multiples 2 to 3", Ticket(K::Bets, 4, 2, "2", "3", true), {}, Job(0, 0, 2, 3, 4)},
        {"a pause that is no number", Ticket(K::All, 6, 5, "", "", false, "abc"), Number, {}},
        {"a pause of 0 (the job divides by it)", Ticket(K::All, 6, 5, "", "", false, "0"), Number, {}},
        {"a typed pause of 3", Ticket(K::All, 6, 5, "", "", false, " 3"), {}, Job(1, 2, 0, 0, 6, 3)},
        // The pause is read before anything else, as the box shows one reason.
        {"no bets and no pause", Ticket(K::All, 0, 5, "", "", false, ""), Number, {}},
    };
    // ok must agree with the error text, and refused rows skip the field checks since their
    // Expected is empty.
    for (const TTicketCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TTicketJobRange range;
        QString error;
        const bool ok = TPrintRanges::CheckTicketRange(c.Input, range, error);
        EXPECT_EQ(error, c.Error);
        EXPECT_EQ(ok, c.Error.isEmpty());
        if (!ok)
            continue;
        EXPECT_EQ(range.FirstPage, c.Expected.FirstPage);
        EXPECT_EQ(range.LastPage, c.Expected.LastPage);
        EXPECT_EQ(range.FirstBet, c.Expected.FirstBet);
        EXPECT_EQ(range.LastBet, c.Expected.LastBet);
        EXPECT_EQ(range.Total, c.Expected.Total);
        EXPECT_EQ(range.PauseEvery, c.Expected.PauseEvery);
    }
}

TEST(PrintRangesTest, NumberListRangesSayWhichLinesPrint)
{
    using C = TCodeRangeKind;
    // Expected lists PrintSingles, SingleFirst, SingleLast, PrintMultiples, MultipleFirst and
    // MultipleLast in that order. Under All an empty list is not refused but switches its part
    // off; a named part that is empty gives Empty even with bounds "1" to "0".
    struct Case {
        const char *Name;
        C Kind;
        const char *From, *To;
        int Singles, Multiples;
        QString Error;
        TCodeJobRange Expected;
    } cases[] = {
        {"everything", C::All, "", "", 3, 2, {}, {true, 1, 3, true, 1, 2}},
        {"everything of two empty lists: header and trailer only", C::All, "", "", 0, 0, {}, {false, 1, 0, false, 1, 0}},
        {"only multiples there", C::All, "", "", 0, 2, {}, {false, 1, 0, true, 1, 2}},
        {"singles 2 to 3", C::Singles, "2", "3", 3, 2, {}, {true, 2, 3, false, 1, 0}},
        {"singles beyond the list", C::Singles, "1", "4", 3, 2, Range, {}},
        {"singles of an empty list", C::Singles, "1", "1", 0, 2, Empty, {}},
        {"multiples 1 to 2", C::Multiples, "1", "2", 3, 2, {}, {false, 1, 0, true, 1, 2}},
        {"multiples turned round", C::Multiples, "2", "1", 3, 2, Range, {}},
        {"multiples of an empty list", C::Multiples, "1", "0", 3, 0, Empty, {}},
        {"a range that is no number", C::Singles, "1", "zwei", 3, 2, Number, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TCodeRangeInput input;
        input.PauseText = QStringLiteral("10");
        input.Kind = c.Kind;
        input.FromText = QString::fromUtf8(c.From);
        input.ToText = QString::fromUtf8(c.To);
        input.Singles = c.Singles;
        input.Multiples = c.Multiples;
        TCodeJobRange range;
        QString error;
        EXPECT_EQ(TPrintRanges::CheckCodeRange(input, range, error), c.Error.isEmpty());
        EXPECT_EQ(error, c.Error);
        if (!c.Error.isEmpty())
            continue;
        EXPECT_EQ(range.PrintSingles, c.Expected.PrintSingles);
        EXPECT_EQ(range.PrintMultiples, c.Expected.PrintMultiples);
        // Bounds are compared only for a part that prints, so a part switched off may carry any
        // first and last.
        if (range.PrintSingles) {
            EXPECT_EQ(range.SingleFirst, c.Expected.SingleFirst);
            EXPECT_EQ(range.SingleLast, c.Expected.SingleLast);
        }
        if (range.PrintMultiples) {
            EXPECT_EQ(range.MultipleFirst, c.Expected.MultipleFirst);
            EXPECT_EQ(range.MultipleLast, c.Expected.MultipleLast);
        }
    }
    // An input with nothing set but a pause that is no number is still refused with Number.
    TCodeRangeInput input;
    input.PauseText = QStringLiteral("页");
    TCodeJobRange range;
    QString error;
    EXPECT_FALSE(TPrintRanges::CheckCodeRange(input, range, error));
    EXPECT_EQ(error, Number);
}

TEST(PrintRangesTest, BillExtrasAreTheWindowsChoicesAsJson)
{
    // QJsonObject keeps its keys sorted, so the compact text lists append, filename, mulissue in
    // that order; the issue count is a JSON number.
    EXPECT_EQ(QJsonDocument(BuildBillExtras(true, QStringLiteral("5"), QStringLiteral("我的投注"))).toJson(QJsonDocument::Compact),
              QStringLiteral(R"({"append":true,"filename":"我的投注","mulissue":5})").toUtf8());
    // No issue choices (the box is hidden and empty): one issue.
    const QJsonObject none = BuildBillExtras(false, QString(), QString());
    // The fallbacks given (true, "x") would show a missing key: append has to be present and
    // false, filename present and empty.
    EXPECT_EQ(none.value(QStringLiteral("mulissue")).toInt(), 1);
    EXPECT_FALSE(none.value(QStringLiteral("append")).toBool(true));
    EXPECT_EQ(none.value(QStringLiteral("filename")).toString(QStringLiteral("x")), QString());
}

// A print type that shows what the window's setup made of it.
class TProbeType : public TPrintType
{
public:
    // The print calls succeed without drawing; the accessors only expose what the setup stored in
    // the type.
    bool PrintSingle(int, int) override { return true; }
    bool PrintMultiple(int, int) override { return true; }
    double OffsetX() const { return m_offsetX; }
    double OffsetY() const { return m_offsetY; }
    int Orientation() const { return m_orientation; }
    int PageTotal() const { return m_pageTotal; }
    const QString &GameName() const { return m_gameName; }
    const QStringList &SingleBets() const { return m_singleBets; }
};

class PrintTypeStartTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The global back ends are saved here and put back in TearDown, so each test's swap ends
        // with it.
        m_saved = TPrintType::BackEnds();
        TPrintType::BackEnds().Office = [this] { return std::make_unique<TLogPrinter>(m_log); };
        // No thermal printer but the one the window hands over.
        TPrintType::BackEnds().Thermal = {};
        Reset();
    }
    void TearDown() override { TPrintType::BackEnds() = m_saved; }

    // An office ticket of 七乐彩 with multiplier 1, no layout keys.
    void Reset()
    {
        Setup = TPrintTypeSetup();
        // A fresh Port each Reset means OpenCount counts only the opens made after it.
        Port = std::make_shared<TMemoryUsbPort>();
        Setup.Province = QStringLiteral("全国");
        Setup.Lottery = QStringLiteral("七乐彩");
        Setup.PrinterName = QStringLiteral("Office");
        Setup.MultiplierText = QStringLiteral("1");
        Setup.Singles = {QStringLiteral("01 02 03 04 05 06 07")};
        Setup.PageTotal = 4;
        Setup.Extras = BuildBillExtras(true, QStringLiteral("2"), QStringLiteral("bets"));
        // Stored without the space that the made type shows after it.
        Setup.PrefixText = QStringLiteral("店号");
    }

    // Layout keys join section and ident with a line break, as "Common\nmul".
    void UseLayout(const QHash<QString, QString> &values) { Setup.Layout = std::make_shared<TBillLayoutCopy>(values); }
    void UseThermalPrinter()
    {
        Setup.Thermal = true;
        Setup.ThermalPort = Port;
    }

    // The made print type, or the text it was refused with.
    std::unique_ptr<TProbeType> Make(QString *error = nullptr)
    {
        try {
            // The factory ignores both texts and always makes a TProbeType, which is what the cast
            // below relies on to reach the probe's accessors.
            auto type = TPrintTypeStart::CreateTicketPrintType(Setup, [](const QString &, const QString &) {
                return std::unique_ptr<TPrintType>(std::make_unique<TProbeType>());
            });
            return std::unique_ptr<TProbeType>(static_cast<TProbeType *>(type.release()));
        } catch (const EXPrinter &e) {
            if (error)
                *error = e.Message();
            return nullptr;
        }
    }

    // Expects a refusal and returns its text; when the type is made instead, the test fails and
    // the text is empty.
    QString Refusal()
    {
        QString error;
        EXPECT_EQ(Make(&error), nullptr);
        return error;
    }

    TPrintTypeSetup Setup;
    std::shared_ptr<TMemoryUsbPort> Port = std::make_shared<TMemoryUsbPort>();

private:
    TPrinterBackEnds m_saved;
    QStringList m_log;
};

TEST_F(PrintTypeStartTest, AnOfficeTicketGetsTheLayoutsOffsetsAndTheWindowsChoices)
{
    // An offset.y of "abc" reads as 0 instead of being refused, and multiplier 3 is accepted on
    // this office printer whose layout sets Common/mul, unlike 2 without it in the cases below.
    UseLayout({{QStringLiteral("User\noffset.x"), QStringLiteral("2.5")},
               {QStringLiteral("User\noffset.y"), QStringLiteral("abc")},
               {QStringLiteral("User\ncbxPrintOrient"), QStringLiteral("1")},
               {QStringLiteral("Common\nmul"), QStringLiteral("1")}});
    Setup.MultiplierText = QStringLiteral("3");
    const auto type = Make();
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(type->Thermal());
    EXPECT_EQ(type->PrinterName(), QStringLiteral("Office"));
    EXPECT_EQ(type->OffsetX(), 2.5);
    EXPECT_EQ(type->OffsetY(), 0); // not a number
    EXPECT_EQ(type->Orientation(), 1);
    EXPECT_EQ(type->Multiplier, 3);
    EXPECT_EQ(type->PageTotal(), 4);
    EXPECT_EQ(type->GameName(), QStringLiteral("七乐彩"));
    EXPECT_EQ(type->SingleBets(), Setup.Singles);
    EXPECT_EQ(type->BillExtras, Setup.Extras);
    // The prefix comes back with one space after the setup's 店号.
    EXPECT_EQ(type->PrefixText(), QStringLiteral("店号 "));
}

TEST_F(PrintTypeStartTest, AThermalTicketPrintsOnTheHandedOverPrinterWithTheLayoutsPageAndMarks)
{
    // Common/xprinter 1 marks the layout as thermal; xprinter.flag holds two number pairs split by
    // a semicolon, giving two fixed marks.
    UseLayout({{QStringLiteral("Common\nxprinter"), QStringLiteral("1")},
               {QStringLiteral("Common\nx.height"), QStringLiteral("50")},
               {QStringLiteral("Common\nxprinter.flag"), QStringLiteral("10,20;30,5")},
               {QStringLiteral("User\ncbxPrintOrient"), QStringLiteral("1")},
               {QStringLiteral("User\noffset.x"), QStringLiteral("9")}});
    UseThermalPrinter();
    const auto type = Make();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->Thermal());
    // Making the type opens the handed-over port once.
    EXPECT_EQ(Port->OpenCount, 1);
    // 50 mm at 203 dpi; the thermal printer always prints upright, 1 mm in on 80 mm paper.
    EXPECT_EQ(type->BackEnd()->PageHeight, 400);
    EXPECT_EQ(type->Orientation(), 0);
    EXPECT_EQ(type->OffsetX(), 1);
    EXPECT_EQ(type->OffsetY(), 0);
    EXPECT_EQ(type->FixedMarks().size(), 2u);

    // Narrow paper drops the 1 mm inset; the layout's offset.x of 9 is ignored either way.
    Setup.Paper80mm = false;
    EXPECT_EQ(Make()->OffsetX(), 0);
}

TEST_F(PrintTypeStartTest, EachSettingThatCannotPrintEndsTheJobWithItsText)
{
    // Each case starts from Reset, so one case's changes do not carry into the next; the last
    // case's lambda captures this layout by reference.
    const QHash<QString, QString> thermalLayout{{QStringLiteral("Common\nxprinter"), QStringLiteral("1")}};
    struct Case {
        const char *Name;
        std::function<void(PrintTypeStartTest &)> Arrange;
        const char *Text;
    } cases[] = {
        {"a multiplier that is no number", [](PrintTypeStartTest &t) { t.Setup.MultiplierText = QStringLiteral("两倍"); },
         TPrintTypeStart::MultiplierText},
        {"a multiplier of 0", [](PrintTypeStartTest &t) { t.Setup.MultiplierText = QStringLiteral("0"); },
         TPrintTypeStart::MultiplierText},
        {"multiplier 2 on an office printer whose layout has no Common/mul",
         [](PrintTypeStartTest &t) { t.Setup.MultiplierText = QStringLiteral("2"); }, TPrintTypeStart::OfficeMultiplierText},
        {"a layout without the thermal printer",
         [](PrintTypeStartTest &t) { t.UseThermalPrinter(); }, TPrintTypeStart::NoThermalText},
        {"a football layout without the thermal printer",
         [](PrintTypeStartTest &t) {
             t.UseThermalPrinter();
             // GameKind 1 gives the football text for the same missing thermal layout.
             t.Setup.GameKind = 1;
         },
         TPrintTypeStart::NoThermalFootballText},
        {"no thermal printer attached",
         [&](PrintTypeStartTest &t) {
             t.UseThermalPrinter();
             // With a thermal layout in place, the refusal here comes from the port reporting no
             // printer.
             t.UseLayout(thermalLayout);
             t.Port->Present = false;
         },
         "对不起，打印机连接失败，请检查打印机！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        c.Arrange(*this);
        EXPECT_EQ(Refusal(), QString::fromUtf8(c.Text));
    }

    // No ticket class for the lottery.
    EXPECT_THROW(TPrintTypeStart::CreateTicketPrintType(Setup, [](const QString &, const QString &) { return nullptr; }),
                 EXPrinter);
}

TEST_F(PrintTypeStartTest, WithNoPrinterOnThePortTheJobOpensTheKernelDeviceTheWindowHandsOver)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("lp0"));
    // A named pipe at lp0 gives the job a device path that opens without hardware.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    TPrtWrite::SetTestSink(fifo);
    // The guard clears the test sink in its destructor, so an ASSERT that returns early still
    // resets TPrtWrite.
    struct TSinkReset {
        ~TSinkReset() { TPrtWrite::SetTestSink(QString()); }
    } reset;

    UseLayout({{QStringLiteral("Common\nxprinter"), QStringLiteral("1")}});
    UseThermalPrinter();
    // With the port absent the type is made on ThermalDevicePath, and the port is still opened
    // once.
    Port->Present = false;
    Setup.ThermalDevicePath = fifo;
    const auto type = Make();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->Thermal());
    EXPECT_EQ(Port->OpenCount, 1);

    // lp1 is never created in the directory, so opening it fails and the connection text is the
    // refusal.
    Setup.ThermalDevicePath = dir.filePath(QStringLiteral("lp1"));
    EXPECT_EQ(Refusal(), QStringLiteral("对不起，打印机连接失败，请检查打印机！"));
}

TEST_F(PrintTypeStartTest, TheNumberListTakesItsOwnTextsAndTheLayoutsOffsets)
{
    Setup.CustomText = QStringLiteral("投注站地址");
    Setup.FontSize = 12;
    UseLayout({{QStringLiteral("User\nxprinter"), QStringLiteral("1")},
               {QStringLiteral("User\nx.offset.x"), QStringLiteral("3")},
               {QStringLiteral("User\noffset.x"), QStringLiteral("7")}});
    UseThermalPrinter();
    // No factory is passed here; the prefix 店号 left by Reset does not reach the list, whose prefix
    // is blank.
    std::unique_ptr<TPrintType> list = TPrintTypeStart::CreateCodePrintType(Setup);
    EXPECT_EQ(list->CustomText, QStringLiteral("投注站地址"));
    EXPECT_EQ(list->TextFontSize, 12);
    EXPECT_TRUE(list->PrefixText().trimmed().isEmpty());
    EXPECT_EQ(Port->OpenCount, 1);

    // An offset that is no number is a setting the list cannot print with.
    UseLayout({{QStringLiteral("User\noffset.y"), QStringLiteral("一")}});
    // ADD_FAILURE marks a make that returns instead of throwing; a throw's message must be
    // CodeSettingsText.
    try {
        TPrintTypeStart::CreateCodePrintType(Setup);
        ADD_FAILURE() << "no refusal";
    } catch (const EXPrinter &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(TPrintTypeStart::CodeSettingsText));
    }
}

} // namespace
