/*
 * Checks how the print settings values load from and save to a ticket layout, and the placement
 * and grid helpers they use. The fixture packs the printing_config fixtures into qzprt.cfg.v1
 * inside a scoped program directory, opens the packed store and its LBPrint.ini window file, and
 * opens layouts under data/. Load reads one section of a layout, User or Common, and fills missing
 * keys from the defaults of a layout class. The step comes from the window file. Save writes the
 * values back, and the chosen printer, thermal or office, decides which pair of offsets is read
 * and written.
 */
#include "DbUserIni.h"
#include "PrintConfigValues.h"
#include "PrintingPack.h"
#include "TestSupport.h"
#include "unt_Share_LotteryPrint.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// These are the sections inside a layout: User holds what the user set, and Common holds the
// values read when defaults are restored.
const QString kUser = QStringLiteral("User");
const QString kCommon = QStringLiteral("Common");

// The settings window's keys over a packed store with two layouts: one whose "Common" holds every
// key, one whose "Common" holds none.
class PrintConfigStoreTest : public ::testing::Test
{
protected:
    // The sources are packed before the store is opened, so the store reads the fixture layouts.
    // The scoped directories and message boxes are members, so they already exist when SetUp runs.
    void SetUp() override
    {
        QString error;
        // A failed pack stops the test and prints the packer's error text.
        ASSERT_TRUE(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_config"),
                                        m_program.File(QStringLiteral("qzprt.cfg.v1")), nullptr, &error))
            << error.toStdString();
        Store = std::make_unique<TDbUserIni>(QStringLiteral("qzprt"));
        ASSERT_TRUE(Store->ConfigError().isEmpty()) << Store->ConfigError().toStdString();
        Window = Store->GetIniFile(QStringLiteral("LBPrint.ini"));
    }
    // Window is released before the store it came from. Both go here, while the scoped directories
    // still exist, because members are destroyed only after TearDown.
    void TearDown() override
    {
        Window.reset();
        Store.reset();
    }
    // Each call opens a fresh handle on a file under data/ in the packed store.
    std::unique_ptr<TDbUserIniFile> Layout(const char *name) const
    {
        return Store->GetIniFile(QStringLiteral("data/") + QString::fromUtf8(name));
    }

    // These are declared before Store and Window so that they outlive them, since members are
    // destroyed in reverse order.
    ScopedProgramDir m_program;
    ScopedCommonDataDir m_data;
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TDbUserIni> Store;
    std::unique_ptr<TDbUserIniFile> Window;
};

TEST_F(PrintConfigStoreTest, UserSectionShowsItsValuesAndThePrintingDefaultsForMissingKeys)
{
    auto layout = Layout("设置测试.ini");
    TPrintConfigValues v;
    // The last argument is the 80 mm paper flag. Printer index 1 is the office printer, so Left
    // and Top come from the office offsets.
    v.Load(*layout, kUser, *Window, TLayoutUserDefaults::Standard(), true);
    // StepTenths comes from the window file's edtH key, not from the layout, as the restore test
    // shows.
    EXPECT_EQ(v.StepTenths, QStringLiteral("10"));
    EXPECT_EQ(v.FillType, 1);
    EXPECT_EQ(v.FillWidth, QStringLiteral("3.5"));
    EXPECT_EQ(v.FillHeight, QStringLiteral("3"));  // the marks keep the size they print with
    EXPECT_EQ(v.FillWide, QStringLiteral("0.4"));
    EXPECT_EQ(v.ChipIdX, QStringLiteral("170"));
    EXPECT_EQ(v.ChipIdY, QStringLiteral("64.8")); // not the ticket's corner
    EXPECT_TRUE(v.PrintPageId);
    EXPECT_FALSE(v.PrintChipId);
    EXPECT_EQ(v.PrinterIndex, 1);
    EXPECT_FALSE(v.Thermal());
    EXPECT_EQ(v.Left, QStringLiteral("2.5")); // the office printer's offsets
    EXPECT_EQ(v.Top, QStringLiteral("-1"));
    EXPECT_EQ(v.PrintOrient, 1);

    // The 北京 双色球 ticket's id line runs down its left edge.
    auto bare = Layout("无默认值.ini");
    // The layout holds no keys in Common, so the chip id position comes from the defaults of the
    // TSSQBjPrint class.
    v.Load(*bare, kCommon, *Window, TLayoutUserDefaults::OfClass(QStringLiteral("TSSQBjPrint")), true);
    EXPECT_EQ(v.ChipIdX, QStringLiteral("30"));
    EXPECT_EQ(v.ChipIdY, QStringLiteral("1"));
}

TEST_F(PrintConfigStoreTest, RestoringDefaultsReadsCommonAndKeepsTheUsersOrientation)
{
    struct Case {
        const char *layout;
        QString chipX, chipY, fillWidth, fillHeight, fillWide, left, top;
        int fillType;
        bool pageId, chipId, redOnly;
    };
    // On restore the Common values replace the user's ones, but PrintOrient is still read from
    // User, as the last expectation checks.
    const Case cases[] = {
        {"设置测试.ini", "150", "60.5", "2.5", "2.6", "0.3", "4", "5", 3, false, true, true},
        // "Common" without the keys: what the layouts print with, never the ticket's corner.
        {"无默认值.ini", "177", "64.8", "3", "3", "0.4", "1", "0", 0, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        auto layout = Layout(c.layout);
        // The step is set in the window before each load and 25 must come back, so restoring
        // layout defaults leaves the window's step alone.
        Window->WriteString(TPrintConfigValues::WindowSection(), QStringLiteral("edtH"), QStringLiteral("25"));
        TPrintConfigValues v;
        v.Load(*layout, kCommon, *Window, TLayoutUserDefaults::Standard(), true);
        EXPECT_EQ(v.ChipIdX, c.chipX);
        EXPECT_EQ(v.ChipIdY, c.chipY);
        EXPECT_EQ(v.FillWidth, c.fillWidth);
        EXPECT_EQ(v.FillHeight, c.fillHeight);
        EXPECT_EQ(v.FillWide, c.fillWide);
        EXPECT_EQ(v.FillType, c.fillType);
        EXPECT_EQ(v.PrintPageId, c.pageId);
        EXPECT_EQ(v.PrintChipId, c.chipId);
        EXPECT_EQ(v.PrintRedOnly, c.redOnly);
        EXPECT_EQ(v.Left, c.left);
        EXPECT_EQ(v.Top, c.top);
        EXPECT_EQ(v.PrintOrient, layout->ReadInteger(kUser, QStringLiteral("cbxPrintOrient"), 0));
        EXPECT_EQ(v.StepTenths, QStringLiteral("25"));
    }
}

TEST_F(PrintConfigStoreTest, SavingUnchangedLeavesEveryReadValueAsBefore)
{
    for (const char *name : {"设置测试.ini", "无默认值.ini"}) {
        SCOPED_TRACE(name);
        auto layout = Layout(name);
        // Reads the layout the way printing does, before the settings values have touched it.
        const TLBillInfo before = [&] {
            TLBillInfo info;
            info.ReadLayout(*layout);
            return info;
        }();
        const TLayoutUserDefaults d = TLayoutUserDefaults::Standard();
        // These are the User values printing reads, with the Standard defaults as fallbacks,
        // turned into text so a whole list can be compared at once.
        auto printed = [&] {
            return QStringList{
                QString::number(layout->ReadFloat(kUser, QStringLiteral("chipid.x"), d.ChipIdX)),
                QString::number(layout->ReadFloat(kUser, QStringLiteral("chipid.y"), d.ChipIdY)),
                QString::number(layout->ReadBool(kUser, QStringLiteral("printpageid"), d.PrintPageId)),
                QString::number(layout->ReadBool(kUser, QStringLiteral("printchipid"), d.PrintChipId)),
                QString::number(layout->ReadInteger(kUser, QStringLiteral("cbxPrintOrient"), 0)),
                layout->ReadString(kUser, QStringLiteral("offset.x"), QStringLiteral("0")),
                layout->ReadString(kUser, QStringLiteral("offset.y"), QStringLiteral("0")),
            };
        };
        const QStringList readBefore = printed();
        TPrintConfigValues v;
        v.Load(*layout, kUser, *Window, d, true);
        // PrinterName is taken from the layout's stored name, so saving writes back what was
        // there.
        v.PrinterName = layout->ReadString(kUser, QStringLiteral("Printer.Name"), QString());
        ASSERT_TRUE(v.Save(*layout, *Window));
        TLBillInfo after;
        after.ReadLayout(*layout);
        EXPECT_EQ(after.FillType, before.FillType);
        EXPECT_DOUBLE_EQ(after.FillWidth, before.FillWidth);
        EXPECT_DOUBLE_EQ(after.FillHeight, before.FillHeight);
        EXPECT_DOUBLE_EQ(after.FillWide, before.FillWide);
        EXPECT_EQ(printed(), readBefore);
        // Save also writes the step to the window file, and it is the 10 that Load read.
        EXPECT_EQ(Window->ReadString(TPrintConfigValues::WindowSection(), QStringLiteral("edtH"), QString()),
                  QStringLiteral("10"));
    }
}

TEST_F(PrintConfigStoreTest, ChoosingTheThermalPrinterSavesItsOffsetsAndLeavesTheOfficeOnes)
{
    auto layout = Layout("设置测试.ini");
    TPrintConfigValues v;
    v.Load(*layout, kUser, *Window, TLayoutUserDefaults::Standard(), true);
    // Index 0 is the thermal printer. Reloading the offsets then reads the thermal pair,
    // x.offset.x and x.offset.y.
    v.PrinterIndex = 0;
    v.LoadOffsets(*layout, true);
    EXPECT_EQ(v.Left, QStringLiteral("1.5"));
    EXPECT_EQ(v.Top, QStringLiteral("0.5"));
    v.Left = QStringLiteral("2");
    v.Top = QStringLiteral("-0.5");
    v.PrinterName = QStringLiteral("热敏纸彩票投注单打印机");
    ASSERT_TRUE(v.Save(*layout, *Window));
    // Saving with the thermal printer sets xprinter and stores the index and name. Left and Top go
    // to x.offset.*, and the office offset.* values stay 2.5 and -1.
    EXPECT_TRUE(layout->ReadBool(kUser, QStringLiteral("xprinter"), false));
    EXPECT_EQ(layout->ReadInteger(kUser, QStringLiteral("Printer.Index"), -1), 0);
    EXPECT_EQ(layout->ReadString(kUser, QStringLiteral("Printer.Name"), QString()), v.PrinterName);
    EXPECT_EQ(layout->ReadString(kUser, QStringLiteral("x.offset.x"), QString()), QStringLiteral("2"));
    EXPECT_EQ(layout->ReadString(kUser, QStringLiteral("x.offset.y"), QString()), QStringLiteral("-0.5"));
    EXPECT_EQ(layout->ReadString(kUser, QStringLiteral("offset.x"), QString()), QStringLiteral("2.5"));
    EXPECT_EQ(layout->ReadString(kUser, QStringLiteral("offset.y"), QString()), QStringLiteral("-1"));

    // A layout without thermal offsets: 1 mm across on 80 mm paper, none on 72 mm paper.
    auto bare = Layout("无默认值.ini");
    for (const bool paper80 : {true, false}) {
        TPrintConfigValues t;
        // Load picks the thermal printer for this layout, so the paper flag decides the default
        // offsets.
        t.Load(*bare, kUser, *Window, TLayoutUserDefaults::Standard(), paper80);
        EXPECT_TRUE(t.Thermal());
        EXPECT_EQ(t.Left, paper80 ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(t.Top, QStringLiteral("0"));
    }
}

} // namespace

TEST(TicketPlacement, AcrossTheA4PageAndByArrowSteps)
{
    // A4's 210 mm less the 75 mm ticket gives 135 at the left edge, half of that when centred, and
    // 0 at the right.
    EXPECT_EQ(DecimalText(TTicketPlacement::LeftEdge(75)), QStringLiteral("135"));
    EXPECT_EQ(DecimalText(TTicketPlacement::Centre(75)), QStringLiteral("67.5"));
    EXPECT_EQ(DecimalText(TTicketPlacement::RightEdge(75)), QStringLiteral("0"));

    struct Case {
        QString offset, step;
        int sign;
        QString expected;
    };
    // Step adds sign times the step's tenths of a millimetre to the offset: 0.3 with step 5 and
    // sign -1 gives 0.3 - 0.5 = -0.2. The offset may carry blanks, but the step must be a whole
    // number.
    const Case cases[] = {
        {"0", "10", +1, "1"},     // "左": a step of 10 adds 1 mm
        {"1", "10", -1, "0"},     // "右"
        {"0.2", "1", +1, "0.3"},  // tenths add up without binary noise
        {"0.3", "5", -1, "-0.2"},
        {"67.5", "3", +1, "67.8"},
        {" 2 ", "10", -1, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset.toStdString() + " / " + c.step.toStdString());
        EXPECT_EQ(TTicketPlacement::Step(c.offset, c.step, c.sign), c.expected);
    }
    // An offset that is no decimal, a fractional step or an empty offset makes Step throw instead
    // of giving a value.
    EXPECT_THROW(TTicketPlacement::Step(QStringLiteral("abc"), QStringLiteral("10"), 1), std::exception);
    EXPECT_THROW(TTicketPlacement::Step(QStringLiteral("1"), QStringLiteral("1.5"), 1), std::exception);
    EXPECT_THROW(TTicketPlacement::Step(QString(), QStringLiteral("10"), 1), std::exception);

    // The preview moves by the step's share of the ticket's drawn width.
    EXPECT_EQ(TTicketPlacement::PixelStep(QStringLiteral("10"), 150, 75), 2);
    EXPECT_EQ(TTicketPlacement::PixelStep(QStringLiteral("5"), 150, 75), 1);
}

TEST(TicketPlacement, DecimalTextsOnly)
{
    // A sign, a leading or trailing point and surrounding blanks are accepted; an exponent, a
    // comma, hex, inf and nan are not.
    for (const char *good : {"0", "-1.5", "+2", "3.", ".5", " 4 "})
        EXPECT_TRUE(DecimalOf(QString::fromLatin1(good)).has_value()) << good;
    for (const char *bad : {"", "abc", "1e3", "1,5", "1.2.3", "-", "0x10", "inf", "nan"})
        EXPECT_FALSE(DecimalOf(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(PositionLists, DefaultSettingsGiveTheTicketGrids)
{
    // The default grid puts six numbers in a row from 28.8,12.5, with 4.68 between cells across
    // and down. r6 sits at 28.8+5*4.68 = 52.2. r33 is third in row six: 28.8+2*4.68 = 38.16 across
    // and 12.5+5*4.68 = 35.9 down.
    const QStringList red = TPositionLists::Balls(true, TGridSettings{});
    ASSERT_EQ(red.size(), 33);
    EXPECT_EQ(red.first(), QStringLiteral("r1=28.8,12.5"));
    EXPECT_EQ(red.at(5), QStringLiteral("r6=52.2,12.5"));
    EXPECT_EQ(red.at(6), QStringLiteral("r7=28.8,17.18")); // the first number of the second row
    EXPECT_EQ(red.last(), QStringLiteral("r33=38.16,35.9"));

    // Across false fills down the columns instead: b2 sits below b1 and b7 starts the second
    // column.
    TGridSettings down;
    down.Across = false;
    const QStringList blue = TPositionLists::Balls(false, down);
    ASSERT_EQ(blue.size(), 16);
    EXPECT_EQ(blue.at(1), QStringLiteral("b2=28.8,17.18"));
    EXPECT_EQ(blue.at(6), QStringLiteral("b7=33.48,12.5"));

    // Numbers places the range on the same grid, counting cells from the first number, so 5 takes
    // the first cell.
    const QStringList numbers = TPositionLists::Numbers(QStringLiteral("1"), QStringLiteral("33"), TGridSettings{});
    ASSERT_EQ(numbers.size(), 33);
    EXPECT_EQ(numbers.at(6), QStringLiteral("N7=28.8,17.18"));
    const QStringList fromFive = TPositionLists::Numbers(QStringLiteral("5"), QStringLiteral("7"), TGridSettings{});
    EXPECT_EQ(fromFive, (QStringList{QStringLiteral("N5=28.8,12.5"), QStringLiteral("N6=33.48,12.5"),
                                     QStringLiteral("N7=38.16,12.5")}));
    // A start above the end gives an empty list.
    EXPECT_TRUE(TPositionLists::Numbers(QStringLiteral("10"), QStringLiteral("9"), TGridSettings{}).isEmpty());

    // There are 13 rows of three cells, in the order C3, C1, C0, starting at 36,5.4 and spaced
    // 5.18 across and 5.378 down. Row 13 sits at 5.4+12*5.378 = 69.936.
    const QStringList rows = TPositionLists::FootballRows();
    ASSERT_EQ(rows.size(), 39);
    EXPECT_EQ(rows.mid(0, 4), (QStringList{QStringLiteral("R1C3=36,5.4"), QStringLiteral("R1C1=41.18,5.4"),
                                           QStringLiteral("R1C0=46.36,5.4"), QStringLiteral("R2C3=36,10.778")}));
    EXPECT_EQ(rows.last(), QStringLiteral("R13C0=46.36,69.936"));
}

TEST(PositionLists, ASettingThatIsNotANumberGivesNothing)
{
    struct Case {
        const char *what;
        TGridSettings grid;
    };
    // A setting that is no number, a fractional or zero count per row, or an empty width makes
    // every list empty instead of partly filled.
    TGridSettings badLeft, badRow, zeroRow, badWidth;
    badLeft.Left = QStringLiteral("x");
    badRow.PerRow = QStringLiteral("6.5");
    zeroRow.PerRow = QStringLiteral("0");
    badWidth.Width = QString();
    for (const Case &c : {Case{"left", badLeft}, Case{"per row", badRow}, Case{"zero per row", zeroRow},
                          Case{"width", badWidth}}) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(TPositionLists::Balls(true, c.grid).isEmpty());
        EXPECT_TRUE(TPositionLists::Numbers(QStringLiteral("1"), QStringLiteral("33"), c.grid).isEmpty());
    }
    EXPECT_TRUE(TPositionLists::Numbers(QStringLiteral("a"), QStringLiteral("33"), TGridSettings{}).isEmpty());
    // FootballRows also takes its start position as text, and a position that is no number gives
    // nothing.
    EXPECT_TRUE(TPositionLists::FootballRows(QStringLiteral("36"), QStringLiteral("y")).isEmpty());
}
