#include "DesignCheck.h"
#include "DesignFile.h"

#include <gtest/gtest.h>

using namespace designs;

namespace {

std::vector<Mask> Blocks(const std::vector<std::string>& lines, int a, int n)
{
    std::vector<Mask> blocks;
    for (const auto& line : lines) {
        Mask b = 0;
        EXPECT_TRUE(ParseBlockLine(line, a, n, b)) << line;
        blocks.push_back(b);
    }
    return blocks;
}

const std::vector<std::string> kFano {"010203", "010405", "010607", "020406", "020507", "030407", "030506"};
// 中7保6 on 9 numbers: every 7 drawn among the 9 share 6 with one of these bets.
const std::vector<std::string> kNine {"03040506070809", "01020506070809", "01020304070809", "01020304050609"};

} // namespace

TEST(DesignCheck, ProvesGoodDesignsAndFindsTheHoleInBadOnes)
{
    struct Case {
        const char* name;
        DesignParams p;
        std::vector<std::string> lines;
        bool ok;
    };
    auto without = [](std::vector<std::string> lines, std::size_t i) {
        lines.erase(lines.begin() + std::ptrdiff_t(i));
        return lines;
    };
    auto changed = [](std::vector<std::string> lines, std::size_t i, std::string line) {
        lines[i] = std::move(line);
        return lines;
    };
    auto added = [](std::vector<std::string> lines, std::string line) {
        lines.push_back(std::move(line));
        return lines;
    };
    const std::vector<Case> cases {
        {"fano", {7, 3, 2, 2}, kFano, true},
        {"fano without a line", {7, 3, 2, 2}, without(kFano, 3), false},
        {"fano with a line repeated", {7, 3, 2, 2}, changed(kFano, 6, "010203"), false},
        {"nine", {9, 7, 7, 6}, kNine, true},
        {"nine without a line", {9, 7, 7, 6}, without(kNine, 0), false},
        {"nine asking for 7", {9, 7, 7, 7}, kNine, false},
        {"nine, 8 drawn, 7 kept", {9, 7, 8, 7}, kNine, false},  // no bet leaves out 09
        {"nine and one more, 8 drawn, 7 kept", {9, 7, 8, 7}, added(kNine, "01020304050607"), true},
        {"one bet, nothing to keep", {12, 7, 2, 0}, {"01020304050607"}, true},
    };
    for (const auto& c : cases) {
        for (int threads : {1, 3}) {
            const auto blocks = Blocks(c.lines, c.p.a, c.p.n);
            const CheckResult r = CheckDesign(c.p, blocks, threads);
            EXPECT_EQ(r.ok, c.ok) << c.name << ", threads " << threads;
            if (!c.ok) {
                // The witness is a real hole: an m-set no bet meets in g numbers.
                ASSERT_EQ(std::popcount(r.uncovered), c.p.m) << c.name;
                for (Mask b : blocks)
                    EXPECT_LT(std::popcount(b & r.uncovered), c.p.g) << c.name;
            }
        }
    }
}

TEST(DesignCheck, RejectsMalformedBlocks)
{
    const DesignParams p {9, 7, 7, 6};
    auto blocks = Blocks(kNine, 7, 9);
    blocks.push_back(0x3F);  // six numbers
    EXPECT_EQ(CheckDesign(p, blocks).badBlock, 4);
    blocks.back() = 0x7F << 3;  // numbers 4..10 on 9
    EXPECT_EQ(CheckDesign(p, blocks).badBlock, 4);
    EXPECT_FALSE(CheckDesign(p, {}).ok);
    EXPECT_FALSE(CheckDesign({9, 7, 7, 6}, {}).ok);
    EXPECT_FALSE(CheckDesign({9, 10, 7, 6}, {FullSet(9)}).ok);  // bets longer than the chosen numbers
}
