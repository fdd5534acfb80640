#pragma once
// 号码搭配过滤: lines "AA|group B:counts", each a keep condition on the bets that hold the key
// number A: such a bet must hold one of the counts of group B's numbers. A bet without A passes
// the line whatever the counts. Group B is a set, as in the number-group filters.

#include "CPBaseFunc.h"
#include "Filter.h"
#include "FilterCatalog.h"

#include <QString>

#include <vector>

// One condition line as the filter read it.
struct TArrFlt
{
    QString CodeA;        // the key number, two digits
    QString CodesB;       // group B as written
    TNumSet64 Counts = 0; // the allowed counts 0..63
};

class THMDPFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    THMDPFilter();

    std::vector<TArrFlt> ArrFlts; // one per condition line, in line order

    bool Prepare(const TFilterContext &context) override;
    // The counts of group B among the sample bets that hold A, as a list after the first ":".
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    // −1 when the bet does not hold A, else how many numbers of B it holds.
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};
