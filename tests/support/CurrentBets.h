#pragma once
// The bets of the current bet file, trimmed, in file order. Header-only; for tests that link the
// bets library.

#include "VqmResult.h"
#include "unt_LotteryVar.h"

#include <QStringList>

inline QStringList CurrentBets()
{
    QStringList bets;
    TVqmResult::LoadResultList(AppSession().WorkFiles[wfCurTZ], bets, false);
    for (QString &b : bets)
        b = b.trimmed();
    return bets;
}
