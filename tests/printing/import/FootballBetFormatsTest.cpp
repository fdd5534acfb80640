// The football-pool and goals bet files of other programs, each read through the entry point of
// its game kind (1 football, fourteen matches; 2 goals, eight positions) and filter index.

#include "ImportTestSupport.h"
#include "unt_ResultFormat.h"

#include <gtest/gtest.h>

namespace {

// A football single is fourteen results, one per match. A and B are the two plain singles that
// most cases expect.
const char *const A = "31031031031031";
const char *const B = "33333333333333";
// A parenthesised option group counts as one match, so Opt still covers fourteen matches. It is
// expected among the compound bets, never among the singles.
const char *const Opt = "(31)1031031031031";

TEST(FootballBetFormatsTest, LinesOfEntries)
{
    // Each case gives the kind, filter index and single length passed to ReadByKind, the file text
    // (written as GBK by ScopedBetFile), then the singles and compounds expected. In the first
    // case the line before the marker is passed over, and the dashed entry loses its dashes to
    // give a second A. The bracketed entry goes to the compounds. The piece starting with 注数 stops
    // its line, so the B after it is never read, and <END> keeps the last line out.
    const TFormatCase cases[] = {
        {"足彩澜岳: after [投注处理结果], pieces two blanks apart; a note ends the line, \"<\" the file", 1, 2, 14,
         "足彩澜岳 投注\n1: 11111111111111\n[投注处理结果]\n1: 31031031031031  3(31)031031031031  注数 2  33333333333333\n"
         "2: 3-1-0-3-1-0-3-1-0-3-1-0-3-1\n说明 无冒号\n<END>\n3: 33333333333333",
         {A, A}, {"3(31)031031031031"}},
        {"足彩澜岳 ending with a bet line", 1, 2, 14, "澜岳\n[投注处理结果]\n1: 33333333333333", {B}, {}},
        {"足彩澜岳 without its name: one bet a line up to a line that is no bet", 1, 2, 14,
         "31031031031031\n\n(31)1031031031031\n合计\n33333333333333", {A}, {Opt}},
        {"百博足彩: after 0001单, pieces four blanks apart after the full-width colon", 1, 6, 14,
         "百博足彩\n前言：31031031031031\n0001单\n0001：3 1 0 3 1 0 3 1 0 3 1 0 3 1    0002：(31)1031031031031\n"
         "0003：3103\n0004：33333333333333",
         {A, B}, {Opt}},
        {"火红足彩: after seven dashes, pieces with \":\", blanks and commas removed", 1, 7, 14,
         "火红足彩\n1:31031031031031\n-------\n1: 3,1,0,3,1,0,3,1,0,3,1,0,3,1  2: 3 3 3 3 3 3 3 3 3 3 3 3 3 3\n注 310\n"
         "3:(31),1,0,3,1,0,3,1,0,3,1,0,3,1",
         {A, B}, {Opt}},
        {"足球玩玩: from \"1:\" up to 一共; \"X\" is a match not played", 1, 3, 9,
         "足球玩玩\n1: 3,1,0,3,1,0,3,1,0,3,1,0,3,1\n2: 3,X,0,3,X,0,3,X,0,3,X,0,3,X\n3: (31),1,0,3,1,0,3,1,0,3,1,0,3,1\n"
         "一共3注\n4: 3,3,3",
         {A, "3#03#03#03#03#"}, {Opt}},
        {"足球玩玩: the \"X\" byte of a Chinese character stays", 1, 3, 14, "1: 3,X,0,3,1,0,3,1,0,3,1,0,3,1 癤",
         {QStringLiteral("3#031031031031 癤")}, {}},
        {"智能投注师: option groups from separated pieces; an empty piece is a match not played", 1, 4, 14,
         "智能投注师\n3,1,31,0,3,1,0,3,1,0,3,1,0,3\n*,1,0,3,1,0,3,1,0,3,1,0,3,1\n3,1,,0,3,1,0,3,1,0,3,1,0,3\n"
         "3,1,0\n31031031031031",
         {"#1031031031031", "31#03103103103", A}, {"31(31)03103103103"}},
        {"智能投注师专家版: runs of results from the 单: line on; four blanks part two bets", 1, 5, 14,
         "专家版\n前言 31031031031031\n1单: 3-1-0-3-1-0-3-1-0-3-1-0-3-1    (31)-1-0-3-1-0-3-1-0-3-1-0-3-1\n短: 310\n"
         "2单: 3 3 3 3 3 3 3 3 3 3 3 3 3 3",
         {A, B}, {Opt}},
        {"足彩缩水大师 reads as 专家版", 1, 12, 14, "1单: 31031031031031", {A}, {}},
        {"雨雪: 4, 6, 7 and 8 stand for option groups", 1, 8, 14,
         "雨雪足彩\n31031031031048\n31031031031031\n3103\n67310310310310",
         {A}, {"310310310310(10)(310)", "(30)(31)310310310310"}},
        {"足彩过滤霸主: every non-empty line, blanks removed, a single", 1, 10, 14,
         "3 1 0 3 1 0 3 1 0 3 1 0 3 1\n\n(31)1031031031031\n 33333333333333 ", {A, Opt, B}, {}},
        {"足彩668: from \"1\" and five blanks up to 合计, columns 11 to 62 apart by \"/\"", 1, 13, 14,
         "足彩668 小复式\n说明\n0001      3/1/0/3/1/0/3/1/0/3/1/0/3/1\n0002      31/1/0/3/1/0/3/1/0/3/1/0/3/1\n合计 2注\n"
         "0003      3/3/3/3/3/3/3/3/3/3/3/3/3/3",
         {A}, {Opt}},
        {"足彩668 ending with a bet line", 1, 13, 14, "小复式\n0001      3/3/3/3/3/3/3/3/3/3/3/3/3/3", {B}, {}},
        {"足彩668 without 小复式 is the standard form", 1, 13, 14, "31031031031031\n3,31,0,1,0,3,1,0,3,1,0,3,1,0",
         {A}, {"3,31,0,1,0,3,1,0,3,1,0,3,1,0"}},
        {"聪明足彩: from the second line, the text after 注：", 1, 14, 14,
         "第0注：33333333333333\n第1注：3,1,0,3,1,0,3,1,0,3,1,0,3,1：备注\n注：33333333333333\n"
         "第2注：31-1-0-3-1-0-3-1-0-3-1-0-3-1",
         {A}, {Opt}},
    };
    // CheckFormatCase seeds both lists with "old", so an expected empty list also shows that the
    // reader cleared them.
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(FootballBetFormatsTest, ThriftyAndResultBlocks)
{
    // Fourteen lines of a shrink block: three bracket columns; 癩 ends in the byte of "]".
    const char *const block = "01 [3][1][0]\n02 [31][1][0]\n03 [3癩][1][0]\n04 [3][1][0]\n05 [3][1][0]\n"
                              "06 [3][1][0]\n07 [3][1][0]\n08 [3][1][0]\n09 [3][1][0]\n10 [3][1][0]\n"
                              "11 [3][1][0]\n12 [3][1][0]\n13 [3][1][0]\n14 [3][1][0]";
    // The filter-result line yields A and Opt. The block is then read by columns: the middle
    // column is all 1 and the last all 0, giving the two extra singles. The first column, with
    // (31) in its second row, gives the compound 3(31)333333333333.
    const QByteArray shrink = QByteArray("足彩缩水霸主\n--------------\n1: 31031031031031     2: (31)1031031031031\n说明\n"
                                         "--------------\n") + block;
    // In the first case the 28-character line holds two 14-character singles, so it gives A twice;
    // the blank lines before it are passed over and the B line after it is not read. In the second
    // case "2 3103", four results, is too short to count as a run.
    const TFormatCase cases[] = {
        {"精打细算 without its name: the first line's 14-character singles", 1, 11, 14,
         "\n \n3103103103103131031031031031\n33333333333333", {A, A}, {}},
        {"精打细算: runs of more than thirteen results after the dashes", 1, 11, 14,
         "精打细算III\n说明 31031031031031\n-------\n1 31031031031031 33333333333333\n2 3103\n3 33333333333333",
         {A, B, B}, {}},
        {"足彩缩水霸主: a filter-result line and a shrink block ending the file", 1, 9, 14, shrink.constData(),
         {A, "11111111111111", "00000000000000"}, {Opt, "3(31)333333333333"}},
    };
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(FootballBetFormatsTest, GoalsFormats)
{
    // Goals bets cover eight positions. The single length of 0 goes unused, because ReadByKind
    // never passes it to ReadGoalsFile. In the block case the first column gives (12) and then
    // eleven 2s, twelve positions, and the second column gives twelve 0s. The thirteenth line,
    // [3][3], lies past the block and adds nothing.
    const TFormatCase cases[] = {
        {"进球彩澜岳: numbered entries of more than seven characters, dashes removed", 2, 1, 0,
         "进球彩澜岳\n 1: 1-2-3-0-1-2-3-0  2: (12)2301230  3: 123\n 4: 33330000", {"12301230", "33330000"},
         {"(12)2301230"}},
        {"进球彩澜岳 without its name is the standard form", 2, 1, 0, "12301230\n1(23)0123012\n123\n33333333",
         {"12301230"}, {"1(23)0123012"}},
        {"足球玩玩之进球彩", 2, 2, 0,
         "足球玩玩之进球彩\n1: 1,2,3,0,1,2,3,0\n2: (12),2,3,0,1,2,3,0\n3: 1,2\n一共3注\n4: 3,3,3,3,3,3,3,3",
         {"12301230"}, {"(12)2301230"}},
        {"足球玩玩之进球彩 ending with a bet line", 2, 2, 0, "1: 0,0,0,0,1,1,1,1", {"00001111"}, {}},
        {"进球彩霸主: a filter-result line and a block of twelve lines keeping \"2\"", 2, 3, 0,
         "进球彩霸主\n--------------\n1: 12301230      2: (12)2301230\n--------------\n[12][0]\n[2][0]\n[2][0]\n"
         "[2][0]\n[2][0]\n[2][0]\n[2][0]\n[2][0]\n[2][0]\n[2][0]\n[2][0]\n[2][0]\n[3][3]",
         {"12301230", "000000000000"}, {"(12)2301230", "(12)22222222222"}},
        {"进球彩缩水大师: runs of results from the 单: line on", 2, 4, 0,
         "进球彩缩水大师\n1单: 1-2-3-0-1-2-3-0\n2单: (12)-2-3-0-1-2-3-0\n3单: 123\n4单: 0 0 0 0 1 1 1 1",
         {"12301230", "00001111"}, {"(12)2301230"}},
        {"欢乐进球彩 with an empty first line is read after its nine dashes", 2, 5, 0,
         "\n说明 12301230\n---------\n1: 1-2-3-0-1-2-3-0  (12)-2-3-0-1-2-3-0\n123\n00001111",
         {"12301230", "00001111"}, {"(12)2301230"}},
        {"欢乐进球彩 with a heading", 2, 5, 0, "欢乐进球彩\n12301230\n---------\n33330000", {"33330000"}, {}},
        {"欢乐进球彩 beginning with bets", 2, 5, 0, "12301230  33330000\n1: 00001111",
         {"12301230", "33330000", "00001111"}, {}},
        {"百博进球彩", 2, 6, 0, "0001单\n0001：1 2 3 0 1 2 3 0    0002：(12)2301230\n0003：123    0004：33330000",
         {"12301230", "33330000"}, {"(12)2301230"}},
    };
    for (const auto &c : cases)
        CheckFormatCase(c);
}

TEST(FootballBetFormatsTest, EveryFilterIndexReachesItsReader)
{
    // Each of the fourteen football filter indices must map, through its format code, to some
    // reader.
    for (int index = 1; index <= 14; ++index) {
        const int code = TResultFormat::FootballFormatCode(index);
        const TBetReader reader = TResultFormat::ReaderOf(TImportFamily::Football, code);
        ASSERT_NE(reader, nullptr) << "football index " << index;
        // The two booleans must be equal, so the reader is the standard one exactly when the index
        // is 1. Any later index that falls back to the standard form fails here.
        EXPECT_EQ(reader == &TResultFormat::ReadStandardFootball, index == 1) << "football index " << index;
    }
    // None of the six goals indices may reach the standard goals reader.
    for (int index = 1; index <= 6; ++index) {
        const TBetReader reader = TResultFormat::ReaderOf(TImportFamily::Goals, TResultFormat::GoalsFormatCode(index));
        ASSERT_NE(reader, nullptr) << "goals index " << index;
        EXPECT_NE(reader, &TResultFormat::ReadStandardGoals) << "goals index " << index;
    }
}

} // namespace
