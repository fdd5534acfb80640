// The prize query on a draw database with the edition's prize grades: grades per hit pattern, the
// scan of a bet file (compound bets included) against the query as written out step by step over
// the expanded file, the scratch table, the summary and the saved rows.
#include "BetExpand.h"
#include "BetFile.h"
#include "BetTestData.h"
#include "CPBaseFunc.h"
#include "ChipResult.h"
#include "FileIO.h"
#include "FixtureDraws.h"
#include "Progress.h"
#include "QlcLottery.h"
#include "ShotQuery.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "dmLottery.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

const QString kDraw = QStringLiteral("01 02 03 04 05 06 07 + 08");
const QString kIssue = QStringLiteral("2003149"); // the fixture's issue of kDraw

// Every winner as "ChipID|ChipStr|grade name".
QStringList Listed(const TShotScan &scan, const TArrWinMod &grades)
{
    QStringList out;
    for (const TShotWinner &w : scan.Winners)
        out << QStringLiteral("%1|%2|%3").arg(w.ChipID).arg(w.ChipStr, grades.at(w.Grade).Name);
    return out;
}

// The numbers a draw text gives, counted here apart from the program: the two-digit numbers of its
// base part and of its special part ("**", or anything else, is no number).
struct GivenDraw {
    QSet<int> base;
    QSet<int> special;
    bool hasSpecial = false; // a draw of a lottery with a special number: " + " and its place

    explicit GivenDraw(const QString &draw)
    {
        const QStringList parts = draw.split(QStringLiteral(" + "));
        hasSpecial = parts.size() > 1;
        const auto numbers = [](const QString &text) {
            QSet<int> out;
            for (const QString &item : text.split(u' ', Qt::SkipEmptyParts))
                if (item.size() == 2 && item.at(0).isDigit() && item.at(1).isDigit())
                    out << item.toInt();
            return out;
        };
        base = numbers(parts.value(0));
        special = numbers(parts.value(1));
    }
    int Hits(const QString &bet) const
    {
        int hits = 0;
        for (const QString &n : bet.split(u' '))
            hits += base.contains(n.toInt());
        return hits;
    }
    bool Special(const QString &bet) const
    {
        for (const QString &n : bet.split(u' '))
            if (special.contains(n.toInt()))
                return true;
        return false;
    }
    // What the prize rules read: "6+1" where the lottery draws a special number, "6" where not.
    QString Key(const QString &bet) const
    {
        return hasSpecial ? QStringLiteral("%1+%2").arg(Hits(bet)).arg(Special(bet) ? 1 : 0) : QString::number(Hits(bet));
    }
};

// 七乐彩's grades by what a bet hits. Without a special number in the draw, a "+0" grade is won by
// its hits alone and a "+1" grade by none.
const std::map<QString, QString> kQlcWins = {
    {"7+0", "一等奖"}, {"6+1", "二等奖"}, {"6+0", "三等奖"}, {"5+1", "四等奖"},
    {"5+0", "五等奖"}, {"4+1", "六等奖"}, {"4+0", "七等奖"},
    {"7", "一等奖"},   {"6", "三等奖"},   {"5", "五等奖"},   {"4", "七等奖"},
};

// The query as a list of steps over a bet file whose compound bets were expanded in place: each
// record's hits counted here and the grade 七乐彩's rules give them.
QStringList ExpectedWinners(const QString &expandedFile, const QString &draw)
{
    QStringList bets;
    TVqmResult::LoadResultList(expandedFile, bets, false, QlcLottery());
    const GivenDraw given(draw);
    QStringList out;
    for (qsizetype n = 0; n < bets.size(); ++n) {
        const QString bet = bets[n].trimmed();
        if (const auto it = kQlcWins.find(given.Key(bet)); it != kQlcWins.end())
            out << QStringLiteral("%1|%2|%3").arg(n + 1).arg(bet, it->second);
    }
    return out;
}

// A bet of 7 numbers with Hits of the draw 01..07, the special number 08 when Special, the rest
// from 09 on.
QString BetWith(int hits, bool special)
{
    QList<int> numbers;
    for (int n = 1; n <= hits; ++n)
        numbers << n;
    if (special)
        numbers << 8;
    for (int n = 9; numbers.size() < 7; ++n)
        numbers << n;
    QStringList texts;
    for (int n : numbers)
        texts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return texts.join(u' ');
}

// Cancels once the scan reports Position.
class CancelAt : public THeadlessProgress
{
public:
    explicit CancelAt(int position)
        : m_at(position)
    {
    }
    void SetPosition(int position, bool autoHide = false) override
    {
        THeadlessProgress::SetPosition(position, autoHide);
        if (position == m_at)
            Cancel();
    }

private:
    int m_at;
};

class ShotQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDatabaseWithoutHistory();
        m_db = std::make_unique<TdmLottery>();
        const QString error = LoadFixtureDraws(*m_db);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_TRUE(TShotQuery::LoadGrades(*m_db, 1, m_grades));
        SelectAll(true);
    }
    void SelectAll(bool on)
    {
        for (TWinMod &g : m_grades)
            g.Selected = on;
    }
    QString File(const QString &name) const { return m_dir.File(name); }
    QString WriteBets(const QString &name, const QStringList &bets) const { return WriteBetsOf(name, bets, m_lottery); }
    QString WriteBetsOf(const QString &name, const QStringList &bets, const TLotteryInfo &lottery) const
    {
        const QString file = File(name);
        EXPECT_TRUE(TChipResult::WriteBinaryList(file, bets, lottery));
        return file;
    }
    QStringList TableRows()
    {
        TDbQuery q(m_db->conShare);
        q.OpenOrRaise(QStringLiteral("SELECT ChipID, ChipStr, WinName, WinGrade, WinBonus FROM tmp_ShotQueryResult "
                                     "ORDER BY ChipID"));
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList fields;
            for (int i = 0; i < q.FieldCount(); ++i)
                fields << q.Field(i).toString();
            rows << fields.join(u'|');
        }
        return rows;
    }

    ScopedProgramDir m_dir;
    std::unique_ptr<TdmLottery> m_db;
    TArrWinMod m_grades;
    const TLotteryInfo m_lottery = QlcLottery();
    const TBetRecordLengths m_lengths = TBetRecordLengths::Of(m_lottery);
};

TEST_F(ShotQueryTest, GradeSetsOfTheLotteries)
{
    ASSERT_EQ(m_grades.size(), 7u);
    const TWinMod &fourth = m_grades[3];
    EXPECT_EQ(fourth.Name, QStringLiteral("四等奖"));
    EXPECT_EQ(fourth.GradeID, 4);
    EXPECT_EQ(fourth.ShotType, QStringLiteral("5+1"));
    EXPECT_EQ(fourth.Memo, QStringLiteral("选中5个基本号码及特别号码"));
    EXPECT_EQ(fourth.Bonus, 200);

    struct Case {
        int lottery;
        bool ok;
        size_t grades;
    };
    const Case cases[] = {
        {2, true, 1},       // one grade, no special number
        {100001, false, 0}, // grade set 0
        {4, false, 0},      // grade set NULL
        {5, false, 0},      // grade set -1
        {77, false, 0},     // no such lottery
    };
    for (const Case &c : cases) {
        TArrWinMod grades(3);
        EXPECT_EQ(TShotQuery::LoadGrades(*m_db, c.lottery, grades), c.ok) << c.lottery;
        EXPECT_EQ(grades.size(), c.grades) << c.lottery;
    }
    // A grade set without rows still lets the query run (and find nothing).
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET ResultID = 555 WHERE LotteryID = 2")));
    TArrWinMod none;
    EXPECT_TRUE(TShotQuery::LoadGrades(*m_db, 2, none));
    EXPECT_TRUE(none.empty());
}

TEST_F(ShotQueryTest, EveryHitPatternAgainstTheEditionsGrades)
{
    // "所有奖项" and then each grade alone: the grade a pattern wins, "" for none.
    std::vector<int> selections = {-1};
    for (int g = 0; g < int(m_grades.size()); ++g)
        selections.push_back(g);
    for (int only : selections) {
        for (size_t g = 0; g < m_grades.size(); ++g)
            m_grades[g].Selected = only < 0 || int(g) == only;
        const TPrizeGrades table(m_grades, true);
        for (int hits = 0; hits <= 7; ++hits) {
            for (bool special : {false, true}) {
                const QString pattern = QStringLiteral("%1+%2").arg(hits).arg(special ? 1 : 0);
                const auto it = kQlcWins.find(pattern);
                QString expected = it == kQlcWins.end() ? QString() : it->second;
                if (only >= 0 && expected != m_grades[only].Name)
                    expected.clear();
                const int grade = table.GradeOf(hits, special);
                EXPECT_EQ(grade < 0 ? QString() : m_grades[grade].Name, expected)
                    << pattern.toStdString() << " only " << only;
            }
        }
    }
}

TEST_F(ShotQueryTest, FirstMatchingSelectedGradeWins)
{
    TArrWinMod grades = {
        {QStringLiteral("甲"), 1, QStringLiteral("6+1|5+1"), QString(), 100, true},
        {QStringLiteral("乙"), 2, QStringLiteral("5+1"), QString(), 50, true},
        {QStringLiteral("丙"), 3, QStringLiteral("5"), QString(), 5, true},
    };
    EXPECT_EQ(TPrizeGrades(grades, true).GradeOf(5, true), 0);
    grades[0].Selected = false; // only a chosen grade: listed even where an earlier one matches too
    EXPECT_EQ(TPrizeGrades(grades, true).GradeOf(5, true), 1);
    EXPECT_EQ(TPrizeGrades(grades, true).GradeOf(6, true), -1);
    EXPECT_EQ(TPrizeGrades(grades, true).GradeOf(5, false), 2);
    // Without a special number "5+1" is won by no bet.
    EXPECT_EQ(TPrizeGrades(grades, false).GradeOf(5, false), 2);
    EXPECT_EQ(TPrizeGrades(grades, false).GradeOf(6, false), -1);
}

// Prize rows in each form the lottery editor has written, on a lottery with a special number and
// on one without, against draws given whole, with a box of "**" and with the special number "**":
// every bet of 0 to all hits, with the special number and without, wins what the rules give the
// hits counted here. A pattern is matched whole ("0" is not in "6+0"): without a special number
// "n+0" is won by n hits and "n+1" by none; with one, "n" by n hits with or without it.
TEST_F(ShotQueryTest, GradesAreWonByWholePatterns)
{
    const auto grades = [](std::initializer_list<const char *> types) {
        static const char *const names[] = {"一等奖", "二等奖", "三等奖", "四等奖"};
        TArrWinMod out;
        int id = 0;
        for (const char *type : types) {
            out.push_back({QString::fromUtf8(names[id]), id + 1, QString::fromLatin1(type), QString(), 10 * (id + 1), true});
            ++id;
        }
        return out;
    };
    const TArrWinMod plusZero = grades({"6+0", "5+0", "4+0"}); // written with 有特别号 ticked
    const TArrWinMod plain = grades({"6", "5", "4"});          // written without it
    const TArrWinMod mixed = grades({"6+0", "6+1|5+1", "5+0|4+1", "4"});
    struct Case {
        const char *rows;
        const TArrWinMod *grades; // null: 七乐彩's, from the database
        bool special;             // the lottery draws a special number
        std::map<QString, QString> wins; // by what a bet hits ("6+1"; "6" without a special number)
    };
    const Case cases[] = {
        {"6+0 5+0 4+0", &plusZero, false, {{"6", "一等奖"}, {"5", "二等奖"}, {"4", "三等奖"}}},
        {"6+0 5+0 4+0", &plusZero, true, {{"6+0", "一等奖"}, {"5+0", "二等奖"}, {"4+0", "三等奖"}}},
        {"6 5 4", &plain, false, {{"6", "一等奖"}, {"5", "二等奖"}, {"4", "三等奖"}}},
        {"6 5 4", &plain, true,
         {{"6+0", "一等奖"}, {"5+0", "二等奖"}, {"5+1", "二等奖"}, {"4+0", "三等奖"}, {"4+1", "三等奖"}}},
        {"6+0 6+1|5+1 5+0|4+1 4", &mixed, false, {{"6", "一等奖"}, {"5", "三等奖"}, {"4", "四等奖"}}},
        {"6+0 6+1|5+1 5+0|4+1 4", &mixed, true,
         {{"6+0", "一等奖"}, {"5+1", "二等奖"}, {"5+0", "三等奖"}, {"4+1", "三等奖"}, {"4+0", "四等奖"}}},
        {"七乐彩", nullptr, true,
         {{"7+0", "一等奖"}, {"6+1", "二等奖"}, {"6+0", "三等奖"}, {"5+1", "四等奖"}, {"5+0", "五等奖"},
          {"4+1", "六等奖"}, {"4+0", "七等奖"}}},
    };
    for (const Case &c : cases) {
        const int pick = c.grades ? 6 : 7;
        TLotteryInfo lottery;
        lottery.CodeCountA = pick;
        lottery.RuleA = {0, QString(), 1, c.grades ? 35 : 30, pick, pick, c.special ? 1 : 0, c.special, false};
        const TArrWinMod &rows = c.grades ? *c.grades : m_grades;
        // The draw's numbers and its special number; a bet is filled up with numbers of neither.
        const QList<int> drawn = c.grades ? QList<int>{1, 5, 9, 12, 22, 30} : QList<int>{1, 2, 3, 4, 5, 6, 7};
        const int special = c.grades ? 35 : 8;
        QStringList bets;
        for (int hits = 0; hits <= pick; ++hits) {
            for (bool withSpecial : {false, true}) {
                if (withSpecial && (!c.special || hits == pick))
                    continue;
                QList<int> numbers = drawn.mid(0, hits);
                if (withSpecial)
                    numbers << special;
                for (int n = 10; numbers.size() < pick; ++n)
                    if (!drawn.contains(n) && n != special)
                        numbers << n;
                std::sort(numbers.begin(), numbers.end());
                QStringList texts;
                for (int n : numbers)
                    texts << TCPBaseFunc::NumberText(n);
                bets << texts.join(u' ');
            }
        }
        const QString file = WriteBetsOf(QStringLiteral("rows.vqm"), bets, lottery);

        QStringList whole;
        for (int n : drawn)
            whole << TCPBaseFunc::NumberText(n);
        QStringList freeBox = whole;
        freeBox[1] = QStringLiteral("**");
        const QString specialText = c.special ? QStringLiteral(" + ") + TCPBaseFunc::NumberText(special) : QString();
        struct Draw {
            QString text;
            QStringList missing;
        };
        QList<Draw> draws = {{whole.join(u' ') + specialText, {}},
                             {freeBox.join(u' ') + specialText, {QStringLiteral("号码 2")}}};
        if (c.special)
            draws.append({whole.join(u' ') + QStringLiteral(" + **"), {QStringLiteral("特别码")}});
        for (const Draw &d : draws) {
            const std::string label = std::string(c.rows) + (c.special ? ", special number: " : ", none: ") +
                                      d.text.toStdString();
            // The window refuses such a draw; the matching pays nothing for a place it does not give.
            EXPECT_EQ(TShotQuery::MissingDrawNumbers(d.text, lottery.RuleA), d.missing) << label;
            const GivenDraw given(d.text);
            QStringList expected;
            for (qsizetype n = 0; n < bets.size(); ++n)
                if (const auto it = c.wins.find(given.Key(bets[n])); it != c.wins.end())
                    expected << QStringLiteral("%1|%2|%3").arg(n + 1).arg(bets[n], it->second);
            const TShotScan scan = TShotQuery::Scan(file, d.text, rows, pick, TBetRecordLengths::Of(lottery), nullptr);
            EXPECT_EQ(Listed(scan, rows), expected) << label;
        }
    }
}

// Draws as the entry gives them, against lotteries of 8 a bet with a special number, of 5 without,
// of 10 without (one the database may hold) and 七乐彩: a draw is queried only when every place
// holds a number the lottery can draw, each in its range, none twice, the special number not among
// the base numbers; the warning names the numbers. A draw of 8 + 1 numbers, queried, pays what the
// rules give the compound of 9 numbers.
TEST_F(ShotQueryTest, OnlyADrawThatCanHappenIsQueried)
{
    const TLotBaseRule eight{0, QStringLiteral("特别40选8"), 1, 40, 8, 8, 1, true, false};
    const TLotBaseRule five{0, QStringLiteral("自定义22选5"), 1, 22, 5, 5, 0, false, false};
    const TLotBaseRule ten{0, QStringLiteral("60选10"), 1, 60, 10, 10, 0, false, false};
    const TLotBaseRule qlc{1, QStringLiteral("七乐彩"), 1, 30, 7, 7, 1, true, false};
    const QString twice = QStringLiteral(" 选了两次（一期开出的号码各不相同）");
    const QString amongBase = QStringLiteral(" 也在基本号码中（特别码从其余的号码中开出）");
    const auto cannot = [](const QString &faults) {
        return QStringLiteral("对不起，这样的开奖号码不会开出：") + faults + QStringLiteral("。请重新选择开奖号码！");
    };
    const auto outside = [](const char *number, const char *max) {
        return QString::fromUtf8(number) + QStringLiteral(" 不在本彩票的号码范围 01～%1 之内").arg(QString::fromUtf8(max));
    };
    struct Case {
        const TLotBaseRule *rule;
        QString draw;
        QString warning; // empty: queried
    };
    const Case cases[] = {
        {&eight, "01 02 03 04 05 06 07 08 + 09", ""},
        {&eight, "01 02 03 04 05 06 07 + 08", TShotQuery::MissingDrawText({"特别码"})}, // 七乐彩's, its 08 in box 8
        {&eight, "01 02 03 04 05 06 07 07 + 09", cannot("07" + twice)},
        {&eight, "01 02 03 04 05 06 07 41 + 09", cannot(outside("41", "40"))},
        {&eight, "01 02 03 04 05 06 07 08 + 08", cannot("特别码 08" + amongBase)},
        {&eight, "05 02 05 04 05 06 00 07 + 02",
         cannot("05 选了 3 次（一期开出的号码各不相同）；" + outside("00", "40") + "；特别码 02" + amongBase)},
        {&five, "01 03 05 07 09", ""},
        {&five, "01 01 03 05 07", cannot("01" + twice)},
        {&five, "01 03 05 07 23", cannot(outside("23", "22"))},
        {&five, "01 02 03 04 05 06 07 + 08", ""}, // its first five places: the window keeps such a draw apart
        {&ten, "01 02 03 04 05 06 07 08 09 10", ""},
        {&ten, "01 02 03 04 05 06 07 08", TShotQuery::MissingDrawText({"号码 9", "号码 10"})},
        {&ten, "60 59 01 02 03 04 05 06 60 59", cannot("60" + twice + "；59" + twice)},
        {&qlc, "01 02 03 04 05 06 07 + 08", ""},
        {&qlc, "01 02 03 04 05 06 06 + 08", cannot("06" + twice)},
        {&qlc, "01 02 03 04 05 06 31 + 08", cannot(outside("31", "30"))},
        {&qlc, "01 02 03 04 05 06 07 + 31", cannot("特别码 " + outside("31", "30"))},
        {&qlc, "01 02 03 04 05 06 07 + 07", cannot("特别码 07" + amongBase)},
        {&qlc, "01 01 ** 04 05 06 07 + 08", TShotQuery::MissingDrawText({"号码 3"})}, // a place empty comes first
    };
    for (const Case &c : cases)
        EXPECT_EQ(TShotQuery::DrawWarning(c.draw, *c.rule), c.warning) << c.rule->RuleName.toStdString() << ": "
                                                                        << c.draw.toStdString();

    TLotteryInfo lottery;
    lottery.CodeCountA = 8;
    lottery.RuleA = eight;
    const TArrWinMod grades = {
        {QStringLiteral("一等奖"), 1, QStringLiteral("8+0|8+1"), QString(), 3000, true},
        {QStringLiteral("二等奖"), 2, QStringLiteral("7+1"), QString(), 500, true},
        {QStringLiteral("三等奖"), 3, QStringLiteral("7+0"), QString(), 50, true},
    };
    const QString file = WriteBetsOf(QStringLiteral("nine.vqm"), {QStringLiteral("01 02 03 04 05 06 07 08 09")}, lottery);
    const TShotScan scan = TShotQuery::Scan(file, QStringLiteral("01 02 03 04 05 06 07 08 + 09"), grades, 8,
                                            TBetRecordLengths::Of(lottery), nullptr);
    std::map<QString, int> won;
    for (const TShotWinner &w : scan.Winners)
        ++won[grades.at(w.Grade).Name];
    EXPECT_EQ(scan.Scanned, 9);
    EXPECT_EQ(won, (std::map<QString, int>{{QStringLiteral("一等奖"), 1}, {QStringLiteral("二等奖"), 8}}));
}

TEST_F(ShotQueryTest, ScanListsEveryWinningBetWithItsGrade)
{
    QStringList bets;
    for (int hits = 0; hits <= 7; ++hits)
        for (bool special : {false, true})
            if (hits + special <= 7)
                bets << BetWith(hits, special);
    const QString file = WriteBets(QStringLiteral("patterns.vqm"), bets);
    const TShotScan scan = TShotQuery::Scan(file, kDraw, m_grades, 7, m_lengths, nullptr);
    EXPECT_EQ(scan.Scanned, bets.size());
    EXPECT_FALSE(scan.Cancelled);
    EXPECT_EQ(Listed(scan, m_grades), (QStringList{
                                          "9|01 02 03 04 09 10 11|七等奖",
                                          "10|01 02 03 04 08 09 10|六等奖",
                                          "11|01 02 03 04 05 09 10|五等奖",
                                          "12|01 02 03 04 05 08 09|四等奖",
                                          "13|01 02 03 04 05 06 09|三等奖",
                                          "14|01 02 03 04 05 06 08|二等奖",
                                          "15|01 02 03 04 05 06 07|一等奖",
                                      }));
}

TEST_F(ShotQueryTest, CompoundBetsAreNumberedAsTheirExpansionAndTheFileStaysAsItWas)
{
    const QStringList bets = {
        QStringLiteral("01 02 03 04 05 06 07"),
        QStringLiteral("01 02 03 04 05 08 09 10 11"), // 36 single bets
        QStringLiteral("03 04 05 06 07 08 30"),
        QStringLiteral("02 04 06 08 10 12 14 16"),    // 8 single bets
    };
    // Records that are no bet, as a file from elsewhere or a damaged one may hold them, are refused
    // before any bet is scanned, the file and the record named.
    const struct {
        const char *record;
        const char *fault;
    } noBets[] = {
        {"01 02 03 ** 05 06 07", "“01 02 03 ** 05 06 07”：“**”不是两位数的号码"},
        {"01 02 03 04", "“01 02 03 04”：只有 4 个号码，一注需要 7 个"},
        {"07 06 05 04 03 02 01", "“07 06 05 04 03 02 01”：号码未按从小到大排列或有重复"},
        {"", "：没有号码"},
    };
    const QString damaged = File(QStringLiteral("damaged.vqm"));
    for (const auto &n : noBets) {
        WriteRecords(damaged, QStringList(bets) << QString::fromUtf8(n.record) << bets.first());
        try {
            TShotQuery::Scan(damaged, kDraw, m_grades, 7, m_lengths, nullptr);
            ADD_FAILURE() << n.record << " was scanned";
        } catch (const FileIO::EFileError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("投注文件 %1 已损坏：第 5 注").arg(damaged) + QString::fromUtf8(n.fault));
        }
    }
    const QString file = File(QStringLiteral("mixed.vqm"));
    WriteRecords(file, bets);
    const QByteArray before = FileIO::ReadBytes(file);
    // Its expansion: every record of 7 numbers as it stands, longer ones as their single bets.
    const QString expanded = File(QStringLiteral("expanded.vqm"));
    QStringList records;
    TVqmResult::LoadResultList(file, records, false, m_lottery);
    QStringList singles;
    TBetExpand::ExpandToSingles(records, singles, 7);
    WriteRecords(expanded, singles);

    const QString draws[] = {
        kDraw,
        QStringLiteral("01 02 03 04 05 06 07 + **"),     // a special number not given: no bet hits it
        QStringLiteral("01 02 ** 04 05 06 07 + 08"),     // a number not given: no bet hits it
        QStringLiteral("07 06 05 04 03 02 01 + 08"),     // not in order
        QStringLiteral("01 02 03 04 05 06 07"),          // no special number
        QStringLiteral("01 02 03 04 05 06 07 + 08 09"),  // two special numbers
        QString(),
    };
    for (const QString &draw : draws) {
        const TShotScan scan = TShotQuery::Scan(file, draw, m_grades, 7, m_lengths, nullptr);
        EXPECT_EQ(Listed(scan, m_grades), ExpectedWinners(expanded, draw)) << draw.toStdString();
        EXPECT_EQ(scan.Scanned, TChipResult::ReadRecordCount(expanded)) << draw.toStdString();
    }
    EXPECT_EQ(FileIO::ReadBytes(file), before);
}

TEST_F(ShotQueryTest, RealDrawsAgainstTheExpandedCompound)
{
    // A compound of 12 numbers (792 single bets) against the first real draws of the history.
    QFile history(TestDataDir() + QStringLiteral("/qlc_history.csv"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly)) << history.fileName().toStdString();
    const QString file = WriteBets(QStringLiteral("compound.vqm"), {QStringLiteral("02 05 07 11 13 17 19 22 23 26 28 30")});
    const QString expanded = File(QStringLiteral("expanded.vqm"));
    FileIO::CopyFileAtomic(file, expanded);
    TVqmResult::ExpandFileInPlace(expanded, m_lottery);
    int draws = 0;
    while (!history.atEnd() && draws < 20) {
        const QStringList fields = QString::fromUtf8(history.readLine()).trimmed().split(u',');
        // issue, date, day, seven numbers, special number
        if (fields.size() < 11 || !fields[0].at(0).isDigit())
            continue;
        QStringList numbers;
        for (int i = 3; i <= 10; ++i)
            numbers << QStringLiteral("%1").arg(fields[i].toInt(), 2, 10, QLatin1Char('0'));
        const QString draw = numbers.mid(0, 7).join(u' ') + QStringLiteral(" + ") + numbers[7];
        const TShotScan scan = TShotQuery::Scan(file, draw, m_grades, 7, m_lengths, nullptr);
        EXPECT_EQ(Listed(scan, m_grades), ExpectedWinners(expanded, draw)) << draw.toStdString();
        ++draws;
    }
    EXPECT_EQ(draws, 20);
}

TEST_F(ShotQueryTest, WinnersSummaryAndTheEmptyResult)
{
    const QString file = WriteBets(QStringLiteral("bets.vqm"),
                                   {BetWith(4, false), BetWith(3, true), BetWith(4, false), BetWith(5, true),
                                    BetWith(4, true), BetWith(4, false)});
    EXPECT_EQ(TShotQuery::Run(*m_db, file, kDraw, kIssue, m_grades, 7, m_lengths, nullptr),
              QStringLiteral("第2003149期开奖号码：01 02 03 04 05 06 07 + 08\r\n"
                             "本次查询结果如下：\r\n\r\n"
                             "四等奖  1 个，共 200 元\r\n"
                             "六等奖  1 个，共 10 元\r\n"
                             "七等奖  3 个，共 15 元\r\n"));
    EXPECT_EQ(TableRows(), (QStringList{
                               "1|01 02 03 04 09 10 11|七等奖|7|5",
                               "3|01 02 03 04 09 10 11|七等奖|7|5",
                               "4|01 02 03 04 05 08 09|四等奖|4|200",
                               "5|01 02 03 04 08 09 10|六等奖|6|10",
                               "6|01 02 03 04 09 10 11|七等奖|7|5",
                           }));

    // Each query empties the table first. A draw of no issue is named without one.
    SelectAll(false);
    m_grades[0].Selected = true;
    EXPECT_EQ(TShotQuery::Run(*m_db, file, kDraw, QString(), m_grades, 7, m_lengths, nullptr),
              QStringLiteral("开奖号码：01 02 03 04 05 06 07 + 08（无此开奖）\r\n"
                             "本次查询没有找到符合您的查询条件的投注！"));
    EXPECT_TRUE(TableRows().isEmpty());
}

TEST_F(ShotQueryTest, AGradeNameWithAQuoteKeepsItsWinners)
{
    m_grades[6].Name = QStringLiteral("七等奖 '幸运'");
    const QString file = WriteBets(QStringLiteral("bets.vqm"), {BetWith(4, false)});
    EXPECT_EQ(TShotQuery::Run(*m_db, file, kDraw, kIssue, m_grades, 7, m_lengths, nullptr),
              QStringLiteral("第2003149期开奖号码：01 02 03 04 05 06 07 + 08\r\n"
                             "本次查询结果如下：\r\n\r\n七等奖 '幸运'  1 个，共 5 元\r\n"));
    EXPECT_EQ(TableRows(), QStringList{"1|01 02 03 04 09 10 11|七等奖 '幸运'|7|5"});
}

TEST_F(ShotQueryTest, CancelKeepsTheWinnersFound)
{
    QStringList bets;
    for (int i = 0; i < 500; ++i)
        bets << BetWith(i % 8, false);
    const QString file = WriteBets(QStringLiteral("bets.vqm"), bets);
    CancelAt progress(400);
    const TShotScan scan = TShotQuery::Scan(file, kDraw, m_grades, 7, m_lengths, &progress);
    EXPECT_TRUE(scan.Cancelled);
    EXPECT_EQ(scan.Scanned, 399);
    EXPECT_EQ(progress.GetMax(), 500);
    EXPECT_EQ(progress.Info(), QStringLiteral("正在进行中奖查询，请稍等 ..."));
    ASSERT_FALSE(scan.Winners.empty());
    EXPECT_EQ(scan.Winners.back().ChipID, 399); // 399 = 8 × 49 + 7 hits
    // Bets with 4 or more hits of every 8.
    EXPECT_EQ(scan.Winners.size(), 4u * 50 - 1);

    TShotQuery::SaveWinners(*m_db, scan, m_grades);
    EXPECT_EQ(TableRows().size(), qsizetype(scan.Winners.size()));
    // A new scan clears the flag of the last one.
    EXPECT_FALSE(TShotQuery::Scan(file, kDraw, m_grades, 7, m_lengths, nullptr).Cancelled);
}

TEST_F(ShotQueryTest, ModelOrdersAndSavedRows)
{
    const QString file = WriteBets(QStringLiteral("bets.vqm"), {BetWith(5, true), BetWith(4, false), BetWith(5, false)});
    TShotQuery::Run(*m_db, file, kDraw, kIssue, m_grades, 7, m_lengths, nullptr);
    TShotQueryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Open(m_db->conShare);
    const QStringList titles = {"注号", "投注结果", "中奖类型", "中奖金额"};
    ASSERT_EQ(model.columnCount(), titles.size());
    for (int c = 0; c < model.columnCount(); ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), titles[c]);
    const auto ids = [&] {
        QList<qint64> out;
        for (const TShotRow &r : model.Rows())
            out << r.ChipID;
        return out;
    };
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3}));
    model.SortBy(3); // 中奖金额: 5, 50, 200
    EXPECT_EQ(ids(), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("01 02 03 04 09 10 11"));

    const QString saved = File(QStringLiteral("中奖查询结果.txt"));
    TShotQuery::SaveRows(saved, model.Rows());
    const QByteArray expected = TextCodec::EncodeGbk(QStringLiteral("2\x07" "01 02 03 04 09 10 11\x07七等奖\x07" "5\r\n"
                                                                    "3\x07" "01 02 03 04 05 09 10\x07五等奖\x07" "50\r\n"
                                                                    "1\x07" "01 02 03 04 05 08 09\x07四等奖\x07" "200\r\n"));
    EXPECT_EQ(FileIO::ReadBytes(saved), expected);
    EXPECT_THROW(TShotQuery::SaveRows(File(QStringLiteral("no/such/folder.txt")), model.Rows()), FileIO::EFileError);
}

} // namespace
