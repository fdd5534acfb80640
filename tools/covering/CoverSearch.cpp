#include "CoverSearch.h"

#include "IndexSet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace designs {

namespace {

using Clock = std::chrono::steady_clock;

class Rng {
public:
    explicit Rng(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t Below(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(engine_); }
    double Unit() { return std::uniform_real_distribution<double>(0, 1)(engine_); }
    int RandomPoint(Mask set)  // one point of a non-empty set, uniformly
    {
        int skip = int(Below(std::uint64_t(std::popcount(set))));
        while (skip--)
            set &= set - 1;
        return std::countr_zero(set);
    }
    Mask RandomSubset(Mask set, int k)
    {
        Mask out = 0;
        for (int i = 0; i < k; ++i) {
            const int p = RandomPoint(set);
            out |= Mask(1) << p;
            set &= ~(Mask(1) << p);
        }
        return out;
    }

private:
    std::mt19937_64 engine_;
};

// Cover counts of every m-set (indexed by colex rank) and the list of those not yet covered, kept
// up to date block by block and swap by swap.
class CoverState {
public:
    explicit CoverState(const DesignParams& p)
        : p_(p), all_(FullSet(p.n)), count_(Binomial(p.n, p.m)), uncovered_(count_.size())
    {
        Reset({});
    }

    const std::vector<Mask>& Blocks() const { return blocks_; }
    std::size_t Uncovered() const { return uncovered_.Size(); }

    void Reset(const std::vector<Mask>& blocks)
    {
        std::fill(count_.begin(), count_.end(), 0);
        uncovered_.Fill();
        blocks_.clear();
        for (Mask b : blocks)
            Add(b);
    }

    // f(rank) for every m-set that block b meets in at least g points.
    template <class F>
    void ForEachTarget(Mask b, F&& f) const
    {
        const Mask outside = all_ & ~b;
        for (int i = p_.g; i <= std::min(p_.a, p_.m); ++i)
            ForEachSubset(b, i, [&](Mask s) { ForEachSubset(outside, p_.m - i, [&](Mask r) { f(ColexRank(s | r)); }); });
    }

    void Add(Mask b)
    {
        blocks_.push_back(b);
        ForEachTarget(b, [&](std::uint32_t r) {
            if (count_[r]++ == 0)
                uncovered_.Erase(r);
        });
    }

    void RemoveAt(std::size_t j)
    {
        const Mask b = blocks_[j];
        blocks_[j] = blocks_.back();
        blocks_.pop_back();
        ForEachTarget(b, [&](std::uint32_t r) {
            if (--count_[r] == 0)
                uncovered_.Insert(r);
        });
    }

    // m-sets that b would newly cover / that only b covers.
    std::size_t Gain(Mask b) const
    {
        std::size_t n = 0;
        ForEachTarget(b, [&](std::uint32_t r) { n += count_[r] == 0; });
        return n;
    }
    std::size_t Unique(Mask b) const
    {
        std::size_t n = 0;
        ForEachTarget(b, [&](std::uint32_t r) { n += count_[r] == 1; });
        return n;
    }

    // Change in the number of uncovered m-sets when point x of block j is replaced by point y. Only
    // m-sets with exactly g points in the block, x among them and y not, are lost (and their twins
    // with y instead of x gained); their ranks are kept for ApplySwap.
    long SwapDelta(std::size_t j, int x, int y)
    {
        const Mask b = blocks_[j], xb = Mask(1) << x, yb = Mask(1) << y;
        inner_.clear();
        outer_.clear();
        ForEachSubset(b & ~xb, p_.g - 1, [&](Mask s) { inner_.push_back(s); });
        ForEachSubset(all_ & ~b & ~yb, p_.m - p_.g, [&](Mask s) { outer_.push_back(s); });
        lost_.clear();
        gained_.clear();
        long delta = 0;
        for (Mask s : inner_) {
            for (Mask r : outer_) {
                const std::uint32_t lost = ColexRank(s | r | xb), gained = ColexRank(s | r | yb);
                lost_.push_back(lost);
                gained_.push_back(gained);
                delta += long(count_[lost] == 1) - long(count_[gained] == 0);
            }
        }
        swapBlock_ = j;
        swapTo_ = b ^ xb ^ yb;
        return delta;
    }

    void ApplySwap()
    {
        for (std::uint32_t r : lost_) {
            if (--count_[r] == 0)
                uncovered_.Insert(r);
        }
        for (std::uint32_t r : gained_) {
            if (count_[r]++ == 0)
                uncovered_.Erase(r);
        }
        blocks_[swapBlock_] = swapTo_;
    }

    std::uint32_t RandomUncovered(Rng& rng) const { return uncovered_[rng.Below(uncovered_.Size())]; }

private:
    DesignParams p_;
    Mask all_;
    std::vector<std::uint32_t> count_;
    IndexSet uncovered_;
    std::vector<Mask> blocks_;
    std::vector<Mask> inner_, outer_;
    std::vector<std::uint32_t> lost_, gained_;
    std::size_t swapBlock_ = 0;
    Mask swapTo_ = 0;
};

bool Trivial(const DesignParams& p) { return p.g == 0; }

std::vector<Mask> SortedBlocks(std::vector<Mask> blocks)
{
    // In the order of their index lines: the block holding the smallest point where two differ first.
    std::sort(blocks.begin(), blocks.end(), [](Mask l, Mask r) {
        const Mask diff = l ^ r;
        return (l & diff & -diff) != 0;
    });
    return blocks;
}

// The annealer's move: an uncovered m-set D, a block meeting it in the most points, one of
// the block's points outside D (x) and a point of D outside the block (y).
struct Swap {
    std::size_t j;
    int x;
    int y;
};

Swap PickSwap(const CoverState& state, Rng& rng, const DesignParams& p, std::vector<std::size_t>& candidates)
{
    const Mask d = ColexUnrank(state.RandomUncovered(rng), p.m);
    const auto& blocks = state.Blocks();
    int most = -1;
    candidates.clear();
    for (std::size_t j = 0; j < blocks.size(); ++j) {
        const int meet = std::popcount(blocks[j] & d);
        if (meet > most) {
            most = meet;
            candidates.clear();
        }
        if (meet == most)
            candidates.push_back(j);
    }
    const std::size_t j = candidates[rng.Below(candidates.size())];
    return {j, rng.RandomPoint(blocks[j] & ~d), rng.RandomPoint(d & ~blocks[j])};
}

// Simulated annealing on a fixed number of blocks towards no uncovered m-set. A move takes an
// uncovered m-set D and a block meeting it in the most points (g - 1), and swaps one of the block's
// points outside D for a point of D, so that D becomes covered. The temperature is a fraction of the
// mean uphill step, so it fits designs whose swaps move one m-set or thousands; it falls slowly from
// kTau0 to kTauMin and starts again.
bool Anneal(CoverState& state, Rng& rng, const DesignParams& p, Clock::time_point deadline, std::uint64_t maxIterations)
{
    constexpr double kTau0 = 0.1, kTauMin = 0.05;
    constexpr std::uint64_t kCycle = 100000;
    const double cool = std::pow(kTauMin / kTau0, 1.0 / double(kCycle));
    double tau = kTau0;
    double scale = 1;
    std::vector<std::size_t> candidates;
    for (std::uint64_t it = 0; it < maxIterations; ++it) {
        if (state.Uncovered() == 0)
            return true;
        if ((it & 63) == 0 && Clock::now() > deadline)
            return false;
        const auto [j, x, y] = PickSwap(state, rng, p, candidates);
        const long delta = state.SwapDelta(j, x, y);
        if (delta > 0)
            scale += (double(delta) - scale) * 0.01;
        if (delta <= 0 || rng.Unit() < std::exp(-double(delta) / (tau * scale)))
            state.ApplySwap();
        tau *= cool;
        if (tau < kTauMin)
            tau = kTau0;
    }
    return state.Uncovered() == 0;
}

void RemoveRedundant(CoverState& state)
{
    for (std::size_t j = state.Blocks().size(); j-- > 0;) {
        if (state.Blocks().size() > 1 && state.Unique(state.Blocks()[j]) == 0)
            state.RemoveAt(j);
    }
}

// Removes the `count` blocks that cover the fewest m-sets on their own.
void RemoveWeakest(CoverState& state, std::size_t count)
{
    std::vector<std::pair<std::size_t, Mask>> scored;
    for (Mask b : state.Blocks())
        scored.emplace_back(state.Unique(b), b);
    std::partial_sort(scored.begin(), scored.begin() + std::ptrdiff_t(count), scored.end());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& blocks = state.Blocks();
        const auto at = std::find(blocks.begin(), blocks.end(), scored[i].second);
        state.RemoveAt(std::size_t(at - blocks.begin()));
    }
}

// Drops blocks from the valid design in `state` while annealing repairs the guarantee; returns the
// smallest valid design met.
std::vector<Mask> Shrink(CoverState& state, Rng& rng, const DesignParams& p, const SearchOptions& options,
                         std::size_t target, Clock::time_point deadline)
{
    std::vector<Mask> best = state.Blocks();
    std::size_t step = std::max<std::size_t>(1, best.size() / 32);
    int failures = 0;
    while (best.size() > target && Clock::now() < deadline) {
        RemoveWeakest(state, std::min(step, best.size() - target));
        const std::uint64_t iterations = std::uint64_t(200000 + 400 * best.size()) << std::min(failures, 8);
        if (Anneal(state, rng, p, deadline, iterations)) {
            best = state.Blocks();
            failures = 0;
            if (options.log)
                options.log(std::to_string(best.size()));
            continue;
        }
        state.Reset(best);
        if (step > 1)
            step /= 2;
        else if (++failures >= options.patience)
            break;
    }
    return best;
}

SearchResult SearchOnce(const DesignParams& p, const SearchOptions& options, std::uint64_t seed)
{
    SearchResult result;
    Rng rng(seed);
    CoverState state(p);
    const auto greedy = GreedyDesign(p, seed);
    result.greedySize = greedy.size();
    state.Reset(greedy);
    RemoveRedundant(state);
    const std::size_t greedyLeft = state.Blocks().size();
    std::vector<Mask> smallest = state.Blocks();
    for (const auto& candidate : options.starts) {
        if (candidate.size() >= smallest.size())
            continue;
        state.Reset(candidate);
        if (state.Uncovered() == 0) {
            RemoveRedundant(state);
            smallest = state.Blocks();
        }
    }
    state.Reset(smallest);
    const std::size_t target = std::max<std::size_t>({options.stopAt, std::size_t(LowerBound(p.n, p.a, p.m, p.g)), 1});
    double seconds = options.seconds;
    if (options.secondsPer100 > 0)
        seconds = std::min(seconds, 1 + options.secondsPer100 * double(smallest.size()) / 100);
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    if (options.symmetry) {
        // Half the time on designs with the group's symmetry: one no larger than the greedy design
        // is where the annealing goes on (without the symmetry), even when a start is smaller, since
        // it often leads further; the smallest start stays the answer if not.
        const auto symmetric = SymmetricDesign(p, *options.symmetry, seconds / 2, seed, target);
        result.symmetricSize = symmetric.size();
        if (!symmetric.empty() && symmetric.size() <= greedyLeft) {
            state.Reset(symmetric);
            RemoveRedundant(state);
        }
    }
    result.startSize = std::min(state.Blocks().size(), smallest.size());
    auto best = Shrink(state, rng, p, options, target, deadline);
    if (smallest.size() < best.size())
        best = smallest;
    result.blocks = SortedBlocks(std::move(best));
    return result;
}

} // namespace

std::vector<Mask> GreedyDesign(const DesignParams& p, std::uint64_t seed)
{
    if (Trivial(p))
        return {FullSet(p.a)};
    CoverState state(p);
    const std::uint64_t per = CoveredPerBlock(p.n, p.a, p.m, p.g);
    const std::uint64_t candidates = Binomial(p.n, p.a);
    if (candidates <= 2'000'000 && candidates * per <= 400'000'000) {
        // Exact greedy with lazy gains: a block's gain only falls, so a stale gain is an upper bound.
        std::vector<Mask> all;
        all.reserve(candidates);
        ForEachSubset(FullSet(p.n), p.a, [&](Mask b) { all.push_back(b); });
        std::vector<std::vector<std::uint32_t>> buckets(per + 1);
        for (std::uint32_t i = std::uint32_t(all.size()); i-- > 0;)
            buckets[per].push_back(i);
        std::size_t level = per;
        while (state.Uncovered() > 0) {
            while (buckets[level].empty())
                --level;
            const std::uint32_t i = buckets[level].back();
            buckets[level].pop_back();
            const std::size_t gain = state.Gain(all[i]);
            if (gain == level)
                state.Add(all[i]);
            else if (gain > 0)
                buckets[gain].push_back(i);
        }
        return state.Blocks();
    }
    // Too many blocks to rate them all: each step rates a sample of blocks that cover some
    // uncovered m-set and takes the best.
    Rng rng(seed);
    const int samples = int(std::clamp<std::uint64_t>(4'000'000 / std::max<std::uint64_t>(per, 1), 8, 256));
    const Mask all = FullSet(p.n);
    while (state.Uncovered() > 0) {
        Mask bestBlock = 0;
        std::size_t bestGain = 0;
        for (int k = 0; k < samples; ++k) {
            const Mask d = ColexUnrank(state.RandomUncovered(rng), p.m);
            const Mask core = rng.RandomSubset(d, p.g);
            const Mask b = core | rng.RandomSubset(all & ~core, p.a - p.g);
            const std::size_t gain = state.Gain(b);
            if (gain > bestGain) {
                bestGain = gain;
                bestBlock = b;
            }
        }
        state.Add(bestBlock);
    }
    return state.Blocks();
}

SearchResult FindDesign(const DesignParams& p, const SearchOptions& options)
{
    if (Trivial(p))
        return {{FullSet(p.a)}, 1, 1};
    const int runs = std::max(1, options.threads);
    std::vector<SearchResult> results(static_cast<std::size_t>(runs));
    std::vector<std::thread> pool;
    for (int i = 1; i < runs; ++i)
        pool.emplace_back([&, i] { results[std::size_t(i)] = SearchOnce(p, options, options.seed + std::uint64_t(i) * 7919); });
    results[0] = SearchOnce(p, options, options.seed);
    for (auto& t : pool)
        t.join();
    return *std::min_element(results.begin(), results.end(), [](const SearchResult& l, const SearchResult& r) {
        return l.blocks.size() < r.blocks.size();
    });
}

} // namespace designs
