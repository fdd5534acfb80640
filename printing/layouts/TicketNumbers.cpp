/*
 * Parses bet texts into zones of numbers, and breaks a value into denomination boxes. Zones splits
 * the text, Of converts the parts to ints, and ZoneNumbers combines the two. Denominations reads a
 * layout's comma list, and Take chooses places from it or throws EBetNotMarked.
 */
#include "TicketNumbers.h"

#include "qzPrinters.h"
#include "unt_PrintBase.h"
#include "StrConv.h"

#include <QStringList>

namespace TicketNumbers {

TBetZones Zones(const QString &text)
{
    TBetZones zones;
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Every "+" and "|" is counted, but only the first one splits the text. So "1 2+3 4" gives
        // Front ["1","2"], Back ["3","4"] and Separators 1.
        if (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('|')) {
            if (first < 0)
                first = i;
            ++zones.Separators;
        }
    }
    // SkipEmptyParts drops empty pieces from repeated or surrounding blanks, so "01 + 02" gives
    // Front ["01"].
    const auto cut = [](const QString &zone) { return zone.split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    if (first < 0) {
        zones.Front = cut(text);
    } else {
        zones.Front = cut(text.left(first));
        zones.Back = cut(text.mid(first + 1));
    }
    return zones;
}

TZoneNumbers ZoneNumbers(const QString &text)
{
    const TBetZones zones = Zones(text);
    return {Of(zones.Front), Of(zones.Back), zones.HasBack()};
}

QList<int> Of(const QStringList &parts)
{
    QList<int> numbers;
    numbers.reserve(parts.size());
    for (const QString &part : parts)
        numbers << StrToInt(part);
    return numbers;
}

QList<int> Denominations(const QString &commaList)
{
    QList<int> values;
    for (const QString &part : commaList.split(QLatin1Char(','))) {
        // "1, 2,x,0,5" gives [1,2,5]. Blanks are trimmed, and entries that are not numbers or are
        // not positive are skipped.
        const std::optional<int> v = TryStrToInt(part.trimmed());
        if (v && *v > 0)
            values << *v;
    }
    return values;
}

QList<int> Take(int value, const QList<int> &denominations, const QString &what, const QString &noBoxesText)
{
    const auto unprintable = [&] {
        const QString reason = QStringLiteral("%1%2无法在投注单上标出").arg(what).arg(value);
        return EBetNotMarked(QStringLiteral("对不起，打印失败！\r\n出错原因：%1。").arg(reason), reason);
    };
    if (value < 1)
        throw unprintable();
    if (denominations.isEmpty())
        throw EBetNotMarked(noBoxesText, QStringLiteral("投注单上没有%1的位置").arg(what));
    QList<int> places;
    int remaining = value;
    // Walks greedily from the last element. With [1,2,5,10], 13 takes places 3, 1 and 0. With
    // [1,2,5], 4 takes 2 and then 1, leaves 1 over, and throws.
    for (qsizetype i = denominations.size() - 1; i >= 0 && remaining > 0; --i) {
        if (denominations[i] <= remaining) {
            places << int(i);
            remaining -= denominations[i];
        }
    }
    if (remaining != 0)
        throw unprintable();
    return places;
}

} // namespace TicketNumbers
