#pragma once
// Batch filtering: several complete filter plans judge the same bets, and a bet is removed when too
// many of them reject it, or when one that may not err does. A batch list (".zcb") names plan files
// (".chp" bet plans or ".flt" condition files), a list of the second level (".zbb") names batch
// lists; both are check-list text files, GBK with CR LF: an optional tolerance line "E|min-max",
// then one line per entry whose check mark says the entry may err. "LastBat.tmp" and "LastBB.tmp"
// are the same files, remembered by the batch windows.

#include "FilterContext.h"
#include "FilterFactory.h"

#include <QString>

#include <memory>
#include <vector>

// One entry of a list: a plan file (in a ".zbb" list, a ".zcb" file) and its check mark.
struct TFltProjectSet
{
    QString FileName;
    bool MayErr = false;

    bool operator==(const TFltProjectSet &) const = default;
};
using TArrFltProject = std::vector<TFltProjectSet>;

// The rule of a batch over the entries of a list, asked in order. The range is that of the batch
// tolerance; without tolerance it is 0-0, so any rejecting entry removes the bet.
struct TBatchRange
{
    int Min = 0;
    int Max = 0;

    // The range a batch window's tolerance gives: the boxes while it is on, else 0-0.
    static TBatchRange Of(bool on, int min, int max) { return on ? TBatchRange{min, max} : TBatchRange{}; }
    // The Count-th entry rejected the bet: it is out at once when more entries than Max reject it
    // or when that entry may not err.
    bool OutAt(int count, bool mayErr) const { return count > Max || !mayErr; }
    // After every entry was asked: too few (or too many) entries rejected it.
    bool OutAfter(int count) const { return count < Min || count > Max; }
    // The verdict from every entry's answer: Count rejecting entries, StrictHit when one of them
    // may not err.
    bool Rejects(int count, bool strictHit) const { return strictHit || OutAfter(count); }
};

// The one reader and writer of a list line, as the list windows' check list keeps it:
// "@e s iii jjj path" (e enabled, s the check state "0"/"1"/"2", two image indexes or "---", the
// path from character 14), "&e s path" (the path from character 6), or any other line, taken
// whole as a path, unchecked. The entry may err when its state is "1".
TFltProjectSet ParseListLine(const QString &line);
// "@1 s --- --- path".
QString ListLineText(const TFltProjectSet &entry);
// A tolerance line "E|min-max" (any letter case, any separator after the E). False, with Min and
// Max as they were, for anything else.
bool ParseToleranceLine(const QString &line, int &min, int &max);

// A list file in memory.
struct TBatchList
{
    bool ToleranceOn = false;
    int ToleranceMin = 0;
    int ToleranceMax = 0;
    TArrFltProject Plans;
};
// Reads a list file: False when it does not exist. A first line that is a tolerance line turns
// the tolerance on; blank lines name nothing and are skipped. Raises FileIO::EFileError when the
// file cannot be read.
bool LoadBatchList(const QString &fileName, TBatchList &list);
// Writes the list (the tolerance line only while it is on) in place of the file in one step.
// Raises FileIO::EFileError.
void SaveBatchList(const QString &fileName, const TBatchList &list);

// "过滤方案文件不存在，请检查或删除后重试！" and the path, on its own line.
QString MissingPlanMessage(const QString &fileName);

// Loads one plan file into Set and prepares it against Context (a condition that does not prepare
// asks whether to go on). Missing: the file does not exist or cannot be read, so it names no
// filter set (a set read from nothing would keep every bet).
enum class TPlanLoad { Ready, Missing, NotPrepared };
TPlanLoad LoadPlanSet(TFilterFactory &set, const QString &fileName, const TFilterContext &context);

// One batch list with a prepared filter set per plan, and the batch verdict for a bet.
class TBatchFltFactory
{
public:
    TBatchFltFactory();
    ~TBatchFltFactory();
    TBatchFltFactory(const TBatchFltFactory &) = delete;
    TBatchFltFactory &operator=(const TBatchFltFactory &) = delete;

    QString ErrorText; // why the last preparation failed
    bool ToleranceOn = false;
    int ToleranceMin = 0;
    int ToleranceMax = 0;
    std::vector<std::unique_ptr<TFilterFactory>> Sets; // Sets[i] is the prepared set of Plans[i]
    TArrFltProject Plans;

    // Frees the sets and empties the plans; tolerance off, 0-0.
    void Reset();
    void ClearSets();
    // Reads a ".zcb" list in place of the plans, tolerance and sets held. False when the file does
    // not exist (nothing changes) or cannot be read (ErrorText).
    bool LoadFromFile(const QString &FileName);
    // One prepared set per plan, in order. A plan that is missing stops with MissingPlanMessage, a
    // plan the user declines to prepare with "过滤条件设置错误，批量过滤操作被取消！" and its path;
    // the sets made so far stay until the next preparation.
    bool PrepareAll(const TFilterContext &context);
    // Whether the last preparation stopped at a missing plan.
    bool PlanMissing() const { return m_planMissing; }
    // The batch verdict: the sets are asked in order, and the bet is out as soon as more sets than
    // the maximum reject it or a set that may not err does; after the last, when fewer than the
    // minimum did. The range holds whether or not the list carried a tolerance line.
    bool IsRejectedBet(const TBetView &bet) const;
    bool IsRejected(const QString &Bet) const;
    // Binds every set to Issue: the list then judges as of that issue.
    void BindIssue(const QString &issue);

private:
    bool m_planMissing = false;
};

// One prepared factory per ".zcb" list of a second-level list. A list file that is missing, or a
// plan inside it that is missing, stops with MissingPlanMessage of that file; a list that does not
// prepare with "过滤条件设置错误，过滤操作被取消！" and the list's path.
bool PrepareBatchLists(const TArrFltProject &lists, const TFilterContext &context,
                       std::vector<std::unique_ptr<TBatchFltFactory>> &factories, QString &message);
