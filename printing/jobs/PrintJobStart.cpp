/*
 * Checks the print ranges a user typed and builds the print type that carries a job. TPrintRanges
 * turns the typed pause and range texts into a ticket or code job range, leaving an error text on
 * refusal. TBillLayoutCopy is a read-only copy of layout settings where an empty value reads as
 * missing. TPrintTypeStart builds either a ticket print type from the caller's maker or a
 * TQzPrtCode list. In both cases it binds the layout and the thermal back-end factory, opens the
 * printer, then applies the bets, orientation, offsets and game settings. Refusals are thrown as
 * EXPrinter carrying one of the message texts.
 */
#include "PrintJobStart.h"

#include "DbUserIni.h"
#include "LayoutUserDefaults.h"
#include "NumberListPrint.h"
#include "qzPrinters.h"

#include <algorithm>

const char *const TPrintRanges::EmptyText = "错误提示：投注结果为空，请先导入投注结果！";
const char *const TPrintRanges::RangeText = "错误提示：打印范围超过了投注结果的页码范围, 或起始页码大于终止页码！";
const char *const TPrintRanges::NumberText = "错误提示：请键入有效的数字值！";
const char *const TPrintRanges::SettingsErrorText = "对不起，打印参数设置错误，请重新设置！\r\n";

const char *const TPrintTypeStart::UnsupportedText = "对不起，系统当前不支持该类型彩票投注单的打印！";
const char *const TPrintTypeStart::MultiplierText = "错误提示：投注倍数输入有误！";
const char *const TPrintTypeStart::NoThermalText = "对不起，当前玩法暂时不支持热敏纸彩票投注单打印机！";
const char *const TPrintTypeStart::NoThermalFootballText =
    "对不起，当前玩法暂时不支持热敏纸彩票投注单打印机！\r胜负彩可设置切换使用2005版投注单（每张3注，与9场通用）！";
const char *const TPrintTypeStart::OfficeMultiplierText = "对不起，普通打印机目前不支持倍数设置，请选热敏纸彩票投注单打印机！";
const char *const TPrintTypeStart::CodeSettingsText = "对不起，设置打印参数时出错，请检查您的打印参数设置！";

namespace {

// Trims first, so " 12 " gives 12; "", "1.5" and "x" fail.
bool IntOf(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// A range the user typed: both ends numbers, from 1 up to last, last not beyond limit.
bool CheckTyped(const QString &fromText, const QString &toText, int limit, int &first, int &last, QString &error)
{
    // Example with limit 5: "3" to "2" and "1" to "6" both give RangeText, while "a" gives
    // NumberText.
    if (!IntOf(fromText, first) || !IntOf(toText, last)) {
        error = QString::fromUtf8(TPrintRanges::NumberText);
        return false;
    }
    if (first < 1 || first > last || last > limit) {
        error = QString::fromUtf8(TPrintRanges::RangeText);
        return false;
    }
    return true;
}

bool PauseOf(const QString &text, int &pause, QString &error)
{
    // The job divides by it: below 1 is no number of tickets.
    if (!IntOf(text, pause) || pause < 1) {
        error = QString::fromUtf8(TPrintRanges::NumberText);
        return false;
    }
    return true;
}

// Every refusal of a print type reaches the caller as EXPrinter with its message.
[[noreturn]] void Raise(const char *text)
{
    throw EXPrinter(QString::fromUtf8(text));
}

// A millimetre offset of the layout; 0 when the text is not a number.
double OffsetOf(const IBillLayout &layout, const QString &key, const QString &defaultText)
{
    // defaultText applies when the key is missing or empty; a value that is not a number becomes
    // 0.
    bool ok = false;
    const double value = layout.ReadString(QStringLiteral("User"), key, defaultText).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// A millimetre offset of the layout that must be a number.
double StrictOffsetOf(const IBillLayout &layout, const QString &key)
{
    // A missing key reads as "0" and gives 0; only a value that is present but not a number
    // throws.
    bool ok = false;
    const double value = layout.ReadString(QStringLiteral("User"), key, QStringLiteral("0")).trimmed().toDouble(&ok);
    if (!ok)
        Raise(TPrintTypeStart::CodeSettingsText);
    return value;
}

// The detected thermal printer, on the port the window took for the job; the port outlives the
// printer that writes through it.
struct TSharedPort {
    std::shared_ptr<IUsbPrinterPort> Port;
};
// TSharedPort is listed as the first base, so it is constructed before TXPrinterUsb receives *Port
// and destroyed after it.
class TSharedPortXPrinter : private TSharedPort, public TXPrinterUsb
{
public:
    TSharedPortXPrinter(bool is80mm, std::shared_ptr<IUsbPrinterPort> port, const QString &devicePath)
        : TSharedPort{std::move(port)}, TXPrinterUsb(is80mm, *Port, devicePath)
    {
    }
};

// Binds the layout copy and the detected printer, then opens the printer. Gives the layout.
const IBillLayout &OpenPrinterOf(TPrintType &type, const TPrintTypeSetup &setup)
{
    std::shared_ptr<const IBillLayout> layout = setup.Layout;
    // Without a layout, an empty copy is used, so every read falls back to its default.
    if (!layout)
        layout = std::make_shared<const TBillLayoutCopy>();
    // The reference is taken before the pointer is moved; the type then keeps the object alive.
    const IBillLayout &kept = *layout;
    type.BindLayout(std::move(layout), setup.Bill);
    if (setup.ThermalPort) {
        // Each call makes a new printer on the same shared port and device path.
        type.ThermalBackEnd = [port = setup.ThermalPort,
                               path = setup.ThermalDevicePath](bool is80mm) -> std::unique_ptr<TCommPrint> {
            return std::make_unique<TSharedPortXPrinter>(is80mm, port, path);
        };
    }
    // Runs only after both the layout and the back-end factory are bound.
    type.OpenPrinter(setup.PrinterName, QString(), setup.Thermal, setup.Paper80mm);
    return kept;
}

} // namespace

int TPrintRanges::PageCount(int count, int perTicket)
{
    // A perTicket below 1 counts as 1. Example: 7 bets at 3 per ticket give (7+2)/3 = 3 pages; 0
    // bets give 0 pages.
    const int c = std::max(1, perTicket);
    return count < 1 ? 0 : (count + c - 1) / c;
}

bool TPrintRanges::CheckTicketRange(const TTicketRangeInput &input, TTicketJobRange &range, QString &error)
{
    // Reset so that a refused range holds only defaults.
    range = TTicketJobRange();
    // The pause is checked before the count, so a bad pause is reported even for an empty list.
    if (!PauseOf(input.PauseText, range.PauseEvery, error))
        return false;
    if (input.Count < 1) {
        error = QString::fromUtf8(EmptyText);
        return false;
    }
    range.Total = input.Count;
    const int pages = PageCount(input.Count, input.PerTicket);
    // With 7 bets at 3 per ticket, Pages accepts 1..3 and Bets accepts 1..7. Bets fills FirstBet
    // and LastBet and leaves the page fields at their defaults.
    switch (input.Kind) {
    case TTicketRangeKind::All:
        range.FirstPage = 1;
        range.LastPage = pages;
        return true;
    case TTicketRangeKind::Pages:
        return CheckTyped(input.FromText, input.ToText, pages, range.FirstPage, range.LastPage, error);
    case TTicketRangeKind::Bets:
        return CheckTyped(input.FromText, input.ToText, input.Count, range.FirstBet, range.LastBet, error);
    }
    // Reached only for a kind outside the enum; error is left unchanged.
    return false;
}

bool TPrintRanges::CheckCodeRange(const TCodeRangeInput &input, TCodeJobRange &range, QString &error)
{
    range = TCodeJobRange();
    int pause = 0;
    // The pause is validated here but not kept in the code range.
    if (!PauseOf(input.PauseText, pause, error))
        return false;
    switch (input.Kind) {
    case TCodeRangeKind::All:
        // With 0 singles, PrintSingles is false and SingleLast is 0.
        range.PrintSingles = input.Singles > 0;
        range.SingleLast = input.Singles;
        range.PrintMultiples = input.Multiples > 0;
        range.MultipleLast = input.Multiples;
        return true;
    case TCodeRangeKind::Singles:
    case TCodeRangeKind::Multiples: {
        const bool singles = input.Kind == TCodeRangeKind::Singles;
        const int count = singles ? input.Singles : input.Multiples;
        if (count < 1) {
            error = QString::fromUtf8(EmptyText);
            return false;
        }
        // The references select the fields of the chosen list; the other list's flag stays false,
        // so only one list prints.
        int &first = singles ? range.SingleFirst : range.MultipleFirst;
        int &last = singles ? range.SingleLast : range.MultipleLast;
        if (!CheckTyped(input.FromText, input.ToText, count, first, last, error))
            return false;
        (singles ? range.PrintSingles : range.PrintMultiples) = true;
        return true;
    }
    }
    return false;
}

QJsonObject BuildBillExtras(bool append, const QString &mulIssueText, const QString &fileName)
{
    int issues = 1;
    // IntOf leaves 0 on a non-number, so the default of 1 is restored. A typed 0 or negative
    // number is kept as typed.
    if (!IntOf(mulIssueText, issues))
        issues = 1;
    return QJsonObject{
        {QStringLiteral("append"), append},
        {QStringLiteral("mulissue"), issues},
        {QStringLiteral("filename"), fileName},
    };
}

TBillLayoutCopy::TBillLayoutCopy(const TDbUserIniFile &file) : m_values(file.Copy()) {}

TBillLayoutCopy::TBillLayoutCopy(const QHash<QString, QString> &values)
{
    QList<TIniRow> rows;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The key holds the section and ident split at the first newline: "User\noffset.x" gives
        // "User" and "offset.x". A key without a newline gives the whole key as both section and
        // ident.
        const qsizetype cut = it.key().indexOf(u'\n');
        rows.append({QString(), it.key().left(cut), it.key().mid(cut + 1), it.value()});
    }
    m_values = TDbUserIniCopy(std::make_shared<const TIniSnapshot>(QString(), std::move(rows)), nullptr);
}

QString TBillLayoutCopy::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    // An empty value reads as missing, as in the store.
    const QString value = m_values.ReadString(section, ident, QString());
    return value.isEmpty() ? defaultValue : value;
}

std::unique_ptr<TPrintType> TPrintTypeStart::CreateTicketPrintType(const TPrintTypeSetup &setup,
                                                                   const TPrintTypeMaker &maker)
{
    // A missing maker, or one that returns nothing, is refused as unsupported.
    std::unique_ptr<TPrintType> type = maker ? maker(setup.Province, setup.Lottery) : nullptr;
    if (!type)
        Raise(UnsupportedText);
    // The printer is already open when the multiplier is checked below.
    const IBillLayout &layout = OpenPrinterOf(*type, setup);

    int multiplier = -1;
    // "0", "-2" and "abc" all end as MultiplierText.
    if (!IntOf(setup.MultiplierText, multiplier))
        multiplier = -1;
    if (multiplier < 1)
        Raise(MultiplierText);

    const QString user = QStringLiteral("User");
    const QString common = QStringLiteral("Common");
    type->SetSingleBets(setup.Singles);
    type->SetMultipleBets(setup.Multiples);
    type->SetOrientation(setup.Thermal ? 0 : layout.ReadInteger(user, QStringLiteral("cbxPrintOrient"), 0));
    if (!setup.Thermal) {
        type->SetOffsets(OffsetOf(layout, QStringLiteral("offset.x"), QStringLiteral("0")),
                         OffsetOf(layout, QStringLiteral("offset.y"), QStringLiteral("0")));
    } else {
        // The paper-width default applies only when x.offset.x is missing or empty.
        const QString x = QString::number(TLayoutUserDefaults::ThermalOffsetX(setup.Paper80mm));
        type->SetOffsets(OffsetOf(layout, QStringLiteral("x.offset.x"), x),
                         OffsetOf(layout, QStringLiteral("x.offset.y"), QStringLiteral("0")));
    }
    type->SetGameName(setup.Lottery);
    type->SetPageTotal(setup.PageTotal);
    type->Multiplier = multiplier;
    type->BillExtras = setup.Extras;

    // A thermal layout is refused unless its Common section sets xprinter. Game kind 1 gets the
    // message that mentions the 2005 ticket.
    if (setup.Thermal) {
        if (TCommPrint *printer = type->BackEnd())
            printer->SetPageLength(layout.ReadInteger(common, QStringLiteral("x.height"), 100));
        if (!layout.ReadBool(common, QStringLiteral("xprinter"), false))
            Raise(setup.GameKind == 1 ? NoThermalFootballText : NoThermalText);
        type->SetFixedMarks(layout.ReadString(common, QStringLiteral("xprinter.flag"), QString()));
    } else if (layout.ReadString(common, QStringLiteral("mul"), QString()).isEmpty() && multiplier > 1) {
        Raise(OfficeMultiplierText);
    }
    type->SetPrefixText(setup.PrefixText);
    return type;
}

std::unique_ptr<TPrintType> TPrintTypeStart::CreateCodePrintType(const TPrintTypeSetup &setup)
{
    auto type = std::make_unique<TQzPrtCode>();
    // The list fields are set before the printer is opened.
    type->CustomText = setup.CustomText;
    type->TextFontSize = setup.FontSize;
    type->ContactPicture = setup.ContactPicture;
    const IBillLayout &layout = OpenPrinterOf(*type, setup);
    type->SetPrefixText(QString());
    try {
        type->SetSingleBets(setup.Singles);
        type->SetMultipleBets(setup.Multiples);
        type->SetOrientation(0);
        // Unlike the ticket path, this reads xprinter from the User section.
        if (layout.ReadBool(QStringLiteral("User"), QStringLiteral("xprinter"), false))
            type->SetOffsets(StrictOffsetOf(layout, QStringLiteral("x.offset.x")),
                             StrictOffsetOf(layout, QStringLiteral("x.offset.y")));
        else
            type->SetOffsets(StrictOffsetOf(layout, QStringLiteral("offset.x")),
                             StrictOffsetOf(layout, QStringLiteral("offset.y")));
        type->SetGameName(setup.Lottery);
    } catch (...) {
        Raise(CodeSettingsText);
    }
    return type;
}
