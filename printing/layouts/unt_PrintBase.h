#pragma once
// The print type every ticket layout derives from: it reads box positions in millimetres from the
// ticket's layout file, draws the marks in the chosen shape, the fixed marks, the ticket extras and
// the footer line. The layout and the page are reached through two small interfaces, so a layout can
// be driven from INI text and a recording page as well as from the store and a printer.

#include "IniValues.h"
#include "qzPrinters.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TCommPrint;
class TDbUserIniFile;
struct TLBillInfo;

// The values of the chosen layout file (sections "Common", "User", the mark sections).
class IBillLayout : public TIniValues<IBillLayout>
{
public:
    virtual ~IBillLayout() = default;
    virtual QString ReadString(const QString &section, const QString &ident,
                               const QString &defaultValue) const = 0;
};

// A layout file of the printing library's settings store: the user's values first, then the
// shipped layout's.
class TStoreBillLayout : public IBillLayout
{
public:
    explicit TStoreBillLayout(const TDbUserIniFile &file) : m_file(file) {}
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override;

private:
    const TDbUserIniFile &m_file;
};

// The page a print type draws on, in millimetres.
class IMarkSurface
{
public:
    virtual ~IMarkSurface() = default;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void Rectangle(double x, double y, double width, double height) = 0;
    virtual void Ellipse(double x1, double y1, double x2, double y2) = 0;
    // Solid black brush and black pen, or a white, clear brush (rings, text without background).
    virtual void BrushBlack() = 0;
    virtual void BrushClear() = 0;
    // Text centred within width from left, its top at top.
    virtual void CenteredText(const QString &text, int size, double top, double width, double left) = 0;
    virtual void BoldText(const QString &text, int size, double x, double y) = 0;
    // Text turned by -90 degrees at x, centred along length mm from the top (0: the page height).
    virtual void VerticalText(const QString &text, int size, double x, double length) = 0;
    // Width of text in the current font and the page width, both in dots.
    virtual int TextWidth(const QString &text) = 0;
    virtual int PageWidth() = 0;
    // Length of the thermal page in mm (tickets of one layout can differ in length).
    virtual void SetPageLength(int mm) = 0;
    // Height of text in the current font in dots, and dots in millimetres.
    virtual int TextHeight(const QString &text) = 0;
    virtual double DotsToMM(int dots) = 0;
};

// A page that keeps nothing drawn on it; its measures are left to the page derived from it.
class TBlankSurface : public IMarkSurface
{
public:
    void MoveTo(double, double) override {}
    void LineTo(double, double) override {}
    void Rectangle(double, double, double, double) override {}
    void Ellipse(double, double, double, double) override {}
    void BrushBlack() override {}
    void BrushClear() override {}
    void CenteredText(const QString &, int, double, double, double) override {}
    void BoldText(const QString &, int, double, double) override {}
    void VerticalText(const QString &, int, double, double) override {}
    void SetPageLength(int) override {}
};

// One fixed mark of a ticket: shape, size and position in mm.
struct XPrintFlag {
    int Kind = 0;
    double W = 0;
    double H = 0;
    double X = 0;
    double Y = 0;
};
using XPrintFlags = std::vector<XPrintFlag>;

// What the print type needs of the chosen layout's record.
struct TPrintBillInfo {
    double BillHeight = 75;
    int FillType = 0;
    double FillWidth = 3;
    double FillHeight = 3;
    double FillWide = 0.4;
    // The layout file; some tickets are told apart by its name alone.
    QString FileName;

    // The values of the layout record the print window filled, as they stand.
    static TPrintBillInfo From(const TLBillInfo &info);
};

// Where OpenPrinter gets its printer: Thermal makes the ticket printer's back end for 80 mm or
// 72 mm paper (by default the first thermal printer on the USB port); Office makes the desktop
// printer's back end, or gives null when the system has no printer. The desktop printing system
// belongs with the windows, so the print window sets Office (NewOfficePrinter of LbPrinter.h).
struct TPrinterBackEnds {
    std::function<std::unique_ptr<TCommPrint>(bool is80mm)> Thermal;
    std::function<std::unique_ptr<TCommPrint>()> Office;
};

// How a missing or malformed box position is met: Strict raises the failure text, Soft shows it and
// fails the bet, Optional leaves the box out silently.
enum class TMarkMode { Strict, Soft, Optional };

// Raised when a bet cannot be marked on its ticket: the family's failure text as the message, and
// the reason in words of the bet (the box it needs and the ticket lacks), so the job can name it.
class EBetNotMarked : public EXPrinter
{
public:
    EBetNotMarked(const QString &message, const QString &reason) : EXPrinter(message), m_reason(reason) {}
    const QString &Reason() const { return m_reason; }

private:
    QString m_reason;
};

// "投注单上没有“b17”的位置（xChip1）": the reason of a box the layout does not place.
QString MissingBoxReason(const QString &section, const QString &key);

// The marks of one bet, all read before any is drawn, so a bet that fails leaves nothing on the ticket.
class TPrintType;
class TMarkBatch
{
public:
    explicit TMarkBatch(TPrintType &owner) : m_owner(owner) {}
    void Add(const QString &section, const QString &key, TMarkMode mode, const QString &failText = QString());
    // Resolves every mark; a strict failure raises, a soft one shows its text and gives False.
    // Draws the marks only when all resolved.
    bool Draw();

private:
    struct Entry {
        QString Section, Key, FailText;
        TMarkMode Mode;
    };
    TPrintType &m_owner;
    std::vector<Entry> m_entries;
};

class TPrintType
{
public:
    TPrintType();
    virtual ~TPrintType();
    TPrintType(const TPrintType &) = delete;
    TPrintType &operator=(const TPrintType &) = delete;

    // The slots, in their order.
    virtual void PrintMultiplier() {}
    virtual bool PrintSingle(int index, int position) = 0;
    virtual bool PrintMultiple(int index, int position) = 0;
    virtual void BeginJob() {}
    virtual void BeginDoc();
    virtual void EndJob() {}
    virtual void EndDoc();
    virtual bool MultiIssueAsNumber() { return false; }
    virtual void NewPage();
    virtual void PrintBillExtras();
    virtual void PrintFixedMarks();
    virtual void PrintFooterLine(const QString &line, const QString &contact);

    void SetSingleBets(const QStringList &bets) { m_singleBets = bets; }
    void SetMultipleBets(const QStringList &bets) { m_multipleBets = bets; }
    const QStringList &SingleBets() const { return m_singleBets; }
    const QStringList &MultipleBets() const { return m_multipleBets; }
    void SetGameName(const QString &name) { m_gameName = name; }
    void SetOffsets(double x, double y) { m_offsetX = x; m_offsetY = y; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    void SetPageTotal(int total) { m_pageTotal = total; }
    void SetPrefixText(const QString &text);
    void SetFixedMarks(const QString &text);

    // Where the print type reads and draws; the print window or a test binds them before a job.
    // The layout comes first: OpenPrinter takes the pen width from it.
    void BindLayout(const IBillLayout *layout, const TPrintBillInfo &bill);
    // The same with a layout the print type keeps as long as it lives.
    void BindLayout(std::shared_ptr<const IBillLayout> layout, const TPrintBillInfo &bill);
    void BindSurface(IMarkSurface *surface, bool thermal);

    // Makes and opens the back end, and draws on it from now on: the ticket printer for 80 mm or
    // 72 mm paper when thermal, else the desktop printer of that name (its default printer when
    // the name is not installed). Raises EXPrinter with the user's text when it cannot.
    bool OpenPrinter(const QString &printerName, const QString &titleSuffix, bool thermal, bool paper80mm);
    // The back end's printing state, and its abort; False and nothing without a back end.
    bool IsPrinting() const;
    void AbortDoc();
    // The opened back end (null before OpenPrinter): the print window sets the thermal page length.
    TCommPrint *BackEnd() const { return m_backEnd.get(); }
    const QString &PrinterName() const { return m_printerName; }
    bool Thermal() const { return m_thermal; }
    // The back ends every print type of the process opens.
    static TPrinterBackEnds &BackEnds();
    // This print type's thermal back end, in place of BackEnds().Thermal when set (the printer the
    // print window detected).
    std::function<std::unique_ptr<TCommPrint>(bool is80mm)> ThermalBackEnd;
    // Shows the soft mode's text; by default on the user-interface thread, the calling thread waiting.
    std::function<void(const QString &)> ShowInfo;

    // Why the last bet that gave False could not be marked (a soft box it lacks), cleared by the call;
    // empty when not known.
    QString TakeUnmarkedReason() { return std::exchange(m_unmarkedReason, QString()); }

    // A rehearsal lays bets and tickets out as printing them would, but draws nothing and shows no
    // box: a job learns whether every ticket of it can be marked before it sends any.
    void SetRehearsal(bool on);
    bool Rehearsing() const { return m_rehearsal != nullptr; }

    void MarkKey(const QString &section, const QString &key, const QString &defaultText = QString());
    void DrawMark(int kind, double x1, double y1, double x2, double y2);
    void RotatePoint(double &x, double &y) const;
    void PrintTicketFooter(int ticket, int firstBet, int lastBet);
    virtual QString FooterContact(int ticket) const;

    const XPrintFlags &FixedMarks() const { return m_fixedMarks; }
    const QString &PrefixText() const { return m_prefixText; }
    const QString &GameTag() const { return m_gameTag; }
    void SetGameTag(const QString &tag) { m_gameTag = tag; }

    int Multiplier = 1;
    QJsonObject BillExtras; // empty: no extras chosen
    int TextFontSize = 9;
    QString CustomText;

    static const char *const MarkFailText;
    // Raised when a multiplier box is missing from the layout.
    static const char *const MulFailText;

protected:
    friend class TMarkBatch;
    // The section whose x.ad.y and x.width place the thermal id line.
    virtual QString IdLineSection() const { return QStringLiteral("Common"); }
    // The box position of (section, key) rotated and offset, or False when it is not a position.
    bool ResolveMark(const QString &section, const QString &key, double &x, double &y) const;
    void DrawAt(double x, double y);
    // Refuses the bet being marked: Reason is kept for the job and Text shown to the user, except in
    // a rehearsal, where the job names the bet itself. False, the bet's result.
    bool RefuseBet(const QString &text, const QString &reason);
    // A mark section of the printer in use: the thermal printer's copy has "x" in front.
    QString PrinterSection(const QString &name) const { return m_thermal ? QLatin1Char('x') + name : name; }

    QString m_printerName;
    int m_pageTotal = 0;
    XPrintFlags m_fixedMarks;
    QStringList m_singleBets;
    QStringList m_multipleBets;
    double m_offsetX = 0;
    double m_offsetY = 0;
    QString m_gameName;
    int m_orientation = 0;
    QString m_prefixText;
    QString m_gameTag;
    bool m_thermal = false;
    const IBillLayout *m_layout = nullptr;
    std::shared_ptr<const IBillLayout> m_ownLayout;
    TPrintBillInfo m_bill;
    IMarkSurface *m_surface = nullptr;
    QString m_unmarkedReason;

private:
    class TBackEndSurface;
    class TRehearsalSurface;
    // The surface over the back end goes before the back end it draws on.
    std::unique_ptr<TCommPrint> m_backEnd;
    std::unique_ptr<TBackEndSurface> m_backEndSurface;
    // Stands in for m_surface while rehearsing.
    std::unique_ptr<TRehearsalSurface> m_rehearsal;
};
