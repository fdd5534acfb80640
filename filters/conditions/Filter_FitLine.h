#pragma once
// Filters whose lines a bet fits or does not fit: a line's value is 1 when the bet fits it and 0
// when not; a "D" line rejects the bets that fit, any other line the bets that do not. The
// explanation shows "符合" or "不符合" for each line.

#include "Filter.h"

class TFitLineFilter : public TSupFilter
{
protected:
    // The line matches the value 1, the fit.
    static void SetFitRange(TCondLine &line)
    {
        line.lo = 1;
        line.hi = 1;
        line.useSet = false;
    }
    QString ValueText(const TCondLine &, int value) override
    {
        return value == 1 ? QStringLiteral("符合") : QStringLiteral("不符合");
    }
};
