#pragma once
// 数字特征过滤: every number of a bet becomes one feature character (odd/even, small/big,
// prime/composite, route 0/1/2, and the same for the last digit), and a line "D|kind:pattern" or
// "K|kind:pattern" compares the bet's feature string with a pattern of "0", "1", "2" and the
// wildcard "*". A "D" line rejects the bets whose string fits, a "K" line those whose string does
// not. Every line is counted, whatever the own tolerance.
//
// A pattern shorter than the bet does not fit it (the window writes one character per position).

#include "Filter_FitLine.h"
#include "FilterCatalog.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The seven feature kinds this filter and its window know, by name: 0 "数字奇偶特征" ...
// 6 "尾数质合"; −1 for any other text (also "尾数质合特征", which this filter does not read).
int EigenFilterKindByName(const QString &name);
// The seven names in kind order.
const QStringList &EigenFilterKindNames();

// One condition line as the filter read it.
struct TEigenFltSet
{
    int Kind = 0;          // feature kind 0-6
    QString Pattern;       // "*" any, else the feature character wanted at that position
    bool IsDelete = false; // a "D" line
};
using TArrEigenFltSet = std::vector<TEigenFltSet>;

// The pattern a past draw gives: its feature character at every "Y" of Mask, "*" elsewhere (also
// where the draw has no number).
QString EigenPatternOf(const QString &feature, const QString &mask);

class TCodeEigenFilter : public TFitLineFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TCodeEigenFilter();

    TArrEigenFltSet EigenFltSets; // one per condition line, in line order

    bool Prepare(const TFilterContext &context) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    // 1 when the bet's feature string fits the line's pattern, else 0.
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    // Per line: for each pattern position the numbers whose feature character it accepts.
    struct TCompiledPattern
    {
        int length = 0;
        std::array<uint64_t, kFastBetCapacity> accepted{};
    };
    std::vector<TCompiledPattern> m_patterns;
};
