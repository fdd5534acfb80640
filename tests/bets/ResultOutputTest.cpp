// The output window's files besides the report: the information block, the settings sheet, the
// bets split into several files, and the worksheet (its layout, and the .xlsx read back).
#include "FileIO.h"
#include "ResultOutput.h"
#include "ResultSheet.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "WebHosts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

namespace {

// Shared bet details used by most cases: seven-number lottery name, issue, an eight-number
// compound and a time with single-digit day, hour and minute, so the zero padding of every date
// part is checked.
const TBetInfo kInfo = {QStringLiteral("七乐彩"), QStringLiteral("2024015"), QStringLiteral("01 02 03 04 05 06 07 08"),
                        QDateTime(QDate(2024, 2, 5), QTime(9, 7, 3))};

QStringList Numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 02 03 04 05 06 07").arg(i % 100, 2, 10, QLatin1Char('0'));
    return lines;
}

// The information block uses CRLF line ends, adds the issue suffix after the issue and ends with
// an empty line, so the settings text can follow directly after it.
TEST(ResultOutput, InformationBlockAndSettingsSheet)
{
    const QString info = TResultOutput::BetInfoText(kInfo);
    EXPECT_EQ(info, QStringLiteral("[投注结果信息]\r\n彩票名称：七乐彩\r\n彩票期号：2024015期\r\n"
                                   "投注复式：01 02 03 04 05 06 07 08\r\n投注时间: 2024-02-05 09:07:03\r\n\r\n"));

    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("CurChip.txt"));
    // The settings sheet starts out GBK-encoded; prepending must keep that encoding for the whole
    // file, which is why the bytes are compared against GBK-encoded text rather than read back as
    // text.
    FileIO::WriteTextGbk(sheet, QStringLiteral("[投注]\r\n彩票期号=2024015\r\n"));
    TResultOutput::PrependText(sheet, info);
    EXPECT_EQ(FileIO::ReadBytes(sheet), TextCodec::EncodeGbk(info + QStringLiteral("[投注]\r\n彩票期号=2024015\r\n")));
    // Nothing written by the settings: the block alone.
    const QString missing = dir.filePath(QStringLiteral("none.txt"));
    // Prepending to a file that does not exist creates it with only the block.
    TResultOutput::PrependText(missing, info);
    EXPECT_EQ(FileIO::ReadText(missing), info);
}

// Checks how the typed per-file answer becomes a count, and how split and batch file names are
// derived.
TEST(ResultOutput, SplitAnswersAndNames)
{
    struct Answer {
        QString text;
        int perFile;
    };
    // Only a whole number with nothing after it is taken: " 7" gives 7, but "7 ", "1.5", "abc" and
    // "" all fall back to 200, while "0" and "-5" pass through unchanged.
    const Answer answers[] = {{"100", 100}, {"abc", 200}, {"", 200}, {"0", 0}, {"-5", -5}, {" 7", 7}, {"7 ", 200}, {"1.5", 200}};
    for (const Answer &a : answers)
        EXPECT_EQ(TResultOutput::PerFileCount(a.text), a.perFile) << a.text.toStdString();

    // The proposed split name is built from the bet time.
    EXPECT_EQ(TResultOutput::SplitProposedName(kInfo.Time), QStringLiteral("vqm_2024025090703.txt"));

    struct Name {
        QString file;
        int batch;
        QString name;
    };
    // The batch number is padded to five digits, and a wider number such as 123456 is kept whole.
    // Only the last suffix of the file part counts as the extension, so dots in the folder
    // ("/d.v1") are ignored and a leading dot (".bets") is not an extension. A name without an
    // extension gets ".txt".
    const Name names[] = {
        {"/d/bets.txt", 1, "/d/bets_00001.txt"},
        {"/d/bets.TXT", 12, "/d/bets_00012.TXT"},
        {"/d/bets.txt.txt", 3, "/d/bets.txt_00003.txt"},
        {"/d/bets", 1, "/d/bets_00001.txt"},
        {"/d.v1/bets", 2, "/d.v1/bets_00002.txt"},
        {"/d/.bets", 1, "/d/.bets_00001.txt"},
        {"/d/bets.txt", 123456, "/d/bets_123456.txt"},
    };
    for (const Name &n : names)
        EXPECT_EQ(TResultOutput::SplitFileName(n.file, n.batch), n.name) << n.file.toStdString();
}

// Export names are the lottery name, the issue and a fixed suffix, and they skip any name already
// present by adding " (n)".
TEST(ResultOutput, ExportNamesNeverReplaceAFile)
{
    QTemporaryDir dir;
    const auto touch = [&](const QString &name) { QFile(dir.filePath(name)).open(QIODevice::WriteOnly); };
    const QString first = QStringLiteral("七乐彩2024015期投注结果");
    EXPECT_EQ(TResultOutput::ExportFileName(dir.path(), kInfo, QStringLiteral("xlsx")), dir.filePath(first + ".xlsx"));
    touch(first + ".xlsx");
    // With the plain name and " (2)" both taken, the next xlsx name is " (3)". Numbering is
    // counted per extension, so the txt name is still free.
    touch(first + " (2).xlsx");
    // The text report of the same bets is not in the way of the worksheet, nor the other way round.
    EXPECT_EQ(TResultOutput::ExportFileName(dir.path(), kInfo, QStringLiteral("txt")), dir.filePath(first + ".txt"));
    EXPECT_EQ(TResultOutput::ExportFileName(dir.path(), kInfo, QStringLiteral("xlsx")), dir.filePath(first + " (3).xlsx"));
    // A link that leads nowhere takes its name too: nothing is written through it.
    QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(first + ".txt"));
    // A dangling symbolic link still occupies its name, so the txt export moves on to " (2)".
    EXPECT_EQ(TResultOutput::ExportFileName(dir.path(), kInfo, QStringLiteral("txt")), dir.filePath(first + " (2).txt"));

    // A lottery or issue that would name another folder stays in this one.
    TBetInfo odd = kInfo;
    odd.LotteryName = QStringLiteral("../排列3");
    // Each "/" in the lottery name or issue becomes "_", so "../排列3" stays a plain file name
    // inside dir rather than a path to the parent folder.
    odd.Issue = QStringLiteral("2024/015");
    EXPECT_EQ(TResultOutput::ExportFileName(dir.path(), odd, QStringLiteral("txt")),
              dir.filePath(QStringLiteral(".._排列32024_015期投注结果.txt")));
}

// Each case writes its split files into a fresh temporary folder, so the file count check sees
// only that case's output.
TEST(ResultOutput, SplitIntoFiles)
{
    struct Case {
        const char *what;
        int lines;
        QString answer;
        QString name;
        QStringList files; // names relative to the folder
        QList<int> counts;
    };
    const Case cases[] = {
        {"fewer lines than one file", 30, "100", "b.txt", {"b_00001.txt"}, {30}},
        {"exact multiple", 200, "100", "b.txt", {"b_00001.txt", "b_00002.txt"}, {100, 100}},
        {"a remainder", 250, "100", "b.txt", {"b_00001.txt", "b_00002.txt", "b_00003.txt"}, {100, 100, 50}},
        {"not a number: 200 a file", 450, "abc", "b.txt", {"b_00001.txt", "b_00002.txt", "b_00003.txt"}, {200, 200, 50}},
        {"0: everything in one file", 250, "0", "b.txt", {"b_00001.txt"}, {250}},
        {"upper-case extension", 5, "2", "b.TXT", {"b_00001.TXT", "b_00002.TXT", "b_00003.TXT"}, {2, 2, 1}},
        {"no extension", 3, "2", "b", {"b_00001.txt", "b_00002.txt"}, {2, 1}},
        {"no bets: no file", 0, "100", "b.txt", {}, {}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QStringList lines = Numbered(c.lines);
        const QStringList written =
            TResultOutput::SplitIntoFiles(dir.filePath(c.name), lines, TResultOutput::PerFileCount(c.answer));
        QStringList expected;
        for (const QString &f : c.files)
            expected << dir.filePath(f);
        EXPECT_EQ(written, expected) << c.what;
        // The folder must hold exactly the returned files; with no bets, no empty file is written.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.files.size()) << c.what;
        qsizetype first = 0;
        for (qsizetype i = 0; i < written.size() && i < c.counts.size(); ++i) {
            const QStringList part = lines.mid(first, c.counts[i]);
            EXPECT_EQ(FileIO::ReadBytes(written[i]), TextCodec::EncodeGbk(TextCodec::JoinLinesCrLf(part))) << c.what;
            first += c.counts[i];
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST(ResultSheet, LayoutOfHeadTitleAndBets)
{
    // Three single bets, then two compound bets, with 7 positions. LastColumn is 7 + 1 = 8 because
    // of the serial column. RowCount is 7 head rows + 1 title row + 5 bet rows = 13.
    const TResultSheet sheet(kInfo, {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "03 04 05 06 07 08 09"},
                             {"01 02 03 04 05 06 07 08 09", "1(23)#5"}, 7);
    EXPECT_EQ(sheet.LastColumn(), 8);
    EXPECT_EQ(TResultSheet::ColumnLetter(sheet.LastColumn()), QStringLiteral("H"));
    EXPECT_EQ(sheet.RowCount(), 13);

    // The serial column is 6 wide; each position column is 5.
    const std::vector<TSheetColumn> columns = sheet.Columns();
    ASSERT_EQ(columns.size(), 8u);
    EXPECT_EQ(columns[0].Width, 6);
    for (size_t c = 1; c < columns.size(); ++c)
        EXPECT_EQ(columns[c].Width, 5);

    // The seven head rows are each one merged range. Only the first is filled; rows 4 and 6 (index
    // 4 and 6) are left blank as spacers.
    const std::vector<TSheetMerge> merges = sheet.Merges();
    ASSERT_EQ(merges.size(), 7u);
    EXPECT_EQ(merges[0].Text, TVqmResult::SourceLine());
    EXPECT_EQ(merges[0].Colour, 40);
    EXPECT_EQ(merges[1].Text, QStringLiteral("澜岳科技有限公司 "));
    EXPECT_EQ(merges[3].Text, QStringLiteral("彩票期号：七乐彩 第2024015期，投注复式：01 02 03 04 05 06 07 08"));
    EXPECT_EQ(merges[5].Text, QStringLiteral("投注时间：2024-02-05 09:07:03"));
    for (int i : {1, 2, 3, 4, 5, 6})
        EXPECT_EQ(merges[i].Colour, 0) << i;
    for (int i : {4, 6})
        EXPECT_TRUE(merges[i].Text.isEmpty()) << i;
    // How to reach the maker: only what is known, no placeholder.
    const TWebHosts saved = WebHosts();
    for (const QString &site : {QString(), QStringLiteral("www.example.test")}) {
        TWebHosts hosts;
        hosts.WebSite = site;
        SetWebHosts(hosts);
        EXPECT_EQ(sheet.Merges()[2].Text, site.isEmpty() ? QString() : QStringLiteral("网址：http://www.example.test/"));
    }
    SetWebHosts(saved);

    struct Expected {
        int row;
        double height;
        int colour;
        bool text;
        QVariantList cells;
    };
    const QVariant none;
    // The title row has no height set (0) and is not text-formatted; bet rows are 12 high and
    // text-formatted, so numbers such as "01" keep their leading zero. The serial number is an
    // integer. Stripes fall on the second, fourth, and so on row of each group: row 10 among the
    // singles and row 13 among the compounds.
    const Expected rows[] = {
        {8, 0, 40, false, {"序号", "第1位", "第2位", "第3位", "第4位", "第5位", "第6位", "第7位"}},
        {9, 12, 0, true, {qint64(1), "01", "02", "03", "04", "05", "06", "07"}},
        {10, 12, 34, true, {qint64(2), "02", "03", "04", "05", "06", "07", "08"}},
        {11, 12, 0, true, {qint64(3), "03", "04", "05", "06", "07", "08", "09"}},
        // Compound bets number on and stripe again from their first row; every number is kept.
        {12, 12, 0, true, {qint64(4), "01", "02", "03", "04", "05", "06", "07", "08", "09"}},
        {13, 12, 34, true, {qint64(5), "1", "23", "#", "5", none, none, none}},
    };
    for (const Expected &e : rows) {
        const TSheetRow row = sheet.Row(e.row);
        EXPECT_EQ(row.Row, e.row);
        EXPECT_EQ(row.Height, e.height) << e.row;
        EXPECT_EQ(row.Colour, e.colour) << e.row;
        EXPECT_EQ(row.TextFormat, e.text) << e.row;
        EXPECT_EQ(row.Cells, e.cells) << e.row;
    }
    // Palette indexes map to 0xRRGGBB values; these two are the ones the layout uses.
    EXPECT_EQ(TResultSheet::PaletteColour(34), 0xCCFFFFu);
    EXPECT_EQ(TResultSheet::PaletteColour(40), 0xFFCC99u);
}

TEST(ResultSheet, PositionTextsAndCommaSingles)
{
    struct Case {
        QString bet;
        QStringList texts;
    };
    // Spaces separate positions and "+" is dropped. "**" stays as one position. A run of digits
    // without separators gives one digit per position, brackets group digits into one position,
    // "#" stands alone, and commas keep empty positions.
    const Case cases[] = {
        {"01 02 03 04 05 06 07", {"01", "02", "03", "04", "05", "06", "07"}},
        {"01 02 03 04 05 06 + 07", {"01", "02", "03", "04", "05", "06", "07"}},
        {"01 ** 03", {"01", "**", "03"}},
        {"1(23)#5", {"1", "23", "#", "5"}},
        {"135,2,,4", {"135", "2", "", "4"}},
        {"12345", {"1", "2", "3", "4", "5"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TResultSheet::PositionTexts(c.bet), c.texts) << c.bet.toStdString();

    // Single bets in comma form are listed with the compound bets.
    const TResultSheet sheet(kInfo, {"1,2,3", "4,5,6"}, {"(12)3#"}, 3);
    EXPECT_EQ(sheet.Row(9).Cells, (QVariantList{qint64(1), "1", "2", "3"}));
    EXPECT_EQ(sheet.Row(10).Colour, 34);
    EXPECT_EQ(sheet.Row(11).Cells, (QVariantList{qint64(3), "12", "3", "#"}));
    EXPECT_EQ(sheet.Row(11).Colour, 0);
}

// A worksheet read back from its .xlsx: cell values by reference, merged ranges, row heights and
// the fill colour of each cell.
struct TReadSheet
{
    // Each map is keyed as found in the file: cell reference such as "B9", or row number for
    // heights.
    std::map<QString, QString> values;
    std::map<QString, QString> fills; // cell → "FFRRGGBB" of its solid fill
    std::map<int, double> heights;
    QStringList merges;
};

// Returns the whole entry, read in 64 KiB chunks; it returns empty when the entry is missing, and
// stops early if a read fails.
QByteArray ZipEntry(zip_t *zip, const char *name)
{
    zip_file_t *f = zip_fopen(zip, name, 0);
    if (!f)
        return QByteArray();
    QByteArray out;
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    zip_fclose(f);
    return out;
}

// Returns an empty result when the archive cannot be opened, so the later .at() lookups in the
// test fail loudly.
TReadSheet ReadXlsx(const QString &fileName)
{
    TReadSheet out;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return out;
    QStringList shared;
    // Every <t> element is collected in order, so the list index matches the shared-string index
    // used by cells of type "s".
    for (QXmlStreamReader x(ZipEntry(zip, "xl/sharedStrings.xml")); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"t")
            shared << x.readElementText();
    // Fills and the fill of each cell format.
    QStringList fills;
    QList<int> xfFill;
    {
        QXmlStreamReader x(ZipEntry(zip, "xl/styles.xml"));
        bool inXfs = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            // A fill without a foreground colour stays empty, keeping each fill's index aligned
            // with its fillId.
            if (t == QXmlStreamReader::StartElement && x.name() == u"fill")
                fills << QString();
            else if (t == QXmlStreamReader::StartElement && x.name() == u"fgColor" && !fills.isEmpty())
                fills.last() = x.attributes().value(QLatin1String("rgb")).toString();
            else if (t == QXmlStreamReader::StartElement && x.name() == u"cellXfs")
                inXfs = true;
            else if (t == QXmlStreamReader::EndElement && x.name() == u"cellXfs")
                inXfs = false;
            else if (t == QXmlStreamReader::StartElement && x.name() == u"xf" && inXfs)
                xfFill << x.attributes().value(QLatin1String("fillId")).toInt();
        }
    }
    QXmlStreamReader x(ZipEntry(zip, "xl/worksheets/sheet1.xml"));
    QString cell;
    QString type;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = x.attributes();
        if (x.name() == u"row" && a.hasAttribute(QLatin1String("ht"))) {
            out.heights[a.value(QLatin1String("r")).toInt()] = a.value(QLatin1String("ht")).toDouble();
        } else if (x.name() == u"c") {
            cell = a.value(QLatin1String("r")).toString();
            type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            // The checks skip styles or fills that are out of range, and fills with no colour, so
            // an unfilled cell has no entry at all.
            if (style < xfFill.size() && xfFill[style] < fills.size() && !fills[xfFill[style]].isEmpty())
                out.fills[cell] = fills[xfFill[style]];
        } else if (x.name() == u"v") {
            const QString v = x.readElementText();
            // The value goes to the last <c> seen. Shared strings are resolved through the list;
            // other types keep the raw text.
            out.values[cell] = type == u"s" ? shared.value(v.toInt()) : v;
        } else if (x.name() == u"t") {
            // Inline strings carry their text directly, without a <v>.
            out.values[cell] = x.readElementText();
        } else if (x.name() == u"mergeCell") {
            out.merges << a.value(QLatin1String("ref")).toString();
        }
    }
    zip_close(zip);
    return out;
}

TEST(ResultSheet, WrittenWorksheetReadsBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("投注结果.xlsx"));
    // Two single bets and one eight-number compound; the compound's eighth number spills past
    // column H into I11.
    const TResultSheet sheet(kInfo, {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08"}, {"01 02 03 04 05 06 07 08"}, 7);
    QString error;
    ASSERT_TRUE(sheet.Write(file, &error)) << error.toStdString();
    // A successful write leaves only the target file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("投注结果.xlsx")});

    const TReadSheet read = ReadXlsx(file);
    const std::map<QString, QString> expected = {
        {"A1", TVqmResult::SourceLine()},
        {"A2", "澜岳科技有限公司 "},
        {"A4", "彩票期号：七乐彩 第2024015期，投注复式：01 02 03 04 05 06 07 08"},
        {"A6", "投注时间：2024-02-05 09:07:03"},
        {"A8", "序号"}, {"B8", "第1位"}, {"H8", "第7位"},
        {"A9", "1"}, {"B9", "01"}, {"H9", "07"},
        {"A10", "2"}, {"B10", "02"}, {"H10", "08"},
        {"A11", "3"}, {"B11", "01"}, {"H11", "07"}, {"I11", "08"},
    };
    for (const auto &[ref, value] : expected) {
        const auto it = read.values.find(ref);
        ASSERT_NE(it, read.values.end()) << ref.toStdString();
        EXPECT_EQ(it->second, value) << ref.toStdString();
    }
    // The merged head ranges span A to H, the last column, and compound overflow does not widen
    // them.
    EXPECT_EQ(read.merges, (QStringList{"A1:H1", "A2:H2", "A3:H3", "A4:H4", "A5:H5", "A6:H6", "A7:H7"}));
    for (int r : {9, 10, 11})
        EXPECT_EQ(read.heights.at(r), 12) << r;
    // Fills read back as ARGB, so palette 0xFFCC99 appears as "FFFFCC99". The title row's colour
    // reaches every cell of the row, such as E8.
    EXPECT_EQ(read.fills.at(QStringLiteral("A1")), QStringLiteral("FFFFCC99"));
    EXPECT_EQ(read.fills.at(QStringLiteral("E8")), QStringLiteral("FFFFCC99"));
    EXPECT_EQ(read.fills.count(QStringLiteral("B9")), 0u);
    EXPECT_EQ(read.fills.at(QStringLiteral("H10")), QStringLiteral("FFCCFFFF"));
    EXPECT_EQ(read.fills.count(QStringLiteral("B11")), 0u);

    // A folder that cannot take the file: false with a reason, nothing left behind.
    EXPECT_FALSE(sheet.Write(dir.filePath(QStringLiteral("no/such.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
