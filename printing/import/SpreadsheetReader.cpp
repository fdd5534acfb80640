/*
 * Turns an .xls or .xlsx file into a TSpreadsheet of texts keyed by 1-based row and column. Open
 * checks the file's size and first eight bytes, then hands it to OpenXls or OpenXlsx. For .xls,
 * TCompoundFile walks the compound file's allocation tables, its directory and the workbook
 * stream's records in memory, and refuses a file that does not hold together before FreeXL reads
 * it by name. For .xlsx, libzip parts are read under a byte cap, and the first sheet's XML is
 * parsed against the shared strings. Both fill a TCellTable, and each failure returns null with a
 * message naming the file in error.
 */
#include "SpreadsheetReader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <vector>

namespace {

QString NotAWorkbook(const QString &fileName)
{
    return QStringLiteral("文件“%1”不是可以读取的Excel表格(*.xls;*.xlsx)。\n从网站保存的表格可能是网页，"
                          "请用Excel打开后另存为Excel工作簿再导入。")
        .arg(QFileInfo(fileName).fileName());
}

QString Damaged(const QString &fileName)
{
    return QStringLiteral("文件“%1”已损坏，不是可以读取的Excel表格(*.xls;*.xlsx)。").arg(QFileInfo(fileName).fileName());
}

QString TooLarge(const QString &fileName)
{
    return QStringLiteral("文件“%1”过大或行数过多，不是可以导入的投注表格。").arg(QFileInfo(fileName).fileName());
}

// Row goes in the high 32 bits and column in the low 32, so each pair gets its own key: row 3,
// column 2 gives (3 << 32) | 2.
quint64 Key(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

// Cells of one sheet held as texts; both readers fill one of these.
class TCellTable : public TSpreadsheet
{
public:
    // A missing cell and a cell whose text was empty both read as no value.
    std::optional<QString> Cell(int row, int column) const override
    {
        const auto it = m_cells.constFind(Key(row, column));
        if (it == m_cells.constEnd() || it->isEmpty())
            return std::nullopt;
        return *it;
    }
    // RowCount is the highest row number passed to Set, 1-based, not the number of rows that hold
    // text.
    int RowCount() const override { return m_rows; }

    // An empty text is kept as no cell: it reads the same and costs nothing.
    void Set(int row, int column, const QString &text)
    {
        if (!text.isEmpty())
            m_cells.insert(Key(row, column), text);
        // The row count grows even for an empty text, so a blank cell on the last row still counts
        // that row.
        m_rows = std::max(m_rows, row);
    }

private:
    QHash<quint64, QString> m_cells;
    int m_rows = 0;
};

// ---- the compound file of an .xls, checked before FreeXL reads it -------------------------------
// FreeXL trusts what the file says of itself (sector chains, record and text lengths) and reads
// memory it never filled when a damaged file lies; so the file is walked here first, and one that
// does not hold together is refused.

class TCompoundFile
{
public:
    // Only a reference is kept, so the byte array must outlive the object; in OpenXls the object
    // is a temporary inside the array's block.
    explicit TCompoundFile(const QByteArray &data)
        : m_data(data)
    {
    }

    // The workbook stream ("Workbook", or "Book" of older files), when the file holds together.
    std::optional<QByteArray> Workbook()
    {
        // Refuses a file shorter than one 512-byte header, or one whose fixed header fields differ
        // from the values this walker handles, including the 4096-byte mini-stream cutoff used
        // below.
        if (m_data.size() < 512 || U16(0x1C) != 0xFFFE || U16(0x20) != 6 || U32(0x38) != 4096)
            return std::nullopt;
        const quint32 major = U16(0x1A);
        const quint32 shift = U16(0x1E);
        // Only two pairings of version and shift are accepted: shift 9 gives 512-byte sectors and
        // shift 12 gives 4096-byte sectors.
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)))
            return std::nullopt;
        m_sectorSize = qint64(1) << shift;
        // Counts the whole sectors after the header. A 2048-byte file with 512-byte sectors gives
        // 2047 / 512 = 3, so ids 0 to 2 exist.
        m_sectors = (m_data.size() - 1) / m_sectorSize; // the header fills sector -1
        if (!ReadFat())
            return std::nullopt;
        // The directory is read as its whole chain and then split into 128-byte entries.
        const std::optional<QByteArray> directory = Chain(U32(0x30), m_fat, m_sectorSize, -1);
        if (!directory || directory->size() < 128)
            return std::nullopt;
        // The root entry holds the mini stream, where streams under 4096 bytes lie.
        const QByteArray root = directory->left(128);
        // The first entry must be of type 5, because its start and size locate the mini stream.
        if (quint8(root[0x42]) != 5)
            return std::nullopt;
        std::optional<QByteArray> workbook;
        // Entries are checked in order until the workbook is found. A malformed entry before it
        // refuses the whole file; entries after it are not looked at.
        for (qint64 at = 0; at + 128 <= directory->size(); at += 128) {
            const QByteArray entry = directory->mid(at, 128);
            const quint32 nameBytes = U16(entry, 0x40);
            const quint8 type = quint8(entry[0x42]);
            // Type 0 entries may hold anything. Every other entry needs an even name length of at
            // most 64 bytes.
            if (type > 5 || (type != 0 && (nameBytes > 64 || nameBytes % 2 != 0)))
                return std::nullopt;
            if (type != 2)
                continue;
            // The stored length counts a two-byte terminator, so "Workbook" is stored as 18 bytes,
            // giving 18 / 2 - 1 = 8 characters. The max with 2 turns a zero length into zero
            // characters.
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(entry.constData()),
                                                    qsizetype(std::max<quint32>(nameBytes, 2) / 2 - 1));
            if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) != 0 &&
                name.compare(QLatin1String("Book"), Qt::CaseInsensitive) != 0)
                continue;
            const qint64 size = U32(entry, 0x78);
            // Streams of 4096 bytes or more follow the FAT through file sectors. Smaller ones
            // follow the mini FAT through 64-byte pieces of the mini stream.
            if (size >= 4096) {
                workbook = Chain(U32(entry, 0x74), m_fat, m_sectorSize, size);
            } else {
                // The mini stream is itself a FAT chain, started and sized by the root entry.
                const std::optional<QByteArray> mini = Chain(U32(root, 0x74), m_fat, m_sectorSize, U32(root, 0x78));
                if (!mini || !ReadMiniFat())
                    return std::nullopt;
                workbook = Chain(U32(entry, 0x74), m_miniFat, 64, size, &*mini);
            }
            // A workbook entry whose chain is broken refuses the file; no later entry is tried.
            if (!workbook)
                return std::nullopt;
            break;
        }
        // The file is refused when it has no Workbook or Book stream, or when that stream's
        // records overrun.
        if (!workbook || !SoundRecords(*workbook))
            return std::nullopt;
        return workbook;
    }

private:
    static constexpr quint32 kEndOfChain = 0xFFFFFFFE;
    static constexpr quint32 kFree = 0xFFFFFFFF;

    // Little-endian reads that return 0xFFFFFFFF past the end instead of reading outside the
    // array. A short buffer therefore yields an out-of-range id or a failed comparison.
    static quint32 U16(const QByteArray &d, qint64 at)
    {
        return at + 2 <= d.size() ? quint32(quint8(d[at])) | quint32(quint8(d[at + 1])) << 8 : 0xFFFFFFFF;
    }
    static quint32 U32(const QByteArray &d, qint64 at)
    {
        return at + 4 <= d.size() ? U16(d, at) | U16(d, at + 2) << 16 : 0xFFFFFFFF;
    }
    quint32 U16(qint64 at) const { return U16(m_data, at); }
    quint32 U32(qint64 at) const { return U32(m_data, at); }
    // Sector N starts at (N + 1) times the sector size, because the header takes the place of one
    // sector. A sector past the end comes back short or empty.
    QByteArray Sector(quint32 id) const { return m_data.mid((qint64(id) + 1) * m_sectorSize, m_sectorSize); }

    // The FAT from the sectors the header and the DIFAT chain name, every one inside the file.
    bool ReadFat()
    {
        // The header's count of FAT sectors. Zero, or more sectors than the file holds, refuses
        // the file.
        const quint32 count = U32(0x2C);
        if (count == 0 || count > quint64(m_sectors))
            return false;
        std::vector<quint32> ids;
        // The header itself lists up to 109 FAT sector ids; any more come from the DIFAT chain.
        for (int i = 0; i < 109 && ids.size() < count; ++i)
            ids.push_back(U32(0x4C + 4 * i));
        quint32 next = U32(0x44);
        // Each DIFAT sector holds sectorSize / 4 - 1 ids, 127 for 512-byte sectors, and ends with
        // the id of the next DIFAT sector. A link outside the file, or more hops than the header's
        // DIFAT count, stops a loop.
        for (quint32 hops = 0; ids.size() < count; ++hops) {
            if (next >= m_sectors || hops > U32(0x48))
                return false;
            const QByteArray difat = Sector(next);
            const qint64 perSector = m_sectorSize / 4 - 1;
            for (qint64 i = 0; i < perSector && ids.size() < count; ++i)
                ids.push_back(U32(difat, 4 * i));
            next = U32(difat, 4 * perSector);
        }
        m_fat.clear();
        // Every FAT sector must lie wholly inside the file. Each one adds sectorSize / 4 entries,
        // 128 for 512-byte sectors.
        for (quint32 id : ids) {
            if (id >= m_sectors)
                return false;
            const QByteArray sector = Sector(id);
            if (sector.size() != m_sectorSize)
                return false;
            for (qint64 i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(U32(sector, 4 * i));
        }
        return true;
    }

    bool ReadMiniFat()
    {
        // The mini FAT is read once and kept; a second call returns the table already built.
        if (!m_miniFat.empty())
            return true;
        // The mini FAT is a FAT chain from the header's start, read to its end. A trailing partial
        // entry is dropped.
        const std::optional<QByteArray> bytes = Chain(U32(0x3C), m_fat, m_sectorSize, -1);
        if (!bytes)
            return false;
        for (qint64 i = 0; i + 4 <= bytes->size(); i += 4)
            m_miniFat.push_back(U32(*bytes, i));
        return true;
    }

    // The bytes of the chain from First (Size of them, or the whole chain for -1): every link inside
    // the table and the container, no loop, and long enough for Size. From the file's sectors, or
    // the mini stream's 64-byte sectors when Container is given.
    std::optional<QByteArray> Chain(quint32 first, const std::vector<quint32> &table, qint64 unit, qint64 size,
                                    const QByteArray *container = nullptr) const
    {
        // Ids are bounded by the units that exist: file sectors, or whole 64-byte pieces of the
        // container.
        const qint64 units = container ? container->size() / unit : m_sectors;
        QByteArray out;
        quint64 links = 0;
        // The next link is taken from the table only after the current id has passed the bound
        // checks.
        for (quint32 id = first; id != kEndOfChain; id = table[id]) {
            // More links than the table has entries means the chain loops, and it is refused.
            if (id >= quint64(units) || id >= table.size() || ++links > table.size())
                return std::nullopt;
            const QByteArray piece = container ? container->mid(qint64(id) * unit, unit) : Sector(id);
            // Only the piece that completes a known Size may be short. A short piece anywhere else
            // means the chain runs past the data.
            if (piece.size() != unit && !(size >= 0 && out.size() + piece.size() >= size))
                return std::nullopt;
            out += piece;
            if (size >= 0 && out.size() >= size)
                return out.left(size); // what follows is the chain's own business
        }
        // A chain that ends before Size bytes is refused. With Size -1, any length is accepted.
        if (size >= 0 && out.size() < size)
            return std::nullopt;
        return out;
    }

    // BIFF records, each inside the stream, from a BOF to the end; the texts of the records that
    // name sheets and cells fit their record.
    static bool SoundRecords(const QByteArray &stream)
    {
        // The stream must open with a record whose type's low byte is 0x09, the BOF form this
        // check accepts.
        if (stream.size() < 4 || (U16(stream, 0) & 0x00FF) != 0x09)
            return false;
        // Texts with a flags byte are BIFF8's (BOF 0x0809, version 0x0600).
        const bool biff8 = U16(stream, 0) == 0x0809 && U16(stream, 4) == 0x0600;
        struct TRecord
        {
            quint32 type;
            QByteArray body;
        };
        std::vector<TRecord> records;
        qint64 at = 0;
        // Splits the stream into records, each a 2-byte type, a 2-byte length and that many body
        // bytes. A record that runs past the end refuses the stream.
        while (at + 4 <= stream.size()) {
            const quint32 type = U16(stream, at);
            const qint64 length = U16(stream, at + 2);
            // A zero type with a zero length starts padding, which must be zero bytes all the way
            // to the end.
            if (type == 0 && length == 0) {
                // Padding to the end of the stream.
                for (qint64 i = at; i < stream.size(); ++i)
                    if (stream[i] != 0)
                        return false;
                break;
            }
            if (at + 4 + length > stream.size())
                return false;
            records.push_back({type, stream.mid(at + 4, length)});
            at += 4 + length;
        }
        // One to three leftover bytes, too few for a record header, refuse the stream. Ending
        // exactly at the stream's size, or at padding, passes.
        if (at + 4 > stream.size() && at != stream.size())
            return false;
        // Older streams pass on their record framing alone, since their texts have no flags byte
        // to check.
        if (!biff8)
            return true;
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].type == 0x00FC) {
                // The shared strings with the CONTINUE records that follow them.
                std::vector<QByteArray> parts{records[i].body};
                // CONTINUE records after the SST are gathered so its strings can cross record
                // boundaries. The same records then reach SoundText's default case and pass.
                for (size_t j = i + 1; j < records.size() && records[j].type == 0x003C; ++j)
                    parts.push_back(records[j].body);
                if (!SoundSharedStrings(parts))
                    return false;
            } else if (!SoundText(records[i].type, records[i].body)) {
                return false;
            }
        }
        return true;
    }

    // The shared strings (SST) as their count says: each text's header, characters (re-flagged at
    // every CONTINUE they run into), rich-text runs and phonetic block inside the records.
    static bool SoundSharedStrings(const std::vector<QByteArray> &parts)
    {
        // Part and At form the shared cursor: the record index and the offset inside that record.
        // Both take and the character loop move it.
        size_t part = 0;
        qint64 at = 0;
        // Takes N bytes whatever the record boundaries; False past the last record.
        const auto take = [&](qint64 n, QByteArray *out) {
            if (out)
                out->clear();
            while (n > 0) {
                if (part >= parts.size())
                    return false;
                const qint64 here = std::min<qint64>(n, parts[part].size() - at);
                if (out)
                    *out += parts[part].mid(at, here);
                at += here;
                n -= here;
                // The cursor moves to the next record only while more bytes are still wanted, so
                // after an exact fit At stays at the record's end.
                if (at == parts[part].size() && n > 0) {
                    ++part;
                    at = 0;
                }
            }
            return true;
        };
        QByteArray bytes;
        // The SST body opens with two 32-bit counts; the second sets how many strings are walked
        // below.
        if (!take(8, &bytes))
            return false;
        const quint32 count = U32(bytes, 4);
        for (quint32 k = 0; k < count; ++k) {
            // A string may begin in a new CONTINUE, where its header starts fresh with no flags
            // byte in front of it.
            if (part < parts.size() && at == parts[part].size()) {
                ++part;
                at = 0;
            }
            if (!take(3, &bytes))
                return false;
            qint64 chars = U16(bytes, 0);
            quint8 flags = quint8(bytes[2]);
            qint64 runs = 0;
            qint64 phonetic = 0;
            // Rich text adds a 2-byte run count, and phonetic data adds a 4-byte size. Each is
            // read only when its flag is set, and a header cut short refuses the strings.
            if ((flags & 0x08) && take(2, &bytes))
                runs = U16(bytes, 0);
            else if (flags & 0x08)
                return false;
            if ((flags & 0x04) && take(4, &bytes))
                phonetic = U32(bytes, 0);
            else if (flags & 0x04)
                return false;
            while (chars > 0) {
                if (part >= parts.size())
                    return false;
                if (at == parts[part].size()) {
                    // The characters go on in the next CONTINUE, which begins with their flags.
                    if (++part >= parts.size() || parts[part].isEmpty())
                        return false;
                    flags = quint8(parts[part][0]);
                    at = 1;
                }
                // Bit 0 of the flags picks two-byte or one-byte characters, and it may change at
                // each CONTINUE.
                const qint64 width = (flags & 1) ? 2 : 1;
                const qint64 here = std::min<qint64>(chars, (parts[part].size() - at) / width);
                // A record with no room for even one character would never advance, so it is
                // refused.
                if (here == 0)
                    return false;
                at += here * width;
                chars -= here;
            }
            // Each run takes 4 bytes, then the phonetic block takes its stated size; these bytes
            // are skipped without being read.
            if (!take(runs * 4 + phonetic, nullptr))
                return false;
        }
        return true;
    }

    // A BIFF8 text of Chars characters with its flags byte at At, its rich-text runs and its
    // phonetic block: all inside the record.
    static bool TextFits(const QByteArray &body, qint64 at, qint64 chars)
    {
        // The flags byte itself must lie inside the body.
        if (at >= body.size())
            return false;
        const quint8 flags = quint8(body[at]);
        qint64 end = at + 1;
        qint64 runs = 0;
        qint64 phonetic = 0;
        if (flags & 0x08) {
            // Past the body, U16 and U32 return 0xFFFFFFFF, which pushes End beyond the body so
            // the check fails.
            runs = U16(body, end);
            end += 2;
        }
        if (flags & 0x04) {
            phonetic = U32(body, end);
            end += 4;
        }
        // Example: a LABEL of 5 characters with flags 1 at offset 8 ends at 8 + 1 + 5 * 2 = 19, so
        // its body needs at least 19 bytes.
        end += chars * ((flags & 1) ? 2 : 1) + runs * 4 + phonetic;
        return end <= body.size();
    }
    static bool SoundText(quint32 type, const QByteArray &body)
    {
        // Only records that name sheets, hold a cell's own text or define a number format have
        // their text checked; every other record passes.
        switch (type) {
        case 0x0085: // BOUNDSHEET: offset, state, type, name (8-bit count)
            // The byte in front of the flags is the 8-bit character count.
            return body.size() >= 8 && TextFits(body, 7, quint8(body[6]));
        case 0x0204: // LABEL: cell, 16-bit count
            return body.size() >= 9 && TextFits(body, 8, U16(body, 6));
        case 0x041E: // FORMAT: index, 16-bit count
            return body.size() >= 5 && TextFits(body, 4, U16(body, 2));
        default:
            return true;
        }
    }

    const QByteArray &m_data;
    qint64 m_sectorSize = 512;
    qint64 m_sectors = 0;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
};

std::unique_ptr<TSpreadsheet> OpenXls(const QString &fileName, QString &error)
{
    {
        // The whole file is read and walked before FreeXL touches it. The block frees those bytes
        // before the sheet is read.
        QFile file(fileName);
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (!TCompoundFile(data).Workbook()) {
            error = Damaged(fileName);
            return nullptr;
        }
    }
    const void *handle = nullptr;
    // FreeXL opens the file again by its encoded name; a handle left by a failed open is closed.
    if (freexl_open(QFile::encodeName(fileName).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        error = NotAWorkbook(fileName);
        return nullptr;
    }
    // From here on, freexl_close closes the handle on every return.
    auto closer = std::unique_ptr<const void, int (*)(const void *)>(handle, freexl_close);
    unsigned int rows = 0;
    unsigned short columns = 0;
    // Only the first sheet, index 0, is read.
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        error = NotAWorkbook(fileName);
        return nullptr;
    }
    // The product is taken in 64 bits, so rows times columns cannot overflow before the cap is
    // compared.
    if (rows > unsigned(TSpreadsheet::MaxRows) || qint64(rows) * columns > TSpreadsheet::MaxCells) {
        error = TooLarge(fileName);
        return nullptr;
    }
    auto table = std::make_unique<TCellTable>();
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            // A cell FreeXL cannot return is skipped and left empty.
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                continue;
            QString text;
            switch (value.type) {
            case FREEXL_CELL_INT:
                text = QString::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                // Fifteen significant digits keep whole numbers whole: 3.0 gives "3" and 0.1 gives
                // "0.1".
                text = QString::number(value.value.double_value, 'g', 15);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            // Dates and times keep the text FreeXL gives them.
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(value.value.text_value);
                break;
            default:
                continue;
            }
            // FreeXL counts from 0 and the table from 1, so FreeXL's row 0, column 0 becomes cell
            // (1, 1).
            table->Set(int(r) + 1, int(c) + 1, text);
        }
    }
    return table;
}

// One part of the zip, refused above the cap whatever its header claims.
std::optional<QByteArray> ReadPart(zip_t *zip, const QString &name, bool &tooLarge)
{
    // Part names match without regard to case.
    const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) != 0)
        return std::nullopt;
    // The size the header states is checked first, when it has one. The bytes are counted again
    // while reading, since the header may state less than the part holds.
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
    // A read error ends the loop with a negative count, and the part is then not returned.
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        data.append(buffer, qsizetype(n));
        // The cap is checked after each 64 KiB block, so at most one block past the cap is held
        // before the part is refused.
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

// Only the first sheet element counts. Its attribute whose local name is id, whatever prefix it
// carries, names the relation; without one the result is empty.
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
        // Finds the Relationship with that Id and returns its Target as written; with no match the
        // result is empty.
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
    // Reading stops at the end tag that has the element's own name. Phonetic runs are counted by
    // depth, so no <t> inside any rPh is taken.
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
        // Strings keep the order of their si elements, so a cell's index is a position in this
        // list.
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
    // Letters build a base-26 number with A as 1, and lowercase letters count as capitals. The cap
    // check after each letter stops a long run of letters before it can overflow.
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (column > TSpreadsheet::MaxColumns)
            return false;
    }
    bool ok = false;
    // The rest must be a whole number: "A" alone or "12" alone gives false.
    row = ref.mid(i).toInt(&ok);
    return ok && column > 0 && row > 0;
}

bool ReadSheet(const QByteArray &data, const QStringList &strings, TCellTable &table, bool &tooLarge)
{
    QXmlStreamReader xml(data);
    int row = 0;
    int column = 0;
    qint64 cells = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // A row without r takes the number after the last row. Each row restarts its columns
            // at 0, so its first cell without a place is column 1.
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
            // A cell reference that does not parse refuses the whole sheet, and the failure is not
            // counted as too large.
            if (attrs.hasAttribute(QLatin1String("r")) && !ParseCellRef(attrs.value(QLatin1String("r")), r, c))
                return false;
            // A cell without its place takes the next column: no further than the format's last,
            // and no more cells than a bet list holds, however short their markup.
            if (r > TSpreadsheet::MaxRows || c > TSpreadsheet::MaxColumns || ++cells > TSpreadsheet::MaxCells) {
                tooLarge = true;
                return false;
            }
            // The cell's own place becomes the cursor, so a later cell without r follows it.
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
                    // Type s indexes the shared strings. A non-numeric or out-of-range index gives
                    // an empty text, which Set drops.
                    text = ok && index >= 0 && index < strings.size() ? strings[index] : QString();
                } else {
                    // Any other type stores the raw value text, with numbers as the file writes
                    // them.
                    text = value;
                }
            }
            table.Set(r, c, text);
        }
    }
    // Malformed XML fails the sheet even when some cells were already set.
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
    // zip_discard closes the archive without writing anything back, and it runs on every return.
    auto closer = std::unique_ptr<zip_t, void (*)(zip_t *)>(zip, [](zip_t *z) { zip_discard(z); });
    bool tooLarge = false;
    const auto fail = [&]() -> std::unique_ptr<TSpreadsheet> {
        // The message depends on whether any part was refused for its size.
        error = tooLarge ? TooLarge(fileName) : NotAWorkbook(fileName);
        return nullptr;
    };
    const std::optional<QByteArray> workbook = ReadPart(zip, QStringLiteral("xl/workbook.xml"), tooLarge);
    // Both parts are read before either is tested, so a too-large part in either one sets the
    // flag.
    const std::optional<QByteArray> rels = ReadPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), tooLarge);
    if (!workbook || !rels)
        return fail();
    QString target = RelationTarget(*rels, FirstSheetRelation(*workbook));
    if (target.isEmpty())
        return fail();
    // A target starting with "/" counts from the package root; any other counts from "xl/", so
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    QStringList strings;
    // A workbook without readable shared strings is still read, and its s cells come out empty.
    // Only a too-large part fails here.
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
        // The error shows only the file's name, not its path.
        error = QStringLiteral("无法打开文件“%1”。").arg(QFileInfo(fileName).fileName());
        return nullptr;
    }
    // The whole file is held to the same cap as a single zip part.
    if (file.size() > MaxPartBytes) {
        error = TooLarge(fileName);
        return nullptr;
    }
    // The first eight bytes choose the reader. The file is then closed, since each reader opens it
    // again by name.
    const QByteArray head = file.read(8);
    file.close();
    static const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head == ole2)
        return OpenXls(fileName, error);
    // Anything that matches neither signature gets the not-a-workbook message.
    if (head.startsWith("PK\x03\x04"))
        return OpenXlsx(fileName, error);
    error = NotAWorkbook(fileName);
    return nullptr;
}
