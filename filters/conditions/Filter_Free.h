#pragma once
// 定位过滤: each line "D|" or "K|" and a digit template over the bet text, two characters per
// position (tens and units digit, either "*" for any digit), positions separated by one blank, as
// in "** *5 ** ** ** ** **". A "D" line rejects the bets its template fits, any other line those it
// does not fit. A template judges only the characters it spells: a shorter one leaves the later
// positions free, an empty one fits every bet.

#include "Filter.h"
#include "FilterCatalog.h"

#include <QString>

#include <vector>

class TFreeFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TFreeFilter();

    bool Prepare(const TFilterContext &context) override;

    // The template an imported line stands for in a game of N numbers per bet: a bet text (longer
    // than N) gives its first N × 3 − 1 characters, "*" for those it lacks; a shorter line gives
    // one position per character, "*" and the character ("*" and "*" beyond the line).
    static QString ImportTemplate(const QString &line, int numbersPerBet);
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    // 1 when the line's template fits the bet text, else 0.
    int LineValue(const TCondLine &line, const TBetView &bet) final;
    QString ValueText(const TCondLine &line, int value) override;

private:
    std::vector<QString> m_templates; // the template of each line, indexed by arg
};
