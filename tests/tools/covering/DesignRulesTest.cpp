#include "CoverSearch.h"
#include "DesignRules.h"

#include <gtest/gtest.h>

using namespace designs;

namespace {

std::string Params(const DesignParams& p)
{
    return "n=" + std::to_string(p.n) + " a=" + std::to_string(p.a) + " m=" + std::to_string(p.m) + " g=" + std::to_string(p.g);
}

} // namespace

TEST(DesignRules, ConstructionsKeepTheGuarantee)
{
    // Each construction applied to greedy designs (which are valid but far from tight, so a wrong
    // refill or renumbering shows up as a hole).
    const std::vector<DesignParams> cases {
        {9, 5, 3, 3}, {12, 6, 5, 4}, {14, 7, 6, 4}, {10, 4, 4, 4}, {11, 3, 2, 2}, {13, 7, 7, 6},
    };
    for (const auto& p : cases) {
        const auto design = GreedyDesign(p, 3);
        ASSERT_TRUE(CheckDesign(p, design).ok) << Params(p);

        const DesignParams fewer {p.n - 1, p.a, p.m, p.g};
        const auto dropped = DropPoint(design, p.n, p.a);
        EXPECT_TRUE(CheckDesign(fewer, dropped).ok) << Params(p);
        EXPECT_LE(dropped.size(), design.size()) << Params(p);

        if (p.m == p.g) {
            const DesignParams derived {p.n - 1, p.a - 1, p.g - 1, p.g - 1};
            const auto blocks = Derived(design, p.n);
            EXPECT_TRUE(CheckDesign(derived, blocks).ok) << Params(p);
        }

        const DesignParams next {p.n + 1, p.a, p.m, p.g};
        const auto smaller = GreedyDesign({p.n, p.a - 1, p.m - 1, p.g - 1}, 3);
        EXPECT_TRUE(CheckDesign(next, Join(design, smaller, p.n + 1)).ok) << Params(p);
    }
}

TEST(DesignRules, DropPointRefillsWithTheSmallestUnusedNumber)
{
    // Blocks {0,1,2} and {1,2,3} on 4 points: dropping point 0 refills the first block with 3, which
    // makes it equal to the second; any other point leaves two blocks.
    const auto left = DropPoint({0b0111, 0b1110}, 4, 3);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], Mask(0b111));  // {1,2,3} renumbered to {0,1,2}
}

TEST(DesignRules, DerivedTakesThePointInFewestBlocks)
{
    // Points 0 and 2 lie in two blocks, point 1 in three, point 3 in one: of its block {0,1,3},
    // {0,1} remains.
    const auto derived = Derived({0b0111, 0b1011, 0b0110}, 4);
    ASSERT_EQ(derived.size(), 1u);
    EXPECT_EQ(derived[0], Mask(0b011));
}

TEST(DesignRules, ViolationsOfTheTable)
{
    const std::vector<TableRow> rows {{5, 3, 3, 28}, {8, 8, 6, 30}, {8, 7, 6, 30}};
    struct Case {
        const char* name;
        DesignSizes sizes;
        std::vector<std::string> expected;  // start of each violation line, in order
    };
    const std::vector<Case> cases {
        {"monotone in both directions", {{{5, 16, 3, 3}, 65}, {{5, 17, 3, 3}, 68}, {{8, 24, 7, 6}, 759}, {{8, 24, 8, 6}, 700}}, {}},
        {"equal sizes are allowed", {{{5, 16, 3, 3}, 68}, {{5, 17, 3, 3}, 68}}, {}},
        {"larger than the design on one number more", {{{5, 16, 3, 3}, 69}, {{5, 17, 3, 3}, 68}}, {"S5/C16S3E3 has 69 bets, S5/C17S3E3 only 68"}},
        {"larger than the design for fewer drawn numbers",
         {{{8, 24, 7, 6}, 759}, {{8, 24, 8, 6}, 952}},
         {"S8/C24S8E6 has 952 bets, S8/C24S7E6 only 759"}},
        {"a chain stopping before a design that fits",
         {{{8, 9, 7, 6}, 1}, {{8, 10, 7, 6}, 9000}, {{8, 9, 8, 6}, 1}},
         {"S8/C10S8E6 is missing although S8/C10S7E6 has 9000 bets"}},
        {"a chain may stop where the design for fewer drawn numbers is too large",
         {{{8, 9, 7, 6}, 1}, {{8, 10, 7, 6}, 10001}, {{8, 9, 8, 6}, 1}},
         {}},
    };
    for (const auto& c : cases) {
        const auto found = RuleViolations(c.sizes, rows, 10000);
        ASSERT_EQ(found.size(), c.expected.size()) << c.name << (found.empty() ? "" : ": " + found[0]);
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].rfind(c.expected[i], 0), 0u) << c.name << ": " << found[i];
    }
}
