#pragma once
// 差值组合过滤 and 和值组合过滤: a line "D|YnYnnn:VAL=02,04" chooses bet positions ("Y") and a
// list of values; the bet matches the line when some pair of chosen positions has its absolute
// difference (和值组合过滤: its sum) in the list. A "D" line rejects the bets that match, any other
// line the bets that do not. Every line is counted, whatever the own tolerance.
//
// The values are comma-separated decimal numbers read once when the filter is prepared, so sums of
// 100 or more are written as they are; a value that is no number makes the condition fail to
// prepare. An own-tolerance line may stand first; "S" lines are not read by these filters.

#include "Filter_FitLine.h"
#include "FilterCatalog.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// One condition line as the filter read it.
struct TSubSet
{
    bool IsDelete = false; // the line's first character is "D"
    QString Mask;          // "Y" at each chosen position
    QString Values;        // the value list as written
};

// The values a pair can take, 0 .. 127 (twice the largest number 60 is below that).
struct TPairValues
{
    std::array<uint64_t, 2> bits{};

    bool Has(int v) const { return v >= 0 && v < 128 && ((bits[size_t(v >> 6)] >> (v & 63)) & 1u); }
    void Add(int v)
    {
        if (v >= 0 && v < 128)
            bits[size_t(v >> 6)] |= uint64_t(1) << (v & 63);
    }
    // "01,03,100": nothing when an item is no decimal number; blank items are skipped.
    static std::optional<TPairValues> Parse(QStringView text);
};

class TSubCombFilter : public TFitLineFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TSubCombFilter();

    std::vector<TSubSet> Sets; // one per condition line, in line order
    int Sum = 0;               // 0 difference, 1 sum

    // False without any line or with a value that is no number.
    bool Prepare(const TFilterContext &context) override;

    // Whether some pair of the bet's numbers at chosen positions has its value in the list;
    // False for a bet or list that does not read.
    bool LineMatches(const QString &bet, const QString &mask, const QString &values) const;
    // The value of a pair by the filter's kind.
    static int PairValue(int a, int b, int sum) { return sum ? a + b : (a > b ? a - b : b - a); }
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    bool Matches(const TBetSpan &bet, TPosMask mask, const TPairValues &values) const;

    std::vector<TPairValues> m_values; // per line
};

class TSumCombFilter : public TSubCombFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TSumCombFilter();
};

// A history line of the window: Prefix, Mask, ":VAL=" and the value of the draw's two chosen
// positions written with at least two digits. Nothing when the mask does not choose exactly two
// positions or the draw lacks one of them.
std::optional<QString> SubCombHistoryLine(const QString &prefix, const QString &draw, const QString &mask, int sum);
// Whether the mask chooses exactly two positions.
bool MaskHoldsTwo(const QString &mask);
