#pragma once
// 单值排除过滤: lines "mask:metric:value" without a "D"/"K" prefix. A line is violated when the
// metric over the masked positions (mask character k "Y" for the k-th smallest number) equals the
// value, so many lines exclude a scattered set of values no single range describes. Lines are
// counted in order and the count stops once it reaches the own tolerance.

#include "FilterCatalog.h"
#include "MaskedLineFilter.h"
#include "VqmFunc.h"

#include <QStringList>

#include <vector>

// One condition line as the filter read it.
struct TOneValDelSet
{
    QString Mask;
    int MetricId = -1; // -1: a name the metric table does not know (its value is always 0)
    int Value = 0;
};

class TOneValDelFilter : public TMaskedLineFilter<TOneValDelSet>
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TOneValDelFilter();

    // The metric names the window offers, in list order.
    static const QStringList &MetricNames();

    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    // A line without two ":" or whose value is not a decimal integer does not compile; an unknown
    // metric name is accepted (value 0).
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};
