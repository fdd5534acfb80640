#include "BetListTools.h"

#include "unt_VqmShare.h"

bool ReplaceSpecialCodes(QStringList &bets, const QList<int> &rows, const QStringList &codes, bool cyclic)
{
    if (cyclic && codes.isEmpty())
        return false;
    const QString all = codes.join(u' ');
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const int row = rows.at(k);
        if (row < 0 || row >= bets.size())
            continue;
        QString front, back;
        if (!TVqmShare::SplitRedBlue(bets.at(row), front, back))
            continue;
        bets[row] = TVqmShare::JoinRedBlue(front, cyclic ? codes.at(k % codes.size()) : all);
    }
    return true;
}
