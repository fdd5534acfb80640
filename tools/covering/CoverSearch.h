#pragma once
// Search for small lotto designs: the smallest of a greedy design, the designs given as starts and
// a design invariant under a given group, then simulated annealing on fewer and fewer blocks while
// the guarantee still holds.
#include "DesignCheck.h"
#include "SymmetricSearch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace designs {

struct SearchOptions {
    double seconds = 10;          // time for the annealing phase of one search at most
    double secondsPer100 = 0;     // when set: 1 s + this much per 100 blocks of the greedy start, within `seconds`
    std::uint64_t seed = 1;
    int threads = 1;              // independent searches with different seeds; the smallest wins
    std::size_t stopAt = 0;       // stop as soon as a design this small is found (0: lower bound)
    int patience = 3;             // failed attempts to drop one more block before the search gives up
    std::optional<PermutationGroup> symmetry;  // when set: first search designs invariant under it (on n points)
    std::vector<std::vector<Mask>> starts;      // designs to start from instead of the greedy one when smaller
                                                // (those that do not keep the guarantee are passed over)
    std::function<void(const std::string&)> log;
};

struct SearchResult {
    std::vector<Mask> blocks;     // the design, every block sorted ascending
    std::size_t greedySize = 0;   // size of the greedy design
    std::size_t startSize = 0;    // size of the design the search improved on: the smallest start
    std::size_t symmetricSize = 0;  // size of the design invariant under the group (0: none searched or found)
};

// The plain greedy design: repeatedly the block that covers the most uncovered m-sets (exact over all
// blocks where that is affordable, else the best of a sample of blocks through an uncovered m-set).
std::vector<Mask> GreedyDesign(const DesignParams& p, std::uint64_t seed);

SearchResult FindDesign(const DesignParams& p, const SearchOptions& options);

} // namespace designs
