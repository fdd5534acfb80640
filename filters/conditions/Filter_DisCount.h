#pragma once
// 间距个数过滤: the numbers 1..CodeMax lie on a circle, and the gap of two neighbouring numbers of a
// bet is their difference minus one (the last and the first number are neighbours across
// CodeMax). A line "D0|mask:gaps:counts" counts the selected gaps whose size is in the gap list
// and keeps only the bets whose count is one of the counts. Every line keeps; every line is judged.
//
// Gap 1 (across CodeMax) counts when the mask selects the first and the last position, gap j
// when it selects positions j − 1 and j, and the last gap whenever it selects the last position.
// A mask shorter than the bet reads the missing positions as not selected.

#include "CPBaseFunc.h"
#include "Filter.h"
#include "FilterCatalog.h"

#include <optional>

#include <vector>

class TDisCountFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    // One condition line as the filter read it.
    struct TDisFltRec
    {
        int LeadDigit = 0;     // the digit after "D" (read, not used)
        TNumSet64 GapSet = 0;  // the gap sizes that count
        TNumSet64 CountSet = 0; // the allowed counts 0..63
        QString Mask;          // "Y" = position selected
    };
    using TArrDisFltRec = std::vector<TDisFltRec>;

    TDisCountFilter();

    TArrDisFltRec Recs; // one per condition line, in line order

    // False for a line that does not start "D<digit>|", has its first ":" before the fourth
    // character, lacks the second ":", or whose gap or count list is empty or no list of numbers.
    bool Prepare(const TFilterContext &context) override;
    // Nothing for an empty bet text.
    void Debug(const QString &bet, bool showAll, TDebugResult &r) override;

    // One condition line read as Prepare reads it; nothing when it does not read.
    static std::optional<TDisFltRec> ReadLine(QStringView line);
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    TLotBaseRule m_zone;
};
