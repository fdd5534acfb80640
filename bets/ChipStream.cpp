/*
 * Keeps a bet file, a fixed header followed by records of one length, open for reading and
 * editing. TChipStreamBase reads through the original file until the first write, then copies it
 * into a temporary file beside it and does each later write there. Close writes the header and
 * commits that copy over the file, while Discard, or a destructor run during stack unwinding,
 * drops it and leaves the file as it was. TChipStream builds record-level append, delete, replace
 * and listing on top, keeping the header's total, record and compound counts in step through the
 * RecordSinglesCount, RecordToText and TextToRecord hooks, which TVqmChipStream fills in for lotto
 * number texts encoded in GBK.
 */
#include "ChipStream.h"

#include "BetExpand.h"
#include "CPBaseFunc.h"
#include "FileIO.h"
#include "LotteryRecords.h"
#include "StrConv.h"
#include "TextCodec.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace {

// Block size for copying the original into the working copy, 1 << 20 bytes (1 MiB), so a large
// file is never read whole.
constexpr qint64 kCopyBlock = 1 << 20;

// A record padded with blanks to the file's record length; a longer one is refused, never cut.
QByteArray FitRecord(const QByteArray &record, int length)
{
    // For example, a 5-byte record with length 8 gets three blanks, while a 9-byte one throws
    // before any header count changes.
    if (record.size() > length)
        throw FileIO::EFileError(QStringLiteral("投注记录长度 %1 超过文件的记录长度 %2").arg(record.size()).arg(length));
    return record.leftJustified(length, ' ');
}

} // namespace

// The message goes to UTF-8 through toStdString and comes back through fromStdString in Message,
// so the Chinese text survives what().
ERangeError::ERangeError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString ERangeError::Message() const
{
    return QString::fromStdString(what());
}

// Thrown by the TChipStream hooks that a subclass leaves unoverridden; the text names the hook.
EAbstractError::EAbstractError(const char *operation)
    : std::logic_error(std::string("abstract operation called: ") + operation)
{
}

// ---------------------------------------------------------------------------------------------

TChipStreamBase::TChipStreamBase(const QString &fileName)
    : TChipStreamBase(fileName, 0, {})
{
}

// The destructor compares m_uncaught with the current count to tell whether it runs during
// unwinding. Open runs here, so an unreadable or inconsistent file fails construction.
TChipStreamBase::TChipStreamBase(const QString &fileName, int defaultRecordLength, const TBetRecordLengths &lengths)
    : m_fileName(fileName)
    , m_defaultRecordLength(defaultRecordLength)
    , m_lengths(lengths)
    , m_uncaught(std::uncaught_exceptions())
{
    Open();
}

TChipStreamBase::~TChipStreamBase()
{
    // More uncaught exceptions than at construction means the stream dies while an exception
    // propagates, so half-done edits are dropped, not committed.
    if (std::uncaught_exceptions() > m_uncaught) {
        Discard();
        return;
    }
    try {
        Close();
    } catch (const FileIO::EFileError &) {
        Discard(); // the file keeps its previous content; callers that must know call Close()
    }
}

void TChipStreamBase::Open()
{
    // Counts are zeroed first, so a file created here or found empty is described by a header with
    // no records.
    InitHeader();
    // A missing file is created holding only the header, so the read-only open below can succeed.
    if (!QFileInfo::exists(m_fileName))
        FileIO::WriteBytesAtomic(m_fileName, m_header.Encode());
    m_source.setFileName(m_fileName);
    if (!m_source.open(QIODevice::ReadOnly))
        throw FileIO::EFileError(QStringLiteral("无法打开投注文件 %1：%2").arg(m_fileName, m_source.errorString()));
    // An empty file holds no bets (the program's work files are made empty); the header is written
    // with the first change.
    m_pos = kBetFileHeaderSize;
    if (m_source.size() == 0) {
        m_diskHeader = m_header;
        return;
    }
    const QByteArray head = m_source.read(kBetFileHeaderSize);
    if (head.size() != kBetFileHeaderSize)
        throw FileIO::EFileError(QStringLiteral("投注文件 %1 已损坏：文件头不完整").arg(m_fileName));
    // Both copies agree until an edit; Close compares them to decide whether anything must be
    // written.
    m_header = m_diskHeader = TBetFileHeader::Decode(head.constData());
    if (const QString fault = BetFileHeaderFault(m_fileName, m_header, m_source.size(), m_lengths); !fault.isEmpty())
        throw FileIO::EFileError(fault);
}

// When no default record length is given (0), RecordLength keeps the value it already had.
void TChipStreamBase::InitHeader()
{
    m_header.TotalCount = 0;
    m_header.RecordCount = 0;
    m_header.CompoundCount = 0;
    if (m_defaultRecordLength > 0)
        m_header.RecordLength = m_defaultRecordLength;
}

// Once a working copy exists it holds the latest bytes and the source is closed, so reads must
// follow it.
QFileDevice &TChipStreamBase::Current()
{
    return m_work ? static_cast<QFileDevice &>(*m_work) : m_source;
}

const QFileDevice &TChipStreamBase::Current() const
{
    return m_work ? static_cast<const QFileDevice &>(*m_work) : m_source;
}

// Creates the working copy on the first write: a QTemporaryFile in the same directory, named after
// the bet file with a random suffix. With KeepContent the whole source is copied in first; without
// it the copy starts empty. Afterwards the source is closed and every read and write uses the
// copy. Throws once the stream is closed.
QFileDevice &TChipStreamBase::Writable(bool keepContent)
{
    if (m_work)
        return *m_work;
    if (m_closed)
        throw FileIO::EFileError(QStringLiteral("投注文件 %1 已关闭").arg(m_fileName));
    const QFileInfo info(m_fileName);
    auto work = std::make_unique<QTemporaryFile>(info.absolutePath() + QLatin1Char('/') + info.fileName() +
                                                 QStringLiteral(".XXXXXX"));
    QString reason;
    if (!FileIO::OpenFile(*work, QIODevice::ReadWrite, reason))
        throw FileIO::EFileError(QStringLiteral("无法创建临时文件：%1").arg(reason));
    if (keepContent) {
        m_source.seek(0);
        while (!m_source.atEnd()) {
            const QByteArray block = m_source.read(kCopyBlock);
            // An empty block before atEnd is a read failure; its reason is captured for the throw
            // below.
            if (block.isEmpty())
                reason = m_source.errorString();
            if (block.isEmpty() || !FileIO::WriteAll(*work, block, reason))
                throw FileIO::EFileError(QStringLiteral("复制投注文件 %1 出错：%2").arg(m_fileName, reason));
        }
    }
    m_work = std::move(work);
    m_source.close();
    return *m_work;
}

qint64 TChipStreamBase::FileSize() const
{
    return Current().size();
}

// Reads exactly Bytes at m_pos and advances m_pos; a short read throws, so a caller never gets
// part of a record. Zero bytes reads nothing and leaves m_pos as it was.
QByteArray TChipStreamBase::ReadBytes(qint64 bytes)
{
    QFileDevice &f = Current();
    QByteArray data;
    if (bytes > 0) {
        data.resize(bytes);
        if (!f.seek(m_pos) || f.read(data.data(), bytes) != bytes)
            throw FileIO::EFileError(QStringLiteral("读取投注文件 %1 出错：超过文件末尾").arg(m_fileName));
    }
    m_pos += bytes;
    return data;
}

void TChipStreamBase::WriteBytes(const QByteArray &bytes)
{
    QFileDevice &f = Writable(true);
    QString reason;
    // errno is cleared so FailureText reports only a failure of this seek.
    errno = 0;
    if (!f.seek(m_pos)) // writes out what the device holds
        reason = FileIO::FailureText(errno, f);
    if (!reason.isEmpty() || !FileIO::WriteAll(f, bytes, reason))
        throw FileIO::EFileError(QStringLiteral("写入投注文件 %1 出错：%2").arg(m_fileName, reason));
    // m_pos moves past the written bytes, so successive calls write one after another, as the
    // header and body do in ReplaceAll.
    m_pos += bytes.size();
}

void TChipStreamBase::Truncate(qint64 size)
{
    // Truncating to zero needs none of the old content, so the working copy then starts empty
    // without copying.
    QFileDevice &f = Writable(size > 0);
    errno = 0;
    if (!f.resize(size))
        throw FileIO::EFileError(
            QStringLiteral("写入投注文件 %1 出错：%2").arg(m_fileName, FileIO::FailureText(errno, f)));
}

void TChipStreamBase::WriteHeader()
{
    // The header always sits at offset 0; afterwards m_pos lies just past it, at record 0.
    m_pos = 0;
    WriteBytes(m_header.Encode());
}

void TChipStreamBase::SeekRecord(qint64 index)
{
    // Index may equal RecordCount, the place just past the last record where an append goes; e.g.
    // with RecordLength 40, index 3 lies at kBetFileHeaderSize + 120.
    if (index < 0 || index > m_header.RecordCount)
        throw ERangeError(QStringLiteral("投注结果序号超过上限或下限！"));
    m_pos = kBetFileHeaderSize + index * m_header.RecordLength;
}

int TChipStreamBase::RecountRecords()
{
    // A file shorter than its header has no body, and a trailing partial record is not counted.
    const qint64 body = std::max<qint64>(FileSize() - kBetFileHeaderSize, 0);
    m_header.RecordCount = m_header.RecordLength > 0 ? static_cast<int>(body / m_header.RecordLength) : 0;
    return m_header.RecordCount;
}

void TChipStreamBase::Clear()
{
    Truncate(0);
    m_header.TotalCount = 0;
    m_header.RecordCount = 0;
    m_header.CompoundCount = 0;
    WriteHeader();
}

void TChipStreamBase::Close()
{
    if (m_closed)
        return;
    // With no working copy and an unchanged header there is nothing to commit.
    if (!m_work && m_header == m_diskHeader) {
        m_source.close();
        m_closed = true;
        return;
    }
    // WriteHeader goes through Writable, so even a header-only change gets a working copy before
    // CommitWorkCopy.
    WriteHeader();
    FileIO::CommitWorkCopy(*m_work, m_fileName);
    m_work.reset();
    m_diskHeader = m_header;
    m_closed = true;
}

void TChipStreamBase::Discard()
{
    // The header returns to the one on disk and the stream counts as closed, so any later write
    // throws.
    m_work.reset(); // removes the working copy
    m_source.close();
    m_header = m_diskHeader;
    m_closed = true;
}

// ---------------------------------------------------------------------------------------------

TChipStream::TChipStream(const QString &fileName)
    : TChipStream(fileName, {})
{
}

// Plain streams take records of 4 bytes when the header gives no length.
TChipStream::TChipStream(const QString &fileName, const TBetRecordLengths &lengths)
    : TChipStreamBase(fileName, 4, lengths)
{
}

qint64 TChipStream::RecordSinglesCount(const QByteArray &)
{
    throw EAbstractError("RecordSinglesCount");
}

QString TChipStream::RecordToText(const QByteArray &)
{
    throw EAbstractError("RecordToText");
}

QByteArray TChipStream::TextToRecord(const QString &)
{
    throw EAbstractError("TextToRecord");
}

// No check by default; TVqmChipStream validates each record here.
void TChipStream::CheckRecord(qint64, const char *)
{
}

// Reads Count records from index First as one block and splits it; m_pos ends just past the last
// record read, which DeleteRange relies on.
QList<QByteArray> TChipStream::ReadRecords(qint64 first, qint64 count)
{
    const int length = RecordLength();
    SetPosition(kBetFileHeaderSize + first * length);
    const QByteArray block = ReadBytes(count * length);
    QList<QByteArray> records;
    records.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        CheckRecord(first + i, block.constData() + i * length);
        records << block.mid(i * length, length);
    }
    return records;
}

void TChipStream::RecountIfUnfit()
{
    // The header is tested against the size it would have with its own record count. Only when
    // BetFileHeaderFault finds it inconsistent are TotalCount and CompoundCount rebuilt by
    // expanding every record.
    TBetFileHeader &h = MutableHeader();
    const qint64 size = kBetFileHeaderSize + h.Records() * h.RecordLength;
    if (BetFileHeaderFault(FileName(), h, size, Lengths()).isEmpty())
        return;
    qint64 total = 0;
    qint64 compounds = 0;
    for (const QByteArray &record : ReadRecords(0, h.Records())) {
        const qint64 singles = RecordSinglesCount(record);
        total += singles;
        compounds += singles > 1;
    }
    // The sum is checked against kMaxBetFileCount in 64 bits, before narrowing to the header's
    // 32-bit fields.
    if (total > kMaxBetFileCount)
        throw FileIO::EFileError(BetCountLimitText(total));
    h.TotalCount = static_cast<int32_t>(total);
    h.CompoundCount = static_cast<int32_t>(compounds);
}

qint64 TChipStream::AppendBet(const QString &text)
{
    // The record is padded and checked before any count changes. It goes at index RecordCount, and
    // the header is rewritten after each append.
    const QByteArray record = FitRecord(TextToRecord(text), RecordLength());
    const qint64 singles = RecordSinglesCount(record);
    SetPosition(kBetFileHeaderSize + qint64(RecordCount()) * RecordLength());
    WriteBytes(record);
    TBetFileHeader &h = MutableHeader();
    h.TotalCount += static_cast<int32_t>(singles);
    h.RecordCount += 1;
    if (singles > 1)
        h.CompoundCount += 1;
    WriteHeader();
    return singles;
}

qint64 TChipStream::DeleteRange(qint64 i, qint64 j)
{
    if (j < i)
        return 0;
    // SeekRecord checks I; J is checked on the next line.
    SeekRecord(i);
    if (j >= RecordCount())
        throw ERangeError(QStringLiteral("投注结果序号超过上限或下限！"));
    TBetFileHeader &h = MutableHeader();
    qint64 removed = 0;
    for (const QByteArray &record : ReadRecords(i, j - i + 1)) {
        const qint64 singles = RecordSinglesCount(record);
        removed += singles;
        if (singles > 1)
            h.CompoundCount -= 1;
    }
    // ReadRecords left m_pos just past record J, so this reads the tail. It must be read before
    // the write below overwrites it.
    const QByteArray tail = ReadBytes((RecordCount() - j - 1) * qint64(RecordLength()));
    SeekRecord(i);
    WriteBytes(tail);
    h.TotalCount -= static_cast<int32_t>(removed);
    h.RecordCount -= static_cast<int32_t>(j - i + 1);
    Truncate(kBetFileHeaderSize + qint64(h.RecordCount) * h.RecordLength);
    RecountIfUnfit();
    WriteHeader();
    return removed;
}

qint64 TChipStream::ReplaceRecord(qint64 i, const QString &text)
{
    if (i < 0 || i >= RecordCount())
        throw ERangeError(QStringLiteral("投注结果序号超过上限或下限！"));
    const QByteArray record = FitRecord(TextToRecord(text), RecordLength());
    const QByteArray old = ReadRecords(i, 1).first();
    const qint64 singles = RecordSinglesCount(record);
    const qint64 oldSingles = RecordSinglesCount(old);
    SeekRecord(i);
    WriteBytes(record);
    TBetFileHeader &h = MutableHeader();
    // Counts change by the difference: replacing a 1-bet record with a 6-bet one adds 5 to
    // TotalCount and 1 to CompoundCount.
    h.TotalCount += static_cast<int32_t>(singles - oldSingles);
    h.CompoundCount += int32_t(singles > 1) - int32_t(oldSingles > 1);
    RecountIfUnfit();
    WriteHeader();
    return singles;
}

// Appends to List without clearing it and returns the list's whole size, earlier entries included;
// numbered lines run "1=…" from 1.
int TChipStream::ToList(QStringList &list, bool numbered)
{
    const QList<QByteArray> records = ReadRecords(0, Header().Records());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString text = RecordToText(records[i]);
        list << (numbered ? QStringLiteral("%1=%2").arg(i + 1).arg(text) : text);
    }
    return static_cast<int>(list.size());
}

QString TChipStream::ToText(const QString &separator)
{
    QStringList lines;
    ToList(lines, false);
    // Lines are joined with CR LF, and for any other separator each CR LF is then replaced.
    QString text = TextCodec::JoinLinesCrLf(lines);
    if (separator != QLatin1String("\r\n"))
        text.replace(QLatin1String("\r\n"), separator);
    return text;
}

// With Total at 0 or more, the counts are set from it; with a negative Total the header's counts
// are kept. The body is built in memory and written once after the header. A record too long
// throws after the truncation, which so far touched only the working copy.
int TChipStream::ReplaceAll(const QList<QByteArray> &records, qint64 total)
{
    TBetFileHeader &h = MutableHeader();
    if (total >= 0) {
        h.TotalCount = static_cast<int32_t>(total);
        h.RecordCount = static_cast<int32_t>(records.size());
        h.CompoundCount = static_cast<int32_t>(total - records.size());
    }
    Truncate(0);
    WriteHeader();
    QByteArray body;
    body.reserve(records.size() * qsizetype(h.RecordLength));
    for (const QByteArray &r : records)
        body += FitRecord(r, h.RecordLength);
    WriteBytes(body);
    return h.RecordCount;
}

// ---------------------------------------------------------------------------------------------

TVqmChipStream::TVqmChipStream(const QString &fileName, const TLotteryInfo &lottery)
    : TChipStream(fileName, TBetRecordLengths::Of(lottery))
    , m_pick(lottery.CodeCountA)
{
}

// Decodes each record into its number codes, sized by CodeCountOf. A record whose codes cannot be
// read throws, naming the file, the record's number from 1 and its text.
TArrBinChipF TVqmChipStream::ReadAllRecords()
{
    const qint64 count = Header().Records();
    const int length = RecordLength();
    SetPosition(kBetFileHeaderSize);
    const QByteArray block = ReadBytes(count * length);
    TArrBinChipF bets(count);
    for (qint64 i = 0; i < count; ++i) {
        const char *record = block.constData() + i * length;
        CheckRecord(i, record);
        TByteArrayChip &bet = bets[i];
        bet.resize(TCPBaseFunc::CodeCountOf(record, length));
        if (TCPBaseFunc::ReadCodes(record, length, bet.data(), static_cast<int>(bet.size())) < 0) {
            const QString text = BetRecordText(record, length).trimmed();
            throw FileIO::EFileError(QStringLiteral("读取投注文件 %1 出错：").arg(FileName()) +
                                     BetFaultText(i + 1, QStringLiteral("注"), text, EConvertError(text).Message()));
        }
    }
    return bets;
}

// Throws whatever fault BetRecordFault finds in record Index, checked against the lottery's bet
// record lengths.
void TVqmChipStream::CheckRecord(qint64 index, const char *record)
{
    if (const QString fault = BetRecordFault(FileName(), index, record, RecordLength(), Lengths().Bets); !fault.isEmpty())
        throw FileIO::EFileError(fault);
}

// Single bets are counted from the record's trimmed text, with CodeCountA as the numbers per bet.
qint64 TVqmChipStream::RecordSinglesCount(const QByteArray &record)
{
    return TBetExpand::BetCount(RecordToText(record), m_pick);
}

QString TVqmChipStream::RecordToText(const QByteArray &record)
{
    return BetRecordText(record.constData(), static_cast<int>(record.size())).trimmed();
}

QByteArray TVqmChipStream::TextToRecord(const QString &text)
{
    return TextCodec::EncodeGbk(text.trimmed());
}

// Writes at the current position. Unlike FitRecord, a text too long for the record answers False
// instead of throwing, and nothing is written.
bool TVqmChipStream::WriteRecordText(QStringView text)
{
    const QByteArray bytes = TextCodec::EncodeGbk(text.toString());
    if (bytes.size() > RecordLength())
        return false;
    WriteBytes(bytes.leftJustified(RecordLength(), ' '));
    return true;
}

// Counts entries of A found anywhere in B, and a repeated entry of A counts each time; e.g. A =
// {1, 2, 2} and B = {2, 5} give 2.
int TVqmChipStream::CommonCount(const TByteArrayChip &a, const TByteArrayChip &b)
{
    int count = 0;
    for (uint8_t n : a)
        count += std::find(b.begin(), b.end(), n) != b.end();
    return count;
}

// Entries of A not found in B; with the example above, 3 − 2 = 1.
int TVqmChipStream::DifferCount(const TByteArrayChip &a, const TByteArrayChip &b)
{
    return static_cast<int>(a.size()) - CommonCount(a, b);
}
