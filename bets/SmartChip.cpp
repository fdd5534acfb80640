#include "SmartChip.h"

#include "VqmFunc.h"
#include "VqmResult.h"
#include "dmLottery.h"
#include "unt_LotteryVar.h"

const QString &TSmartChip::GoldenWidths()
{
    static const QString widths = QStringLiteral("1,3,5,7");
    return widths;
}

QString TSmartChip::GoldenPick(const QString &issue, int draws, int count)
{
    return dmLottery->GoldenPick(AppSession().Lottery.LotteryID, issue, draws, GoldenWidths(), count, AppSession().Lottery.RuleA.CodeMax);
}

QString TSmartChip::SpiralPick(const QString &issue, bool withSpecial)
{
    const QString draw = dmLottery->GetResultBefore(AppSession().Lottery.LotteryID, issue, 1, withSpecial);
    if (draw.isEmpty())
        return QString();
    const TLotBaseRule &rule = AppSession().Lottery.RuleA;
    TArrByteArrChip grid;
    TVqmFunc::BuildSpiralGrid(rule.CodeMin, rule.CodeMax, grid);
    TLineCounts counts;
    TVqmFunc::GridLineCounts(TVqmResult::CodesToBytes(draw), grid, counts);
    return TVqmFunc::HotLineCodes(rule.CodeMin, rule.CodeMax, grid, counts);
}
