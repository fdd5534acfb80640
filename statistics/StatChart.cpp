// The indicator charts: the value of every chart id per drawn issue, their statistics, the value
// table and the match table.
#include "StatChart.h"

#include "FastBet.h"
#include "FilterCatalog.h"
#include "StatRange.h"
#include "StrConv.h"
#include "VqmResult.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

constexpr int kHelpChart = 20000;

// The running statistics of the values taken.
class TValueStats
{
public:
    void Take(int u)
    {
        if (!m_previous) {
            m_previous = u;
        } else {
            m_change = std::abs(u - *m_previous);
            m_previous = u;
            if (!m_changeMax)
                m_changeMax = m_change;
            if (!m_changeMin)
                m_changeMin = m_change;
        }
        m_changeSum += m_change;
        m_valueSum += u;
        if (m_changeMin && m_changeMax) {
            m_changeMax = std::max(*m_changeMax, m_change);
            m_changeMin = std::min(*m_changeMin, m_change);
        }
        m_max = m_max ? std::max(*m_max, u) : u;
        m_min = m_min ? std::min(*m_min, u) : u;
    }
    void Extremes(TChartResult &r) const
    {
        r.StatMin = m_min.value_or(0);
        r.StatMax = m_max.value_or(0);
        r.ChangeMin = m_changeMin.value_or(0);
        r.ChangeMax = m_changeMax.value_or(0);
    }
    void Averages(TChartResult &r) const
    {
        r.StatAvg = r.DrawCount > 0 ? double(m_valueSum) / r.DrawCount : 0;
        r.ChangeAvg = r.DrawCount > 1 ? double(m_changeSum) / (r.DrawCount - 1) : 0;
    }

private:
    std::optional<int> m_previous;
    int m_change = 0;
    qint64 m_valueSum = 0;
    qint64 m_changeSum = 0;
    std::optional<int> m_changeMin;
    std::optional<int> m_changeMax;
    std::optional<int> m_min;
    std::optional<int> m_max;
};

// Each value of the walk into the rows of the output; a histogram counts by value and gets its
// rows once the walk is done.
void Record(TChartResult &r, std::map<int, int> &histogram, TChartOutput output, const TDrawnIssue &d,
            const QString &label, const QString &drawText, int u)
{
    switch (output) {
    case TChartOutput::Trend:
        r.Rows.push_back({label, u, {}, {}, false});
        break;
    case TChartOutput::Histogram:
        ++histogram[u];
        break;
    case TChartOutput::ValueTable:
        r.Rows.push_back({d.Issue.trimmed(), u, drawText, {}, false});
        break;
    }
}

// The number at 1-based position P of the draw; none beyond its numbers.
std::optional<int> NumberAt(const TByteArrayChip &x, int p)
{
    if (p < 1 || std::size_t(p) > x.size())
        return std::nullopt;
    return x[std::size_t(p - 1)];
}

} // namespace

bool ParseChartParam(int chartId, const QString &param, const TLotBaseRule &, TChartParam &out)
{
    out = TChartParam();
    if (chartId == 802) {
        // "[N,K]"
        const qsizetype comma = param.indexOf(u',');
        out.N = StrToInt(QStringView(param).mid(1, std::max<qsizetype>(comma - 1, 0)));
        out.PickCount = StrToInt(QStringView(param).mid(comma + 1, std::max<qsizetype>(param.size() - comma - 2, 0))) + 4;
    }
    return true;
}

bool ChartNeedsMissRows(int chartId)
{
    if (chartId == 501)
        return true;
    const std::unique_ptr<TFilterChart> chart = FilterCatalog::ChartOf(chartId);
    return chart && chart->NeedsMissRows();
}

TChartDraws ChartDrawsOf(const TDrawHistory &history, const TLotBaseRule &rule, const QString &from, const QString &to)
{
    TChartDraws in;
    in.Rule = rule;
    in.History = &history;
    std::tie(in.First, in.Last) = history.Range(from, to);
    if (history.HasMissRows())
        in.Misses = history.MissRows();
    return in;
}

TChartResult ComputeChart(int chartId, const QString &param, const QString &condition, TChartOutput output,
                          const TChartDraws &in)
{
    TChartResult r;
    TChartParam p;
    // A filter's chart computes its own values; the others are computed here.
    const std::unique_ptr<TFilterChart> filterChart = FilterCatalog::ChartOf(chartId);
    if (filterChart ? !filterChart->Read(param, in.Rule) : !ParseChartParam(chartId, param, in.Rule, p))
        return r;

    const TLotBaseRule &rule = in.Rule;
    const TKindMasks kinds = TVqmFunc::KindMasksFor((rule.CodeMin + rule.CodeMax + 1) / 2);
    const TPosMask mask = ParsePosMask(param);
    const QString goldenWidths = QStringLiteral("1,3,5,7");
    TValueStats stats;
    std::map<int, int> histogram;
    TArrInteger misses;
    TCodeCounts counts{};
    // The previous draw of the walk (601).
    TByteArrayChip previous;

    const std::vector<TDrawnIssue> &draws = in.History->Draws();
    for (std::size_t i = in.First; i < in.Last && i < draws.size(); ++i) {
        ++r.DrawCount;
        const TDrawnIssue &d = draws[i];
        const QString issue = d.Issue.trimmed();
        const QString label = IssueLabel(issue);
        const TMergedDraw merged = MergedDraw(d, rule);
        const QString &w = merged.text;
        const TByteArrayChip &x = merged.numbers;
        const TBetSpan span = TBetSpan::Of(x);
        const TFilterChartDraw step{*in.History, i, rule, in.Misses, x, w, param, condition};

        std::optional<int> u;
        std::optional<int> companion;
        if (chartId >= 1 && chartId <= 500) {
            u = param.isEmpty() ? TVqmFunc::MetricValue(chartId, span, kinds)
                                : TVqmFunc::MetricValueMasked(chartId, span, mask, kinds);
        } else if (chartId >= 1010 && chartId <= 1047) {
            const int family = (chartId - 1010) / 10;
            const int position = chartId == 1010 ? 1 : chartId - 1010 - 10 * family;
            const std::optional<int> v = position >= 1 && position <= 7 ? NumberAt(x, position) : std::nullopt;
            if (v) {
                switch (family) {
                case 0: u = *v; break;
                case 1: u = *v % 2; companion = *v; break;
                case 2: u = kinds.bigCodeMin > 0 ? *v / kinds.bigCodeMin : 0; companion = *v; break;
                case 3: u = InPrimeSet(*v) ? 1 : 0; companion = *v; break;
                default: break;
                }
            }
            if (chartId == 1010 && u && output == TChartOutput::Trend) {
                // Positions 2 and up on the further lines, at the draw's point.
                for (int pos = 2; pos <= 8; ++pos)
                    if (const std::optional<int> n = NumberAt(x, pos))
                        r.Companions[std::size_t(pos - 2)].push_back({int(r.Rows.size()), label, *n});
            }
        } else {
            switch (chartId) {
            case 501:
                step.MissesBefore(misses);
                u = TVqmFunc::MissTotal(misses, x, param);
                if (*u < 0) {
                    // A negative total ends the chart: nothing is shown and no average is taken.
                    stats.Extremes(r);
                    r.Rows.clear();
                    return r;
                }
                break;
            case 601:
                if (previous.empty())
                    previous = step.BaseNumbersBefore();
                u = TVqmFunc::SkewnessMasked(x, previous, param);
                previous = x;
                break;
            case 802: {
                in.History->Frequency(i, p.N, 1, counts);
                const QString codes = GoldenSectionPick(counts, goldenWidths, p.PickCount, rule.CodeMax);
                u = TVqmResult::HitCount(w, codes);
                companion = TVqmResult::CodeCount(codes);
                break;
            }
            case kHelpChart:
                if (in.HelpValue) {
                    u = in.HelpValue(x);
                    companion = u;
                }
                break;
            default:
                if (filterChart)
                    u = filterChart->Value(step, companion);
                else
                    u = 0; // an id without a value
                break;
            }
        }
        if (!u)
            continue; // a skipped draw: no point and no statistics, but one draw of the range
        if (companion && output == TChartOutput::Trend)
            r.Companions[0].push_back({int(r.Rows.size()), label, *companion});
        Record(r, histogram, output, d, label, w, *u);
        stats.Take(*u);
    }
    if (output == TChartOutput::Histogram)
        r.Rows = HistogramRows(histogram);
    stats.Extremes(r);
    stats.Averages(r);
    r.Shown = true;
    return r;
}

TArrStatRec HistogramRows(const std::map<int, int> &counts)
{
    TArrStatRec rows;
    if (counts.empty())
        return rows;
    const qint64 lo = counts.begin()->first;
    const qint64 hi = counts.rbegin()->first;
    const qint64 scale = hi - lo + 1;
    const bool fill = scale <= kMaxFilledScaleBars || scale <= 2 * qint64(counts.size());
    if (!fill) {
        for (const auto &[value, count] : counts)
            rows.push_back({QString::number(value), count, {}, {}, false});
        return rows;
    }
    rows.reserve(std::size_t(scale));
    auto next = counts.begin();
    for (qint64 v = lo; v <= hi; ++v) {
        int count = 0;
        if (next != counts.end() && next->first == v)
            count = (next++)->second;
        rows.push_back({QString::number(v), count, {}, {}, false});
    }
    return rows;
}

QString ChartLineName(int chartId, int line)
{
    // The number trend draws the numbers of positions 1 .. 8, one line each.
    if (chartId == 1010)
        return QStringLiteral("第%1位").arg(line + 1);
    if (line == 0)
        return QString();
    if (chartId > 1010 && chartId <= 1047)
        return QStringLiteral("号码");
    if (chartId == 551 || chartId == 802)
        return QStringLiteral("选出号码个数");
    return QStringLiteral("伴随值");
}

void BuildChartValueTable(const TChartResult &chart, const QString &condition, THtmlRows &rows)
{
    THtmlRows head;
    head << u"<tr><td width=\"99\" height=\"28\" bgcolor=\"#F1EDEE\" align=\"center\"><b>期  号</b></td>"
            u"<td bgcolor=\"#F1EDEE\" align=\"center\"><b>开奖号码</b></td>"
            u"<td bgcolor=\"#F1EDEE\" align=\"center\"><b>";
    head.Text(condition) << u"</b></td></tr>";
    const QString header = head.Take();

    rows.Reserve(qsizetype(chart.Rows.size()) * 140 + 2 * header.size() + 200);
    rows << header;
    for (const TStatRec &row : chart.Rows) {
        rows << u"<tr><td align=\"center\"><b>";
        rows.Text(row.Issue) << u"</b></td><td align=\"center\"><b>";
        rows.Text(row.DrawText) << u"</b></td><td align=\"center\"><b><font color=\"#000080\">";
        rows.Num(row.Value) << u"</font></b></td></tr>";
    }
    rows << header;
    rows << u"<tr><td height=\"25\" align=\"center\"><b><font color=\"#000080\">合   计</font></b></td>"
            u"<td align=\"center\" colspan=\"2\"><font color=\"#000080\">最小值：";
    rows.Num(chart.StatMin) << u"  最大值：";
    rows.Num(chart.StatMax) << u"  平均值：" << FormatFixed(chart.StatAvg, 2) << u"</font></td></tr>";
}

void BuildMatchTable(const TStatDraws &in, const TDrawMatch &match, const QString &condition, TArrStatRec &records,
                     THtmlRows &rows)
{
    records.clear();
    THtmlRows head;
    head << u"<tr><td width=\"99\" height=\"28\" bgcolor=\"#F1EDEE\" align=\"center\" nowrap=\"nowrap\"><b>期  号</b></td>"
            u"<td bgcolor=\"#F1EDEE\" align=\"center\" nowrap=\"nowrap\"><b>开奖号码</b></td>"
            u"<td bgcolor=\"#F1EDEE\" align=\"center\" nowrap=\"nowrap\"><b>号码特征</b></td>"
            u"<td bgcolor=\"#F1EDEE\" align=\"center\" nowrap=\"nowrap\"><b>";
    head.Text(condition) << u"</b></td></tr>";
    const QString header = head.Take();

    rows << header;
    int matched = 0;
    for (const TDrawnIssue &d : in.Draws) {
        // The base numbers only, as drawn.
        const TByteArrayChip &numbers = d.Numbers();
        if (!match)
            continue;
        TStatRec rec{d.Issue.trimmed(), 0, d.ResultA1, {}, false};
        rec.Matched = match(numbers, rec.Feature);
        matched += rec.Matched;
        rows << u"<tr><td align=\"center\"><b>";
        rows.Text(rec.Issue) << u"</b></td><td align=\"center\"><b>";
        rows.Text(rec.DrawText) << u"</b></td><td align=\"center\"  nowrap=\"nowrap\"><b><font color=\"#000080\">";
        rows.Text(rec.Feature) << u"</font></b></td>";
        if (rec.Matched)
            rows << u"<td align=\"center\"><b><font color=\"#000080\">匹配</font></b></td>";
        else
            rows << u"<td align=\"center\"><b><font color=\"red\">不匹配</font></b></td>";
        rows << u"</tr>";
        records.push_back(std::move(rec));
    }
    rows << header;
    const int count = int(records.size());
    // No draw in the range: the share is 0.
    const double share = count > 0 ? double(matched) / count * 100 : 0;
    rows << u" <tr align=\"center\"><td height=\"22\" nowrap=\"nowrap\"><b>合计</b></td>"
            u"<td colspan=\"3\" nowrap=\"nowrap\"><font color=\"#000080\">共计:";
    rows.Num(count) << u"个开奖结果, 其中有:";
    rows.Num(matched) << u" 个匹配, 匹配比率为:" << FormatFixed(share, 2) << u"%</font></td></tr>";
}
