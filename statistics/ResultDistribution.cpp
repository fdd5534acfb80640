#include "ResultDistribution.h"

#include "BetFile.h"
#include "CompoundRecords.h"
#include "FileIO.h"
#include "HtmlRows.h"
#include "StatPage.h"
#include "StrConv.h"

#include <QFileInfo>

#include <algorithm>
#include <type_traits>

namespace {

// Counts per value over a window of values that grows to take any value met; the window moves
// seldom, so the count of a bet is one compare and one increment.
class TValueCounter
{
public:
    // Inline in each loop that counts, where a call per bet would cost as much as the count.
    [[gnu::always_inline]] void Add(int value)
    {
        const qint64 at = qint64(value) - m_base;
        if (at >= 0 && at < qint64(m_counts.size())) {
            ++m_counts[size_t(at)];
        } else {
            Grow(value);
            ++m_counts[size_t(value - m_base)];
        }
        if (!m_any || value < m_min)
            m_min = value;
        if (!m_any || value > m_max)
            m_max = value;
        m_any = true;
    }

    TValueDistribution Take(qint64 betCount) const
    {
        TValueDistribution d;
        d.BetCount = betCount;
        if (!m_any)
            return d;
        d.MinValue = m_min;
        d.MaxValue = m_max;
        d.Counts.assign(m_counts.begin() + (m_min - m_base), m_counts.begin() + (m_max - m_base) + 1);
        return d;
    }

private:
    void Grow(int value)
    {
        if (m_counts.empty()) {
            // Room for every value a bet of this system usually gives (sums of up to 7 of 60
            // numbers, negative masked gaps) before the window ever moves.
            m_base = std::min(value, -64);
            m_counts.assign(size_t(std::max(value, 511) - m_base + 1), 0);
            return;
        }
        // At least twice as wide, towards the value.
        const int width = int(m_counts.size());
        const int lo = value < m_base ? std::min(value, m_base - width) : m_base;
        const int hi = value >= m_base + width ? std::max(value, m_base + 2 * width - 1) : m_base + width - 1;
        std::vector<qint64> wider(size_t(hi - lo + 1), 0);
        std::copy(m_counts.begin(), m_counts.end(), wider.begin() + (m_base - lo));
        m_counts = std::move(wider);
        m_base = lo;
    }

    std::vector<qint64> m_counts;
    int m_base = 0;
    int m_min = 0;
    int m_max = 0;
    bool m_any = false;
};

// The values of the single bets of a record that may be a compound one counted; returns how many
// single bets it stands for. Out of line, so that the loop over the records stays as it was.
[[gnu::noinline, gnu::cold]] qint64 CountSingles(TValueCounter &counter, const TCompoundRecords &compounds,
                                                 const char *record, int metricId, TPosMask mask,
                                                 const TKindMasks &kinds)
{
    const auto add = [&](const TFastBet &bet) {
        if (bet.len > 0) // a bet of numbers 1..60
            counter.Add(TVqmFunc::MetricValueMasked(metricId, bet.Span(), mask, kinds));
    };
    if (compounds.Singles(record) <= 1) {
        TFastBet bet;
        TFastBet::Decode(record, compounds.recordLength, bet);
        add(bet);
        return 1;
    }
    return compounds.ForEach(record, [&](const char *, const TFastBet &single) {
        add(single);
        return true;
    });
}

} // namespace

const QStringList &DistributionMetricNames()
{
    return TVqmFunc::FeatureMetricNames();
}

std::optional<TValueDistribution> CountDistribution(const QString &betFile, const TBetRecordLengths &lengths,
                                                    int metricId, TPosMask mask, const TKindMasks &kinds)
{
    if (QFileInfo(betFile).size() == 0)
        return std::nullopt;
    TBetFileReader reader;
    if (!reader.Open(betFile, lengths))
        throw FileIO::EFileError(reader.LastError());
    TValueCounter counter;
    // A compound record counts as the single bets it stands for, each with its own value.
    const TCompoundRecords compounds = TCompoundRecords::Of(lengths.Bets, reader.RecordLength());
    qint64 bets = reader.RecordCount();
    // Records too short for a compound bet are read without asking.
    const auto count = [&](auto possible) {
        TBetBlock block;
        while (reader.NextBlock(block))
            for (int i = 0; i < block.count; ++i) {
                if (decltype(possible)::value && compounds.MayBe(block.bets[i])) [[unlikely]]
                    bets += CountSingles(counter, compounds, block.Record(i), metricId, mask, kinds) - 1;
                else if (block.valid[i])
                    counter.Add(TVqmFunc::MetricValueMasked(metricId, block.bets[i].Span(), mask, kinds));
            }
    };
    compounds.possible ? count(std::true_type()) : count(std::false_type());
    if (!reader.LastError().isEmpty())
        throw FileIO::EFileError(reader.LastError());
    return counter.Take(bets);
}

QString BuildDistributionRows(const QString &metricName, const TValueDistribution &d)
{
    THtmlRows rows;
    rows << u"<tr align=\"center\"><td nowrap><b>";
    rows.Text(metricName) << u"</b></td>";
    for (int v = d.MinValue; v <= d.MaxValue; ++v) {
        rows << u"<td>";
        rows.Num(v) << u"</td>";
    }
    rows << u"<td nowrap>合计</td></tr>";

    rows << u"<tr align=\"center\"><td nowrap><b>结果注数</b></td>";
    for (int v = d.MinValue; v <= d.MaxValue; ++v) {
        rows << u"<td>";
        rows.Num(d.CountOf(v)) << u"</td>";
    }
    rows << u"<td nowrap>";
    rows.Num(d.BetCount) << u"</td></tr>";

    rows << u"<tr align=\"center\"><td nowrap><b>百分比(%)</b></td>";
    for (int v = d.MinValue; v <= d.MaxValue; ++v)
        rows << u"<td>" << FormatFixed(double(d.CountOf(v)) * 100 / double(d.BetCount), 2) << u"</td>";
    rows << u"<td nowrap>100.00</td></tr>";
    return rows.Take();
}

QString FillDistributionPage(const QString &templateText, const QString &caption, const QString &rows,
                             const QDateTime &now)
{
    static const QString kUpdateTime = QStringLiteral("#updatetime#");
    TStatTemplate page = SplitStatTemplate(templateText, caption);
    const QString time = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The first place in the template itself, before the rows or after them.
    if (const qsizetype at = page.Head.indexOf(kUpdateTime); at >= 0)
        page.Head.replace(at, kUpdateTime.size(), time);
    else if (const qsizetype after = page.Tail.indexOf(kUpdateTime); after >= 0)
        page.Tail.replace(after, kUpdateTime.size(), time);
    return page.HasContent ? page.Head + rows + page.Tail : page.Head;
}
