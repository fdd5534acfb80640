#pragma once
// Which designs the shrink bet methods look up: "标准缩水" (a = 7) with the guarantees of its list,
// "复式缩水" (a = 8, 9, 10) with those of its list, and what one or two bankers leave of each
// (a - nb, m - nb, g - nb), for n chosen numbers from a + 1 up to the zone's 30.
#include "DesignCheck.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace designs {

constexpr int kZoneSize = 30;
constexpr std::size_t kMaxBets = 10000;

struct TableRow {
    int a = 0, m = 0, g = 0;
    int maxN = 0;  // n runs from a + 1 to maxN (bankers take numbers out of the zone)
};

// (m, g) of the lists "中m保g" of the two shrink methods.
const std::vector<std::pair<int, int>>& StandardShrinkPairs();  // cbxBZSS
const std::vector<std::pair<int, int>>& CompoundShrinkPairs();  // cbxFSSS

std::vector<TableRow> ShrinkTable();

// Published best known sizes of covering designs C(v, k, t), read from a table "v,k,t,best_known,
// optimal,source" (optimal: "yes" when proven), that the report compares the designs with.
struct Reference {
    std::uint64_t size = 0;
    bool provenOptimal = false;
    std::string source;
};
using References = std::map<std::tuple<int, int, int>, Reference>;  // keyed (v, k, t)

bool ReadReferences(const std::filesystem::path& file, References& out, std::string* error = nullptr);

} // namespace designs
