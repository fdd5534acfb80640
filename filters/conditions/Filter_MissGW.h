#pragma once
// 遗漏尾数过滤: counts the bet's numbers whose last digit (tail) is in a digit string — the tails
// a past draw produced or the digits it missed, picked in the window and stored in the line.
// Lines "D-" or "K-", then "H" or "M" and the draw's index in the window's list (read by the
// window only), "\" (every number counts, 累加) or "/" (each tail once, 不累加), the digits, ":"
// and the allowed counts. "D" lines reject the bets whose count is one of the counts, the others
// the bets whose count is not. Every line is judged.
//
// The digits are condition text, not history: the filter scores with the digits in the line,
// whatever issue it is bound to.

#include "CPBaseFunc.h"
#include "Filter.h"
#include "FilterCatalog.h"

#include <vector>

struct TMissGWSet
{
    bool IsDelete = false;  // the line starts with "D"
    bool Cumulative = true; // "\": every number counts; "/": each tail digit once
    QString Digits;
    TNumSet64 CountSet = 0; // the allowed counts 0..63
};

class TMissGWFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TMissGWFilter();

    std::vector<TMissGWSet> Sets; // one per condition line, in line order

    // False for a line with neither "/" nor "\" (its index digits would be read as tails), one
    // without ":" after the separator, or whose count list is empty or no list of numbers.
    bool Prepare(const TFilterContext &context) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};
