#pragma once
// 号码生克过滤: a line "K|AA生BB BB ..." or "K|AA克BB BB ..." relates a number A with a group B. 生
// (generate): a bet that holds A holds at least one B number too; 克 (overcome): a bet that holds
// A holds no B number. A bet without A fits every line. A "D" line rejects the bets that fit, a
// "K" line the bets that do not; the count stops once the own tolerance is passed.
//
// The relation is the character after A's two digits. B is a set of numbers, as the number-group
// filters read their groups.

#include "Filter_FitLine.h"
#include "FilterCatalog.h"

#include <QString>

#include <vector>

// One condition line as the filter read it.
struct TXSXKFltSet
{
    bool IsDelete = false; // a "D" line
    int Relation = 0;      // 1 生, 2 克
    QString CodeA;         // number A, two digits
    QString CodesB;        // the B numbers as written
};

class TXsxkFilter : public TFitLineFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TXsxkFilter();

    std::vector<TXSXKFltSet> XsxkFltSets; // one per condition line, in line order

    bool Prepare(const TFilterContext &context) override;

    // 0 when the bet does not hold A, 1 when it holds A and no B number, 2 when it holds A and a
    // B number.
    static int RelationValue(const TBetSpan &bet, int codeA, uint64_t codesB);
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};
