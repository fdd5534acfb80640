#pragma once
// One pass of a filter set over a bet file: every record is judged once by the set's verdict;
// kept records go to one bet file and rejected ones to another, each record as it was read. Both
// files are replaced only when the pass completes, so a cancelled or failed pass leaves them as
// they were.

#include "FilterFactory.h"

#include <QString>

#include <functional>

struct TFilterPassResult
{
    qint64 Records = 0; // records judged
    qint64 Kept = 0;
    qint64 Removed = 0;
    bool Cancelled = false;
    QString Error; // empty unless the pass failed
};

// Called with the number of records judged so far, every Step records; False cancels the pass.
using TFilterPassProgress = std::function<bool(qint64 done)>;
// The verdict on record Index (from 0) of the source: True removes it.
using TBetVerdict = std::function<bool(const TBetView &bet, qint64 index)>;

// The set must be prepared. Source may be the kept or the removed file itself. Compound records
// count their single bets by the numbers per bet of the lottery the set was prepared for.
bool FilterBetFile(const TFilterFactoryBase &set, const QString &source, const QString &keptFile,
                   const QString &removedFile, TFilterPassResult &result,
                   const TFilterPassProgress &progress = {}, int step = 500);

// The same pass with any verdict. Pick is the lottery's numbers per bet (a longer record is a
// compound bet); BeforeReplace runs once the pass completed, just before the files are replaced.
bool FilterBetFileBy(const TBetVerdict &rejects, int pick, const QString &source, const QString &keptFile,
                     const QString &removedFile, TFilterPassResult &result, const TFilterPassProgress &progress = {},
                     int step = 500, const std::function<void()> &beforeReplace = {});

// The file a pass reads: Current itself, or with Expand a copy in Scratch with every compound bet
// expanded, so the current file stays as it was until the pass completes. Raises
// FileIO::EFileError.
QString FilterSourceFile(const QString &current, const QString &scratch, bool expand);

// The summary after a completed pass: the count before it and the bets kept.
QString FilterSummaryText(const QString &countBefore, qint64 kept);
