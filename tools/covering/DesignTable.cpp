#include "DesignTable.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace designs {

const std::vector<std::pair<int, int>>& StandardShrinkPairs()
{
    static const std::vector<std::pair<int, int>> pairs {
        {8, 7}, {8, 6}, {8, 5}, {7, 6}, {7, 5}, {7, 4}, {6, 6}, {6, 5}, {6, 4},
        {5, 5}, {5, 4}, {5, 3}, {4, 4}, {4, 3}, {3, 3}, {3, 2}, {2, 2},
    };
    return pairs;
}

const std::vector<std::pair<int, int>>& CompoundShrinkPairs()
{
    static const std::vector<std::pair<int, int>> pairs {
        {8, 8}, {8, 7}, {8, 6}, {8, 5}, {7, 7}, {7, 6}, {7, 5}, {7, 4}, {6, 6}, {6, 5},
        {6, 4}, {5, 5}, {5, 4}, {5, 3}, {4, 4}, {4, 3}, {3, 3}, {3, 2}, {2, 2},
    };
    return pairs;
}

std::vector<TableRow> ShrinkTable()
{
    std::map<std::tuple<int, int, int>, int> rows;  // (a, m, g) -> largest n
    auto add = [&](int a, int m, int g) {
        for (int nb = 0; nb <= 2; ++nb) {
            int& maxN = rows[{a - nb, m - nb, g - nb}];
            maxN = std::max(maxN, kZoneSize - nb);
        }
    };
    for (const auto& [m, g] : StandardShrinkPairs())
        add(7, m, g);
    for (int a = 8; a <= 10; ++a) {
        for (const auto& [m, g] : CompoundShrinkPairs())
            add(a, m, g);
    }
    std::vector<TableRow> table;
    for (const auto& [amg, maxN] : rows)
        table.push_back({std::get<0>(amg), std::get<1>(amg), std::get<2>(amg), maxN});
    return table;
}

std::optional<std::uint64_t> BestKnownCovering(int n, int a, int g)
{
    static const std::map<std::tuple<int, int, int>, std::uint64_t> known {
        {{10, 7, 5}, 20}, {{12, 7, 5}, 59}, {{14, 7, 4}, 44}, {{16, 7, 4}, 76},
        {{16, 7, 6}, 1328}, {{20, 7, 4}, 198}, {{15, 5, 3}, 56}, {{20, 5, 4}, 1068},
    };
    const auto it = known.find({n, a, g});
    if (it != known.end())
        return it->second;
    return std::nullopt;
}

} // namespace designs
