#pragma once
// The bets of the session's current bet file (the program-wide one when none is given), trimmed,
// in file order. Header-only; for tests that link the bets library.

#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QStringList>

inline QStringList CurrentBets(const TSession &session)
{
    QStringList bets;
    TVqmResult::LoadResultList(session.WorkFiles[wfCurTZ], bets, false, session.Lottery);
    for (QString &b : bets)
        b = b.trimmed();
    return bets;
}

inline QStringList CurrentBets()
{
    return CurrentBets(AppSession());
}
