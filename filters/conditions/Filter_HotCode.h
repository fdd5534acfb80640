#pragma once
// 冷温热号过滤: the numbers of the lottery sorted by how often they were drawn over the N drawn
// issues before the issue judged: hot at 1.5 times the mean count or more, warm from 0.5 up to
// 1.5 times, cold below 0.5 times. A condition "LWR:N" then lines "RH", "WH" or "LH" + ":min-max"
// (keys in any case); a bet whose count of the line's numbers lies outside the range violates
// the line.

#include "Filter.h"
#include "FilterCatalog.h"

#include <QString>

#include <vector>

// One group line as the filter read it.
struct TCommZoneSet
{
    QString Codes; // the group's numbers as a code text
    int Min = 0;
    int Max = 0;
    bool Flag = false; // unused by this filter
};

class THotCodeFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    THotCodeFilter();

    // The three groups by key index (0 "RH", 1 "WH", 2 "LH"); -1 for any other key.
    static int GroupOfKey(const QString &key);
    // The band of a group in tenths of the mean count: [lower, upper).
    static int LowerTenths(int group);
    static int UpperTenths(int group);

    int IssueCount = 0;                // N
    std::vector<TCommZoneSet> ZoneSets; // one per group line, in line order

    // A first line whose text from the fifth character is no number, a group line without a
    // key before ":", an unknown key or a range that does not read makes it False.
    bool Prepare(const TFilterContext &context) override;
    // The groups as of the draws strictly before Issue.
    void BindIssue(const QString &issue) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &, TCondLine &, const TFilterContext &) override { return false; }
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    // Every line's group as of Issue; False when a counted draw does not read (its group empty).
    bool BindGroups(const QString &issue);
};
