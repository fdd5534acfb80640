#include "Filter_Comm.h"


bool TCommFilter::Prepare(const TFilterContext &context)
{
    m_kinds = TVqmFunc::KindMasksFor(context.BigCodeMin);
    return TCommFilterBase::Prepare(context);
}

int TCommFilter::CalcBet(const TBetView &bet)
{
    int count = 0;
    for (const TCommItem &item : Items) {
        if (!item.OutOfRange(TVqmFunc::MetricValue(item.ItemIndex, bet.bet, m_kinds)))
            continue;
        if (!item.ItemTolerant)
            return kScoreReject;
        ++count;
    }
    return count;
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
    const qsizetype samples = std::min<qsizetype>(qsizetype(sample.Bets.size()), sample.Samples.size());
    // Decoded in place (a bet view points into its own object); a line that is no bet is left out.
    std::vector<std::unique_ptr<TBetText>> bets;
    bets.reserve(size_t(samples));
    for (qsizetype j = 0; j < samples; ++j) {
        auto bet = std::make_unique<TBetText>(TBatFltSet::ZoneA(sample.Samples[j]));
        if (bet->IsValid() && bet->View().bet.len > 0)
            bets.push_back(std::move(bet));
    }
    int rewritten = 0;
    for (qsizetype i = 0; i < lines.size() && i < qsizetype(Items.size()); ++i) {
        // Values 0..315 as a rule; larger values widen the histogram, negative ones are left out.
        TArrInteger histogram(316, 0);
        for (const auto &bet : bets) {
            const int v = IndicatorValue(int(i), bet->View());
            if (v < 0)
                continue;
            if (size_t(v) >= histogram.size())
                histogram.resize(size_t(v) + 1, 0);
            ++histogram[size_t(v)];
        }
        QString range;
        TCPBaseFunc::CoreRange(histogram, 0, sample.OverlayRate, range);
        if (range.isEmpty())
            continue;
        const qsizetype colon = lines[i].indexOf(QLatin1Char(':'));
        lines[i] = lines[i].left(colon + 1) + range;
        ++rewritten;
    }
    return rewritten;
}
