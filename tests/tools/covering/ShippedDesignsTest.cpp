// The design table in resources/designs, as the shrink bet methods will read it.
#include "DesignCheck.h"
#include "DesignFile.h"
#include "DesignRules.h"
#include "DesignTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace designs;

namespace {

struct Shipped {
    DesignParams p;
    std::vector<Mask> blocks;
};

const std::vector<Shipped>& Designs()
{
    static const std::vector<Shipped> designs = [] {
        std::vector<DesignEntry> entries;
        std::string error;
        EXPECT_TRUE(ReadDesignTree(std::filesystem::path(VQM_SOURCE_DIR) / "resources" / "designs", entries, &error)) << error;
        std::vector<Shipped> out;
        for (const auto& e : entries) {
            Shipped s;
            EXPECT_TRUE(ParseDesign(e, s.p, s.blocks, &error)) << error;
            out.push_back(std::move(s));
        }
        return out;
    }();
    return designs;
}

std::string Name(const DesignParams& p) { return SectionName(p.a) + "/" + KeyName(p); }

} // namespace

TEST(ShippedDesigns, EveryDesignBelongsToTheTableWithoutGaps)
{
    std::map<std::tuple<int, int, int>, TableRow> rows;
    for (const auto& row : ShrinkTable())
        rows[{row.a, row.m, row.g}] = row;
    std::map<std::tuple<int, int, int>, std::set<int>> chosen;
    ASSERT_FALSE(Designs().empty());
    for (const auto& d : Designs()) {
        const auto row = rows.find({d.p.a, d.p.m, d.p.g});
        ASSERT_NE(row, rows.end()) << Name(d.p);
        EXPECT_GT(d.p.n, d.p.a) << Name(d.p);
        EXPECT_LE(d.p.n, row->second.maxN) << Name(d.p);
        EXPECT_LE(d.blocks.size(), kMaxBets) << Name(d.p);
        EXPECT_GE(d.blocks.size(), LowerBound(d.p.n, d.p.a, d.p.m, d.p.g)) << Name(d.p);
        EXPECT_EQ(std::set<Mask>(d.blocks.begin(), d.blocks.end()).size(), d.blocks.size()) << Name(d.p) << ": a bet twice";
        chosen[{d.p.a, d.p.m, d.p.g}].insert(d.p.n);
    }
    // A missing n between two shipped ones would fail a shrink that a larger choice allows.
    for (const auto& [amg, ns] : chosen)
        EXPECT_EQ(*ns.rbegin() - *ns.begin() + 1, int(ns.size())) << "gap in S" << std::get<0>(amg);
}

TEST(ShippedDesigns, GuaranteesHold)
{
    // Every design the tool wrote was proved then; here the ones that take a moment are proved again,
    // among them "标准缩水" 中7保6 on 10, 12 and 16 chosen numbers.
    const std::set<std::string> required {"S7/C10S7E6", "S7/C12S7E6", "S7/C16S7E6"};
    std::set<std::string> checked;
    for (const auto& d : Designs()) {
        const std::string name = Name(d.p);
        if (!required.count(name) && CheckCost(d.p, d.blocks.size()) > 3'000'000)
            continue;
        const CheckResult r = CheckDesign(d.p, d.blocks, 2);
        EXPECT_TRUE(r.ok) << name << ": no bet holds " << d.p.g << " of " << BlockLine(r.uncovered);
        checked.insert(name);
    }
    for (const auto& name : required)
        EXPECT_TRUE(checked.count(name)) << name << " is not shipped";
}

TEST(ShippedDesigns, KeepTheTableRules)
{
    // A design no smaller than its neighbours allow would make a player pay for bets the table
    // itself shows are not needed.
    DesignSizes sizes;
    for (const auto& d : Designs())
        sizes[{d.p.a, d.p.n, d.p.m, d.p.g}] = d.blocks.size();
    for (const auto& violation : RuleViolations(sizes, ShrinkTable(), kMaxBets))
        ADD_FAILURE() << violation;
}

TEST(ShippedDesigns, NoneBeatsAProvenOptimum)
{
    // A covering design smaller than a published proven optimum could only come from a checker that
    // lets holes through.
    References refs;
    std::string error;
    ASSERT_TRUE(ReadReferences(std::filesystem::path(VQM_TEST_DATA_DIR) / "covering_best_known.csv", refs, &error))
        << error;
    for (const auto& d : Designs()) {
        if (d.p.m != d.p.g)
            continue;
        const auto ref = refs.find({d.p.n, d.p.a, d.p.g});
        if (ref != refs.end() && ref->second.provenOptimal) {
            EXPECT_GE(d.blocks.size(), ref->second.size) << Name(d.p);
        }
    }
}
