/*
 * Checks the parsers that turn betting lines into match bets: jingcai lines of four "|" fields
 * with nine-digit match ids, option texts and weekday ids from spreadsheet cells, single-match
 * lines in the bar layout and two tab layouts, and the file readers that gather them. Most parser
 * tests are tables of input, expected result and the stored form, and stored forms are read back
 * to prove they round-trip. Tests that turn weekday names into ids pin today's date through
 * SetTodayFunc, so the ids do not move with the calendar. The file tests write GBK text into a
 * temporary directory and read it back through MatchBetFiles, checking which lines become
 * multiples and which are named in notes.
 */
#include "JcOptionText.h"
#include "MatchBetFiles.h"
#include "StrConv.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "qzDcCode.h"
#include "qzJcCode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace qzJcCode;
using namespace qzDcCode;
using namespace JcOptionText;

// Converts to std::string so EXPECT_EQ can compare against plain char literals and print both
// sides on failure.
std::string S(const QString &s)
{
    return s.toStdString();
}

// Pins today's date for the weekday ids while a test runs.
class PinnedToday
{
public:
    // Installs a today function that returns the fixed day. The destructor hands SetTodayFunc an
    // empty function when the pin leaves scope, so the pinned day does not reach later tests.
    explicit PinnedToday(QDate day) { SetTodayFunc([day] { return day; }); }
    ~PinnedToday() { SetTodayFunc({}); }
};

TEST(JcCodeTest, LinesParseIntoMatchesWithTheirWeekdays)
{
    RJcCode code;
    // The fields are play|matches|pass|multiplier: one SPF match, 261216001, with options 3 and 1,
    // pass 1*1 and multiplier 2. The id reads as year 26, month 12, day 16, then match number 001.
    ASSERT_TRUE(JcCodeFromLine(QStringLiteral("SPF|261216001=3/1|1*1|2"), code));
    EXPECT_EQ(S(code.Play), "SPF");
    EXPECT_EQ(code.Multiplier, 2);
    EXPECT_EQ(code.PassM, 1);
    EXPECT_EQ(code.PassN, 1);
    ASSERT_EQ(code.Matches.size(), 1);
    EXPECT_EQ(code.Matches[0].Weekday, 3); // 16 December 2026 is a Wednesday
    EXPECT_EQ(code.Matches[0].Number, 1);
    EXPECT_EQ(code.Matches[0].Codes, (QStringList{"3", "1"}));
    EXPECT_EQ(S(code.Matches[0].Play), "SPF");

    // In ZHH each match names its own play after a dash. 261220012 is 20 December 2026, a Sunday,
    // which the parser numbers 7, and its match part 012 gives Number 12.
    ASSERT_TRUE(JcCodeFromLine(QStringLiteral("ZHH|261216001-SPF=3,261220012-BQC=31/00|2*1|1"), code));
    ASSERT_EQ(code.Matches.size(), 2);
    EXPECT_EQ(S(code.Matches[0].Play), "SPF");
    EXPECT_EQ(S(code.Matches[1].Play), "BQC");
    EXPECT_EQ(code.Matches[1].Weekday, 7);
    EXPECT_EQ(code.Matches[1].Number, 12);
    EXPECT_EQ(code.Matches[1].Codes, (QStringList{"31", "00"}));
    EXPECT_EQ(S(code.Play), "ZHH");
}

TEST(JcCodeTest, LinesThatAreNoBet)
{
    RJcCode code;
    // A line with fewer than four fields is no bet, whatever the fields hold.
    EXPECT_FALSE(JcCodeFromLine(QStringLiteral("SPF|261216001=3/1"), code)) << "two fields";
    EXPECT_FALSE(JcCodeFromLine(QStringLiteral("SPF|261216001=3/1|2*1"), code)) << "three fields";
    EXPECT_FALSE(JcCodeFromLine(QString(), code));
    // Month 13 makes 261332 no calendar date, so the id cannot give a weekday and the line is
    // refused.
    EXPECT_FALSE(JcCodeFromLine(QStringLiteral("SPF|261332001=3|1*1|1"), code)) << "no such date";
    // Not a number where a number belongs: no bet, and nothing raised.
    EXPECT_FALSE(JcCodeFromLine(QStringLiteral("SPF|261216001=3|1*1|x"), code)) << "multiplier";
    EXPECT_FALSE(JcCodeFromLine(QStringLiteral("SPF|261216A01=3|1*1|1"), code)) << "match number";
    EXPECT_FALSE(JcCodeFromLine(QStringLiteral("SPF|261216001=3|a*b|1"), code)) << "pass";

    // A pass text without "*" still parses: the call returns true and both counts come back 0.
    int m = -1;
    int n = -1;
    EXPECT_TRUE(JcPassFromText(QStringLiteral("3"), m, n));
    EXPECT_EQ(m, 0);
    EXPECT_EQ(n, 0);
}

TEST(JcOptionTextTest, EveryOptionText)
{
    // Each text maps to a play and an option code. A bracketed handicap sign gives RSP, a
    // bracketed 和 falls back to SPF with an empty code, both spellings of the "other" scores map
    // alike, and an unknown text comes back as SPF with itself as the code.
    const struct {
        const char16_t *text;
        const char *play;
        const char *code;
    } cases[] = {
        {u"胜", "SPF", "3"},       {u"平", "SPF", "1"},      {u"负", "SPF", "0"},      {u"让胜", "RSP", "3"},
        {u"让平", "RSP", "1"},     {u"让负", "RSP", "0"},    {u"(-1)胜", "RSP", "3"},  {u"(+1)平", "RSP", "1"},
        {u"(+2)负", "RSP", "0"},   {u"(+2)和", "SPF", ""},   {u"胜/胜", "BQC", "33"},  {u"胜/平", "BQC", "31"},
        {u"胜/负", "BQC", "30"},   {u"平/胜", "BQC", "13"},  {u"平/平", "BQC", "11"},  {u"平/负", "BQC", "10"},
        {u"负/胜", "BQC", "03"},   {u"负/平", "BQC", "01"},  {u"负/负", "BQC", "00"},  {u"上单", "SXP", "0"},
        {u"上双", "SXP", "1"},     {u"下单", "SXP", "2"},    {u"下双", "SXP", "3"},    {u"总0球", "JQS", "0"},
        {u"总3球", "JQS", "3"},    {u"总6球", "JQS", "6"},   {u"总>6球", "JQS", "7"},  {u"7+球", "JQS", "7"},
        {u"2:1", "CBF", "21"},     {u"0-3", "CBF", "03"},    {u"胜其它", "CBF", "90"}, {u"胜其他", "CBF", "90"},
        {u"平其它", "CBF", "99"},  {u"平其他", "CBF", "99"}, {u"负其它", "CBF", "09"}, {u"负其他", "CBF", "09"},
        {u"x", "SPF", "x"},
    };
    for (const auto &c : cases) {
        // Both outputs start as "?", so a call that left one untouched fails instead of matching
        // an empty expectation.
        QString play = QStringLiteral("?");
        QString code = QStringLiteral("?");
        JcOptionCode(QString::fromUtf16(c.text), play, code);
        EXPECT_EQ(S(play), c.play) << S(QString::fromUtf16(c.text));
        EXPECT_EQ(S(code), c.code) << S(QString::fromUtf16(c.text));
    }
}

TEST(JcOptionTextTest, WeekdayIdsCountFromToday)
{
    // With today pinned, an id is the date of the next day bearing that weekday, today included,
    // followed by the match number. So 周一 gives Monday 21 December, not the Monday already past.
    const PinnedToday pin(QDate(2026, 12, 16)); // a Wednesday
    const struct {
        const char16_t *text;
        const char *id;
    } cases[] = {
        {u"周三001", "261216001"}, // the same weekday: today
        {u"周五007", "261218007"}, // later this week
        {u"周一002", "261221002"}, // earlier in the week: next Monday
        {u"周日010", "261220010"},
        {u"礼拜003", "261221003"}, // an unknown name counts as Monday
    };
    for (const auto &c : cases) {
        QString id;
        JcMatchIdFromWeekday(QString::fromUtf16(c.text), id);
        EXPECT_EQ(S(id), c.id) << S(QString::fromUtf16(c.text));
    }
}

TEST(JcOptionTextTest, CellsBecomeLinesAndMixedPlaysInOneMatchAreRefused)
{
    // On Sunday 20 December 2026, 周一 and 周二 fall on 21 and 22 December. Cells are match->options
    // joined by ';'; the options of one match are joined with '/' and the matches with ','.
    const PinnedToday pin(QDate(2026, 12, 20)); // a Sunday
    QString play;
    QString matches;
    JcCodesFromOptionText(QStringLiteral("周一001->胜,平;周二002->负"), play, matches);
    EXPECT_EQ(S(play), "SPF");
    EXPECT_EQ(S(matches), "261221001=3/1,261222002=0");

    // Once the matches use different plays the line becomes ZHH, and each match carries its play
    // after a dash.
    JcCodesFromOptionText(QStringLiteral("周一001->胜;周二002->让平,让负"), play, matches);
    EXPECT_EQ(S(play), "ZHH");
    EXPECT_EQ(S(matches), "261221001-SPF=3,261222002-RSP=1/0");

    // 胜 is no handicap win: one line cannot hold both.
    EXPECT_THROW(JcCodesFromOptionText(QStringLiteral("周一001->胜,让平"), play, matches), EJcSheetError);

    // The empty piece after the trailing separator is dropped.
    QStringList items;
    SplitText(QStringLiteral("a;b;"), QStringLiteral(";"), items);
    EXPECT_EQ(items, (QStringList{"a", "b"}));
}

TEST(DcCodeTest, BarLayout)
{
    // Each case gives a line, whether it parses, and the line DcCodeToLine writes back; a fifth
    // field is kept as a note. Pass words are normalised: 两关 becomes 2*0, 三关 3*0, 单关 1*1 and 2串1
    // 2*1. Blanks around fields and items are trimmed.
    const struct {
        const char16_t *line;
        bool ok;
        const char16_t *stored;
    } cases[] = {
        {u"SPF|1=3/1,5=0|2*1|3", true, u"SPF|1=3/1,5=0|2*1|3"},
        {u"SPF|1=3/1,5=0|2*1|3|note", true, u"SPF|1=3/1,5=0|2*1|3|note"},
        {u"SPF|1=3/1,5=0|2*1|3|A 001", true, u"SPF|1=3/1,5=0|2*1|3|A 001"}, // a blank inside the note
        {u" SPF | 1=3/1 , 5=0 | 2*1 | 3 ", true, u"SPF|1=3/1,5=0|2*1|3"},
        {u"SPF|1=3,5=0|两关|1", true, u"SPF|1=3,5=0|2*0|1"},
        {u"SPF|1=3|三关|1", true, u"SPF|1=3|3*0|1"},
        {u"SPF|1=3|单关|1", true, u"SPF|1=3|1*1|1"},
        {u"SPF|1=3,5=0|2串1|1", true, u"SPF|1=3,5=0|2*1|1"},
        {u"ZHH|1-SPF=3,5-JQS=2/3|2*1|1", true, u"ZHH|1-SPF=3,5-JQS=2/3|2*1|1"}, // each match's own play
        {u"SPF|1=3/1,5=0|2*1|0", false, u""},  // multiplier 0
        {u"SPF|1=3/1,5=0|2*1|x", false, u""},  // multiplier no number
        {u"SPF|x=3/1,5=0|2*1|1", false, u""},  // match number no number
        {u"SPF|0=3|1*1|1", false, u""},        // match number 0
        {u"SPF|1=3|1*1", false, u""},          // three fields, no tab layout either
    };
    for (const auto &c : cases) {
        const QString line = QString::fromUtf16(c.line);
        RDcCode code;
        EXPECT_EQ(DcCodeFromLine(line, code), c.ok) << S(line);
        if (c.ok) {
            QString stored;
            DcCodeToLine(code, stored);
            EXPECT_EQ(S(stored), S(QString::fromUtf16(c.stored))) << S(line);
            // The stored form reads back to itself.
            RDcCode again;
            ASSERT_TRUE(DcCodeFromLine(stored, again));
            QString twice;
            DcCodeToLine(again, twice);
            EXPECT_EQ(S(twice), S(stored));
        }
    }
    RDcCode code;
    EXPECT_FALSE(DcCodeFromLine(QStringLiteral("SPF|1=3|a*b|1"), code)) << "a pass of no integers is no bet";
}

TEST(DcCodeTest, TabLayouts)
{
    // In the five-field layout the fields are note, multiplier, amount, pass and matches, with →
    // or -> after each match number, and the stored line puts the note last. Text after a dash in
    // the match field, as in 3-周三, is dropped. The four-field layout reads matches, a field that
    // is not used, amount and a pass written with '_'. It stores multiplier 1, and an amount that
    // is no number counts as 1.
    const struct {
        const char16_t *line;
        bool ok;
        const char16_t *stored;
        int amount;
    } cases[] = {
        {u"A001\t2\t4\t2串1\t1→胜,平;5→负", true, u"SPF|1=3/1,5=0|2*1|2|A001", 4},
        {u"A 001\t2\t4\t2串1\t1->胜,平;5->负", true, u"SPF|1=3/1,5=0|2*1|2|A 001", 4},
        {u"x\t1\t2\t单关\t3-周三→胜胜,平负", true, u"BQC|3=33/10|1*1|1|x", 2},
        {u"x\t1\t2\t单关\t3→2:1,胜其它", true, u"CBF|3=21/90|1*1|1|x", 2},
        {u"x\t1\t2\t单关\t3→7+球,0球", true, u"JQS|3=7/0|1*1|1|x", 2},
        {u"A001\t0\t4\t2串1\t1→胜;5→负", false, u"", 0}, // multiplier 0
        {u"A001\t2\t0\t2串1\t1→胜;5→负", false, u"", 0}, // amount 0
        {u"A001\t2\t4\t2串1\tx→胜;5→负", false, u"", 0}, // match number no number
        // Four fields: the 澳客网 layout.
        {u"1->3,1;5->0\tx\t4\t2_1", true, u"SPF|1=3/1,5=0|2*1|1", 4},
        {u"1->(3,1),5->0\tx\t4\t2_1", true, u"SPF|1=3/1,5=0|2*1|1", 4}, // regrouped at the parentheses
        {u"1→上单,下双;2→7+\tx\tx\t2_1", true, u"JQS|1=0/3,2=7|2*1|1", 1},
        {u"1->3,9;5->0\tx\t2\t1_1", true, u"SPF|1=3/,5=0|1*1|1", 2}, // an option the map does not know is empty
        {u"a->3\tx\t2\t1_1", false, u"", 0},
        {u"1->3\tx\t2", false, u"", 0},
    };
    for (const auto &c : cases) {
        const QString line = QString::fromUtf16(c.line);
        RDcCode code;
        EXPECT_EQ(DcCodeFromTabLine(line, code), c.ok) << S(line);
        if (c.ok) {
            QString stored;
            DcCodeToLine(code, stored);
            EXPECT_EQ(S(stored), S(QString::fromUtf16(c.stored))) << S(line);
            EXPECT_EQ(code.Amount, c.amount) << S(line);
        }
        // The "|" layout hands tab lines on.
        RDcCode viaBar;
        // Failing lines are checked here too, so the bar parser cannot accept a tab line that the
        // tab parser refuses.
        EXPECT_EQ(DcCodeFromLine(line, viaBar), c.ok) << S(line);
    }
}

TEST(DcCodeTest, OptionMapsAndNames)
{
    // Pairs of result words give BQC, 上/下 with 单/双 give SXP, and a count with 球 gives JQS, with
    // 7+球 counted as 7. An unknown text comes back as SPF with itself as the code.
    const struct {
        const char16_t *text;
        const char *play;
        const char *code;
    } chinese[] = {
        {u"胜", "SPF", "3"},     {u"平", "SPF", "1"},     {u"负", "SPF", "0"},     {u"胜胜", "BQC", "33"},
        {u"胜平", "BQC", "31"},  {u"胜负", "BQC", "30"},  {u"平胜", "BQC", "13"},  {u"平平", "BQC", "11"},
        {u"平负", "BQC", "10"},  {u"负胜", "BQC", "03"},  {u"负平", "BQC", "01"},  {u"负负", "BQC", "00"},
        {u"上单", "SXP", "0"},   {u"上双", "SXP", "1"},   {u"下单", "SXP", "2"},   {u"下双", "SXP", "3"},
        {u"0球", "JQS", "0"},    {u"7球", "JQS", "7"},    {u"7+球", "JQS", "7"},   {u"1:0", "CBF", "10"},
        {u"3-1", "BQC", "31"},   {u"胜其它", "CBF", "90"}, {u"平其他", "CBF", "99"}, {u"负其它", "CBF", "09"},
        {u"z", "SPF", "z"},
    };
    for (const auto &c : chinese) {
        QString play;
        QString code;
        DcOptionCode(QString::fromUtf16(c.text), play, code);
        EXPECT_EQ(S(play), c.play) << S(QString::fromUtf16(c.text));
        EXPECT_EQ(S(code), c.code) << S(QString::fromUtf16(c.text));
    }
    // DcOptionCodeDigits leaves the play it is handed in place for "31", while "6" switches it to
    // JQS.
    QString play = QStringLiteral("BQC");
    QString code;
    DcOptionCodeDigits(QStringLiteral("31"), play, code);
    EXPECT_EQ(S(play), "BQC") << "an unknown text keeps the play before";
    EXPECT_EQ(S(code), "31");
    DcOptionCodeDigits(QStringLiteral("6"), play, code);
    EXPECT_EQ(S(play + code), "JQS6");

    // For a play it does not name, such as RSP here, DcPlayName leaves the name as it was.
    QString name = QStringLiteral("unchanged");
    DcPlayName(QStringLiteral("RSP"), name);
    EXPECT_EQ(S(name), "unchanged");
    DcPlayName(QStringLiteral("SXP"), name);
    EXPECT_EQ(S(name), S(QStringLiteral("单场上下盘单双数")));
}

class MatchBetFilesTest : public ::testing::Test
{
protected:
    // Each call writes the GBK-encoded text to the same bets.txt, replacing the previous file, and
    // returns its path.
    QString Write(const QString &text)
    {
        const QString name = m_dir.filePath(QStringLiteral("bets.txt"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextCodec::EncodeGbk(text));
        return name;
    }
    // QTemporaryDir removes the directory and its files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(MatchBetFilesTest, ReadsEachLayoutIntoMultiples)
{
    // Both lists start with a stale entry, which shows that a reader clears them before filling
    // them.
    QStringList multiples{QStringLiteral("old")};
    QStringList singles{QStringLiteral("old")};
    const QString jc = Write(QStringLiteral("SPF|261216001=3/1,261216002=0|2*1|1\r\nSPF|261216001=3/1\r\n\r\n"));
    // The second line has too few fields and the blank line is skipped, so only the first line is
    // kept. No line goes into singles.
    ASSERT_TRUE(MatchBetFiles::ReadJczqFile(jc, multiples, 0, 1, singles));
    EXPECT_EQ(multiples, (QStringList{"SPF|261216001=3/1,261216002=0|2*1|1"}));
    EXPECT_TRUE(singles.isEmpty());

    // The line with multiplier 0 is dropped, the note with a blank inside survives, and 两关 is
    // stored as 2*0.
    const QString dc = Write(QStringLiteral("SPF|1=3/1,5=0|2*1|0\r\nSPF|1=3/1,5=0|2*1|3|备注 一\r\nSPF|1=3,5=0|两关|1\r\n"));
    ASSERT_TRUE(MatchBetFiles::ReadDanchangFile(dc, multiples, 0, 1, singles));
    EXPECT_EQ(multiples, (QStringList{QStringLiteral("SPF|1=3/1,5=0|2*1|3|备注 一"), "SPF|1=3,5=0|2*0|1"}));

    const QString gz = Write(QStringLiteral("A001\t2\t4\t2串1\t1→胜,平;5→负\r\n"));
    // The index after 0 chooses the layout: 2 reads the tab layout with the note first, 3 the
    // four-field one.
    ASSERT_TRUE(MatchBetFiles::ReadDanchangFile(gz, multiples, 0, 2, singles));
    EXPECT_EQ(multiples, (QStringList{"SPF|1=3/1,5=0|2*1|2|A001"}));

    const QString ok = Write(QStringLiteral("1->3,1;5->0\tx\t4\t2_1\r\n"));
    ASSERT_TRUE(MatchBetFiles::ReadDanchangFile(ok, multiples, 0, 3, singles));
    EXPECT_EQ(multiples, (QStringList{"SPF|1=3/1,5=0|2*1|1"}));

    // Success with no bets is different from a missing file, which makes the reader return false.
    EXPECT_TRUE(MatchBetFiles::ReadDanchangFile(ok, multiples, 0, 4, singles));
    EXPECT_TRUE(multiples.isEmpty()) << "another index reads nothing";
    EXPECT_FALSE(MatchBetFiles::ReadJczqFile(m_dir.filePath(QStringLiteral("none.txt")), multiples, 0, 1, singles));
}

// A line that does not parse is skipped like any line a reader does not take, and named by its
// number and text; nothing on a line raises out of a reader.
TEST_F(MatchBetFilesTest, LinesThatDoNotParseAreNamedAndNothingRaises)
{
    // Each case names the reader, its layout index, the file text, the lines expected as bets and
    // the single note expected: 第N行： followed by the line.
    struct Case {
        const char *What;
        bool Jingcai;
        int FilterIndex;
        const char16_t *Text;
        const char16_t *Kept; // the lines kept, "\n" apart
        const char16_t *Notes;
    } cases[] = {
        {"jingcai, a match and a multiplier that are no numbers", true, 1,
         u"SPF|261216001=3|1*1|1\r\n1|周一001:3|2*1|x\r\n", u"SPF|261216001=3|1*1|1", u"第2行：1|周一001:3|2*1|x"},
        {"jingcai, four empty fields; blank lines are not named", true, 1, u"\r\na|b|c|\r\n  \r\n", u"",
         u"第2行：a|b|c|"},
        {"jingcai, a pass of no numbers", true, 1, u"SPF|261216001=3|a*b|1", u"", u"第1行：SPF|261216001=3|a*b|1"},
        {"jingcai, a match number of letters", true, 1, u"SPF|261216A01=3|1*1|1\nSPF|261216001=3|1*1|1",
         u"SPF|261216001=3|1*1|1", u"第1行：SPF|261216A01=3|1*1|1"},
        {"jingcai, fewer than four fields", true, 1, u"SPF|261216001=3/1", u"", u"第1行：SPF|261216001=3/1"},
        {"single match, a pass of no numbers", false, 1, u"SPF|1=3|a*b|1\r\nSPF|1=3|1*1|1", u"SPF|1=3|1*1|1",
         u"第1行：SPF|1=3|a*b|1"},
        {"single match, a pass of no numbers written with 串", false, 1, u"SPF|1=3|a串b|1", u"",
         u"第1行：SPF|1=3|a串b|1"},
        {"广州 layout, a pass of no numbers", false, 2, u"A001\t2\t4\tx串y\t1→胜", u"",
         u"第1行：A001\t2\t4\tx串y\t1→胜"},
        {"澳客 layout, a pass of no numbers", false, 3, u"1->3\tx\t4\ta_b", u"", u"第1行：1->3\tx\t4\ta_b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QString file = Write(QString::fromUtf16(c.Text));
        QStringList multiples;
        QStringList singles;
        QStringList notes;
        // Passing &notes asks the reader to collect notes, and the read still counts as a success
        // when lines are refused.
        const bool read = c.Jingcai ? MatchBetFiles::ReadJczqFile(file, multiples, 0, c.FilterIndex, singles, &notes)
                                    : MatchBetFiles::ReadDanchangFile(file, multiples, 0, c.FilterIndex, singles, &notes);
        EXPECT_TRUE(read);
        const QString kept = QString::fromUtf16(c.Kept);
        // An empty Kept means no bets, because splitting an empty string would give one empty item
        // instead.
        EXPECT_EQ(multiples, kept.isEmpty() ? QStringList() : kept.split(QLatin1Char('\n')));
        // The note shows the line as read, its tabs as blanks.
        EXPECT_EQ(notes, QStringList{QString::fromUtf16(c.Notes).replace(QLatin1Char('\t'), QLatin1Char(' '))});
    }
}

// A spreadsheet that cannot become bets gives its message as a note and no bets.
TEST_F(MatchBetFilesTest, ARefusedSpreadsheetIsANote)
{
    // A file with an .xls name that holds HTML gives the spreadsheet path a file it must refuse.
    QFile f(m_dir.filePath(QStringLiteral("page.xls")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>no workbook</body></html>");
    f.close();
    QStringList multiples{QStringLiteral("old")};
    QStringList singles;
    QStringList notes;
    // The reader still returns true. It clears the stale entry and gives the refusal as a single
    // note.
    EXPECT_TRUE(MatchBetFiles::ReadJczqFile(f.fileName(), multiples, 0, 2, singles, &notes));
    EXPECT_TRUE(multiples.isEmpty());
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().contains(QStringLiteral("不是可以读取的Excel表格"))) << notes.first().toStdString();
}

} // namespace
