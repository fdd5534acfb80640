#pragma once
// The common filter of this edition (常用过滤): each item is a whole-bet feature metric, named as
// in the metric table, with its range.

#include "CommFilterBase.h"
#include "FilterCatalog.h"
#include "VqmFunc.h"

class TCommFilter : public TCommFilterBase
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    // The number kinds of the context's lottery, then the items.
    bool Prepare(const TFilterContext &context) override;
    int CalcBet(const TBetView &bet) override;
    // One row per item (every item with ShowAll, else the violated ones); tolerance plays no part.
    void Debug(const QString &bet, bool showAll, TDebugResult &r) override;
    // Every line is an item: its range becomes the narrowest one that holds the sample's share.
    // The number kinds are those of the context fitted against, else of the last Prepare.
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    int IndicatorValue(int item, const TBetView &bet) override;
    int IndicatorIndex(const QString &name) override;

private:
    // Big numbers from 16 until a lottery is prepared (or fitted) against.
    TKindMasks m_kinds = TVqmFunc::KindMasksFor(16);
    // The items' metrics, computed together for each bet; rebuilt when the items were read again.
    TMetricBatch m_batch;
    int m_batchFor = -1; // ItemsRead() when m_batch was built
};
