// The number pair tables: numbers drawn together, and numbers that followed a draw.
#include "StatTables.h"

#include "HtmlRows.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMaxNumber = 60;
// Counters for two numbers 1..60 (index 0 unused).
using TPairCounts = std::array<std::array<int, kMaxNumber + 1>, kMaxNumber + 1>;

// How often every two numbers were drawn together: every two different places among the first K
// numbers of each draw (the base numbers, plus the special number when asked for and drawn), so
// a pair counts in both of its cells.
void CountPairs(const TStatDraws &in, bool withSpecial, TPairCounts &counts)
{
    for (auto &row : counts)
        row.fill(0);
    const TLotBaseRule &rule = in.Rule;
    const bool countSpecial = withSpecial && rule.HasSpecCode;
    const size_t k = size_t(std::max(rule.KjBaseCodeCount + (countSpecial ? rule.KjSpecCodeCount : 0), 0));
    // The draw's text holds the special number last when it counts as a bet number too.
    const bool joinSpecial = rule.CodeCount > rule.KjBaseCodeCount || countSpecial;
    TByteArrayChip numbers;
    for (const TDrawnIssue &d : in.Draws) {
        numbers = d.Numbers();
        if (joinSpecial && !d.ResultA2.isEmpty())
            numbers.push_back(static_cast<uint8_t>(d.SpecialNumber()));
        const size_t taken = std::min(k, numbers.size());
        for (size_t i = 0; i < taken; ++i)
            for (size_t j = 0; j < taken; ++j)
                if (i != j)
                    ++counts[numbers[i]][numbers[j]];
    }
}

int FirstNumber(const TLotBaseRule &rule)
{
    return std::max(rule.CodeMin, 1);
}

int LastNumber(const TLotBaseRule &rule)
{
    return std::min(rule.CodeMax, kMaxNumber);
}

} // namespace

void BuildPairMatrix(const TStatDraws &in, bool withSpecial, THtmlRows &rows)
{
    TPairCounts counts;
    CountPairs(in, withSpecial, counts);
    const int first = FirstNumber(in.Rule);
    const int last = LastNumber(in.Rule);

    const QString header = NumberHeaderRow(u"<td nowrap><b>号码</b></td>", first, last);

    rows.Reserve(qsizetype(last - first + 4) * (last - first + 2) * 48);
    rows << header;
    for (int n = first; n <= last; ++n) {
        // Smallest and largest over the whole row of counters; a number's cell with itself is never
        // counted, so the smallest is always 0 and blue marks the pairs never drawn together.
        const auto &row = counts[n];
        const int lo = *std::min_element(row.begin() + 1, row.end());
        const int hi = *std::max_element(row.begin() + 1, row.end());
        rows << u"<tr align=\"center\"><td nowrap><b>";
        rows.NN(n) << u"</b></td>\r\n";
        for (int m = first; m <= last; ++m) {
            if (m == n) {
                rows << u"<td nowrap>/</td>\r\n";
                continue;
            }
            const int v = row[m];
            if (v == lo) {
                rows << u"<td nowrap><font color=blue>";
                rows.Num(v) << u"</font></td>\r\n";
            } else if (v == hi) {
                rows << u"<td nowrap><font color=red>";
                rows.Num(v) << u"</font></td>\r\n";
            } else {
                rows << u"<td nowrap>";
                rows.Num(v) << u"</td>\r\n";
            }
        }
        rows << u"</tr>";
    }
    rows << header;
    rows << u"<tr align=\"center\"><td nowrap><b>说明</b></td>\r\n<td colspan=";
    rows.Num(in.Rule.CodeMax - in.Rule.CodeMin + 1);
    rows << u" align=left>两号码交叉点的数字表示这两个号码在开奖结果中同时出现的次数，该数字越大则表示这两个号码的相生关系越显著，"
            u"该数字越小则表示这两个号码的相克关系越显著。</td>\r\n</tr>";
}

void BuildCoOccurTable(const TStatDraws &in, bool withSpecial, THtmlRows &rows)
{
    TPairCounts counts;
    CountPairs(in, withSpecial, counts);
    const int first = FirstNumber(in.Rule);
    const int last = LastNumber(in.Rule);
    const QStringView header = u"<tr align=\"center\"><td nowrap><b>号码</b></td><td><b>同出0次</b></td>"
                               u"<td><b>同出1次</b></td><td><b>同出2次</b></td><td><b>同出3次以上</b></td></tr>\r\n";

    rows.Reserve(qsizetype(last - first + 3) * (last - first + 12) * 4);
    rows << header;
    std::array<THtmlRows, 4> groups;
    for (int n = first; n <= last; ++n) {
        for (int m = first; m <= last; ++m) {
            if (m == n)
                continue;
            groups[std::min(counts[n][m], 3)].NN(m) << u' ';
        }
        rows << u"<tr align=\"left\"><td nowrap><b>&nbsp;";
        rows.NN(n) << u"</b></td>\r\n";
        for (THtmlRows &g : groups)
            rows << u"<td>" << g.Take() << u"&nbsp;</td>";
        rows << u"</tr>";
    }
    rows << header;
}

void BuildFollowTable(const TStatDraws &in, THtmlRows &rows)
{
    TPairCounts follows;
    for (auto &row : follows)
        row.fill(0);
    // The previous draw: none at the start. While there is none, it is the issue just before the
    // draw when that issue was drawn; otherwise the draw only becomes the previous one.
    const TDrawnIssue *previous = nullptr;
    for (size_t k = 0; k < in.Draws.size(); ++k) {
        const TDrawnIssue &d = in.Draws[k];
        if (!previous) {
            const TDrawnIssue *before = k == 0 ? in.Before : &in.Draws[k - 1];
            if (!d.PrevRowDrawn || !before || before->ResultA1.isEmpty())
                continue;
            previous = before;
        }
        const TByteArrayChip &from = previous->Numbers();
        for (uint8_t a : from)
            for (uint8_t b : d.Numbers())
                ++follows[a][b];
        previous = &d;
    }

    const int first = FirstNumber(in.Rule);
    const int last = LastNumber(in.Rule);
    THtmlRows head;
    head << u"<tr align=\"center\" class=\"TableHead\"><td nowrap width=\"35\" height=\"24\"><b>号码</b></td>";
    for (int n = first; n <= last; ++n) {
        head << u"<td nowrap height=\"24\"><b>";
        head.NN(n) << u"</b></td>";
    }
    const QString header = head.Take();

    rows.Reserve(qsizetype(last - first + 3) * (last - first + 4) * 14);
    rows << header;
    for (int a = first; a <= last; ++a) {
        rows << u"<tr align=\"center\" width=\"35\" onClick=\"bgstyle(this);\"><td  bgcolor=\"#F3F3F3\"><b>";
        rows.NN(a) << u"</b></td>";
        for (int b = first; b <= last; ++b) {
            rows << u"<td>";
            rows.Num(follows[a][b]) << u"</td>";
        }
    }
    rows << header;
}
