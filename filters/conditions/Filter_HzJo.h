#pragma once
// 和值奇偶过滤: lines "D|mask:metric:奇数" or "…:偶数" on a sum metric over the masked positions.
// A "D" line rejects bets whose value has the line's parity, any other line bets whose value has
// the other one; a parity word that is neither never matches. Every line is judged.

#include "FilterCatalog.h"
#include "MaskedLineFilter.h"
#include "VqmFunc.h"

#include <QStringList>

#include <vector>

// One condition line as the filter read it.
struct TJOFltSet
{
    int MetricId = -1;
    bool IsDelete = false; // the line starts with "D"
    QString Mask;
    QString Parity; // as written in the line
};

class THzJoFilter : public TMaskedLineFilter<TJOFltSet>
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    THzJoFilter();

    // The sum metrics the window offers, in list order.
    static const QStringList &MetricNames();
    // "奇数" for an odd value, "偶数" for an even one.
    static QString ParityWord(int value);

    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    // A line without two ":" after its prefix or naming no metric of the table does not compile.
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;
    // value + "[" + parity word + "]", 104[偶数].
    QString ValueText(const TCondLine &line, int value) override;
};
