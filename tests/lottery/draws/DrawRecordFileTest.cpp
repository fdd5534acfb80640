// Draw record files: export of records and tail digits, import with and without special numbers.
#include "DrawsTestSupport.h"

#include "DrawRecordFile.h"
#include "FileIO.h"
#include "OleDate.h"
#include "TextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Adds a temporary folder for the files each test writes and reads; QTemporaryDir removes it with
// its contents when the fixture is destroyed, so every test starts with an empty folder.
class DrawRecordFileTest : public DrawsTest
{
protected:
    QString File(const char *name) const { return m_files.filePath(QString::fromLatin1(name)); }
    QString Field(const QString &column, int lotteryId, const char *issue)
    {
        // Three outcomes stay apart: a stored NULL reads as the text NULL through IFNULL, a stored
        // empty string reads empty, and an issue with no row gives the default "-". The column
        // name is spliced into the statement unquoted.
        return m_db->QueryStr(QStringLiteral("SELECT IFNULL(%1, 'NULL') FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?")
                                  .arg(column),
                              QStringLiteral("-"), {lotteryId, QString::fromLatin1(issue)});
    }
    QString WriteFile(const char *name, const QStringList &lines)
    {
        const QString file = File(name);
        // CRLF line ends and GBK are the form the export writes, so the imports read files shaped
        // like its output.
        WriteGbkFile(file, TextCodec::JoinLinesCrLf(lines));
        return file;
    }

    QTemporaryDir m_files;
};

} // namespace

TEST_F(DrawRecordFileTest, ExportWritesEveryIssueOldestFirstInGbkWithCrLf)
{
    EXPECT_EQ(TDrawRecordFile::ExportRecords(*m_db, m_session.Lottery, File("r.txt")), 6);
    // After a bracketed header with the lottery name, fields are separated by two spaces; an
    // undrawn issue keeps its empty number and special fields, so runs of spaces stand before its
    // seven zero figures.
    const QString expected = QStringLiteral(
        "[七乐彩]\r\n"
        "2003149  2003-12-28  01 02 03 04 05 06 07  08  100  1  5000000  2  80000  3  2000\r\n"
        "2003150  2003-12-30  01 05 09 12 18 27 30  08  200  0  0  0  0  0  0\r\n"
        "2004001  2004-01-01  03 07 12 19 25 28 29  11  300  0  0  4  90000  7  3000\r\n"
        "2004002  2004-01-03      0  0  0  0  0  0  0\r\n"
        "2099001  2099-01-01      0  0  0  0  0  0  0\r\n"
        "2099002  2099-01-03      0  0  0  0  0  0  0\r\n");
    EXPECT_EQ(FileIO::ReadBytes(File("r.txt")), TextCodec::EncodeGbk(expected));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("开奖记录导出完毕，本次共成功保存 6 条记录！"));

    // The tail export keeps the last digit of each base number and drops the special number: 01 05
    // 09 12 18 27 30 becomes 1592870.
    EXPECT_EQ(TDrawRecordFile::ExportTails(*m_db, m_session.Lottery, File("t.txt")), 6);
    const QStringList tails = TextCodec::SplitLines(FileIO::ReadText(File("t.txt")));
    EXPECT_EQ(tails.value(1), QStringLiteral("2003149  2003-12-28  1234567  100  1  5000000  2  80000  3  2000"));
    EXPECT_EQ(tails.value(2), QStringLiteral("2003150  2003-12-30  1592870  200  0  0  0  0  0  0"));
    EXPECT_EQ(tails.value(4), QStringLiteral("2004002  2004-01-03    0  0  0  0  0  0  0"));
}

TEST_F(DrawRecordFileTest, ExportedRecordsImportBackUnchanged)
{
    TDrawRecordFile::ExportRecords(*m_db, m_session.Lottery, File("first.txt"));
    // Clearing lottery 1 makes every issue in the file new.
    Exec(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 1"));

    const TDrawImportResult imported = TDrawRecordFile::ImportRecords(*m_db, m_session.Lottery, File("first.txt"));
    EXPECT_EQ(imported.Written, 6);
    EXPECT_EQ(imported.Skipped, 0);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("开奖记录导入完毕，本次共成功导入 6 条记录！"));
    // Field would give NULL for a stored NULL, so the undrawn issue is stored with empty strings.
    EXPECT_EQ(Field(QStringLiteral("ResultA1"), 1, "2004002"), QString()); // undrawn stays undrawn
    const QStringList rows = IssueRows(1);

    TDrawRecordFile::ExportRecords(*m_db, m_session.Lottery, File("second.txt"));
    // Byte-equal exports show the import restored every exported field, including the figures
    // after the draw.
    EXPECT_EQ(FileIO::ReadBytes(File("second.txt")), FileIO::ReadBytes(File("first.txt")));

    // Every issue exists already: nothing is written again.
    const TDrawImportResult again = TDrawRecordFile::ImportRecords(*m_db, m_session.Lottery, File("first.txt"));
    // A line whose issue is already stored counts under Existing, not Skipped, and the message
    // gains a line for it.
    EXPECT_EQ(again.Written, 0);
    EXPECT_EQ(again.Existing, 6);
    EXPECT_EQ(again.Skipped, 0);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("开奖记录导入完毕，本次共成功导入 0 条记录！\r\n"
                                                 "另有 6 条记录已经存在，没有导入。"));
    // The rows match column by column, so an existing issue is neither overwritten nor duplicated.
    EXPECT_EQ(IssueRows(1), rows);
}

TEST_F(DrawRecordFileTest, ALotteryWithoutSpecialNumbersKeepsItsSpecialFieldEmpty)
{
    LoadCurLottery(*m_db, m_session, 2); // 5 of 1..22; the fixture also holds a row with an empty issue
    // Lottery 2 draws no special number, so its special field is written empty, leaving four
    // spaces between the base numbers and the first figure.
    TDrawRecordFile::ExportRecords(*m_db, m_session.Lottery, File("r.txt"));
    const QStringList lines = TextCodec::SplitLines(FileIO::ReadText(File("r.txt")));
    EXPECT_EQ(lines.value(2), QStringLiteral("2004001  2004-01-01  02 04 06 08 10    0  0  0  0  0  0  0"));

    Exec(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 2"));
    // Reading that file back writes the two drawn issues and skips the row that has no issue.
    const TDrawImportResult r = TDrawRecordFile::ImportRecords(*m_db, m_session.Lottery, File("r.txt"));
    EXPECT_EQ(r.Written, 2);
    EXPECT_EQ(r.Skipped, 1); // the row without an issue
    EXPECT_EQ(Field(QStringLiteral("ResultA2"), 2, "2004001"), QString());
}

TEST_F(DrawRecordFileTest, ImportChecksEveryLineAndFollowsTheHeaders)
{
    const QString file = WriteFile(
        "in.txt",
        {QStringLiteral("2005010  2005-01-17  01 02 03 04 05 06 07  08"), // before any header
         QStringLiteral(""),
         QStringLiteral("  [七乐彩]  "),
         QStringLiteral("2005001  2005-01-01  27 05 09 12 18 01 30  08  1  2  3  4  5  6  7"),
         QStringLiteral("2005002  2005-01-03  01 05 05 09 12 18 27 30  08"),
         QStringLiteral("2005003  2005-01-05  01 05 09 12 18 27  08"),
         QStringLiteral("2005004  2005-01-07  01 05 09 12 18 27 30  31"),
         QStringLiteral("2005005  2005-02-30  01 05 09 12 18 27 30  08"),
         QStringLiteral("2005006  2005-01-09  01 05 09 1x 18 27 30  08"),
         QStringLiteral("2005007  2005-01-11  01 05 09 12 18 27 30  08  lots"),
         QStringLiteral("2003150  2003-12-30  01 05 09 12 18 27 30  08"),
         QStringLiteral("2005008  2005-01-13"),
         QStringLiteral("[22选5]"),
         QStringLiteral("2005001  2005-01-01  02 04 06 08 10"),
         QStringLiteral("[没有这个彩票]"),
         QStringLiteral("2005009  2005-01-15  01 02 03 04 05 06 07   09")});

    const TDrawImportResult r = TDrawRecordFile::ImportRecords(*m_db, m_session.Lottery, file);
    // The six written lines are 1, 4, 5, 12, 14 and 16; blank and header lines count as neither
    // written nor skipped.
    EXPECT_EQ(r.Written, 6);
    EXPECT_EQ(r.Skipped, 5);
    EXPECT_EQ(r.Existing, 1);
    EXPECT_TRUE(r.Succeeded());
    // The existing draws and the lines that are no draws are counted apart, the lines by number.
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("开奖记录导入完毕，本次共成功导入 6 条记录！\r\n"
                                                 "另有 1 条记录已经存在，没有导入。\r\n"
                                                 "另有 5 行不是本玩法的开奖数据，没有导入（第 6、7、8、9、10 行）。"));

    EXPECT_EQ(Field(QStringLiteral("ResultA1"), 1, "2005001"), QStringLiteral("01 05 09 12 18 27 30"));
    EXPECT_EQ(Field(QStringLiteral("Bonus3"), 1, "2005001"), QStringLiteral("7"));
    EXPECT_EQ(Field(QStringLiteral("ResultA1"), 1, "2005002"), QStringLiteral("01 05 09 12 18 27 30"));
    EXPECT_EQ(Field(QStringLiteral("Sale"), 1, "2005002"), QStringLiteral("0"));
    EXPECT_EQ(Field(QStringLiteral("ResultA1"), 1, "2005008"), QString());
    EXPECT_EQ(Field(QStringLiteral("ResultA2"), 1, "2005008"), QString());
    EXPECT_EQ(Field(QStringLiteral("ResultA1"), 2, "2005001"), QStringLiteral("02 04 06 08 10"));
    EXPECT_EQ(Field(QStringLiteral("ResultA2"), 2, "2005001"), QString());
    EXPECT_EQ(Field(QStringLiteral("ResultA1"), 1, "2005003"), QStringLiteral("-"));
    // Lines without a known header go to the current lottery and keep their own dates.
    EXPECT_EQ(Field(QStringLiteral("ResultA2"), 1, "2005009"), QStringLiteral("09"));
    EXPECT_EQ(m_db->GetIssueEndTime(1, QStringLiteral("2005009")), OleDate::FromDate(QDate(2005, 1, 15)));
    EXPECT_EQ(m_db->GetIssueEndTime(1, QStringLiteral("2005010")), OleDate::FromDate(QDate(2005, 1, 17)));
}

TEST_F(DrawRecordFileTest, ImportWithoutSpecialNumbersLeavesThemOut)
{
    const QString file = WriteFile("in.txt", {QStringLiteral("[七乐彩]"),
                                              QStringLiteral("2005011  2005-01-19  01 02 03 04 05 06 07  99  10")});
    // The special field is still consumed, so 10 lands in Sale; 99 lies outside 1..30 but is not
    // checked, and nothing is stored for it.
    const TDrawImportResult r = TDrawRecordFile::ImportRecordsNoSpecial(*m_db, m_session.Lottery, file);
    EXPECT_EQ(r.Written, 1);
    EXPECT_EQ(Field(QStringLiteral("ResultA2"), 1, "2005011"), QStringLiteral("NULL"));
    EXPECT_EQ(Field(QStringLiteral("Sale"), 1, "2005011"), QStringLiteral("10"));
}

TEST_F(DrawRecordFileTest, ManyLinesThatAreNoDrawsAreNamedByTheFirstFew)
{
    QStringList lines;
    for (int i = 0; i < 7; ++i)
        lines << QStringLiteral("这一行不是开奖数据 %1").arg(i);
    lines << QStringLiteral("2005012  2005-01-21  01 02 03 04 05 06 07  08");
    const TDrawImportResult r = TDrawRecordFile::ImportRecords(*m_db, m_session.Lottery, WriteFile("in.txt", lines));
    EXPECT_EQ(r.Written, 1);
    EXPECT_EQ(r.Skipped, 7);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("开奖记录导入完毕，本次共成功导入 1 条记录！\r\n"
                                                 "另有 7 行不是本玩法的开奖数据，没有导入（第 1、2、3、4、5 行等）。"));
}

TEST_F(DrawRecordFileTest, FailuresAreReportedAndWriteNothing)
{
    // A missing file raises FileIO::EFileError instead of returning a result, and so does an
    // export into a folder that does not exist.
    EXPECT_THROW(TDrawRecordFile::ImportRecords(*m_db, m_session.Lottery, File("missing.txt")), FileIO::EFileError);
    EXPECT_THROW(TDrawRecordFile::ExportRecords(*m_db, m_session.Lottery, File("no/such/folder/r.txt")),
                 FileIO::EFileError);

    // The trigger aborts only the insert of issue 2005002, so the first line could be written on
    // its own.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON LotteryIssue WHEN NEW.Issue = '2005002' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString file = WriteFile("in.txt", {QStringLiteral("2005001  2005-01-01  01 02 03 04 05 06 07  08"),
                                              QStringLiteral("2005002  2005-01-03  01 02 03 04 05 06 07  08")});
    const QStringList before = IssueRows(1);
    // One refused insert undoes the whole import: Written is 0, the rows match the snapshot, and
    // the warning counts both lines as unwritable.
    const TDrawImportResult r = TDrawRecordFile::ImportRecords(*m_db, m_session.Lottery, file);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.Written, 0);
    EXPECT_EQ(IssueRows(1), before);
    ASSERT_FALSE(m_boxes.Messages().isEmpty());
    EXPECT_EQ(m_boxes.Messages().last().kind, TMsgKind::Warning);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("对不起，开奖记录导入失败，本次未导入任何记录！\r\n有 2 条记录无法写入彩票数据库。"));
}
