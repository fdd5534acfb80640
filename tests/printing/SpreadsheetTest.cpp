#include "FileIO.h"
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

#include <functional>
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

    // An .xlsx of the bare parts the reader needs, its one sheet's XML as given.
    QString WriteSheetXml(const char *name, const QByteArray &sheetData)
    {
        const QString file = Path(name);
        int err = 0;
        zip_t *zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(zip, nullptr);
        if (!zip)
            return file;
        static const QByteArray workbook(
            "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
        static const QByteArray rels(
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
        m_parts = {workbook, rels,
                   "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"};
        const char *names[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml"};
        for (int i = 0; i < 3; ++i) {
            zip_source_t *src = zip_source_buffer(zip, m_parts[size_t(i)].constData(), zip_uint64_t(m_parts[size_t(i)].size()), 0);
            EXPECT_GE(zip_file_add(zip, names[i], src, ZIP_FL_OVERWRITE), 0);
        }
        EXPECT_EQ(zip_close(zip), 0);
        return file;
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
    std::vector<QByteArray> m_parts; // what the zip being written reads from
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

// Cells that take the next column without naming their place cost no markup: a sheet of them is
// refused at the format's last column, and at the cells a bet list holds, before it fills memory.
TEST_F(SpreadsheetTest, EndlessCellsAreRefused)
{
    const auto repeated = [](const QByteArray &item, int times) {
        QByteArray out;
        out.reserve(item.size() * times);
        for (int i = 0; i < times; ++i)
            out += item;
        return out;
    };
    const QByteArray firstRow = "<row r=\"1\"><c t=\"inlineStr\"><is><t>周一001->胜</t></is></c></row>";
    struct Case {
        const char *name;
        QByteArray sheet;
    } cases[] = {
        {"a row of 100,000 empty cells", "<row>" + repeated("<c/>", 100000) + "</row>"},
        {"a row of 100,000 empty inline strings",
         "<row>" + repeated("<c t=\"inlineStr\"><is><t></t></is></c>", 100000) + "</row>"},
        {"a cell placed after the last column", firstRow + "<row r=\"2\"><c r=\"XFD2\"/><c/></row>"},
        {"rows of eleven cells up to the cap",
         firstRow + repeated("<row>" + repeated("<c/>", 11) + "</row>", int(TSpreadsheet::MaxCells / 11) + 1)},
    };
    for (const Case &c : cases) {
        const QString file = WriteSheetXml("cells.xlsx", c.sheet);
        QString error;
        EXPECT_EQ(TSpreadsheet::Open(file, error), nullptr) << c.name;
        EXPECT_TRUE(error.contains(QStringLiteral("过大"))) << c.name << " " << error.toStdString();
    }
    // The last column itself, and the cells of a full bet list, are read.
    const QString file = WriteSheetXml(
        "full.xlsx", firstRow + "<row r=\"2\"><c r=\"XFD2\" t=\"inlineStr\"><is><t>x</t></is></c></row>" +
                         repeated("<row>" + repeated("<c/>", 9) + "</row>", TSpreadsheet::MaxRows - 2));
    QString error;
    const auto sheet = TSpreadsheet::Open(file, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(sheet->RowCount(), TSpreadsheet::MaxRows);
    EXPECT_EQ(sheet->Cell(1, 1).value_or(QString()), QStringLiteral("周一001->胜"));
    EXPECT_EQ(sheet->Cell(2, TSpreadsheet::MaxColumns).value_or(QString()), QStringLiteral("x"));
    EXPECT_FALSE(sheet->Cell(3, 1).has_value());
}

// A damaged .xls is refused before FreeXL reads it: the library trusts the lengths and chains the
// file gives and reads memory it never filled when they lie. Damages of the fixture's workbook:
// its stream lies in sectors 0-7 (bytes 512-4607), the FAT in sector 8, the directory in 9.
TEST_F(SpreadsheetTest, DamagedXlsIsRefused)
{
    const QByteArray good = FileIO::ReadBytes(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/jingcai/bets.xls"));
    ASSERT_EQ(good.size(), 5632);
    const auto put32 = [](QByteArray &d, qint64 at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
    };
    std::vector<Case> cases = {
        {"cut short", [](QByteArray &d) { d.truncate(3000); }},
        {"its FAT outside the file", [&](QByteArray &d) { put32(d, 0x4C, 50); }},
        {"a loop in the workbook's chain", [&](QByteArray &d) { put32(d, 4608 + 4 * 3, 1); }},
        {"a directory chained to itself", [&](QByteArray &d) { put32(d, 4608 + 4 * 9, 9); }},
        {"a workbook stream longer than its chain", [&](QByteArray &d) { put32(d, 5120 + 128 + 0x78, 8192); }},
        {"a sheet name longer than its record", [](QByteArray &d) { d[1431] = char(0xFF); }},
        {"a record longer than the stream", [](QByteArray &d) { d[1455] = d[1456] = char(0xFF); }},
    };
    // The samples a fuzzer made, each sending FreeXL (and iconv) reading beyond a record: one flags
    // byte of a number format turned to 0xFF; a shared string's flags turned to 0xCC.
    for (const char *sample : {"damaged.xls", "damaged_sst.xls"})
        cases.push_back({sample, [sample](QByteArray &d) {
                             d = FileIO::ReadBytes(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/jingcai/") +
                                                   QString::fromLatin1(sample));
                         }});
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        const QString file = WriteBytes("damaged.xls", bytes);
        QString error;
        EXPECT_EQ(TSpreadsheet::Open(file, error), nullptr) << c.name;
        EXPECT_TRUE(error.startsWith(QStringLiteral("文件“damaged.xls”已损坏，不是可以读取的Excel表格")))
            << c.name << " " << error.toStdString();
    }
}

} // namespace
