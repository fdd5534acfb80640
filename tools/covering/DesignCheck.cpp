#include "DesignCheck.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace designs {

std::uint64_t CheckCost(const DesignParams& p, std::size_t blocks)
{
    return Binomial(p.n, p.m) * Binomial(p.m, p.g) + blocks * Binomial(p.a, p.g);
}

CheckResult CheckDesign(const DesignParams& p, const std::vector<Mask>& blocks, int threads)
{
    CheckResult result;
    if (!p.Valid())
        return result;
    const Mask all = FullSet(p.n);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if ((blocks[i] & ~all) || std::popcount(blocks[i]) != p.a) {
            result.badBlock = int(i);
            return result;
        }
    }
    if (blocks.empty())
        return result;  // no bets guarantee nothing, not even g = 0
    if (p.g == 0) {
        result.ok = true;
        return result;
    }

    // An m-set is met in g points by some block exactly when one of its g-subsets lies in a block:
    // mark every g-subset of every block, then look for an m-set none of whose g-subsets is marked.
    std::vector<std::uint8_t> covered(Binomial(p.n, p.g), 0);
    for (Mask b : blocks)
        ForEachSubset(b, p.g, [&](Mask s) { covered[ColexRank(s)] = 1; });

    std::atomic<bool> failed {false};
    std::atomic<Mask> witness {0};
    std::atomic<int> nextTop {p.m - 1};
    auto work = [&] {
        for (int top = nextTop++; top < p.n && !failed; top = nextTop++) {
            // m-sets whose largest point is `top`: top plus an (m-1)-subset of 0..top-1.
            const Mask topBit = Mask(1) << top;
            ForEachSubset(FullSet(top), p.m - 1, [&](Mask rest) {
                const Mask d = rest | topBit;
                bool hit = false;
                ForEachSubset(d, p.g, [&](Mask s) { return !(hit = covered[ColexRank(s)] != 0); });
                if (!hit) {
                    witness = d;
                    failed = true;
                }
                return hit && !failed;
            });
        }
    };
    const int count = std::clamp(threads, 1, std::max(1, p.n - p.m + 1));
    std::vector<std::thread> pool;
    for (int i = 1; i < count; ++i)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    result.ok = !failed;
    result.uncovered = witness;
    return result;
}

} // namespace designs
