#pragma once
// The indicator charts of the statistics windows: one value per drawn issue of a range (a feature
// metric, a condition metric on outside data, the number at a position, or a value a condition
// window supplies), with the smallest, largest and average value and the smallest, largest and
// average change between consecutive values, which the filter assistant turns into its proposed
// range. The computation is pure: it walks the drawn issues in memory (their misses, the draws
// before them and their number frequencies included) and gives rows and series; the windows only
// show them. The match table of the filter assistant is here too: every draw of the range with the
// feature text and match a condition window reports for it.

#include "CPBaseFunc.h"
#include "DrawHistory.h"
#include "HtmlRows.h"
#include "StatTables.h"
#include "VqmCondFunc.h"
#include "VqmFunc.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

// The three outputs of a chart.
enum class TChartOutput {
    Trend = 0,     // a point per value, labelled with the issue
    Histogram = 1, // how many draws had each value
    ValueTable = 2 // an HTML table of issue, draw and value
};

// The settings of a chart taken from its parameter text once per computation (a filter's chart
// reads its own: TFilterChart::Read).
struct TChartParam {
    int N = 0;         // 802: draws counted back
    int PickCount = 0; // 802: K + 4
};

// Reads the parameter of chart ChartId for zone Rule. A number that does not read raises
// EConvertError.
bool ParseChartParam(int chartId, const QString &param, const TLotBaseRule &rule, TChartParam &out);

// Whether chart ChartId reads the LotteryStat rows of the draws (they must be loaded with them).
bool ChartNeedsMissRows(int chartId);

// What a chart is computed over.
struct TChartDraws {
    TLotBaseRule Rule;                      // zone A of the lottery
    const TDrawHistory *History = nullptr;  // every drawn issue of the lottery, misses when loaded
    std::size_t First = 0;                  // the range: History->Draws()[First, Last)
    std::size_t Last = 0;
    std::span<const TMissRow> Misses;       // the LotteryStat rows of History->Draws() (501, 502)
    // Chart 20000: the value a condition window gives a draw's numbers; empty: none is given.
    std::function<int(const TByteArrayChip &numbers)> HelpValue;
};
// The draws Issue From..To (text comparison) of a history.
TChartDraws ChartDrawsOf(const TDrawHistory &history, const TLotBaseRule &rule, const QString &from,
                         const QString &to);

// A point of a companion line: the value of the draw whose main point has index X.
struct TChartPoint {
    int X = 0;
    QString Label;
    int Value = 0;
};

// The outcome of one computation.
struct TChartResult {
    // False when the parameter does not read, or chart 501 met a negative value (the computation
    // then stops there): nothing is to be shown.
    bool Shown = false;
    // Trend: (label, value); histogram: (value text, draws) in order of the value, the values
    // between filled in as HistogramRows says; value table: (issue, value, draw text).
    TArrStatRec Rows;
    // The companion lines Series2..Series8, drawn at the main points of their draws (trend only).
    std::array<std::vector<TChartPoint>, 7> Companions;
    int StatMin = 0; // 0 when no value was taken
    int StatMax = 0;
    double StatAvg = 0;   // value sum / draws of the range, skipped draws included
    int ChangeMin = 0;    // 0 with fewer than two values
    int ChangeMax = 0;
    double ChangeAvg = 0; // change sum / (draws of the range − 1)
    int DrawCount = 0;    // draws walked, skipped ones included
};

// Computes chart ChartId over the draws: a filter's chart (the filter catalogue's) or one of the
// metric, position, 501, 601, 802 and condition-window charts. Param and Condition are the texts of
// the condition; Output decides what the rows hold. Raises EConvertError for a draw that does not
// read or a number of the texts that does not.
TChartResult ComputeChart(int chartId, const QString &param, const QString &condition, TChartOutput output,
                          const TChartDraws &in);

// A histogram fills the values that never occur in with bars of 0 (so that its axis reads as a
// scale) when the scale from its smallest to its largest value has at most this many bars, or
// when at least half of the scale's bars hold a value anyway. Beyond that (a sum over a few draws,
// a sentinel value far from the rest) the scale would be mostly empty bars too narrow to read:
// only the values that occur stand, in order.
constexpr int kMaxFilledScaleBars = 100;
// Rows (value text, count) of the counts by value, in order of the value, with a row of count 0
// for each missing value of the scale where the rule above fills it.
TArrStatRec HistogramRows(const std::map<int, int> &counts);

// The name of line Line (0 the main line, 1..7 the companions) of a trend of chart ChartId, for
// its legend; empty where the chart's caption names it.
QString ChartLineName(int chartId, int line);

// The value table: a header over issue, draw and the condition, a row per value, the header again
// and the summary of the smallest, largest and average value.
void BuildChartValueTable(const TChartResult &chart, const QString &condition, THtmlRows &rows);

// The statistic id of the match table.
constexpr int kMatchTableId = 30;

// The match table of the filter assistant: each draw of the range with its base numbers, the
// feature text Match gives them and whether they match; the count of matches and their share
// close it. Without Match the table holds no draw. Records receives a row per draw.
using TDrawMatch = std::function<bool(const TByteArrayChip &numbers, QString &feature)>;
void BuildMatchTable(const TStatDraws &in, const TDrawMatch &match, const QString &condition, TArrStatRec &records,
                     THtmlRows &rows);
