#include "Filter_Comm.h"

#include "SampleFit.h"


bool TCommFilter::Prepare(const TFilterContext &context)
{
    m_kinds = TVqmFunc::KindMasksFor(context.BigCodeMin);
    return TCommFilterBase::Prepare(context);
}

int TCommFilter::CalcBet(const TBetView &bet)
{
    if (m_batchFor != ItemsRead()) {
        std::vector<int> ids;
        for (const TCommItem &item : Items)
            ids.push_back(item.ItemIndex);
        m_batch = TMetricBatch(std::move(ids), m_kinds);
        m_values.assign(Items.size(), 0);
        m_batchFor = ItemsRead();
    }
    m_batch.Values(bet.bet, m_values.data());
    // Every value is at hand, so the items are counted without a branch on the bet.
    int count = 0;
    bool rejected = false;
    for (size_t i = 0; i < Items.size(); ++i) {
        const TCommItem &item = Items[i];
        const int v = m_values[i];
        const int out = int(v < item.ItemMin) | int(v > item.ItemMax); // OutOfRange, as a number
        count += out;
        rejected |= (out & int(!item.ItemTolerant)) != 0;
    }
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
    Condition = lines.join(QStringLiteral("\r\n"));
    if (!ParseItems())
        return 0;
    TSampleFit fit;
    fit.Value = [this](int line, const TBetView &bet) { return std::optional<int>(IndicatorValue(line, bet)); };
    return FitLinesToSample(lines, 0, std::min(lines.size(), qsizetype(Items.size())), sample, fit);
}
