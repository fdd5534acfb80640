/*
 * Copies prepared filter sets and batch lists for worker threads and runs numbered pieces of work
 * across those threads. A copy is built by recreating each filter through its registered display
 * name and carrying over its name, condition, tolerances and switches. It is then prepared against
 * a context and bound issue taken from the original beforehand. In RunOrderedPieces the calling
 * thread fills ring slots and queues them for the workers, then takes each finished slot back in
 * piece order. The queue, per-slot done flags, the stop flag and the first failure are shared
 * under one mutex.
 */
#include "FilterThreads.h"

#include "BatchFlt.h"
#include "CommFilterBase.h"
#include "DrawHistory.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

// 0 means no count was set, so FilterThreadCount falls back to the machine's count; negatives
// never reach it because SetFilterThreadCount stores at least 0.
std::atomic<int> g_threadCount{0};

// What a plan keeps of a filter besides its name and condition, and the tolerances it holds.
struct TSwitches
{
    bool inTotal, normalise, ownOn, extraOn;
    int ownMin, ownMax, extraMin, extraMax;

    // Of and ApplyTo move the same eight fields, so a filter's tolerances can be saved before a
    // call that may change them and put back afterwards.
    static TSwitches Of(const TFilter &f)
    {
        return {f.InTotalTolerance, f.Normalise, f.OwnTolOn, f.ExtraTolOn, f.OwnMin, f.OwnMax, f.ExtraMin, f.ExtraMax};
    }
    void ApplyTo(TFilter &f) const
    {
        f.InTotalTolerance = inTotal;
        f.Normalise = normalise;
        f.OwnTolOn = ownOn;
        f.OwnMin = ownMin;
        f.OwnMax = ownMax;
        f.ExtraTolOn = extraOn;
        f.ExtraMin = extraMin;
        f.ExtraMax = extraMax;
    }
};

} // namespace

int FilterThreadCount()
{
    const int set = g_threadCount.load(std::memory_order_relaxed);
    // std::max keeps the result at 1 or more even when idealThreadCount reports 0 or less.
    return set > 0 ? set : std::max(1, QThread::idealThreadCount());
}

void SetFilterThreadCount(int count)
{
    g_threadCount.store(std::max(0, count), std::memory_order_relaxed);
}

int FilterThreadsFor(qint64 pieces)
{
    // For example, 3 pieces with 8 threads gives 3, and 0 pieces gives 1.
    return int(std::clamp<qint64>(pieces, 1, FilterThreadCount()));
}

bool DrawsShareable(const TFilterContext &context)
{
    // Draws are shareable only when there are none or they are a TDrawHistory; any other draw
    // source keeps preparation on the creating thread.
    return !context.Draws || dynamic_cast<const TDrawHistory *>(context.Draws.get()) != nullptr;
}

std::unique_ptr<TFilterFactory> CopyFilterSet(const TFilterFactoryBase &set)
{
    // Only a TFilterFactory can be copied; any other set yields nullptr and callers fall back to
    // one thread.
    if (!dynamic_cast<const TFilterFactory *>(&set))
        return nullptr;
    auto copy = std::make_unique<TFilterFactory>();
    for (int i = 0; i < set.Count(); ++i) {
        const TFilter &from = *set.Items(i);
        TFilter *to = nullptr;
        if (typeid(from) == typeid(TPlaceholderFilter)) {
            to = copy->Add(std::make_unique<TPlaceholderFilter>(from.Name));
        } else {
            const QString display = TFilterFactory::RegisteredDisplayName(from.Name);
            const int before = copy->Count();
            // The copy fails as a whole when the name has no display name, when creation fails,
            // adds other than exactly one filter, or yields a different dynamic type.
            if (display.isEmpty() || !(to = copy->CreateByName(display)) || copy->Count() != before + 1 ||
                typeid(*to) != typeid(from))
                return nullptr;
        }
        to->Name = from.Name;
        to->Condition = from.Condition;
        TSwitches::Of(from).ApplyTo(*to);
        // The static_cast holds because the typeid check above made the copy the same type as the
        // original.
        if (const auto *comm = dynamic_cast<const TCommFilterBase *>(&from))
            static_cast<TCommFilterBase *>(to)->TolerantNames = comm->TolerantNames;
    }
    copy->SetTotalTolerance(set.TotalTolOn(), set.TotalMin(), set.TotalMax());
    return copy;
}

TCopyBasis CopyBasisOf(const TFilterFactoryBase &original)
{
    return {original.PreparedContext(), original.BoundIssue()};
}

void PrepareCopy(TFilterFactoryBase &copy, const TCopyBasis &basis)
{
    for (int i = 0; i < copy.Count(); ++i) {
        TFilter &filter = *copy.Items(i);
        // The tolerances the original held when it was copied, whatever its condition gives.
        const TSwitches held = TSwitches::Of(filter);
        // A condition that does not prepare was let through by the user for the original; the copy
        // ends in the same state.
        filter.PrepareQuietly(basis.Context);
        held.ApplyTo(filter);
    }
    // An empty issue means the original was unbound, so the copy stays unbound too.
    if (!basis.BoundIssue.isEmpty())
        copy.BindIssue(basis.BoundIssue);
}

std::unique_ptr<TBatchFltFactory> CopyBatchFactory(const TBatchFltFactory &batch)
{
    auto copy = std::make_unique<TBatchFltFactory>();
    copy->ToleranceOn = batch.ToleranceOn;
    copy->ToleranceMin = batch.ToleranceMin;
    copy->ToleranceMax = batch.ToleranceMax;
    copy->Plans = batch.Plans;
    for (const auto &set : batch.Sets) {
        copy->Sets.push_back(CopyFilterSet(*set));
        // One set that cannot be copied makes the whole batch copy nullptr.
        if (!copy->Sets.back())
            return nullptr;
    }
    return copy;
}

std::vector<TCopyBasis> CopyBasisOf(const TBatchFltFactory &original)
{
    std::vector<TCopyBasis> basis;
    for (const auto &set : original.Sets)
        basis.push_back(CopyBasisOf(*set));
    return basis;
}

void PrepareCopy(TBatchFltFactory &copy, const std::vector<TCopyBasis> &basis)
{
    // Sets and bases are paired by index; any beyond the shorter list are left unprepared.
    for (size_t i = 0; i < copy.Sets.size() && i < basis.size(); ++i)
        PrepareCopy(*copy.Sets[i], basis[i]);
}

bool RunOrderedPieces(int threads, int ringSize, const std::function<bool(qint64 piece, int slot)> &produce,
                      const std::function<void(int worker)> &start,
                      const std::function<void(int worker, int slot)> &work,
                      const std::function<bool(qint64 piece, int slot)> &consume)
{
    // With one thread every piece uses slot 0, so ringSize plays no part.
    if (threads <= 1) {
        // One thread: everything on the calling thread, piece after piece.
        if (start)
            start(0);
        for (qint64 piece = 0; produce(piece, 0); ++piece) {
            work(0, 0);
            if (!consume(piece, 0))
                return false;
        }
        return true;
    }
    std::mutex lock;
    std::condition_variable toWorkers;
    std::condition_variable toCaller;
    std::deque<int> queue; // produced slots waiting for a worker, in piece order
    // A slot's flag is set by the worker that finished it and cleared by the caller when it
    // refills that slot.
    std::vector<char> done(size_t(ringSize), 0);
    bool stop = false;
    std::exception_ptr failure;

    const auto fail = [&](std::exception_ptr e) {
        std::lock_guard<std::mutex> guard(lock);
        if (!failure)
            failure = e;
        stop = true;
        toWorkers.notify_all();
        toCaller.notify_all();
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads));
    for (int w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
            try {
                if (start)
                    start(w);
                for (;;) {
                    int slot = -1;
                    {
                        std::unique_lock<std::mutex> guard(lock);
                        toWorkers.wait(guard, [&] { return stop || !queue.empty(); });
                        // On stop a worker returns at once, leaving any still-queued slots
                        // unworked.
                        if (stop)
                            return;
                        slot = queue.front();
                        queue.pop_front();
                    }
                    work(w, slot);
                    std::lock_guard<std::mutex> guard(lock);
                    done[size_t(slot)] = 1;
                    toCaller.notify_all();
                }
            } catch (...) {
                fail(std::current_exception());
            }
        });
    }

    bool completed = true;
    try {
        qint64 produced = 0;
        qint64 consumed = 0;
        bool more = true;
        for (;;) {
            // A slot is never refilled before it is consumed: with ringSize 4, piece 4 waits until
            // piece 0 is consumed, then reuses slot 0.
            while (more && produced < consumed + ringSize) {
                const int slot = int(produced % ringSize);
                if (!produce(produced, slot)) {
                    more = false;
                    break;
                }
                std::lock_guard<std::mutex> guard(lock);
                // Clearing the flag under the lock keeps the slot's previous piece from counting
                // as finished.
                done[size_t(slot)] = 0;
                queue.push_back(slot);
                toWorkers.notify_one();
                ++produced;
            }
            if (consumed == produced)
                break;
            const int slot = int(consumed % ringSize);
            {
                std::unique_lock<std::mutex> guard(lock);
                toCaller.wait(guard, [&] { return stop || done[size_t(slot)]; });
                // A worker's failure ends the loop with completed still true; the failure is
                // rethrown below instead.
                if (stop)
                    break; // a worker failed
            }
            if (!consume(consumed, slot)) {
                completed = false;
                break;
            }
            ++consumed;
        }
    } catch (...) {
        // Exceptions from Produce or Consume are stored the same way as a worker's.
        fail(std::current_exception());
    }
    {
        // Waking the workers with stop set lets those idle on an empty queue return, so the joins
        // below end.
        std::lock_guard<std::mutex> guard(lock);
        stop = true;
        toWorkers.notify_all();
    }
    for (std::thread &t : workers)
        t.join();
    // Rethrowing only after every join keeps any worker from outliving the locals it captured by
    // reference.
    if (failure)
        std::rethrow_exception(failure);
    return completed;
}
