// The lotto and digit-game bet files of other programs, each read through the entry point of its
// game kind and filter index, the way the print window reads it. Kind 100 is a lotto of seven
// numbers (a single of 20 characters), 3 双色球 (22), 4 七星彩 (7), 6 3D (3).

#include "ImportTestSupport.h"
#include "unt_ResultFormat.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A single's length is the width of its numbers written two digits apart by blanks. Seven lotto
// numbers give 7×2+6 = 20 characters, and six red numbers plus a blue one after " + " give 22. A
// longer entry is expected among the compounds.
TEST(LottoBetFormatsTest, NumberedEntryExports)
{
    // In the first case the two lines before " 1:" are dropped and the third line yields entries 1
    // and 2. The last line has no line break after it and still yields entry 3. In the
    // traditional-character case the name is not recognised, so every line is read as it stands
    // and even the heading becomes a single.
    const TFormatCase cases[] = {
        {"彩票大赢家: two entries a line; lines before \" 1:\" dropped; the last line is read", 100, 2, 20,
         "彩票大赢家 投注结果\r\n说明: 不是投注\r\n投注 1: 01 02 03 04 05 06  2: 07 08 09 10 11 12\r\n"
         " 3: 13 14 15 16 17 18",
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
        {"a double blank within an entry's first four characters does not end it", 100, 2, 20,
         "彩票大赢家\n 1: 01  02 03 04 05 06\n", {"01  02 03 04 05 06"}, {}},
        {"without the program's name the lines are read one by one; a four-character line ends them", 100, 2, 20,
         "01 02 03\n01  02 03 04 05 06\n1234\n07 08 09", {"01 02 03", "01 02 03 04 05 06"}, {}},
        {"乐透澜岳, 双色球 with its blue number", 3, 3, 22,
         "乐透澜岳 双色球投注\n 1: 01 02 03 04 05 06 + 07  2: (01 02) 03 04 05 06 07 + 08\n合计 2注\n",
         {"01 02 03 04 05 06 + 07"}, {"(01 02) 03 04 05 06 07 + 08"}},
        {"金银彩澜岳", 5, 4, 20, "金银彩澜岳\n 1: 01 02 03 04 05 06 07", {"01 02 03 04 05 06 07"}, {}},
        {"a UTF-8 export is read as well", 100, 3, 20, "澜岳\n 1: 01 02 03 04 05 06 07", {"01 02 03 04 05 06 07"},
         {}, true},
        {"the name is tested as written: 大贏家 is not 大赢家", 100, 2, 20, "大贏家\n 1: 01 02 03",
         {QStringLiteral("大贏家"), "1: 01 02 03"}, {}},
        {"七星彩 of 彩票大赢家", 4, 4, 7, "彩票大赢家\n 1: 1 2 3 4 5 6 7  2: 1 2 3 4 5 6 78",
         {"1234567"}, {"12345678"}},
        {"七星彩澜岳 drops the dashes", 4, 2, 7, "七星彩澜岳\n 1: 1-2-3-4-5-6-7  2: 12-3-4-5-6-7-8\n",
         {"1234567"}, {"12345678"}},
        {"七星彩澜岳 without its name", 4, 2, 7, "1 2 3 4 5 6 7\n1-23", {"1234567"}, {}},
        {"3D澜岳: bets four blanks apart, from 投注清单 up to <END>", 6, 3, 3,
         "3D澜岳投注\n123    456\n投注清单\n123    456     789\n12    3456\n789\n<END>\n321    654", {"123", "456", "789"},
         {}},
        {"3D澜岳 ending with a bet line", 6, 3, 3, "澜岳\n投注清单\n111    222", {"111", "222"}, {}},
        {"3D澜岳 without its name", 6, 3, 3, "123\n456 7\n1234\n789", {"123"}, {"4567"}},
    };
    // The empty compound lists expected here also check that each reader replaces the "old" seed
    // that CheckFormatCase puts in.
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(LottoBetFormatsTest, PlainLineExports)
{
    // In the first case the empty line and the one-character line "1" are skipped. "01    02"
    // loses half its blanks and becomes "01  02". The four-character "12 3" ends the reading, so
    // 07 08 09 is never read. In the digit case "45" is still kept as a single, though it is
    // shorter than three.
    const TFormatCase cases[] = {
        {"博奥: double blanks made single once; one character skipped; four characters end the reading", 100, 5, 20,
         "01 02 03\n\n1\n01    02 03 04 05 06\n12 3\n07 08 09", {"01 02 03", "01  02 03 04 05 06"}, {}},
        {"博奥 ending with a bet line", 100, 5, 20, "01 02 03 04 05 06\r\n07 08 09 10 11 12",
         {"01 02 03 04 05 06", "07 08 09 10 11 12"}, {}},
        {"彩票王 reads as 博奥", 100, 22, 20, "01 02 03 04 05 06 07 08\n01 02 03 04 05 06 07",
         {"01 02 03 04 05 06 07"}, {"01 02 03 04 05 06 07 08"}},
        {"博奥 digits", 6, 6, 3, "1 2 3\n4  5 6\n45", {"123", "456", "45"}, {}},
    };
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(LottoBetFormatsTest, EntriesAfterAStartOrOnMarkedLines)
{
    // Without the 01单 start line nothing is read at all. Pieces that are too short, such as "03: 1
    // 2" or "0003: 1 2 3", are dropped, and padding turns "1 2 13" into "01 02 13". In the two
    // cases that read from the second line, the first line matches the pattern yet is skipped. A
    // line lacking the double blank or "> " is passed over.
    const TFormatCase cases[] = {
        {"博彩神: after 01单, pieces three blanks apart, longer than five characters", 100, 9, 20,
         "博彩神\n前言: 01 02 03 04 05 06\n01单\n01: 01 02 03 04 05 06   02: 07 08 09 10 11 12\n"
         "03: 1 2   04: 13 14 15 16 17 18",
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
        {"博彩神 without its start", 100, 9, 20, "01: 01 02 03 04 05 06", {}, {}},
        {"博彩神 digits", 4, 7, 7, "01单\n01: 1 2 3 4 5 6 7   02: 1 2 3   03: 1 2 3 4 5 6 78",
         {"1234567"}, {"12345678"}},
        {"火红博彩: after 0001单, pieces two blanks apart, longer than seven characters", 100, 18, 20,
         "火红博彩\n0001单\n0001: 01 02 03 04 05 06  0002: 07 08 09 10 11 12\n0003: 1 2 3  0004: 13 14 15 16 17 18",
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
        {"北京人工缩水: single digits padded", 100, 17, 20, "北京人工缩水\n1: 1 2 13 14 25 33\n说明\n2:  3  4 5 6 7 8",
         {"01 02 13 14 25 33", "03 04 05 06 07 08"}, {}},
        {"金字塔: the text after \") \" of each piece", 100, 21, 20,
         "金字塔\n1) 01 02 03 04 05 06  2) 07 08 09 10 11 12\n3) 1  (x) 13 14 15 16 17 18",
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
        {"雨雪: from the second line, lines with \":\" and two blanks", 100, 12, 20,
         "1:  01 02 03 04 05 06\n2:  07  08 09 10 11 12\n3: 13 14 15 16 17 18\n4:  19 20 21 22 23 24",
         {"07 08 09 10 11 12", "19 20 21 22 23 24"}, {}},
        {"旋转矩阵(特殊): from the second line, lines with \"> \"", 100, 10, 20,
         "1> 01 02 03 04 05 06\n2> 07 08 09 10 11 12\n3>13 14\n4> 13 14 15 16 17 18",
         {"07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
        {"易博: comma-separated numbers padded", 100, 14, 20, "易博\n1 - 1,2,13,14,25,33\n2 - 3, 4,5 ,6,7,8",
         {"01 02 13 14 25 33", "03 04 05 06 07 08"}, {}},
        {"撒网优选法: from the line \"1  \"; a line without a blank is skipped", 100, 19, 20,
         "撒网优选法\n注 号码\n1  01 02 03 04 05 06\n\n2  07 08 09 10 11 12\n无空白\n3  13 14 15 16 17 18",
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
        {"福彩之星: from the line \"1\" and a tab; the text after the tab", 100, 20, 20,
         "福彩之星\n号\t码\n1\t01 02 03 04 05 06\n\n2\t07 08 09 10 11 12\n统计 无\n3\t13 14 15 16 17 18",
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
    };
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(LottoBetFormatsTest, EntriesUpToTheSummaryLine)
{
    // The summary line starting with 一共 ends each reading, so the line after it is never read. In
    // the first case " 1" and "8" gain a 0, and "B 7" becomes 07.
    const TFormatCase cases[] = {
        {"双色球玩玩: columns 5 to 22 and 27 to 28, blanks of the tens made 0", 100, 7, 20,
         "双色球玩玩\n说明: 无\n1: 0001 1 02 03 04 05 06 |  B 7\n2: 0002 8 09 10 11 12 13 |  B16\n一共2注\n"
         "3: 0003 01 02 03 04 05 06 |  B 7",
         {"01 02 03 04 05 06 07", "08 09 10 11 12 13 16"}, {}},
        {"双色球玩玩 ending with a bet line", 100, 7, 20, "1: 0001 1 02 03 04 05 06 |  B 7",
         {"01 02 03 04 05 06 07"}, {}},
        {"乐透玩玩", 100, 11, 20, "乐透玩玩\n1:  1  2 13 14 15 16 17\n2: 01 02 03 04 05 06 07 08\n一共\n3: 01",
         {"01 02 13 14 15 16 17"}, {"01 02 03 04 05 06 07 08"}},
        {"七星彩玩玩: seven digits a single, more a compound, fewer nothing", 4, 5, 7,
         "七星彩玩玩\n1: 1 2 3 4 5 6 7\n2: 12 3 4 5 6 7 8\n3: 1 2 3\n一共3注\n4: 7 6 5 4 3 2 1", {"1234567"},
         {"12345678"}},
    };
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(LottoBetFormatsTest, BlocksBelowDashes)
{
    // In the first case each line right below a run of dashes is read, with its "+" widened to " +
    // ", and the 统计 line is not read. In the second case "3: 9 9 9" sits two lines below the
    // dashes and is skipped, while "3: 7 8 9", right below the second run, is read.
    const TFormatCase cases[] = {
        {"双色球霸主: the line below each run of dashes", 3, 25, 22,
         "双色球霸主\n--------------\n1:01 02 03 04 05 06+07   2: 08 09 10 11 12 13+14\n统计\n--------------------\n"
         "3:15 16 17 18 19 20+01",
         {"01 02 03 04 05 06 + 07", "08 09 10 11 12 13 + 14", "15 16 17 18 19 20 + 01"}, {}},
        {"3D/排列3霸主: a first line of dashes opens a block", 6, 10, 3,
         "--------------\n1: 1 2 3   2: 4 5 6\n3: 9 9 9\n--------------\n3: 7 8 9", {"123", "456", "789"}, {}},
    };
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(LottoBetFormatsTest, FixedColumns)
{
    // The first line measures 5 + 7 + 1 + 5×4 = 33 characters. The second line, one blank short at
    // 32, is dropped. In the wheel cases the leading blank of " 1" is kept and becomes 01, the
    // one-character line is skipped, and the "#" line ends the bets.
    const TFormatCase cases[] = {
        {"超级红球: 33-character lines, numbers from column 12", 3, 15, 22,
         "序号       红球\n0001)       1   2  13  14  15  16\n0002)       1   2  13  14  15 16\n"
         "0003)      21  22  23  24  25  26",
         {"01 02 13 14 15 16", "21 22 23 24 25 26"}, {}},
        {"旋转矩阵(WheelStar): lines kept untrimmed; a line with \"#\" ends the bets", 100, 6, 20,
         " 1  2  3  4  5  6\n01 02 03 04 05 07\n5\n# 统计\n01 02 03 04 05 08", {"01 02 03 04 05 06", "01 02 03 04 05 07"},
         {}},
        {"旋转矩阵(WheelStar) ending with a bet line", 100, 6, 20, "10 11 12 13 14 15\r\n 1 12 13 14 15 16\r\n",
         {"10 11 12 13 14 15", "01 12 13 14 15 16"}, {}},
        {"双色球缩水王: the blank before \"+\" goes, the one after it becomes 0", 3, 24, 22,
         "双色球缩水王\n01 02 03 04 05 06 +  7\n1 2 3 4 + 5\n 1 02 03 04 05 06 + 16",
         {"01 02 03 04 05 06+ 07", "01 02 03 04 05 06+ 16"}, {}},
    };
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(LottoBetFormatsTest, OtherExports)
{
    // In the first case the short "01 02" line is skipped, a double blank inside a bet is made
    // single, and the 候选球 line ends the bets. A single length of 17 is six numbers, 6×2+5. The
    // first line splits where the numbers stop rising, between 30 and 02, and the line after it is
    // not read. In the underscore case only the lines between the two fifteen-underscore lines are
    // read.
    const TFormatCase cases[] = {
        {"天机: between the issue line and 候选球, pieces six blanks apart", 100, 13, 20,
         "天机彩票组合 第2026001期\n01 02 03 04 05 06      07 08 09 10 11 12\n01 02\n13  14 15 16 17 18\n"
         "候选球: 01 02\n19 20 21 22 23 24",
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
        {"天机 in UTF-8, ending with a bet line", 100, 13, 20, "第1期\n01 02 03 04 05 06", {"01 02 03 04 05 06"}, {},
         true},
        {"阳光精彩: entries closed by \";\" or by the next entry number", 100, 16, 20,
         "阳光精彩\n001: 01 02 03 04 05 06 07;002: 08 09 10 11 12 13 14\n"
         "003: 15 16 17 18 19 20 21 004: 22 23 24 25 26 27 28",
         {"01 02 03 04 05 06 07", "08 09 10 11 12 13 14", "15 16 17 18 19 20 21", "22 23 24 25 26 27 28"}, {}},
        {"财神到: the first line's numbers rise within a bet", 100, 23, 17,
         "01 05 09 13 22 30 02 07 11 19 25 33\n01 02 03 04 05 06", {"01 05 09 13 22 30", "02 07 11 19 25 33"}, {}},
        {"财神到 with \"+\": bets 21 characters wide", 3, 23, 22, "01 02 03 04 05 06+07  08 09 10 11 12 13+14",
         {"01 02 03 04 05 06+07", "08 09 10 11 12 13+14"}, {}},
        {"财神到 with a blank first line", 100, 23, 17, "\n01 02 03 04 05 06", {}, {}},
        {"彩尊圣手: between lines of fifteen underscores, numbers padded", 3, 26, 22,
         "彩尊圣手\n乢______________\n01 02\n_______________\n1 2 13 14 25 33 + 5\n\n3 4 5 6 7 8+ 9\n"
         "_______________\n01 02 03 04 05 06 + 07",
         {"01 02 13 14 25 33 + 05", "03 04 05 06 07 08 + 09"}, {}},
        {"斯文3D: every token of two characters and more", 6, 9, 3, "123 456 7 89\n12\n321  6543", {"123", "456", "89", "321"},
         {"6543"}},
        {"分号/逗号分隔: items of two digits and a blank", 100, 27, 20,
         "01 02 03 04 05 06;07 08 09 10 11 12,1 2 3 4 5 6\nab cde;13 14 15 16 17 18",
         {"01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18"}, {}},
        {"3D单选王: blanks removed, two digits first", 6, 11, 3, "123,456;7 8 9\n12;ab3,4 5 6 7", {"123", "456", "789"},
         {"4567"}},
    };
    // In the separated-item case "1 2 3 4 5 6" and "ab cde", which are not two-digit items, are
    // dropped. In the digit cases an item longer than three, such as 6543 or 4567, is a compound.
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(LottoBetFormatsTest, EveryFilterIndexReachesItsReader)
{
    // Only the standard entry, the 红球复式+蓝球复式 entry and (in the digit family) 彩票王 read the
    // standard form; every other entry has its own reader.
    const struct {
        TImportFamily family;
        // Maps a filter index to the format code that ReaderOf takes.
        int (*code)(int);
        // Number of filter indices in the family, checked from 1 up.
        int entries;
        // The format codes expected to reach ReadStandardLotto. The digit family is checked
        // against that same reader.
        std::set<int> standard;
    } families[] = {
        {TImportFamily::Lotto, TResultFormat::LottoFormatCode, 27, {0, 2000}},
        {TImportFamily::Digits, TResultFormat::DigitsFormatCode, 11, {0, 111}},
    };
    for (const auto &f : families) {
        for (int index = 1; index <= f.entries; ++index) {
            const int code = f.code(index);
            const TBetReader reader = TResultFormat::ReaderOf(f.family, code);
            ASSERT_NE(reader, nullptr) << "index " << index;
            // A count of 1 means the code is in the set. Each index must therefore reach the
            // standard reader exactly when its code is listed.
            EXPECT_EQ(reader == &TResultFormat::ReadStandardLotto, f.standard.count(code) == 1) << "index " << index;
        }
    }
}

} // namespace
