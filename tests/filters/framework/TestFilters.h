#pragma once
// Small filters with known scores for the framework's tests.

#include "Filter.h"
#include "StrConv.h"
#include "VqmFunc.h"

#include <QHash>
#include <QStringList>

#include <bit>

// Lines "D|n" or "K|n": the line matches a bet that holds the number n.
class TNumberLineFilter : public TSupFilter
{
public:
    TNumberLineFilter() { Name = QStringLiteral("号码和值过滤"); }
    void JudgeEveryLine() { m_stopAtLimit = false; }
    int valuesAsked = 0;
    QStringList bodies; // every body the engine handed over

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &) override
    {
        bodies << body;
        if (body.isEmpty())
            return false;
        line.arg = body.toInt();
        line.lo = line.hi = 1;
        return true;
    }
    int LineValue(const TCondLine &line, const TBetView &bet) override
    {
        ++valuesAsked;
        return line.arg > 0 && line.arg < 64 && ((bet.bet.bits >> line.arg) & 1u) ? 1 : 0;
    }
};

// Inheritance lines "D|mask:Gn<kind>:min-max" as the inheritance filter has them, every kind
// counted as common numbers: the line matches a bet that holds min to max numbers of the draw n
// issues before the issue the filter is prepared for.
class TShotLineFilter : public TSupFilter
{
public:
    TShotLineFilter() { Name = QStringLiteral("遗传号码过滤"); }

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override
    {
        TCodeShotSet set;
        try {
            TVqmFunc::ParseCodeShotBody(body, set, context.Draws.get(), context.Issue);
        } catch (const EConvertError &) {
            return false;
        }
        for (uint8_t n : set.Code)
            line.numbers |= uint64_t(1) << (n & 63);
        line.lo = set.MinHits;
        line.hi = set.MaxHits;
        return true;
    }
    int LineValue(const TCondLine &line, const TBetView &bet) override
    {
        return std::popcount(bet.bet.bits & line.numbers);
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
    bool Prepare(const TFilterContext &) override { return prepares; }
    int score;
    int calls = 0;
    bool prepares = true;
};

// A filter that records every issue it was bound to; its score is a fixed number per issue
// (Scores), Default for any other issue and before any binding.
class TIssueBoundFilter : public TFilter
{
public:
    explicit TIssueBoundFilter(const QString &name = QStringLiteral("期号过滤"), bool inTotal = true)
    {
        Name = name;
        InTotalTolerance = inTotal;
    }
    void BindIssue(const QString &issue) override
    {
        boundTo << issue;
        current = issue;
    }
    int CalcBet(const TBetView &) override { return scores.value(current, fallback); }
    void Debug(const QString &, bool, TDebugResult &r) override { r.Own = scores.value(current, fallback); }
    bool Prepare(const TFilterContext &context) override
    {
        current = context.Issue;
        return true;
    }
    QStringList boundTo;
    QString current;
    QHash<QString, int> scores;
    int fallback = 0;
};
