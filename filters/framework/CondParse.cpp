#include "CondParse.h"

#include "VqmFunc.h"
#include "VqmResult.h"

namespace CondParse {

bool SplitAt(QStringView text, QChar sep, QStringView &head, QStringView &rest)
{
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
    const std::optional<int> hi = TryStrToInt(high.left(std::max(maxChars, 0)));
    if (!lo || !hi)
        return false;
    min = *lo;
    max = *hi;
    return true;
}

std::optional<TNumSet64> ListToSet64(const QString &text, QChar sep)
{
    TNumSet64 set = 0;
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
