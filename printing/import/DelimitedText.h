#pragma once
// The one splitting rule of the match-bet lines: an item ends at the separator only, so a note
// such as "A 001" stays one field; leading and trailing blanks of an item are dropped and double
// quotes group (a doubled quote inside stands for one). An empty or blank text has no items; a
// separator at the end adds an empty item.

#include "StrConv.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace DelimitedText {

inline bool IsBlank(QChar c, QChar sep)
{
    return c != sep && c.unicode() <= u' ';
}

inline QStringList Split(const QString &text, QChar sep)
{
    QStringList items;
    if (text.trimmed().isEmpty())
        return items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && IsBlank(text[i], sep))
            ++i;
        QString item;
        if (i < n && text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        }
        while (i < n && text[i] != sep)
            item += text[i++];
        items << item.trimmed();
        if (i >= n)
            break;
        ++i; // the separator; one at the very end still opens an (empty) item
    }
    return items;
}

// A pass type "m*n": whether Text splits at "*" into two items, and whether both are integers.
enum class TPassRead { NotAPair, Read, NotIntegers };
inline TPassRead ReadPass(const QString &text, int &passM, int &passN)
{
    const QStringList parts = Split(text, QLatin1Char('*'));
    if (parts.size() != 2)
        return TPassRead::NotAPair;
    const std::optional<int> m = TryStrToInt(parts[0]);
    const std::optional<int> n = TryStrToInt(parts[1]);
    if (!m || !n)
        return TPassRead::NotIntegers;
    passM = *m;
    passN = *n;
    return TPassRead::Read;
}

} // namespace DelimitedText
