#pragma once
// 尾数匹配过滤: compares the last digits (tails) of a bet's numbers position by position with a
// pattern that allows a group of digits at every position. Lines "D|" or "K|", the groups
// separated by "," ("*" any tail, "#" none), ":" and the allowed match counts: a group adds one
// for every character that equals the position's tail or is "*" (so "5*" adds two for a 5).
// "D" lines reject the bets whose count is one of the counts, the others the bets whose count is
// not. Every line is judged.
//
// The condition may start with the own-tolerance line and may be that line alone (every bet then
// scores 0); an "S" line is not a range here but a condition line (which does not read).

#include "CPBaseFunc.h"
#include "Filter.h"
#include "FilterCatalog.h"

#include <array>
#include <vector>

class TMantissaFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    // One condition line as the filter read it.
    struct TShotNumSet
    {
        QString Pattern;
        bool IsDelete = false;  // the line starts with "D"
        TNumSet64 CountSet = 0; // the allowed counts 0..63
    };

    TMantissaFilter();

    std::vector<TShotNumSet> Sets; // one per condition line, in line order

    // False for an empty condition, a line without ":" or whose count list is empty or no list
    // of numbers.
    bool Prepare(const TFilterContext &context) override;
    // The match counts of each line in the sample, as the list of the counts in the core range
    // after the line's first ":".
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;

    // The pattern of a draw's tails: the tail of each number whose position the mask selects,
    // "#" for the others, joined by ","; "" for an empty draw text.
    static QString DrawTailPattern(const QString &draw, QStringView mask);
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    // Per line and position: what each tail 0..9 adds there.
    std::vector<std::vector<std::array<uint8_t, 10>>> m_hits;
};
