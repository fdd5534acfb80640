#pragma once
// The page in millimetres on an office printer, through the desktop's printing system. Physical
// offsets and dots come from the printer itself, so a layout lands where it does on paper.
//
// The pages of a document are recorded as they are drawn and handed to the printer only when the
// document ends: the printing system cannot take back a page it was given, so an aborted document
// must never reach it.

#include "qzPrinters.h"

#include <memory>
#include <vector>

class QPrinter;

class TLbPrinter : public TCommPrint
{
public:
    // Prints on printer, or on a printer object of its own (high resolution) when none is given.
    explicit TLbPrinter(QPrinter *printer = nullptr);
    ~TLbPrinter() override;

    void Init(QPrinter &printer);

    int GetPhysOffsetY() override;
    void SetTitle(const QString &text) override;
    int GetPageHeight() override;
    int GetPageWidth() override;
    int GetPhysOffsetX() override;
    // Drops the document: nothing of it reaches the printer.
    void Abort() override;
    void BeginDoc() override;
    // Hands every page of the document to the printer.
    void EndDoc() override;
    int GetDpiX() override;
    void NewPage() override;
    // Chooses the printer by name; the default printer, and False, when there is none by that name.
    bool OpenPrinter(const QString &name) override;
    int GetDpiY() override;

    QPrinter &Printer() { return *m_printer; }

protected:
    QPaintDevice *MetricsDevice() override;

private:
    class TPageRecord;

    QPoint PhysicalOffset() const;
    // A new page to draw on, the drawing state of the page before carried over.
    void StartPage();
    void DropPages();

    std::unique_ptr<QPrinter> m_own;
    QPrinter *m_printer;
    std::vector<std::unique_ptr<TPageRecord>> m_pages;
    std::unique_ptr<QPainter> m_painter;
};

// A desktop printer's back end for the ticket layouts (the system's default printer chosen), or
// null when the system has no printer installed.
std::unique_ptr<TCommPrint> NewOfficePrinter();
