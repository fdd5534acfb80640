#pragma once
// 遗传号码过滤: how much a bet repeats the draw one, two or three issues before the issue judged.
// A line "D|mask:G" n kind ":min-max" names that draw (n issues back), one of four counts over the
// mask's positions and the allowed range; a "D" line rejects bets whose count lies in the range,
// any other line those whose count lies outside it. A line that starts with neither "D" nor "K"
// keeps all its characters and is a keep line.
//   YC 遗传号码个数  numbers of the earlier draw, at the masked positions, that the bet holds
//   JO 同位奇偶遗传  masked positions where bet and draw have the same parity
//   ZH 同位质合遗传  masked positions where both are prime or both are not (1 counts as prime)
//   TW 同位号码遗传  masked positions where both hold the same number (any other kind letters)
// The same-position counts compare only positions the earlier draw has; without an earlier draw
// every count is 0.

#include "Filter.h"
#include "FilterCatalog.h"
#include "VqmCondFunc.h"

#include <QStringList>

#include <vector>

class TInheritCodeFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TInheritCodeFilter();

    // One per condition line, in line order; Code holds the earlier draw as of the issue judged.
    std::vector<TCodeShotSet> ShotSets;

    // The count of Kind (0..3) between a bet and an earlier draw over the positions Mask selects.
    static int ShotValue(int kind, const TByteArrayChip &earlier, TPosMask mask, const TBetSpan &bet);

    // Every line read and its earlier draw taken as of the context's issue. A line without a mask
    // before its first ":", whose part after the mask lacks ":" as its fifth character, names no
    // issue 1..9 back or has a range that does not read makes it False.
    bool Prepare(const TFilterContext &context) override;
    // Every line's earlier draw as of Issue: the draws strictly before it.
    void BindIssue(const QString &issue) override;
    // Every condition line's range after its second ":" from the sample, each sample against the
    // draws before its own issue.
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};
