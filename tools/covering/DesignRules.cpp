#include "DesignRules.h"

#include "DesignFile.h"

#include <algorithm>
#include <bit>
#include <set>

namespace designs {

namespace {

// Renumbers the points above x one down, so that the points other than x become 0..n-2.
Mask Close(Mask set, int x)
{
    const Mask low = (Mask(1) << x) - 1;
    return (set & low) | ((set >> 1) & ~low);
}

std::string Name(int a, int n, int m, int g) { return SectionName(a) + "/" + KeyName({n, a, m, g}); }

} // namespace

std::vector<Mask> DropPoint(const std::vector<Mask>& blocks, int n, int a)
{
    std::vector<Mask> best;
    if (n - 1 < a)
        return best;
    for (int x = 0; x < n; ++x) {
        const Mask bit = Mask(1) << x;
        std::set<Mask> left;
        for (Mask b : blocks) {
            if (b & bit) {
                b &= ~bit;
                const Mask unused = FullSet(n) & ~b & ~bit;
                b |= unused & -unused;
            }
            left.insert(Close(b, x));
        }
        if (best.empty() || left.size() < best.size())
            best.assign(left.begin(), left.end());
    }
    return best;
}

std::vector<Mask> Derived(const std::vector<Mask>& blocks, int n)
{
    int fewest = -1;
    std::size_t fewestCount = 0;
    for (int x = 0; x < n; ++x) {
        const std::size_t count = std::size_t(std::count_if(blocks.begin(), blocks.end(), [&](Mask b) { return (b >> x) & 1; }));
        if (fewest < 0 || count < fewestCount) {
            fewest = x;
            fewestCount = count;
        }
    }
    std::vector<Mask> out;
    for (Mask b : blocks) {
        if ((b >> fewest) & 1)
            out.push_back(Close(b & ~(Mask(1) << fewest), fewest));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<Mask> Join(const std::vector<Mask>& base, const std::vector<Mask>& smaller, int n)
{
    std::vector<Mask> out = base;
    for (Mask b : smaller)
        out.push_back(b | (Mask(1) << (n - 1)));
    return out;
}

std::vector<std::string> RuleViolations(const DesignSizes& sizes, const std::vector<TableRow>& rows, std::size_t maxBets)
{
    std::vector<std::string> out;
    for (const auto& [key, size] : sizes) {
        const auto [a, n, m, g] = key;
        const auto larger = sizes.find({a, n + 1, m, g});
        if (larger != sizes.end() && larger->second < size)
            out.push_back(Name(a, n, m, g) + " has " + std::to_string(size) + " bets, " + Name(a, n + 1, m, g) + " only "
                          + std::to_string(larger->second) + " (drop a number)");
        for (int more = m + 1; more <= n; ++more) {
            const auto served = sizes.find({a, n, more, g});
            if (served != sizes.end() && served->second > size)
                out.push_back(Name(a, n, more, g) + " has " + std::to_string(served->second) + " bets, " + Name(a, n, m, g)
                              + " only " + std::to_string(size) + " (fewer drawn numbers)");
        }
    }
    // A chain that stops although the design for fewer drawn numbers on one number more fits.
    for (const auto& row : rows) {
        int next = row.a + 1;
        while (sizes.count({row.a, next, row.m, row.g}))
            ++next;
        if (next > row.maxN)
            continue;
        for (int fewer = row.g; fewer < row.m; ++fewer) {
            const auto serves = sizes.find({row.a, next, fewer, row.g});
            if (serves != sizes.end() && serves->second <= maxBets)
                out.push_back(Name(row.a, next, row.m, row.g) + " is missing although " + Name(row.a, next, fewer, row.g)
                              + " has " + std::to_string(serves->second) + " bets");
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace designs
