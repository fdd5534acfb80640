#pragma once
// The edition's lottery as the program-wide state holds it once shown: 七乐彩, one zone 01..30,
// 7 numbers per bet, big numbers from 16. For tests of code that reads CurLottery.

#include "unt_LotteryVar.h"

inline void UseQlcLottery()
{
    ResetLotteryVars();
    AppSession().Lottery.LotteryID = 1;
    AppSession().Lottery.CodeCountA = 7;
    AppSession().Lottery.RuleA.CodeMin = 1;
    AppSession().Lottery.RuleA.CodeMax = 30;
    AppSession().Lottery.RuleA.CodeCount = 7;
    AppSession().BigCodeMin = 16;
}

// The same lottery in a session of its own, for code that is handed the session.
inline TSession QlcSession()
{
    TSession session;
    session.Lottery.LotteryID = 1;
    session.Lottery.CodeCountA = 7;
    session.Lottery.RuleA.CodeMin = 1;
    session.Lottery.RuleA.CodeMax = 30;
    session.Lottery.RuleA.CodeCount = 7;
    session.BigCodeMin = 16;
    return session;
}
