/*
 * Moves the settings window's values between layout files and plain texts, and computes what the
 * window's placement and generator buttons produce. Load and LoadOffsets read keys with
 * layout-class defaults and pick the thermal 'x.offset.' or office 'offset.' key pair by
 * PrinterIndex. Save writes every field back to the User section. DecimalText and DecimalOf are
 * the shared number format for both directions, and the grid helpers turn a per-row count and
 * spacings into 'key=x,y' lines.
 */
#include "PrintConfigValues.h"

#include "DbUserIni.h"
#include "StrConv.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace {

const QString kUser = QStringLiteral("User");

} // namespace

const QString &TPrintConfigValues::WindowSection()
{
    static const QString section = QStringLiteral("frmPrintConfig");
    return section;
}

QString DecimalText(double value)
{
    // Fifteen significant digits: sums of tenths come back as "0.3", not "0.30000000000000004".
    const QString text = QString::number(value, 'g', 15);
    // A negative zero, which QString::number shows as '-0', is written as '0'.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

std::optional<double> DecimalOf(const QString &text)
{
    // Accepts an optional sign and digits with at most one point, such as '12', '-3.' or '.5',
    // with blanks around them. It rejects an empty text, a lone '.', a lone sign and exponent
    // forms such as '1e3'.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

void TPrintConfigValues::Load(const TDbUserIniFile &layout, const QString &section,
                              const TDbUserIniFile &windowSettings, const TLayoutUserDefaults &defaults,
                              bool paper80mm)
{
    // The step comes from the window's own file, not from the layout, so every layout shares it.
    StepTenths = windowSettings.ReadString(WindowSection(), QStringLiteral("edtH"), QStringLiteral("10"));
    PrintPageId = layout.ReadBool(section, QStringLiteral("printpageid"), defaults.PrintPageId);
    PrintChipId = layout.ReadBool(section, QStringLiteral("printchipid"), defaults.PrintChipId);
    ChipIdX = layout.ReadString(section, QStringLiteral("chipid.x"), DecimalText(defaults.ChipIdX));
    ChipIdY = layout.ReadString(section, QStringLiteral("chipid.y"), DecimalText(defaults.ChipIdY));
    FillType = layout.ReadInteger(section, QStringLiteral("fill.type"), defaults.FillType);
    FillWidth = layout.ReadString(section, QStringLiteral("fill.width"), DecimalText(defaults.FillWidth));
    FillHeight = layout.ReadString(section, QStringLiteral("fill.height"), DecimalText(defaults.FillHeight));
    FillWide = layout.ReadString(section, QStringLiteral("fill.wide"), DecimalText(defaults.FillWide));
    PrintRedOnly = layout.ReadBool(section, QStringLiteral("printredonly"), defaults.PrintRedOnly);
    PrintSilverOnly = layout.ReadBool(section, QStringLiteral("printsilveronly"), defaults.PrintSilverOnly);
    PrinterIndex = layout.ReadInteger(section, QStringLiteral("Printer.Index"), defaults.PrinterIndex);
    PrinterName = layout.ReadString(section, QStringLiteral("Printer.Name"), QString());
    // PrinterIndex must already be read at this point, because Thermal() tests it to pick the key
    // pair.
    const QString xOffset = Thermal() ? QStringLiteral("x.offset.") : QStringLiteral("offset.");
    // The office printer's left default is 0 whatever the paper.
    const double defaultLeft = Thermal() ? TLayoutUserDefaults::ThermalOffsetX(paper80mm) : 0;
    Left = layout.ReadString(section, xOffset + QLatin1Char('x'), DecimalText(defaultLeft));
    Top = layout.ReadString(section, xOffset + QLatin1Char('y'), QStringLiteral("0"));
    // This reads User even when Section is Common, so restoring the defaults keeps the
    // orientation.
    PrintOrient = layout.ReadInteger(kUser, QStringLiteral("cbxPrintOrient"), defaults.PrintOrient);
}

void TPrintConfigValues::LoadOffsets(const TDbUserIniFile &layout, bool paper80mm)
{
    if (Thermal()) {
        // Unlike Load, these reads always use the User section, and the only class-independent
        // default is the thermal left offset.
        Left = layout.ReadString(kUser, QStringLiteral("x.offset.x"),
                                 DecimalText(TLayoutUserDefaults::ThermalOffsetX(paper80mm)));
        Top = layout.ReadString(kUser, QStringLiteral("x.offset.y"), QStringLiteral("0"));
    } else {
        Left = layout.ReadString(kUser, QStringLiteral("offset.x"), QStringLiteral("0"));
        Top = layout.ReadString(kUser, QStringLiteral("offset.y"), QStringLiteral("0"));
    }
}

bool TPrintConfigValues::Save(TDbUserIniFile &layout, TDbUserIniFile &windowSettings) const
{
    bool ok = windowSettings.WriteString(WindowSection(), QStringLiteral("edtH"), StepTenths);
    auto text = [&](const char *key, const QString &value) {
        // The write runs before '&& ok', so one failure neither skips the later writes nor is
        // cleared by a later success.
        ok = layout.WriteString(kUser, QString::fromLatin1(key), value) && ok;
    };
    auto flag = [&](const char *key, bool value) { ok = layout.WriteBool(kUser, QString::fromLatin1(key), value) && ok; };
    auto number = [&](const char *key, int value) {
        ok = layout.WriteInteger(kUser, QString::fromLatin1(key), value) && ok;
    };
    text(Thermal() ? "x.offset.x" : "offset.x", Left);
    text(Thermal() ? "x.offset.y" : "offset.y", Top);
    flag("printpageid", PrintPageId);
    flag("printchipid", PrintChipId);
    text("chipid.x", ChipIdX);
    text("chipid.y", ChipIdY);
    number("fill.type", FillType);
    text("fill.width", FillWidth);
    text("fill.height", FillHeight);
    text("fill.wide", FillWide);
    flag("printredonly", PrintRedOnly);
    flag("printsilveronly", PrintSilverOnly);
    // xprinter comes from PrinterIndex rather than a field of its own, so it always agrees with
    // the offset keys written above.
    flag("xprinter", Thermal());
    number("Printer.Index", PrinterIndex);
    text("Printer.Name", PrinterName);
    number("cbxPrintOrient", PrintOrient);
    return ok;
}

namespace TTicketPlacement {

double LeftEdge(double billHeight)
{
    // For example, a 135 mm ticket against the left edge gives an offset of 75 mm.
    return A4Width - billHeight;
}

double Centre(double billHeight)
{
    // For example, a 135 mm ticket gives 37.5 mm.
    return (A4Width - billHeight) / 2;
}

double RightEdge(double)
{
    return 0;
}

QString Step(const QString &offset, const QString &stepTenths, int sign)
{
    const int step = StrToInt(stepTenths);
    const std::optional<double> value = DecimalOf(offset);
    if (!value)
        throw std::invalid_argument(QStringLiteral("'%1' 不是有效的浮点数").arg(offset).toStdString());
    // For example, offset '12.5', step '10' and sign -1 give 12.5 - 1.0, which is '11.5'.
    return DecimalText(*value + sign * step / 10.0);
}

int PixelStep(const QString &stepTenths, int width, double billHeight)
{
    const int step = StrToInt(stepTenths);
    // A zero or negative bill height gives no movement and keeps the division below from running.
    if (billHeight <= 0)
        return 0;
    // For example, step 10 on a 135 px drawing of a 135 mm ticket gives 10×135/135/10 = 1 pixel.
    return static_cast<int>(std::lround(step * width / billHeight / 10));
}

} // namespace TTicketPlacement

namespace {

struct TGrid {
    int perRow;
    double left, top, height, width;
    bool across;
};

std::optional<TGrid> GridOf(const TGridSettings &s)
{
    const std::optional<int> perRow = TryStrToInt(s.PerRow);
    const std::optional<double> left = DecimalOf(s.Left), top = DecimalOf(s.Top), height = DecimalOf(s.Height),
                                width = DecimalOf(s.Width);
    // A zero or negative per-row count would break the modulo and the division in GridLine, so it
    // yields no grid.
    if (!perRow || *perRow <= 0 || !left || !top || !height || !width)
        return std::nullopt;
    return TGrid{*perRow, *left, *top, *height, *width, s.Across};
}

QString GridLine(const QString &key, const TGrid &g, int k)
{
    // For example, with 6 per row, k = 8 gives along 2 and down 1. Running across puts x at left +
    // 2·width and y at top + height; running down a column swaps the two.
    const int along = k % g.perRow, down = k / g.perRow;
    const double x = g.left + g.width * (g.across ? along : down);
    const double y = g.top + g.height * (g.across ? down : along);
    return key + QLatin1Char('=') + DecimalText(x) + QLatin1Char(',') + DecimalText(y);
}

} // namespace

namespace TPositionLists {

QStringList Balls(bool red, const TGridSettings &grid)
{
    QStringList lines;
    const std::optional<TGrid> g = GridOf(grid);
    if (!g)
        return lines;
    const QString prefix = red ? QStringLiteral("r") : QStringLiteral("b");
    // There are 33 red and 16 blue keys, numbered from 1 while the grid index k starts at 0.
    const int count = red ? 33 : 16;
    for (int k = 0; k < count; ++k)
        lines << GridLine(prefix + QString::number(k + 1), *g, k);
    return lines;
}

QStringList Numbers(const QString &first, const QString &last, const TGridSettings &grid)
{
    QStringList lines;
    const std::optional<TGrid> g = GridOf(grid);
    const std::optional<int> low = TryStrToInt(first), high = TryStrToInt(last);
    if (!g || !low || !high)
        return lines;
    for (int n = *low; n <= *high; ++n)
        lines << GridLine(QStringLiteral("N") + QString::number(n), *g, n - *low);
    return lines;
}

QStringList FootballRows(const QString &left, const QString &top, const QString &width, const QString &height)
{
    QStringList lines;
    const std::optional<double> x0 = DecimalOf(left), y0 = DecimalOf(top), w = DecimalOf(width), h = DecimalOf(height);
    if (!x0 || !y0 || !w || !h)
        return lines;
    static const char options[] = {'3', '1', '0'};
    for (int r = 1; r <= 13; ++r)
        for (int c = 0; c < 3; ++c)
            lines << QStringLiteral("R%1C%2=").arg(r).arg(QLatin1Char(options[c])) + DecimalText(*x0 + *w * c) +
                         QLatin1Char(',') + DecimalText(*y0 + *h * (r - 1));
    return lines;
}

} // namespace TPositionLists
