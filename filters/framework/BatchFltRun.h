#pragma once
// The two batch runs over a bet file. Both judge every record of Source (already expanded where the
// user asks for it) and, once every record was judged, write the kept records to the current bet
// file and the removed ones to the removed-bets file, each through a temporary file renamed into
// place: a cancel or a failed preparation leaves both files as they were. The preparations run
// under the progress report, and a cancel while they run ends the run as cancelled.

#include "BatchFlt.h"
#include "FilterPass.h"

#include <QString>

#include <functional>

class IProgress;

struct TBatchRunFiles
{
    QString Source;  // the records judged: the current bet file or its expanded copy
    QString Kept;    // the current bet file
    QString Removed; // the removed-bets file
};

enum class TBatchRunEnd {
    Done,        // both files written; Message holds the summary
    NotPrepared, // an entry is missing or does not prepare; Message says which
    NoBets,      // the file holds no bets (second level: "投注结果为空，过滤操作被取消！")
    Cancelled,   // "批量过滤操作被取消！"
    Failed,      // reading or writing failed; Message holds the reason
};

struct TBatchRunResult
{
    TBatchRunEnd End = TBatchRunEnd::Failed;
    QString Message;
    TFilterPassResult Pass; // the counts of the written files
    qint64 Verdicts = 0;    // bet-plan (second level: bet-list) verdicts made
};

// Runs once both files are about to be replaced (the caller's undo copy).
using TBeforeReplace = std::function<void()>;

// Plan-major: one filter set serves the plans in turn, each prepared once against Context and
// passed once over the file. A bet the plan rejects counts; it is out as soon as the count
// exceeds the range's maximum or the plan may not err, and a bet that is out is not judged again.
// After the last plan, a bet counted by fewer plans than the minimum is out too.
TBatchRunResult RunPlanBatch(const TArrFltProject &plans, const TBatchRange &range, const TFilterContext &context,
                             const TBatchRunFiles &files, IProgress *progress, const TBeforeReplace &beforeReplace = {});

// Bet-major: every ".zcb" list is prepared first (PrepareBatchLists); each bet is then judged by
// the lists in order and is out at the first list that decides it, or after the last when the
// count is outside the range.
TBatchRunResult RunListBatch(const TArrFltProject &lists, const TBatchRange &range, const TFilterContext &context,
                             const TBatchRunFiles &files, IProgress *progress, const TBeforeReplace &beforeReplace = {});

// Either run.
using TBatchRun = TBatchRunResult (*)(const TArrFltProject &, const TBatchRange &, const TFilterContext &,
                                      const TBatchRunFiles &, IProgress *, const TBeforeReplace &);
