#pragma once
// Exhaustive proof of a lotto design's guarantee, independent of the generator's bookkeeping.
#include "Combinatorics.h"

#include <cstdint>
#include <vector>

namespace designs {

// L(n, a, m, g): blocks of a points out of n; whenever m of the drawn numbers are among the n, at
// least one block holds g of them. m == g is the covering design C(n, a, g).
struct DesignParams {
    int n = 0, a = 0, m = 0, g = 0;
    bool Valid() const { return n >= 1 && n <= kMaxPoints && a >= 1 && a <= n && m >= 0 && m <= n && g >= 0 && g <= m && g <= a; }
    friend bool operator==(const DesignParams&, const DesignParams&) = default;
};

struct CheckResult {
    bool ok = false;
    Mask uncovered = 0;  // an m-set that no block meets in g points (when a block set fails)
    int badBlock = -1;   // index of a block that is not a-set of the n points
};

// Checks every block and every m-subset of the n points. Work is about C(n, m) * C(m, g) lookups;
// `threads` > 1 splits it by the largest point of the m-set.
CheckResult CheckDesign(const DesignParams& p, const std::vector<Mask>& blocks, int threads = 1);

// C(n, m) * C(m, g) + blocks * C(a, g): the lookups CheckDesign makes at most.
std::uint64_t CheckCost(const DesignParams& p, std::size_t blocks);

} // namespace designs
