/*
 * Tests TPrintChoices and the free lookups around it against the packed entry store. The tests
 * cover which provinces and lotteries a caller code offers, the game kind and single length taken
 * from a lottery name, a lottery's values, the layout chosen for a province and lottery, a
 * layout's bill record, printer filtering, a loaded file's name, and bet-file reading by game
 * kind. Store-backed tests share EntryStoreTest through the aliases below, which gives each group
 * its own suite name; the remaining tests need no store. Bet-file readers report problems as notes
 * and a false return.
 */
#include "EntryFixture.h"
#include "FileIO.h"
#include "PrintChoices.h"
#include "unt_Share_LotteryPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Empty parts are dropped, so "" gives an empty list to compare with.
QStringList L(const char *commaText)
{
    return QString::fromUtf8(commaText).split(u',', Qt::SkipEmptyParts);
}

using ProvinceTableTest = EntryStoreTest;
using LotteryTableTest = EntryStoreTest;
using LotteryInfoTest = EntryStoreTest;
using BillInfoTest = EntryStoreTest;

TEST_F(ProvinceTableTest, ProvincesFollowTheCallersCode)
{
    // Codes are compared exactly, so an unknown, empty or differently cased code gets the default
    // three provinces. For 3d the bet text itself chooses the list, and only the 1|1,2,3 form sets
    // the note.
    const struct {
        const char *code;
        const char *bets;
        const char *provinces;
        bool note;
    } cases[] = {
        {"vqm", "01 02 03 04 05 06 07", "全国,北京,广东", false},
        {"", "", "全国,北京,广东", false},
        {"11x5", "", "全国,北京,广东", false},
        {"VQM", "", "全国,北京,广东", false}, // exact comparison: another code
        {"zc", "", "全国", false},
        {"jczq", "", "全国", false},
        {"ssq", "", "北京,重庆,广东,广西,山西,江西,新疆,宁夏,深圳,河南,甘肃", false},
        {"3d", "123\r\n456", "北京,上海,新疆,广东,河南", false},
        {"3d", "1|1,2,3", "广东,上海", true},
        {"bjdc", "", "广东", false},
        {"SSQ", "", "全国,北京,广东", false},
    };
    for (const auto &c : cases) {
        // The flag starts opposite to the expected value, so the check below fails unless
        // ProvincesOfCode sets it in each case.
        bool note = !c.note;
        EXPECT_EQ(TPrintChoices::ProvincesOfCode(QString::fromUtf8(c.code), QString::fromUtf8(c.bets), *LotteryList,
                                                 &note),
                  L(c.provinces))
            << c.code;
        EXPECT_EQ(note, c.note) << c.code;
    }
}

TEST_F(LotteryTableTest, LotteriesFollowCodePlayCodeAndProvince)
{
    // Where a play code is given it must match the listed play, so an unlisted play or a missing
    // one gives an empty list, as does a province without the code's lottery. Two codes can lead
    // to the same lottery, as 11x5 and syxw do.
    const struct {
        const char *code;
        const char *play;
        const char *province;
        const char *lotteries;
    } cases[] = {
        {"vqm", "", "全国", "七乐彩,足球14场彩票-5注,坏值彩"},
        {"vqm", "", "北京", "北京风采3D,七乐彩"},
        {"vqm", "", "西藏", ""},
        {"11x5", "R5", "全国", "11选5-任选5"},
        {"syxw", "R8", "全国", "11选5-任选8"},
        {"11x5", "Q2", "全国", ""},
        {"11x5", "", "全国", ""},
        {"3d", "", "北京", "北京风采3D"},
        {"3d", "", "广东", "南粤风采3D"},
        {"3d", "", "上海", "福彩3D"},
        {"3d", "", "河南", "福彩3D"},
        {"zc", "", "全国", "足球14场彩票-5注,足球14场彩票-3注"},
        {"r9", "", "全国", "足球9场彩票"},
        {"jczq", "", "全国", "竞彩足球"},
        {"bjdc", "", "广东", "北京单场"},
        {"ssq", "", "深圳", "双色球福利彩票"},
        {"cjdlt", "", "全国", "超级大乐透"},
        {"pl5", "", "全国", "体彩排列5"},
        {"p3", "", "全国", "体彩排列3"},
        {"qxc", "", "全国", "七星彩彩票"},
        {"bqc", "", "全国", "半全场彩票"},
        {"jqc", "", "全国", "进球彩彩票"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPrintChoices::LotteriesOfCode(QString::fromUtf8(c.code), QString::fromUtf8(c.play),
                                                 QString::fromUtf8(c.province), *LotteryList),
                  L(c.lotteries))
            << c.code << " " << c.play << " " << c.province;
    EXPECT_TRUE(TPrintChoices::MatchesOnly(QStringLiteral("jczq")));
    EXPECT_TRUE(TPrintChoices::MatchesOnly(QStringLiteral("bjdc")));
    EXPECT_FALSE(TPrintChoices::MatchesOnly(QStringLiteral("vqm")));
    // Both name lookups join their results with newlines, in the order the store holds them.
    EXPECT_EQ(ProvinceNames(*LotteryList), QStringLiteral("全国\n北京\n广东"));
    EXPECT_EQ(LotteryNamesOfProvince(*LotteryList, QStringLiteral("北京")), QStringLiteral("北京风采3D\n七乐彩"));
}

TEST(GameKindTest, FirstRuleThatHoldsDecides)
{
    // Rules are tried in order and the first that holds gives the kind; 100 is the result when
    // none holds, as for the empty name. The name with a trailing 2 falls through to 100 instead
    // of taking 1001.
    const struct {
        const char *name;
        int kind;
    } cases[] = {
        {"足球14场彩票-5注", 1}, {"足球9场彩票", 1}, {"进球彩彩票", 2}, {"双色球福利彩票", 3},
        {"超级大乐透", 3}, {"七星彩彩票", 4}, {"体彩排列3", 4}, {"体彩排列5", 4}, {"金银彩", 5},
        {"福彩3D", 6}, {"北京风采3D", 6}, {"竞彩足球", 7}, {"北京单场", 1001}, {"北京单场2", 100},
        {"快中彩", 1002}, {"七乐彩", 100}, {"11选5-任选5", 100}, {"", 100},
        {"半全场彩票", 100}, // the football rule wants "足球14" or "足球9"
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPrintChoices::GameKindOf(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST(SingleLengthTest, FirstRuleThatHoldsDecides)
{
    // Lengths follow the same first-rule-wins order with 20 as the fallback. Order decides
    // overlaps: the name ending in 任选3 gets 8 on its own, while the longer name holding it with a
    // dash keeps 14.
    const struct {
        const char *name;
        int length;
    } cases[] = {
        {"足球14场彩票-5注", 14}, {"足球9场彩票", 9}, {"进球彩彩票", 8}, {"半全场彩票", 12},
        {"双色球福利彩票", 22}, {"超级大乐透", 22}, {"金银球", 19}, {"两步彩", 16}, {"七星彩彩票", 7},
        {"东方6+1", 7}, {"七位数", 7}, {"福彩3D", 3}, {"体彩排列3", 3}, {"体彩排列5", 5}, {"4+1", 5},
        {"快乐十分选8", 23}, {"南粤风采36选7", 20}, {"35选6", 17}, {"22选5", 14}, {"选4", 11},
        {"任选3", 8}, {"11选5-任选3", 14}, {"快乐8", 23}, {"快中彩", 26}, {"七乐彩", 20}, {"", 20},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DsLengthOfLottery(QString::fromUtf8(c.name)), c.length) << c.name;
}

TEST_F(LotteryInfoTest, ProvinceValueThenWholeCountryThenNameOnly)
{
    // The province's own entry gives the first three values, and SingleLength matches the length
    // rule for this name (20).
    const TPrintLotteryInfo own = TPrintChoices::LotteryInfoOf(*LotteryList, QStringLiteral("北京"), QStringLiteral("七乐彩"));
    EXPECT_EQ(own.Name, QStringLiteral("七乐彩"));
    EXPECT_EQ((std::vector<int>{own.Values[0], own.Values[1], own.Values[2]}), (std::vector<int>{31, 7, 2}));
    EXPECT_EQ(own.SingleLength, 20);

    // With no entry for this lottery in that province, the values come from the whole-country
    // section.
    const TPrintLotteryInfo fallback =
        TPrintChoices::LotteryInfoOf(*LotteryList, QStringLiteral("广东"), QStringLiteral("足球14场彩票-5注"));
    EXPECT_EQ(fallback.Values[0], 14);
    EXPECT_EQ(fallback.SingleLength, 14);

    // With no entry anywhere, only Name is set; SingleLength stays 0 even though the name alone
    // would give 3.
    const TPrintLotteryInfo missing = TPrintChoices::LotteryInfoOf(*LotteryList, QStringLiteral("全国"), QStringLiteral("福彩3D"));
    EXPECT_EQ(missing.Name, QStringLiteral("福彩3D"));
    EXPECT_EQ(missing.SingleLength, 0);
    EXPECT_EQ(missing.Values[0], 0);

    // A stored value that does not parse throws std::invalid_argument rather than being read as 0.
    EXPECT_THROW(TPrintChoices::LotteryInfoOf(*LotteryList, QStringLiteral("全国"), QStringLiteral("坏值彩")),
                 std::invalid_argument);

    // A lottery whose bets have a second zone gives its highest number fourth; three numbers say
    // the bets have none.
    EXPECT_EQ(own.SecondHighest, 0);
    // Writing through LotteryList changes what the next lookup reads. A fourth number fills
    // SecondHighest, and a non-number in that place throws like any other field.
    LotteryList->WriteString(QStringLiteral("全国"), QStringLiteral("双色球福利彩票"), QStringLiteral("33,6,1,16"));
    const TPrintLotteryInfo twoZones =
        TPrintChoices::LotteryInfoOf(*LotteryList, QStringLiteral("全国"), QStringLiteral("双色球福利彩票"));
    EXPECT_EQ((std::vector<int>{twoZones.Values[0], twoZones.Values[1], twoZones.Values[2], twoZones.SecondHighest}),
              (std::vector<int>{33, 6, 1, 16}));
    LotteryList->WriteString(QStringLiteral("全国"), QStringLiteral("双色球福利彩票"), QStringLiteral("33,6,1,x"));
    EXPECT_THROW(TPrintChoices::LotteryInfoOf(*LotteryList, QStringLiteral("全国"), QStringLiteral("双色球福利彩票")),
                 std::invalid_argument);
}

TEST_F(BillInfoTest, LayoutOfProvinceAndLotteryWithTheFootballSwitch)
{
    // For the football lottery the first bet switches the layout. Fourteen positions keep the
    // default, twelve positions give another layout with or without commas, and fourteen positions
    // holding # or * give a third. An empty first bet keeps the default, and a province with no
    // layout entry gives an empty name.
    const struct {
        const char *province;
        const char *lottery;
        const char *firstBet;
        const char *layout;
    } cases[] = {
        {"全国", "七乐彩", "", "测试七乐彩.ini"},
        {"全国", "足球14场彩票-5注", "31031031031031", "中国足球彩票.ini"},
        {"全国", "足球14场彩票-5注", "310310310310", "中国足球半全场彩票.ini"},
        {"全国", "足球14场彩票-5注", "3,1,0,3,1,0,3,1,0,3,1,0", "中国足球半全场彩票.ini"},
        {"全国", "足球14场彩票-5注", "3103#1#0#3#1#0", "中国足球九场彩票.ini"},
        {"全国", "足球14场彩票-5注", "3,1,*,0,3,1,0,3,1,0,3,1,0,3", "中国足球九场彩票.ini"},
        {"全国", "足球14场彩票-5注", "", "中国足球彩票.ini"},
        {"北京", "七乐彩", "", "丢失的投注单.ini"},
        {"广东", "七乐彩", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPrintChoices::LayoutNameOf(*LayoutIndex, QString::fromUtf8(c.province), QString::fromUtf8(c.lottery),
                                              QString::fromUtf8(c.firstBet)),
                  QString::fromUtf8(c.layout))
            << c.province << c.lottery << " " << c.firstBet;
}

TEST_F(BillInfoTest, RecordOfAnExistingMissingAndUnlistedLayout)
{
    // The listed layout file supplies both chip counts and XMul, and XExt gives the other keys by
    // name, such as mulissue.
    const TLBillInfo known = LoadBillInfo(*Store, QStringLiteral("测试七乐彩.ini"));
    EXPECT_EQ(known.ChipCount, 6);
    EXPECT_EQ(known.ChipCountFs, 2);
    EXPECT_EQ(known.XMul, QStringLiteral("1,2,3"));
    EXPECT_EQ(known.XExt.value(QStringLiteral("mulissue")).toString(), QStringLiteral("1,2,5"));
    EXPECT_TRUE(known.FileName.endsWith(QStringLiteral("/data/测试七乐彩.ini")));

    // A layout named in the index but absent on disk still gets its path, with ChipCount falling
    // back to 5 and the other fields left empty.
    const TLBillInfo lost = LoadBillInfo(*Store, QStringLiteral("丢失的投注单.ini"));
    EXPECT_EQ(lost.ChipCount, 5);
    EXPECT_TRUE(lost.FileName.endsWith(QStringLiteral("/data/丢失的投注单.ini")));
    EXPECT_EQ(lost.ChipCountFs, 0);
    EXPECT_TRUE(lost.XMul.isEmpty());

    // An empty layout name gets the same defaults and an empty FileName.
    const TLBillInfo none = LoadBillInfo(*Store, QString());
    EXPECT_EQ(none.ChipCount, 5);
    EXPECT_TRUE(none.FileName.isEmpty());
    EXPECT_EQ(none.ChipCountFs, 0);
}

TEST(PrinterListTest, ThermalQueueDocumentWritersFaxAndOneNoteAreLeftOut)
{
    // The thermal queue name is matched with its exact case, so its copies are left out but xp-80c
    // is listed. The other words are found anywhere and in any case, as my_xps and HP_FAX_2 show.
    // The empty name is listed.
    const struct {
        const char *name;
        bool listed;
    } cases[] = {
        {"XP-80C", false}, {"XP-80C (副本 1)", false}, {"xp-80c", true}, {"XP-80", true},
        {"Microsoft XPS Document Writer", false}, {"my_xps", false}, {"Fax", false}, {"HP_FAX_2", false},
        {"Send To OneNote 2016", false}, {"HP_LaserJet_1020", true}, {"PDF", true}, {"", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPrintChoices::IsPrinterListed(QString::fromUtf8(c.name)), c.listed) << c.name;
    EXPECT_EQ(TPrintChoices::ThermalPrinterCaption(), QStringLiteral("热敏纸彩票投注单打印机"));
}

TEST(LoadedFileNameTest, LastFileWithoutItsExtension)
{
    // Only the last path of a newline-separated list counts, with or without a trailing newline.
    // The extension text is removed wherever it occurs in the file name, so x.txt.bak.txt becomes
    // x.bak.
    const struct {
        const char *names;
        const char *name;
    } cases[] = {
        {"/home/u/bets/a.txt", "a"},
        {"/home/u/a.txt\n/home/u/b.txt\n", "b"},
        {"/home/u/x.txt.bak.txt", "x.bak"}, // every occurrence of the extension text goes
        {"/home/u/noext", "noext"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPrintChoices::LoadedFileNameOf(QString::fromUtf8(c.names)), QString::fromUtf8(c.name)) << c.names;
}

TEST(BetFileDispatchTest, EachGameKindReadsWithItsReader)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bets.txt"));
    // One line that the lotto reader takes as a single bet and the football reader as no match line.
    FileIO::WriteTextGbk(file, QStringLiteral("01 02 03 04 05 06 07\r\n"));
    QStringList singles;
    QStringList multiples;
    EXPECT_TRUE(TPrintChoices::ReadBetFileOfKind(100, file, 20, 1, singles, multiples));
    EXPECT_EQ(singles, QStringList{QStringLiteral("01 02 03 04 05 06 07")});
    EXPECT_TRUE(multiples.isEmpty());
    EXPECT_TRUE(TPrintChoices::ReadBetFileOfKind(1, file, 14, 1, singles, multiples));
    EXPECT_TRUE(singles.isEmpty()); // the football reader cleared the lists and kept nothing
    // A missing file gives false rather than an exception.
    EXPECT_FALSE(TPrintChoices::ReadBetFileOfKind(100, dir.filePath(QStringLiteral("none.txt")), 20, 1, singles,
                                                  multiples));
}

// What the window tells the user comes back as notes, never as an exception: the lines a match
// reader could not read, where a goals file stopped, and a file that cannot be read.
TEST(BetFileDispatchTest, LinesAReaderDidNotReadAreNotes)
{
    QTemporaryDir dir;
    const QString jingcai = dir.filePath(QStringLiteral("jc.txt"));
    // The first line is a well-formed match bet and becomes a multiple. The second line is not
    // read, and it comes back as a note holding its line number and text.
    FileIO::WriteTextGbk(jingcai, QStringLiteral("SPF|261216001=3|1*1|1\r\n1|周一001:3|2*1|x\r\n"));
    QStringList singles;
    QStringList multiples;
    QStringList notes;
    EXPECT_TRUE(TPrintChoices::ReadBetFileOfKind(7, jingcai, 0, 1, singles, multiples, &notes));
    EXPECT_EQ(multiples, QStringList{QStringLiteral("SPF|261216001=3|1*1|1")});
    EXPECT_EQ(notes, QStringList{QStringLiteral("第2行：1|周一001:3|2*1|x")});

    // A goals file that ends its bets early says where.
    const QString goals = dir.filePath(QStringLiteral("jqc.txt"));
    // The second line has 7 of the 8 digits, so reading stops there. The note gives that line and
    // says that the one line after it was not read.
    FileIO::WriteTextGbk(goals, QStringLiteral("01233210\r\n0123321\r\n33330000\r\n"));
    notes.clear();
    EXPECT_TRUE(TPrintChoices::ReadBetFileOfKind(2, goals, 8, 1, singles, multiples, &notes));
    EXPECT_EQ(singles, QStringList{QStringLiteral("01233210")});
    EXPECT_EQ(notes, QStringList{QStringLiteral("第2行：0123321（不足8位，读入到此为止，其后1行没有读入）")});
}

TEST(BetFileDispatchTest, AFileThatCannotBeReadIsANoteForEveryKind)
{
    QTemporaryDir dir;
    QStringList singles;
    QStringList multiples;
    QStringList notes;
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    FileIO::WriteTextGbk(locked, QStringLiteral("01 02 03 04 05 06 07\r\n"));
    // With every permission removed the file is unreadable, unless the process reads regardless of
    // permissions, in which case the test is skipped.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (QFile(locked).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    // Each of these kinds goes to its own reader. Every reader must return false, clear both lists
    // that held 'old', and give exactly one note naming the file.
    for (const int kind : {100, 1, 7, 1001}) {
        notes.clear();
        singles = multiples = QStringList{QStringLiteral("old")};
        EXPECT_FALSE(TPrintChoices::ReadBetFileOfKind(kind, locked, 20, 1, singles, multiples, &notes)) << kind;
        EXPECT_TRUE(singles.isEmpty() && multiples.isEmpty()) << kind;
        ASSERT_EQ(notes.size(), 1) << kind;
        EXPECT_TRUE(notes.first().contains(QStringLiteral("locked.txt"))) << notes.first().toStdString();
    }
}

} // namespace
