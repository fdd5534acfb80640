#pragma once
// The session the windows reach, for tests of windows: the edition's lottery put into it, and the
// bets of its current bet file.

#include "AppGlobals.h"
#include "CurrentBets.h"
#include "QlcLottery.h"

inline void UseQlcLottery()
{
    AppSession() = QlcSession();
}

inline QStringList CurrentBets()
{
    return CurrentBets(AppSession());
}
