#pragma once
// 定位余数过滤: lines "D|divisor/groups:counts". Every number of the bet is divided by the line's
// divisor, and the line counts the positions whose remainder is in that position's group of
// remainders ("D|9/013,2,,45,678,1:0,1": remainder 0, 1 or 3 at position 1, 2 at position 2, none
// at position 3 ...). A "D" line rejects the bets whose count is one of the counts, any other line
// the bets whose count is not. Every line is judged (no early stop).
//
// A position without a group (a line with fewer groups than the bet has numbers) counts nothing.

#include "CPBaseFunc.h"
#include "Filter.h"
#include "FilterCatalog.h"

#include <vector>

// One condition line as the filter read it.
struct TDisFltRec
{
    bool IsDelete = false; // the line starts with "D"
    int Divisor = 0;
    TArrModSet ModSets;    // per position, in position order: the remainders that count there
    TNumSet64 CountSet = 0; // the allowed counts 0..63
};
using TArrDisFltRec = std::vector<TDisFltRec>;

class TPosModFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TPosModFilter();

    TArrDisFltRec Recs; // one per condition line, in line order

    // False for a line whose divisor is not one or two digits or is 0, whose group part is shorter
    // than five characters or holds a character that is neither a digit nor ",", or whose count list
    // is empty or no list of numbers. Counts above 63 are dropped.
    bool Prepare(const TFilterContext &context) override;
    // The position counts of each line in the sample, as the list of the counts in the core range
    // after the line's first ":".
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    // Per line and position: the numbers 0..63 whose remainder counts at that position.
    std::vector<std::vector<TNumSet64>> m_positionNumbers;
};
