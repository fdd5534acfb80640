/*
 * Provides the millimetre page that ticket layouts draw on, plus a thermal back end that turns
 * each page into 203-dpi raster bytes. TCommPrint converts millimetres to dots and keeps the
 * current font and a text cursor (CurX, CurY) in dots. It draws on whatever Canvas a back end
 * supplies and measures text on that back end's MetricsDevice. Text flow calls NewPage when the
 * next row would cross PageHeight less BottomMargin. TXPrinter owns the page image and its
 * painter; BeginDoc must come before NewPage and EndDoc, which raster the written rows through
 * AppendRaster and push them through WriteBuffer in chunks.
 */
#include "qzPrinters.h"

#include "PrinterUtils.h"
#include "UsbPrinterPort.h"

#include <QFontMetrics>
#include <QPainter>
#include <QThread>

#include <cmath>
#include <cstring>

// The message is kept as UTF-8 in runtime_error, and Message reads it back through what().
EXPrinter::EXPrinter(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString EXPrinter::Message() const
{
    return QString::fromStdString(what());
}

namespace {

// The integer nearest to v, a half going to the even neighbour (the default rounding mode).
double Nearest(double v)
{
    return std::nearbyint(v);
}

// 203 dots per inch as dots per metre, so that fonts in points come out as on the printer.
constexpr int DotsPerMetre203 = 7992;

// Written after every page by NewPage and by Cut; the explicit length keeps every byte in the
// array.
const QByteArray FeedAndCut("\x1D\x56\x42\x0A", 4);

} // namespace

int MMToDots(double mm, int dpi)
{
    // The inner rounding fixes the value at four decimals before the final rounding. For example,
    // 80 mm at 203 dpi gives 6393700.79, which rounds to 6393701, becomes 639.3701, and rounds to
    // 639 dots.
    return static_cast<int>(Nearest(Nearest(dpi * mm * 10000 / 25.4) / 10000));
}

void MapPrinterFonts()
{
    // The four layout names all get the same single substitute, which QFont uses when the named
    // family is not installed.
    const QStringList cjk{QStringLiteral("WenQuanYi Micro Hei")};
    for (const char *name : {"simsun", "SimSun", "宋体", "Tahoma"})
        QFont::insertSubstitutions(QString::fromUtf8(name), cjk);
}

// ---------------------------------------------------------------------------------------------
// TCommPrint

TCommPrint::~TCommPrint() = default;

int TCommPrint::GetPhysOffsetY() { return RasterHeight; }
int TCommPrint::GetPageHeight() { return PageHeight; }
int TCommPrint::GetPageWidth() { return PageWidth; }
int TCommPrint::GetPhysOffsetX() { return RasterWidth; }
// Abort, Cut and SetPageLength do nothing here; back ends override the ones they support.
void TCommPrint::Abort() {}
void TCommPrint::Cut() {}
int TCommPrint::GetDpiX() { return DpiX; }
void TCommPrint::SetPageLength(int) {}
int TCommPrint::GetDpiY() { return DpiY; }

// These go through the virtual GetDpiX and GetDpiY, so a back end that overrides them decides the
// scale rather than the DpiX and DpiY fields.
int TCommPrint::MMToX(double mm) { return MMToDots(mm, GetDpiX()); }
int TCommPrint::MMToY(double mm) { return MMToDots(mm, GetDpiY()); }

double TCommPrint::DotsToMM(int dots)
{
    // Uses the DpiY field directly; at 203, 203 dots give 25.4 mm.
    return dots * 25.4 / DpiY;
}

void TCommPrint::ApplyCanvasState()
{
    // Canvas may be null between pages; the font lives in m_font and is applied whenever a canvas
    // is set.
    if (Canvas)
        Canvas->setFont(m_font);
}

void TCommPrint::SetFont(const QString &name, int size, bool bold, bool italic)
{
    // The font is rebuilt from scratch, so only these four settings survive; point sizes are
    // turned into dots by MetricsDevice's resolution.
    m_font = QFont(name);
    m_font.setPointSize(size);
    m_font.setBold(bold);
    m_font.setItalic(italic);
    ApplyCanvasState();
}

void TCommPrint::RestoreFont(const QString &name, int size)
{
    m_font.setFamily(name);
    // A size of 0 or less keeps the current point size, so callers can restore the family alone;
    // bold and italic are kept.
    if (size > 0)
        m_font.setPointSize(size);
    ApplyCanvasState();
}

int TCommPrint::TextHeight(const QString &)
{
    // The text is ignored: the height depends only on the font and the device, so every line in
    // one font has the same height.
    return QFontMetrics(m_font, MetricsDevice()).height();
}

int TCommPrint::TextWidth(const QString &text)
{
    return QFontMetrics(m_font, MetricsDevice()).horizontalAdvance(text);
}

void TCommPrint::TextOut(int x, int y, const QString &text)
{
    if (!Canvas)
        return;
    // Text is always black; the existing pen width is kept.
    Canvas->setPen(QPen(Qt::black, Canvas->pen().widthF()));
    // drawText places the baseline at the point, so adding the ascent puts the top of the text at
    // y.
    Canvas->drawText(QPoint(x, y + QFontMetrics(m_font, MetricsDevice()).ascent()), text);
}

void TCommPrint::DrawTextMM(const QString &text, int size, double top, double width, double left)
{
    SetFont(QStringLiteral("simsun"), size);
    const int w = TextWidth(text);
    const int y = MMToY(top);
    int x = MMToX(left);
    // A width of 0 centres over the whole page. Otherwise the text is centred in a band width mm
    // wide starting at left mm: left 10, width 50 and 100-dot text give 80 + (400 - 100) / 2 =
    // 230.
    if (width == 0)
        x += (PageWidth - w) / 2;
    else
        x += (MMToX(width) - w) / 2;
    TextOut(x, y, text);
}

void TCommPrint::DrawVerticalText(const QString &text, int size, double x, double length)
{
    m_font.setPointSize(size);
    ApplyCanvasState();
    const int w = TextWidth(text);
    // Rotated by -90, the text runs down the page, so its width lies along y; it is centred over
    // length mm, or over PageHeight when length is 0.
    const int down = length == 0 ? (PageHeight - w) / 2 : (MMToY(length) - w) / 2;
    if (Canvas)
        RotatedTextOut(*Canvas, -90, MMToX(x), down, text);
}

void TCommPrint::MoveToMM(double x, double y)
{
    // Positions are made relative to the printable area by subtracting the offsets; LineToMM draws
    // from here.
    m_penPos = QPoint(MMToX(x) - OffsetX, MMToY(y) - OffsetY);
}

void TCommPrint::LineToMM(double x, double y)
{
    const QPoint to(MMToX(x) - OffsetX, MMToY(y) - OffsetY);
    if (Canvas)
        Canvas->drawLine(m_penPos, to);
    // The pen position moves even without a canvas, so consecutive calls trace a connected path.
    m_penPos = to;
}

void TCommPrint::RectangleMM(double x, double y, double width, double height)
{
    // The outline covers width by height dots, as on the printer's canvas.
    const int w = MMToX(width);
    const int h = MMToY(height);
    // QPainter's outline of a QRect spans one dot more than its size, hence the minus one; a side
    // that rounds to 0 dots draws nothing.
    if (Canvas && w > 0 && h > 0)
        Canvas->drawRect(QRect(MMToX(x) - OffsetX, MMToY(y) - OffsetY, w - 1, h - 1));
}

void TCommPrint::EllipseMM(double x1, double y1, double x2, double y2)
{
    const QPoint a(MMToX(x1) - OffsetX, MMToY(y1) - OffsetY);
    const QPoint b(MMToX(x2) - OffsetX, MMToY(y2) - OffsetY);
    // Normalising lets the corners come in any order; a box of one dot or less is skipped.
    const QRect box = QRect(a, b).normalized();
    if (Canvas && box.width() > 1 && box.height() > 1)
        Canvas->drawEllipse(box.adjusted(0, 0, -1, -1));
}

void TCommPrint::BoldTextMM(const QString &text, int size, double x, double y)
{
    SetFont(QStringLiteral("宋体"), size, true);
    TextOut(MMToX(x) - OffsetX, MMToY(y) - OffsetY, text);
}

void TCommPrint::SetPenWidthMM(double mm)
{
    if (!Canvas)
        return;
    QPen pen = Canvas->pen();
    // The width is in X dots: 0.5 mm at 203 dpi gives 4.
    pen.setWidth(MMToX(mm));
    Canvas->setPen(pen);
}

int TCommPrint::DrawGraphicCentered(int top, const QImage &picture, int percent)
{
    // An empty picture adds no height and avoids the division by width below.
    if (picture.isNull() || picture.width() == 0)
        return 0;
    // The picture takes percent of the page width and keeps its aspect ratio. For example, 50% of
    // 639 dots rounds to 320, and a 400×200 picture then gets 160 rows; the 64-bit product avoids
    // overflow.
    const int w = static_cast<int>(Nearest(percent * static_cast<double>(PageWidth) / 100));
    const int h = static_cast<int>(static_cast<qint64>(w) * picture.height() / picture.width());
    if (Canvas)
        Canvas->drawImage(QRect((PageWidth - w) / 2, top, w, h), picture);
    return h;
}

void TCommPrint::PrintGraphic(const QImage &picture, int percent)
{
    // The page check follows the drawing, so a picture is never moved to the next page; only what
    // follows starts fresh.
    CurY += DrawGraphicCentered(CurY, picture, percent);
    if (PageHeight < CurY)
        NewPage();
}

void TCommPrint::CheckPrinting(bool expected)
{
    // The message names the state that was found: waiting for printing but idle, or idle but
    // printing.
    if (Printing != expected)
        throw EXPrinter(expected ? QStringLiteral("Printer is not currently printing")
                                 : QStringLiteral("Printing in progress"));
}

bool TCommPrint::PrintTextBlock(const QString &text, int align)
{
    // The family and size are saved because the blank-line size and NewPage change the font.
    const QString name = m_font.family();
    const int size = m_font.pointSize();
    if (text.isEmpty()) {
        m_font.setPointSize(7);
        ApplyCanvasState();
        // A blank line at 7 pt: one line at the start of a row, or two when mid-row, so the row is
        // finished and one line is skipped.
        CurY += TextHeight(QStringLiteral("A")) * (CurX != 0 ? 2 : 1);
        CurX = 0;
        RestoreFont(name, size);
        return true;
    }
    bool result = false;
    // Only CR LF splits lines; a bare LF stays inside a line.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        // A whitespace-only line acts as a blank line at the current font size.
        if (line.trimmed().isEmpty()) {
            CurY += TextHeight(QStringLiteral("A")) * (CurX != 0 ? 2 : 1);
            CurX = 0;
            continue;
        }
        const int w = TextWidth(line);
        const int h = TextHeight(line);
        // Align 2 centres a line that fits; each centred line takes a row of its own and leaves
        // the cursor at the start of the next row.
        if (align == 2 && w < PageWidth) {
            if (CurX != 0)
                CurY += h;
            if (CurX + w > PageWidth) {
                CurY += h;
                CurX = 0;
            }
            TextOut((PageWidth - w) / 2, CurY, line);
            CurY += h;
            CurX = 0;
            continue;
        }
        if (align == 1) {
            // Align 1 sets the line flush right and leaves CurX unchanged.
            TextOut(PageWidth - w, CurY, line);
            CurY += h;
            continue;
        }
        // Flowing, or a centred line too wide for the page.
        if (CurX != 0 && CurX + w >= PageWidth) {
            CurX = 0;
            CurY += h;
        }
        // The page breaks before drawing when this row would reach the bottom margin.
        if (PageHeight - BottomMargin < CurY + h) {
            NewPage();
            RestoreFont(name, size);
        }
        // A line that fits the rest of the row is drawn whole and the cursor stays on the row, so
        // short lines flow together; a longer one wraps character by character.
        if (CurX + w < PageWidth) {
            TextOut(CurX, CurY, line);
            CurX += w;
        } else {
            FlowText(line);
        }
        // The result turns true when the width added to the cursor's new position reaches the page
        // width.
        if (w + CurX >= PageWidth)
            result = true;
        // The second check means the next line starts on a fresh page; only the family is
        // restored.
        if (PageHeight - BottomMargin < CurY + h) {
            NewPage();
            RestoreFont(name, 0);
        }
    }
    return result;
}

void TCommPrint::FlowText(const QString &text)
{
    const QString name = m_font.family();
    const int size = m_font.pointSize();
    const int start = CurX;
    // Characters are taken as UCS-4 code points, so a surrogate pair is measured and drawn as one
    // character.
    const QList<uint> chars = text.toUcs4();
    for (uint code : chars) {
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        const int w = TextWidth(ch);
        const int h = TextHeight(ch);
        if (PageWidth < CurX + w) {
            CurY += h;
            // Wrapped rows go back to the starting column, not to 0. For example, text begun at
            // CurX 100 continues at 100 on each new row.
            CurX = start;
        }
        if (PageHeight - BottomMargin < CurY + h) {
            NewPage();
            RestoreFont(name, size);
            CurX = start;
        }
        TextOut(CurX, CurY, ch);
        CurX += w;
    }
}

bool TCommPrint::PrintNumberedItem(int n, const QString &text)
{
    // The item text is measured in the caller's font before the switch to 7 pt italic for the
    // label.
    const int w = TextWidth(text);
    const int h = TextHeight(text);
    const QString name = m_font.family();
    const int size = m_font.pointSize();

    SetFont(QStringLiteral("simsun"), 7, false, true);
    const int d = TextWidth(QStringLiteral("2"));
    const QString label = QString::number(n) + QLatin1Char('.');
    const int digits = static_cast<int>(QString::number(n).size());
    // Labels are aligned right in a four-digit field by padding with the width of "2": item 7 gets
    // three widths of padding, and items from 1000 up get none.
    const int pad = digits <= 3 ? (4 - digits) * d : 0;
    const int lw = TextWidth(label);
    const int total = pad + lw + w;

    bool result = false;
    // Mid-row, the item moves to a new row when it and a one-digit gap would reach the page width;
    // the result then reports the wrap.
    if (CurX != 0 && total + CurX + d >= PageWidth) {
        CurX = 0;
        CurY += h;
        result = true;
    }
    const bool midLine = CurX != 0;
    if (PageHeight - BottomMargin < CurY + h) {
        NewPage();
        RestoreFont(name, 0);
    }
    CurX += pad + (midLine ? d : 0);
    // The 7 pt label is centred vertically against the text's row height.
    TextOut(CurX, CurY + (h - TextHeight(label)) / 2, label);
    CurX += lw;

    // SetFont restores only the family and size; bold and italic from before are dropped.
    SetFont(name, size);
    if (total + CurX < PageWidth) {
        TextOut(CurX, CurY, text);
        CurX += w;
    } else {
        FlowText(text);
        result = true;
    }
    // Reaching the page width ends the row here, so the next item starts at the left margin.
    if (total + CurX >= PageWidth) {
        CurY += h;
        CurX = 0;
        result = true;
    }
    if (PageHeight - BottomMargin < CurY + h) {
        NewPage();
        RestoreFont(name, size);
    }
    return result;
}

void RotatedTextOut(QPainter &canvas, int angle, int x, int y, const QString &text)
{
    // save and restore undo the translation, the rotation and the pen change.
    canvas.save();
    canvas.translate(x, y);
    // The printer counts the angle counter-clockwise; the painter turns clockwise.
    canvas.rotate(-angle);
    canvas.setPen(QPen(Qt::black, canvas.pen().widthF()));
    canvas.drawText(QPoint(0, canvas.fontMetrics().ascent()), text);
    canvas.restore();
}

// ---------------------------------------------------------------------------------------------
// TXPrinter

TXPrinter::TXPrinter(bool is80mm)
{
    // At 203 dpi the page is 1438 rows (180 mm) and 639 or 575 dots wide.
    DpiX = DpiY = Resolution;
    PageHeight = static_cast<int>(Resolution * 180 / 25.4);
    PageWidth = static_cast<int>(Resolution * (is80mm ? 80 : 72) / 25.4);
    // The page image must exist before SetFont and TextHeight, which measure on it.
    ResizePage(PageWidth, PageHeight);
    OffsetX = OffsetY = 0;
    RasterHeight = PageHeight;
    RasterWidth = PageWidth;
    SetFont(QStringLiteral("宋体"), 9);
    // The bottom margin is three rows of 9 pt text.
    BottomMargin = 3 * TextHeight(QStringLiteral("a"));
}

TXPrinter::~TXPrinter()
{
    // Painting on the page image is ended before the painter and the image are destroyed.
    if (m_painter)
        m_painter->end();
}

QPaintDevice *TXPrinter::MetricsDevice()
{
    // Fonts are measured on the page image, whose dots-per-metre setting makes point sizes come
    // out at 203 dpi.
    return &m_page;
}

void TXPrinter::ResizePage(int w, int h)
{
    // A minimum of one dot keeps the image from being null at size 0.
    QImage page(qMax(w, 1), qMax(h, 1), QImage::Format_RGB32);
    page.setDotsPerMeterX(DotsPerMetre203);
    page.setDotsPerMeterY(DotsPerMetre203);
    page.fill(Qt::white);
    QPen pen(Qt::black);
    QBrush brush(Qt::white, Qt::SolidPattern);
    // The old pen, brush and drawing carry over; the drawing is copied to the top left, so growing
    // keeps it and shrinking crops it.
    if (m_painter) {
        pen = m_painter->pen();
        brush = m_painter->brush();
        m_painter->end();
        QPainter copy(&page);
        copy.drawImage(0, 0, m_page);
    }
    m_page = std::move(page);
    m_painter = std::make_unique<QPainter>(&m_page);
    m_painter->setPen(pen);
    m_painter->setBrush(brush);
    // Canvas must follow the new painter, because the old one is destroyed by the assignment
    // above.
    Canvas = m_painter.get();
    ApplyCanvasState();
}

void TXPrinter::ClearPage()
{
    // Whitens RasterWidth × RasterHeight dots and resets the cursor; the font is kept.
    m_painter->fillRect(QRect(0, 0, RasterWidth, RasterHeight), Qt::white);
    CurX = CurY = 0;
}

void TXPrinter::SetPageLength(int mm)
{
    // For example, 100 mm gives 799.2, which rounds to 799 rows; the width and the existing
    // drawing are kept.
    const int dots = static_cast<int>(Nearest(mm / 25.4 * Resolution));
    RasterHeight = PageHeight = dots;
    ResizePage(RasterWidth, dots);
}

void TXPrinter::SetTitle(const QString &text)
{
    m_title = text;
}

void TXPrinter::Abort()
{
    // Only clears Printing; a later NewPage or EndDoc then throws in CheckPrinting.
    Printing = false;
}

void TXPrinter::BeginDoc()
{
    ClearPage();
    // HasPage lets PageToRaster produce bytes; BeginDoc does not check Printing, so calling it
    // again restarts the document.
    HasPage = true;
    m_output.clear();
    Printing = true;
}

void TXPrinter::NewPage()
{
    HasPage = true;
    CheckPrinting(true);
    // The handler can still draw on the page before it is rasterised.
    if (PageEvent)
        PageEvent(*this);
    SendPage();
    WriteText(FeedAndCut);
    m_output.clear();
    ClearPage();
}

void TXPrinter::EndDoc()
{
    // Same order as NewPage, followed by a cut, after which the state is reset and Output is
    // empty.
    CheckPrinting(true);
    if (PageEvent)
        PageEvent(*this);
    SendPage();
    Cut();
    Printing = false;
    HasPage = false;
    m_output.clear();
}

void TXPrinter::Cut()
{
    WriteText(FeedAndCut);
}

void TXPrinter::SendPage()
{
    // Only the written rows are sent. For example, CurY 300 gives 300 rows in 13 bands; both
    // heights are restored afterwards, and CurY 0 sends the whole page.
    if (CurY > 0) {
        // Only the part of the page written so far goes out.
        const int oldHeight = RasterHeight;
        RasterHeight = PageHeight = CurY;
        PageToRaster();
        RasterHeight = PageHeight = oldHeight;
    } else {
        PageToRaster();
    }
    // A piece the printer did not take whole would tear a raster band apart: the job ends on it.
    const qsizetype size = m_output.size();
    // 70000 bytes go out as 32768, 32768 and 4464. A short write throws before PagesSent is
    // counted.
    for (qsizetype pos = 0; pos < size; pos += ChunkSize) {
        const int count = static_cast<int>(qMin<qsizetype>(ChunkSize, size - pos));
        if (WriteBuffer(m_output.constData() + pos, count) < count)
            throw EXPrinter(QString::fromUtf8(XPrinterTransferError));
    }
    ++PagesSent;
    // The pause blocks the calling thread.
    if (PagePauseMs > 0)
        QThread::msleep(static_cast<unsigned long>(PagePauseMs));
}

void TXPrinter::PageToRaster()
{
    // Without a page the previous output is left untouched.
    if (!HasPage)
        return;
    m_output.clear();
    AppendRaster(m_page, RasterWidth, RasterHeight, m_output);
}

void AppendRaster(const QImage &page, int width, int rows, QByteArray &out)
{
    static const char header[] = {0x1B, 0x40, 0x0A, 0x1B, 0x33, 0x18};
    static const char trailer[] = {0x1B, 0x33, 0x1E, 0x0A};
    // A header, then bands of 24 rows, each a 5-byte prefix ending in the width (low byte first)
    // followed by 3 bytes per column, with CR LF between bands and a trailer. Width 639 and 300
    // rows give 6 + 13 × 1922 + 24 + 4 = 25020 bytes; 0 rows give only the header and trailer.
    const int bands = rows > 0 ? (rows + 23) / 24 : 0;
    const qsizetype bandSize = 5 + 3 * qsizetype(width);
    const qsizetype start = out.size();
    out.resize(start + 6 + bands * bandSize + 2 * qMax(bands - 1, 0) + 4);
    char *p = out.data() + start;
    std::memcpy(p, header, sizeof header);
    p += sizeof header;
    char *firstBand = p;
    for (int b = 0; b < bands; ++b) {
        p[0] = 0x1B;
        p[1] = 0x2A;
        p[2] = 0x21;
        p[3] = static_cast<char>(width & 0xFF);
        p[4] = static_cast<char>((width >> 8) & 0xFF);
        // Zeroed column bytes print white; the loop below sets only the dark dots.
        std::memset(p + 5, 0, bandSize - 5);
        p += bandSize;
        if (b + 1 < bands) {
            p[0] = 0x0D;
            p[1] = 0x0A;
            p += 2;
        }
    }
    std::memcpy(p, trailer, sizeof trailer);

    // Rows beyond the image stay white. Each scan line sets its bit in the columns' bytes.
    const QImage rgb = page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32
                           ? page
                           : page.convertToFormat(QImage::Format_RGB32);
    const int usedRows = qMin(rows, rgb.height());
    const int usedCols = qMin(width, rgb.width());
    auto *bytes = reinterpret_cast<unsigned char *>(firstBand);
    for (int r = 0; r < usedRows; ++r) {
        const int band = r / 24;
        const int inBand = r % 24;
        // The band offset includes the 2 separator bytes, and inBand / 8 picks one of a column's 3
        // bytes. For example, row 30 is band 1, inBand 6, first byte, bit 0x02.
        unsigned char *col = bytes + band * (bandSize + 2) + 5 + inBand / 8;
        const unsigned char bit = static_cast<unsigned char>(0x80 >> (inBand % 8));
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(r));
        for (int c = 0; c < usedCols; ++c) {
            const QRgb px = line[c];
            // grey = (30 R + 59 G + 11 B) / 100 in integers; black below 127.
            if (30 * qRed(px) + 59 * qGreen(px) + 11 * qBlue(px) < 127 * 100)
                col[c * 3] |= bit;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TXPrinterUsb

TXPrinterUsb::TXPrinterUsb(bool is80mm, IUsbPrinterPort &port, QString devicePath)
    : TXPrinter(is80mm)
    , m_port(port)
    , m_devicePath(std::move(devicePath))
{
}

TXPrinterUsb::~TXPrinterUsb()
{
    // Only a handle opened on the port is closed here.
    if (m_handle != -1)
        m_port.CloseUsb(m_handle);
}

bool TXPrinterUsb::OpenPrinter(const QString &)
{
    try {
        // No printer is treated the same whether the port returns -1 or throws.
        m_handle = m_port.OpenUsb();
    } catch (...) {
        // No printer over libusb: the kernel device is tried next; False when neither opens.
        m_handle = -1;
    }
    if (m_handle != -1)
        return true;
    // No printer on the port: the kernel device detection saw, when there is one.
    if (m_devicePath.isEmpty())
        return false;
    m_prtWrite = std::make_unique<TPrtWrite>();
    // The device-path writer is kept only when it opens; m_handle stays -1 in that case.
    if (!m_prtWrite->Open(m_devicePath)) {
        m_prtWrite.reset();
        return false;
    }
    return true;
}

int TXPrinterUsb::WriteBuffer(const char *bytes, int count)
{
    // The device writer takes precedence. A negative count is an error, while a short count is
    // returned for the caller to judge.
    if (m_prtWrite) {
        const int written = m_prtWrite->Write(bytes, count);
        if (written < 0)
            throw EXPrinter(QString::fromUtf8(XPrinterTransferError));
        return written;
    }
    try {
        int written = 0;
        // The port reports the bytes written through the last argument; any exception it raises
        // becomes the transfer error.
        m_port.WriteUsb(m_handle, bytes, count, written);
        return written;
    } catch (...) {
        throw EXPrinter(QString::fromUtf8(XPrinterTransferError));
    }
}

void TXPrinterUsb::WriteText(const QByteArray &bytes)
{
    // A cut the printer did not take whole is a failed transfer as well.
    const int count = static_cast<int>(bytes.size());
    if (WriteBuffer(bytes.constData(), count) < count)
        throw EXPrinter(QString::fromUtf8(XPrinterTransferError));
}
