#pragma once
// The validation reports of batch filtering: for every bet, which plan of a batch list (or which
// batch list of a list of the second level) rejects it, how many do, and what the batch verdict
// is. Same file, page head and code page as the per-filter report (FltValidate.h).

#include "BatchFlt.h"
#include "FltValidate.h"

class IProgress;

// The message of a validation without bets: the current bet file (CurrentBetFile) exists but gave
// none, or there is none.
QString EmptyBatchBetsMessage(const QString &currentBetFile);

// The report of a batch list (".zcb" entries: plan files): one table per bet with a ×/√ cell per
// plan, the verdict and the number of rejecting plans. The plans are prepared one after another
// into one filter set; each plan's verdicts are kept as one bit per bet, and the rows are written
// once every plan has run. A draw with an issue is judged by each plan bound to that issue. A
// missing plan or one the user declines to prepare ends the report with its message (nothing is
// put in place). Progress shows each plan's preparation and then every 500 bets; a cancel ends
// the plans there and the report shows the bets reached, each with the plans that judged it. Returns FileName, or the message (for no bets
// EmptyBatchBetsMessage of CurrentBetFile, the main window's bet file). Raises FileIO::EFileError
// when the report cannot be written.
QString WriteBatchPlanReport(const TArrFltProject &plans, const TBatchRange &range, const TFilterContext &context,
                             TValidateBets &bets, const QString &currentBetFile, const QString &fileName,
                             IProgress *progress);

// The report of a list of batch lists (".zbb" entries: ".zcb" files): one table for every bet, a
// ×/√ cell per list (each list's own batch verdict), the number of rejecting lists and the
// verdict, then per list how many bets it rejects and keeps. Every list is prepared first, under
// the progress report; a failure ends the report before anything is written. Progress every 200
// bets; a cancel ends the bets there (before the first, while the lists prepare) and the totals
// count the bets reached. Returns FileName, or the message (as above for
// no bets). Raises FileIO::EFileError when the report cannot be written.
QString WriteBatchListReport(const TArrFltProject &lists, const TBatchRange &range, const TFilterContext &context,
                             TValidateBets &bets, const QString &currentBetFile, const QString &fileName,
                             IProgress *progress);
