// The indicator charts: the value of every chart id per drawn issue, their statistics, the value
// table and the match table.
#include "StatChart.h"

#include "FastBet.h"
#include "StrConv.h"
#include "VqmResult.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

constexpr int kMaxNumber = 60;
constexpr int kHelpChart = 20000;

// The text before the first Sep; empty without one, so that a missing separator reads as a number
// that is not there.
QStringView Before(QStringView text, QChar sep)
{
    const qsizetype at = text.indexOf(sep);
    return at < 0 ? QStringView() : text.left(at);
}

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

// Each value of the walk into the rows of the output.
void Record(TChartResult &r, TChartOutput output, const TDrawnIssue &d, const QString &label, const QString &drawText,
            int u)
{
    switch (output) {
    case TChartOutput::Trend:
        r.Rows.push_back({label, u, {}, {}, false});
        break;
    case TChartOutput::Histogram: {
        // Rows in text order of their value, as the chart has always listed them ("10" before "9").
        const QString text = QString::number(u);
        auto at = std::find_if(r.Rows.begin(), r.Rows.end(), [&](const TStatRec &row) { return row.Issue >= text; });
        if (at != r.Rows.end() && at->Issue == text)
            ++at->Value;
        else
            r.Rows.insert(at, {text, 1, {}, {}, false});
        break;
    }
    case TChartOutput::ValueTable:
        r.Rows.push_back({d.Issue.trimmed(), u, drawText, {}, false});
        break;
    }
}

// The misses before a draw: the LotteryStat row of the issue before it, zeros when that issue
// has no draw or no row (a stored NULL counts 0). Values[n − 1] is number n.
void MissesBefore(const TChartDraws &in, std::size_t i, TArrInteger &values)
{
    values.assign(kMaxNumber, 0);
    const TDrawnIssue &d = in.History->Draws()[i];
    if (!d.PrevRowDrawn || i == 0 || i - 1 >= in.Misses.size() || !in.Misses[i - 1].Present)
        return;
    const TMissRow &row = in.Misses[i - 1];
    for (int n = std::max(in.Rule.CodeMin, 1); n <= std::min(in.Rule.CodeMax, kMaxNumber); ++n)
        values[n - 1] = row.Miss[n] == kMissNull ? 0 : row.Miss[n];
}

// The base numbers of the issue before draw I ("" when that issue has no draw or there is none).
TByteArrayChip BaseNumbersBefore(const TChartDraws &in, std::size_t i)
{
    const TDrawnIssue &d = in.History->Draws()[i];
    if (!d.PrevRowDrawn || i == 0)
        return {};
    return in.History->Draws()[i - 1].Numbers();
}

// The number at 1-based position P of the draw; none beyond its numbers.
std::optional<int> NumberAt(const TByteArrayChip &x, int p)
{
    if (p < 1 || std::size_t(p) > x.size())
        return std::nullopt;
    return x[std::size_t(p - 1)];
}

} // namespace

bool ParseChartParam(int chartId, const QString &param, const TLotBaseRule &rule, TChartParam &out)
{
    out = TChartParam();
    switch (chartId) {
    case 502:
    case 562: {
        const qsizetype colon = param.indexOf(u':');
        if (colon < 1)
            return false;
        out.Mask = param.left(colon);
        const QString bounds = param.mid(colon + 1, 100);
        out.Lo = StrToInt(Before(bounds, u'-'));
        out.Hi = StrToInt(QStringView(bounds).mid(bounds.indexOf(u'-') + 1, 10));
        return true;
    }
    case 551: {
        const std::optional<int> n = TryStrToInt(Before(param, u'期'));
        if (!n)
            return false;
        out.N = *n;
        if (param.contains(QStringLiteral("冷号")))
            out.Lo = 0, out.Hi = 5;
        else if (param.contains(QStringLiteral("温号")))
            out.Lo = 5, out.Hi = 15;
        else if (param.contains(QStringLiteral("热号")))
            out.Lo = 15, out.Hi = 10000;
        return true;
    }
    case 552:
        TVqmFunc::ParseCodeShotSet(param + QStringLiteral(":0-5"), out.Shot, nullptr, QString());
        return true;
    case 561: {
        const qsizetype slash = param.indexOf(u'/');
        if (slash < 1)
            return false;
        out.M = StrToInt(QStringView(param).left(slash));
        // A digit, a separator, a digit, ...
        const QString remainders = param.mid(slash + 1, 100) + u',';
        for (qsizetype i = 0; i + 1 < remainders.size(); i += 2) {
            const int r = StrToInt(QStringView(remainders).mid(i, 1));
            if (r < 16)
                out.Remainders |= TModSet16(1u << r);
        }
        return true;
    }
    case 571:
        out.Side = TVqmFunc::GridSide(rule.CodeMin, rule.CodeMax);
        return true;
    case 572:
        TVqmFunc::BuildSpiralGrid(rule.CodeMin, rule.CodeMax, out.Spiral);
        return true;
    case 573:
        out.Grades = TVqmFunc::ParseCodeGrades(param);
        return true;
    case 581:
        out.Key = param.left(2);
        out.Partners = param.mid(3, 100);
        return true;
    case 802: {
        // "[N,K]"
        const qsizetype comma = param.indexOf(u',');
        out.N = StrToInt(QStringView(param).mid(1, std::max<qsizetype>(comma - 1, 0)));
        out.PickCount = StrToInt(QStringView(param).mid(comma + 1, std::max<qsizetype>(param.size() - comma - 2, 0))) + 4;
        return true;
    }
    default:
        return true;
    }
}

bool ChartNeedsMissRows(int chartId)
{
    return chartId == 501 || chartId == 502;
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
    if (!ParseChartParam(chartId, param, in.Rule, p))
        return r;

    const TLotBaseRule &rule = in.Rule;
    const TKindMasks kinds = TVqmFunc::KindMasksFor((rule.CodeMin + rule.CodeMax + 1) / 2);
    const TPosMask mask = ParsePosMask(param);
    const bool hotLines = chartId == 572 && param.contains(QStringLiteral("热线码"));
    const bool withSpecial = param.contains(QStringLiteral("(含特码)"));
    const QString goldenWidths = QStringLiteral("1,3,5,7");
    TValueStats stats;
    TArrInteger misses;
    TCodeCounts counts{};
    // The previous draw of the walk (572 hot lines, 601, 602) and its text.
    TByteArrayChip previous;
    QString previousText;
    // 605: read from the condition at its first draw.
    std::optional<std::pair<int, TArrModSet>> posMods;

    const std::vector<TDrawnIssue> &draws = in.History->Draws();
    for (std::size_t i = in.First; i < in.Last && i < draws.size(); ++i) {
        ++r.DrawCount;
        const TDrawnIssue &d = draws[i];
        const QString issue = d.Issue.trimmed();
        const QString label = issue.mid(2);
        const TMergedDraw merged = MergedDraw(d, rule);
        const QString &w = merged.text;
        const TByteArrayChip &x = merged.numbers;
        const TBetSpan span = TBetSpan::Of(x);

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
                MissesBefore(in, i, misses);
                u = TVqmFunc::MissTotal(misses, x, param);
                if (*u < 0) {
                    // A negative total ends the chart: nothing is shown and no average is taken.
                    stats.Extremes(r);
                    r.Rows.clear();
                    return r;
                }
                break;
            case 502:
                MissesBefore(in, i, misses);
                u = TVqmFunc::CountMissInRange(x, misses, p.Lo, p.Hi, p.Mask);
                break;
            case 551: {
                in.History->Frequency(i, p.N, 1, counts);
                const QString codes = FrequencyBandCodes(counts, rule.CodeMax, p.Lo, p.Hi);
                u = TVqmResult::HitCount(w, codes);
                companion = TVqmResult::CodeCount(codes);
                break;
            }
            case 552: {
                const QString before = in.History->ResultBefore(d.Issue, p.Shot.IssuesBack);
                if (before.isEmpty()) {
                    u = 0;
                    break;
                }
                const TByteArrayChip b = TVqmResult::CodesToBytes(before);
                const QString &shotMask = p.Shot.Name;
                switch (p.Shot.Kind) {
                case 0: u = TCPBaseFunc::CommonCount(x, int(x.size()) - 1, b, int(b.size()) - 1, shotMask); break;
                case 1: u = TVqmResult::CountSameParity(b, x, shotMask); break;
                case 2: u = TVqmResult::CountSamePrime(b, x, shotMask); break;
                default: u = TVqmResult::CountSameValue(b, x, shotMask); break;
                }
                break;
            }
            case 561:
                u = TCPBaseFunc::RemainderCount(x, int(x.size()) - 1, p.M, p.Remainders);
                break;
            case 562:
                u = TCPBaseFunc::CountInRange(x, int(x.size()) - 1, p.Lo, p.Hi, p.Mask);
                break;
            case 571:
                if (param.size() >= 2 && param[1] == u'0')
                    u = param[0] == u'R' ? TVqmFunc::EmptySquareRows(x, p.Side, rule.CodeMin, rule.CodeMax)
                                         : TVqmFunc::EmptySquareCols(x, p.Side, rule.CodeMin);
                else
                    u = TVqmFunc::CountInSquareLines(x, param, p.Side, rule.CodeMin);
                break;
            case 572:
                if (!hotLines) {
                    if (param.size() >= 2 && param[1] == u'0')
                        u = param[0] == u'R' ? TVqmFunc::EmptyGridRows(x, p.Spiral) : TVqmFunc::EmptyGridCols(x, p.Spiral);
                    else
                        u = TVqmFunc::CountInGridLines(x, param, p.Spiral);
                    break;
                }
                // The hot lines of the draw before; the first draw of the range only seeds it.
                if (!previousText.isEmpty()) {
                    TLineCounts lines;
                    TVqmFunc::GridLineCounts(previous, p.Spiral, lines);
                    const QString hotCodes = TVqmFunc::HotLineCodes(rule.CodeMin, rule.CodeMax, p.Spiral, lines);
                    u = TVqmFunc::CountInGridLines(x, TVqmFunc::HotLines(lines), p.Spiral);
                    companion = TVqmResult::CodeCount(hotCodes);
                }
                previousText = withSpecial ? (w + u' ' + d.ResultA2).trimmed() : w;
                previous = TVqmResult::CodesToBytes(previousText);
                break;
            case 573:
                u = TVqmFunc::GradeSum(x, p.Grades);
                break;
            case 581:
                // A draw without the key number adds no point.
                if (const int hits = TVqmFunc::PartnerHits(w, p.Key, p.Partners); hits >= 0)
                    u = hits;
                break;
            case 601:
            case 602:
                if (previous.empty())
                    previous = BaseNumbersBefore(in, i);
                if (chartId == 601) {
                    u = TVqmFunc::SkewnessMasked(x, previous, param);
                } else {
                    QString digits = TVqmResult::TailDigits(previous);
                    if (param.contains(QStringLiteral("遗漏")))
                        digits = TVqmResult::MissingDigits(digits);
                    u = TVqmResult::CountTailsIn(digits, x, param.contains(u'\\'));
                }
                previous = x;
                break;
            case 603:
            case 604:
                u = TVqmFunc::ComboValue(chartId, param, x);
                break;
            case 605:
                if (!posMods) {
                    const qsizetype slash = condition.indexOf(u'/');
                    posMods.emplace(StrToInt(Before(condition, u'/')),
                                    TVqmResult::DigitGroupsToSets(condition.mid(slash + 1), u','));
                }
                u = TVqmFunc::PosModCount(x, posMods->first, posMods->second);
                break;
            case 606:
                u = TVqmFunc::GapCountInSet(x, TVqmResult::ListToSet64(condition, u','), rule);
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
                u = 0; // an id without a value
                break;
            }
        }
        if (!u)
            continue; // a skipped draw: no point and no statistics, but one draw of the range
        if (companion && output == TChartOutput::Trend)
            r.Companions[0].push_back({int(r.Rows.size()), label, *companion});
        Record(r, output, d, label, w, *u);
        stats.Take(*u);
    }
    stats.Extremes(r);
    stats.Averages(r);
    r.Shown = true;
    return r;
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
