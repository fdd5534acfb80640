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
    if (items.size() < 4)
        return false;
    code.Multiplier = StrToInt(items[3]);
    code.Play = items[0];
    JcPassFromText(items[2], code.PassM, code.PassN);
    bool datesValid = true;
    for (const QString &text : DelimitedText::Split(items[1], QLatin1Char(','))) {
        RCode match;
        match.Play = code.Play;
        JcMatchFromText(text, match);
        datesValid = datesValid && match.Weekday != 0;
        code.Matches << match;
    }
    // A match without a weekday would print on no weekday box: such a line is not a bet.
    return datesValid;
}

void JcPassFromText(const QString &text, int &passM, int &passN)
{
    passM = 0;
    passN = 0;
    const QStringList parts = DelimitedText::Split(text, QLatin1Char('*'));
    if (parts.size() != 2)
        return;
    passM = StrToInt(parts[0]);
    passN = StrToInt(parts[1]);
}

void JcMatchFromText(const QString &text, RCode &code)
{
    const QString eq = QStringLiteral("=");
    code.Codes = DelimitedText::Split(TShareFunc::TextAfter(text, eq), QLatin1Char('/'));
    QString id = TShareFunc::TextBefore(text, eq).trimmed();
    if (id.contains(QLatin1Char('-'))) {
        code.Play = TShareFunc::TextAfter(id, QStringLiteral("-")).trimmed();
        id = TShareFunc::TextBefore(id, QStringLiteral("-")).trimmed();
    }
    code.Number = StrToInt(id.mid(6, 3));
    const QDate date = QDate::fromString(QStringLiteral("20") + id.left(2) + QLatin1Char('-') + id.mid(2, 2)
                                             + QLatin1Char('-') + id.mid(4, 2),
                                         QStringLiteral("yyyy-MM-dd"));
    code.Weekday = date.isValid() ? date.dayOfWeek() : 0;
}

} // namespace qzJcCode
