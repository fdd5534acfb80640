/*
 * Proposes numbers from a lottery's draw history. GoldenPick passes the fixed widths "1,3,5,7" and
 * zone A's largest number to the history object's own golden pick. SpiralPick lays zone A on a
 * spiral grid, counts the previous draw's numbers on each line and returns the numbers of the hot
 * lines.
 */
#include "SmartChip.h"

#include "VqmFunc.h"
#include "VqmResult.h"
#include "LotteryRecords.h"
#include "dmLottery.h"

const QString &TSmartChip::GoldenWidths()
{
    static const QString widths = QStringLiteral("1,3,5,7");
    return widths;
}

QString TSmartChip::GoldenPick(const QString &issue, int draws, int count, const TLotteryInfo &lottery,
                               TdmLottery &history)
{
    return history.GoldenPick(lottery.LotteryID, issue, draws, GoldenWidths(), count, lottery.RuleA.CodeMax);
}

QString TSmartChip::SpiralPick(const QString &issue, bool withSpecial, const TLotteryInfo &lottery,
                               TdmLottery &history)
{
    const QString draw = history.GetResultBefore(lottery.LotteryID, issue, 1, withSpecial);
    // With no earlier draw the result is empty, and no grid is built.
    if (draw.isEmpty())
        return QString();
    const TLotBaseRule &rule = lottery.RuleA;
    TArrByteArrChip grid;
    TVqmFunc::BuildSpiralGrid(rule.CodeMin, rule.CodeMax, grid);
    TLineCounts counts;
    TVqmFunc::GridLineCounts(TVqmResult::CodesToBytes(draw), grid, counts);
    return TVqmFunc::HotLineCodes(rule.CodeMin, rule.CodeMax, grid, counts);
}
