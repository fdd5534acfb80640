#include "SpreadsheetReader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

namespace {

QString NotAWorkbook(const QString &fileName)
{
    return QStringLiteral("文件“%1”不是可以读取的Excel表格(*.xls;*.xlsx)。\n从网站保存的表格可能是网页，"
                          "请用Excel打开后另存为Excel工作簿再导入。")
        .arg(QFileInfo(fileName).fileName());
}

QString TooLarge(const QString &fileName)
{
    return QStringLiteral("文件“%1”过大或行数过多，不是可以导入的投注表格。").arg(QFileInfo(fileName).fileName());
}

quint64 Key(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

// Cells of one sheet held as texts; both readers fill one of these.
class TCellTable : public TSpreadsheet
{
public:
    std::optional<QString> Cell(int row, int column) const override
    {
        const auto it = m_cells.constFind(Key(row, column));
        if (it == m_cells.constEnd() || it->isEmpty())
            return std::nullopt;
        return *it;
    }
    int RowCount() const override { return m_rows; }

    void Set(int row, int column, const QString &text)
    {
        m_cells.insert(Key(row, column), text);
        m_rows = std::max(m_rows, row);
    }

private:
    QHash<quint64, QString> m_cells;
    int m_rows = 0;
};

std::unique_ptr<TSpreadsheet> OpenXls(const QString &fileName, QString &error)
{
    const void *handle = nullptr;
    if (freexl_open(QFile::encodeName(fileName).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        error = NotAWorkbook(fileName);
        return nullptr;
    }
    auto closer = std::unique_ptr<const void, int (*)(const void *)>(handle, freexl_close);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        error = NotAWorkbook(fileName);
        return nullptr;
    }
    if (rows > unsigned(TSpreadsheet::MaxRows)) {
        error = TooLarge(fileName);
        return nullptr;
    }
    auto table = std::make_unique<TCellTable>();
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                continue;
            QString text;
            switch (value.type) {
            case FREEXL_CELL_INT:
                text = QString::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = QString::number(value.value.double_value, 'g', 15);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(value.value.text_value);
                break;
            default:
                continue;
            }
            table->Set(int(r) + 1, int(c) + 1, text);
        }
    }
    return table;
}

// One part of the zip, refused above the cap whatever its header claims.
std::optional<QByteArray> ReadPart(zip_t *zip, const QString &name, bool &tooLarge)
{
    const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) != 0)
        return std::nullopt;
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(TSpreadsheet::MaxPartBytes)) {
        tooLarge = true;
        return std::nullopt;
    }
    zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!file)
        return std::nullopt;
    QByteArray data;
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        data.append(buffer, qsizetype(n));
        if (data.size() > TSpreadsheet::MaxPartBytes) {
            tooLarge = true;
            zip_fclose(file);
            return std::nullopt;
        }
    }
    zip_fclose(file);
    if (n < 0)
        return std::nullopt;
    return data;
}

QString FirstSheetRelation(const QByteArray &workbook)
{
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == QLatin1String("id"))
                    return a.value().toString();
            }
            return QString();
        }
    }
    return QString();
}

QString RelationTarget(const QByteArray &rels, const QString &id)
{
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
            && xml.attributes().value(QLatin1String("Id")) == id)
            return xml.attributes().value(QLatin1String("Target")).toString();
    }
    return QString();
}

// The text of the element the reader stands on: every <t> inside it joined (rich-text runs),
// phonetic runs left out.
QString JoinedText(QXmlStreamReader &xml)
{
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

QStringList SharedStrings(const QByteArray &data)
{
    QStringList strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << JoinedText(xml);
    }
    return strings;
}

// "AB12" → row 12, column 28.
bool ParseCellRef(QStringView ref, int &row, int &column)
{
    column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (column > 16384)
            return false;
    }
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && column > 0 && row > 0;
}

bool ReadSheet(const QByteArray &data, const QStringList &strings, TCellTable &table, bool &tooLarge)
{
    QXmlStreamReader xml(data);
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? r : row + 1;
            column = 0;
            if (row > TSpreadsheet::MaxRows) {
                tooLarge = true;
                return false;
            }
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attrs = xml.attributes();
            int r = row;
            int c = column + 1;
            if (attrs.hasAttribute(QLatin1String("r")) && !ParseCellRef(attrs.value(QLatin1String("r")), r, c))
                return false;
            if (r > TSpreadsheet::MaxRows) {
                tooLarge = true;
                return false;
            }
            row = r;
            column = c;
            const QString type = attrs.value(QLatin1String("t")).toString();
            QString text;
            if (type == QLatin1String("inlineStr")) {
                text = JoinedText(xml);
            } else {
                QString value;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                        value = xml.readElementText();
                    else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                        break;
                }
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int index = value.toInt(&ok);
                    text = ok && index >= 0 && index < strings.size() ? strings[index] : QString();
                } else {
                    text = value;
                }
            }
            table.Set(r, c, text);
        }
    }
    return !xml.hasError();
}

std::unique_ptr<TSpreadsheet> OpenXlsx(const QString &fileName, QString &error)
{
    int zipError = 0;
    zip_t *zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &zipError);
    if (!zip) {
        error = NotAWorkbook(fileName);
        return nullptr;
    }
    auto closer = std::unique_ptr<zip_t, void (*)(zip_t *)>(zip, [](zip_t *z) { zip_discard(z); });
    bool tooLarge = false;
    const auto fail = [&]() -> std::unique_ptr<TSpreadsheet> {
        error = tooLarge ? TooLarge(fileName) : NotAWorkbook(fileName);
        return nullptr;
    };
    const std::optional<QByteArray> workbook = ReadPart(zip, QStringLiteral("xl/workbook.xml"), tooLarge);
    const std::optional<QByteArray> rels = ReadPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), tooLarge);
    if (!workbook || !rels)
        return fail();
    QString target = RelationTarget(*rels, FirstSheetRelation(*workbook));
    if (target.isEmpty())
        return fail();
    target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    QStringList strings;
    if (const std::optional<QByteArray> shared = ReadPart(zip, QStringLiteral("xl/sharedStrings.xml"), tooLarge))
        strings = SharedStrings(*shared);
    else if (tooLarge)
        return fail();
    const std::optional<QByteArray> sheet = ReadPart(zip, target, tooLarge);
    if (!sheet)
        return fail();
    auto table = std::make_unique<TCellTable>();
    if (!ReadSheet(*sheet, strings, *table, tooLarge))
        return fail();
    return table;
}

} // namespace

std::unique_ptr<TSpreadsheet> TSpreadsheet::Open(const QString &fileName, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法打开文件“%1”。").arg(QFileInfo(fileName).fileName());
        return nullptr;
    }
    if (file.size() > MaxPartBytes) {
        error = TooLarge(fileName);
        return nullptr;
    }
    const QByteArray head = file.read(8);
    file.close();
    static const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head == ole2)
        return OpenXls(fileName, error);
    if (head.startsWith("PK\x03\x04"))
        return OpenXlsx(fileName, error);
    error = NotAWorkbook(fileName);
    return nullptr;
}
