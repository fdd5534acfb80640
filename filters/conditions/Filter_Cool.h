#pragma once
// The number-group filters: lines "D|group:counts" that count how many numbers of a chosen group
// the bet holds. A "D" line rejects the bets whose count is one of the counts, any other line the
// bets whose count is not. 冷号过滤 is meant for the player's cold numbers among the bet code,
// 号码匹配过滤 for any group, often imported from bet files; both score, explain and fit alike.
//
// A group is a set of numbers: its order and repeated numbers do not change the count (imported
// groups need not be ascending). A text in the group that is no number matches nothing.

#include "CPBaseFunc.h"
#include "Filter.h"
#include "FilterCatalog.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One condition line as the filter read it.
struct TCoolSet
{
    bool IsDelete = false; // the line starts with "D"
    QString Codes;         // the group as written
    TNumSet64 Counts = 0;  // the counts 0..63 the line names
};
using TShotNumSet = TCoolSet;

// The two filters' common part: lines, values and fitting.
class TGroupCountFilter : public TSupFilter
{
public:
    bool Prepare(const TFilterContext &context) override;
    // The counts of each line's group in the sample, their range written after the line's first ":"
    // as the list of every count in it (1-3 becomes 1,2,3).
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    // BodyLimit: how many characters of a line after its prefix are read (0: all).
    explicit TGroupCountFilter(int bodyLimit);
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

    std::vector<TCoolSet> m_sets;

private:
    int m_bodyLimit = 0;
};

class TCoolFilter : public TGroupCountFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TCoolFilter();
    std::vector<TCoolSet> &CoolSets = m_sets; // one per condition line, in line order
};

class TShotNumFilter : public TGroupCountFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TShotNumFilter();
    std::vector<TShotNumSet> &ShotSets = m_sets; // one per condition line, in line order
};

// The count list a fitted range stands for: "1-3" gives "1,2,3"; a text without "-" stays.
QString CountRangeToList(const QString &range);

// A group read from outside the program (a line of an imported text): numbers Lo..Hi apart by
// blanks, tabs or commas, each written with or without its leading zero. The group as a bet text
// ("01 02 03": ascending, each number once); nothing when an item is no such number or there is
// none.
std::optional<QString> ReadGroupText(QStringView text, int lo, int hi);

// The lines of an imported text as groups, blank lines passed over. When a line is no group,
// Groups is empty, BadLine its number (from 1) and BadText the line; BadLine is 0 otherwise.
struct TGroupImport
{
    QStringList Groups;
    int BadLine = 0;
    QString BadText;
};
TGroupImport ReadGroupLines(const QStringList &lines, int lo, int hi);
// The refusal of an import with a bad line, naming that line and what a line may hold.
QString GroupImportRefusal(const TGroupImport &import, int lo, int hi);
