#include "LbPrinter.h"
#include "PrinterList.h"

#include <QPainter>
#include <QPrinter>

TLbPrinter::TLbPrinter(QPrinter *printer)
{
    if (!printer) {
        m_own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = m_own.get();
    }
    m_printer = printer;
    Init(*m_printer);
}

TLbPrinter::~TLbPrinter()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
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
    Canvas = m_painter && m_painter->isActive() ? m_painter.get() : nullptr;
    DpiX = DpiY = 203;
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    PageHeight = page.height();
    PageWidth = page.width();
    const QPoint offset = PhysicalOffset();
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

void TLbPrinter::Abort()
{
    Printing = false;
    m_printer->abort();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    Canvas = nullptr;
}

void TLbPrinter::BeginDoc()
{
    CheckPrinting(false);
    Printing = true;
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer)) {
        Printing = false;
        m_painter.reset();
        throw EXPrinter(QStringLiteral("Printer selected is not valid"));
    }
    m_painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    Canvas = m_painter.get();
    ApplyCanvasState();
    CurX = CurY = 0;
}

void TLbPrinter::EndDoc()
{
    CheckPrinting(true);
    if (m_painter)
        m_painter->end();
    Canvas = nullptr;
    Printing = false;
}

void TLbPrinter::NewPage()
{
    CheckPrinting(true);
    m_printer->newPage();
    CurX = CurY = 0;
}

bool TLbPrinter::OpenPrinter(const QString &name)
{
    const bool found = PrinterList::Names().contains(name);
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
