#include "LbPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LbPrinter, OfficePagePrintsToPdfWithTheDevicesDotsAndOffsets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageMargins(QMarginsF(10, 5, 10, 5), QPageLayout::Millimeter);

    TLbPrinter office(&printer);
    const int dpi = printer.resolution();
    EXPECT_EQ(office.GetDpiX(), dpi);
    EXPECT_EQ(office.DpiX, 203);
    EXPECT_EQ(office.MMToX(25.4), dpi);
    // The printable area's corner within the sheet (the PDF engine keeps margins in whole points).
    const QRect paint = printer.pageLayout().paintRectPixels(dpi);
    EXPECT_EQ(office.OffsetX, paint.left());
    EXPECT_EQ(office.OffsetY, paint.top());
    EXPECT_NEAR(office.OffsetX, MMToDots(10, dpi), dpi / 72);
    EXPECT_EQ(office.GetPhysOffsetX(), office.OffsetX);
    EXPECT_EQ(office.PageWidth, printer.pageRect(QPrinter::DevicePixel).toRect().width());

    office.SetTitle(QStringLiteral("票"));
    office.BeginDoc();
    EXPECT_THROW(office.BeginDoc(), EXPrinter);
    office.RectangleMM(20, 20, 30, 10);
    office.NewPage();
    office.EllipseMM(20, 20, 40, 30);
    office.EndDoc();
    EXPECT_FALSE(office.Printing);
    EXPECT_THROW(office.NewPage(), EXPrinter);

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    EXPECT_EQ(office.PagesSent, 2);
}

namespace {
int PdfPages(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = pdf.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "));
}
} // namespace

// The printing system cannot take back what it was given: an aborted document, or one its back
// end drops unfinished, gives it nothing; the next document goes out alone.
TEST(LbPrinter, AnAbortedOrUnfinishedDocumentNeverReachesThePrinter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool abort : {true, false}) {
        const QString file = dir.filePath(abort ? QStringLiteral("aborted.pdf") : QStringLiteral("dropped.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        {
            TLbPrinter office(&printer);
            office.BeginDoc();
            office.RectangleMM(20, 20, 30, 10);
            office.NewPage();
            office.DrawTextMM(QStringLiteral("票 01 02 03"), 9, 30, 0, 0);
            if (abort) {
                office.Abort();
                EXPECT_FALSE(office.Printing);
                EXPECT_THROW(office.NewPage(), EXPrinter);
                EXPECT_FALSE(QFile::exists(file) && QFileInfo(file).size() > 0);
                EXPECT_EQ(office.PagesSent, 0);

                office.BeginDoc();
                office.EllipseMM(20, 20, 40, 30);
                office.EndDoc();
                EXPECT_EQ(office.PagesSent, 1);
                EXPECT_EQ(PdfPages(file), 1);
            }
            // Otherwise the back end goes with its document unfinished.
        }
        if (!abort) {
            EXPECT_FALSE(QFile::exists(file) && QFileInfo(file).size() > 0);
        }
    }
}

TEST(LbPrinter, UnknownPrinterNameFallsBackToTheDefault)
{
    TLbPrinter office;
    EXPECT_FALSE(office.OpenPrinter(QStringLiteral("没有这台打印机")));
}
