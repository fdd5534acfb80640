#include "ResultDistribution.h"

#include "BetFile.h"
#include "FileIO.h"
#include "HtmlRows.h"
#include "SingleBetReader.h"
#include "StatPage.h"
#include "StrConv.h"

#include <QFileInfo>

#include <algorithm>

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
            // Room for every value a bet of this system usually gives (sums of up to 8 of 60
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

} // namespace

const QStringList &DistributionMetricNames()
{
    return TVqmFunc::FeatureMetricNames();
}

std::optional<TValueDistribution> CountDistribution(const TBetSource &bets, int metricId, TPosMask mask,
                                                    const TKindMasks &kinds)
{
    if (QFileInfo(bets.File).size() == 0)
        return std::nullopt;
    TSingleBetReader reader;
    if (!reader.Open(bets))
        throw FileIO::EFileError(reader.LastError());
    TValueCounter counter;
    // A compound record counts as the single bets it stands for, each with its own value.
    qint64 count = 0;
    const bool read = reader.ForEach([&](const TSingleBet &bet) {
        ++count;
        if (bet.valid)
            counter.Add(TVqmFunc::MetricValueMasked(metricId, bet.bet->Span(), mask, kinds));
    });
    if (!read)
        throw FileIO::EFileError(reader.LastError());
    return counter.Take(count);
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
