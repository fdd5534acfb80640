#pragma once
// The entries of a settings store grown as an account's grows: 300 of them fill 14 pages of 4096
// bytes, as the stores the users sent in.

#include "DbIni.h"

#include <QList>
#include <QString>

// Count entries of the logical file Name, twenty to a section, each value of 60 characters.
inline QList<TIniRow> SettingRows(const QString &name, int count = 300)
{
    QList<TIniRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append({name, QStringLiteral("section%1").arg(i / 20), QStringLiteral("key%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("%1").arg(i, 60, 10, QLatin1Char('v'))});
    return rows;
}
