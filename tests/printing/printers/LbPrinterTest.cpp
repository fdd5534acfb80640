#include "LbPrinter.h"

#include <QFile>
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
}

TEST(LbPrinter, UnknownPrinterNameFallsBackToTheDefault)
{
    TLbPrinter office;
    EXPECT_FALSE(office.OpenPrinter(QStringLiteral("没有这台打印机")));
}
