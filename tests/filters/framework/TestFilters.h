#pragma once
// Small filters with known scores for the framework's tests.

#include "Filter.h"

#include <QStringList>

// Lines "D|n" or "K|n": the line matches a bet that holds the number n.
class TNumberLineFilter : public TSupFilter
{
public:
    TNumberLineFilter() { Name = QStringLiteral("号码和值过滤"); }
    bool Prepare() override
    {
        if (!ParseCondition())
            return false;
        for (qsizetype i = 0; i < Lines.size(); ++i) {
            const QString &l = Lines[i];
            if (l.size() < 3 || (l[0] != QLatin1Char('D') && l[0] != QLatin1Char('K')))
                return false;
            TCondLine line;
            line.line = int(i);
            line.deleteLine = l[0] == QLatin1Char('D');
            line.arg = l.mid(2).toInt();
            line.lo = line.hi = 1;
            m_compiled.push_back(line);
        }
        return true;
    }
    void JudgeEveryLine() { m_stopAtLimit = false; }
    int valuesAsked = 0;

protected:
    int LineValue(const TCondLine &line, const TBetView &bet) override
    {
        ++valuesAsked;
        return line.arg > 0 && line.arg < 64 && ((bet.bet.bits >> line.arg) & 1u) ? 1 : 0;
    }
};

// A filter whose raw score is fixed; counts how often the set asks it.
class TFixedScoreFilter : public TFilter
{
public:
    explicit TFixedScoreFilter(int score, bool inTotal = true, const QString &name = QStringLiteral("固定"))
        : score(score)
    {
        Name = name;
        InTotalTolerance = inTotal;
    }
    int CalcBet(const TBetView &) override
    {
        ++calls;
        return score;
    }
    void Debug(const QString &, bool, TDebugResult &r) override { r.Own = score; }
    bool Prepare() override { return prepares; }
    int score;
    int calls = 0;
    bool prepares = true;
};
