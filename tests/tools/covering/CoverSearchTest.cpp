#include "CoverSearch.h"

#include <gtest/gtest.h>

using namespace designs;

TEST(CoverSearch, ReachesKnownOptima)
{
    struct Case {
        DesignParams p;
        std::size_t optimum;
    };
    const std::vector<Case> cases {
        {{7, 3, 2, 2}, 7},     // Fano plane
        {{9, 7, 7, 6}, 4},
        {{10, 7, 7, 6}, 8},
        {{10, 7, 5, 5}, 20},
        {{12, 7, 1, 1}, 2},
        {{20, 6, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        SearchOptions o;
        o.seconds = 20;
        o.stopAt = c.optimum;
        const auto r = FindDesign(c.p, o);
        EXPECT_EQ(r.blocks.size(), c.optimum) << c.p.n << " " << c.p.a << " " << c.p.m << " " << c.p.g;
        EXPECT_TRUE(CheckDesign(c.p, r.blocks).ok);
        EXPECT_LE(r.blocks.size(), r.greedySize);
    }
}

TEST(CoverSearch, GreedyAndSearchKeepTheGuarantee)
{
    // Exact greedy, and the sampled greedy of large block spaces (C(24, 10) blocks).
    for (const DesignParams p : {DesignParams {14, 7, 6, 4}, DesignParams {24, 10, 3, 2}}) {
        const auto greedy = GreedyDesign(p, 5);
        EXPECT_TRUE(CheckDesign(p, greedy).ok);
        SearchOptions o;
        o.seconds = 0.3;
        o.threads = 2;
        const auto r = FindDesign(p, o);
        EXPECT_TRUE(CheckDesign(p, r.blocks).ok);
        EXPECT_LE(r.blocks.size(), r.greedySize);
        EXPECT_TRUE(std::is_sorted(r.blocks.begin(), r.blocks.end(), [](Mask l, Mask r) {
            const Mask diff = l ^ r;
            return (l & diff & -diff) != 0;
        }));
    }
}

TEST(CoverSearch, SymmetricSearchFindsCyclicDesigns)
{
    // The Fano plane is one orbit of the 7-cycle; C(8, 4, 3) = 14 has designs of two 7-cycle orbits.
    for (const auto& [p, optimum] : std::vector<std::pair<DesignParams, std::size_t>> {{{7, 3, 2, 2}, 7}, {{8, 4, 3, 3}, 14}}) {
        SearchOptions o;
        o.seconds = 20;
        o.stopAt = optimum;
        o.group = 7;
        const auto r = FindDesign(p, o);
        EXPECT_EQ(r.blocks.size(), optimum) << p.n;
        EXPECT_TRUE(CheckDesign(p, r.blocks).ok);
    }
}
