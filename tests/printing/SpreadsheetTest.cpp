#include "JcOptionText.h"
#include "MatchBetFiles.h"
#include "SpreadsheetReader.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <vector>

namespace {

using JcOptionText::EJcSheetError;

class PinnedToday
{
public:
    explicit PinnedToday(QDate day) { JcOptionText::SetTodayFunc([day] { return day; }); }
    ~PinnedToday() { JcOptionText::SetTodayFunc({}); }
};

// The rows of tests/fixtures/jingcai/bets.xls (see make_bets_xls.py there).
const char *const Rows[][4] = {
    {"选项", "金额", "注数", "过关"},
    {"周一001->胜,平;周二002->负", "4", "2", "2串1"},
    {"周二002->让胜,让负", "2", "1", "单关"},
    {"周三003->平/胜;周日004->2:1,胜其它", "4", "2", " 2串1 "},
};

// Today is Sunday 20 December 2026.
const QStringList ExpectedLines = {
    QStringLiteral("SPF|261221001=3/1,261222002=0|2*1|1"),
    QStringLiteral("RSP|261222002=3/0|1*1|1"),
    QStringLiteral("ZHH|261223003-BQC=13,261220004-CBF=21/90|2*1|1"),
};

class SpreadsheetTest : public ::testing::Test
{
protected:
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // An .xlsx of Rows; the first cell goes in as rich text of two runs, as the site styles it.
    QString WriteXlsx(const char *name, const std::vector<std::vector<const char *>> &extraRows = {})
    {
        const QByteArray file = QFile::encodeName(Path(name));
        lxw_workbook *book = workbook_new(file.constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "投注");
        lxw_format *bold = workbook_add_format(book);
        format_set_bold(bold);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                if (r == 1 && c == 0) {
                    lxw_rich_string_tuple a = {bold, const_cast<char *>("周一001->")};
                    lxw_rich_string_tuple b = {nullptr, const_cast<char *>("胜,平;周二002->负")};
                    lxw_rich_string_tuple *runs[] = {&a, &b, nullptr};
                    worksheet_write_rich_string(sheet, r, c, runs, nullptr);
                } else {
                    worksheet_write_string(sheet, r, c, Rows[r][c], nullptr);
                }
            }
        }
        for (size_t i = 0; i < extraRows.size(); ++i)
            for (size_t c = 0; c < extraRows[i].size(); ++c)
                worksheet_write_string(sheet, lxw_row_t(4 + i), lxw_col_t(c), extraRows[i][c], nullptr);
        // A row after an empty first cell is not read.
        worksheet_write_string(sheet, lxw_row_t(6 + extraRows.size()), 0, "周一009->胜", nullptr);
        worksheet_write_string(workbook_add_worksheet(book, "其它"), 0, 0, "not read", nullptr);
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
        return Path(name);
    }

    QString WriteBytes(const char *name, const QByteArray &bytes)
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Path(name);
    }

    QString SheetMessage(const QString &file)
    {
        QStringList lines{QStringLiteral("kept")};
        try {
            JcOptionText::ReadJcSpreadsheet(file, lines);
        } catch (const EJcSheetError &e) {
            EXPECT_EQ(lines, QStringList{QStringLiteral("kept")}) << "nothing is handed over";
            return e.Message();
        }
        ADD_FAILURE() << "no message for " << file.toStdString();
        return QString();
    }

    QTemporaryDir m_dir;
    PinnedToday m_today{QDate(2026, 12, 20)};
};

TEST_F(SpreadsheetTest, XlsAndXlsxGiveTheSameLines)
{
    const QString xls = QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/jingcai/bets.xls");
    for (const QString &file : {xls, WriteXlsx("bets.xlsx")}) {
        QStringList lines;
        JcOptionText::ReadJcSpreadsheet(file, lines);
        EXPECT_EQ(lines, ExpectedLines) << file.toStdString();

        QStringList multiples;
        QStringList singles{QStringLiteral("old")};
        ASSERT_TRUE(MatchBetFiles::ReadJczqFile(file, multiples, 0, 2, singles));
        EXPECT_EQ(multiples, ExpectedLines);
        EXPECT_TRUE(singles.isEmpty());
    }

    QString error;
    const auto sheet = TSpreadsheet::Open(xls, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(sheet->Cell(2, 2).value_or(QString()).toStdString(), "4");
    EXPECT_FALSE(sheet->Cell(5, 1).has_value()) << "an empty cell is recognisable";
    EXPECT_FALSE(sheet->Cell(2, 9).has_value());
}

TEST_F(SpreadsheetTest, RowMixingTwoPlaysInOneMatchIsRefusedNamingTheRow)
{
    const QString file = WriteXlsx("mixed.xlsx", {{"周一001->胜,让平", "", "", "2串1"}});
    const QString message = SheetMessage(file);
    EXPECT_TRUE(message.startsWith(QStringLiteral("第5行"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("周一001->胜,让平"))) << message.toStdString();
}

TEST_F(SpreadsheetTest, FilesThatAreNoWorkbookGiveTheMessage)
{
    const QString html = WriteBytes("page.xls", QByteArrayLiteral("<html><body><table><tr><td>周一001->胜</td></tr>"
                                                                  "</table></body></html>"));
    const QString noise = WriteBytes("noise.xlsx", QByteArray(100, 'x'));
    const QString brokenZip = WriteBytes("broken.xlsx", QByteArrayLiteral("PK\x03\x04 broken"));
    for (const QString &file : {html, noise, brokenZip}) {
        const QString message = SheetMessage(file);
        EXPECT_TRUE(message.contains(QStringLiteral("不是可以读取的Excel表格"))) << file.toStdString();
    }
}

TEST_F(SpreadsheetTest, OversizedEntryGivesTheMessage)
{
    // A workbook part that unpacks beyond the cap (it packs to a few dozen kilobytes).
    const QString file = Path("bomb.xlsx");
    int err = 0;
    zip_t *zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(zip, nullptr);
    static QByteArray huge(TSpreadsheet::MaxPartBytes + 1, ' ');
    zip_source_t *src = zip_source_buffer(zip, huge.constData(), zip_uint64_t(huge.size()), 0);
    ASSERT_GE(zip_file_add(zip, "xl/workbook.xml", src, ZIP_FL_OVERWRITE), 0);
    zip_set_file_compression(zip, 0, ZIP_CM_DEFLATE, 1);
    ASSERT_EQ(zip_close(zip), 0);
    ASSERT_LT(QFileInfo(file).size(), 1024 * 1024);
    EXPECT_TRUE(SheetMessage(file).contains(QStringLiteral("过大"))) << "entry over the cap";
}

} // namespace
