#pragma once
// The edition's lottery: 七乐彩, one zone 01..30, 7 numbers per bet, big numbers from 16. Logic
// tests take it as a value or a session of their own.

#include "Session.h"

inline TLotteryInfo QlcLottery()
{
    TLotteryInfo lottery;
    lottery.LotteryID = 1;
    lottery.CodeCountA = 7;
    lottery.RuleA.CodeMin = 1;
    lottery.RuleA.CodeMax = 30;
    lottery.RuleA.CodeCount = 7;
    return lottery;
}

// A fresh session showing the lottery (its work files not yet made full paths).
inline TSession QlcSession()
{
    TSession session;
    session.Lottery = QlcLottery();
    session.BigCodeMin = 16;
    return session;
}
