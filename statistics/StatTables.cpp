// The draw tables: one row per drawn issue of the range.
#include "StatTables.h"

#include "HtmlRows.h"
#include "StrConv.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr int kMaxNumber = 60;

// Room for a table's text, so a long page is written without moving it: room never written costs
// nothing, so the estimate is generous.
qsizetype RowsSize(const TStatDraws &in, int cellsPerRow, int charsPerCell)
{
    return qsizetype(in.Draws.size() + 6) * cellsPerRow * charsPerCell * 5 / 4;
}

int LastNumber(const TLotBaseRule &rule)
{
    return std::min(rule.CodeMax, kMaxNumber);
}

// The first two cells of a header row over the draws.
constexpr QStringView kIssueAndDrawHead = u"<td nowrap><b>期号</b></td><td nowrap><b>开奖结果</b></td>";

// ---- tables 1 to 4 ----------------------------------------------------------------------------

} // namespace

TMergedDraw MergedDraw(const TDrawnIssue &d, const TLotBaseRule &rule)
{
    TMergedDraw m;
    if (rule.CodeCount <= rule.KjBaseCodeCount) {
        m.numbers = d.Numbers();
        m.text = d.ResultA1;
        return m;
    }
    uint64_t set = 0;
    for (uint8_t n : d.Numbers())
        set |= uint64_t(1) << n;
    if (const int special = d.SpecialNumber())
        set |= uint64_t(1) << special;
    THtmlRows text;
    for (uint64_t rest = set; rest; rest &= rest - 1) {
        const int n = std::countr_zero(rest);
        if (!m.numbers.empty())
            text << u' ';
        text.NN(n);
        m.numbers.push_back(static_cast<uint8_t>(n));
    }
    m.text = text.Take();
    return m;
}

namespace {

constexpr int kSkewness = 601; // measured against the draw before, not by TVqmFunc::MetricValue

struct TFeatureColumn {
    const char16_t *upper;
    const char16_t *lower;
    int metric;
};

void FeatureTable(const TStatDraws &in, std::span<const TFeatureColumn> columns, THtmlRows &rows)
{
    THtmlRows head;
    head << u"<tr align=\"center\">" << kIssueAndDrawHead;
    for (const TFeatureColumn &c : columns)
        head << u"<td nowrap><b>" << c.upper << u"<br>" << c.lower << u"</b></td>";
    head << u"</tr>\r\n";
    const QString header = head.Take();

    rows.Reserve(RowsSize(in, int(columns.size()) + 2, 48));
    rows << header;
    std::vector<qint64> sums(columns.size(), 0);
    // The draw before the first row for 号码偏度: the base numbers of the issue before it.
    TByteArrayChip previous;
    if (!in.Draws.empty() && in.Draws.front().PrevRowDrawn && in.Before)
        previous = in.Before->Numbers();
    for (const TDrawnIssue &d : in.Draws) {
        const TMergedDraw m = MergedDraw(d, in.Rule);
        const TBetSpan span = TBetSpan::Of(m.numbers);
        rows << u"<tr align=\"center\"><td nowrap>";
        rows.Text(d.Issue) << u"</td>\r\n<td nowrap>";
        rows.Text(m.text) << u"</td>\r\n";
        for (size_t c = 0; c < columns.size(); ++c) {
            const int v = columns[c].metric == kSkewness ? TVqmFunc::Skewness(m.numbers, previous)
                                                         : TVqmFunc::MetricValue(columns[c].metric, span, in.Kinds);
            sums[c] += v;
            rows << u"<td><font color=\"#FF0000\">";
            rows.Num(v) << u"</font></td>\r\n";
        }
        rows << u"</tr>\r\n";
        previous = m.numbers;
    }
    rows << header;
    const qint64 rowCount = std::max<qint64>(qint64(in.Draws.size()), 1);
    rows << u"<tr align=\"center\"><td nowrap colspan=\"2\"><b>合计</b></td>";
    for (qint64 sum : sums) {
        rows << u"<td><font color=\"#000080\">";
        rows.Num(sum) << u"</font></td>";
    }
    rows << u"</tr>\r\n";
    rows << u"<tr align=\"center\"><td nowrap colspan=\"2\"><b>平均值</b></td>";
    for (qint64 sum : sums)
        rows << u"<td><font color=\"#000080\">" << FormatFixed(double(sum) / double(rowCount), 2) << u"</font></td>";
    rows << u"</tr>\r\n";
}

// ---- tables 10, 11 and the remainder tables: issue and draw cells ------------------------------

void IssueAndDrawCells(THtmlRows &rows, const QString &issue, const QString &draw)
{
    rows << u"<tr align=\"center\"><td nowrap>";
    rows.Text(issue) << u"</td>\r\n<td nowrap>";
    rows.Text(draw) << u"</td>\r\n";
}

// The draw as the miss tables show it: base numbers, a blank, the special number.
QString DrawWithSpecial(const TDrawnIssue &d)
{
    return d.ResultA2.isEmpty() ? d.ResultA1 : d.ResultA1 + u' ' + d.ResultA2;
}

const TMissRow *MissRowAt(const TStatDraws &in, size_t i)
{
    return i < in.Misses.size() && in.Misses[i].Present ? &in.Misses[i] : nullptr;
}

} // namespace

// ---- the range --------------------------------------------------------------------------------

TStatDraws StatDrawsOf(const TLotBaseRule &rule, std::span<const TDrawnIssue> draws, std::span<const TMissRow> misses,
                       const TDrawnIssue *before)
{
    TStatDraws in;
    in.Rule = rule;
    in.Kinds = TVqmFunc::KindMasksFor((rule.CodeMin + rule.CodeMax + 1) / 2);
    in.Draws = draws;
    in.Misses = misses;
    in.Before = before;
    return in;
}

TStatDraws StatDrawsOf(const TDrawHistory &history, const TLotBaseRule &rule, const QString &from, const QString &to)
{
    const auto [first, last] = history.Range(from, to);
    const std::span<const TDrawnIssue> all(history.Draws());
    std::span<const TMissRow> misses;
    if (history.HasMissRows())
        misses = std::span<const TMissRow>(history.MissRows()).subspan(first, last - first);
    return StatDrawsOf(rule, all.subspan(first, last - first), misses, first > 0 ? &all[first - 1] : nullptr);
}

// ---- tables 1 to 4 ----------------------------------------------------------------------------

void BuildCountTable(const TStatDraws &in, THtmlRows &rows)
{
    static constexpr TFeatureColumn columns[] = {
        {u"奇号", u"个数", 1},   {u"大号", u"个数", 4},   {u"质号", u"个数", 3},   {u"大奇号", u"个数", 6},
        {u"小奇号", u"个数", 7}, {u"大偶号", u"个数", 8}, {u"小偶号", u"个数", 9},
    };
    FeatureTable(in, columns, rows);
}

void BuildSeqTable(const TStatDraws &in, THtmlRows &rows)
{
    static constexpr TFeatureColumn columns[] = {
        {u"连号", u"个数", 45},     {u"连号", u"组数", 46},     {u"最大", u"升序连号", 41},
        {u"最大", u"奇号连续", 42}, {u"最大", u"偶号连续", 43}, {u"最大", u"质号连续", 44},
    };
    FeatureTable(in, columns, rows);
}

void BuildSumTable(const TStatDraws &in, THtmlRows &rows)
{
    static constexpr TFeatureColumn columns[] = {
        {u"号码", u"和值", 21}, {u"尾数", u"和值", 27}, {u"奇号", u"和值", 22}, {u"偶号", u"和值", 23},
        {u"质号", u"和值", 24}, {u"大号", u"和值", 26}, {u"小号", u"和值", 25},
    };
    FeatureTable(in, columns, rows);
}

void BuildOtherTable(const TStatDraws &in, THtmlRows &rows)
{
    static constexpr TFeatureColumn columns[] = {
        {u"最大", u"邻号间距", 61}, {u"极号", u"间距", 66}, {u"邻号", u"间距和", 29},
        {u"尾数", u"组数", 67},     {u"最大", u"号码", 64}, {u"最小", u"号码", 65},
        {u"数字", u"AC值", 63},     {u"号码", u"散度", 71}, {u"号码", u"偏度", kSkewness},
    };
    FeatureTable(in, columns, rows);
}

// ---- table 5 ----------------------------------------------------------------------------------

void BuildDrawMap(const TStatDraws &in, bool withSpecial, THtmlRows &rows)
{
    const int last = LastNumber(in.Rule);
    const QString header = NumberHeaderRow(kIssueAndDrawHead, 1, last);

    rows.Reserve(RowsSize(in, last + 2, 32));
    rows << header;
    std::array<int, kMaxNumber + 1> baseCount{};
    std::array<int, kMaxNumber + 1> specialCount{};
    int lastSpecial = -1;
    for (const TDrawnIssue &d : in.Draws) {
        uint64_t base = 0;
        for (uint8_t n : d.Numbers())
            base |= uint64_t(1) << n;
        QString text = d.ResultA1;
        int special = -1;
        if (withSpecial && !d.ResultA2.isEmpty()) {
            text += u' ' + d.ResultA2;
            special = d.SpecialNumber();
        }
        rows << u"<tr align=\"center\"><td nowrap>";
        rows.Text(d.Issue) << u"</td>\r\n<td nowrap>";
        rows.Text(text) << u"</td>\r\n";
        for (int n = 1; n <= last; ++n) {
            if ((base >> n) & 1u) {
                ++baseCount[n];
                rows << u"<td><font color=\"#FF0000\">●</font></td>\r\n";
            } else if (n == special) {
                ++specialCount[n];
                rows << u"<td><font color=\"#0000FF\">★</font></td>\r\n";
            } else {
                rows << u"<td>&nbsp;</td>\r\n";
            }
        }
        rows << u"</tr>";
        lastSpecial = special;
    }
    rows << header;
    rows << u"<tr align=\"center\"><td colspan=\"2\">基码出号次数</td>";
    for (int n = 1; n <= last; ++n) {
        rows << u"<td><font color=\"#FF0000\">";
        rows.Num(baseCount[n]) << u"</font></td>";
    }
    rows << u"</tr>\r\n";
    // The row of special numbers follows the newest draw of the range: it shows when that draw has one.
    if (withSpecial && lastSpecial > 0) {
        rows << u"<tr align=\"center\"><td colspan=\"2\">特码出号次数</td>";
        for (int n = 1; n <= last; ++n) {
            rows << u"<td><font color=\"#0000FF\">";
            rows.Num(specialCount[n]) << u"</font></td>";
        }
        rows << u"</tr>\r\n";
    }
}

// ---- table 6 ----------------------------------------------------------------------------------

int CodeIndexOf(const TByteArrayChip &code, int number)
{
    const auto at = std::find(code.begin(), code.end(), number);
    return at == code.end() ? -1 : static_cast<int>(at - code.begin());
}

TArrHisCodeMissRec LoadMissHistory(const TStatDraws &in)
{
    const int last = LastNumber(in.Rule);
    TArrHisCodeMissRec rows;
    rows.reserve(in.Draws.size());
    for (size_t i = 0; i < in.Draws.size(); ++i) {
        const TMissRow *miss = MissRowAt(in, i);
        if (!miss)
            continue;
        const TDrawnIssue &d = in.Draws[i];
        THisCodeMissRec rec;
        rec.Issue = d.Issue.trimmed();
        rec.ResultA1 = d.ResultA1;
        rec.ResultA2 = d.ResultA2;
        rec.Code = d.Numbers();
        rec.Misses.assign(std::max(last, 0) + 1, 0);
        for (int n = 1; n <= last; ++n)
            rec.Misses[n] = std::max(miss->Miss[n], 0); // read as integers: NULL is 0
        rows.push_back(std::move(rec));
    }
    return rows;
}

void BuildWinMap(const TStatDraws &in, bool withSpecial, THtmlRows &rows)
{
    const TArrHisCodeMissRec recs = LoadMissHistory(in);
    const int last = LastNumber(in.Rule);
    rows.Reserve(RowsSize(in, last + 8, 66));
    rows << u"<tr align=\"center\" bgcolor=\"#F3F3F3\"><td rowspan=\"2\" nowrap><b>期号</td><td colspan=";
    rows << u'"';
    rows.Num(in.Rule.CodeMax);
    rows << u'"';
    rows << u"><b>开奖号码区</td><td colspan=\"6\"><b>数据区</td></tr> ";
    rows << u"<tr align=\"center\" bgcolor=\"#F3F3F3\">";
    for (int n = 1; n <= last; ++n) {
        rows << u"<td nowrap><b>";
        rows.NN(n) << u"</b></td>";
    }
    rows << u"<td nowrap><b>和值</b></td><td nowrap><b>奇偶</b></td><td nowrap><b>大小</b></td><td nowrap><b>尾和</b></td>"
            u"<td nowrap><b>AC值</b></td><td nowrap><b>极差</b></td></tr>\r\n";

    const int recCount = static_cast<int>(recs.size());
    for (int i = 0; i < recCount; ++i) {
        const THisCodeMissRec &rec = recs[i];
        const TByteArrayChip &code = rec.Code;
        const int codeLen = static_cast<int>(code.size());
        rows << u"<tr align=\"center\"><td nowrap>";
        rows.Text(rec.Issue) << u"</td>\r\n";
        for (int n = 1; n <= last; ++n) {
            const int p = CodeIndexOf(code, n);
            if (p >= 0) {
                // A run across: the neighbours in the draw that continue it one by one.
                int run = 1;
                for (int k = p; k > 0 && code[k - 1] + 1 == code[k]; --k)
                    ++run;
                for (int k = p; k + 1 < codeLen && code[k + 1] == code[k] + 1; ++k)
                    ++run;
                if (run >= 3) {
                    rows << u"<td nowrap bgcolor=\"#AA0022\">";
                } else {
                    // A run down: the draws above and below in which the number came up too.
                    int down = 1;
                    for (int k = i - 1; k >= 0 && recs[k].Misses[n] == 0; --k)
                        ++down;
                    for (int k = i + 1; k < recCount && recs[k].Misses[n] == 0; ++k)
                        ++down;
                    rows << (down >= 3 ? u"<td nowrap bgcolor=\"#FF33FF\">" : u"<td nowrap bgcolor=\"#FF3300\">");
                }
                rows << u"<font color=\"#FFFFFF\"><b>";
                rows.NN(n) << u"</b></font></td>\r\n";
            } else if (withSpecial && rec.ResultA2.size() == 2 && rec.ResultA2[0].unicode() == u'0' + n / 10 &&
                       rec.ResultA2[1].unicode() == u'0' + n % 10) {
                rows << u"<td nowrap bgcolor=\"#0088FF\"><font color=\"#FFFFFF\"><font color=\"#FFFFFF\"><b>";
                rows.NN(n) << u"</b></font></td>\r\n";
            } else {
                rows << u"<td nowrap bgcolor=\"#FFFFFF\"><font color=\"#666666\">";
                rows.Num(rec.Misses[n]) << u"</font></td>\r\n";
            }
        }
        const TBetSpan span = TBetSpan::Of(code);
        const int odd = TVqmFunc::MetricValue(1, span, in.Kinds);
        const int big = TVqmFunc::MetricValue(4, span, in.Kinds);
        rows << u"<td nowrap\">";
        rows.Num(TVqmFunc::MetricValue(21, span, in.Kinds)) << u"</td><td nowrap>";
        rows.Num(odd) << u':';
        rows.Num(codeLen - odd) << u"</td><td nowrap>";
        rows.Num(big) << u':';
        rows.Num(codeLen - big) << u"</td><td nowrap>";
        rows.Num(TVqmFunc::MetricValue(27, span, in.Kinds)) << u"</td><td nowrap>";
        rows.Num(TVqmFunc::MetricValue(63, span, in.Kinds)) << u"</td><td nowrap>";
        rows.Num(TVqmFunc::MetricValue(66, span, in.Kinds)) << u"</td></tr>";
    }
}

// ---- tables 10 and 11 -------------------------------------------------------------------------

void BuildMissTable(const TStatDraws &in, THtmlRows &rows)
{
    const int first = std::max(in.Rule.CodeMin, 0);
    const int last = LastNumber(in.Rule);
    const QString header = NumberHeaderRow(kIssueAndDrawHead, first, last);

    rows.Reserve(RowsSize(in, last - first + 3, 48));
    rows << header;
    for (size_t i = 0; i < in.Draws.size(); ++i) {
        const TMissRow *miss = MissRowAt(in, i);
        if (!miss)
            continue;
        IssueAndDrawCells(rows, in.Draws[i].Issue, DrawWithSpecial(in.Draws[i]));
        for (int n = first; n <= last; ++n) {
            rows << u"<td><font color=\"#FF0000\">";
            const int v = miss->Miss[n];
            if (v == 0)
                rows << u"●";
            else if (v != kMissNull)
                rows.Num(v);
            rows << u"</font></td>\r\n";
        }
        rows << u"</tr>";
    }
    rows << header;
}

void BuildMissSumTable(const TStatDraws &in, THtmlRows &rows)
{
    const QStringView header = u"<tr align=\"center\"><td nowrap><b>期号</b></td><td nowrap><b>开奖结果</b></td>"
                               u"<td nowrap><b>号码遗漏总值</b></td><td nowrap><b>遗传号码个数</b></td></tr>\r\n";
    rows.Reserve(RowsSize(in, 4, 48));
    rows << header;
    for (size_t i = 0; i < in.Draws.size(); ++i) {
        const TMissRow *miss = MissRowAt(in, i);
        if (!miss)
            continue;
        IssueAndDrawCells(rows, in.Draws[i].Issue, DrawWithSpecial(in.Draws[i]));
        rows << u"<td><font color=\"#FF0000\">";
        rows.Num(miss->MissSumA) << u"</font></td>\r\n<td><font color=\"#FF0000\">";
        rows.Num(miss->InheritNumA) << u"</font></td>\r\n</tr>";
    }
    rows << header;
}

// ---- remainder tables -------------------------------------------------------------------------

void BuildModTable(const TStatDraws &in, int n, bool withSpecial, THtmlRows &rows)
{
    if (n < 1)
        return;
    THtmlRows head;
    head << u"<tr align=\"center\">" << kIssueAndDrawHead;
    for (int r = 0; r < n; ++r) {
        head << u"<td nowrap><b>余";
        head.Num(r) << u"</b></td>";
    }
    head << u"</tr>\r\n";
    const QString header = head.Take();

    // The special number joins when it counts as a bet number, or when asked for and drawn.
    const bool joinSpecial = in.Rule.CodeCount > in.Rule.KjBaseCodeCount || (withSpecial && in.Rule.KjSpecCodeCount > 0);
    rows.Reserve(RowsSize(in, n + 3, 48));
    rows << header;
    std::vector<int> counts(n);
    for (const TDrawnIssue &d : in.Draws) {
        std::fill(counts.begin(), counts.end(), 0);
        for (uint8_t number : d.Numbers())
            ++counts[number % n];
        QString text = d.ResultA1;
        if (joinSpecial && !d.ResultA2.isEmpty()) {
            text += u' ' + d.ResultA2;
            ++counts[d.SpecialNumber() % n];
        }
        IssueAndDrawCells(rows, d.Issue, text);
        for (int count : counts) {
            rows << u"<td><font color=\"#FF0000\">";
            rows.Num(count) << u"</font></td>\r\n";
        }
        rows << u"</tr>";
    }
    rows << header;
}
