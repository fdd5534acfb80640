#include "EscPosDecoder.h"
#include "UsbPrinterPort.h"
#include "qzPrinters.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QByteArray Cut("\x1D\x56\x42\x0A", 4);

// A thermal printer on a port in memory, opened, without the pause after each page.
struct TThermal
{
    TMemoryUsbPort Port;
    TXPrinterUsb Printer;

    explicit TThermal(bool is80mm = true)
        : Printer(is80mm, Port)
    {
        Printer.PagePauseMs = 0;
        EXPECT_TRUE(Printer.OpenPrinter(QString()));
    }
};

int BandsOf(int rows)
{
    return (rows + 23) / 24;
}

qsizetype PageBytes(int width, int rows)
{
    return 6 + BandsOf(rows) * (5 + 3 * width) + 2 * (BandsOf(rows) - 1) + 4;
}

} // namespace

TEST(XPrinterMM, MillimetresToDotsRoundTwiceWithHalvesToEven)
{
    struct Case { double mm; int dpi; int dots; };
    const Case cases[] = {
        {0, 203, 0}, {0.5, 203, 4}, {1, 203, 8}, {10, 203, 80}, {72, 203, 575}, {80, 203, 639},
        {100, 203, 799}, {180, 203, 1439}, {-2, 203, -16},
        // At 254 dpi a tenth of a millimetre is one dot: quarter-dots come out as exact halves.
        {0.15, 254, 2}, {0.25, 254, 2}, {0.35, 254, 4}, {0.45, 254, 4}, {1.05, 254, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MMToDots(c.mm, c.dpi), c.dots) << c.mm << " mm at " << c.dpi;

    TThermal t;
    EXPECT_EQ(t.Printer.MMToX(100), 799);
    EXPECT_NEAR(t.Printer.DotsToMM(799), 99.973, 0.001);
}

TEST(XPrinterPage, PaperWidthsAndPageLength)
{
    TThermal wide(true), narrow(false);
    EXPECT_EQ(wide.Printer.PageWidth, 639);
    EXPECT_EQ(narrow.Printer.PageWidth, 575);
    EXPECT_EQ(wide.Printer.PageHeight, 1438);
    EXPECT_EQ(wide.Printer.Page().height(), 1438);
    EXPECT_EQ(wide.Printer.Page().logicalDpiX(), 203);
    EXPECT_GT(wide.Printer.BottomMargin, 0);

    wide.Printer.SetPageLength(350);
    EXPECT_EQ(wide.Printer.PageHeight, 2797);
    EXPECT_EQ(wide.Printer.RasterHeight, 2797);
    EXPECT_EQ(wide.Printer.Page().size(), QSize(639, 2797));
}

TEST(XPrinterRaster, BlankHundredMillimetrePageGoesOutInTwoPiecesThenTheCut)
{
    struct Case { bool is80mm; int width; qsizetype bytes; char nL; char nH; };
    for (const Case &c : {Case{true, 639, 65424, '\x7F', '\x02'}, Case{false, 575, 58896, '\x3F', '\x02'}}) {
        TThermal t(c.is80mm);
        t.Printer.SetPageLength(100);
        t.Printer.BeginDoc();
        t.Printer.CurY = 0;
        t.Printer.EndDoc();

        ASSERT_EQ(PageBytes(c.width, 799), c.bytes);
        ASSERT_EQ(t.Port.Bytes.size(), c.bytes + 4);
        EXPECT_EQ(t.Port.WriteSizes, (QList<int>{32768, int(c.bytes - 32768), 4}));
        const QByteArray &b = t.Port.Bytes;
        EXPECT_EQ(b.left(11), QByteArray("\x1B\x40\x0A\x1B\x33\x18\x1B\x2A\x21", 9) + c.nL + c.nH);
        EXPECT_EQ(b.mid(c.bytes - 4), QByteArray("\x1B\x33\x1E\x0A", 4) + Cut);
        EXPECT_EQ(b.count(QByteArray("\x1B\x2A\x21", 3) + c.nL + c.nH), 34);
        EXPECT_EQ(b.count(QByteArray("\x0D\x0A", 2)), 33);
        EXPECT_EQ(t.Printer.PagesSent, 1);
        EXPECT_FALSE(t.Printer.Printing);

        const TEscPosStream decoded = DecodeEscPos(b);
        ASSERT_TRUE(decoded.Error.isEmpty()) << decoded.Error.toStdString();
        ASSERT_EQ(decoded.Items.size(), 2);
        EXPECT_EQ(decoded.Items[0].Dots.Height, 34 * 24);
        EXPECT_EQ(std::count(decoded.Items[0].Dots.Black.begin(), decoded.Items[0].Dots.Black.end(), 1), 0);
        EXPECT_EQ(decoded.Items[1].What, TEscPosItem::FeedCut);
    }
}

TEST(XPrinterRaster, PageIsCutAtCurYAndSentWholeWhenNothingFollowsABreak)
{
    TThermal t;
    t.Printer.BeginDoc();
    t.Printer.Canvas->fillRect(0, 40, 10, 10, Qt::black); // rows 40-49
    t.Printer.CurY = 45;
    t.Printer.NewPage(); // sends rows 0-44, cuts, starts a clear page
    EXPECT_EQ(t.Printer.CurY, 0);
    t.Printer.EndDoc(); // nothing drawn since the break: the full 1438 rows

    const TEscPosStream s = DecodeEscPos(t.Port.Bytes);
    ASSERT_TRUE(s.Error.isEmpty()) << s.Error.toStdString();
    ASSERT_EQ(s.Items.size(), 4);
    EXPECT_EQ(t.Port.WriteSizes.first(), PageBytes(639, 45));
    const TDots &cropped = s.Items[0].Dots;
    EXPECT_EQ(cropped.Height, 48);
    EXPECT_TRUE(cropped.At(0, 40) && cropped.At(9, 44));
    EXPECT_FALSE(cropped.At(0, 45)); // below CurY: not sent
    EXPECT_EQ(s.Items[1].What, TEscPosItem::FeedCut);
    EXPECT_EQ(s.Items[2].Dots.Height, 60 * 24);
    EXPECT_EQ(std::count(s.Items[2].Dots.Black.begin(), s.Items[2].Dots.Black.end(), 1), 0);
    EXPECT_EQ(s.Items[3].What, TEscPosItem::FeedCut);
    qsizetype fullPage = 0;
    for (int i = 2; i < t.Port.WriteSizes.size() - 1; ++i)
        fullPage += t.Port.WriteSizes[i];
    EXPECT_EQ(fullPage, 115448);
    EXPECT_EQ(t.Printer.PagesSent, 2);
}

TEST(XPrinterRaster, GreyThresholdAndBitOrderOfAColumn)
{
    QImage page(4, 24, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setPixel(0, 0, qRgb(127, 127, 127)); // grey 127: white
    page.setPixel(1, 0, qRgb(126, 126, 126)); // grey 126: black
    page.setPixel(2, 0, qRgb(0, 215, 0));     // 59 * 215 / 100 = 126.85: black
    page.setPixel(2, 7, qRgb(0, 216, 0));     // 127.44: white
    page.setPixel(3, 7, Qt::black);           // lowest dot of the first byte
    page.setPixel(3, 8, Qt::black);           // top dot of the second
    page.setPixel(3, 23, Qt::black);          // lowest dot of the third

    QByteArray out;
    AppendRaster(page, 4, 24, out);
    ASSERT_EQ(out.size(), PageBytes(4, 24));
    const QByteArray columns = out.mid(11, 12);
    EXPECT_EQ(columns, QByteArray("\x00\x00\x00" "\x80\x00\x00" "\x80\x00\x00" "\x01\x80\x01", 12));
    EXPECT_EQ(out.mid(6, 5), QByteArray("\x1B\x2A\x21\x04\x00", 5));
}

TEST(XPrinterRaster, EveryMarkShapeDecodesBackToThePageDots)
{
    TThermal t;
    t.Printer.SetPageLength(60);
    QImage sent;
    t.Printer.PageEvent = [&sent](TCommPrint &p) { sent = static_cast<TXPrinter &>(p).Page().copy(); };
    t.Printer.BeginDoc();
    t.Printer.SetPenWidthMM(0.5);
    t.Printer.RectangleMM(5, 5, 10, 6);
    t.Printer.Canvas->setBrush(Qt::black);
    t.Printer.RectangleMM(20, 5, 4, 3);
    t.Printer.EllipseMM(30, 5, 40, 12);
    t.Printer.MoveToMM(2, 20);
    t.Printer.LineToMM(70, 40);
    t.Printer.LineToMM(2, 55);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(90, 90, 90));
    t.Printer.CurY = 300;
    t.Printer.PrintGraphic(picture, 25);
    EXPECT_EQ(t.Printer.CurY, 300 + 80); // width nearest(25% of 639) = 160, height 160 * 10 / 20
    t.Printer.CurY = 0;
    t.Printer.EndDoc();

    const TEscPosStream s = DecodeEscPos(t.Port.Bytes);
    ASSERT_TRUE(s.Error.isEmpty()) << s.Error.toStdString();
    ASSERT_EQ(s.Items.size(), 2);
    ASSERT_EQ(sent.height(), 480); // 60 mm
    const TDots expected = DotsOfImage(sent, 639, sent.height());
    EXPECT_GT(std::count(expected.Black.begin(), expected.Black.end(), 1), 1000);
    EXPECT_TRUE(s.Items[0].Dots == expected);
    EXPECT_TRUE(expected.At(MMToDots(22, 203), MMToDots(6, 203))); // inside the filled rectangle
}

TEST(XPrinterText, NumberedItemsPadNumbersToFourDigits)
{
    for (int n : {5, 12345}) {
        TThermal t;
        t.Printer.BeginDoc();
        t.Printer.SetFont(QStringLiteral("宋体"), 9);
        const QString text = QStringLiteral("01 02 03");
        const int w = t.Printer.TextWidth(text);
        t.Printer.SetFont(QStringLiteral("simsun"), 7, false, true);
        const int d = t.Printer.TextWidth(QStringLiteral("2"));
        const int lw = t.Printer.TextWidth(QString::number(n) + QLatin1Char('.'));
        t.Printer.SetFont(QStringLiteral("宋体"), 9);

        EXPECT_FALSE(t.Printer.PrintNumberedItem(n, text));
        const int pad = n == 5 ? 3 * d : 0;
        EXPECT_EQ(t.Printer.CurX, pad + lw + w) << n;
        EXPECT_EQ(t.Printer.Font().pointSize(), 9);
        EXPECT_FALSE(t.Printer.Font().italic());
    }
}

TEST(XPrinterText, CentredLineWiderThanThePageFlowsLikeFlowingText)
{
    const QString line(60, QChar(u'号'));
    TThermal centred, flowing;
    for (TThermal *t : {&centred, &flowing}) {
        t->Printer.BeginDoc();
        ASSERT_GT(t->Printer.TextWidth(line), t->Printer.PageWidth);
    }
    EXPECT_TRUE(centred.Printer.PrintTextBlock(line, 2));
    EXPECT_TRUE(flowing.Printer.PrintTextBlock(line, 0));
    const int h = centred.Printer.TextHeight(line);
    EXPECT_GE(centred.Printer.CurY, 2 * h); // wrapped onto a third line
    EXPECT_EQ(centred.Printer.CurY, flowing.Printer.CurY);
    EXPECT_EQ(centred.Printer.CurX, flowing.Printer.CurX);
    EXPECT_TRUE(centred.Printer.Page() == flowing.Printer.Page());

    // A line that fits is centred and ends its own line.
    TThermal fits;
    fits.Printer.BeginDoc();
    EXPECT_FALSE(fits.Printer.PrintTextBlock(QStringLiteral("123"), 2));
    EXPECT_EQ(fits.Printer.CurY, fits.Printer.TextHeight(QStringLiteral("123")));
    EXPECT_EQ(fits.Printer.CurX, 0);
}

TEST(XPrinterDoc, PageBreaksAndEndsOnlyWhilePrinting)
{
    TThermal t;
    for (auto call : {&TCommPrint::NewPage, &TCommPrint::EndDoc}) {
        try {
            (t.Printer.*call)();
            ADD_FAILURE() << "no printer error";
        } catch (const EXPrinter &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Printer is not currently printing"));
        }
    }
    EXPECT_TRUE(t.Port.Bytes.isEmpty());

    t.Printer.BeginDoc();
    t.Printer.Abort();
    EXPECT_FALSE(t.Printer.Printing);
    EXPECT_TRUE(t.Port.Bytes.isEmpty());
}

TEST(XPrinterUsb, ShortOrFailedWritesEndTheJobWithTheTransferText)
{
    const QString transfer = QString::fromUtf8(XPrinterTransferError);
    struct Case { int maxPerWrite; bool fail; };
    for (const Case &c : {Case{1000, false}, Case{0, false}, Case{-1, true}}) {
        TThermal t;
        t.Port.MaxPerWrite = c.maxPerWrite;
        t.Port.FailWrites = c.fail;
        t.Printer.SetPageLength(100);
        t.Printer.BeginDoc();
        try {
            t.Printer.EndDoc();
            ADD_FAILURE() << "short write taken as success";
        } catch (const EXPrinter &e) {
            EXPECT_EQ(e.Message(), transfer);
            EXPECT_TRUE(e.Message().contains(QStringLiteral("USB数据传输异常!\r\n1.")));
        }
        EXPECT_EQ(t.Port.WriteSizes.size(), 1); // the job stops at the first piece
    }
}

TEST(XPrinterUsb, OpensThroughThePortAndClosesItsHandle)
{
    TMemoryUsbPort absent;
    absent.Present = false;
    {
        TXPrinterUsb printer(true, absent);
        EXPECT_FALSE(printer.OpenPrinter(QStringLiteral("any")));
    }
    EXPECT_TRUE(absent.ClosedHandles.isEmpty());

    TMemoryUsbPort present;
    {
        TXPrinterUsb printer(true, present);
        EXPECT_TRUE(printer.OpenPrinter(QString()));
    }
    EXPECT_EQ(present.ClosedHandles, QList<int>{TMemoryUsbPort::Handle});
}

TEST(XPrinterFonts, LayoutFontNamesReachTheInstalledCjkFont)
{
    MapPrinterFonts();
    for (const char *name : {"simsun", "宋体", "Tahoma"})
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(name))).family(), QStringLiteral("WenQuanYi Micro Hei")) << name;
}
