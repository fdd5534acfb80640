#pragma once
// 历史排除过滤: rejects a bet when one of its features (sum, odd count, AC value ...) has the value
// the same feature had in a chosen past draw. A line "G" k ":" feature names the draw: k issues
// before the latest issue before the one judged (G0 is that latest issue), counted over every
// issue, drawn or not.

#include "Filter.h"
#include "FilterCatalog.h"
#include "VqmFunc.h"

#include <QStringList>

#include <vector>

// One prepared line.
struct THisItemRec
{
    int Metric = -1;    // the feature's metric id
    int PastValue = -1; // the feature's value in the past draw (-1: no such draw as of the issue judged)
};

class THisItemFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    THisItemFilter();

    std::vector<THisItemRec> Items; // one per condition line, in line order

    // Every line read and its past value taken as of the context's issue. A line whose first ":"
    // stands first or is missing, whose k is no number, whose feature has no value in the metric
    // table, whose draw lies beyond the history or holds no result makes it False; a draw without
    // a result also warns that the draws are incomplete (not during a fit).
    bool Prepare(const TFilterContext &context) override;
    // Every line's past value as of Issue; a line whose draw is missing or beyond the history as of
    // that issue rejects nothing.
    void BindIssue(const QString &issue) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    // The past values as of Issue; False at the first line whose draw is missing, with Missing
    // telling whether it lies within the history but has no result.
    bool BindValues(const QString &issue, bool &incomplete);

    TKindMasks m_kinds;
};
