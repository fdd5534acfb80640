/*
 * Builds and parses the short text lines that condition windows store: position masks of 'Y' and
 * 'n', ranges written as min, separator and max, and lines led by a two-character polarity such as
 * "K-" or "D|". Each writer has a matching reader, for example MaskLine with ReadMaskLine and
 * GroupLine with ReadGroupLine. The readers return nullopt when the separator is missing or stands
 * first.
 */
#include "CondLineText.h"

namespace CondLineText {

namespace {

constexpr int kRangeTextLength = 100; // what a window reads after a line's ":"

// Index of Sep when it stands after the first character, else -1.
qsizetype AfterFirst(const QString &text, char16_t sep)
{
    const qsizetype at = text.indexOf(QChar(sep));
    // A separator at index 0 counts as absent, so a line such as ":5-9" with an empty name is
    // rejected.
    return at >= 1 ? at : -1;
}

} // namespace

QString MaskText(const QList<bool> &used)
{
    QString mask;
    mask.reserve(used.size());
    for (bool u : used)
        mask += u ? QLatin1Char('Y') : QLatin1Char('n');
    return mask;
}

QList<bool> MaskPositions(const QString &mask, int maxPositions)
{
    QList<bool> used;
    // A negative maxPositions clamps to 0 and gives an empty list. Any character but 'Y' reads as
    // unused: "YnxY" with 3 gives true, false, false.
    const qsizetype n = std::min<qsizetype>(mask.size(), std::max(0, maxPositions));
    used.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        used << (mask[i] == QLatin1Char('Y'));
    return used;
}

bool MaskHasPosition(const QString &mask)
{
    return mask.contains(QLatin1Char('Y'));
}

QString RangeText(const QString &min, const QString &max, char16_t sep)
{
    return min + QChar(sep) + max;
}

QString RangeText(int min, int max, char16_t sep)
{
    return RangeText(QString::number(min), QString::number(max), sep);
}

std::optional<TRangeText> SplitRange(const QString &text, char16_t sep, int maxLength)
{
    const qsizetype at = AfterFirst(text, sep);
    if (at < 0)
        return std::nullopt;
    // Example with sep '-': "3-12" gives min "3" and max "12"; "-5" gives nullopt because the dash
    // stands first.
    return TRangeText{text.left(at), text.mid(at + 1, maxLength)};
}

QString DashLine(bool deleteLine, const QString &body)
{
    return (deleteLine ? QStringLiteral("D-") : QStringLiteral("K-")) + body;
}

bool IsDeleteLine(const QString &line)
{
    // Only the first character decides, and only an upper-case 'D' marks deletion, unlike
    // ReadGroupLine, which also takes 'k'.
    return line.startsWith(QLatin1Char('D'));
}

QString LineBody(const QString &line)
{
    // The two polarity characters are dropped without being checked.
    return line.mid(2);
}

QString MaskLine(bool deleteLine, const QString &mask, const QString &range)
{
    return (deleteLine ? QStringLiteral("D|") : QStringLiteral("K|")) + mask + QLatin1Char(':') + range;
}

std::optional<TMaskLine> ReadMaskBody(const QString &body)
{
    const qsizetype colon = AfterFirst(body, u':');
    if (colon < 0)
        return std::nullopt;
    return TMaskLine{false, body.left(colon), body.mid(colon + 1, kRangeTextLength)};
}

TMaskLine ReadMaskLine(const QString &line, bool *hasBody)
{
    std::optional<TMaskLine> read = ReadMaskBody(LineBody(line));
    if (hasBody)
        *hasBody = read.has_value();
    // A line without a body still keeps its polarity, with an empty mask and range; hasBody tells
    // the caller which case it was.
    TMaskLine result = read.value_or(TMaskLine{});
    result.deleteLine = IsDeleteLine(line);
    return result;
}

QString GroupLine(const QString &group, const QString &range, std::optional<bool> keep)
{
    const QString line = group + QLatin1Char(':') + range;
    if (!keep)
        return line;
    return (*keep ? QStringLiteral("K-") : QStringLiteral("D-")) + line;
}

std::optional<TGroupLine> ReadGroupLine(const QString &line)
{
    if (AfterFirst(line, u':') < 0)
        return std::nullopt;
    TGroupLine result;
    QString rest = line;
    // Polarity is optional here: "K-大:1-3" keeps with group "大", while any other first character
    // before the dash, such as 'x', means delete.
    if (line.size() >= 2 && line[1] == QLatin1Char('-')) {
        result.hasPolarity = true;
        result.keep = line[0] == QLatin1Char('K') || line[0] == QLatin1Char('k');
        rest = line.mid(2);
    }
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt; // the ":" was one of the two polarity characters
    result.group = rest.left(colon);
    result.range = rest.mid(colon + 1, kRangeTextLength);
    return result;
}

QString OverlayLine(const QString &group, const QString &min, const QString &max)
{
    return group + QLatin1Char(':') + RangeText(min, max);
}

std::optional<TOverlayLine> ReadOverlayLine(const QString &line)
{
    const qsizetype colon = AfterFirst(line, u':');
    if (colon < 0)
        return std::nullopt;
    const QString rest = line.mid(colon + 1);
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    TOverlayLine result;
    result.group = line.left(colon);
    // Without a dash the whole rest is the min and the max stays empty: "和值:15" gives min "15" and
    // max "".
    result.range.min = dash < 0 ? rest : rest.left(dash);
    result.range.max = dash < 0 ? QString() : rest.mid(dash + 1, 10);
    return result;
}

} // namespace CondLineText
