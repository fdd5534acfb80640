#pragma once
// An office printer at 254 dpi (10 dots a millimetre) drawing into page images. Like the desktop
// printer, every page gets a new canvas, and a document's pages reach the printer only when the
// document ends: an aborted document leaves nothing.

#include "qzPrinters.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <memory>

class TImageOfficePrinter : public TCommPrint
{
public:
    TImageOfficePrinter()
    {
        DpiX = DpiY = 254;
        PageWidth = 2100;
        PageHeight = 1000;
        m_page = BlankPage();
    }
    void SetTitle(const QString &text) override { Title = text; }
    void BeginDoc() override
    {
        CheckPrinting(false);
        StartPage();
        Printing = true;
        Calls << QStringLiteral("begin");
    }
    void EndDoc() override
    {
        CheckPrinting(true);
        EndPage();
        Printing = false;
        PagesSent += int(m_document.size());
        if (SentPages)
            *SentPages += m_document;
        m_document.clear();
        Calls << QStringLiteral("end");
    }
    void NewPage() override
    {
        EndPage();
        StartPage();
        Calls << QStringLiteral("page");
    }
    void Abort() override
    {
        EndPage();
        m_document.clear();
        Printing = false;
        Calls << QStringLiteral("abort");
    }
    bool OpenPrinter(const QString &name) override
    {
        Calls << QStringLiteral("open ") + name;
        return false; // not installed: the default printer stays chosen
    }
    // Of the page being drawn.
    bool Black(int x, int y) const { return qGray(m_page.pixel(x, y)) < 128; }

    QString Title;
    QStringList Calls;
    // Where the pages of every ended document go, when set.
    QList<QImage> *SentPages = nullptr;

protected:
    QPaintDevice *MetricsDevice() override { return &m_page; }

private:
    QImage BlankPage() const
    {
        QImage page(PageWidth, PageHeight, QImage::Format_RGB32);
        page.setDotsPerMeterX(10000);
        page.setDotsPerMeterY(10000);
        page.fill(Qt::white);
        return page;
    }
    void StartPage()
    {
        m_page = BlankPage();
        m_painter = std::make_unique<QPainter>(&m_page);
        Canvas = m_painter.get();
        ApplyCanvasState();
    }
    void EndPage()
    {
        if (!m_painter)
            return;
        m_painter->end();
        m_painter.reset();
        Canvas = nullptr;
        m_document << m_page;
    }

    QImage m_page;
    std::unique_ptr<QPainter> m_painter;
    QList<QImage> m_document;
};
