#pragma once
// One pass of a filter set over a bet file: every single bet is judged once by the set's verdict;
// kept bets go to one bet file and rejected ones to another, each record as it was read. A
// compound record is judged by the single bets it stands for: it is kept as it was only when
// every one of them passes, else its bets that pass are kept and the others removed, each as a
// single bet in the record's place. Both files are replaced only when the pass completes, so a
// cancelled or failed pass leaves them as they were. A large file is judged block by block on
// every core (FilterThreads.h), each worker with its own copy of the set; the files are written
// in the file's order on the calling thread, byte for byte what one thread writes.

#include "FilterFactory.h"

#include <QString>

#include <functional>

class TBetFileReader;
struct TBetBlock;
struct TBetRecordLengths;
struct TLotteryInfo;

struct TFilterPassResult
{
    qint64 Records = 0; // records judged
    qint64 Kept = 0;    // records written to each file
    qint64 Removed = 0;
    qint64 KeptBets = 0; // the single bets those records stand for
    qint64 RemovedBets = 0;
    bool Cancelled = false;
    QString Error; // empty unless the pass failed
    int Threads = 1; // the threads that judged the records
};

// Called with the number of records judged so far, every Step records; False cancels the pass.
using TFilterPassProgress = std::function<bool(qint64 done)>;
// The verdict on one single bet of the source: Record is the index (from 0) of the record it comes
// from, Single its place (from 0) among the single bets that record stands for (0 for a record of
// one bet). True removes it.
using TBetVerdict = std::function<bool(const TBetView &bet, qint64 record, qint64 single)>;

// The set must be prepared. Source may be the kept or the removed file itself. Its records are
// bets of the lottery the set was prepared for, whose numbers per bet tell the compound records.
// A set that cannot be copied (FilterThreads.h: a plug-in filter) is run on the calling thread.
bool FilterBetFile(const TFilterFactoryBase &set, const QString &source, const QString &keptFile,
                   const QString &removedFile, TFilterPassResult &result,
                   const TFilterPassProgress &progress = {}, int step = 500);

// The same pass with any verdict, on the calling thread (the verdict need not be safe on others).
// Bets: the bets of the source's lottery (TBetRecordLengths::Of), by whose numbers per bet a longer
// record is a compound one; BeforeReplace runs once the pass completed, just before the files are
// replaced.
bool FilterBetFileBy(const TBetVerdict &rejects, const TBetRecordLengths &bets, const QString &source,
                     const QString &keptFile, const QString &removedFile, TFilterPassResult &result,
                     const TFilterPassProgress &progress = {}, int step = 500,
                     const std::function<void()> &beforeReplace = {});

// The verdict of worker thread Worker (0, 1, ...), made on that thread before its first record, so
// it may prepare there what it needs. A verdict is called from its own thread only, on whole blocks
// of records, the blocks in no set order.
using TVerdictMaker = std::function<TBetVerdict(int worker)>;

// FilterBetFileBy on Threads worker threads (1: the calling thread, which also makes the verdict);
// progress, cancel and the files are those of the single-threaded pass.
bool FilterBetFileOn(int threads, const TVerdictMaker &make, const TBetRecordLengths &bets, const QString &source,
                     const QString &keptFile, const QString &removedFile, TFilterPassResult &result,
                     const TFilterPassProgress &progress = {}, int step = 500,
                     const std::function<void()> &beforeReplace = {});


// The threads a pass over Source uses at most: one per block, FilterThreadCount at most; 1 when the
// file cannot be read (the pass then says why).
int FilterThreadsForFile(const QString &source);

// The records of Source (Records of them, each a bet of Lengths) in blocks of kFilterBlockRecords
// judged on Threads workers (RunOrderedPieces). Each block is read on the worker that judges it,
// through one of BetBlockRingSize(threads) readers of its own (Slot), so its bytes stay put,
// uncopied, until the calling thread has taken it: Judge(worker, block, slot) there, then
// Take(block, slot) here in the file's order; False from Take stops the run. False when Take
// stopped it or a block could not be read (Error). With JudgeChecks the readers leave the check of
// each record to Judge, which decodes every record of its block through TBetBlock::DecodeBet.
int BetBlockRingSize(int threads);
bool JudgeBetBlocks(int threads, const QString &source, const TBetRecordLengths &lengths, bool judgeChecks,
                    qint64 records, const std::function<void(int worker)> &start,
                    const std::function<void(int worker, const TBetBlock &block, int slot)> &judge,
                    const std::function<bool(const TBetBlock &block, int slot)> &take, QString &error);

// The file a pass reads: Current itself, or with Expand a copy in Scratch with every compound bet
// expanded into the lottery's single bets, so the current file stays as it was until the pass
// completes. Raises FileIO::EFileError (a damaged Current named as it is, not as its copy).
QString FilterSourceFile(const QString &current, const QString &scratch, bool expand, const TLotteryInfo &lottery);

// The summary after a completed pass: the count of single bets before it and those kept.
QString FilterSummaryText(const QString &countBefore, qint64 kept);
