#pragma once
// What the tolerance assistant ("容错助手") computes: how one filter, or a whole filter set, would
// have scored the winning numbers of past draws, each draw judged as of its own issue. Single
// mode counts every line one filter's condition violates (its own tolerance opened); total mode
// takes the sum the set's verdict compares with the total range. The values give the range the
// user may confirm, the trend, the distribution and the HTML table of the assistant window.

#include "LotteryRecords.h"

#include <QString>

#include <map>
#include <vector>

class TFilter;
class TFilterFactoryBase;

// One past draw as the assistant shows it.
struct TIssueVal
{
    QString Issue; // the issue number without its first two characters
    QString Draw;  // the zone A result text
    int Value = 0;
};
using TArrIssueVal = std::vector<TIssueVal>;

// The values of one computation, in issue order, with their extremes.
struct TErrValues
{
    TArrIssueVal Values;
    int MinValue = 99999;
    int MaxValue = -99999;

    void Add(const QString &issue, const QString &draw, int value);
    // "min-max", or "" when no draw was scored: an empty range changes nothing for the caller.
    QString RangeText() const;
    // The mean of the values with four decimals, rounded half away from zero, in its shortest
    // decimal form ("2.3333", "0.5", "2"); "0" without values.
    QString AverageText() const;
    // How many draws gave each value 0..500; larger values are not counted.
    std::map<int, int> Distribution() const;
};

// Every draw scored by one filter as of its issue: the full number of violated lines
// (TFilter::ScoreAtIssue). An error ends the computation with the values gathered so far.
TErrValues ScoreDrawsByFilter(TFilter &filter, const TArrIssue &draws);
// Every draw scored by the whole set bound to its issue: the sum its verdict compares with the
// total range, an outright reject counted as 1 (TFilterFactoryBase::TotalScore).
TErrValues ScoreDrawsBySet(TFilterFactoryBase &set, const TArrIssue &draws);

// The assistant's HTML table: header, one row per draw, header again, the 合计 row. Issues, draws
// and the title are HTML-escaped (the title may be a plug-in's name).
QString ErrValuesTable(const QString &title, const TErrValues &values);

// What the assistant shows for an issue range without drawn issues, in place of its chart or table.
QString NoDrawsText();
// The page of such a range: the title and that text, no table (GBK, as the work page is written).
QString NoDrawsPage(const QString &title);
