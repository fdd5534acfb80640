#pragma once
// The bets of the session's current bet file, trimmed, in file order. Header-only; for tests that link the bets library.

#include "Session.h"
#include "VqmResult.h"

#include <QStringList>

inline QStringList CurrentBets(const TSession &session)
{
    QStringList bets;
    TVqmResult::LoadResultList(session.WorkFiles[wfCurTZ], bets, false, session.Lottery);
    for (QString &b : bets)
        b = b.trimmed();
    return bets;
}
