#pragma once
// How the bets of a bet file spread over the values of one feature metric ("投注结果分布"): for
// every value from the smallest to the largest that occurs, how many bets have it, as bar values
// and as three HTML table rows filled into the page template "Soft/StatMod2.htm".

#include "FastBet.h"
#include "VqmFunc.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

struct TBetSource;

// The metric pages of the distribution window, in page order.
const QStringList &DistributionMetricNames();

struct TValueDistribution
{
    qint64 BetCount = 0; // single bets of the bet file, counted or not
    int MinValue = 0;    // the smallest and largest value met; MinValue > MaxValue when none was
    int MaxValue = -1;
    std::vector<qint64> Counts; // bets of value v at Counts[v − MinValue]

    bool Empty() const { return MinValue > MaxValue; }
    qint64 CountOf(int value) const
    {
        return value < MinValue || value > MaxValue ? 0 : Counts[size_t(value - MinValue)];
    }
};

// Counts the single bets of a bet file by the value of metric Id over the positions Mask selects, a
// compound record as each of the bets it stands for (by the numbers per bet of its lengths). The counts
// cover whatever values occur (a masked metric over no position). A bet that is not made of
// numbers 1..60 is passed over but stays in BetCount. Nothing when
// the file is missing or empty (no bets yet). Raises FileIO::EFileError when the file cannot be
// read or its header does not describe it.
std::optional<TValueDistribution> CountDistribution(const TBetSource &bets, int metricId, TPosMask mask,
                                                    const TKindMasks &kinds);

// The head row (values, "合计"), the count row ("结果注数", the bet count) and the share row
// ("百分比(%)", two decimals, "100.00"), one after another.
QString BuildDistributionRows(const QString &metricName, const TValueDistribution &distribution);

// The page: the template with the caption, the rows and the time Now ("2009-03-05 14:07:09") at
// the first "#caption#", "#content#" and "#updatetime#" of the template.
QString FillDistributionPage(const QString &templateText, const QString &caption, const QString &rows,
                             const QDateTime &now);
