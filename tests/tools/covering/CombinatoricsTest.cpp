#include "Combinatorics.h"

#include <gtest/gtest.h>

#include <set>

using namespace designs;

TEST(Combinatorics, SubsetsAreAllDistinctAndRankedDensely)
{
    for (const auto& [n, k] : std::vector<std::pair<int, int>> {{1, 1}, {7, 3}, {12, 5}, {20, 4}, {30, 2}}) {
        std::set<Mask> seen;
        std::set<std::uint32_t> ranks;
        ForEachSubset(FullSet(n), k, [&](Mask s) {
            EXPECT_EQ(std::popcount(s), k);
            seen.insert(s);
            const auto r = ColexRank(s);
            ranks.insert(r);
            EXPECT_EQ(ColexUnrank(r, k), s);
        });
        EXPECT_EQ(seen.size(), Binomial(n, k)) << n << " " << k;
        ASSERT_EQ(ranks.size(), Binomial(n, k));
        EXPECT_EQ(*ranks.rbegin(), Binomial(n, k) - 1);
    }
}

TEST(Combinatorics, SubsetWalkStopsWhenAsked)
{
    int calls = 0;
    ForEachSubset(FullSet(10), 3, [&](Mask) { return ++calls < 5; });
    EXPECT_EQ(calls, 5);
}

TEST(Combinatorics, LowerBounds)
{
    struct Case {
        int n, a, m, g;
        std::uint64_t bound;
    };
    const std::vector<Case> cases {
        {7, 3, 2, 2, 7},        // Fano plane, met exactly
        {10, 7, 5, 5, 16},
        {16, 7, 6, 6, 1253},
        {20, 7, 1, 1, 3},       // ceil(n / a)
        {9, 7, 7, 6, 3},        // 36 7-sets, one bet meets 1 + 7 * 2 of them in 6: ceil(36 / 15)
        {30, 7, 0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LowerBound(c.n, c.a, c.m, c.g), c.bound) << c.n << " " << c.a << " " << c.m << " " << c.g;
}
