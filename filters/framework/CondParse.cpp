/*
 * Reads the parts of condition lines without throwing. Separators split a view into head and rest,
 * "min-max" texts become two ints, and decimal texts become fixed-point integers. The list readers
 * of TVqmResult and TVqmFunc run under Converts, so a conversion error becomes an empty optional.
 */
#include "CondParse.h"

#include "VqmFunc.h"
#include "VqmResult.h"

namespace CondParse {

bool SplitAt(QStringView text, QChar sep, QStringView &head, QStringView &rest)
{
    // Only the first Sep splits; a later one stays in Rest. On False, Head and Rest keep what they
    // held.
    const qsizetype at = text.indexOf(sep);
    if (at < 0)
        return false;
    head = text.left(at);
    rest = text.mid(at + 1);
    return true;
}

bool TakePrefix(QStringView text, QStringView prefix, QStringView &rest)
{
    if (!text.startsWith(prefix))
        return false;
    rest = text.mid(prefix.size());
    return true;
}

bool ReadMinMax(QStringView text, int &min, int &max, int maxChars)
{
    QStringView low;
    QStringView high;
    if (!SplitAt(text, QLatin1Char('-'), low, high))
        return false;
    const std::optional<int> lo = TryStrToInt(low);
    // Only the high half is cut: "1-345" with MaxChars 2 reads Min 1 and Max 34. A negative
    // MaxChars counts as 0.
    const std::optional<int> hi = TryStrToInt(high.left(std::max(maxChars, 0)));
    if (!lo || !hi)
        return false;
    min = *lo;
    max = *hi;
    return true;
}

std::optional<int64_t> ReadFixed(QStringView text, int decimals)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    int64_t whole = 0;
    int64_t fraction = 0;
    int places = 0;
    int digits = 0;
    bool point = false;
    bool roundUp = false;
    for (QChar c : text) {
        // A second point counts as a non-digit, so it fails the whole text.
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int d = c.unicode() - '0';
        ++digits;
        if (!point) {
            if (whole > 9999999999999) // 14 digits at most
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (places < decimals) {
            fraction = fraction * 10 + d;
            ++places;
        } else if (places == decimals) {
            // Digits after the first dropped one are read but have no effect.
            roundUp = d >= 5; // the first digit dropped decides
            ++places;
        }
    }
    // A sign or a point alone has no digits, so "-" and "." give nothing.
    if (digits == 0)
        return std::nullopt;
    for (; places < decimals; ++places)
        fraction *= 10;
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // With Decimals 2, "3.256" gives Whole 3, Fraction 25 and a dropped 6, so 300 + 25 + 1 = 326.
    // "-3.256" gives -326, because the sign is applied to the rounded magnitude.
    const int64_t magnitude = whole * scale + fraction + (roundUp ? 1 : 0);
    return negative ? -magnitude : magnitude;
}

std::optional<TNumSet64> ListToSet64(const QString &text, QChar sep)
{
    TNumSet64 set = 0;
    // Set is assigned only when the reader returns. A conversion error gives nothing, while any
    // other exception still propagates.
    if (!Converts([&] { set = TVqmResult::ListToSet64(text, sep); }))
        return std::nullopt;
    return set;
}

std::optional<TArrModSet> DigitGroupsToSets(const QString &text, QChar sep)
{
    TArrModSet sets;
    if (!Converts([&] { sets = TVqmResult::DigitGroupsToSets(text, sep); }))
        return std::nullopt;
    return sets;
}

std::optional<TByteSet> ParseByteSet(const QString &text)
{
    TByteSet set;
    if (!Converts([&] { set = TVqmFunc::ParseByteSet(text); }))
        return std::nullopt;
    return set;
}

} // namespace CondParse
