#pragma once
// The smart pick: numbers of a lottery proposed from its draw history, either by the
// golden section of the numbers ranked by how often they and their neighbours were drawn, or as
// every number on a hot line of the previous draw on the spiral layout.

#include <QString>

class TdmLottery;
struct TLotteryInfo;

class TSmartChip
{
public:
    TSmartChip() = delete;

    // The window widths the golden pick ranks by.
    static const QString &GoldenWidths();
    // Count numbers per window width around the golden-section rank of zone A's numbers, counted
    // over the Draws draws of the lottery's history before Issue; the widths' picks united as a
    // code text.
    static QString GoldenPick(const QString &issue, int draws, int count, const TLotteryInfo &lottery,
                              TdmLottery &history);
    // Every number of zone A on a row or column of the spiral layout that holds two or more numbers
    // of the draw one issue before Issue (with its special number when WithSpecial), ascending;
    // empty when there is no such draw in the lottery's history. Raises EConvertError for a draw
    // that does not read.
    static QString SpiralPick(const QString &issue, bool withSpecial, const TLotteryInfo &lottery,
                              TdmLottery &history);
};
