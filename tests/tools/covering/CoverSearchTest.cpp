#include "CoverSearch.h"

#include <gtest/gtest.h>

#include <set>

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
        o.symmetry = PermutationGroup::Cyclic(p.n, 7);
        const auto r = FindDesign(p, o);
        EXPECT_EQ(r.blocks.size(), optimum) << p.n;
        EXPECT_TRUE(CheckDesign(p, r.blocks).ok);
    }
}

TEST(PermutationGroup, GeneratesTheGroupOfItsGenerators)
{
    struct Case {
        const char* spec;
        int n;
        std::size_t order;
    };
    const std::vector<Case> cases {
        {"(1,2,3)(4,5)", 5, 6},
        {"(1,2);(1,2,3,4,5)", 5, 120},  // the whole symmetric group
        {"(1, 2)(3,4) ; (1,3)(2,4)", 4, 4},
        {"", 9, 1},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto g = PermutationGroup::Parse(c.spec, c.n, &error);
        ASSERT_TRUE(g) << c.spec << ": " << error;
        EXPECT_EQ(g->Order(), c.order) << c.spec;
    }
    EXPECT_EQ(PermutationGroup::Cyclic(16, 5).Order(), 5u);
    EXPECT_EQ(PermutationGroup::Cyclic(16, 5).Apply(0b10001, 1), Mask(0b00011));  // 4 -> 0, 0 -> 1

    for (const char* bad : {"(1,17)", "(0,1)", "(1,2,1)", "(1,2", "1,2", "(a,b)", "(1,,2)"}) {
        std::string error;
        EXPECT_FALSE(PermutationGroup::Parse(bad, 16, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::string error;
    EXPECT_FALSE(PermutationGroup::Parse("(1,2);(1,2,3,4,5,6,7,8,9)", 9, &error));  // 9! elements
}

TEST(CoverSearch, SymmetricDesignUnderTranslationsOfGF16)
{
    // C(16, 7, 6): the plain search stays far above the best known 1328, designs invariant under
    // the 16 translations of GF(2)^4 come within 5 %.
    const DesignParams p {16, 7, 6, 6};
    std::string spec;
    for (int bit : {1, 2, 4, 8}) {
        if (!spec.empty())
            spec += ';';
        for (int x = 0; x < 16; ++x) {
            if ((x ^ bit) > x)
                spec.append("(").append(std::to_string(x + 1)).append(",").append(std::to_string((x ^ bit) + 1)).append(")");
        }
    }
    const auto group = PermutationGroup::Parse(spec, 16);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->Order(), 16u);

    const auto symmetric = SymmetricDesign(p, *group, 30, 1, 1394);
    ASSERT_FALSE(symmetric.empty());
    EXPECT_LE(symmetric.size(), 1394u);
    EXPECT_TRUE(CheckDesign(p, symmetric).ok);
    for (Mask b : symmetric) {
        for (std::size_t e = 0; e < group->Order(); ++e)
            ASSERT_TRUE(std::binary_search(symmetric.begin(), symmetric.end(), group->Apply(b, e)));
    }

    SearchOptions o;
    o.seconds = 5;
    o.symmetry = group;
    o.stopAt = 1394;
    const auto r = FindDesign(p, o);
    EXPECT_LE(r.blocks.size(), 1394u);
    EXPECT_TRUE(CheckDesign(p, r.blocks).ok);
}

TEST(PermutationGroup, NamedGroups)
{
    struct Case {
        const char* name;
        int n;
        std::size_t order;
    };
    const std::vector<Case> cases {
        {"n", 12, 12},
        {"n-1", 12, 11},
        {"n-2", 12, 10},
        {"5", 16, 5},
        {"affine", 16, 240},                  // AGL(1, 16)
        {"affine/15", 16, 16},                // the translations of GF(16)
        {"affine/3", 16, 80},
        {"affine+frobenius", 16, 960},        // AΓL(1, 16)
        {"affine", 25, 600},                  // AGL(1, 25)
        {"affine:23/2", 25, 253},             // 23 points moved, 2 fixed
        {"affine", 10, 72},                   // GF(9), one point fixed
        {"projective", 28, 28 * 27 * 26},     // PGL(2, 27)
        {"projective+frobenius", 28, 58968},  // PΓL(2, 27)
        {"projective/2", 24, 6072},           // PSL(2, 23)
        {"projective/2", 12, 660},            // PSL(2, 11)
        {"projective", 18, 18 * 17 * 16},     // PGL(2, 17)
        {"projective:16", 18, 17 * 16 * 15},  // PGL(2, 16) = PSL(2, 16), one point fixed
        {"projective:7", 30, 336},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto g = PermutationGroup::Named(c.name, c.n, &error);
        ASSERT_TRUE(g) << c.name << " on " << c.n << ": " << error;
        EXPECT_EQ(g->Order(), c.order) << c.name << " on " << c.n;
    }

    // PGL(2, q) is sharply 3-transitive on the q + 1 points: one element takes {0, 1, 2} to any 3-set.
    const auto pgl = PermutationGroup::Named("projective", 8);  // GF(7) and infinity
    ASSERT_TRUE(pgl);
    std::set<Mask> images;
    for (std::size_t e = 0; e < pgl->Order(); ++e)
        images.insert(pgl->Apply(0b111, e));
    EXPECT_EQ(images.size(), Binomial(8, 3));
    // Points beyond the field stay where they are.
    const auto affine = PermutationGroup::Named("affine", 10);
    ASSERT_TRUE(affine);
    for (std::size_t e = 0; e < affine->Order(); ++e)
        EXPECT_EQ(affine->Apply(Mask(1) << 9, e), Mask(1) << 9);

    const std::vector<std::pair<const char*, int>> bad {
        {"affine:6", 30},        // not a prime power
        {"projective:29", 29},   // needs 30 points
        {"affine/4", 16},        // 4 does not divide 15
        {"affine/0", 16},
        {"affine:", 16},
        {"projective+", 16},
        {"lattice", 16},
        {"n-3", 16},
        {"31", 30},
        {"projective", 2},       // no field of 1 point
    };
    for (const auto& [name, n] : bad) {
        std::string error;
        EXPECT_FALSE(PermutationGroup::Named(name, n, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(CoverSearch, SteinerSystemsFromProjectiveGroups)
{
    // S(5, 6, 12) under PSL(2, 11) and S(3, 4, 10) under PGL(2, 9): designs meeting the Schönheim
    // bound, which annealing alone rarely reaches.
    struct Case {
        DesignParams p;
        const char* group;
        std::size_t size;
    };
    const std::vector<Case> cases {
        {{12, 6, 5, 5}, "projective/2", 132},
        {{10, 4, 3, 3}, "projective", 30},
    };
    for (const auto& c : cases) {
        const auto group = PermutationGroup::Named(c.group, c.p.n);
        ASSERT_TRUE(group) << c.group;
        const auto design = SymmetricDesign(c.p, *group, 20, 1, c.size);
        EXPECT_EQ(design.size(), c.size) << c.group;
        EXPECT_TRUE(CheckDesign(c.p, design).ok) << c.group;
    }
}
