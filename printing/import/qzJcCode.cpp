/*
 * Reads jingcai "|" bet lines into RJcCode records. JcCodeFromLine resets the record, reads the
 * multiplier and pass, then reads each comma-separated match through JcMatchFromText, rejecting
 * the line at the first match that fails or yields no weekday.
 */
#include "qzJcCode.h"

#include "DelimitedText.h"
#include "StrConv.h"
#include "unt_ShareFunc.h"

#include <QDate>

namespace qzJcCode {

bool JcCodeFromLine(const QString &line, RJcCode &code)
{
    code = RJcCode();
    const QStringList items = DelimitedText::Split(line, QLatin1Char('|'));
    // Fields beyond the fourth are not read.
    if (items.size() < 4)
        return false;
    const std::optional<int> multiplier = TryStrToInt(items[3]);
    if (!multiplier)
        return false;
    code.Multiplier = *multiplier;
    code.Play = items[0];
    if (!JcPassFromText(items[2], code.PassM, code.PassN))
        return false;
    for (const QString &text : DelimitedText::Split(items[1], QLatin1Char(','))) {
        RCode match;
        match.Play = code.Play;
        // A match without a weekday would print on no weekday box: such a line is not a bet.
        if (!JcMatchFromText(text, match) || match.Weekday == 0)
            return false;
        code.Matches << match;
    }
    return true;
}

bool JcPassFromText(const QString &text, int &passM, int &passN)
{
    passM = 0;
    passN = 0;
    // Only a pair whose parts are not integers fails; any other text returns true with 0 and 0.
    return DelimitedText::ReadPass(text, passM, passN) != DelimitedText::TPassRead::NotIntegers;
}

bool JcMatchFromText(const QString &text, RCode &code)
{
    const QString eq = QStringLiteral("=");
    code.Codes = DelimitedText::Split(TShareFunc::TextAfter(text, eq), QLatin1Char('/'));
    QString id = TShareFunc::TextBefore(text, eq).trimmed();
    if (id.contains(QLatin1Char('-'))) {
        code.Play = TShareFunc::TextAfter(id, QStringLiteral("-")).trimmed();
        id = TShareFunc::TextBefore(id, QStringLiteral("-")).trimmed();
    }
    // The three characters after the six date digits are the match number, so an id ending "001"
    // gives 1.
    const std::optional<int> number = TryStrToInt(id.mid(6, 3));
    if (!number)
        return false;
    code.Number = *number;
    // The first six characters are read as yymmdd with "20" in front. An invalid date gives
    // weekday 0 instead of failing here; JcCodeFromLine rejects it.
    const QDate date = QDate::fromString(QStringLiteral("20") + id.left(2) + QLatin1Char('-') + id.mid(2, 2)
                                             + QLatin1Char('-') + id.mid(4, 2),
                                         QStringLiteral("yyyy-MM-dd"));
    code.Weekday = date.isValid() ? date.dayOfWeek() : 0;
    return true;
}

} // namespace qzJcCode
