/*
 * Drives TVqmChip runs for 七乐彩 and checks the bet files they write. Each test sets the code,
 * method and setting through Run, calls Execute, and reads the output back with ReadBetFile to
 * compare the header counts and records against counts computed independently. The fixture points
 * the chip's output at a throw-away program folder, so every test starts with no bet file. Shrink
 * tests must call ShipDesigns before the run that reads a design. Many tests first make a 36-bet
 * file so they can check that refused or empty runs leave those bytes unchanged.
 */
#include "BetFile.h"
#include "BetTestData.h"
#include "ChipStream.h"
#include "Combination.h"
#include "DbIni.h"
#include "FileIO.h"
#include "QlcLottery.h"
#include "TestSupport.h"
#include "VqmChip.h"
#include "VqmFunc.h"
#include "VqmResult.h"
#include "qzDb.h"
#include "qzZlib.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Two-digit, zero-padded numbers joined by single spaces, e.g. Range(1, 3) gives "01 02 03"; a
// first above last gives an empty string.
QString Range(int first, int last)
{
    QStringList numbers;
    for (int n = first; n <= last; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return numbers.join(u' ');
}

// Nine numbers, so a full combination of seven gives C(9, 7) = 36 bets.
const QString kCode9 = Range(1, 9);

// The decoded header and each record as Latin-1 text of exactly RecordLength bytes, padding
// included.
struct BetFileContent {
    TBetFileHeader header;
    QStringList records;
};

// A file shorter than the header gives a default content with no records. Only whole records are
// read, so trailing bytes shorter than a record are dropped.
BetFileContent ReadBetFile(const QString &name)
{
    const QByteArray bytes = FileIO::ReadBytes(name);
    BetFileContent c;
    if (bytes.size() < kBetFileHeaderSize)
        return c;
    c.header = TBetFileHeader::Decode(bytes.constData());
    const int length = c.header.RecordLength;
    // The length > 0 test stops a zero record length from looping forever on the same offset.
    for (qsizetype at = kBetFileHeaderSize; length > 0 && at + length <= bytes.size(); at += length)
        c.records << QString::fromLatin1(bytes.mid(at, length));
    return c;
}

// A plan of 七乐彩 (7 numbers of 1..30) writing into a throw-away program folder, reading its
// designs from the folder's design store.
class ChipPlanTest : public ::testing::Test
{
protected:
    // Every run of m_chip writes into the throw-away folder unless a test changes OutputFile.
    void SetUp() override { m_chip.OutputFile = Output(); }

    QString Output() const { return m_dir.File(QStringLiteral("~CurTZ.vqm")); }

    // Sets all three texts before each Execute so nothing carries over between cases; the empty
    // default clears the setting. The tests read 0 as a run without bets and -1 as a refused run.
    int64_t Run(const QString &code, const QString &method, const QString &setting = QString())
    {
        m_chip.Code = code;
        m_chip.Method = method;
        m_chip.Setting = setting;
        return m_chip.Execute();
    }

    // The shipped covering-design store with these designs (section, key, index lines).
    struct Design {
        QString section;
        QString ident;
        QString value;
    };
    // Each design becomes one row of the matrix ini, its value zipped, and the whole store is
    // written in plain form under the design store's file name.
    void ShipDesigns(const QList<Design> &designs)
    {
        QList<TIniRow> rows;
        for (const Design &d : designs)
            rows.append({TQzDB::MatrixIniName(), d.section, d.ident, ZippedIniText(d.value)});
        // The store is opened on the first design read, after this.
        ASSERT_TRUE(WritePlainIniStore(TQzDB::MatrixFileName(), rows));
    }

    ScopedProgramDir m_dir;
    ScopedCommonDataDir m_data;
    ScopedMessageBoxes m_boxes;
    TSession m_session = QlcSession();
    TQzDB m_settings;
    // Declared after m_session and m_settings because members are built in declaration order and
    // the chip is constructed with both.
    TVqmChip m_chip{m_session, &m_settings};
};

TEST_F(ChipPlanTest, FullCombinationOfNineNumbers)
{
    EXPECT_EQ(Run(kCode9, QStringLiteral("全排列")), 36);
    EXPECT_EQ(m_chip.FinalCount, 36);
    const QByteArray bytes = FileIO::ReadBytes(Output());
    // The file is a 32-byte header plus 36 records of 20 bytes: seven two-digit numbers and six
    // spaces each.
    ASSERT_EQ(bytes.size(), 32 + 720);
    // Both the total and the record count are 36, since every record is a single bet.
    EXPECT_EQ(bytes.left(32), Le32({36, 36, 20, 0, 1, 0, 0, 0})); // bets of lottery 1
    const BetFileContent c = ReadBetFile(Output());
    EXPECT_EQ(c.records.first(), QStringLiteral("01 02 03 04 05 06 07"));
    EXPECT_EQ(c.records.at(1), QStringLiteral("01 02 03 04 05 06 08"));
    // In ascending order the last bet drops the two smallest numbers: 03 to 09.
    EXPECT_EQ(c.records.last(), QStringLiteral("03 04 05 06 07 08 09"));
}

// Counts of every method, each computed independently of the enumerator.
TEST_F(ChipPlanTest, CountsOfEveryMethod)
{
    // Counts of choosing k of n, used only to build the expected totals.
    const auto c = [](int n, int k) { return TCombination::CountCombinations(n, k, 0); };
    const QString code7 = QStringLiteral("03 08 11 17 22 26 30");
    struct Case {
        QString code, method, setting;
        int64_t count;
    };
    // With bankers, the other numbers fill the rest. For example, 01 02 of nine numbers leave
    // seven numbers to fill five places, C(7, 5) = 21, and 05 12 of twelve leave C(10, 5). Three
    // bankers of ten leave C(7, 4).
    const Case cases[] = {
        {kCode9, QStringLiteral("普通胆拖"), QStringLiteral("01 02"), c(7, 5)},
        {kCode9, QStringLiteral("普通胆拖"), QString(), 36},
        {Range(1, 12), QStringLiteral("普通胆拖"), QStringLiteral("05 12"), c(10, 5)},
        {Range(1, 10), QStringLiteral("分组胆拖"), QStringLiteral("03 05 07"), c(7, 4)},
        // Exactly one of 01 02 03 among nine numbers: the other six are all taken.
        {kCode9, QStringLiteral("分组叠加"), QStringLiteral("01 02 03:1-1;04 05:0-2"), 3},
        {kCode9, QStringLiteral("标准叠加"), QStringLiteral("01 02 03:1-1;04 05:0-2"), 3},
        {Range(1, 12), QStringLiteral("分组叠加"), QStringLiteral("01 02 03 04:2-3;10 11 12:0-1"),
         (c(4, 2) * c(5, 5) + c(4, 3) * c(5, 4)) * c(3, 0) + (c(4, 2) * c(5, 4) + c(4, 3) * c(5, 3)) * c(3, 1)},
        {kCode9, QStringLiteral("尾号叠加"), QStringLiteral("1:1-1"), 28},
        // Numbers ending in 1 or 5 among 01..15: 01 05 11 15.
        {Range(1, 15), QStringLiteral("尾号叠加"), QStringLiteral("15:2-3"), c(4, 2) * c(11, 5) + c(4, 3) * c(11, 4)},
        {code7, QStringLiteral("标准注水"), QStringLiteral("4-6"), c(7, 4) * c(23, 3) + c(7, 5) * c(23, 2) + c(7, 6) * c(23, 1)},
        {code7, QStringLiteral("标准注水"), QStringLiteral("6-7"), 1 + 7 * 23},
        // Eight code numbers and three cold ones, at most one cold number per bet.
        {QStringLiteral("01 02 04 05 06 08 09 10"), QStringLiteral("冷号注水"), QStringLiteral("03 07 12:0-1"),
         c(8, 7) + 3 * c(8, 6)},
        {Range(1, 12), QStringLiteral("全排列"), QString(), c(12, 7)},
    };
    // Each case is checked twice: by the header's counts and record length, and by the records
    // themselves.
    for (const Case &t : cases) {
        EXPECT_EQ(Run(t.code, t.method, t.setting), t.count) << qPrintable(t.method + u' ' + t.setting);
        const BetFileContent f = ReadBetFile(Output());
        EXPECT_EQ(f.header.TotalCount, t.count);
        EXPECT_EQ(f.header.RecordCount, f.records.size());
        EXPECT_EQ(f.header.RecordLength, 20);
        // Every bet: seven distinct ascending numbers in the zone.
        std::set<QString> distinct(f.records.begin(), f.records.end());
        EXPECT_EQ(int64_t(distinct.size()), t.count);
        for (const QString &r : f.records) {
            const TByteArrayChip bet = TVqmFunc::CodeToBytes(r);
            ASSERT_EQ(bet.size(), 7u);
            // Each record must decode to seven ascending numbers within 01..30.
            EXPECT_TRUE(std::is_sorted(bet.begin(), bet.end()) && bet.front() >= 1 && bet.back() <= 30) << qPrintable(r);
        }
    }
}

TEST_F(ChipPlanTest, BetsHoldWhatTheMethodAsks)
{
    // 21 = C(7, 5): the two bankers plus five of the other seven. So every record starts with the
    // bankers.
    ASSERT_EQ(Run(kCode9, QStringLiteral("普通胆拖"), QStringLiteral("01 02")), 21);
    for (const QString &r : ReadBetFile(Output()).records)
        EXPECT_TRUE(r.startsWith(QStringLiteral("01 02 "))) << qPrintable(r);

    // The tail setting keeps its own form; only 01 ends in 1 here.
    ASSERT_EQ(Run(kCode9, QStringLiteral("尾号叠加"), QStringLiteral("1:1-1")), 28);
    // Execute leaves the tail setting as given.
    EXPECT_EQ(m_chip.Setting, QStringLiteral("1:1-1"));
    for (const QString &r : ReadBetFile(Output()).records)
        EXPECT_TRUE(r.startsWith(QStringLiteral("01 "))) << qPrintable(r);

    // The fill's bets hold 6 or 7 code numbers; the first and last in lexicographic order.
    const QString code = QStringLiteral("03 08 11 17 22 26 30");
    // 162 = C(7, 7) + C(7, 6) × 23: the whole code once, plus every six of it with one of the 23
    // other numbers.
    ASSERT_EQ(Run(code, QStringLiteral("标准注水"), QStringLiteral("6-7")), 162);
    const BetFileContent f = ReadBetFile(Output());
    // The first bet takes 01, the smallest number outside the code, with the code's six smallest.
    // The last drops 03 and adds 29.
    EXPECT_EQ(f.records.first(), QStringLiteral("01 03 08 11 17 22 26"));
    EXPECT_EQ(f.records.last(), QStringLiteral("08 11 17 22 26 29 30"));
    for (const QString &r : f.records)
        EXPECT_GE(TVqmResult::HitCount(r, code), 6) << qPrintable(r);
}

TEST_F(ChipPlanTest, BackPartFollowsEveryBet)
{
    // Eight front numbers give C(8, 7) = 8 records, each carrying the back part " + 03 05" and
    // counted as two bets, so 16 in all.
    EXPECT_EQ(Run(QStringLiteral("01 02 03 04 05 06 07 08 + 03 05"), QStringLiteral("全排列")), 16);
    const BetFileContent f = ReadBetFile(Output());
    EXPECT_EQ(f.header.TotalCount, 16);
    EXPECT_EQ(f.header.RecordCount, 8);
    // 28 = the 20 bytes of seven front numbers plus " + 03 05".
    EXPECT_EQ(f.header.RecordLength, 28);
    EXPECT_EQ(f.header.CompoundCount, 8);
    EXPECT_EQ(f.records.first(), QStringLiteral("01 02 03 04 05 06 07 + 03 05"));
    // The run splits the code into the front numbers and the back numbers.
    EXPECT_EQ(m_chip.FrontText, Range(1, 8));
    EXPECT_EQ(m_chip.BackNumbers, (QStringList{QStringLiteral("03"), QStringLiteral("05")}));

    // Fewer front numbers than a bet takes, the back part long: no bet, and the bets of the run
    // before stay.
    const QByteArray previous = FileIO::ReadBytes(Output());
    const QString blanks(200, u' ');
    // Both codes must give no bet. The second has a run of 200 blanks inside the code.
    for (const QString &code : {QStringLiteral("01 02 + 03 04 05 06 07 08 09 10"),
                                QStringLiteral("01 02 03") + blanks + QStringLiteral("04 05 06 07 08 09 10")}) {
        EXPECT_EQ(Run(code, QStringLiteral("全排列")), 0) << qPrintable(code);
        EXPECT_EQ(m_chip.ErrorText, QStringLiteral("执行投注操作时出错或投注结果为0注！"));
        EXPECT_EQ(FileIO::ReadBytes(Output()), previous);
    }
}

TEST_F(ChipPlanTest, SettingFaultsGiveNoBetsAndTheMethodsMessage)
{
    // The shared start of every setting-fault message, followed by the method's own reasons.
    const QString head = QStringLiteral("对不起，投注条件设置错误！\r\n\r\n[原因分析]\r\n");
    struct Case {
        QString code, method, setting, message;
    };
    const Case cases[] = {
        {kCode9, QStringLiteral("普通胆拖"), QStringLiteral("10"),
         head + QStringLiteral("1、选择的胆必须被包含在原投注复式中。\r\n2、胆的个数太大。")},
        {kCode9, QStringLiteral("普通胆拖"), QStringLiteral("01 02 03 04 05 06 07 08"),
         head + QStringLiteral("1、选择的胆必须被包含在原投注复式中。\r\n2、胆的个数太大。")},
        {kCode9, QStringLiteral("分组叠加"), QStringLiteral("01 10:1-1"),
         head + QStringLiteral("1、叠加设置中的号码必须被包含在原投注复式中。\r\n2、叠加设置中的“猜中范围”可能设置错误。")},
        {kCode9, QStringLiteral("分组叠加"), QStringLiteral("01 02:3-3"),
         head + QStringLiteral("1、叠加设置中的号码必须被包含在原投注复式中。\r\n2、叠加设置中的“猜中范围”可能设置错误。")},
        {kCode9, QStringLiteral("尾号叠加"), QStringLiteral("0:1-1"),
         head + QStringLiteral("1、叠加设置中的号码必须被包含在原投注复式中。\r\n2、叠加设置中的“猜中范围”可能设置错误。")},
        {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("冷号注水"), QStringLiteral("09 10:3-3"),
         head + QStringLiteral("1、选择的注水号码被包含在原投注复式中。\r\n2、注水范围设置错误。")},
        {kCode9, QStringLiteral("全排列"), QString(), QStringLiteral("执行投注操作时出错或投注结果为0注！")},
    };
    // A 36-bet file is made first, so each failing case can be checked against its exact bytes.
    ASSERT_EQ(Run(kCode9, QStringLiteral("全排列")), 36);
    const QByteArray previous = FileIO::ReadBytes(Output());
    for (const Case &t : cases) {
        // For 全排列 three numbers stand in for the code, since three cannot make a bet of seven.
        const QString code = t.method == u"全排列" ? QStringLiteral("01 02 03") : t.code;
        EXPECT_EQ(Run(code, t.method, t.setting), 0) << qPrintable(t.method + u' ' + t.setting);
        EXPECT_EQ(m_chip.ErrorText, t.message);
        // A run without bets leaves the bets of the run before.
        EXPECT_EQ(FileIO::ReadBytes(Output()), previous);
    }
    // With no bets before, none are made up.
    QFile::remove(Output());
    // With the file removed, a run without bets must not create one.
    EXPECT_EQ(Run(QStringLiteral("01 02 03"), QStringLiteral("全排列")), 0);
    EXPECT_FALSE(QFileInfo::exists(Output()));
}

TEST_F(ChipPlanTest, RefusedRunsLeaveThePreviousFile)
{
    ASSERT_EQ(Run(kCode9, QStringLiteral("全排列")), 36);
    const QByteArray previous = FileIO::ReadBytes(Output());
    const QString head = QStringLiteral("对不起，投注条件设置错误！\r\n\r\n[原因分析]\r\n");

    // Ranges that are not integers.
    EXPECT_EQ(Run(QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("标准注水"), QStringLiteral("4-x")), -1);
    EXPECT_EQ(m_chip.ErrorText, head + QStringLiteral("1、选择的注水号码被包含在原投注复式中。\r\n2、注水范围设置错误。"));
    EXPECT_EQ(Run(kCode9, QStringLiteral("冷号注水"), QStringLiteral("10 11")), -1);
    EXPECT_EQ(Run(kCode9, QStringLiteral("分组叠加"), QStringLiteral("01 02:a-1")), -1);
    EXPECT_EQ(m_chip.ErrorText,
              head + QStringLiteral("1、叠加设置中的号码必须被包含在原投注复式中。\r\n2、叠加设置中的“猜中范围”可能设置错误。"));
    EXPECT_EQ(FileIO::ReadBytes(Output()), previous);

    // C(60, 8) bets do not fit the header's 32-bit count: refused before anything is written.
    m_session.Lottery.CodeCountA = 8;
    EXPECT_EQ(Run(Range(1, 60), QStringLiteral("全排列")), -1);
    EXPECT_EQ(m_chip.ErrorText, BetCountLimitText(2558620845LL));
    EXPECT_EQ(FileIO::ReadBytes(Output()), previous);
    // Just under the limit the plan is allowed (counted, not run here): C(60, 7).
    EXPECT_LE(TCombination::CountCombinations(60, 7, 0), kMaxBetFileCount);

    // An empty code: nothing written.
    EXPECT_EQ(Run(QString(), QStringLiteral("全排列")), -1);
    EXPECT_EQ(m_chip.ErrorText, QStringLiteral("对不起，投注复式错误！"));
    EXPECT_EQ(FileIO::ReadBytes(Output()), previous);
}

TEST_F(ChipPlanTest, UnknownMethodLeavesThePreviousBets)
{
    ASSERT_EQ(Run(kCode9, QStringLiteral("全排列")), 36);
    const QByteArray previous = FileIO::ReadBytes(Output());
    // "胆拖" matches none of the method names, so the run is refused with -1.
    EXPECT_EQ(Run(kCode9, QStringLiteral("胆拖")), -1);
    EXPECT_EQ(FileIO::ReadBytes(Output()), previous);
    EXPECT_EQ(m_chip.ErrorText, QStringLiteral("执行投注操作时出错或投注结果为0注！"));
}

// The new bets replace the previous ones only at the end of a run with bets, right after the
// caller's hook (the window's undo copy); a run without bets never calls it.
TEST_F(ChipPlanTest, TheBetsAreReplacedOnlyByARunWithBets)
{
    ASSERT_EQ(Run(kCode9, QStringLiteral("全排列")), 36);
    const QByteArray previous = FileIO::ReadBytes(Output());
    QList<QByteArray> seen;
    // The hook captures the file's bytes at the moment it runs.
    m_chip.ReplacingOutput = [&] { seen << FileIO::ReadBytes(Output()); };
    // Five numbers give no bet of seven, so the hook must not run.
    EXPECT_EQ(Run(Range(1, 5), QStringLiteral("全排列")), 0);
    EXPECT_TRUE(seen.isEmpty());
    // C(8, 7) = 8 bets, so the hook runs once, before the old file is replaced.
    EXPECT_EQ(Run(Range(1, 8), QStringLiteral("全排列")), 8);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first(), previous); // still the old bets when the hook runs
    EXPECT_EQ(ReadBetFile(Output()).header.TotalCount, 8);
    EXPECT_EQ(m_chip.OutputFile, Output());
    // No work file of the runs is left beside the bets.
    EXPECT_EQ(QDir(QFileInfo(Output()).absolutePath()).entryList(QDir::Files).filter(QStringLiteral("chip.vqm")),
              QStringList());
}

TEST_F(ChipPlanTest, PlanFileSection)
{
    const QString plan = m_dir.File(QStringLiteral("p.chp"));
    FileIO::WriteTextGbk(plan, QStringLiteral("[过滤]\r\nA=1\r\n"));
    m_chip.Issue = QStringLiteral("2024001");
    m_chip.Code = kCode9;
    m_chip.Method = QStringLiteral("标准缩水");
    m_chip.Setting = QStringLiteral("中7保6:08 15");
    m_chip.BetType = 1;
    m_chip.PosCode = QStringLiteral("01,02");
    // Saving adds a 投注 section and keeps the 过滤 section that was already in the file at its start.
    m_chip.SaveToFile(plan);
    const QString text = FileIO::ReadText(plan);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[过滤]\r\nA=1\r\n")));
    // 复式保留 is written from Keep, whose default is fourteen "n".
    EXPECT_TRUE(text.contains(QStringLiteral("[投注]\r\n彩票期号=2024001\r\n投注复式=") + kCode9 +
                              QStringLiteral("\r\n投注方式=标准缩水\r\n投注设置=中7保6:08 15\r\n复式保留=nnnnnnnnnnnnnn\r\n"
                                             "投注类型=1\r\n位势号码=01,02")))
        << qPrintable(text);

    TVqmChip loaded(m_session, nullptr);
    loaded.LoadFromFile(plan);
    EXPECT_EQ(loaded.Issue, m_chip.Issue);
    EXPECT_EQ(loaded.Code, m_chip.Code);
    EXPECT_EQ(loaded.Method, m_chip.Method);
    EXPECT_EQ(loaded.Setting, m_chip.Setting);
    EXPECT_EQ(loaded.BetType, 1);
    EXPECT_EQ(loaded.PosCode, m_chip.PosCode);

    // Without the section: every text empty, BetType 0, and no code to run.
    const QString other = m_dir.File(QStringLiteral("q.chp"));
    FileIO::WriteTextGbk(other, QStringLiteral("[过滤]\r\nA=1\r\n"));
    // Loading a plan with no 投注 section resets the texts and BetType, so Execute finds no code.
    loaded.LoadFromFile(other);
    EXPECT_TRUE(loaded.Code.isEmpty() && loaded.Method.isEmpty() && loaded.Keep.isEmpty() && loaded.Issue.isEmpty());
    EXPECT_EQ(loaded.BetType, 0);
    EXPECT_EQ(loaded.Execute(), -1);
    EXPECT_EQ(loaded.ErrorText, QStringLiteral("对不起，投注复式错误！"));

    // Clear keeps the code and the issue.
    m_chip.Keep = QStringLiteral("y");
    // After Clear, Keep is back to its default, Method and Setting are empty, and OutputFile is
    // the session's current bet file, replacing the test's own.
    m_chip.Clear();
    EXPECT_EQ(m_chip.Keep, QStringLiteral("nnnnnnnnnnnnnn"));
    EXPECT_EQ(m_chip.Code, kCode9);
    EXPECT_EQ(m_chip.Issue, QStringLiteral("2024001"));
    EXPECT_TRUE(m_chip.Method.isEmpty() && m_chip.Setting.isEmpty());
    EXPECT_EQ(m_chip.OutputFile, m_session.WorkFiles[wfCurTZ]);
}

// Saves that do not fit on the disk (a child process whose files may not grow past 4 KB) raise or
// report the failure and why, and leave the previous plan or bet file exactly as it was.
TEST_F(ChipPlanTest, FullDiskKeepsThePreviousPlanAndBets)
{
    const QString plan = m_dir.File(QStringLiteral("p.chp"));
    FileIO::WriteTextGbk(plan, QStringLiteral("[过滤]\r\nA=1\r\n"));
    ASSERT_EQ(Run(kCode9, QStringLiteral("全排列")), 36);
    struct Case {
        const char *what;
        QString file;
        std::function<void()> save;
    } cases[] = {
        {"plan with a long code", plan,
         [&] {
             // 89 characters of Range(1, 30), repeated 60 times, give 5340 bytes, more than the
             // 4096-byte limit.
             m_chip.Code = Range(1, 30).repeated(60);
             m_chip.SaveToFile(plan);
         }},
        {"bet run of 792 bets", Output(),
         [&] {
             // C(12, 7) = 792 records of 20 bytes are far past 4096. A refused run is turned into
             // EFileError so the child ends by raising it, like the other saves.
             if (Run(Range(1, 12), QStringLiteral("全排列")) < 0)
                 throw FileIO::EFileError(m_chip.ErrorText);
         }},
        {"bet stream rewrite", Output(),
         [&] {
             TVqmChipStream stream(Output(), m_session.Lottery);
             // 300 records of 20 bytes, 6000 bytes, are past the limit before Close.
             for (int i = 0; i < 300; ++i)
                 stream.AppendBet(QStringLiteral("01 02 03 04 05 06 07"));
             stream.Close();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes and the folder listing are taken before each case, so the check shows that
        // nothing changed and no work file was left behind.
        const QByteArray before = FileIO::ReadBytes(c.file);
        const QStringList files = QDir(m_dir.Path()).entryList(QDir::Files | QDir::Hidden);
        QString message;
        EXPECT_EQ(RunWithFileSizeLimit(4096, c.save, true, &message), TChildEnd::RaisedFileError);
        EXPECT_TRUE(message.contains(QStringLiteral("文件超过系统允许的大小"))) << qPrintable(message);
        EXPECT_EQ(FileIO::ReadBytes(c.file), before);
        EXPECT_EQ(QDir(m_dir.Path()).entryList(QDir::Files | QDir::Hidden), files); // no work file left
    }
}

TEST_F(ChipPlanTest, CheckSettingsTexts)
{
    struct Case {
        QString code, method, setting;
        bool ok;
        QString message;
    };
    const QString incomplete = QStringLiteral("对不起，过滤条件设置错误或不完整！");
    // A compound shrink needs its 复N式 part. Methods other than 普通胆拖 and 全排列 need a setting. A cold
    // number already in the code is refused, with both codes in the message.
    const Case cases[] = {
        {kCode9, QStringLiteral("复式缩水"), QStringLiteral("中7保6"), false, QStringLiteral("对不起，请正确设置复式缩水投注条件！")},
        {kCode9, QStringLiteral("复式缩水"), QStringLiteral("中7保6:复9式"), true, QString()},
        {kCode9, QStringLiteral("分组叠加"), QString(), false, incomplete},
        {kCode9, QStringLiteral("分组胆拖"), QString(), false, incomplete},
        {kCode9, QStringLiteral("尾号叠加"), QString(), false, incomplete},
        {kCode9, QStringLiteral("标准注水"), QString(), false, incomplete},
        {kCode9, QStringLiteral("冷号注水"), QString(), false, incomplete},
        {kCode9, QStringLiteral("普通胆拖"), QString(), true, QString()},
        {kCode9, QStringLiteral("全排列"), QString(), true, QString()},
        {kCode9, QStringLiteral("冷号注水"), QStringLiteral("10 12:0-1"), true, QString()},
        {kCode9, QStringLiteral("冷号注水"), QStringLiteral("05 12:0-1"), false,
         QStringLiteral("对不起，所选冷号不能包含投注复式中的投注结果！\r\n\r\n投注复式: ") + kCode9 +
             QStringLiteral("\r\n冷号复式: 05 12")},
    };
    for (const Case &t : cases) {
        // Clear between cases keeps the code, but this loop sets it anyway.
        m_chip.Clear();
        m_chip.Code = t.code;
        m_chip.Method = t.method;
        m_chip.Setting = t.setting;
        EXPECT_EQ(m_chip.CheckSettings(), t.ok) << qPrintable(t.method + u' ' + t.setting);
        EXPECT_EQ(m_chip.ErrorText, t.message);
    }
    // The base check knows only empty settings and the compound mark.
    m_chip.Method = QStringLiteral("复式缩水");
    m_chip.Setting = QStringLiteral("中7保6");
    // Calls the base class's check directly, skipping TVqmChip's override, so the compound setting
    // is not accepted.
    EXPECT_FALSE(m_chip.TChipBase::CheckSettings());
    EXPECT_EQ(m_chip.ErrorText, incomplete);
}

TEST_F(ChipPlanTest, ShrinksReadTheStoredDesigns)
{
    // Each design line is a run of two-digit positions into the code. With kCode9 the positions
    // equal the numbers, e.g. "03040506070809" becomes the bet "03 04 05 06 07 08 09". Lines may
    // end in "\r\n" or "\n".
    ShipDesigns({
        {QStringLiteral("S7"), QStringLiteral("C9S7E6"),
         QStringLiteral("03040506070809\r\n01020506070809\r\n01020304070809\r\n01020304050609\r\n")},
        {QStringLiteral("S5"), QStringLiteral("C9S5E4"), QStringLiteral("0102030405\n0506070809")},
        {QStringLiteral("S9"), QStringLiteral("C12S7E6"), QStringLiteral("010203040506070809\n040506070809101112")},
        {QStringLiteral("S7"), QStringLiteral("C8S7E6"), QStringLiteral("01020304050607\n01020304050609")},
    });
    EXPECT_EQ(Run(kCode9, QStringLiteral("标准缩水"), QStringLiteral("中7保6")), 4);
    BetFileContent f = ReadBetFile(Output());
    EXPECT_EQ(f.records, (QStringList{QStringLiteral("03 04 05 06 07 08 09"), QStringLiteral("01 02 05 06 07 08 09"),
                                      QStringLiteral("01 02 03 04 07 08 09"), QStringLiteral("01 02 03 04 05 06 09")}));
    EXPECT_EQ(f.header.TotalCount, 4);

    // 加胆缩水 picks the numbers per bet, like 标准缩水.
    EXPECT_EQ(Run(kCode9, QStringLiteral("加胆缩水"), QStringLiteral("中7保6")), 4);
    EXPECT_EQ(ReadBetFile(Output()).records, f.records);

    // Two bankers from outside the code: the design of 5 of 9 for 中5保4, bankers set in order.
    for (const QString &method : {QStringLiteral("标准缩水"), QStringLiteral("加胆缩水")}) {
        // Two bankers outside the code turn 中7保6 into the 5-of-9 design for 中5保4, and each record
        // ends with the bankers 10 11.
        EXPECT_EQ(Run(kCode9, method, QStringLiteral("中7保6:10 11")), 2) << qPrintable(method);
        EXPECT_EQ(ReadBetFile(Output()).records,
                  (QStringList{QStringLiteral("01 02 03 04 05 10 11"), QStringLiteral("05 06 07 08 09 10 11")}));
    }

    // Compound designs: each record of nine numbers stands for C(9, 7) bets.
    EXPECT_EQ(Run(Range(1, 12), QStringLiteral("复式缩水"), QStringLiteral("中7保6:复9式")), 72);
    f = ReadBetFile(Output());
    EXPECT_EQ(f.header.TotalCount, 72);
    EXPECT_EQ(f.header.RecordCount, 2);
    EXPECT_EQ(f.header.RecordLength, 26);
    EXPECT_EQ(f.header.CompoundCount, 2);
    EXPECT_EQ(f.records.last(), QStringLiteral("04 05 06 07 08 09 10 11 12"));
}

TEST_F(ChipPlanTest, ShrinkFaults)
{
    // The first design's second line names position 13, beyond nine numbers. The second design
    // holds a non-digit. These feed the two runFailed cases on stored designs.
    ShipDesigns({{QStringLiteral("S7"), QStringLiteral("C9S7E6"), QStringLiteral("03040506070809\n01020506070813")},
                 {QStringLiteral("S7"), QStringLiteral("C10S7E6"), QStringLiteral("0102030405060x")}});
    const QString runFailed = QStringLiteral("执行投注操作时出错或投注结果为0注！");
    struct Case {
        QString code, method, setting, message;
    };
    const Case cases[] = {
        {kCode9, QStringLiteral("标准缩水"), QStringLiteral("中7保6:08 15 22"), QStringLiteral("对不起，[加胆缩水]最多支持两个胆！")},
        {kCode9, QStringLiteral("标准缩水"), QStringLiteral("中7保6:01"), QStringLiteral("对不起，胆不能被包含在投注复式中！")},
        {Range(1, 11), QStringLiteral("标准缩水"), QStringLiteral("中7保6"),
         QStringLiteral("对不起，中7保6缩水最多支持 10 个号码（现在选择了 11 个），请减少号码！")},
        {Range(1, 6), QStringLiteral("标准缩水"), QStringLiteral("中7保6"),
         QStringLiteral("对不起，缩水投注每注 7 个号码，投注复式至少要选择 7 个号码（现在只有 6 个）！")},
        {Range(1, 5), QStringLiteral("标准缩水"), QStringLiteral("中7保6:10"),
         QStringLiteral("对不起，缩水投注每注 7 个号码，投注复式至少要选择 6 个号码（现在只有 5 个）！")},
        {kCode9, QStringLiteral("标准缩水"), QStringLiteral("中7保5"), QStringLiteral("对不起，该组合无法进行缩水或缩水库文件丢失！")},
        {kCode9, QStringLiteral("标准缩水"), QStringLiteral("中7保6:10"), QStringLiteral("对不起，该组合无法进行缩水或缩水库文件丢失！")},
        // An index beyond the code, a character that is not a digit, a setting without digits.
        {kCode9, QStringLiteral("标准缩水"), QStringLiteral("中7保6"), runFailed},
        {Range(1, 10), QStringLiteral("标准缩水"), QStringLiteral("中7保6"), runFailed},
        {kCode9, QStringLiteral("标准缩水"), QStringLiteral("中x保6"), runFailed},
        {kCode9, QStringLiteral("复式缩水"), QStringLiteral("中7保6:复式"), runFailed},
    };
    for (const Case &t : cases) {
        EXPECT_EQ(Run(t.code, t.method, t.setting), 0) << qPrintable(t.method + u' ' + t.setting);
        EXPECT_EQ(m_chip.ErrorText, t.message) << qPrintable(t.setting);
        // No test before this wrote the output file, so a fault must not create one.
        EXPECT_FALSE(QFileInfo::exists(Output()));
    }

    // As many numbers as a bet holds: the single bet of them all, with or without bankers.
    EXPECT_EQ(Run(Range(1, 7), QStringLiteral("标准缩水"), QStringLiteral("中7保6")), 1);
    EXPECT_EQ(ReadBetFile(Output()).records, QStringList{Range(1, 7)});
    // Six code numbers and the banker 10 make the single bet.
    EXPECT_EQ(Run(Range(1, 6), QStringLiteral("加胆缩水"), QStringLiteral("中7保6:10")), 1);
    EXPECT_EQ(ReadBetFile(Output()).records, QStringList{QStringLiteral("01 02 03 04 05 06 10")});

    // Without a design store every shrink misses its design.
    TVqmChip bare(m_session, nullptr);
    bare.OutputFile = Output();
    bare.Code = kCode9;
    bare.Method = QStringLiteral("标准缩水");
    bare.Setting = QStringLiteral("中7保6");
    EXPECT_EQ(bare.Execute(), 0);
    EXPECT_EQ(bare.ErrorText, QStringLiteral("对不起，该组合无法进行缩水或缩水库文件丢失！"));
}

TEST_F(ChipPlanTest, PositionalPlansKeepBetsThatFitTheirPositions)
{
    // Seven comma-separated sets, one for each position of a bet.
    const QString posCode = QStringLiteral("01 02,02 03 04,03 04 05,04 05 06,05 06 07,06 07 08,07 08 09");
    m_chip.BetType = 1;
    m_chip.PosCode = posCode;
    const int64_t kept = Run(kCode9, QStringLiteral("全排列"));

    const TPosSets sets = TVqmFunc::ParsePosSets(posCode);
    QStringList expected;
    // The expected bets are built apart from the chip: every 7-of-9 subset labelled 01..09, kept
    // when FitsPosSets accepts it, in the order ForEach visits them.
    TCombination all(9, 7, 0);
    all.SetLabels(TVqmChip::NumberLabelText(1, 9));
    all.Generate(TCombination::AllSubsets);
    all.ForEach([&](const uint8_t *items, int k) {
        const TByteArrayChip bet(items, items + k);
        if (TVqmFunc::FitsPosSets(bet, sets))
            expected << TVqmResult::BytesToCodes(bet);
        return true;
    });
    // The filter must keep some but not all of the 36 bets, or it could not be told apart from no
    // filter or a full one.
    ASSERT_GT(expected.size(), 0);
    ASSERT_LT(expected.size(), 36);
    EXPECT_EQ(kept, expected.size());
    const BetFileContent f = ReadBetFile(Output());
    EXPECT_EQ(f.records, expected);
    EXPECT_EQ(f.header.TotalCount, kept);
    EXPECT_EQ(f.header.RecordCount, kept);

    // No bet fits: no bets, and those of the run before stay.
    const QByteArray previous = FileIO::ReadBytes(Output());
    // A single set holding 30, which is not in the code, so no bet fits.
    m_chip.PosCode = QStringLiteral("30");
    EXPECT_EQ(Run(kCode9, QStringLiteral("全排列")), 0);
    EXPECT_EQ(FileIO::ReadBytes(Output()), previous);

    // Plain entry: the count passes unchanged and the file is not read.
    m_chip.BetType = 0;
    QFile::remove(Output());
    // The file was removed first, so an unchanged count shows PostProcess did not read it.
    EXPECT_EQ(m_chip.PostProcess(12345), 12345);
}

TEST_F(ChipPlanTest, ResetFileKeepsTheRecordLength)
{
    ASSERT_EQ(Run(kCode9, QStringLiteral("全排列")), 36);
    m_chip.ResetFile();
    // The counts drop to zero while the record length 20 and lottery 1 of the file stay.
    EXPECT_EQ(FileIO::ReadBytes(Output()), Le32({0, 0, 20, 0, 1, 0, 0, 0}));
    QFile::remove(Output());
    // With no file to reset, ResetFile throws EFileError.
    EXPECT_THROW(m_chip.ResetFile(), FileIO::EFileError);
}

// Clearing discards what the file holds, so a damaged one becomes an empty bet file every reader
// takes, not an empty file that keeps the damage.
TEST_F(ChipPlanTest, ResetFileOfADamagedFileLeavesAnEmptyBetFileOfTheLottery)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"record length no bet has", Le32({2, 2, 500, 0, 0, 0, 0, 0}) + QByteArray(1000, '1')},
        {"more records than the file holds", Le32({9, 9, 20, 0, 0, 0, 0, 0}) + QByteArray(20, '1')},
        {"header cut short", Le32({1, 1, 20})},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FileIO::WriteBytesAtomic(Output(), c.bytes);
        m_chip.ResetFile();
        // Whatever the damage, the result has no records and the lottery's record length of 20,
        // even where the damaged header said 500.
        EXPECT_EQ(FileIO::ReadBytes(Output()), Le32({0, 0, 20, 0, 0, 0, 0, 0}));
    }
}

// The result shrink works on the current bet file, whatever the plan's own output file.
TEST_F(ChipPlanTest, ShrinkResultThinsTheCurrentBetFileForKindsOneToFour)
{
    // The current bet file is moved away from m_chip.OutputFile, so only a shrink that uses the
    // session's file would change it.
    m_session.WorkFiles[wfCurTZ] = m_dir.File(QStringLiteral("~CurTZ2.vqm"));
    const QStringList bets = {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 08"),
                              QStringLiteral("09 10 11 12 13 14 15")};
    const struct {
        int kind;
        int64_t result;
        int kept;
    } cases[] = {{1, 2, 2}, {4, 2, 2}, {0, 0, 3}, {5, 0, 3}, {81, 0, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // The three bets are written again before each kind, so every case starts from the same
        // file.
        ASSERT_TRUE(TVqmResult::SaveResultList(m_session.WorkFiles[wfCurTZ], bets, 2, m_session.Lottery));
        EXPECT_EQ(m_chip.ShrinkResult(c.kind, QString(), nullptr), c.result);
        EXPECT_EQ(ReadBetFile(m_session.WorkFiles[wfCurTZ]).records.size(), c.kept);
    }
}

TEST_F(ChipPlanTest, ExpandingCompoundBets)
{
    QStringList out;
    const QStringList lines = {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 07 08"),
                               QString(), QStringLiteral("01 02")};
    // The 7-number line gives 1, the 8-number line gives C(8, 7) = 8, and the empty line and "01
    // 02" give none: 9 in all.
    EXPECT_EQ(TVqmChip::ExpandToSingles(lines, out, 7), 9);
    ASSERT_EQ(out.size(), 9);
    EXPECT_EQ(out.at(1), QStringLiteral("01 02 03 04 05 06 07"));
    EXPECT_EQ(out.last(), QStringLiteral("02 03 04 05 06 07 08"));
    out.clear();
    // C(3, 2) = 3, listed in ascending order.
    EXPECT_EQ(TVqmChip::ExpandToSingles({QStringLiteral("01 02 03")}, out, 2), 3);
    EXPECT_EQ(out, (QStringList{QStringLiteral("01 02"), QStringLiteral("01 03"), QStringLiteral("02 03")}));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Eight 20-byte records are written back to back, with no separators.
    EXPECT_EQ(TVqmChip::ExpandToStream(QStringLiteral("01 02 03 04 05 06 07 08"), buffer, 7), 8);
    EXPECT_EQ(buffer.data().size(), 8 * 20);
    EXPECT_TRUE(buffer.data().startsWith("01 02 03 04 05 06 0701 02 03 04 05 06 08"));
    buffer.buffer().clear();
    buffer.seek(0);
    EXPECT_EQ(TVqmChip::ExpandToStream(QStringLiteral("01 02 03 04 05 06 07"), buffer, 7), 1);
    EXPECT_EQ(buffer.data(), QByteArray("01 02 03 04 05 06 07"));
    // An empty line writes nothing and returns 0.
    EXPECT_EQ(TVqmChip::ExpandToStream(QString(), buffer, 7), 0);

    // Each label is preceded by "\r\n". A first above last gives an empty text.
    EXPECT_EQ(TVqmChip::NumberLabelText(1, 3), QStringLiteral("\r\n01\r\n02\r\n03"));
    EXPECT_EQ(TVqmChip::NumberLabelText(3, 1), QString());
}

TEST_F(ChipPlanTest, RandomCodesAreDistinct)
{
    for (int round = 0; round < 50; ++round) {
        const QString text = TVqmChip::RandomCodes(33, 7);
        // Seven numbers of three characters each, "NN ", give 21 characters, with a trailing
        // space.
        ASSERT_EQ(text.size(), 21);
        EXPECT_TRUE(text.endsWith(u' '));
        std::set<int> numbers;
        for (const QString &n : text.split(u' ', Qt::SkipEmptyParts)) {
            const int v = n.toInt();
            EXPECT_TRUE(v >= 1 && v <= 33);
            numbers.insert(v);
        }
        EXPECT_EQ(numbers.size(), 7u);
        // Every number of 1..Max can come, the largest too.
        EXPECT_TRUE(TVqmChip::RandomCodes(7, 7).contains(QStringLiteral("07 ")));
    }
    // More picks than numbers, or no picks, give an empty text.
    EXPECT_EQ(TVqmChip::RandomCodes(5, 6), QString());
    EXPECT_EQ(TVqmChip::RandomCodes(5, 0), QString());
}

} // namespace
