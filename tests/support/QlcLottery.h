#pragma once
// The edition's lottery as the program-wide state holds it once shown: 七乐彩, one zone 01..30,
// 7 numbers per bet, big numbers from 16. For tests of code that reads CurLottery.

#include "unt_LotteryVar.h"

inline void UseQlcLottery()
{
    ResetLotteryVars();
    CurLottery.LotteryID = 1;
    CurLottery.CodeCountA = 7;
    CurLottery.RuleA.CodeMin = 1;
    CurLottery.RuleA.CodeMax = 30;
    CurLottery.RuleA.CodeCount = 7;
    BigCodeMin = 16;
}
