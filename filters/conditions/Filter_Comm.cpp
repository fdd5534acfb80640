/*
 * Runs the common filter's whole-bet metric items. Prepare fixes the number kinds from the
 * lottery's big-number start and lets the base read the items. CalcBet scores through a batch
 * built from those items. Debug and FitToSample measure each item one at a time with
 * IndicatorValue, under the same kinds.
 */
#include "Filter_Comm.h"

#include "SampleFit.h"

bool TCommFilter::Prepare(const TFilterContext &context)
{
    // Set first, so the kinds are already current when the base Prepare runs.
    m_kinds = TVqmFunc::KindMasksFor(context.BigCodeMin);
    return TCommFilterBase::Prepare(context);
}

int TCommFilter::CalcBet(const TBetView &bet)
{
    // m_batchFor starts at −1, so the first bet builds the batch; after that it is rebuilt only
    // when the items have been read again. Tolerant items get hard 0 and all others get 1.
    if (m_batchFor != ItemsRead()) {
        std::vector<int> ids, lo, hi;
        std::vector<unsigned char> hard;
        for (const TCommItem &item : Items) {
            ids.push_back(item.ItemIndex);
            lo.push_back(item.ItemMin);
            hi.push_back(item.ItemMax);
            hard.push_back(item.ItemTolerant ? 0 : 1);
        }
        m_batch = TMetricBatch(std::move(ids), m_kinds);
        m_batch.SetRanges(lo.data(), hi.data(), hard.data());
        m_batchFor = ItemsRead();
    }
    // The ranges are checked as the values are found: no branch on the bet, no copy of the values.
    bool rejected = false;
    const int count = m_batch.CountOutside(bet.bet, rejected);
    // A flagged rejection overrides the count of items that lie out of range.
    return rejected ? kScoreReject : count;
}

int TCommFilter::IndicatorValue(int item, const TBetView &bet)
{
    return TVqmFunc::MetricValue(Items[size_t(item)].ItemIndex, bet.bet, m_kinds);
}

int TCommFilter::IndicatorIndex(const QString &name)
{
    return TVqmFunc::MetricIdByName(name);
}

void TCommFilter::Debug(const QString &bet, bool showAll, TDebugResult &r)
{
    TCommFilterBase::Debug(bet, showAll, r);
    const TBetText text(bet);
    for (size_t i = 0; i < Items.size(); ++i) {
        // Item i is shown beside condition line i; Lines.value gives an empty text when there are
        // fewer lines than items.
        const int value = IndicatorValue(int(i), text.View());
        const bool violated = Items[i].OutOfRange(value);
        if (violated)
            ++r.Own;
        if (showAll || violated)
            r.Rows.push_back({Lines.value(qsizetype(i)), QString::number(value), violated ? 1 : 0});
    }
}

int TCommFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    // The lines become the condition so that ParseItems reads them; a failed read fits nothing and
    // returns 0.
    Condition = lines.join(QStringLiteral("\r\n"));
    if (!ParseItems())
        return 0;
    if (m_fitContext)
        m_kinds = TVqmFunc::KindMasksFor(m_fitContext->BigCodeMin);
    TSampleFit fit;
    fit.Value = [this](int line, const TBetView &bet) { return std::optional<int>(IndicatorValue(line, bet)); };
    // Only as many lines as there are items are fitted, starting from the first line.
    return FitLinesToSample(lines, 0, std::min(lines.size(), qsizetype(Items.size())), sample, fit);
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TCommFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("常用过滤"),
                                    .Order = 1,
                                    .Panel = {}, // not on the filter panel
                                    .Create = MakeFilter<TCommFilter>,
                                    .Common = true};
    return d;
}

namespace {

const TFilterRegistration kCommFilterRegistration(TCommFilter::Descriptor);

} // namespace
