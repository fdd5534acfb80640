/*
 * Gives the built-in work file names in TWorkFile order and sets the zone-A midpoint when a
 * lottery is shown.
 */
#include "Session.h"

const TWorkFiles &InitialWorkFiles()
{
    // Entries follow the TWorkFile indexes, ten in all to fill the array.
    static const TWorkFiles files = {
        QStringLiteral("~TempTZ.vqm"), QStringLiteral("~TempTZ2.vqm"), QStringLiteral("~CurTZ.vqm"),
        QStringLiteral("~FltTZ.vqm"),  QStringLiteral("LastProj.tmp"), QStringLiteral("LastBat.tmp"),
        QStringLiteral("LastBB.tmp"),  QStringLiteral("~FltCheck.htm"), QStringLiteral("data\\ZCMTSet.mtm"),
        QStringLiteral("user\\"),
    };
    return files;
}

void TSession::ShowLottery(const TLotteryInfo &info)
{
    // Integer division: CodeMin 1 and CodeMax 33 give (1 + 33 + 1) / 2 = 17.
    BigCodeMin = (info.RuleA.CodeMin + info.RuleA.CodeMax + 1) / 2;
}
