/*
 * Provides the office-printer back end, which records each page as a picture and plays all of them
 * onto the QPrinter only in EndDoc. TPageRecord reports the printer's size and resolution, so text
 * measured on the printer keeps its dot positions inside the record. BeginDoc starts the first
 * record, and NewPage ends the current painter and opens a new record that carries over the pen
 * and brush. Abort or destruction drops the records unsent. Init reads the page size and physical
 * offsets from the printer and must run again after the printer changes, as OpenPrinter does.
 */
#include "LbPrinter.h"
#include "PrinterList.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>

// One page as it was drawn, with the printer's size and resolution, so that fonts and positions
// come out on the printer as they were measured.
class TLbPrinter::TPageRecord : public QPicture
{
public:
    explicit TPageRecord(const QPrinter &printer) : m_printer(printer) {}

protected:
    // Size and resolution come from the referenced printer, which must outlive the record; other
    // metrics stay QPicture's.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_printer.width();
        case PdmHeight:
            return m_printer.height();
        case PdmWidthMM:
            return m_printer.widthMM();
        case PdmHeightMM:
            return m_printer.heightMM();
        case PdmDpiX:
            return m_printer.logicalDpiX();
        case PdmDpiY:
            return m_printer.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_printer.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_printer.physicalDpiY();
        default:
            return QPicture::metric(m);
        }
    }

private:
    const QPrinter &m_printer;
};

TLbPrinter::TLbPrinter(QPrinter *printer)
{
    if (!printer) {
        // m_own keeps the created printer alive for the back end's lifetime.
        m_own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = m_own.get();
    }
    m_printer = printer;
    Init(*m_printer);
}

TLbPrinter::~TLbPrinter()
{
    // A document that was not ended never reaches the printer.
    DropPages();
}

QPaintDevice *TLbPrinter::MetricsDevice()
{
    return m_printer;
}

QPoint TLbPrinter::PhysicalOffset() const
{
    // The printable area's corner within the sheet, in device dots.
    m_printer->setFullPage(false);
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().topLeft()
         - m_printer->paperRect(QPrinter::DevicePixel).toRect().topLeft();
}

void TLbPrinter::Init(QPrinter &printer)
{
    m_printer = &printer;
    // Canvas is set only while a page is being painted.
    Canvas = m_painter && m_painter->isActive() ? m_painter.get() : nullptr;
    // MMToX and MMToY go through the GetDpi overrides below, which return the printer's resolution
    // rather than these fields.
    DpiX = DpiY = 203;
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    PageHeight = page.height();
    PageWidth = page.width();
    const QPoint offset = PhysicalOffset();
    // The offsets are also stored in RasterWidth and RasterHeight, which the base class's offset
    // getters return.
    OffsetX = RasterWidth = offset.x();
    OffsetY = RasterHeight = offset.y();
    BottomMargin = 3 * TextHeight(QStringLiteral("a"));
}

int TLbPrinter::GetPhysOffsetY() { return PhysicalOffset().y(); }
int TLbPrinter::GetPhysOffsetX() { return PhysicalOffset().x(); }
int TLbPrinter::GetPageHeight() { return m_printer->pageRect(QPrinter::DevicePixel).toRect().height(); }
int TLbPrinter::GetPageWidth() { return m_printer->pageRect(QPrinter::DevicePixel).toRect().width(); }
int TLbPrinter::GetDpiX() { return m_printer->resolution(); }
int TLbPrinter::GetDpiY() { return m_printer->resolution(); }

void TLbPrinter::SetTitle(const QString &text)
{
    m_printer->setDocName(text);
}

void TLbPrinter::DropPages()
{
    // The painter ends before its record goes, so the recording is finished first.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_pages.clear();
    Canvas = nullptr;
}

void TLbPrinter::StartPage()
{
    QPen pen(Qt::black);
    QBrush brush(Qt::white, Qt::SolidPattern);
    if (m_painter && m_painter->isActive()) {
        pen = m_painter->pen();
        brush = m_painter->brush();
        m_painter->end();
    }
    m_pages.push_back(std::make_unique<TPageRecord>(*m_printer));
    m_painter = std::make_unique<QPainter>();
    // If a page cannot be started, the whole document is dropped and printing stops.
    if (!m_painter->begin(m_pages.back().get())) {
        DropPages();
        Printing = false;
        throw EXPrinter(QStringLiteral("Printer selected is not valid"));
    }
    m_painter->setPen(pen);
    m_painter->setBrush(brush);
    Canvas = m_painter.get();
    ApplyCanvasState();
}

void TLbPrinter::Abort()
{
    Printing = false;
    DropPages();
}

void TLbPrinter::BeginDoc()
{
    // Throws when a document is already open; an invalid printer is rejected before any state
    // changes.
    CheckPrinting(false);
    if (!m_printer->isValid())
        throw EXPrinter(QStringLiteral("Printer selected is not valid"));
    DropPages();
    Printing = true;
    StartPage();
    CurX = CurY = 0;
}

void TLbPrinter::EndDoc()
{
    CheckPrinting(true);
    if (m_painter && m_painter->isActive())
        m_painter->end();
    Canvas = nullptr;
    Printing = false;
    std::vector<std::unique_ptr<TPageRecord>> pages;
    // The records are moved out first, so a printer that fails to open still leaves the back end
    // idle and the document dropped.
    pages.swap(m_pages);
    m_painter.reset();
    QPainter out;
    if (!out.begin(m_printer))
        throw EXPrinter(QStringLiteral("Printer selected is not valid"));
    // A picture plays at the target's resolution over the default one; the pages were recorded
    // at the printer's own, so that scale is taken back.
    const QPicture plain;
    out.scale(qreal(plain.logicalDpiX()) / m_printer->logicalDpiX(), qreal(plain.logicalDpiY()) / m_printer->logicalDpiY());
    for (size_t i = 0; i < pages.size(); ++i) {
        // A new sheet is requested between pages, never before the first.
        if (i > 0)
            m_printer->newPage();
        out.drawPicture(0, 0, *pages[i]);
    }
    out.end();
    PagesSent += static_cast<int>(pages.size());
}

void TLbPrinter::NewPage()
{
    CheckPrinting(true);
    // Unlike the thermal back end, no PageEvent is raised here.
    StartPage();
    CurX = CurY = 0;
}

bool TLbPrinter::OpenPrinter(const QString &name)
{
    const bool found = PrinterList::Names().contains(name);
    // An unknown name falls back to the default printer and returns false; Init then re-reads the
    // geometry.
    m_printer->setPrinterName(found ? name : PrinterList::DefaultName());
    Init(*m_printer);
    return found;
}

std::unique_ptr<TCommPrint> NewOfficePrinter()
{
    if (PrinterList::Names().isEmpty())
        return nullptr;
    return std::make_unique<TLbPrinter>();
}
