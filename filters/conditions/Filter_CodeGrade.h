#pragma once
// 号码等级和过滤: every number carries a grade 0..9, and a bet is kept when the sum of its
// numbers' grades lies in a range. The condition is one line "min-max|0=01 02,1=03,...,9=" (lines
// after the first are not read); the score is 0 or 1.

#include "Filter.h"
#include "FilterCatalog.h"
#include "VqmCondFunc.h"

#include <array>
#include <cstdint>

class TCodeGradeFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TCodeGradeFilter();

    TArrCodeGrade Grades; // the grade items in the order written
    int MinSum = 0;
    int MaxSum = 0;

    // Only the first condition line is read: its range and grade items. A range or grade that does
    // not read, or no grade item, makes it False.
    bool Prepare(const TFilterContext &context) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    // The grade of each number 0..63: the first item naming it, 0 when none does.
    std::array<uint8_t, 64> m_grade{};
};
