#pragma once
// Names the marks a recording page holds by the layout boxes they lie on.

#include "LayoutFixture.h"
#include "unt_Share_LotteryPrint.h"

// The page's calls with every mark that lies on a box of Layout named "section/key" instead (the
// fixture's boxes lie at distinct positions); other calls stay as they are.
inline QStringList MarkedBoxes(const TIniTextLayout &layout, const QStringList &calls)
{
    QHash<QString, QString> boxAt;
    for (auto it = layout.Values.cbegin(); it != layout.Values.cend(); ++it) {
        double x = 0;
        double y = 0;
        if (TCPShareFunc::ParseXY(it.value(), x, y))
            boxAt.insert(QStringLiteral("%1,%2").arg(x).arg(y), it.key());
    }
    QStringList named;
    for (const QString &call : calls) {
        const QStringList parts = call.split(QLatin1Char(' '));
        named << (parts.size() > 1 && parts[0] == QLatin1String("rect") ? boxAt.value(parts[1], call) : call);
    }
    return named;
}

// "Section/" before each key.
inline QStringList Boxes(const QString &section, const QStringList &keys)
{
    QStringList named;
    for (const QString &key : keys)
        named << section + QLatin1Char('/') + key;
    return named;
}
