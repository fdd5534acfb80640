#pragma once
// The interval filters: lines "D|mask:lo-hi:min-max" that count how many numbers at the masked
// positions (mask character k "Y" for the k-th number of the bet) fall in an interval, and judge
// that count against min-max. A "D" line rejects the bets whose count lies in the range, any other
// line those whose count lies outside it.
//   号码区间过滤  the interval holds numbers; its line has fixed widths ("01-11:0-1")
//   遗漏区间过滤  the interval holds omissions: how many draws each number had been missing before
//                 the issue judged (the numbers are chosen again whenever the filter is bound)
// Both turn the interval into the 64-bit set of the numbers it holds once per line, so scoring a
// bet is one popcount per line.

#include "DrawHistory.h"
#include "Filter.h"
#include "FilterCatalog.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// One condition line as the filter read it.
struct TSectionFltSet
{
    bool IsDelete = false; // the line starts with "D"
    QString Mask;          // "Y" = position used
    int Lo = 0;            // the interval, both ends included
    int Hi = 0;
    int MinHits = 0;       // the allowed count, both ends included
    int MaxHits = 0;
};
using TMissSectionFltSet = TSectionFltSet;

// Where the four values of a line stand in its text after the mask's ":".
struct TSectionTexts
{
    QStringView Lo;
    QStringView Hi;
    QStringView MinHits;
    QStringView MaxHits;
};

// The two filters' common part: lines, their number sets and the count.
class TIntervalCountFilter : public TSupFilter
{
public:
    std::vector<TSectionFltSet> Sets; // one per condition line, in line order

    // Lines read; a line that does not read empties Sets and makes it False.
    bool Prepare(const TFilterContext &context) override;

    // How many of the bet's positions selected by Mask hold a number of Numbers.
    static int CountIn(const TBetSpan &bet, TPosMask mask, uint64_t numbers);
    // The four values as numbers; False when one of them is no number.
    static bool ReadValues(const TSectionTexts &texts, TSectionFltSet &set);
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    // The texts of the four values in the text after the mask's ":"; none when they are not there.
    virtual std::optional<TSectionTexts> LineValueTexts(QStringView rest) const = 0;
    // The numbers the line's interval holds.
    virtual uint64_t NumbersOf(const TSectionFltSet &set) const = 0;
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};

// 号码区间过滤: the numbers Lo..Hi. After the mask's ":" the line has fixed places: Lo in characters
// 1-2, Hi in 4-5, MinHits in 7 and MaxHits in 9 (an interval end written with one digit does not
// read).
class TSectionFilter : public TIntervalCountFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TSectionFilter();

    // Every condition line's count range after its second ":" from the sample.
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    // The values' texts at their fixed places (the texts may be short or empty).
    static TSectionTexts ValueTexts(QStringView rest);

protected:
    std::optional<TSectionTexts> LineValueTexts(QStringView rest) const override { return ValueTexts(rest); }
    uint64_t NumbersOf(const TSectionFltSet &set) const override;
};

// 遗漏区间过滤: the numbers whose omission before the issue judged lies in Lo..Hi, compared whole.
// The numbers of a line are decimal of any width, "0-9:3-5". An omission row that is implausible
// (summing to 0, or holding a value above 1000) means the draws before the issue are incomplete:
// preparing against it warns and fails; a filter bound to such an issue counts no line there (score 0).
class TMissSectionFilter : public TIntervalCountFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TMissSectionFilter();

    // The omission of number n in entry n - 1, as it stood before the issue judged.
    TMissArray MissRow{};

    bool Prepare(const TFilterContext &context) override;
    // MissRow := the omissions before Issue, and each line's numbers from it.
    void BindIssue(const QString &issue) override;
    // 0 while the bound row is implausible.
    int CalcBet(const TBetView &bet) override;
    // No rows while the bound row is implausible.
    void Debug(const QString &bet, bool showAll, TDebugResult &r) override;

    // Whether a row can be the omissions of a draw history: a positive sum, no value above 1000.
    static bool PlausibleRow(const TMissArray &row);
    // The warning of an implausible row for the filter named Name.
    static QString IncompleteHistoryText(const QString &name);
    // Lo before the first "-", Hi up to the next ":", MinHits up to the next "-" and MaxHits in at
    // most ten characters after it; none when a separator is missing.
    static std::optional<TSectionTexts> ValueTexts(QStringView rest);

protected:
    std::optional<TSectionTexts> LineValueTexts(QStringView rest) const override { return ValueTexts(rest); }
    uint64_t NumbersOf(const TSectionFltSet &set) const override;

private:
    // Binds; False when the row is implausible.
    bool BindRow(const QString &issue);
    bool m_rowPlausible = false;
};
