/*
 * Holds what every ticket layout shares: the bound layout and bill record, the surface it draws
 * on, and the optional back end that OpenPrinter creates. A mark's position is read from the
 * layout by ResolveMark, rotated for office tickets with orientation 1, shifted by the offsets,
 * and drawn by DrawMark in the bill's fill shape. TMarkBatch collects a bet's marks and resolves
 * all of them before DrawAt draws any. A rehearsal swaps m_surface for a blank surface that
 * measures like the real one. BindLayout must come before OpenPrinter, because the pen width comes
 * from m_bill.
 */
#include "unt_PrintBase.h"

#include "DbUserIni.h"
#include "LayoutUserDefaults.h"
#include "UsbPrinterPort.h"
#include "qzPrinters.h"
#include "unt_Share_LotteryPrint.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QThread>
#include <QTime>

#include <cmath>

// The text used by TMarkBatch::Draw for any mark whose Add gave no failure text.
const char *const TPrintType::MarkFailText =
    "对不起，打印失败！\r\n出错原因：\r\n1.找不到相关配置参数信息;\r\n"
    "2.如竞彩混合含比分的4关(中心未出此投注单)不支持;\r\n2.建议查看帮助看支持投注单类型;";
const char *const TPrintType::MulFailText = "对不起，打印失败！\r\n出错原因：找不到相关倍数配置参数信息。";

namespace {
// The program's own texts on a ticket job: the document title's start, and the footer's contact
// texts chosen by ticket number mod 3 (0, 1, 2). The program carries no maker's telephone,
// messaging id or web address.
const char *const DocumentTitle = "澜岳投注单-";
// Chosen by FooterContact with a non-negative index.
const char *const FooterContacts[3] = {
    "七乐彩投注助手",
    "电话:请咨询投注站",
    "微信:请咨询投注站",
};

const char *const ThermalOpenFailText = "对不起，打印机连接失败，请检查打印机！";
const char *const NoPrinterText = "对不起，您的系统没有安装打印机，无法打印！";

// The thermal printer on a USB port of its own: the port is built before the printer that
// writes through it and outlives it.
struct TOwnUsbPort {
    // As the first base of TOwnPortXPrinter, this is constructed before TXPrinterUsb and destroyed
    // after it. This is what makes Port valid when it is handed to the printer's constructor.
    TLibUsbPort Port;
};
class TOwnPortXPrinter : private TOwnUsbPort, public TXPrinterUsb
{
public:
    explicit TOwnPortXPrinter(bool is80mm) : TXPrinterUsb(is80mm, Port) {}
};
} // namespace

// The marks in millimetres on the back end's canvas. The pen keeps the width OpenPrinter chose
// across documents, since an office printer's canvas is new with every document.
class TPrintType::TBackEndSurface : public IMarkSurface
{
public:
    explicit TBackEndSurface(TCommPrint &printer) : m_printer(printer) {}

    // Converts millimetres to dots with the back end's MMToX. It then reapplies the black brush so
    // the pen takes the width at once.
    void SetPenWidth(double mm)
    {
        m_penDots = m_printer.MMToX(mm);
        BrushBlack();
    }

    void MoveTo(double x, double y) override { m_printer.MoveToMM(x, y); }
    void LineTo(double x, double y) override { m_printer.LineToMM(x, y); }
    void Rectangle(double x, double y, double w, double h) override { m_printer.RectangleMM(x, y, w, h); }
    void Ellipse(double x1, double y1, double x2, double y2) override { m_printer.EllipseMM(x1, y1, x2, y2); }
    void BrushBlack() override { SetBrush(QBrush(Qt::black, Qt::SolidPattern)); }
    void BrushClear() override { SetBrush(QBrush(Qt::white, Qt::NoBrush)); }
    void CenteredText(const QString &text, int size, double top, double width, double left) override
    {
        m_printer.DrawTextMM(text, size, top, width, left);
    }
    void BoldText(const QString &text, int size, double x, double y) override
    {
        m_printer.BoldTextMM(text, size, x, y);
    }
    void VerticalText(const QString &text, int size, double x, double length) override
    {
        m_printer.DrawVerticalText(text, size, x, length);
    }
    int TextWidth(const QString &text) override { return m_printer.TextWidth(text); }
    int PageWidth() override { return m_printer.PageWidth; }
    void SetPageLength(int mm) override { m_printer.SetPageLength(mm); }
    int TextHeight(const QString &text) override { return m_printer.TextHeight(text); }
    double DotsToMM(int dots) override { return m_printer.DotsToMM(dots); }

private:
    // Does nothing without a canvas. A pen width of zero or less keeps the canvas pen's own width
    // and only sets its colour.
    void SetBrush(const QBrush &brush)
    {
        QPainter *canvas = m_printer.Canvas;
        if (!canvas)
            return;
        canvas->setBrush(brush);
        QPen pen = canvas->pen();
        pen.setColor(Qt::black);
        if (m_penDots > 0)
            pen.setWidth(m_penDots);
        canvas->setPen(pen);
    }

    TCommPrint &m_printer;
    int m_penDots = 0; // 0: the back end's own pen
};

// What a rehearsal draws on: nothing, measured as the page the print type prints on.
class TPrintType::TRehearsalSurface : public TBlankSurface
{
public:
    // Page is the surface the rehearsal stands in for; SetRehearsal puts it back into m_surface
    // when the rehearsal ends.
    explicit TRehearsalSurface(IMarkSurface &page) : Page(page) {}

    int TextWidth(const QString &text) override { return Page.TextWidth(text); }
    int PageWidth() override { return Page.PageWidth(); }
    int TextHeight(const QString &text) override { return Page.TextHeight(text); }
    double DotsToMM(int dots) override { return Page.DotsToMM(dots); }

    IMarkSurface &Page;
};

QString TStoreBillLayout::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    return m_file.ReadString(section, ident, defaultValue);
}

TPrintBillInfo TPrintBillInfo::From(const TLBillInfo &info)
{
    // The values follow TPrintBillInfo's member order: BillHeight, FillType, FillWidth,
    // FillHeight, FillWide, FileName.
    return {info.BillHeight, info.FillType, info.FillWidth, info.FillHeight, info.FillWide, info.FileName};
}

TPrinterBackEnds &TPrintType::BackEnds()
{
    // This is a function-local static, so it is created on the first call and shared by every
    // print type. Office stays empty until it is set.
    static TPrinterBackEnds backEnds{
        [](bool is80mm) -> std::unique_ptr<TCommPrint> { return std::make_unique<TOwnPortXPrinter>(is80mm); },
        {},
    };
    return backEnds;
}

TPrintType::TPrintType()
    : ShowInfo([](const QString &text) {
        // A print job marks on a thread of its own; the box belongs to the user-interface thread,
        // and the job waits until the user has closed it.
        QCoreApplication *app = QCoreApplication::instance();
        // A BlockingQueuedConnection to the same thread would wait forever. For that reason, the
        // direct call is used with no application object or when already on its thread.
        if (app && QThread::currentThread() != app->thread())
            QMetaObject::invokeMethod(app, [text] { TCPShareFunc::ShowInfo(text); }, Qt::BlockingQueuedConnection);
        else
            TCPShareFunc::ShowInfo(text);
    })
{
}

TPrintType::~TPrintType() = default;

void TPrintType::BindLayout(const IBillLayout *layout, const TPrintBillInfo &bill)
{
    m_layout = layout;
    m_bill = bill;
}

// Keeping the shared pointer keeps alive the layout that m_layout points to.
void TPrintType::BindLayout(std::shared_ptr<const IBillLayout> layout, const TPrintBillInfo &bill)
{
    BindLayout(layout.get(), bill);
    m_ownLayout = std::move(layout);
}

// Binding a surface ends any rehearsal. The surface is not owned.
void TPrintType::BindSurface(IMarkSurface *surface, bool thermal)
{
    m_rehearsal.reset();
    m_surface = surface;
    m_thermal = thermal;
}

bool TPrintType::OpenPrinter(const QString &printerName, const QString &titleSuffix, bool thermal, bool paper80mm)
{
    // Everything from a previous printer is dropped first. The surface is released before the back
    // end it refers to, and m_surface stays null unless opening succeeds.
    m_thermal = thermal;
    m_printerName = printerName;
    m_rehearsal.reset();
    m_surface = nullptr;
    m_backEndSurface.reset();
    m_backEnd.reset();
    const TPrinterBackEnds &backEnds = BackEnds();
    try {
        if (thermal) {
            // A back end set on this print type takes precedence over the process-wide one.
            if (ThermalBackEnd)
                m_backEnd = ThermalBackEnd(paper80mm);
            else if (backEnds.Thermal)
                m_backEnd = backEnds.Thermal(paper80mm);
            // A thermal back end that cannot be made or opened is discarded, and the user's
            // connection text is raised.
            if (!m_backEnd || !m_backEnd->OpenPrinter(printerName)) {
                m_backEnd.reset();
                throw EXPrinter(QString::fromUtf8(ThermalOpenFailText));
            }
        } else {
            if (backEnds.Office)
                m_backEnd = backEnds.Office();
            if (!m_backEnd)
                throw EXPrinter(QString::fromUtf8(NoPrinterText));
            // A name that is not installed leaves the system's default printer chosen.
            m_backEnd->OpenPrinter(printerName);
        }
        m_backEndSurface = std::make_unique<TBackEndSurface>(*m_backEnd);
        m_backEndSurface->BrushBlack();
        m_backEnd->SetTitle(QString::fromUtf8(DocumentTitle) + m_gameTag + titleSuffix);
        // A FillWide of zero or less keeps the back end's pen width.
        if (m_bill.FillWide > 0)
            m_backEndSurface->SetPenWidth(m_bill.FillWide);
    } catch (const EXPrinter &) {
        m_backEndSurface.reset();
        m_backEnd.reset();
        throw;
    } catch (...) {
        m_backEndSurface.reset();
        m_backEnd.reset();
        throw EXPrinter(QString::fromUtf8(NoPrinterText));
    }
    m_surface = m_backEndSurface.get();
    return true;
}

bool TPrintType::IsPrinting() const
{
    return m_backEnd && m_backEnd->Printing;
}

void TPrintType::AbortDoc()
{
    if (m_backEnd)
        m_backEnd->Abort();
}

void TPrintType::SetRehearsal(bool on)
{
    // Does nothing when the state would not change, or when a rehearsal is asked for without a
    // bound surface.
    if (on == Rehearsing() || (on && !m_surface))
        return;
    if (on) {
        m_rehearsal = std::make_unique<TRehearsalSurface>(*m_surface);
        m_surface = m_rehearsal.get();
    } else {
        // The real surface is restored before the rehearsal surface that holds the reference is
        // destroyed.
        m_surface = &m_rehearsal->Page;
        m_rehearsal.reset();
    }
}

bool TPrintType::RefuseBet(const QString &text, const QString &reason)
{
    // The reason is kept even while rehearsing; only the text shown to the user is skipped.
    m_unmarkedReason = reason;
    if (!Rehearsing())
        ShowInfo(text);
    return false;
}

void TPrintType::BeginDoc()
{
    if (m_backEnd)
        m_backEnd->BeginDoc();
    // A surface must be bound before BeginDoc and NewPage, because both use m_surface without a
    // check.
    m_surface->BrushBlack();
}

void TPrintType::EndDoc()
{
    if (m_backEnd)
        m_backEnd->EndDoc();
}

void TPrintType::NewPage()
{
    if (m_backEnd)
        m_backEnd->NewPage();
    m_surface->BrushBlack();
}

void TPrintType::SetPrefixText(const QString &text)
{
    // At most six characters are kept, then trimmed, then followed by one space. For example, "
    // AB12345" becomes "AB12 ", and empty text gives " ".
    m_prefixText = text.left(6).trimmed() + QLatin1Char(' ');
}

void TPrintType::SetFixedMarks(const QString &text)
{
    m_fixedMarks.clear();
    // In JSON array form, each object gives s (kind), w, h, x and y; missing fields read as 0, and
    // text that does not parse as an array adds nothing. Any other text is a ';'-separated list of
    // positions, each drawn as kind 0 of size 3.6 × 1.1 mm.
    if (text.startsWith(QLatin1Char('['))) {
        const QJsonArray items = QJsonDocument::fromJson(text.toUtf8()).array();
        for (const QJsonValue &item : items) {
            const QJsonObject o = item.toObject();
            m_fixedMarks.push_back({o.value(QLatin1String("s")).toInt(), o.value(QLatin1String("w")).toDouble(),
                                    o.value(QLatin1String("h")).toDouble(), o.value(QLatin1String("x")).toDouble(),
                                    o.value(QLatin1String("y")).toDouble()});
        }
        return;
    }
    if (text.isEmpty())
        return;
    for (const QString &entry : text.split(QLatin1Char(';'))) {
        double x = 0;
        double y = 0;
        // An entry that is not a position is left out: a zero-size mark at (0, 0) would still draw
        // a dot with the pen, which can land in a box.
        if (TCPShareFunc::ParseXY(entry, x, y))
            m_fixedMarks.push_back({0, 3.6, 1.1, x, y});
    }
}

void TPrintType::RotatePoint(double &x, double &y) const
{
    // Only office tickets with orientation 1 are turned: (x, y) becomes (BillHeight − y, x). For
    // example, with BillHeight 75, (10, 20) becomes (55, 10).
    if (m_thermal || m_orientation != 1)
        return;
    const double oldX = x;
    x = m_bill.BillHeight - y;
    y = oldX;
}

bool TPrintType::ResolveMark(const QString &section, const QString &key, double &x, double &y) const
{
    if (!TCPShareFunc::ParseXY(m_layout->ReadString(section, key, QString()), x, y))
        return false;
    // The rotation comes before the offsets, so the offsets always move along the page's own axes.
    RotatePoint(x, y);
    x += m_offsetX;
    y += m_offsetY;
    return true;
}

void TPrintType::DrawAt(double x, double y)
{
    // The mark spans FillWidth by FillHeight, right and down from the resolved point.
    DrawMark(m_bill.FillType, x, y, x + m_bill.FillWidth, y + m_bill.FillHeight);
}

void TPrintType::MarkKey(const QString &section, const QString &key, const QString &defaultText)
{
    TMarkBatch batch(*this);
    // Strict, so a key the layout does not place raises EBetNotMarked instead of returning.
    batch.Add(section, key, TMarkMode::Strict, defaultText);
    batch.Draw();
}

void TPrintType::DrawMark(int kind, double x1, double y1, double x2, double y2)
{
    const double w = std::fabs(x2 - x1);
    const double h = std::fabs(y2 - y1);
    // Kinds: 0 rectangle, 1 cross, 2 one diagonal, 3 ring, 4 filled ellipse, 5 rectangle moved
    // down by ceil(h/2), 6 rectangle moved right by ceil(w/2). For example, h = 3 moves it 2 mm.
    // Any other kind draws nothing. Kinds 3 and 4 leave their brush set for later drawing.
    switch (kind) {
    case 0:
        m_surface->Rectangle(x1, y1, w, h);
        break;
    case 1:
        m_surface->MoveTo(x1, y1);
        m_surface->LineTo(x2, y2);
        m_surface->MoveTo(x2, y1);
        m_surface->LineTo(x1, y2);
        break;
    case 2:
        m_surface->MoveTo(x2, y1);
        m_surface->LineTo(x1, y2);
        break;
    case 3:
        m_surface->BrushClear();
        m_surface->Ellipse(x1, y1, x2, y2);
        break;
    case 4:
        m_surface->BrushBlack();
        m_surface->Ellipse(x1, y1, x2, y2);
        break;
    case 5:
        m_surface->Rectangle(x1, y1 + std::ceil(h / 2), w, h);
        break;
    case 6:
        m_surface->Rectangle(x1 + std::ceil(w / 2), y1, w, h);
        break;
    default:
        break;
    }
}

void TPrintType::PrintFixedMarks()
{
    for (const XPrintFlag &mark : m_fixedMarks) {
        double x = mark.X;
        double y = mark.Y;
        RotatePoint(x, y);
        // The position is rotated and offset, but W and H are added unrotated.
        DrawMark(mark.Kind, m_offsetX + x, m_offsetY + y, m_offsetX + x + mark.W, m_offsetY + y + mark.H);
    }
}

void TPrintType::PrintBillExtras()
{
    const QString append = QStringLiteral("xAppend");
    const QString mulIss = QStringLiteral("xMulIss");
    TMarkBatch batch(*this);
    if (BillExtras.value(QLatin1String("append")).toBool())
        batch.Add(append, QStringLiteral("flag"), TMarkMode::Strict);
    // A count of 1 or less marks nothing. As one number, 12 marks "M12". Split into digits, 15
    // marks "MG5" and "MS1", while 7 marks only "MG7". All marks are Strict.
    const int n = BillExtras.value(QLatin1String("mulissue")).toInt();
    if (n > 1) {
        if (MultiIssueAsNumber()) {
            batch.Add(mulIss, QStringLiteral("M%1").arg(n), TMarkMode::Strict);
        } else {
            batch.Add(mulIss, QStringLiteral("MG%1").arg(n % 10), TMarkMode::Strict);
            if (n / 10 > 0)
                batch.Add(mulIss, QStringLiteral("MS%1").arg(n / 10), TMarkMode::Strict);
        }
    }
    batch.Draw();
}

QString TPrintType::FooterContact(int ticket) const
{
    return QString::fromUtf8(FooterContacts[((ticket % 3) + 3) % 3]);
}

void TPrintType::PrintTicketFooter(int ticket, int firstBet, int lastBet)
{
    m_surface->BrushBlack();
    PrintFixedMarks();
    // The multiplier is printed only above 1, and only on the thermal printer or when the layout
    // sets Common/mul.
    if (Multiplier > 1 && (m_thermal || !m_layout->ReadString(QStringLiteral("Common"), QStringLiteral("mul"), QString()).isEmpty()))
        PrintMultiplier();
    if (!BillExtras.isEmpty())
        PrintBillExtras();
    // The footer text is drawn with a clear brush so it has no filled background.
    m_surface->BrushClear();
    // For example, "tag 14:03:22 2/5 1-5注" with both the page id and the bet range enabled.
    QString line = m_gameTag + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const TLayoutUserDefaults d = TLayoutUserDefaults::Standard();
    if (m_layout->ReadBool(QStringLiteral("User"), QStringLiteral("printpageid"), d.PrintPageId))
        line += QStringLiteral(" %1/%2").arg(ticket).arg(m_pageTotal);
    if (m_layout->ReadBool(QStringLiteral("User"), QStringLiteral("printchipid"), d.PrintChipId))
        line += QStringLiteral(" %1-%2注").arg(firstBet).arg(lastBet);
    PrintFooterLine(line, FooterContact(ticket));
}

void TPrintType::PrintFooterLine(const QString &line, const QString &contact)
{
    if (m_thermal) {
        const QString section = IdLineSection();
        const double top = m_offsetY + m_layout->ReadFloat(section, QStringLiteral("x.ad.y"), 108);
        const double width = m_layout->ReadFloat(section, QStringLiteral("x.width"), 78);
        if (m_surface->TextWidth(line + QStringLiteral("ABCDEFGHI") + contact) > m_surface->PageWidth()) {
            m_surface->CenteredText(line, 9, top, width, m_offsetX);
            m_surface->CenteredText(contact, 9, top + 3, width, m_offsetX);
        } else {
            m_surface->CenteredText(line + QLatin1Char(' ') + contact, 9, top, width, m_offsetX);
        }
        return;
    }
    const TLayoutUserDefaults d = TLayoutUserDefaults::Standard();
    // Office tickets place the footer at User/chipid.x and chipid.y, rotated and offset like a
    // mark, as one bold line.
    double x = m_layout->ReadFloat(QStringLiteral("User"), QStringLiteral("chipid.x"), d.ChipIdX);
    double y = m_layout->ReadFloat(QStringLiteral("User"), QStringLiteral("chipid.y"), d.ChipIdY);
    RotatePoint(x, y);
    m_surface->BoldText(line + QLatin1Char(' ') + contact, 9, m_offsetX + x, m_offsetY + y);
}

QString MissingBoxReason(const QString &section, const QString &key)
{
    return QStringLiteral("投注单上没有“%1”的位置（%2）").arg(key, section);
}

void TMarkBatch::Add(const QString &section, const QString &key, TMarkMode mode, const QString &failText)
{
    m_entries.push_back({section, key, failText, mode});
}

bool TMarkBatch::Draw()
{
    // Positions are only collected here. A Strict miss raises, and the first Soft miss returns
    // RefuseBet's false with nothing drawn. An Optional miss is skipped and the loop goes on.
    std::vector<std::pair<double, double>> points;
    for (const Entry &e : m_entries) {
        double x = 0;
        double y = 0;
        if (m_owner.ResolveMark(e.Section, e.Key, x, y)) {
            points.emplace_back(x, y);
            continue;
        }
        const QString text = e.FailText.isEmpty() ? QString::fromUtf8(TPrintType::MarkFailText) : e.FailText;
        if (e.Mode == TMarkMode::Strict)
            throw EBetNotMarked(text, MissingBoxReason(e.Section, e.Key));
        if (e.Mode == TMarkMode::Soft)
            return m_owner.RefuseBet(text, MissingBoxReason(e.Section, e.Key));
    }
    // Drawing happens only once every entry has resolved or been skipped.
    for (const auto &[x, y] : points)
        m_owner.DrawAt(x, y);
    return true;
}
