// The prize query on a draw database with the edition's prize grades: grades per hit pattern, the
// scan of a bet file (compound bets included) against the query as written out step by step over
// the expanded file, the scratch table, the summary and the saved rows.
#include "BetExpand.h"
#include "BetFile.h"
#include "BetTestData.h"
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

// The query as a list of steps over a bet file whose compound bets were expanded in place: the
// hit text of every record and the first selected grade whose ShotType holds it.
QStringList ExpectedWinners(const QString &expandedFile, const QString &draw, const TArrWinMod &grades)
{
    QStringList bets;
    TVqmResult::LoadResultList(expandedFile, bets, false, QlcLottery());
    QStringList out;
    for (qsizetype n = 0; n < bets.size(); ++n) {
        const QString bet = bets[n].trimmed();
        const QString hit = TVqmResult::PrizeHitText(draw, bet);
        for (const TWinMod &g : grades)
            if (g.Selected && g.ShotType.contains(hit)) {
                out << QStringLiteral("%1|%2|%3").arg(n + 1).arg(bet, g.Name);
                break;
            }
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
    QString WriteBets(const QString &name, const QStringList &bets) const
    {
        const QString file = File(name);
        EXPECT_TRUE(TChipResult::WriteBinaryList(file, bets, m_lottery));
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
    const std::map<QString, QString> all = {
        {"7+0", "一等奖"}, {"6+1", "二等奖"}, {"6+0", "三等奖"}, {"5+1", "四等奖"},
        {"5+0", "五等奖"}, {"4+1", "六等奖"}, {"4+0", "七等奖"},
    };
    std::vector<int> selections = {-1};
    for (int g = 0; g < int(m_grades.size()); ++g)
        selections.push_back(g);
    for (int only : selections) {
        for (size_t g = 0; g < m_grades.size(); ++g)
            m_grades[g].Selected = only < 0 || int(g) == only;
        const TPrizeGrades table(m_grades, true);
        for (int hits = 0; hits <= 7; ++hits) {
            for (bool special : {false, true}) {
                const QString pattern = TPrizeGrades::HitText(hits, special, true);
                const auto it = all.find(pattern);
                QString expected = it == all.end() ? QString() : it->second;
                if (only >= 0 && expected != m_grades[only].Name)
                    expected.clear();
                const int grade = table.GradeOf(hits, special);
                EXPECT_EQ(grade < 0 ? QString() : m_grades[grade].Name, expected)
                    << pattern.toStdString() << " only " << only;
            }
        }
    }
    EXPECT_EQ(TPrizeGrades::HitText(5, true, false), QStringLiteral("5")); // a draw without special number
}

TEST_F(ShotQueryTest, FirstMatchingSelectedGradeWins)
{
    TArrWinMod grades = {
        {QStringLiteral("甲"), 1, QStringLiteral("6+1,5+1"), QString(), 100, true},
        {QStringLiteral("乙"), 2, QStringLiteral("5+1"), QString(), 50, true},
        {QStringLiteral("丙"), 3, QStringLiteral("5"), QString(), 5, true},
    };
    EXPECT_EQ(TPrizeGrades(grades, true).GradeOf(5, true), 0);
    grades[0].Selected = false; // only a chosen grade: listed even where an earlier one matches too
    EXPECT_EQ(TPrizeGrades(grades, true).GradeOf(5, true), 1);
    EXPECT_EQ(TPrizeGrades(grades, true).GradeOf(6, true), -1);
    // Without a special number in the draw the pattern is the hit count alone.
    EXPECT_EQ(TPrizeGrades(grades, false).GradeOf(5, true), 1);
    EXPECT_EQ(TPrizeGrades(grades, false).GradeOf(6, false), -1);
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
        QStringLiteral("01 02 03 04 05 06 07 + **"),     // any special number
        QStringLiteral("01 02 ** 04 05 06 07 + 08"),     // a free position in the draw
        QStringLiteral("07 06 05 04 03 02 01 + 08"),     // not in order
        QStringLiteral("01 02 03 04 05 06 07"),          // no special number
        QStringLiteral("01 02 03 04 05 06 07 + 08 09"),  // two special numbers
        QString(),
    };
    for (const QString &draw : draws) {
        const TShotScan scan = TShotQuery::Scan(file, draw, m_grades, 7, m_lengths, nullptr);
        EXPECT_EQ(Listed(scan, m_grades), ExpectedWinners(expanded, draw, m_grades)) << draw.toStdString();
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
        EXPECT_EQ(Listed(scan, m_grades), ExpectedWinners(expanded, draw, m_grades)) << draw.toStdString();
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
