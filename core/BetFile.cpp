#include "BetFile.h"


#include "FileIO.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <type_traits>
#include <utility>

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

TBetRecordLengths TBetRecordLengths::OfZones(int pickA, int numbersA, int pickB, int numbersB)
{
    TBetRecordLengths lengths;
    if (pickA > 0)
        lengths.Min = 3 * pickA - 1 + (pickB > 0 ? 2 + 3 * pickB - 1 : 0);
    if (numbersA >= pickA && numbersA > 0 && (pickB <= 0 || numbersB >= pickB)) {
        lengths.Max = std::min(lengths.Max, 3 * numbersA - 1 + (pickB > 0 ? 3 + 3 * numbersB - 1 : 0));
        if (pickA > 0) {
            const int n = (lengths.Max + 1) / 3;
            int64_t singles = TShareFunc::CombinationCount(n, pickA, 0); // −1 past 64 bits
            if (pickB > 0 && singles >= 0 && singles < kMaxBetFileCount)
                singles *= n;
            if (singles >= 0 && singles < kMaxBetFileCount)
                lengths.MaxSingles = std::max<int64_t>(singles, 1);
        }
    }
    lengths.Min = std::min(lengths.Min, lengths.Max);
    lengths.Bets = TBetTextRule::Shape(std::max(pickA, 0), pickB);
    return lengths;
}

namespace {

// The numbers of a zone from Min to Max, 0 when they are not known.
int ZoneNumbers(int min, int max)
{
    return max >= min && max > 0 ? max - min + 1 : 0;
}

// Lengths with the bets' numbers in their zones' ranges, where those are known.
TBetRecordLengths WithRanges(TBetRecordLengths lengths, int minA, int maxA, int minB, int maxB)
{
    TBetTextRule &bets = lengths.Bets;
    if (ZoneNumbers(minA, maxA) > 0) {
        bets.Min = minA;
        bets.Max = maxA;
    }
    if (ZoneNumbers(minB, maxB) > 0) {
        bets.BackMin = minB;
        bets.BackMax = maxB;
    }
    return lengths;
}

} // namespace

TBetRecordLengths TBetRecordLengths::Of(const TLotteryInfo &lottery)
{
    const TLotBaseRule &a = lottery.RuleA;
    const TLotBaseRule &b = lottery.RuleB;
    const int pickA = lottery.CodeCountA > 0 ? lottery.CodeCountA : a.CodeCount;
    // Without the numbers of a bet the lottery is not known: a second zone may follow.
    return WithRanges(OfZones(pickA, ZoneNumbers(a.CodeMin, a.CodeMax), pickA > 0 ? lottery.CodeCountB : -1,
                              ZoneNumbers(b.CodeMin, b.CodeMax)),
                      a.CodeMin, a.CodeMax, b.CodeMin, b.CodeMax);
}

TBetRecordLengths TBetRecordLengths::Of(const TBetTextRule &rule)
{
    return WithRanges(OfZones(rule.Pick, ZoneNumbers(rule.Min, rule.Max), rule.BackPick,
                              ZoneNumbers(rule.BackMin, rule.BackMax)),
                      rule.Min, rule.Max, rule.BackMin, rule.BackMax);
}

namespace {

// Whether the header's counts can be those of its records. Without records the total is 0, or the
// result of a failed bet run written into both counts (the compound count is what a rewrite that
// emptied the file kept of the old header). With records every record stands for one single bet at
// least: a header without compound records counts one a record (as the writers of single bets and
// the Windows programs write it, compound records included), and each compound record counted
// stands for one more at least (a stream that replaces every record writes the total less the
// records there, which may exceed them), and for no more than a record of the lottery can.
bool CountsFit(const TBetFileHeader &header, const TBetRecordLengths &lengths)
{
    const qint64 records = header.Records();
    const qint64 total = header.TotalCount;
    const qint64 compounds = header.CompoundCount;
    if (records == 0)
        return total == 0 || (total < 0 && total == header.RecordCount);
    if (compounds <= 0)
        return compounds == 0 && total == records;
    const qint64 most = compounds <= records ? records - compounds + compounds * lengths.MaxSingles
                                             : records * lengths.MaxSingles;
    return total >= records + compounds && total <= most;
}

} // namespace

QString BetFileHeaderFault(const QString &fileName, const TBetFileHeader &header, qint64 fileSize,
                           const TBetRecordLengths &lengths)
{
    const qint64 records = header.Records();
    const int length = header.RecordLength;
    QString fault;
    if (length < 0 || length > lengths.Max || (records > 0 && length < std::max(lengths.Min, 1)))
        fault = QStringLiteral("记录长度 %1 不是投注记录的长度（%2–%3）").arg(length).arg(lengths.Min).arg(lengths.Max);
    else if (fileSize - kBetFileHeaderSize != records * length)
        fault = QStringLiteral("文件头记载 %1 条 %2 字节的记录，文件却有 %3 字节").arg(records).arg(length).arg(fileSize);
    else if (!CountsFit(header, lengths))
        fault = header.CompoundCount == 0 || records == 0
                    ? QStringLiteral("文件头记载的注数 %1 与 %2 条记录不符").arg(header.TotalCount).arg(records)
                    : QStringLiteral("文件头记载的注数 %1 与 %2 条记录（复式 %3 条）不符")
                          .arg(header.TotalCount)
                          .arg(records)
                          .arg(header.CompoundCount);
    return fault.isEmpty() ? fault : QStringLiteral("投注文件 %1 已损坏：%2").arg(fileName, fault);
}

// ---------------------------------------------------------------------------------------------

namespace {

QString ReadFailedText(const QFile &file)
{
    return QStringLiteral("读取投注文件 %1 出错：%2").arg(file.fileName(), file.errorString());
}

} // namespace

TBetFileReader::TBetFileReader(int blockRecords, bool decode)
    : m_blockRecords(std::max(blockRecords, 1))
    , m_decode(decode)
{
}

TBetRecordCheck TBetRecordCheck::For(const QString &fileName, const TBetTextRule &rule, int length)
{
    TBetRecordCheck check{fileName, rule};
    check.pick = std::max(rule.Pick, 1);
    const int words = (length + 7) / 8;
    if (rule.BackPick > 0 || length < 8 || words > kMaxBlankWords)
        return check; // every record read in full
    // Numbers past 63 are no bits of the quick reading, which reads 1..60 only.
    const int low = std::max(rule.Min, 1);
    const int high = std::min(rule.Max, 63);
    const uint64_t taken = low > high ? 0 : (~uint64_t(0) >> (63 - high)) & (~uint64_t(0) << low);
    check.outside = ~taken;
    check.pairs = TFastBet::PairsWithin(low, high);
    check.blankWords = words;
    for (int i = 0; i < words; ++i) {
        const int at = std::min(8 * i, length - 8); // the last word ends with the record
        check.wordAt[size_t(i)] = uint16_t(at);
        for (int byte = 0; byte < 8; ++byte) {
            if ((at + byte) % 3 != 2)
                continue;
            check.blankMask[size_t(i)] |= uint64_t(0xff) << (8 * byte);
            check.blanks[size_t(i)] |= uint64_t(' ') << (8 * byte);
        }
    }
    // A period of whole words and whole records: Length / gcd(Length, 8) words, as many times
    // over as make 32 words or more, an even number of them.
    const int shortest = length / std::gcd(length, 8);
    int period = shortest * ((32 + shortest - 1) / shortest);
    if (period % 2 != 0)
        period *= 2;
    if (shortest <= 64 && period <= kMaxPeriodWords) {
        check.periodWords = period;
        check.periodRecords = 8 * period / length;
        for (int byte = 0; byte < 8 * period; ++byte) {
            if (byte % length % 3 != 2)
                continue;
            check.periodMask[size_t(byte / 8)] |= uint64_t(0xff) << (8 * (byte % 8));
            check.periodBlanks[size_t(byte / 8)] |= uint64_t(' ') << (8 * (byte % 8));
        }
    }
    return check;
}

uint64_t TBetRecordCheck::PeriodBlanksWrong(const char *raw) const
{
    uint64_t wrong = 0;
    for (int i = 0; i < periodWords; ++i)
        wrong |= (qFromLittleEndian<uint64_t>(raw + 8 * i) & periodMask[size_t(i)]) ^ periodBlanks[size_t(i)];
    return wrong;
}

namespace {

// Read once a block, before its loop.
bool g_blankVectors = true;

// The blocks each loop looked at (BlankLoopBlocks): one count a block, on any thread.
std::atomic<uint64_t> g_vectorBlocks{0};
std::atomic<uint64_t> g_wordBlocks{0};

bool BlankVectorsFit(int length)
{
    return length >= 16 && length <= 32;
}

void CountWordBlock(int length)
{
    if (BlankVectorsFit(length))
        g_wordBlocks.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

bool TBetRecordCheck::UseBlankVectors(bool use)
{
    return std::exchange(g_blankVectors, use);
}

TBetRecordCheck::TBlankLoopBlocks TBetRecordCheck::BlankLoopBlocks()
{
    return {g_vectorBlocks.load(std::memory_order_relaxed), g_wordBlocks.load(std::memory_order_relaxed)};
}

#if defined(__SSE2__)
namespace {

// The blanks of the records of a block of 16- to 32-byte records, gathered as the records go by:
// those of a record of up to 20 bytes lie within one vector of it, those of a longer one within
// two that overlap. Each vector's bytes, less blanks, are ORed over the block; which of them must
// be blanks is looked at once, at the end.
class TBlankVectors
{
public:
    static bool Fit(int length) { return BlankVectorsFit(length); }
    explicit TBlankVectors(int length)
        : m_from(std::min(2, length - 16))
        , m_second(length <= 20 ? 0 : length - 16)
    {
    }
    // The record's bytes gathered; Fixed: the record length when the caller's loop knows it.
    template <int Fixed = 0>
    void Gather(const char *record)
    {
        const int from = Fixed > 0 ? std::min(2, Fixed - 16) : m_from;
        m_off = _mm_or_si128(m_off, _mm_xor_si128(Load(record + from), m_spaces));
        if (Fixed > 0 ? Fixed > 20 : m_second > 0)
            m_offSecond = _mm_or_si128(m_offSecond, _mm_xor_si128(Load(record + (Fixed > 0 ? Fixed - 16 : m_second)), m_spaces));
    }
    bool InPlace() const
    {
        return NoneOff(m_off, Blanks(m_from, true)) && NoneOff(m_offSecond, Blanks(m_second, m_second > 0));
    }

private:
    static __m128i Load(const char *at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at)); }
    // The bytes that must be blanks in the 16 bytes from byte From of a record (none unless Any).
    static __m128i Blanks(int from, bool any)
    {
        alignas(16) uint8_t mask[16] = {};
        for (int byte = 0; byte < 16; ++byte)
            mask[byte] = any && (from + byte) % 3 == 2 ? 0xff : 0;
        return _mm_load_si128(reinterpret_cast<const __m128i *>(mask));
    }
    static bool NoneOff(__m128i gathered, __m128i mask)
    {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(gathered, mask), _mm_setzero_si128())) == 0xffff;
    }

    int m_from;
    int m_second; // 0: one vector a record
    __m128i m_spaces = _mm_set1_epi8(' ');
    __m128i m_off = _mm_setzero_si128();
    __m128i m_offSecond = _mm_setzero_si128();
};

} // namespace
#endif

bool TBetRecordCheck::BlanksInPlace(const char *raw, int count) const
{
    if (periodWords == 0)
        return false;
    const int length = 8 * periodWords / periodRecords;
#if defined(__SSE2__)
    if (g_blankVectors && TBlankVectors::Fit(length)) {
        g_vectorBlocks.fetch_add(1, std::memory_order_relaxed);
        TBlankVectors blanks(length);
        for (const char *record = raw, *end = raw + qsizetype(count) * length; record < end; record += length)
            blanks.Gather(record);
        return blanks.InPlace();
    }
#endif
    CountWordBlock(length);
    uint64_t wrong = 0;
    int i = 0;
    for (; i + periodRecords <= count; i += periodRecords)
        wrong |= PeriodBlanksWrong(raw + qsizetype(i) * length);
    for (; i < count; ++i)
        wrong |= RecordBlanksWrong(raw + qsizetype(i) * length);
    return wrong == 0;
}

bool TBetRecordCheck::DecodeBlock(const char *raw, int count, int length, TFastBet *bets, uint8_t *valid,
                                  int &faulty) const
{
    // Each way a function of its own, so that the switch costs the loops nothing.
    return g_blankVectors ? DecodeBlockWith<true>(raw, count, length, bets, valid, faulty)
                          : DecodeBlockWith<false>(raw, count, length, bets, valid, faulty);
}

template <bool Vectors>
[[gnu::noinline]] bool TBetRecordCheck::DecodeBlockWith(const char *raw, int count, int length, TFastBet *bets,
                                                        uint8_t *valid, int &faulty) const
{
    faulty = -1;
    if (periodWords > 0) [[likely]] {
        // The decoding gathers its doubts over the block, numbers outside the rule's range among
        // them, and the blanks are gathered beside it: a block of bets costs one test at its end.
        uint64_t wrong = 0;
        const char *record = raw;
        int i = 0;
#if defined(__SSE2__)
        if (Vectors && TBlankVectors::Fit(length)) {
            g_vectorBlocks.fetch_add(1, std::memory_order_relaxed);
            TBlankVectors blanks(length);
            // Records of single bets of 6, 7 and 8 numbers get a loop of their own length.
            const auto run = [&]<int Fixed>(std::integral_constant<int, Fixed>) {
                const int size = Fixed > 0 ? Fixed : length;
                for (; i < count; ++i, record += size) {
                    blanks.Gather<Fixed>(record);
                    valid[i] = TFastBet::DecodeGathering(record, size, bets[i], pairs, wrong);
                }
            };
            switch (length) {
            case 17: run(std::integral_constant<int, 17>{}); break;
            case 20: run(std::integral_constant<int, 20>{}); break;
            case 23: run(std::integral_constant<int, 23>{}); break;
            default: run(std::integral_constant<int, 0>{}); break;
            }
            wrong |= uint64_t(!blanks.InPlace());
        }
#endif
        if (i < count)
            CountWordBlock(length);
        for (; i + periodRecords <= count;) {
            wrong |= PeriodBlanksWrong(record);
            for (const int end = i + periodRecords; i < end; ++i, record += length)
                valid[i] = TFastBet::DecodeGathering(record, length, bets[i], pairs, wrong);
        }
        for (; i < count; ++i, record += length) {
            wrong |= RecordBlanksWrong(record);
            valid[i] = TFastBet::DecodeGathering(record, length, bets[i], pairs, wrong);
        }
        // A record its numbers fill has (Length + 1) / 3 of them; any shorter one was noted.
        if (wrong == 0 && (length + 1) / 3 >= pick) [[likely]]
            return true;
    }
    // Record by record, to name the first that is no bet.
    const char *record = raw;
    for (int i = 0; i < count; ++i, record += length) {
        bool ok;
        const bool bet = Decode(record, length, bets[i], ok);
        valid[i] = ok;
        if (!bet) {
            faulty = i;
            return false;
        }
    }
    return true;
}

bool TBetRecordCheck::IsBetInFull(const char *record, int length) const
{
    return BetTextFault(record, length, rule).isEmpty();
}

QString BetRecordFault(const QString &fileName, qint64 index, const char *record, int length,
                       const TBetTextRule &rule)
{
    if (IsWrittenOneZoneBet(record, length, rule))
        return QString();
    const QString fault = BetTextFault(record, length, rule);
    if (fault.isEmpty())
        return fault;
    // A record that is a bet of some lottery, only with numbers this one does not draw, is no
    // damage: the file holds another lottery's bets.
    const TBetTextRule shape = TBetTextRule::Shape(rule.Pick, rule.BackPick);
    const QString head = BetTextFault(record, length, shape).isEmpty()
                             ? QStringLiteral("投注文件 %1 中有当前彩票没有的号码：")
                             : QStringLiteral("投注文件 %1 已损坏：");
    return head.arg(fileName) + BetFaultText(index + 1, QStringLiteral("注"), BetRecordText(record, length), fault);
}

QString BetFileFault(const QString &fileName, const TBetRecordLengths &lengths)
{
    TBetFileReader reader(32768, false);
    if (!reader.Open(fileName, lengths))
        return reader.LastError();
    TBetBlock block;
    while (reader.NextBlock(block)) {
    }
    return reader.LastError();
}

bool TBetFileReader::Open(const QString &fileName, const TBetRecordLengths &lengths)
{
    Close();
    m_check = TBetRecordCheck::For(fileName, lengths.Bets, 0);
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = QStringLiteral("无法打开投注文件 %1：%2").arg(fileName, m_file.errorString());
        return false;
    }
    if (m_file.size() == 0)
        return true;
    const QByteArray head = m_file.read(kBetFileHeaderSize);
    if (head.size() != kBetFileHeaderSize) {
        m_error = QStringLiteral("投注文件 %1 已损坏：文件头不完整").arg(fileName);
        m_file.close();
        return false;
    }
    m_header = TBetFileHeader::Decode(head.constData());
    if (const QString fault = BetFileHeaderFault(fileName, m_header, m_file.size(), lengths); !fault.isEmpty()) {
        m_error = fault;
        m_header = TBetFileHeader();
        m_file.close();
        return false;
    }
    m_check = TBetRecordCheck::For(fileName, lengths.Bets, m_header.RecordLength);
    return true;
}

bool BetFileHoldsNoBets(const QString &fileName, const TBetRecordLengths &lengths)
{
    if (!QFileInfo::exists(fileName))
        return true;
    TBetFileReader reader(1, false);
    return reader.Open(fileName, lengths) && reader.RecordCount() == 0;
}

void TBetFileReader::Close()
{
    m_file.close();
    m_header = TBetFileHeader();
    m_next = 0;
    m_error.clear();
    m_faulty = 0;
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
        m_error = ReadFailedText(m_file);
        return false;
    }
    if (m_decode) {
        m_decoded.resize(count);
        m_valid.resize(count);
        if (int faulty; !m_check.DecodeBlock(m_raw.constData(), count, length, m_decoded.data(), m_valid.data(), faulty)) {
            Refuse(m_raw.constData() + qsizetype(faulty) * length, m_next + faulty);
            return false;
        }
    } else if (m_checkAsDecoded) {
        // The numbers are checked as the pass decodes them; the blanks here, over the block.
        m_blanksChecked = m_check.BlanksInPlace(m_raw.constData(), count);
    } else if (!CheckRecords(m_raw.constData(), m_next, count)) {
        return false;
    }
    block.firstIndex = m_next;
    block.count = count;
    block.recordLength = length;
    block.raw = m_raw.constData();
    block.bets = m_decode ? m_decoded.data() : nullptr;
    block.valid = m_decode ? m_valid.data() : nullptr;
    block.check = m_checkAsDecoded && !m_decode ? &m_check : nullptr;
    block.blanksChecked = m_blanksChecked;
    m_next += count;
    return true;
}

qint64 TBetFileReader::ReadRecords(char *out, qint64 count)
{
    count = std::clamp<qint64>(count, 0, m_header.Records() - m_next);
    const qint64 length = m_header.RecordLength;
    if (!m_file.isOpen() || count == 0)
        return 0;
    if (!m_file.seek(kBetFileHeaderSize + m_next * length) || m_file.read(out, count * length) != count * length) {
        m_error = ReadFailedText(m_file);
        return -1;
    }
    if (!CheckRecords(out, m_next, count))
        return -1;
    m_next += count;
    return count;
}

bool TBetFileReader::CheckRecords(const char *raw, qint64 first, qint64 count)
{
    const int length = m_header.RecordLength;
    TFastBet bet;
    for (qint64 i = 0; i < count; ++i) {
        const char *record = raw + i * length;
        bool valid;
        if (!m_check.Decode(record, length, bet, valid) && !Refuse(record, first + i))
            return false;
    }
    return true;
}

// False, with LastError, when the record is no bet.
bool TBetFileReader::Refuse(const char *record, qint64 index)
{
    m_error = m_check.Fault(index, record, m_header.RecordLength);
    if (m_error.isEmpty())
        return true;
    m_faulty = index + 1;
    return false;
}

// ---------------------------------------------------------------------------------------------

namespace {

QString WriteFailedText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("写入投注文件 %1 出错：%2").arg(fileName, reason);
}

} // namespace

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
    // A file no reader would take is not written.
    if (m_recordLength < 0 || m_recordLength > TBetRecordLengths().Max) {
        m_error = QStringLiteral("投注文件 %1 的记录长度无效：%2").arg(m_file.fileName()).arg(m_recordLength);
        return false;
    }
    // Unbuffered: records are gathered in blocks here, and each write's error is the system's.
    if (QString reason; !FileIO::OpenFile(m_file, QIODevice::WriteOnly | QIODevice::Unbuffered, reason)) {
        m_error = QStringLiteral("无法创建投注文件 %1：%2").arg(m_file.fileName(), reason);
        return false;
    }
    m_finished = false;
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
    if (QString reason; !FileIO::WriteAll(m_file, m_buffer.constData(), used, reason)) {
        m_error = WriteFailedText(m_file.fileName(), reason);
        m_failed = true;
    }
    return !m_failed;
}

bool TBetFileWriter::Finish()
{
    if (!m_open)
        return false;
    if (m_finished)
        return true;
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
    QString reason;
    if (ok && (!m_file.seek(0) || !FileIO::WriteAll(m_file, header.Encode(), reason))) {
        m_error = WriteFailedText(m_file.fileName(), reason.isEmpty() ? m_file.errorString() : reason);
        ok = false;
    }
    if (!ok) {
        Cancel();
        return false;
    }
    m_buffer.clear();
    try {
        FileIO::FinishSaveFile(m_file);
    } catch (const FileIO::EFileError &e) {
        m_open = false; // the temporary file is gone
        m_error = e.Message();
        return false;
    }
    m_finished = true;
    return true;
}

bool TBetFileWriter::Commit()
{
    return CommitBetFiles({this}, m_error);
}

bool CommitBetFiles(const std::vector<TBetFileWriter *> &writers, QString &error,
                    const std::function<void()> &beforeReplace)
{
    for (TBetFileWriter *w : writers)
        if (!w->Finish()) {
            error = w->m_error;
            for (TBetFileWriter *other : writers)
                other->Cancel();
            return false;
        }
    if (beforeReplace)
        beforeReplace();
    std::vector<QSaveFile *> files;
    for (TBetFileWriter *w : writers) {
        files.push_back(&w->m_file);
        w->m_open = false;
    }
    try {
        FileIO::CommitSaveFiles(files);
    } catch (const FileIO::EFileError &e) {
        error = e.Message();
        return false;
    }
    return true;
}

bool EmptyBetFiles(const QStringList &files, const TBetRecordLengths &lengths, QString &error)
{
    std::vector<std::unique_ptr<TBetFileWriter>> writers;
    std::vector<TBetFileWriter *> all;
    for (const QString &file : files) {
        TBetFileHeader header;
        TBetFileReader reader(1, false);
        if (reader.Open(file, lengths)) {
            header = reader.Header();
        } else if (!QFileInfo(file).isFile()) {
            error = reader.LastError();
            return false;
        }
        reader.Close();
        if (header.RecordLength <= 0)
            header.RecordLength = lengths.Min;
        auto writer = std::make_unique<TBetFileWriter>(file, header.RecordLength);
        writer->SetHeaderTemplate(header);
        if (!writer->Open()) {
            error = writer->LastError();
            return false;
        }
        all.push_back(writer.get());
        writers.push_back(std::move(writer));
    }
    return CommitBetFiles(all, error);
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
