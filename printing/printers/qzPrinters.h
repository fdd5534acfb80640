#pragma once
// The printer page in millimetres that every ticket layout and the number list draw on, and its
// thermal back end: a 203-dpi page image sent to the ticket printer as ESC/POS raster bytes.
// Only the back end turns millimetres into printer dots.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QPainter;
class QPaintDevice;
class IUsbPrinterPort;
class TPrtWrite;

// A printer fault; carries the text the user is shown when the print job ends on it.
class EXPrinter : public std::runtime_error
{
public:
    explicit EXPrinter(const QString &message);
    QString Message() const;
};

// Shown when the thermal printer does not take the bytes of a page.
inline constexpr const char *XPrinterTransferError =
    "USB数据传输异常!\r\n1.请把打印机USB连线换到电脑主机箱后面的USB接口或者更换一个USB接口再试!\r\n"
    "2.如您使用了USB延长线连接，请去掉再试!";

// dots = nearest(nearest(dpi * mm * 10000 / 25.4) / 10000), halves to the even neighbour.
int MMToDots(double mm, int dpi);

// Maps the layouts' font names ("simsun", "宋体", "Tahoma") to the installed CJK font, for this
// process only.
void MapPrinterFonts();

class TCommPrint
{
public:
    virtual ~TCommPrint();

    // Fields the back ends set (dots unless said otherwise).
    int BottomMargin = 0;
    QPainter *Canvas = nullptr;
    int CurX = 0;
    int CurY = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    std::function<void(TCommPrint &)> PageEvent;
    int RasterHeight = 0;
    int RasterWidth = 0;
    int PageHeight = 0;
    int PageWidth = 0;
    int DpiX = 0;
    int DpiY = 0;
    bool Printing = false;
    // Pages handed to the printer whole, over the back end's life.
    int PagesSent = 0;

    // The slots, in their order.
    virtual int GetPhysOffsetY();
    virtual void SetTitle(const QString &text) = 0;
    virtual int GetPageHeight();
    virtual int GetPageWidth();
    virtual int GetPhysOffsetX();
    virtual void Abort();
    virtual void BeginDoc() = 0;
    virtual void Cut();
    virtual void EndDoc() = 0;
    virtual int GetDpiX();
    virtual void NewPage() = 0;
    virtual bool OpenPrinter(const QString &name) = 0;
    virtual void SetPageLength(int mm);
    virtual int GetDpiY();
    virtual void PrintGraphic(const QImage &picture, int percent);
    virtual bool PrintTextBlock(const QString &text, int align);

    int MMToX(double mm);
    int MMToY(double mm);
    double DotsToMM(int dots);

    void DrawTextMM(const QString &text, int size, double top, double width, double left);
    void DrawVerticalText(const QString &text, int size, double x, double length);
    void LineToMM(double x, double y);
    void MoveToMM(double x, double y);
    void RectangleMM(double x, double y, double width, double height);
    void EllipseMM(double x1, double y1, double x2, double y2);
    void BoldTextMM(const QString &text, int size, double x, double y);
    void SetFont(const QString &name, int size, bool bold = false, bool italic = false);
    void SetPenWidthMM(double mm);
    int TextHeight(const QString &text);
    int TextWidth(const QString &text);
    int DrawGraphicCentered(int top, const QImage &picture, int percent);
    void FlowText(const QString &text);
    bool PrintNumberedItem(int n, const QString &text);
    void CheckPrinting(bool expected);

    const QFont &Font() const { return m_font; }

protected:
    // Applies the current font and a pen of the current width to Canvas (after Canvas changes).
    void ApplyCanvasState();
    // Text drawn with its top left at (x, y), as the printer's canvas places it.
    void TextOut(int x, int y, const QString &text);
    // The device whose metrics the fonts are measured on.
    virtual QPaintDevice *MetricsDevice() = 0;

private:
    void RestoreFont(const QString &name, int size);

    QFont m_font;
    int m_penWidth = 1;
    QPoint m_penPos;
};

// Draws text rotated by angle degrees (counter-clockwise, as the printer's escapement counts) at
// (x, y) on the canvas, leaving the canvas font as it was.
void RotatedTextOut(QPainter &canvas, int angle, int x, int y, const QString &text);

// A thermal ticket printer at 203 dpi on 80 mm or 72 mm paper. Every page is drawn into a page
// image and sent as ESC/POS raster bytes through WriteBuffer.
class TXPrinter : public TCommPrint
{
public:
    static constexpr int Resolution = 203;
    static constexpr int ChunkSize = 32768;

    explicit TXPrinter(bool is80mm);
    ~TXPrinter() override;

    void SetTitle(const QString &text) override;
    void Abort() override;
    void BeginDoc() override;
    void Cut() override;
    void EndDoc() override;
    void NewPage() override;
    void SetPageLength(int mm) override;

    virtual int WriteBuffer(const char *bytes, int count) = 0;
    virtual void WriteText(const QByteArray &bytes) = 0;

    void ResizePage(int w, int h);
    void ClearPage();
    void SendPage();
    // The ESC/POS bytes of the page's first RasterHeight rows into the output stream (nothing
    // when no page has been begun).
    void PageToRaster();

    const QImage &Page() const { return m_page; }
    const QByteArray &Output() const { return m_output; }
    const QString &Title() const { return m_title; }
    bool HasPage = false;
    // The pause after each page, so that the printer can print it.
    int PagePauseMs = 300;

protected:
    QPaintDevice *MetricsDevice() override;

private:
    QImage m_page;
    std::unique_ptr<QPainter> m_painter;
    QByteArray m_output;
    QString m_title;
};

// The ESC/POS raster bytes of the first `rows` rows and `width` columns of a 32-bit page image,
// rows beyond the image white; appended to `out`.
void AppendRaster(const QImage &page, int width, int rows, QByteArray &out);

// The thermal printer on the USB port; when the port finds no printer, the kernel's printer device
// at DevicePath (the one detection saw, "/dev/usb/lpN"; empty: none).
class TXPrinterUsb : public TXPrinter
{
public:
    TXPrinterUsb(bool is80mm, IUsbPrinterPort &port, QString devicePath = QString());
    ~TXPrinterUsb() override;

    bool OpenPrinter(const QString &name) override;
    int WriteBuffer(const char *bytes, int count) override;
    void WriteText(const QByteArray &bytes) override;

private:
    IUsbPrinterPort &m_port;
    QString m_devicePath;
    int m_handle = -1;
    std::unique_ptr<TPrtWrite> m_prtWrite; // the device-path fall-back, when it was opened
};
