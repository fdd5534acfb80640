// Print types on real back ends: the thermal printer on a port in memory, an office printer whose
// canvas is new with every document, and layouts read from the printing library's store.
#include "DbUserIni.h"
#include "ImageOfficePrinter.h"
#include "LayoutFixture.h"
#include "PrintingPack.h"
#include "TestSupport.h"
#include "UsbPrinterPort.h"
#include "qzPrinters.h"
#include "unt_Share_LotteryPrint.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kThermalFail = QStringLiteral("对不起，打印机连接失败，请检查打印机！");
const QString kNoPrinter = QStringLiteral("对不起，您的系统没有安装打印机，无法打印！");

// Single bet i marks the keys of line i in section "Chip" + position (the thermal "xChip" alike).
class TKeysType : public TPrintType
{
public:
    bool PrintSingle(int index, int position) override
    {
        TMarkBatch batch(*this);
        const QString section = (m_thermal ? QStringLiteral("xChip%1") : QStringLiteral("Chip%1")).arg(position);
        for (const QString &key : m_singleBets.at(index).split(QLatin1Char(' ')))
            batch.Add(section, key, TMarkMode::Strict);
        return batch.Draw();
    }
    bool PrintMultiple(int, int) override { return false; }
};

// Puts the process's back ends back as they were.
struct ScopedBackEnds {
    TPrinterBackEnds saved = TPrintType::BackEnds();
    ~ScopedBackEnds() { TPrintType::BackEnds() = saved; }
};

bool Black(const QImage &page, int x, int y) { return qGray(page.pixel(x, y)) < 128; }

TEST(PrintBackEndTest, ThermalPrinterForThePaperWidthWithTitleAndPen)
{
    ScopedBackEnds scoped;
    TMemoryUsbPort port;
    QList<bool> made;
    TPrintType::BackEnds().Thermal = [&](bool is80mm) {
        made << is80mm;
        return std::make_unique<TXPrinterUsb>(is80mm, port);
    };
    const struct {
        bool paper80;
        double wide;
        int pageWidth, penWidth;
    } cases[] = {
        {true, 0.4, 639, 3},  // 80 mm at 203 dpi; 0.4 mm pen is 3 dots
        {false, 0.4, 575, 3}, // 72 mm
        {true, 1.0, 639, 8},
        {true, 0, 639, 1}, // no width: the back end's own pen
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paper80);
        SCOPED_TRACE(c.wide);
        TIniTextLayout layout = LayoutFixture(QStringLiteral("base.ini"));
        TKeysType type;
        TPrintBillInfo bill;
        bill.FillWide = c.wide;
        type.BindLayout(&layout, bill);
        type.SetGameTag(QStringLiteral("七乐"));
        made.clear();
        ASSERT_TRUE(type.OpenPrinter(QStringLiteral("XP-80"), QStringLiteral("-单式"), true, c.paper80));
        EXPECT_EQ(made, QList<bool>{c.paper80});
        auto *printer = dynamic_cast<TXPrinter *>(type.BackEnd());
        ASSERT_NE(printer, nullptr);
        EXPECT_TRUE(type.Thermal());
        EXPECT_EQ(type.PrinterName(), QStringLiteral("XP-80"));
        EXPECT_EQ(printer->PageWidth, c.pageWidth);
        EXPECT_EQ(printer->Title(), QStringLiteral("澜岳投注单-七乐-单式"));
        EXPECT_EQ(printer->Canvas->pen().width(), c.penWidth);
        EXPECT_EQ(printer->Canvas->pen().color(), QColor(Qt::black));
        EXPECT_EQ(printer->Canvas->brush().color(), QColor(Qt::black));
    }
}

TEST(PrintBackEndTest, PrinterThatCannotBeOpenedRaisesTheUsersText)
{
    ScopedBackEnds scoped;
    TMemoryUsbPort absent;
    absent.Present = false;
    const struct {
        const char *what;
        bool thermal;
        std::function<void()> setUp;
        QString text;
    } cases[] = {
        {"no thermal printer", true,
         [&] { TPrintType::BackEnds().Thermal = [&](bool is80) { return std::make_unique<TXPrinterUsb>(is80, absent); }; },
         kThermalFail},
        {"no office printer", false, [] { TPrintType::BackEnds().Office = [] { return std::unique_ptr<TCommPrint>(); }; },
         kNoPrinter},
        {"office printer not bound", false, [] { TPrintType::BackEnds().Office = nullptr; }, kNoPrinter},
        {"office printer fails", false,
         [] {
             TPrintType::BackEnds().Office = []() -> std::unique_ptr<TCommPrint> { throw std::runtime_error("spooler"); };
         },
         kNoPrinter},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        TIniTextLayout layout = LayoutFixture(QStringLiteral("base.ini"));
        TKeysType type;
        type.BindLayout(&layout, TPrintBillInfo{});
        try {
            type.OpenPrinter(QStringLiteral("any"), QString(), c.thermal, true);
            ADD_FAILURE() << "opened";
        } catch (const EXPrinter &e) {
            EXPECT_EQ(e.Message(), c.text);
        }
        EXPECT_EQ(type.BackEnd(), nullptr);
        EXPECT_FALSE(type.IsPrinting());
        type.AbortDoc(); // nothing to abort
    }
}

// A ticket job on the thermal printer: marks land on the page image at their dots, a ring stays
// hollow, every page goes to the printer and the document ends; an abort stops the printing.
TEST(PrintBackEndTest, ThermalJobDrawsAndSendsPages)
{
    ScopedBackEnds scoped;
    TMemoryUsbPort port;
    TPrintType::BackEnds().Thermal = [&](bool is80mm) { return std::make_unique<TXPrinterUsb>(is80mm, port); };
    TIniTextLayout layout = LayoutFromIni(QStringLiteral("[xChip1]\nA=10,20\n[xChip2]\nA=30,20\n"));
    TKeysType type;
    TPrintBillInfo bill;
    bill.FillType = 3; // ring
    bill.FillWidth = 5;
    bill.FillHeight = 5;
    type.BindLayout(&layout, bill);
    type.SetOrientation(1); // not on the thermal printer
    type.SetSingleBets({QStringLiteral("A"), QStringLiteral("A")});
    type.OpenPrinter(QString(), QString(), true, true);
    auto &printer = dynamic_cast<TXPrinter &>(*type.BackEnd());
    printer.PagePauseMs = 0;

    type.BeginDoc();
    EXPECT_TRUE(type.IsPrinting());
    ASSERT_TRUE(type.PrintSingle(0, 1));
    // The ring from (10, 20) to (15, 25) mm: 80..120 by 160..200 dots.
    EXPECT_TRUE(Black(printer.Page(), 80, 180));
    EXPECT_FALSE(Black(printer.Page(), 100, 180));
    EXPECT_FALSE(Black(printer.Page(), 70, 180));
    const qsizetype before = port.Bytes.size();
    type.NewPage();
    EXPECT_GT(port.Bytes.size(), before);
    EXPECT_FALSE(Black(printer.Page(), 80, 180)); // a new, blank page
    EXPECT_EQ(printer.Canvas->brush().color(), QColor(Qt::black));
    ASSERT_TRUE(type.PrintSingle(1, 2));
    EXPECT_TRUE(Black(printer.Page(), 240, 180));
    type.EndDoc();
    EXPECT_FALSE(type.IsPrinting());
    EXPECT_EQ(printer.PagesSent, 2);

    type.BeginDoc();
    type.AbortDoc();
    EXPECT_FALSE(type.IsPrinting());
}

// On the office printer the pen OpenPrinter chose holds on every document's new canvas, the
// ticket is turned across the page, and the document calls reach the printer in order.
TEST(PrintBackEndTest, OfficeJobKeepsPenAndRotates)
{
    ScopedBackEnds scoped;
    TImageOfficePrinter *office = nullptr;
    TPrintType::BackEnds().Office = [&] {
        auto made = std::make_unique<TImageOfficePrinter>();
        office = made.get();
        return made;
    };
    TIniTextLayout layout = LayoutFromIni(QStringLiteral("[Chip1]\nA=10,20\n"));
    TKeysType type;
    TPrintBillInfo bill; // 75 mm high ticket, 3 mm boxes, 0.4 mm pen
    type.BindLayout(&layout, bill);
    type.SetOrientation(1);
    type.SetSingleBets({QStringLiteral("A")});
    type.SetGameTag(QStringLiteral("双色球"));
    ASSERT_TRUE(type.OpenPrinter(QStringLiteral("HP LaserJet"), QStringLiteral("-复式"), false, true));
    ASSERT_NE(office, nullptr);
    EXPECT_FALSE(type.Thermal());
    EXPECT_EQ(office->Title, QStringLiteral("澜岳投注单-双色球-复式"));

    type.BeginDoc();
    EXPECT_EQ(office->Canvas->pen().width(), 4); // 0.4 mm at 10 dots a millimetre
    ASSERT_TRUE(type.PrintSingle(0, 1));
    // (10, 20) turned across the page: (75 - 20, 10) mm, a 3 mm block.
    EXPECT_TRUE(office->Black(565, 115));
    EXPECT_FALSE(office->Black(115, 215));
    type.NewPage();
    EXPECT_TRUE(type.IsPrinting());
    type.AbortDoc();
    EXPECT_FALSE(type.IsPrinting());
    EXPECT_EQ(office->Calls, (QStringList{QStringLiteral("open HP LaserJet"), QStringLiteral("begin"),
                                          QStringLiteral("page"), QStringLiteral("abort")}));
}

// A layout of the printing library's store: the boxes of the shipped layout with the user's own
// mark settings over them, through the record the print window fills.
TEST(PrintBackEndTest, LayoutFromTheStore)
{
    ScopedProgramDir program;
    ScopedCommonDataDir data;
    ScopedMessageBoxes boxes;
    QString error;
    ASSERT_TRUE(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing"),
                                    program.File(QStringLiteral("qzprt.cfg.v1")), nullptr, &error))
        << error.toStdString();
    TDbUserIni store(QStringLiteral("qzprt"));
    auto file = store.GetIniFile(QStringLiteral("测试双色球.ini"));
    file->WriteString(QStringLiteral("User"), QStringLiteral("fill.height"), QStringLiteral("2"));
    file->WriteString(QStringLiteral("Chip1"), QStringLiteral("b1"), QStringLiteral("41,8"));
    const TLBillInfo info = LoadBillInfo(store, QStringLiteral("测试双色球.ini"));
    TStoreBillLayout layout(*file);

    TKeysType type;
    TRecordingSurface page;
    type.BindLayout(&layout, TPrintBillInfo::From(info));
    type.BindSurface(&page, false);
    type.SetSingleBets({QStringLiteral("r1 b1")});
    ASSERT_TRUE(type.PrintSingle(0, 1));
    // fill.type 2 (a "/" stroke), 3.5 mm wide from the shipped layout, 2 mm high from the user.
    EXPECT_EQ(page.Calls, (QStringList{QStringLiteral("line 16,7-12.5,9"), QStringLiteral("line 44.5,8-41,10")}));
}

} // namespace

namespace {

// A soft failure in a job's thread shows its box on the user-interface thread, and the bet fails
// only once the box has been closed.
TEST(PrintBackEndTest, SoftFailureBoxOnTheUserInterfaceThread)
{
    QThread *boxThread = nullptr;
    QString boxText;
    TShareFunc::SetMessageBoxHandler([&](TMsgKind, const QString &, const QString &text, int, int,
                                         const QStringList &, QWidget *) {
        boxThread = QThread::currentThread();
        boxText = text;
        return IDOK;
    });
    TIniTextLayout layout = LayoutFromIni(QStringLiteral("[Chip1]\nA=1,2\n"));
    TRecordingSurface page;
    struct TSoftType : TKeysType {
        bool PrintSingle(int, int) override
        {
            TMarkBatch batch(*this);
            batch.Add(QStringLiteral("Chip1"), QStringLiteral("A"), TMarkMode::Soft);
            batch.Add(QStringLiteral("Chip1"), QStringLiteral("Missing"), TMarkMode::Soft, QStringLiteral("缺少"));
            return batch.Draw();
        }
    } type;
    type.BindLayout(&layout, TPrintBillInfo{});
    type.BindSurface(&page, false);
    bool result = true;
    bool shownBeforeReturn = false;
    QThread *job = QThread::create([&] {
        result = type.PrintSingle(0, 1);
        shownBeforeReturn = !boxText.isEmpty();
    });
    job->start();
    while (!job->wait(10))
        QCoreApplication::processEvents();
    delete job;
    TShareFunc::SetMessageBoxHandler({});
    EXPECT_FALSE(result);
    EXPECT_TRUE(shownBeforeReturn);
    EXPECT_EQ(boxThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(boxText, QStringLiteral("缺少"));
    EXPECT_TRUE(page.Calls.isEmpty());
}

} // namespace
