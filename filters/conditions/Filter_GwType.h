#pragma once
// 尾数类型过滤: lines "metric|mask:pattern=counts" without a "D"/"K" prefix, each a keep
// condition. The metric over the masked positions is reduced to its last digit, the digit is
// described by six features (its tail type, TailTypeString) and the line counts how many of the
// pattern's wanted features it holds ("*": a feature that does not take part); a bet keeps the line
// only when that count is one of the line's counts. "号码和值|YYYYYY:1*1***=2": the number sum
// ends in an odd prime digit.

#include "CPBaseFunc.h"
#include "FilterCatalog.h"
#include "MaskedLineFilter.h"
#include "VqmFunc.h"

#include <QStringList>

#include <vector>

// One condition line as the filter read it.
struct TGwTypeSet
{
    int MetricId = -1; // -1: a name the metric table does not know (its value is always 0)
    QString Pattern;
    TByteSet CountSet;
    QString Mask;
};

class TGwTypeFilter : public TMaskedLineFilter<TGwTypeSet>
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TGwTypeFilter();

    // The six features of digit D (0..9): odd, big (5-9), prime (1 2 3 5 7), 阴码 (0 3 4 6 7) as
    // "1"/"0", then D mod 3 and small/middle/big (0-2, 3-6, 7-9) as "0".."2".
    static QString TailTypeString(int digit);
    // The last digit of a metric value (0..9).
    static int LastDigit(int value) { return ((value % 10) + 10) % 10; }
    // The positions, up to the shorter text, at which both hold the same character; "*" never hits.
    static int TypeMatchCount(QStringView tailType, QStringView pattern);

    // Hits, digit and tail type per line: 2[4:000111].
    void Debug(const QString &bet, bool showAll, TDebugResult &r) override;
    // Every line's counts after its "=" from the sample (list mode).
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    // A count list with an item that is empty or no number does not compile.
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    // The line's hit count for the bet.
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    int Digit(const TCondLine &line, const TBetView &bet);
};
