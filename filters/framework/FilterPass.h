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

// The set must be prepared. Source may be the kept or the removed file itself. Compound records
// count their single bets by the numbers per bet of the lottery the set was prepared for.
bool FilterBetFile(const TFilterFactoryBase &set, const QString &source, const QString &keptFile,
                   const QString &removedFile, TFilterPassResult &result,
                   const TFilterPassProgress &progress = {}, int step = 500);
