#include "DesignFile.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>
#include <random>

using namespace designs;

namespace {

class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("designs_test_" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void WriteGzip(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    gzFile out = gzopen(file.c_str(), "wb");
    gzwrite(out, text.data(), unsigned(text.size()));
    gzclose(out);
}

} // namespace

TEST(DesignFile, NamesOfSectionAndKey)
{
    const DesignParams p {16, 7, 7, 6};
    EXPECT_EQ(SectionName(p.a), "S7");
    EXPECT_EQ(KeyName(p), "C16S7E6");
    DesignParams read;
    ASSERT_TRUE(ParseNames("S7", "C16S7E6", read));
    EXPECT_EQ(read, p);
    ASSERT_TRUE(ParseNames("S10", "C28S0E0", read));
    EXPECT_EQ(read, (DesignParams {28, 10, 0, 0}));
    for (const auto& [section, key] : std::vector<std::pair<std::string, std::string>> {
             {"S7", "C16S7E8"},    // g above m
             {"S7", "C6S5E5"},     // bets longer than the chosen numbers
             {"S7", "C31S5E5"},    // beyond the zone
             {"S7", "C16S7E6x"}, {"S7", "C16S7"}, {"S", "C16S7E6"}, {"X7", "C16S7E6"}, {"S7", "16S7E6"}}) {
        EXPECT_FALSE(ParseNames(section, key, read)) << section << " " << key;
    }
}

TEST(DesignFile, IndexLines)
{
    Mask b = 0;
    ASSERT_TRUE(ParseBlockLine("01020304050607", 7, 7, b));
    EXPECT_EQ(b, FullSet(7));
    EXPECT_EQ(BlockLine(b), "01020304050607");
    ASSERT_TRUE(ParseBlockLine("0930", 2, 30, b));
    EXPECT_EQ(BlockLine(b), "0930");
    for (const char* bad : {"0102030405060", "010203040506070", "01020304050608", "02010304050607", "01010304050607",
                            "00020304050607", "0102030405060x", "01 020304050607"})
        EXPECT_FALSE(ParseBlockLine(bad, 7, 7, b)) << bad;
}

TEST(DesignFile, WrittenDesignsReadBackInTableOrder)
{
    TempDir dir;
    const std::vector<Mask> nine {0x1FC, 0x1F3, 0x1CF, 0x13F};
    ASSERT_TRUE(WriteDesignFile(dir.path(), {9, 7, 7, 6}, nine));
    ASSERT_TRUE(WriteDesignFile(dir.path(), {10, 7, 7, 6}, {0x7F}));  // content does not matter here
    ASSERT_TRUE(WriteDesignFile(dir.path(), {8, 5, 5, 4}, {0x1F}));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "S7" / "C9S7E6.txt.gz"));

    std::vector<DesignEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadDesignTree(dir.path(), entries, &error)) << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].section + "/" + entries[0].key, "S5/C8S5E4");
    EXPECT_EQ(entries[1].section + "/" + entries[1].key, "S7/C9S7E6");
    EXPECT_EQ(entries[2].section + "/" + entries[2].key, "S7/C10S7E6");
    EXPECT_EQ(entries[1].Text(), "03040506070809\r\n01020506070809\r\n01020304070809\r\n01020304050609\r\n");

    DesignParams p;
    std::vector<Mask> blocks;
    ASSERT_TRUE(ParseDesign(entries[1], p, blocks, &error)) << error;
    EXPECT_EQ(p, (DesignParams {9, 7, 7, 6}));
    EXPECT_EQ(blocks, nine);
}

TEST(DesignFile, BadFilesAreReported)
{
    {
        TempDir dir;
        WriteGzip(dir.path() / "S7" / "C9S7E6.txt.gz", "03040506070809\r\n010205060708\r\n");
        std::vector<DesignEntry> entries;
        std::string error;
        ASSERT_TRUE(ReadDesignTree(dir.path(), entries, &error));
        DesignParams p;
        std::vector<Mask> blocks;
        EXPECT_FALSE(ParseDesign(entries[0], p, blocks, &error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
    {
        TempDir dir;
        WriteGzip(dir.path() / "S7" / "C9S7E6.txt.gz", "03040506070809\n");
        WriteGzip(dir.path() / "S7" / "nine.txt.gz", "03040506070809\n");
        std::vector<DesignEntry> entries;
        std::string error;
        EXPECT_FALSE(ReadDesignTree(dir.path(), entries, &error));
        EXPECT_NE(error.find("nine.txt.gz"), std::string::npos) << error;
    }
    {
        TempDir dir;
        WriteGzip(dir.path() / "S7" / "C9S7E6.txt.gz", std::string(4000, '1'));
        const auto file = dir.path() / "S7" / "C9S7E6.txt.gz";
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);  // cut short
        DesignEntry entry;
        std::string error;
        EXPECT_FALSE(ReadDesignFile(file, entry, &error));
    }
}
