/*
 * Runs a batch over a bet file in two ways. RunPlanBatch loads and prepares each plan file in turn
 * and makes one parallel pass per plan over the single bets. It keeps an out flag and a rejection
 * count for each bet, so later plans skip bets already out, then applies the lower bound and
 * writes the kept and removed files through WriteBoth. RunListBatch prepares every second-level
 * list first and judges each record in one parallel pass, every worker with its own copies of the
 * factories. Both accept a null IProgress and turn file and standard exceptions into Failed.
 */
#include "BatchFltRun.h"

#include "BetFile.h"
#include "FilterThreads.h"
#include "FileIO.h"
#include "Progress.h"
#include "SingleBetReader.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

namespace {

constexpr int kProgressStep = 500;

QString PreparingText()
{
    return QStringLiteral("正在进行批量过滤准备，请稍等 ...");
}

QString CancelledText()
{
    return QStringLiteral("批量过滤操作被取消！");
}

// Progress values are int, so large products are clamped; 3 plans over 1,000,000,000 records would
// exceed INT_MAX.
int ProgressValue(qint64 value)
{
    return int(std::min<qint64>(value, INT_MAX));
}

void StartProgress(IProgress *progress)
{
    if (progress) {
        progress->ClearCancel();
        progress->SetInfo(PreparingText());
        progress->SetPosition(0);
    }
}

void EndCancelled(TBatchRunResult &out)
{
    out.End = TBatchRunEnd::Cancelled;
    out.Message = CancelledText();
}

// The records of Source judged by the verdicts Make gives Threads workers into both files; the
// summary or why it stopped.
void WriteBoth(int threads, const TVerdictMaker &make, const TFilterContext &context, const TBatchRunFiles &files,
               const TFilterPassProgress &report, const TBeforeReplace &beforeReplace, TBatchRunResult &out)
{
    // The summary total is kept plus removed bets; a pass that stopped without being cancelled is
    // reported as Failed with the pass's error.
    const bool ok = FilterBetFileOn(threads, make, TBetRecordLengths::Of(context.Lottery), files.Source, files.Kept,
                                    files.Removed, out.Pass, report, kProgressStep, beforeReplace);
    if (out.Pass.Cancelled) {
        EndCancelled(out);
    } else if (!ok) {
        out.End = TBatchRunEnd::Failed;
        out.Message = out.Pass.Error;
    } else {
        out.End = TBatchRunEnd::Done;
        out.Message = FilterSummaryText(QString::number(out.Pass.KeptBets + out.Pass.RemovedBets), out.Pass.KeptBets);
    }
}

// The single bets of the source: the records' bets in order, those of a compound record one after
// another; Before (SinglesBeforeRecords) places each record's first bet, or is empty when every
// record is one bet.
struct TSourceBets
{
    // Before has one entry per record plus one: records of 1, 3 and 1 bets give {0, 1, 4, 5}, so
    // First(1) is 1, Of(1) is 3 and the source has 5 single bets.
    std::vector<qint64> before;
    qint64 count = 0;

    qint64 First(qint64 record) const { return before.empty() ? record : before[size_t(record)]; }
    // The bets of the record.
    qint64 Of(qint64 record) const { return before.empty() ? 1 : before[size_t(record) + 1] - before[size_t(record)]; }
};

// One plan's pass: the single bets not yet out are judged, counted and put out by the batch rule,
// block by block on the workers (each with its own copy of the set; a bet is judged by one worker
// only). Progress follows every kProgressStep records on this thread. False when the user cancelled
// or the file could not be read (Out says which).
bool JudgeByPlan(const TFilterFactory &set, bool mayErr, const TBatchRange &range, const QString &source,
                 qint64 records, const TSourceBets &bets, qint64 firstPosition, IProgress *progress,
                 std::vector<uint8_t> &isOut, std::vector<int> &count, TBatchRunResult &out)
{
    const int threads = FilterThreadsFor((records + kFilterBlockRecords - 1) / kFilterBlockRecords);
    TWorkerCopies<const TFilterFactoryBase> sets({&set}, threads, set.PreparedContext());
    // One verdict counter per ring slot: it is reset when its block is judged and added to Out
    // when the block is consumed, so counts are kept per block rather than in one shared total.
    std::vector<qint64> verdicts(size_t(BetBlockRingSize(sets.Threads())));
    std::vector<const TFilterFactoryBase *> judges(static_cast<size_t>(sets.Threads()));
    const TBetRecordLengths lengths = TBetRecordLengths::Of(set.PreparedContext().Lottery);
    QString error;
    const bool completed = JudgeBetBlocks(
        sets.Threads(), source, lengths, false, records,
        [&](int worker) { judges[size_t(worker)] = sets.Take(worker).front(); },
        [&](int worker, const TBetBlock &block, int slot) {
            qint64 &made = verdicts[size_t(slot)];
            made = 0;
            const TFilterFactoryBase &judge = *judges[size_t(worker)];
            // Single bet J, not yet out, judged.
            const auto judgeBet = [&](qint64 j, const char *text, const TFastBet &bet) {
                ++made;
                if (judge.IsRejectedBet(TBetView{bet.Span(), text, block.recordLength}) &&
                    range.OutAt(++count[size_t(j)], mayErr))
                    isOut[size_t(j)] = 1;
            };
            TFastBet bet;
            if (bets.before.empty()) { // every record one bet: record J is bet J
                for (int k = 0; k < block.count; ++k) {
                    const qint64 j = block.firstIndex + k;
                    // Bets already out are neither judged nor counted again.
                    if (isOut[size_t(j)])
                        continue;
                    TFastBet::Decode(block.Record(k), block.recordLength, bet);
                    judgeBet(j, block.Record(k), bet);
                }
                return;
            }
            const TCompoundRecords compounds = TCompoundRecords::Of(lengths.Bets, block.recordLength);
            for (int k = 0; k < block.count; ++k) {
                const qint64 record = block.firstIndex + k;
                // J advances for every single of a compound record, including those skipped as
                // out, so it stays aligned with the flags.
                qint64 j = bets.First(record);
                if (bets.Of(record) > 1) [[unlikely]] {
                    compounds.ForEach(block.Record(k), [&](const char *text, const TFastBet &single) {
                        if (!isOut[size_t(j)])
                            judgeBet(j, text, single);
                        ++j;
                        return true;
                    });
                } else if (!isOut[size_t(j)]) {
                    TFastBet::Decode(block.Record(k), block.recordLength, bet);
                    judgeBet(j, block.Record(k), bet);
                }
            }
        },
        [&](const TBetBlock &block, int slot) {
            const qint64 end = block.firstIndex + block.count;
            // Updates fall on the multiples of kProgressStep inside the block: for records 480 to
            // 1199, j starts at (480 + 499) / 500 * 500 = 500, then 1000. A block with no multiple
            // inside checks nothing.
            for (qint64 j = (block.firstIndex + kProgressStep - 1) / kProgressStep * kProgressStep; j < end;
                 j += kProgressStep) {
                if (progress)
                    progress->SetPosition(ProgressValue(firstPosition + j));
                if (progress && progress->Cancelled()) {
                    EndCancelled(out);
                    // Returning false stops the pass; the cancelled outcome is already in Out.
                    return false;
                }
            }
            out.Verdicts += verdicts[size_t(slot)];
            return true;
        },
        error);
    // A stop by cancel leaves Error empty and Out already set; only a read error turns the result
    // into Failed.
    if (!completed && !error.isEmpty()) {
        out.End = TBatchRunEnd::Failed;
        out.Message = error;
    }
    return completed;
}

} // namespace

TBatchRunResult RunPlanBatch(const TArrFltProject &plans, const TBatchRange &range, const TFilterContext &context,
                             const TBatchRunFiles &files, IProgress *progress, const TBeforeReplace &beforeReplace)
{
    TBatchRunResult out;
    try {
        StartProgress(progress);
        // The reader only counts records and is closed before the workers read the file.
        TBetFileReader header(1, false);
        if (!header.Open(files.Source, TBetRecordLengths::Of(context.Lottery))) {
            out.Message = header.LastError();
            return out;
        }
        const qint64 records = header.RecordCount();
        header.Close();
        TSourceBets bets;
        if (!SinglesBeforeRecords(files.Source, TBetRecordLengths::Of(context.Lottery), bets.before, out.Message))
            return out;
        bets.count = bets.before.empty() ? records : bets.before.back();
        std::vector<uint8_t> isOut(size_t(bets.count), 0);
        std::vector<int> count(size_t(bets.count), 0);
        if (progress)
            progress->SetMax(ProgressValue(qint64(plans.size()) * records));
        for (size_t i = 0; i < plans.size(); ++i) {
            const TFltProjectSet &plan = plans[i];
            if (progress)
                progress->SetInfo(QStringLiteral("正在进行批量过滤处理，请稍等 ...\r\n>> ") + plan.FileName);
            // A fresh set per plan, destroyed at the end of the iteration, so only one plan's
            // filters are held at a time.
            TFilterFactory set;
            TPlanLoad load = TPlanLoad::NotPrepared;
            // A false return from PrepareUnderProgress is taken as a cancel during loading.
            if (!PrepareUnderProgress(progress, [&] { load = LoadPlanSet(set, plan.FileName, context); })) {
                EndCancelled(out);
                return out;
            }
            switch (load) {
            case TPlanLoad::Ready:
                break;
            case TPlanLoad::Missing:
                out.End = TBatchRunEnd::NotPrepared;
                out.Message = MissingPlanMessage(plan.FileName);
                return out;
            case TPlanLoad::NotPrepared:
                out.End = TBatchRunEnd::NotPrepared;
                out.Message = QStringLiteral("过滤条件设置错误，过滤操作被取消！\r\n") + plan.FileName;
                return out;
            }
            if (!JudgeByPlan(set, plan.MayErr, range, files.Source, records, bets, qint64(i) * records, progress, isOut,
                             count, out))
                return out;
        }
        // The upper bound was applied during the passes by OutAt, so only the lower one remains:
        // with Min 2, a bet rejected by one plan only is removed here.
        for (size_t j = 0; j < isOut.size(); ++j)
            if (!isOut[j] && count[j] < range.Min)
                isOut[j] = 1;
        const TBetVerdict marked = [&isOut, &bets](const TBetView &, qint64 record, qint64 single) {
            // The verdict ignores the bet text and looks up the flag at the record's first single
            // plus the single's index.
            return isOut[size_t(bets.First(record) + single)] != 0;
        };
        // Every worker gets the same lookup, and no progress is reported for this writing pass.
        WriteBoth(FilterThreadsForFile(files.Source), [&marked](int) { return marked; }, context, files, {},
                  beforeReplace, out);
    } catch (const FileIO::EFileError &e) {
        // An exception replaces the whole result, dropping any counts gathered so far.
        out = TBatchRunResult{TBatchRunEnd::Failed, e.Message(), {}, 0};
    } catch (const std::exception &e) {
        out = TBatchRunResult{TBatchRunEnd::Failed, QString::fromUtf8(e.what()), {}, 0};
    }
    return out;
}

TBatchRunResult RunListBatch(const TArrFltProject &lists, const TBatchRange &range, const TFilterContext &context,
                             const TBatchRunFiles &files, IProgress *progress, const TBeforeReplace &beforeReplace)
{
    TBatchRunResult out;
    try {
        StartProgress(progress);
        std::vector<std::unique_ptr<TBatchFltFactory>> factories;
        bool prepared = false;
        if (!PrepareUnderProgress(progress, [&] { prepared = PrepareBatchLists(lists, context, factories, out.Message); })) {
            EndCancelled(out);
            return out;
        }
        if (!prepared) {
            out.End = TBatchRunEnd::NotPrepared;
            return out;
        }
        TBetFileReader header(1, false);
        if (!header.Open(files.Source, TBetRecordLengths::Of(context.Lottery))) {
            out.Message = header.LastError();
            return out;
        }
        const qint64 bets = header.RecordCount();
        header.Close();
        // An empty source ends with NoBets before any judging.
        if (bets == 0) {
            out.End = TBatchRunEnd::NoBets;
            out.Message = QStringLiteral("投注结果为空，过滤操作被取消！");
            return out;
        }
        if (progress)
            progress->SetMax(ProgressValue(bets));
        // Each worker judges with its own copy of every list and counts its own verdicts.
        std::vector<const TBatchFltFactory *> originals;
        for (const auto &f : factories)
            originals.push_back(f.get());
        TWorkerCopies<const TBatchFltFactory> copies(originals, FilterThreadsForFile(files.Source), context);
        // Aligning each counter to 64 bytes keeps every worker's counter on its own cache line, so
        // increments by different workers do not share one.
        struct alignas(64) TCount
        {
            qint64 verdicts = 0;
        };
        std::vector<TCount> verdicts(static_cast<size_t>(copies.Threads()));
        const TVerdictMaker make = [&](int worker) -> TBetVerdict {
            // Each verdict holds its worker's copies by value and a reference to that worker's
            // counter.
            return [&lists, &range, own = copies.Take(worker), &made = verdicts[size_t(worker)].verdicts](
                       const TBetView &bet, qint64, qint64) {
                int count = 0;
                for (size_t k = 0; k < own.size(); ++k) {
                    // Made counts each list asked, so a bet removed by the first list adds one.
                    ++made;
                    if (own[k]->IsRejectedBet(bet) && range.OutAt(++count, lists[k].MayErr))
                        return true;
                }
                // The end check covers both bounds, unlike TBatchFltFactory::IsRejectedBet, though
                // OutAt has already returned true once the count passes Max.
                return range.OutAfter(count);
            };
        };
        const TFilterPassProgress report = [progress](qint64 done) {
            if (progress)
                progress->SetPosition(ProgressValue(done));
            return !progress || !progress->Cancelled();
        };
        WriteBoth(copies.Threads(), make, context, files, report, beforeReplace, out);
        // Totals are summed once the pass has returned.
        for (const TCount &c : verdicts)
            out.Verdicts += c.verdicts;
    } catch (const FileIO::EFileError &e) {
        out = TBatchRunResult{TBatchRunEnd::Failed, e.Message(), {}, 0};
    } catch (const std::exception &e) {
        out = TBatchRunResult{TBatchRunEnd::Failed, QString::fromUtf8(e.what()), {}, 0};
    }
    return out;
}
