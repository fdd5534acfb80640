#include "FilterPass.h"

#include "BetFile.h"
#include "FileIO.h"
#include "FilterThreads.h"
#include "LotteryRecords.h"
#include "SingleBetReader.h"
#include "VqmResult.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The two files of a pass, opened with the source's header as their template.
struct TPassFiles
{
    TBetFileWriter kept;
    TBetFileWriter removed;

    TPassFiles(const QString &keptFile, const QString &removedFile, const TBetFileReader &reader)
        : kept(keptFile, reader.RecordLength())
        , removed(removedFile, reader.RecordLength())
    {
        kept.SetHeaderTemplate(reader.Header());
        removed.SetHeaderTemplate(reader.Header());
    }
    bool Open(QString &error)
    {
        if (kept.Open() && removed.Open())
            return true;
        error = !kept.LastError().isEmpty() ? kept.LastError() : removed.LastError();
        return false;
    }
    // Both files put in place together: both complete before either is renamed, so a failure
    // leaves both as they were.
    bool Commit(TFilterPassResult &result, const std::function<void()> &beforeReplace)
    {
        if (!CommitBetFiles({&removed, &kept}, result.Error, beforeReplace))
            return false;
        result.Kept = kept.RecordsWritten();
        result.Removed = removed.RecordsWritten();
        result.KeptBets = kept.TotalWritten();
        result.RemovedBets = removed.TotalWritten();
        return true;
    }
};

// Calls Progress every Step records judged (the count before the record at hand).
class TPassReport
{
public:
    TPassReport(const TFilterPassProgress &progress, int step)
        : m_progress(progress)
        , m_every(step > 0 ? step : 500)
        , m_next(m_every)
    {
    }
    // False when the user cancels before the record Done.
    bool Before(qint64 done)
    {
        if (!m_progress || done != m_next)
            return true;
        m_next += m_every;
        return m_progress(done);
    }
    // Before every record from Done up to End at once; False, with Done the record before which
    // the user cancelled.
    bool Across(qint64 &done, qint64 end)
    {
        while (m_progress && m_next < end) {
            done = m_next;
            m_next += m_every;
            if (!m_progress(done))
                return false;
        }
        done = end;
        return true;
    }

private:
    const TFilterPassProgress &m_progress;
    qint64 m_every;
    qint64 m_next;
};

// What the judging of a compound record asks of a pass: the verdict on one of its single bets
// (Single: its place among them) and a record to write. Called through a table so that the loops
// over the records of single bets gain one call where a record may be a compound one, no more.
class TCompoundJudge
{
public:
    virtual bool Rejects(const TBetView &bet, qint64 single) = 0;
    virtual void Put(bool removed, const char *record, qint64 singles) = 0;

protected:
    ~TCompoundJudge() = default;
};

// The single bets of a record that may be a compound one judged one by one: the record goes whole
// to the kept bets when every bet it stands for passes, else each bet to its side as a single bet,
// in combination order. Each bet is judged once, in order: those up to the first one rejected in a
// first walk, the rest in a second, which lays the bets out again rather than keeping them. The
// record is decoded here again: the bet the loop decoded stays in its registers.
[[gnu::noinline, gnu::cold]] void JudgeCompound(const TCompoundRecords &compounds, const char *record,
                                                TCompoundJudge &judge)
{
    const int length = compounds.recordLength;
    qint64 k = 0;
    qint64 firstOut = -1;
    const int64_t singles = compounds.ForEach(record, [&](const char *text, const TFastBet &single) {
        if (judge.Rejects(TBetView{single.Span(), text, length}, k)) {
            firstOut = k;
            return false;
        }
        ++k;
        return true;
    });
    if (firstOut < 0) {
        judge.Put(false, record, singles);
        return;
    }
    k = 0;
    compounds.ForEach(record, [&](const char *text, const TFastBet &single) {
        judge.Put(k == firstOut || (k > firstOut && judge.Rejects(TBetView{single.Span(), text, length}, k)), text, 1);
        ++k;
        return true;
    });
}

// What a worker made of one block: its kept and its removed records gathered in order, and what
// they stand for; or the record that is no bet, which ends the pass.
struct TJudgedBlock
{
    std::vector<char> bytes[2]; // kept, removed
    qint64 records[2] = {0, 0};
    qint64 singles[2] = {0, 0};
    qint64 compounds[2] = {0, 0};
    QString fault;
};

// A compound record (Index from 0 in the source) judged on the calling thread, its records
// straight to the files. Out of line, as everything of a compound record: the loop that calls it
// keeps its decoded bet in registers.
template <class Verdict>
[[gnu::noinline, gnu::cold]] void JudgeCompoundInto(const Verdict &rejects, const TCompoundRecords &compounds,
                                                    const char *record, qint64 index, TPassFiles &files)
{
    class TJudge final : public TCompoundJudge
    {
    public:
        TJudge(const Verdict &rejects, qint64 index, TPassFiles &files)
            : m_rejects(rejects), m_index(index), m_files(files)
        {
        }
        bool Rejects(const TBetView &bet, qint64 single) override { return m_rejects(bet, m_index, single); }
        void Put(bool removed, const char *record, qint64 singles) override
        {
            (removed ? m_files.removed : m_files.kept).AppendRecord(record, singles);
        }

    private:
        const Verdict &m_rejects;
        qint64 m_index;
        TPassFiles &m_files;
    } judge(rejects, index, files);
    JudgeCompound(compounds, record, judge);
}

// A compound record (Index from 0 in the source) judged on a worker, its records gathered with the
// block's: its bets may outnumber the records of the block, so room is made for each and for one
// record of every record after it (Left, this one included).
template <class Verdict>
[[gnu::noinline, gnu::cold]] void JudgeCompoundInto(const Verdict &rejects, const TCompoundRecords &compounds,
                                                    const char *record, qint64 index, TJudgedBlock &out, qint64 left)
{
    class TJudge final : public TCompoundJudge
    {
    public:
        TJudge(const Verdict &rejects, qint64 index, TJudgedBlock &out, int length, qint64 left)
            : m_rejects(rejects), m_index(index), m_out(out), m_length(length), m_left(left)
        {
        }
        bool Rejects(const TBetView &bet, qint64 single) override { return m_rejects(bet, m_index, single); }
        void Put(bool removed, const char *record, qint64 singles) override
        {
            const int side = removed ? 1 : 0;
            std::vector<char> &bytes = m_out.bytes[side];
            const size_t room = size_t(m_out.records[side] + m_left) * size_t(m_length);
            if (bytes.size() < room)
                bytes.resize(std::max(room, 2 * bytes.size()));
            std::memcpy(bytes.data() + m_out.records[side] * m_length, record, size_t(m_length));
            ++m_out.records[side];
            m_out.singles[side] += singles;
            m_out.compounds[side] += singles > 1;
        }

    private:
        const Verdict &m_rejects;
        qint64 m_index;
        TJudgedBlock &m_out;
        int m_length;
        qint64 m_left;
    } judge(rejects, index, out, compounds.recordLength, left);
    JudgeCompound(compounds, record, judge);
}

template <class Verdict>
bool PassOnCallingThread(const Verdict &rejects, const TCompoundRecords &compounds, TBetFileReader &reader,
                         TPassFiles &files, TFilterPassResult &result, TPassReport &report)
{
    const int length = reader.RecordLength();
    return WithRecordCopy(length, [&](const auto &copy) {
        TBetBlock block;
        TFastBet bet;
        while (reader.NextBlock(block)) {
            const TBetBlock::TDecoding decoding = block.Decoding();
            for (int i = 0; i < block.count; ++i) {
                if (!report.Before(result.Records)) {
                    result.Cancelled = true;
                    return false; // both writers cancel: the files stay as they were
                }
                const char *record = block.Record(i);
                if (!decoding.DecodeBet(i, bet)) {
                    result.Error = block.Fault(i);
                    return false;
                }
                if (compounds.MayBe(bet)) [[unlikely]]
                    JudgeCompoundInto(rejects, compounds, record, result.Records, files);
                else
                    (rejects(TBetView{bet.Span(), record, length}, result.Records, 0) ? files.removed : files.kept)
                        .AppendRecord(copy, record, 1);
                ++result.Records;
            }
        }
        return true;
    });
}

template <class MakeVerdict>
bool PassOnWorkers(int threads, const MakeVerdict &make, const TCompoundRecords &compounds, const QString &source,
                   const TBetRecordLengths &lengths, qint64 records, TPassFiles &files, TFilterPassResult &result,
                   TPassReport &report)
{
    using TVerdict = decltype(make(0));
    std::vector<TJudgedBlock> judged(size_t(BetBlockRingSize(threads)));
    std::vector<std::optional<TVerdict>> verdicts(static_cast<size_t>(threads));
    return JudgeBetBlocks(
        threads, source, lengths, true, records, [&](int worker) { verdicts[size_t(worker)].emplace(make(worker)); },
        [&](int worker, const TBetBlock &block, int slot) {
            TJudgedBlock &out = judged[size_t(slot)];
            const TVerdict &rejects = *verdicts[size_t(worker)];
            const int length = block.recordLength;
            for (int side = 0; side < 2; ++side) {
                out.bytes[side].resize(size_t(block.count) * size_t(length));
                out.records[side] = out.singles[side] = out.compounds[side] = 0;
            }
            out.fault.clear();
            char *to[2] = {out.bytes[0].data(), out.bytes[1].data()};
            WithRecordCopy(length, [&](const auto &copy) {
                TFastBet bet;
                const TBetBlock::TDecoding decoding = block.Decoding();
                for (int i = 0; i < block.count; ++i) {
                    const char *record = block.Record(i);
                    if (!decoding.DecodeBet(i, bet)) {
                        out.fault = block.Fault(i);
                        return;
                    }
                    const qint64 index = block.firstIndex + i;
                    if (compounds.MayBe(bet)) [[unlikely]] {
                        JudgeCompoundInto(rejects, compounds, record, index, out, block.count - i);
                        to[0] = out.bytes[0].data();
                        to[1] = out.bytes[1].data();
                        continue;
                    }
                    const int side = rejects(TBetView{bet.Span(), record, length}, index, 0) ? 1 : 0;
                    copy(to[side] + out.records[side] * length, record);
                    ++out.records[side];
                    ++out.singles[side];
                }
            });
        },
        [&](const TBetBlock &block, int slot) {
            const TJudgedBlock &in = judged[size_t(slot)];
            if (!in.fault.isEmpty()) {
                result.Error = in.fault;
                return false;
            }
            if (!report.Across(result.Records, result.Records + block.count)) {
                result.Cancelled = true;
                return false;
            }
            files.kept.AppendRecords(in.bytes[0].data(), in.records[0], in.singles[0], in.compounds[0]);
            files.removed.AppendRecords(in.bytes[1].data(), in.records[1], in.singles[1], in.compounds[1]);
            return true;
        },
        result.Error);
}

// The pass of FilterBetFileOn with any maker of verdicts, so that a verdict known here (the
// set's) is called directly for every bet.
template <class MakeVerdict>
bool FilterBetFileWith(int threads, const MakeVerdict &make, const TBetRecordLengths &lengths,
                       const QString &source, const QString &keptFile, const QString &removedFile,
                       TFilterPassResult &result, const TFilterPassProgress &progress, int step,
                       const std::function<void()> &beforeReplace)
{
    result = TFilterPassResult{};
    // Records are decoded as they are judged, each into the same bet, so a block's bets never
    // leave the cache, and checked as they are decoded; workers read the blocks they judge
    // themselves.
    TBetFileReader reader = threads <= 1 ? TBetFileReader(kFilterBlockRecords, false) : TBetFileReader(1, false);
    reader.CheckAsDecoded();
    if (!reader.Open(source, lengths)) {
        result.Error = reader.LastError();
        return false;
    }
    TPassFiles files(keptFile, removedFile, reader);
    if (!files.Open(result.Error))
        return false;
    TPassReport report(progress, step);
    result.Threads = std::max(1, threads);
    const TCompoundRecords compounds = TCompoundRecords::Of(lengths.Bets, reader.RecordLength());
    const bool completed = threads <= 1 ? PassOnCallingThread(make(0), compounds, reader, files, result, report)
                                        : PassOnWorkers(threads, make, compounds, source, lengths, reader.RecordCount(),
                                                        files, result, report);
    if (!completed)
        return false;
    if (!reader.LastError().isEmpty()) {
        result.Error = reader.LastError();
        return false;
    }
    reader.Close();
    return files.Commit(result, beforeReplace);
}

} // namespace

int BetBlockRingSize(int threads)
{
    return threads * 2 + 2;
}

bool JudgeBetBlocks(int threads, const QString &source, const TBetRecordLengths &lengths, bool judgeChecks,
                    qint64 records, const std::function<void(int worker)> &start,
                    const std::function<void(int worker, const TBetBlock &block, int slot)> &judge,
                    const std::function<bool(const TBetBlock &block, int slot)> &take, QString &error)
{
    struct TSlot
    {
        TBetFileReader reader{kFilterBlockRecords, false};
        TBetBlock block;
        qint64 first = 0;
        QString error;
    };
    std::vector<std::unique_ptr<TSlot>> ring;
    for (int i = 0; i < BetBlockRingSize(threads); ++i) {
        ring.push_back(std::make_unique<TSlot>());
        if (judgeChecks)
            ring.back()->reader.CheckAsDecoded();
        if (!ring.back()->reader.Open(source, lengths)) {
            error = ring.back()->reader.LastError();
            return false;
        }
    }
    return RunOrderedPieces(
        threads, int(ring.size()),
        [&](qint64 piece, int slot) {
            ring[size_t(slot)]->first = piece * kFilterBlockRecords;
            return piece * kFilterBlockRecords < records;
        },
        start,
        [&](int worker, int slot) {
            TSlot &s = *ring[size_t(slot)];
            s.reader.SeekRecord(s.first);
            s.error.clear();
            if (!s.reader.NextBlock(s.block)) {
                s.error = s.reader.LastError();
                return;
            }
            judge(worker, s.block, slot);
        },
        [&](qint64, int slot) {
            const TSlot &s = *ring[size_t(slot)];
            if (!s.error.isEmpty()) {
                error = s.error;
                return false;
            }
            return take(s.block, slot);
        });
}

int FilterThreadsForFile(const QString &source)
{
    TBetFileReader header(1, false);
    if (!header.Open(source))
        return 1;
    return FilterThreadsFor((header.RecordCount() + kFilterBlockRecords - 1) / kFilterBlockRecords);
}

bool FilterBetFile(const TFilterFactoryBase &set, const QString &source, const QString &keptFile,
                   const QString &removedFile, TFilterPassResult &result,
                   const TFilterPassProgress &progress, int step)
{
    TWorkerCopies<const TFilterFactoryBase> sets({&set}, FilterThreadsForFile(source), set.PreparedContext());
    return FilterBetFileWith(
        sets.Threads(),
        [&sets](int worker) {
            const TFilterFactoryBase *judge = sets.Take(worker).front();
            return [judge](const TBetView &bet, qint64, qint64) { return judge->IsRejectedBet(bet); };
        },
        TBetRecordLengths::Of(set.PreparedContext().Lottery), source, keptFile, removedFile, result, progress, step,
        {});
}

bool FilterBetFileBy(const TBetVerdict &rejects, const TBetRecordLengths &bets, const QString &source,
                     const QString &keptFile, const QString &removedFile, TFilterPassResult &result,
                     const TFilterPassProgress &progress, int step, const std::function<void()> &beforeReplace)
{
    return FilterBetFileOn(1, [&rejects](int) { return rejects; }, bets, source, keptFile, removedFile, result,
                           progress, step, beforeReplace);
}

bool FilterBetFileOn(int threads, const TVerdictMaker &make, const TBetRecordLengths &bets, const QString &source,
                     const QString &keptFile, const QString &removedFile, TFilterPassResult &result,
                     const TFilterPassProgress &progress, int step, const std::function<void()> &beforeReplace)
{
    return FilterBetFileWith(threads, make, bets, source, keptFile, removedFile, result, progress, step,
                             beforeReplace);
}

QString FilterSourceFile(const QString &current, const QString &scratch, bool expand, const TLotteryInfo &lottery)
{
    if (!expand)
        return current;
    // Checked, header and records, before it is copied, so that a damaged file is named as the
    // user knows it and not by its scratch copy.
    if (const QString fault = BetFileFault(current, TBetRecordLengths::Of(lottery)); !fault.isEmpty())
        throw FileIO::EFileError(fault);
    try {
        FileIO::CopyFileAtomic(current, scratch);
        TVqmResult::ExpandFileInPlace(scratch, lottery);
    } catch (const FileIO::EFileError &e) {
        // The copy is the run's own: the user knows its bets, and what went wrong with them (too
        // many once expanded, a disk too full for them), by the current file.
        throw FileIO::EFileError(e.Message().replace(scratch, current));
    }
    return scratch;
}

QString FilterSummaryText(const QString &countBefore, qint64 kept)
{
    QString text = QStringLiteral("过滤前为：") + countBefore + QStringLiteral(" 注。\r\n过滤后为：") +
                   QString::number(kept) + QStringLiteral(" 注。");
    if (kept > 0)
        text += QStringLiteral("\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n投注结果是否中奖将取决于你的过滤条件！");
    else
        text += QStringLiteral("\r\n\r\n特别提醒：请检查您的过滤条件设置是否正确！\r\n原因分析：您可以使用过滤校验功能对过滤条件进行检验！");
    return text;
}
