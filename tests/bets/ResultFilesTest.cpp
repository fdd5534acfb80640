#include "BetFile.h"
#include "BetTextFile.h"
#include "BetTestData.h"
#include "FileIO.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "WebHosts.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

const QString kSingle1 = QStringLiteral("01 02 03 04 05 06 07");
const QString kSingle2 = QStringLiteral("08 09 10 11 12 13 14");
const QString kCompound = QStringLiteral("01 02 03 04 05 06 07 08 09"); // 36 single bets

QStringList Trimmed(QStringList list)
{
    for (QString &s : list)
        s = s.trimmed();
    return list;
}

// Bet files in a folder with a Chinese name.
class ResultFilesTest : public BetFileFixture
{
protected:
    void SetUp() override
    {
        BetFileFixture::SetUp();
        m_session.Lottery.LotteryID = 1;
        m_session.Lottery.LotteryName = QStringLiteral("七乐彩");
        QDir(m_dir.path()).mkdir(QStringLiteral("投注"));
        m_session.WorkFiles[wfCurTZ] = File("~CurTZ.vqm");
    }
    QString File(const char *name) const { return BetFileFixture::File((std::string("投注/") + name).c_str()); }
    void WriteCurrent(const QStringList &bets) const
    {
        ASSERT_TRUE(WriteBetTexts(m_session.WorkFiles[wfCurTZ], bets, TBetTextRule::Of(m_session.Lottery)));
    }
    QStringList Load(const QString &name) const
    {
        QStringList list;
        TVqmResult::LoadResultList(name, list, false, m_lottery);
        return Trimmed(list);
    }
};

// Save the current bets in every format, then open each file again as the current bet file.
TEST_F(ResultFilesTest, EveryFormatRoundTrips)
{
    WriteCurrent({kSingle1, kSingle2, kCompound});
    const QString current = m_session.WorkFiles[wfCurTZ];
    const QByteArray currentBytes = FileIO::ReadBytes(current);
    // A mixed list keeps every record whole: the longest record's length, counts per record.
    EXPECT_EQ(currentBytes.left(16), Le32({1 + 1 + 36, 3, 26, 1}));

    struct Case {
        const char *file;
        int kind;
        QStringList loaded;    // LoadResultList: a text file's singles, then its compounds
        QStringList converted; // the bets after opening the file as the current bet file
    };
    const QStringList stored = {kSingle1, kSingle2, kCompound};
    const QStringList compoundsFirst = {kCompound, kSingle1, kSingle2};
    const Case cases[] = {
        {"七乐彩投注结果.vqm", 2, stored, stored},
        {"七乐彩投注结果.zsf", 2, stored, stored},
        {"七乐彩投注结果.txt", 1, stored, compoundsFirst},
    };
    for (const Case &c : cases) {
        const QString name = File(c.file);
        ASSERT_TRUE(TVqmResult::SaveResultAs(name, current, c.kind, m_lottery)) << c.file;
        EXPECT_EQ(Load(name), c.loaded) << c.file;
        const QString reopened = File("reopened.vqm");
        TVqmResult::ConvertResultFile(name, reopened, m_lottery);
        EXPECT_EQ(Load(reopened), c.converted) << c.file;
        EXPECT_EQ(TChipResult::ReadTotalCount(reopened), 38) << c.file;
    }
    // The same extension is a plain copy; the text file is GBK lines with CR LF.
    EXPECT_EQ(FileIO::ReadBytes(File("七乐彩投注结果.vqm")), currentBytes);
    EXPECT_EQ(FileIO::ReadBytes(File("七乐彩投注结果.txt")),
              TextCodec::JoinLinesCrLf({kSingle1, kSingle2, kCompound}).toLatin1());

    // The marked report is recognised by its brand line and read back.
    const QString report = File("投注报告.txt");
    TVqmResult::WriteResultText(m_session, report, current, 3, 1, 5, 3, QStringLiteral("-"), QString());
    EXPECT_TRUE(FileIO::ReadText(report).startsWith(QStringLiteral("以下投注结果由《澜岳")));
    EXPECT_EQ(Load(report), stored);
    TVqmResult::ConvertResultFile(report, m_session.WorkFiles[wfCurTZ], m_lottery);
    EXPECT_EQ(Load(m_session.WorkFiles[wfCurTZ]), compoundsFirst);
}

TEST_F(ResultFilesTest, ReportLayout)
{
    QStringList compounds;
    for (int i = 0; i < 7; ++i) // 8 numbers, 8 single bets each
        compounds << AllBetTexts(12, 8)[i];
    const QStringList singles = AllBetTexts(12, 7).mid(0, 25);
    const QString source = File("source.vqm");
    ASSERT_TRUE(WriteBetTexts(source, compounds + singles, TBetTextRule::Of(m_session.Lottery)));
    m_session.Issue = QStringLiteral("2024001");
    m_session.ChipCode = QStringLiteral("01 02 03 04 05 06 07 08 09 10"); // 120 single bets
    const QString report = File("report.txt");
    TVqmResult::WriteResultText(m_session, report, source, 3, 1, 5, 3, QStringLiteral("-"), QStringLiteral("附言"));

    const QByteArray bytes = FileIO::ReadBytes(report);
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')); // CR LF line ends only
    const QStringList lines = TextCodec::SplitLines(TextCodec::DecodeGbk(bytes));
    const qsizetype head = lines.indexOf(QStringLiteral("[投注结果信息]"));
    ASSERT_GE(head, 2);
    ASSERT_GE(lines.size(), head + 11);
    EXPECT_TRUE(lines[0].contains(TVqmResult::BrandWord()));
    const QStringList info = lines.mid(head, 11);
    EXPECT_EQ(info[0], QStringLiteral("[投注结果信息]"));
    EXPECT_EQ(info[1], QStringLiteral("彩票名称：七乐彩"));
    EXPECT_EQ(info[2], QStringLiteral("彩票期号：2024001期"));
    EXPECT_EQ(info[3], QStringLiteral("投注复式：01 02 03 04 05 06 07 08 09 10"));
    EXPECT_EQ(info[4], QStringLiteral("处 理 前：选择 10 个号码，共 120 注"));
    EXPECT_EQ(info[5], QStringLiteral("处理后注数: 81 注")); // 7 × 8 + 25
    EXPECT_EQ(info[6], QStringLiteral("处理后资金: 162 元"));
    EXPECT_TRUE(info[7].startsWith(QStringLiteral("投注时间: ")));
    EXPECT_EQ(info[8], QStringLiteral("投注优化比: 67.50%"));
    EXPECT_EQ(info[9], QStringLiteral("附言"));
    EXPECT_EQ(info[10], QStringLiteral("[投注处理结果]"));

    const auto entry = [](int number, const QString &bet) {
        return QStringLiteral(" %1: ").arg(number, 2) + bet + QStringLiteral("    ");
    };
    QStringList expected;
    for (int i = 0; i < 7; ++i) {
        expected << entry(i + 1, compounds[i]);
        if (i == 4)
            expected << QString();
    }
    expected << QString();
    for (int row = 0; row < 9; ++row) {
        QString line;
        for (int i = 3 * row; i < std::min(3 * row + 3, 25); ++i)
            line += entry(8 + i, singles[i]);
        expected << line;
        if (row == 4)
            expected << QString();
    }
    expected << QString() << QStringLiteral("<打印结束>");
    EXPECT_EQ(lines.mid(head + 11), expected);

    // Read back: singles, then compounds; opened as the current bet file: compounds first.
    QStringList readCompounds;
    QStringList readSingles;
    TVqmResult::ReadTextResult(report, readCompounds, readSingles, m_lottery);
    EXPECT_EQ(readCompounds, compounds);
    EXPECT_EQ(readSingles, singles);
}

// The lines before the bet information say only what is known of the maker; the report reads
// back either way.
TEST_F(ResultFilesTest, ReportHeadLeavesOutWhatIsNotKnown)
{
    const TWebHosts saved = WebHosts();
    WriteCurrent({kSingle1, kCompound});
    const struct {
        QString site;
        QStringList head;
    } cases[] = {
        {QString(), {TVqmResult::SourceLine(), QString()}},
        {QStringLiteral("www.example.test"),
         {TVqmResult::SourceLine(), QString(), QStringLiteral("网址：http://www.example.test/"), QString()}},
    };
    for (const auto &c : cases) {
        TWebHosts hosts;
        hosts.WebSite = c.site;
        SetWebHosts(hosts);
        const QString report = File("报告.txt");
        TVqmResult::WriteResultText(m_session, report, m_session.WorkFiles[wfCurTZ], 3, 1, 5, 3, QStringLiteral("-"), QString());
        const QString text = FileIO::ReadText(report);
        const QStringList lines = TextCodec::SplitLines(text);
        EXPECT_EQ(lines.mid(0, lines.indexOf(QStringLiteral("[投注结果信息]"))), c.head) << c.site.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("暂无"))) << c.site.toStdString();
        QStringList compounds;
        QStringList singles;
        TVqmResult::ReadTextResult(report, compounds, singles, m_lottery);
        EXPECT_EQ(singles, QStringList{kSingle1}) << c.site.toStdString();
        EXPECT_EQ(compounds, QStringList{kCompound}) << c.site.toStdString();
    }
    SetWebHosts(saved);
}

TEST_F(ResultFilesTest, PagesOfAThousandBets)
{
    const QStringList all = AllBetTexts(14, 7); // 3432 bets
    struct Case {
        int bets;
        int pages;
        std::map<int, std::pair<int, int>> page; // page → (line count, number of its first line)
    };
    const Case cases[] = {
        {0, 0, {{1, {0, 0}}}},
        {1, 1, {{1, {1, 1}}, {2, {0, 0}}}},
        {999, 1, {{1, {999, 1}}}},
        {1000, 1, {{1, {1000, 1}}, {2, {0, 0}}}},
        {1001, 2, {{1, {1000, 1}}, {2, {1, 1001}}}},
        {2500, 3, {{3, {500, 2001}}, {0, {0, 0}}}},
    };
    for (const Case &c : cases) {
        WriteCurrent(all.mid(0, c.bets));
        EXPECT_EQ(TChipResult::PageCount(m_session.WorkFiles[wfCurTZ]), c.pages) << c.bets;
        for (const auto &[page, expect] : c.page) {
            QStringList lines = {QStringLiteral("old")};
            TChipResult::ReadPage(lines, m_session.WorkFiles[wfCurTZ], page, m_lottery);
            ASSERT_EQ(lines.size(), expect.first) << c.bets << " page " << page;
            if (lines.isEmpty())
                continue;
            const int n = expect.second;
            EXPECT_EQ(lines.first(), QStringLiteral(" %1=").arg(n) + all[n - 1]);
            EXPECT_EQ(lines.last(), QStringLiteral(" %1=").arg(n + lines.size() - 1) + all[n + lines.size() - 2]);
        }
    }
    // A missing file changes nothing and counts nothing.
    QStringList kept = {QStringLiteral(" =")};
    TChipResult::ReadPage(kept, File("无.vqm"), 1, m_lottery);
    EXPECT_EQ(kept, QStringList{QStringLiteral(" =")});
    EXPECT_EQ(TChipResult::ReadTotalCount(File("无.vqm")), 0);
    EXPECT_EQ(TChipResult::PageCount(File("无.vqm")), 0);
}

// The header counts a command reads before it starts (随机选注, 合并投注, the grid's counts): no file
// and an empty file hold no bets; a header cut short at any length, or one whose counts the
// records cannot have, is damage named with the file, never an empty list.
TEST_F(ResultFilesTest, HeaderCountsNameADamagedHeader)
{
    const QString name = File("counts.vqm");
    const QByteArray bets = Le32({2, 2, 20, 0, 0, 0, 0, 0}) + kSingle1.toLatin1() + kSingle2.toLatin1();
    struct Case {
        QString what;
        std::optional<QByteArray> bytes; // none: no file
        int total;                       // −1: refused
    };
    std::vector<Case> cases = {
        {QStringLiteral("no file"), std::nullopt, 0},
        {QStringLiteral("an empty file"), QByteArray(), 0},
        {QStringLiteral("a cleared file"), Le32({0, 0, 20, 0, 0, 0, 0, 0}), 0},
        {QStringLiteral("two bets"), bets, 2},
        {QStringLiteral("a total of 1 for 2 records"), Le32({1, 2, 20, 0, 0, 0, 0, 0}) + bets.mid(32), -1},
        {QStringLiteral("a compound record counted as one bet"), Le32({2, 2, 20, 1, 0, 0, 0, 0}) + bets.mid(32), -1},
    };
    for (int length = 1; length < kBetFileHeaderSize; ++length)
        cases.push_back({QStringLiteral("a header of %1 bytes").arg(length), bets.left(length), -1});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        QFile::remove(name);
        if (c.bytes)
            FileIO::WriteBytesAtomic(name, *c.bytes);
        int total = -1;
        int pages = -1;
        QString error;
        EXPECT_EQ(TChipResult::ReadCounts(name, m_lottery, total, pages, error), c.total >= 0);
        if (c.total >= 0) {
            EXPECT_EQ(total, c.total);
            EXPECT_EQ(pages, c.total > 0 ? 1 : 0);
            EXPECT_EQ(TChipResult::ReadTotalCount(name), c.total);
            EXPECT_EQ(TChipResult::ReadRecordCount(name), c.total);
            EXPECT_EQ(TChipResult::PageCount(name), pages);
            continue;
        }
        EXPECT_TRUE(error.startsWith(QStringLiteral("投注文件 %1 已损坏：").arg(name))) << qPrintable(error);
        for (const auto &read : {TChipResult::ReadTotalCount, TChipResult::ReadRecordCount, TChipResult::PageCount}) {
            try {
                read(name);
                ADD_FAILURE() << "taken";
            } catch (const FileIO::EFileError &e) {
                EXPECT_EQ(e.Message(), error);
            }
        }
    }
}

// A binary split takes every record: one that is no bet (blank, or shorter than a bet) does not
// end it with the records after it dropped, it is refused, named with the file.
TEST_F(ResultFilesTest, BinarySplitsRefuseARecordThatIsNoBet)
{
    const struct {
        QStringList records;
        QString fault; // after "投注文件 <file> 已损坏："; empty: split
    } cases[] = {
        {{kSingle1, kCompound, kSingle2}, QString()},
        {{kSingle1, QStringLiteral("   "), kCompound, QStringLiteral("01 02"), kSingle2}, QStringLiteral("第 2 注：没有号码")},
        {{kSingle1, kCompound, QStringLiteral("01 02"), kSingle2}, QStringLiteral("第 3 注“01 02”：只有 2 个号码，一注需要 7 个")},
    };
    const QString binary = File("split.vqm");
    for (const auto &c : cases) {
        WriteRecords(binary, c.records);
        QStringList compounds;
        QStringList singles;
        try {
            EXPECT_EQ(TVqmResult::CountRecords(binary, compounds, 20, singles, m_lottery), 3);
            EXPECT_EQ(singles, (QStringList{kSingle1, kSingle2}));
            EXPECT_EQ(compounds, QStringList{kCompound});
            EXPECT_TRUE(c.fault.isEmpty()) << "split";
        } catch (const FileIO::EFileError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("投注文件 %1 已损坏：").arg(binary) + c.fault);
        }
    }
    QStringList compounds;
    QStringList singles;
    EXPECT_FALSE(TChipResult::SplitTextList(File("无.txt"), compounds, 20, singles));
}

// Every line of a text bet file is checked against the lottery (01..30, 7 numbers a bet): a file
// with one bad line is refused whole, naming the line, and the bets it would replace stay.
TEST_F(ResultFilesTest, ATextFileWithABadLineIsRefusedWithItsLineNumber)
{
    struct Case {
        const char *line;
        const char *fault; // the message after "第 6 行“line”："
    };
    const Case cases[] = {
        {"01 02 03 04 05 06", "只有 6 个号码，一注需要 7 个"},
        {"01 02 03 04 05 06 31", "号码 31 不在 01–30 之间"},
        {"00 02 03 04 05 06 07", "号码 00 不在 01–30 之间"},
        {"01 02 03 04 05 06 3X", "“3X”不是两位数的号码"},
        {"01,02,03,04,05,06,07", "“01,02,03,04,05,06,07”不是两位数的号码"},
        {"1 2 3 4 5 6 7", "“1”不是两位数的号码"},
        {"01 02 03 04 05 07 06", "号码未按从小到大排列或有重复"},
        {"01 02 03 04 05 06 06", "号码未按从小到大排列或有重复"},
        {"01 02  03 04 05 06 07", "号码之间只能有一个空格"},
        {"01 02 03 04 05 06 07 + 08", "本彩票没有后区号码"},
        {"第一注", "“第一注”不是两位数的号码"},
    };
    WriteCurrent({kSingle1});
    const QByteArray before = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const QString text = File("坏.txt");
        FileIO::WriteTextGbk(text, TextCodec::JoinLinesCrLf({kSingle1, kSingle2, kCompound, QString(), kSingle2, line,
                                                             kSingle1}));
        const QString expected = QStringLiteral("第 6 行“%1”：%2").arg(line, QString::fromUtf8(c.fault));
        try {
            TVqmResult::ConvertResultFile(text, m_session.WorkFiles[wfCurTZ], m_lottery);
            ADD_FAILURE() << c.line << " was taken as a bet";
        } catch (const EBetTextError &e) {
            EXPECT_EQ(e.Line(), 6) << c.line;
            EXPECT_EQ(e.Message(), expected) << c.line;
        }
        EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), before) << c.line;
        // Every reader of text bet files refuses the same way.
        QStringList list;
        EXPECT_THROW(TVqmResult::LoadResultList(text, list, false, m_lottery), EBetTextError) << c.line;
    }
}

// A binary bet file of another lottery is refused the same way, naming the bet.
TEST_F(ResultFilesTest, ABinaryFileOfAnotherLotteryIsRefused)
{
    WriteCurrent({kSingle1});
    const QByteArray before = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
    const QString other = File("别的彩票.vqm");
    ASSERT_TRUE(WriteBetTexts(other, {kSingle2, QStringLiteral("03 11 19 27 35 36 37")}, TBetTextRule{7, 1, 37}));
    try {
        TVqmResult::ConvertResultFile(other, m_session.WorkFiles[wfCurTZ], m_lottery);
        ADD_FAILURE() << "the bets of another lottery were taken";
    } catch (const EBetTextError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("文件 %1 的第 2 注“03 11 19 27 35 36 37”：号码 35 不在 01–30 之间").arg(other));
    }
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), before);
}

// Line ends of every kind, blank lines, surrounding blanks and a UTF-8 mark are not bets and
// break nothing; compound bets go first.
TEST_F(ResultFilesTest, TextLinesInEveryFormRead)
{
    const QString text = File("各种行尾.txt");
    const QByteArray bytes = "\xEF\xBB\xBF" + kSingle1.toLatin1() + "\r\n  " + kCompound.toLatin1() + " \t\r" +
                             "\n\n" + kSingle2.toLatin1() + "\r" + kSingle1.toLatin1();
    FileIO::WriteBytesAtomic(text, bytes);
    TVqmResult::ConvertResultFile(text, m_session.WorkFiles[wfCurTZ], m_lottery);
    EXPECT_EQ(Load(m_session.WorkFiles[wfCurTZ]), (QStringList{kCompound, kSingle1, kSingle2, kSingle1}));
    EXPECT_EQ(TChipResult::ReadTotalCount(m_session.WorkFiles[wfCurTZ]), 36 + 3);
}

// A text file larger than the block it is read by (1 MiB): the same bets whether a line break
// falls just before, on or just after the end of a block, a CR LF split between two blocks
// included, and the compound bet of the second block read once and put first. Saved again, the
// text crosses the block it is written by.
TEST_F(ResultFilesTest, ALargeTextFileReadsAcrossItsBlocks)
{
    constexpr qint64 kBlock = 1 << 20;
    struct Case {
        const char *lineEnd;
        qint64 breakAt; // where the line end of one line falls
    };
    const Case cases[] = {
        {"\r\n", kBlock - 2}, {"\r\n", kBlock - 1}, {"\r\n", kBlock}, {"\r\n", kBlock - 11},
        {"\r", kBlock - 1}, {"\n", kBlock - 1},
    };
    QStringList singles;
    for (int i = 0; i < 50000; ++i) {
        const int first = 1 + i % 24;
        QStringList numbers;
        for (int n = first; n < first + 7; ++n)
            numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        singles << numbers.join(u' ');
    }
    for (const Case &c : cases) {
        const QByteArray end(c.lineEnd);
        // The blanks before the first bet put the end of line I (from 0) at BreakAt.
        const qint64 lineBytes = 20 + end.size();
        const qint64 line = (c.breakAt - 3 - 20) / lineBytes;
        const qint64 blanks = c.breakAt - 3 - 20 - line * lineBytes;
        QByteArray bytes = "\xEF\xBB\xBF" + QByteArray(blanks, ' ');
        for (qsizetype i = 0; i < singles.size(); ++i) {
            bytes += singles[i].toLatin1() + end;
            if (i == line + 20)
                bytes += kCompound.toLatin1() + end;
        }
        ASSERT_EQ(bytes.mid(c.breakAt, end.size()), end) << c.lineEnd << c.breakAt;
        const QString text = File("大.txt");
        FileIO::WriteBytesAtomic(text, bytes);

        TVqmResult::ConvertResultFile(text, m_session.WorkFiles[wfCurTZ], m_lottery);
        const QStringList expected = QStringList{kCompound} + singles;
        EXPECT_EQ(Load(m_session.WorkFiles[wfCurTZ]), expected) << c.lineEnd << c.breakAt;
        EXPECT_EQ(TChipResult::ReadTotalCount(m_session.WorkFiles[wfCurTZ]), 36 + singles.size());

        const QString saved = File("存.txt");
        ASSERT_TRUE(TVqmResult::SaveResultAs(saved, m_session.WorkFiles[wfCurTZ], 1, m_lottery));
        EXPECT_EQ(FileIO::ReadBytes(saved), TextCodec::JoinLinesCrLf(expected).toLatin1()) << c.lineEnd << c.breakAt;

        // A bad last line is named by its number: the line ends across the block count once.
        FileIO::WriteBytesAtomic(text, bytes + "01 02 03 04 05 06 31" + end);
        try {
            TVqmResult::ConvertResultFile(text, m_session.WorkFiles[wfCurTZ], m_lottery);
            ADD_FAILURE() << "a bad line was taken";
        } catch (const EBetTextError &e) {
            EXPECT_EQ(e.Line(), singles.size() + 2) << c.lineEnd << c.breakAt;
        }
    }

    // A line longer than a block is read whole, and refused.
    const QString text = File("长.txt");
    FileIO::WriteBytesAtomic(text, TextCodec::JoinLinesCrLf(singles).toLatin1() + QByteArray(3 * kBlock / 2, '7') +
                                       "\r\n" + singles.first().toLatin1());
    try {
        TVqmResult::ConvertResultFile(text, m_session.WorkFiles[wfCurTZ], m_lottery);
        ADD_FAILURE() << "a line of a million digits was taken";
    } catch (const EBetTextError &e) {
        EXPECT_EQ(e.Line(), singles.size() + 1);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("7777…"))) << qPrintable(e.Message());
    }
}

TEST_F(ResultFilesTest, WritesAndRefusals)
{
    EXPECT_FALSE(TChipResult::WriteBinaryList(File("empty.vqm"), {}, m_lottery));
    EXPECT_FALSE(QFileInfo::exists(File("empty.vqm")));

    // A damaged bet file or a text without bets never replaces the current bets.
    WriteCurrent({kSingle1});
    const QByteArray before = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
    FileIO::WriteBytesAtomic(File("damaged.vqm"), Le32({5, 5, 20, 0, 0, 0, 0, 0}) + kSingle2.toLatin1());
    EXPECT_THROW(TVqmResult::ConvertResultFile(File("damaged.vqm"), m_session.WorkFiles[wfCurTZ], m_lottery), FileIO::EFileError);
    FileIO::WriteTextGbk(File("note.txt"), QStringLiteral("备注\r\n"));
    EXPECT_THROW(TVqmResult::ConvertResultFile(File("note.txt"), m_session.WorkFiles[wfCurTZ], m_lottery), FileIO::EFileError);
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), before);

    ScopedMessageBoxes boxes;
    EXPECT_TRUE(TChipResult::ResultExists(m_session, true));
    QFile::remove(m_session.WorkFiles[wfCurTZ]);
    EXPECT_FALSE(TChipResult::ResultExists(m_session, false));
    EXPECT_TRUE(boxes.Messages().isEmpty());
    EXPECT_FALSE(TChipResult::ResultExists(m_session, true));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
}

// Saving the bets as text or as a bet file past the size limit answers false with the reason in
// the program's words, and leaves the chosen file as it was.
TEST_F(ResultFilesTest, ASaveOverTheSizeLimitSaysWhy)
{
    WriteCurrent(AllBetTexts(12, 7)); // 792 bets: 16 KB as records, 17 KB as text
    const struct {
        const char *what;
        const char *file;
        int kind;
    } cases[] = {
        {"text export", "out.txt", 1},
        {"bet file", "out.vqm", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString dest = File(c.file);
        FileIO::WriteBytesAtomic(dest, "before");
        QString message;
        const TChildEnd end = RunWithFileSizeLimit(
            4096,
            [&] {
                QString error;
                if (!TVqmResult::SaveResultAs(dest, m_session.WorkFiles[wfCurTZ], c.kind, m_lottery, nullptr, &error))
                    throw FileIO::EFileError(error);
            },
            true, &message);
        EXPECT_EQ(end, TChildEnd::RaisedFileError);
        EXPECT_TRUE(message.contains(QStringLiteral("文件超过系统允许的大小"))) << qPrintable(message);
        EXPECT_EQ(FileIO::ReadBytes(dest), QByteArray("before"));
    }
}

TEST_F(ResultFilesTest, ExpansionAndNumberUsage)
{
    WriteCurrent({kSingle2, QStringLiteral("01 02 03 04 05 06 07 30")});
    {
        ScopedMessageBoxes boxes;
        EXPECT_EQ(TVqmResult::NumberUsage(m_session.WorkFiles[wfCurTZ], m_session.Lottery),
                  QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 30"));
        EXPECT_EQ(TVqmResult::NumberUsage(File("无.vqm"), m_session.Lottery), QString());
        EXPECT_EQ(boxes.LastText(), QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
    }
    TVqmResult::ExpandCurrent(m_session);
    QStringList expected = {kSingle2};
    for (const QString &bet : AllBetTexts(8, 7))
        expected << QString(bet).replace(QStringLiteral("08"), QStringLiteral("30")).split(u' ').join(u' ');
    std::sort(expected.begin() + 1, expected.end()); // 30 stands last in each single
    EXPECT_EQ(Load(m_session.WorkFiles[wfCurTZ]), expected);
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]).left(16), Le32({9, 9, 20, 0}));
}

TEST_F(ResultFilesTest, SortAndShuffleKeepTheRecordsAndCounts)
{
    QStringList bets = AllBetTexts(9, 7);
    bets << kCompound;
    std::reverse(bets.begin(), bets.end());
    WriteCurrent(bets);
    const QByteArray header = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]).left(32);

    TChipResult::SortResultFile(m_session);
    QStringList sorted = bets;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Load(m_session.WorkFiles[wfCurTZ]), sorted);
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]).left(32), header);

    QRandomGenerator generator(7);
    TChipResult::ShuffleResultFile(m_session, &generator);
    QStringList shuffled = Load(m_session.WorkFiles[wfCurTZ]);
    EXPECT_NE(shuffled, sorted);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, sorted);
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]).left(32), header);
}

// Every order equally likely: two records are not always swapped, three take all six orders.
TEST_F(ResultFilesTest, ShuffleIsUniform)
{
    QRandomGenerator generator(20240607);
    for (int n : {2, 3}) {
        std::map<std::vector<int64_t>, int> seen;
        const int draws = 60000;
        for (int i = 0; i < draws; ++i)
            ++seen[TChipResult::ShuffledOrder(n, generator)];
        const int orders = n == 2 ? 2 : 6;
        ASSERT_EQ(int(seen.size()), orders) << n;
        for (const auto &[order, count] : seen)
            EXPECT_NEAR(count, draws / orders, draws / orders / 20) << n; // ±5 %, far beyond 5 sigma
    }
}

} // namespace
