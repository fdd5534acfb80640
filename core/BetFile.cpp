#include "BetFile.h"

#include "FileIO.h"
#include "TextCodec.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

void TBetFileHeader::EncodeTo(char *out) const
{
    const int32_t fields[8] = {TotalCount, RecordCount, RecordLength, CompoundCount,
                               Reserved[0], Reserved[1], Reserved[2], Reserved[3]};
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<int32_t>(fields[i], out + 4 * i);
}

QByteArray TBetFileHeader::Encode() const
{
    QByteArray bytes(kBetFileHeaderSize, '\0');
    EncodeTo(bytes.data());
    return bytes;
}

TBetFileHeader TBetFileHeader::Decode(const char *bytes)
{
    TBetFileHeader h;
    h.TotalCount = qFromLittleEndian<int32_t>(bytes);
    h.RecordCount = qFromLittleEndian<int32_t>(bytes + 4);
    h.RecordLength = qFromLittleEndian<int32_t>(bytes + 8);
    h.CompoundCount = qFromLittleEndian<int32_t>(bytes + 12);
    for (int i = 0; i < 4; ++i)
        h.Reserved[i] = qFromLittleEndian<int32_t>(bytes + 16 + 4 * i);
    return h;
}

// ---------------------------------------------------------------------------------------------

TBetFileReader::TBetFileReader(int blockRecords, bool decode)
    : m_blockRecords(std::max(blockRecords, 1))
    , m_decode(decode)
{
}

bool TBetFileReader::Open(const QString &fileName)
{
    Close();
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = QStringLiteral("无法打开投注文件 %1：%2").arg(fileName, m_file.errorString());
        return false;
    }
    const QByteArray head = m_file.read(kBetFileHeaderSize);
    if (head.size() != kBetFileHeaderSize) {
        m_error = QStringLiteral("投注文件 %1 已损坏：文件头不完整").arg(fileName);
        m_file.close();
        return false;
    }
    m_header = TBetFileHeader::Decode(head.constData());
    const qint64 records = m_header.Records();
    if (records > 0 && (m_header.RecordLength <= 0 ||
                        m_file.size() - kBetFileHeaderSize < records * m_header.RecordLength)) {
        m_error = QStringLiteral("投注文件 %1 已损坏：记录不足 %2 条").arg(fileName).arg(records);
        m_file.close();
        return false;
    }
    return true;
}

void TBetFileReader::Close()
{
    m_file.close();
    m_header = TBetFileHeader();
    m_next = 0;
    m_error.clear();
}

bool TBetFileReader::NextBlock(TBetBlock &block)
{
    const qint64 left = m_header.Records() - m_next;
    if (!m_file.isOpen() || left <= 0)
        return false;
    const int count = static_cast<int>(std::min<qint64>(left, m_blockRecords));
    const int length = m_header.RecordLength;
    const qint64 bytes = qint64(count) * length;
    m_raw.resize(bytes);
    if (!m_file.seek(kBetFileHeaderSize + m_next * length) || m_file.read(m_raw.data(), bytes) != bytes) {
        m_error = QStringLiteral("读取投注文件 %1 出错：%2").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    if (m_decode) {
        m_bets.resize(count);
        m_valid.resize(count);
        for (int i = 0; i < count; ++i)
            m_valid[i] = TFastBet::Decode(m_raw.constData() + qsizetype(i) * length, length, m_bets[i]);
    }
    block.firstIndex = m_next;
    block.count = count;
    block.recordLength = length;
    block.raw = m_raw.constData();
    block.bets = m_decode ? m_bets.data() : nullptr;
    block.valid = m_decode ? m_valid.data() : nullptr;
    m_next += count;
    return true;
}

bool TBetFileReader::ReadRecord(qint64 index, QByteArray &record)
{
    const int length = m_header.RecordLength;
    if (!m_file.isOpen() || index < 0 || index >= m_header.Records()) {
        m_error = QStringLiteral("投注记录序号 %1 超出投注文件 %2 的记录范围").arg(index).arg(m_file.fileName());
        return false;
    }
    record.resize(length);
    if (!m_file.seek(kBetFileHeaderSize + index * length) || m_file.read(record.data(), length) != length) {
        m_error = QStringLiteral("读取投注文件 %1 出错：%2").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

TBetFileWriter::TBetFileWriter(const QString &fileName, int recordLength)
    : m_file(fileName)
    , m_recordLength(recordLength)
{
}

TBetFileWriter::~TBetFileWriter()
{
    Cancel();
}

bool TBetFileWriter::Open()
{
    if (m_recordLength < 0) {
        m_error = QStringLiteral("投注记录长度无效：%1").arg(m_recordLength);
        return false;
    }
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("无法创建投注文件 %1：%2").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    m_open = true;
    m_failed = false;
    m_records = m_total = m_compounds = 0;
    // One block allocated once; records are copied in and the block written when full.
    m_buffer = QByteArray(std::max<qsizetype>(kBetFileWriteBlock, kBetFileHeaderSize) + m_recordLength, '\0');
    m_used = kBetFileHeaderSize; // the header is written last, with the counts
    return true;
}

void TBetFileWriter::AppendRecords(const char *records, qint64 count, qint64 singles, qint64 compounds)
{
    qint64 bytes = count * m_recordLength;
    while (bytes > 0) {
        // A flush may fall in the middle of a record: the file is one stream of bytes.
        const qint64 n = std::min<qint64>(bytes, m_buffer.size() - m_used);
        memcpy(m_buffer.data() + m_used, records, size_t(n));
        m_used += n;
        records += n;
        bytes -= n;
        if (m_used >= kBetFileWriteBlock)
            Flush();
    }
    m_records += count;
    AddCounts(singles, compounds);
}

bool TBetFileWriter::AppendText(QStringView text, qint64 singles)
{
    QByteArray bytes = TextCodec::EncodeGbk(text.toString());
    if (bytes.size() > m_recordLength)
        return false;
    bytes.append(m_recordLength - bytes.size(), ' ');
    AppendRecord(bytes.constData(), singles);
    return true;
}

bool TBetFileWriter::AppendBet(const uint8_t *numbers, int count)
{
    char record[3 * 256];
    const int textLength = count > 0 ? 3 * count - 1 : 0;
    if (textLength > m_recordLength || count > 256)
        return false;
    for (int i = 0; i < count; ++i) {
        record[3 * i] = static_cast<char>('0' + numbers[i] / 10 % 10);
        record[3 * i + 1] = static_cast<char>('0' + numbers[i] % 10);
        record[3 * i + 2] = ' ';
    }
    std::fill(record + textLength, record + m_recordLength, ' ');
    AppendRecord(record, 1);
    return true;
}

bool TBetFileWriter::Flush()
{
    const qsizetype used = m_used;
    m_used = 0;
    if (m_failed)
        return false;
    if (m_file.write(m_buffer.constData(), used) != used) {
        m_error = QStringLiteral("写入投注文件 %1 出错：%2").arg(m_file.fileName(), m_file.errorString());
        m_failed = true;
    }
    return !m_failed;
}

bool TBetFileWriter::Commit()
{
    if (!m_open)
        return false;
    if (m_total > kMaxBetFileCount || m_records > kMaxBetFileCount) {
        m_error = BetCountLimitText(m_total);
        Cancel();
        return false;
    }
    TBetFileHeader header = m_header;
    header.TotalCount = static_cast<int32_t>(m_total);
    header.RecordCount = static_cast<int32_t>(m_records);
    header.RecordLength = m_recordLength;
    header.CompoundCount = static_cast<int32_t>(m_compounds);
    bool ok = Flush();
    if (ok && (!m_file.seek(0) || m_file.write(header.Encode()) != kBetFileHeaderSize)) {
        m_error = QStringLiteral("写入投注文件 %1 出错：%2").arg(m_file.fileName(), m_file.errorString());
        ok = false;
    }
    if (!ok) {
        Cancel();
        return false;
    }
    m_open = false;
    try {
        FileIO::CommitSaveFile(m_file);
    } catch (const FileIO::EFileError &e) {
        m_error = e.Message();
        return false;
    }
    return true;
}

void TBetFileWriter::Cancel()
{
    if (!m_open)
        return;
    m_open = false;
    m_buffer.clear();
    m_used = 0;
    m_file.cancelWriting();
    m_file.commit(); // discards the temporary file; the target stays as it was
}

// ---------------------------------------------------------------------------------------------

QString BetRecordText(const char *record, int length)
{
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(record[i]) >= 0x80)
            return TextCodec::DecodeGbk(QByteArray(record, length));
    return QString::fromLatin1(record, length);
}

QString BetCountLimitText(qint64 count)
{
    return QStringLiteral("投注数量 %1 注超过投注文件的上限 %2 注，文件未保存！").arg(count).arg(kMaxBetFileCount);
}
