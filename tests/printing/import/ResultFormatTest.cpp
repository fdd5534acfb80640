#include "BetFileBytes.h"
#include "FileIO.h"
#include "ImportTestSupport.h"
#include "TestSupport.h"
#include "unt_ResultFormat.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Kept apart from the printing store's sources: the store packer takes every file below those.
QString Fixture(const char *name)
{
    return QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_import/") + QLatin1String(name);
}

TEST(ResultFormatTest, ReadsEveryStandardFormIntoSinglesAndMultiples)
{
    const QString comma14 = QStringLiteral("3,31,0,1,0,3,1,0,3,1,0,3,1,0");
    const struct {
        const char *file;
        int kind;
        int filterIndex;
        int singleLength;
        QStringList singles;
        QStringList multiples;
    } cases[] = {
        // Lotto: "(" makes a compound bet; blank lines and surrounding blanks do not count.
        {"lotto_standard.txt", 100, 1, 22, {"01 02 03 04 05 06 + 07"}, {"(01 02) 03 04 05 06 07 + 08"}},
        // The tag is not counted; longer singles move ahead of the reader's compounds, in order.
        {"lotto_tag.txt", 3, 1, 17, {"[2]01 02 03 04 05 06"},
         {"01 02 03 04 05 06 + 07", "01 02 03 04 05 06 + 08", "(01 02) 03 04 05 06 07"}},
        // CR-only line ends; index 8 (红球复式+蓝球复式) reads the standard form.
        {"lotto_cr.txt", 3, 8, 20, {"01 02 03 04 05 06 07"}, {"(01 02) 03 04 05 06 07 08"}},
        // The combination window's result comes with index 0.
        {"lotto_cr.txt", 100, 0, 20, {"01 02 03 04 05 06 07"}, {"(01 02) 03 04 05 06 07 08"}},
        // 亅 ends in the byte of "|", 乚 in that of "]": neither is a separator.
        {"lotto_gbk_trail.txt", 100, 1, 17, {QStringLiteral("亅1|12,3,4"), QStringLiteral("[乚]01 02 03 04 05 06")},
         {"1|12,3,4"}},
        // A UTF-8 file: lengths count the GBK form, the text arrives intact.
        {"lotto_utf8.txt", 100, 1, 17, {QStringLiteral("[第1注]01 02 03 04 05 06")}, {}},
        // Digits: blanks go; a play prefix keeps a bet single unless a position holds several digits.
        {"digits_standard.txt", 4, 1, 3, {"123", "1|1,2,3"}, {"1|12,3,4", "1234"}},
        {"digits_standard.txt", 6, 8, 3, {"123", "1|1,2,3"}, {"1|12,3,4", "1234"}},
        // Football: singles without separators, compounds in comma form; 13 matches fit no bet.
        {"football_standard.txt", 1, 1, 14, {"31031031031031"}, {comma14, comma14}},
        {"football_standard.txt", 1, 15, 14, {"31031031031031"}, {comma14, comma14}},
        // Nine of fourteen: "#" and "*" are matches not played.
        {"football_nine.txt", 1, 1, 9, {"3103#1#0#3#1#0"}, {"3,1,0,3,#,1,#,0,#,3,#,1,#,10"}},
        // A first line that is no bet ends the reading.
        {"football_header.txt", 1, 1, 14, {}, {}},
        {"football_tag.txt", 1, 1, 14, {"[A1]31031031031031", "31031031031031"},
         {QStringLiteral("[第2注]3,31,0,3,1,0,3,1,0,3,1,0,3,1")}},
        // Goals, index outside the table: eight results a bet; a shorter line ends the reading.
        {"goals_standard.txt", 2, 99, 0, {"12301230"}, {"1(23)0123012", "0123-012"}},
        {"goals_standard.txt", 2, 0, 0, {"12301230"}, {"1(23)0123012", "0123-012"}},
        // Fast draw: up to eight numbers in front of "+" make a single.
        {"kzc.txt", 1002, 3, 0, {"01 02 03 04 05 06 07 08 + 10"},
         {"01 02 03 04 05 06 07 08 09 + 10", "01 02 03 04 05 06 07 08 09"}},
    };
    for (const auto &c : cases) {
        QStringList singles{"old"};
        QStringList multiples{"old"};
        SCOPED_TRACE(testing::Message() << c.file << " kind " << c.kind << " index " << c.filterIndex);
        ASSERT_TRUE(ReadByKind(c.kind, Fixture(c.file), c.filterIndex, c.singleLength, singles, multiples));
        EXPECT_EQ(singles, c.singles);
        EXPECT_EQ(multiples, c.multiples);
    }
}

// A goals file stops at a line shorter than a bet; the note names that line and how many lines
// after it were not read (blank lines are neither bets nor counted).
TEST(ResultFormatTest, AGoalsFileThatStopsEarlySaysWhere)
{
    const struct {
        const char *text;
        int filterIndex;
        QStringList singles;
        QStringList notes;
    } cases[] = {
        {"01233210\r\n0123321\r\n33330000\r\n", 99, {"01233210"},
         {"第2行：0123321（不足8位，读入到此为止，其后1行没有读入）"}},
        // 进球彩澜岳 without its program's name is read by the standard reader, from the start.
        {"01233210\r\n0123321\r\n33330000\r\n", 1, {"01233210"},
         {"第2行：0123321（不足8位，读入到此为止，其后1行没有读入）"}},
        {"\r\n01233210\r\n\r\n 0123 \r\n\r\n33330000\r\n00001111", 99, {"01233210"},
         {"第4行：0123（不足8位，读入到此为止，其后2行没有读入）"}},
        {"01233210\r\n共1注", 99, {"01233210"}, {"第2行：共1注（不足8位，读入到此为止）"}},
        {"01233210\r\n\r\n33330000\r\n", 99, {"01233210", "33330000"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ScopedBetFile file(c.text);
        QStringList singles;
        QStringList multiples;
        QStringList notes{"earlier"};
        ASSERT_TRUE(TResultFormat::ReadGoalsFile(file.Name(), multiples, c.filterIndex, singles, &notes));
        EXPECT_EQ(singles, c.singles);
        EXPECT_TRUE(multiples.isEmpty());
        EXPECT_EQ(notes, QStringList{"earlier"} + c.notes);
    }
}

TEST(ResultFormatTest, MatchBetEntriesReadNothingOfAnotherForm)
{
    // A lotto file given to the match-bet entries, or an index outside their lists, reads nothing.
    const struct {
        int kind;
        int filterIndex;
    } cases[] = {{7, 1}, {7, 3}, {1001, 1}, {1001, 3}, {1001, 0}};
    for (const auto &c : cases) {
        QStringList singles{"old"};
        QStringList multiples{"old"};
        EXPECT_TRUE(ReadByKind(c.kind, Fixture("lotto_other.txt"), c.filterIndex, 20, singles, multiples))
            << c.kind << "/" << c.filterIndex;
        EXPECT_TRUE(singles.isEmpty() && multiples.isEmpty()) << c.kind << "/" << c.filterIndex;
    }
    // The saved-spreadsheet format names what the file is not instead of reading nothing; the
    // name comes back as a note, not as an exception.
    QStringList singles;
    QStringList multiples;
    QStringList notes;
    EXPECT_TRUE(TResultFormat::ReadJczqFile(Fixture("lotto_other.txt"), multiples, 20, 2, singles, &notes));
    EXPECT_TRUE(singles.isEmpty() && multiples.isEmpty());
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().contains(QStringLiteral("不是可以读取的Excel表格"))) << notes.first().toStdString();
}

TEST(ResultFormatTest, MissingAndUnreadableFiles)
{
    QStringList singles{"old"};
    QStringList multiples{"old"};
    EXPECT_FALSE(TResultFormat::ReadLottoFile(Fixture("none.txt"), multiples, 20, 1, singles));
    EXPECT_TRUE(singles.isEmpty() && multiples.isEmpty());

    // A file that exists but cannot be read is the file's error, raised for the window to show.
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    FileIO::WriteBytesAtomic(locked, "01 02 03 04 05 06 07\r\n");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (QFile(locked).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_THROW(TResultFormat::ReadLottoFile(locked, multiples, 20, 1, singles), FileIO::EFileError);
}

TEST(ResultFormatTest, FilterIndexesReachTheirFormatCodes)
{
    const std::vector<int> lotto = {0,  1,  2,  4,   11, 21,  31,  2000, 41,  22,  32,  51,  61, 71,
                                    81, 85, 90, 45, 121, 95, 101, 111,  125, 135, 140, 151, 161};
    const std::vector<int> digits = {0, 3, 5, 1, 33, 11, 41, 111, 131, 141, 171};
    const std::vector<int> football = {0, 2, 31, 41, 42, 11, 21, 51, 61, 65, 71, 81, 91, 101};
    const std::vector<int> goals = {1, 10, 61, 81, 91, 11};
    const struct {
        const char *family;
        std::function<int(int)> code;
        const std::vector<int> &codes;
        int fallback;
        int gameKind;
    } tables[] = {
        {"lotto", TResultFormat::LottoFormatCode, lotto, 2000, 100},
        {"digits", TResultFormat::DigitsFormatCode, digits, 2000, 4},
        {"football", TResultFormat::FootballFormatCode, football, 1000, 1},
        {"goals", TResultFormat::GoalsFormatCode, goals, 2000, 2},
    };
    for (const auto &t : tables) {
        for (size_t i = 0; i < t.codes.size(); ++i)
            EXPECT_EQ(t.code(static_cast<int>(i) + 1), t.codes[i]) << t.family << " index " << i + 1;
        for (int outside : {-1, 0, static_cast<int>(t.codes.size()) + 1, 1000})
            EXPECT_EQ(t.code(outside), t.fallback) << t.family << " index " << outside;
        // The open dialog offers one entry per index.
        const qsizetype pairs = (TResultFormat::FilterText(t.gameKind).count(u'|') + 1) / 2;
        EXPECT_EQ(pairs, static_cast<qsizetype>(t.codes.size())) << t.family;
    }
    EXPECT_EQ(TResultFormat::FilterText(3), TResultFormat::FilterText(1002));
    EXPECT_EQ(TResultFormat::FilterText(5), TResultFormat::FilterText(100));
    EXPECT_EQ(TResultFormat::FilterText(6), TResultFormat::FilterText(4));
    EXPECT_EQ(TResultFormat::FilterText(7), QStringLiteral("澜岳TXT格式(*.txt)|*.txt"));
    EXPECT_EQ(TResultFormat::FilterText(1001).count(u'|'), 5);
}

TEST(ResultFormatTest, StandardCodesHaveTheirReaders)
{
    EXPECT_EQ(TResultFormat::ReaderOf(TImportFamily::Lotto, 0), &TResultFormat::ReadStandardLotto);
    EXPECT_EQ(TResultFormat::ReaderOf(TImportFamily::Lotto, 2000), &TResultFormat::ReadStandardLotto);
    EXPECT_EQ(TResultFormat::ReaderOf(TImportFamily::Digits, 111), &TResultFormat::ReadStandardLotto);
    EXPECT_EQ(TResultFormat::ReaderOf(TImportFamily::Football, 0), &TResultFormat::ReadStandardFootball);
    EXPECT_EQ(TResultFormat::ReaderOf(TImportFamily::Football, 1000), &TResultFormat::ReadStandardFootball);
    EXPECT_EQ(TResultFormat::ReaderOf(TImportFamily::Goals, 2000), &TResultFormat::ReadStandardGoals);
}

TEST(ResultFormatTest, GroupOptionsBracketsMultiResultPieces)
{
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"3,1,30,,0", "31(30)#0"},
        {"3 1-310_0", "31(310)0"},
        {"3,1,3100", "313100"}, // four and more characters stay as they are
        {"", "#"},              // the appended "," closes one empty piece
        {",", "##"},
        {"31", "(31)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TResultFormat::GroupOptions(c.in), c.out) << c.in.constData();
}

TEST(ResultFormatTest, PadNumberTokensPadsAndKeepsZones)
{
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"1 2 13 + 5", "01 02 13 + 05"},
        {"  1   2 13  +  5 6 ", "01 02 13 + 05 06"},
        {"1 2 13+ 5", "01 02 13 + 05"}, // a number right before "+" stays in the front zone
        {"1 2 13+5", "01 02 13 + 05"},
        {"", ""},
        {"123 4", "123 04"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TResultFormat::PadNumberTokens(c.in), c.out) << c.in.constData();
}

TEST(ResultFormatTest, SearchesMatchWholeCharactersOnly)
{
    const QByteArray zhu = QByteArray("\xd7\xa2");   // 注
    const QByteArray fake = QByteArray("\xa2\xcd");  // the bytes where 注 meets 投
    const QByteArray line = QByteArray("\x81|") + "1|" + zhu + "\xcd\xb6" + "]x";
    EXPECT_EQ(BetBytes::Find(line, '|'), 3);
    EXPECT_EQ(BetBytes::Pos('|', line), 4);
    EXPECT_EQ(BetBytes::Find(line, ']'), 8);
    EXPECT_EQ(BetBytes::Find(line, zhu), 4);
    EXPECT_EQ(BetBytes::Find(line, fake), -1);
    EXPECT_EQ(TResultFormat::CountChar('|', line), 1);
    EXPECT_EQ(BetBytes::Pos('+', line), 0);
    EXPECT_EQ(BetBytes::Trim(QByteArray("\t \x01 a b\r\n ")), QByteArrayView("a b"));
}

TEST(ResultFormatTest, TextRoutinesKeepCharactersWhole)
{
    const QByteArray zhu("\xd7\xa2");  // 注
    const QByteArray jie("\xb0\x58");  // 癤, whose second byte is "X"
    EXPECT_EQ(BetBytes::Left("a" + zhu + "b", 2), QByteArrayView("a"));
    EXPECT_EQ(BetBytes::Left("a" + zhu + "b", 3), QByteArrayView("a" + zhu));
    EXPECT_EQ(BetBytes::Mid("abc", 1, 5), QByteArrayView("bc"));
    EXPECT_TRUE(BetBytes::Mid("abc", 3, 2).isEmpty());
    // Without its separator a text keeps all of itself after a one-byte separator, nothing after
    // a longer one.
    EXPECT_EQ(BetBytes::After("x:y:z", ":"), QByteArrayView("y:z"));
    EXPECT_EQ(BetBytes::After("xy", ":"), QByteArrayView("xy"));
    EXPECT_TRUE(BetBytes::After("xy", ": ").isEmpty());
    EXPECT_EQ(BetBytes::After("a:12" + zhu, ":", 3), QByteArrayView("12"));
    EXPECT_EQ(BetBytes::Before("a" + zhu + "b", zhu), QByteArrayView("a"));
    EXPECT_EQ(BetBytes::Split("a  b", " "), (QList<QByteArrayView>{"a", "", "b"}));
    EXPECT_EQ(BetBytes::Split(jie + "X", "X").size(), 2);
    EXPECT_EQ(BetBytes::Replace("3X" + jie, 'X', "#"), "3#" + jie);
    EXPECT_EQ(BetBytes::SingleBlanks("a    b  c d"), "a  b c d");
}

} // namespace
