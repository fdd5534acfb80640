#include "DesignTable.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace designs;

namespace {

std::filesystem::path WriteTemp(const std::string& name, const std::string& text)
{
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

const std::string kHeader = "v,k,t,best_known,optimal,source\n";

} // namespace

TEST(References, ReadsThePublishedTable)
{
    References refs;
    std::string error;
    const auto file = WriteTemp("refs_good.csv", kHeader + "28,7,5,4680,yes,La Jolla Covering Repository (2017 snapshot)\r\n"
                                                           "\n"
                                                           "30,7,5,7780,no,La Jolla, with a comma\n"
                                                           "11,8,7,63,unknown,OEIS A066010\n");
    ASSERT_TRUE(ReadReferences(file, refs, &error)) << error;
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs.at({28, 7, 5}).size, 4680u);
    EXPECT_TRUE(refs.at({28, 7, 5}).provenOptimal);
    EXPECT_EQ(refs.at({28, 7, 5}).source, "La Jolla Covering Repository (2017 snapshot)");
    EXPECT_FALSE(refs.at({30, 7, 5}).provenOptimal);
    EXPECT_EQ(refs.at({30, 7, 5}).source, "La Jolla, with a comma");
    EXPECT_FALSE(refs.at({11, 8, 7}).provenOptimal);
}

TEST(References, RefusesWhatIsNotTheTable)
{
    const std::vector<std::pair<const char*, std::string>> cases {
        {"no header", "28,7,5,4680,yes,x\n"},
        {"size not a number", kHeader + "28,7,5,many,yes,x\n"},
        {"size zero", kHeader + "28,7,5,0,yes,x\n"},
        {"t above k", kHeader + "28,5,7,4680,yes,x\n"},
        {"k above v", kHeader + "6,7,5,4680,yes,x\n"},
        {"optimal neither yes, no nor unknown", kHeader + "28,7,5,4680,maybe,x\n"},
        {"too few fields", kHeader + "28,7,5,4680\n"},
        {"trailing text in a number", kHeader + "28,7,5,4680x,yes,x\n"},
        {"an entry twice", kHeader + "28,7,5,4680,yes,x\n28,7,5,4700,no,y\n"},
    };
    for (const auto& [name, text] : cases) {
        References refs {{{1, 1, 1}, {1, false, ""}}};
        std::string error;
        EXPECT_FALSE(ReadReferences(WriteTemp("refs_bad.csv", text), refs, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(refs.size(), 1u) << name << ": the table read before is kept";
    }
    References refs;
    EXPECT_FALSE(ReadReferences(std::filesystem::path(::testing::TempDir()) / "no_such_refs.csv", refs));
}
