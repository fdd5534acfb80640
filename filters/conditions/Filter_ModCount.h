#pragma once
// 余数过滤: lines "divisor/r,r,...:counts", each a keep condition. A line counts the numbers of
// the bet whose remainder by the divisor is one of the line's remainders, and the bet keeps the
// line only when that count is one of its counts ("3/0,1:2,3,4": two to four numbers leave 0 or 1
// when divided by 3). There is no "D"/"K" prefix.

#include "CPBaseFunc.h"
#include "Filter.h"
#include "FilterCatalog.h"

#include <vector>

// One condition line as the filter read it.
struct TModFltSet
{
    int Divisor = 0;
    TModSet16 Remainders = 0; // the remainders 0..9 the line names
    TNumSet64 Counts = 0;     // the allowed counts 0..63
};

class TModCountFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TModCountFilter();

    std::vector<TModFltSet> ModSets; // one per condition line, in line order

    // A line whose divisor is no number or below 1, whose remainder is no single digit, or whose
    // count list is empty or no list of numbers makes it False. Counts above 63 are dropped.
    bool Prepare(const TFilterContext &context) override;
    // The counts of each line in the sample, as the list of the counts in the core range after the
    // line's first ":".
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};

// The numbers 0..63 whose remainder by Divisor lies in Remainders (bit r for remainder r): the
// table that turns a remainder count of a bet into one popcount. Nothing for a divisor below 1.
TNumSet64 NumbersWithRemainder(int divisor, uint64_t remainders);
