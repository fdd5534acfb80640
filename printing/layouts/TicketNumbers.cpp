#include "TicketNumbers.h"

#include "qzPrinters.h"
#include "unt_PrintBase.h"
#include "StrConv.h"

#include <QStringList>

namespace TicketNumbers {

QList<int> OfText(const QString &text)
{
    QList<int> numbers;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        numbers << StrToInt(part);
    return numbers;
}

QList<int> Denominations(const QString &commaList)
{
    QList<int> values;
    for (const QString &part : commaList.split(QLatin1Char(','))) {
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
