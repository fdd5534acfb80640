#pragma once
// Filter runs on every core: how many worker threads they use, the copy of a prepared filter set
// each worker judges with, and the one loop that hands numbered pieces of work to the workers and
// takes the results back in order on the calling thread (which alone writes files, reports
// progress and asks about a cancel).

#include "FilterFactory.h"

class TBatchFltFactory;

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Records per piece of a threaded pass over a bet file.
constexpr int kFilterBlockRecords = 8192;

// The worker threads of the filter runs: the machine's (QThread::idealThreadCount) unless set.
int FilterThreadCount();
// 0 goes back to the machine's count; 1 makes every run single-threaded.
void SetFilterThreadCount(int count);
// The threads for Pieces pieces of work: FilterThreadCount, never more than the pieces.
int FilterThreadsFor(qint64 pieces);

// Whether a prepared set's draws may be read from several threads at once: none, or the draws in
// memory. The draw database answers on the thread that opened it only.
bool DrawsShareable(const TFilterContext &context);

// A prepared filter set copied for another thread, as a plan file keeps it: every filter created
// anew by its display name, with the same condition, tolerances and switches. Not prepared yet
// (PrepareCopy, on the thread that will judge with it when the draws are shareable). Nullptr when
// a filter cannot be copied so: a plug-in (its settings live in its library) or any filter its
// display name does not create, or a set that is not the edition's.
std::unique_ptr<TFilterFactory> CopyFilterSet(const TFilterFactoryBase &set);
// What a copy is prepared against, taken from the original when it is copied: preparing the copy
// on a worker then reads nothing of the original, which another worker may be judging with.
struct TCopyBasis
{
    TFilterContext Context; // the original's
    QString BoundIssue;     // the issue the original is bound to, if any
};
TCopyBasis CopyBasisOf(const TFilterFactoryBase &original);
// Prepares Copy as its original was prepared: against the same context, without the questions and
// warnings the original gave already, bound to the issue the original was bound to, keeping the
// tolerances it was copied with.
void PrepareCopy(TFilterFactoryBase &copy, const TCopyBasis &basis);

// The same for a batch list: its plans, tolerance and a copy of every set; nullptr when a set cannot
// be copied.
std::unique_ptr<TBatchFltFactory> CopyBatchFactory(const TBatchFltFactory &batch);
std::vector<TCopyBasis> CopyBasisOf(const TBatchFltFactory &original);
void PrepareCopy(TBatchFltFactory &copy, const std::vector<TCopyBasis> &basis);

// What each worker judges with: worker 0 the originals themselves (filter sets or batch lists),
// every other worker copies made here and prepared on the worker's own thread when the draws are
// shareable (otherwise here, at once). Threads falls to 1 when anything cannot be copied.
template <class T>
class TWorkerCopies
{
public:
    using TMutable = std::remove_const_t<T>;

    TWorkerCopies(const std::vector<T *> &originals, int threads, const TFilterContext &context)
        : m_originals(originals)
        , m_onWorkers(DrawsShareable(context))
    {
        if (threads <= 1)
            return;
        for (T *original : originals)
            m_basis.push_back(CopyBasisOf(*original));
        for (int w = 1; w < threads; ++w) {
            std::vector<std::unique_ptr<TMutable>> own;
            for (size_t i = 0; i < originals.size(); ++i) {
                std::unique_ptr<TMutable> copy = CopyOf(*originals[i]);
                if (!copy) {
                    m_copies.clear();
                    return;
                }
                if (!m_onWorkers)
                    PrepareCopy(*copy, m_basis[i]);
                own.push_back(std::move(copy));
            }
            m_copies.push_back(std::move(own));
        }
    }
    int Threads() const { return int(m_copies.size()) + 1; }
    // On worker Worker's thread, before it judges: its objects in the originals' order.
    std::vector<T *> Take(int worker)
    {
        if (worker == 0)
            return m_originals;
        std::vector<T *> out;
        const auto &own = m_copies[size_t(worker - 1)];
        for (size_t i = 0; i < own.size(); ++i) {
            if (m_onWorkers)
                PrepareCopy(*own[i], m_basis[i]);
            out.push_back(own[i].get());
        }
        return out;
    }

private:
    static std::unique_ptr<TMutable> CopyOf(const TFilterFactoryBase &set) { return CopyFilterSet(set); }
    static std::unique_ptr<TMutable> CopyOf(const TBatchFltFactory &batch) { return CopyBatchFactory(batch); }

    std::vector<T *> m_originals;
    bool m_onWorkers;
    std::vector<decltype(CopyBasisOf(std::declval<const TMutable &>()))> m_basis;
    std::vector<std::vector<std::unique_ptr<TMutable>>> m_copies;
};

// One run of numbered pieces over Threads workers (1: all on the calling thread, worker 0). Pieces go round RingSize slots
// (piece i in slot i % RingSize); at most RingSize are in flight. On the calling thread Produce(piece,
// slot) fills the next piece (False: there is none) and Consume(piece, slot) takes each finished
// piece in order (False stops the run). Start(worker) runs first on each worker thread, then
// Work(worker, slot) for the pieces it takes. An exception of Start or Work stops the run and is
// raised again on the calling thread once every worker has ended. False when Consume stopped it.
bool RunOrderedPieces(int threads, int ringSize, const std::function<bool(qint64 piece, int slot)> &produce,
                      const std::function<void(int worker)> &start,
                      const std::function<void(int worker, int slot)> &work,
                      const std::function<bool(qint64 piece, int slot)> &consume);
