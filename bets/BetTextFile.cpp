#include "BetTextFile.h"

#include "BetExpand.h"
#include "BetFile.h"
#include "Combination.h"
#include "LotteryRecords.h"
#include "Progress.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Files below this size are read or written in well under a second: no progress window for them.
constexpr qint64 kProgressBytes = 8 << 20;
constexpr qint64 kProgressRecords = 400000;
// Lines between two looks at the progress window.
constexpr qint64 kReportEvery = 1 << 16;
constexpr qsizetype kWriteBlock = 1 << 20;
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

QString Decoded(const char *text, qsizetype length)
{
    return TextCodec::DecodeFileText(QByteArray(text, length));
}

// A text as the GBK bytes a check reads, without the blanks at either end.
QByteArray TrimmedBytes(const QString &text)
{
    const QByteArray bytes = TextCodec::EncodeGbk(text);
    const char *p = bytes.constData();
    qsizetype length = bytes.size();
    TrimBlanks(p, length);
    return bytes.mid(p - bytes.constData(), length);
}

// Whether Text (trimmed) is a single bet of the rule in the form bets are written: Pick two-digit
// numbers one blank apart, ascending, within the rule, and with a second zone " + " and BackPick
// more. BetTextFault finds such a line a single bet too; a line in any other form is left to it.
bool IsPlainSingle(const char *text, qsizetype length, const TBetTextRule &rule)
{
    if (rule.Pick <= 0)
        return false;
    const qsizetype front = 3 * qsizetype(rule.Pick) - 1;
    if (rule.BackPick <= 0)
        return length == front && IsRisingNumbers(text, rule.Pick, rule.Min, rule.Max);
    const qsizetype back = 3 * qsizetype(rule.BackPick) - 1;
    return length == front + 3 + back && text[front] == ' ' && text[front + 1] == '+' && text[front + 2] == ' ' &&
           IsRisingNumbers(text, rule.Pick, rule.Min, rule.Max) &&
           IsRisingNumbers(text + front + 3, rule.BackPick, rule.BackMin, rule.BackMax);
}

// The first CR or LF from P on, End when there is none. Eight bytes at a time, inline: a file of
// short lines would otherwise make two library calls per line.
const char *LineBreak(const char *p, const char *end)
{
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    // The high bit of the lowest zero byte of X is set (bits above it may be set falsely).
    const auto zeroByte = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    while (end - p >= 8) {
        const uint64_t word = qFromLittleEndian<uint64_t>(p); // byte i of P is byte i of the word
        const uint64_t hit = zeroByte(word ^ (kOnes * '\r')) | zeroByte(word ^ (kOnes * '\n'));
        if (hit)
            return p + std::countr_zero(hit) / 8;
        p += 8;
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// The line that starts at P: E is where it ends (its break or End), Next where the line after it
// starts; a CR, an LF or CR LF ends a line. False when the line may go on past End (More: there
// are bytes after End still to be read).
bool NextLine(const char *p, const char *end, bool more, const char *&e, const char *&next)
{
    e = LineBreak(p, end);
    if (more && (e == end || (e[0] == '\r' && e + 1 == end)))
        return false;
    next = e + 1;
    if (e + 1 < end && e[0] == '\r' && e[1] == '\n')
        ++next;
    return true;
}

bool StartsWithUtf8Mark(const char *p, qsizetype size)
{
    return size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0;
}

// Calls f(line number from 1, text, length) for every line of Bytes, CR LF, CR or LF ending it; a
// UTF-8 mark at the start is not part of the first line. F answers false to stop.
template <class F>
void ForEachLine(const char *p, qsizetype size, F f)
{
    const char *end = p + size;
    if (StartsWithUtf8Mark(p, size))
        p += 3;
    qint64 number = 0;
    const char *e = nullptr;
    const char *next = nullptr;
    while (p < end && NextLine(p, end, false, e, next)) {
        if (!f(++number, p, qsizetype(e - p)))
            return;
        p = next;
    }
}

// The lines of a text file, as ForEachLine gives them, read block by block through one buffer
// allocated once. A large file is neither mapped nor read whole: the first touch of each of its
// pages would cost more than the work on the lines in it.
class TTextFileLines
{
public:
    explicit TTextFileLines(const QString &fileName)
        : m_file(fileName)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw FileIO::EFileError(QStringLiteral("无法打开文件 %1：%2").arg(fileName, m_file.errorString()));
    }
    qint64 Size() const { return m_file.size(); }

    // F(line number from 1, text, length, offset of the text in the file) for every line, from the
    // first one on each time. Raises FileIO::EFileError when the file cannot be read.
    template <class F>
    void ForEach(F f)
    {
        if (!m_file.seek(0))
            ReadFailed();
        qint64 number = 0;
        qint64 offset = 0;  // of the buffer's first byte in the file
        qsizetype used = 0; // bytes in the buffer
        bool more = true;
        while (more) {
            if (used == qsizetype(m_buffer.size()))
                m_buffer.resize(m_buffer.size() * 2); // one line fills the buffer
            const qint64 got = m_file.read(m_buffer.data() + used, qint64(m_buffer.size()) - used);
            if (got < 0)
                ReadFailed();
            more = got > 0;
            used += got;
            const char *base = m_buffer.data();
            const char *end = base + used;
            const char *p = base;
            if (offset == 0 && StartsWithUtf8Mark(p, used))
                p += 3;
            const char *e = nullptr;
            const char *next = nullptr;
            while (p < end && NextLine(p, end, more, e, next)) {
                f(++number, p, qsizetype(e - p), offset + (p - base));
                p = next;
            }
            // The line not yet ended moves to the front, the next block is read after it.
            const qsizetype done = std::min<qsizetype>(p - base, used);
            std::memmove(m_buffer.data(), base + done, size_t(used - done));
            offset += done;
            used -= done;
        }
    }

private:
    [[noreturn]] void ReadFailed()
    {
        throw FileIO::EFileError(QStringLiteral("读取文件 %1 出错：%2").arg(m_file.fileName(), m_file.errorString()));
    }

    static constexpr qsizetype kReadBlock = 1 << 20;
    QFile m_file;
    std::vector<char> m_buffer = std::vector<char>(size_t(kReadBlock));
};

// Reports progress to a window only for work large enough to be noticed; the user's Cancel ends
// the work with EAbort.
class TReport
{
public:
    TReport(IProgress *progress, bool large, const QString &info, qint64 total)
        : m_progress(large ? progress : nullptr), m_total(std::max<qint64>(total, 1))
    {
        if (!m_progress)
            return;
        m_progress->SetInfo(info);
        m_progress->SetMax(100);
        m_progress->SetPosition(0);
    }
    void At(qint64 done)
    {
        if (!m_progress)
            return;
        m_progress->SetPosition(int(std::min<qint64>(done * 100 / m_total, 99)));
        if (m_progress->Cancelled()) {
            m_progress->ClearCancel();
            throw EAbort();
        }
    }

private:
    IProgress *m_progress;
    qint64 m_total;
};

// A compound bet of a text file: where its text lies in the file and in the texts kept aside.
struct TCompoundLine
{
    qint64 offset;
    qsizetype text;
    qsizetype length;
    int64_t singles;
};

// Calls f(number from 1, text, length) for every record of the open bet file, from its first, as
// the walk of CountSingles and WriteExpanded wants it. Raises EBetTextError for a record that is no
// bet, FileIO::EFileError on a read error.
auto RecordsOf(TBetFileReader &reader)
{
    return [&reader](const auto &f) {
        reader.SeekRecord(0);
        TBetBlock block;
        while (reader.NextBlock(block))
            for (int i = 0; i < block.count; ++i)
                f(block.firstIndex + i + 1, block.Record(i), block.recordLength);
        if (reader.FaultyRecord() > 0)
            throw EBetTextError(reader.FaultyRecord(), reader.LastError());
        if (!reader.LastError().isEmpty())
            throw FileIO::EFileError(reader.LastError());
    };
}

// Opens a bet file whose every record the caller checks against the lottery's rule: the reader
// refuses only what is no bet of any lottery (a damaged record), and the rule says what else a
// record breaks (another lottery's numbers, fewer than a bet, a second zone).
void OpenForTheRule(TBetFileReader &reader, const QString &fileName, TBetRecordLengths lengths)
{
    lengths.Bets = TBetRecordLengths().Bets;
    if (!reader.Open(fileName, lengths))
        throw FileIO::EFileError(reader.LastError());
}

} // namespace

EBetTextError::EBetTextError(qint64 line, const QString &message)
    : FileIO::EFileError(message), m_line(line)
{
}

QString TBetTextFile::Check(const char *text, qsizetype length, const TBetTextRule &rule, int64_t *singles,
                            bool *single)
{
    return BetTextFault(text, length, rule, singles, single);
}

namespace {

// The single bets of the bet texts Each walks (Each(f) calls f(number, text, length) for each, in
// order), every text checked: EBetTextError names the first that is not a bet of the rule, by its
// number and Unit, after Where (the file's name, when the message must give it). Blank texts hold
// no bet. A count past what 64 bits hold stays at their limit.
template <class Each>
int64_t CountSingles(const TBetTextRule &rule, const QString &unit, const Each &each, const QString &where = QString(),
                     int64_t *compounds = nullptr)
{
    int64_t total = 0;
    each([&](qint64 number, const char *text, qsizetype length) {
        TrimBlanks(text, length);
        int64_t singles = length == 0 ? 0 : 1;
        if (length > 0 && !IsPlainSingle(text, length, rule)) {
            if (const QString fault = TBetTextFile::Check(text, length, rule, &singles); !fault.isEmpty())
                throw EBetTextError(number, where + TBetTextFile::FaultText(number, unit, Decoded(text, length), fault));
        }
        if (compounds && singles > 1)
            ++*compounds;
        total = singles > std::numeric_limits<int64_t>::max() - total ? std::numeric_limits<int64_t>::max()
                                                                       : total + singles;
    });
    return total;
}

// The bet texts Each walks (as for CountSingles), every compound bet expanded into its single
// bets in turn, as the bet file FileName of bets of LotteryID; checked and counted in a first walk,
// so a text that is no bet of the rule, or more bets than a bet file can count, leave the file as
// it was before anything is written (the message names the file), and written in a second.
// Nothing is written when there is no bet. Returns the number of single bets.
template <class Each>
int64_t WriteExpanded(const QString &fileName, const TBetTextRule &rule, const QString &unit, const Each &each,
                      int lotteryId)
{
    if (rule.Pick <= 0)
        return 0;
    const int64_t total = CountSingles(rule, unit, each, QStringLiteral("文件 %1 的").arg(fileName));
    if (total > kMaxBetFileCount)
        throw FileIO::EFileError(QStringLiteral("文件 %1 展开后的").arg(fileName) + BetCountLimitText(total));
    if (total == 0)
        return 0;
    TBetFileWriter writer(fileName, TBetExpand::SingleLength(rule.Pick, rule.BackPick));
    TBetFileHeader stamp;
    stamp.SetLotteryID(lotteryId);
    writer.SetHeaderTemplate(stamp);
    if (!writer.Open())
        throw FileIO::EFileError(writer.LastError());
    WithRecordCopy(writer.RecordLength(), [&](const auto &copy) {
        each([&](qint64, const char *text, qsizetype length) {
            TrimBlanks(text, length);
            // A single bet in the written form is its record; any other bet was checked and is
            // written from its numbers.
            if (IsPlainSingle(text, length, rule)) {
                writer.AppendRecord(copy, text);
            } else if (length > 0) {
                const TBetZones zones = TBetZones::Of(text, length, rule);
                TBetExpand::ExpandToBetFile(zones.front, int((zones.frontLength + 1) / 3), rule.Pick, zones.back,
                                            int((zones.backLength + 1) / 3), rule.BackPick, writer);
            }
        });
    });
    if (!writer.Commit())
        throw FileIO::EFileError(writer.LastError());
    return total;
}

} // namespace

QString TBetTextFile::Check(const QString &text, const TBetTextRule &rule)
{
    const QByteArray bytes = TextCodec::EncodeGbk(text);
    return Check(bytes.constData(), bytes.size(), rule);
}

QString TBetTextFile::FaultText(qint64 number, const QString &unit, const QString &text, const QString &reason)
{
    return BetFaultText(number, unit, text, reason);
}

QString TBetTextFile::CheckTexts(const QStringList &texts, const TBetTextRule &rule, const QList<qint64> &lines)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray text = TrimmedBytes(texts[i]);
        if (text.isEmpty() || IsPlainSingle(text.constData(), text.size(), rule))
            continue;
        if (const QString fault = Check(text.constData(), text.size(), rule); !fault.isEmpty())
            return FaultText(i < lines.size() ? lines[i] : i + 1, QStringLiteral("行"), texts[i], fault);
    }
    return QString();
}

void TBetTextFile::SplitLines(const QByteArray &bytes, const TBetTextRule &rule, QStringList &compounds,
                              QStringList &singles)
{
    ForEachLine(bytes.constData(), bytes.size(), [&](qint64 number, const char *text, qsizetype length) {
        TrimBlanks(text, length);
        if (length == 0)
            return true;
        bool single = false;
        const QString fault = Check(text, length, rule, nullptr, &single);
        if (!fault.isEmpty())
            throw EBetTextError(number, FaultText(number, QStringLiteral("行"), Decoded(text, length), fault));
        // A checked bet is plain ASCII.
        (single ? singles : compounds) << QString::fromLatin1(text, length);
        return true;
    });
}

bool TBetTextFile::IsReport(const QByteArray &bytes, const QString &brand)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    return TextCodec::DecodeFileText(bytes.left(end)).contains(brand);
}

int64_t TBetTextFile::ToBetFile(const QString &source, const QString &dest, const TBetTextRule &rule,
                                IProgress *progress, int lotteryId)
{
    TTextFileLines lines(source);
    const qint64 size = lines.Size();
    // Two passes over the text: the check (with the record length and the compound bets, which go
    // first), then the single bets.
    TReport report(progress, size >= kProgressBytes, QStringLiteral("正在调入投注结果，请稍等 ..."), 2 * size);
    std::vector<TCompoundLine> compoundLines;
    std::vector<char> compoundText;
    qint64 records = 0;
    qsizetype recordLength = 0;
    lines.ForEach([&](qint64 number, const char *line, qsizetype length, qint64 offset) {
        if (number % kReportEvery == 0)
            report.At(offset);
        const char *text = line;
        TrimBlanks(text, length);
        if (length == 0)
            return;
        bool single = true;
        int64_t singles = 1;
        if (!IsPlainSingle(text, length, rule)) {
            const QString fault = Check(text, length, rule, &singles, &single);
            if (!fault.isEmpty())
                throw EBetTextError(number, FaultText(number, QStringLiteral("行"), Decoded(text, length), fault));
        }
        if (!single) {
            compoundLines.push_back({offset + (text - line), qsizetype(compoundText.size()), length, singles});
            compoundText.insert(compoundText.end(), text, text + length);
        }
        recordLength = std::max(recordLength, length);
        ++records;
    });
    if (records == 0)
        throw FileIO::EFileError(QStringLiteral("文件 %1 中没有投注结果").arg(source));

    TBetFileWriter writer(dest, int(recordLength));
    TBetFileHeader stamp;
    stamp.SetLotteryID(lotteryId);
    writer.SetHeaderTemplate(stamp);
    if (!writer.Open())
        throw FileIO::EFileError(writer.LastError());
    WithRecordCopy(int(recordLength), [&](const auto &copy) {
        // A shorter line is padded with blanks: copied over the blanks of Padded, which get their
        // blanks back from Blanks once the record is written.
        const std::vector<char> blanks(size_t(recordLength), ' ');
        std::vector<char> padded = blanks;
        const auto append = [&](const char *text, qsizetype length, int64_t singles) {
            if (length == recordLength) {
                writer.AppendRecord(copy, text, singles);
                return;
            }
            const TRecordCopy<0> line{int(length)};
            line(padded.data(), text);
            writer.AppendRecord(copy, padded.data(), singles);
            line(padded.data(), blanks.data());
        };
        for (const TCompoundLine &line : compoundLines)
            append(compoundText.data() + line.text, line.length, line.singles);
        size_t nextCompound = 0;
        lines.ForEach([&](qint64 number, const char *line, qsizetype length, qint64 offset) {
            if (number % kReportEvery == 0)
                report.At(size + offset);
            const char *text = line;
            TrimBlanks(text, length);
            if (length == 0)
                return;
            if (nextCompound < compoundLines.size() && compoundLines[nextCompound].offset == offset + (text - line)) {
                ++nextCompound;
                return;
            }
            append(text, length, 1);
        });
    });
    if (!writer.Commit())
        throw FileIO::EFileError(writer.LastError());
    return records;
}

int64_t TBetTextFile::FromBetFile(const QString &source, const QString &dest, const TBetRecordLengths &lengths,
                                  IProgress *progress)
{
    TBetFileReader reader(32768, false);
    if (!reader.Open(source, lengths))
        throw FileIO::EFileError(reader.LastError());
    const qint64 total = reader.RecordCount();
    TReport report(progress, total >= kProgressRecords, QStringLiteral("正在保存投注结果，请稍等 ..."), total);
    QSaveFile out(dest);
    FileIO::OpenForWriting(out, dest);
    const int length = reader.RecordLength();
    // Lines gather in one block sized once, with room for one more line past its end.
    std::vector<char> buffer(size_t(kWriteBlock) + size_t(std::max(length, 0)) + 2);
    qsizetype used = 0;
    const auto flush = [&] {
        if (QString reason; !FileIO::WriteAll(out, buffer.data(), used, reason)) {
            out.cancelWriting();
            throw FileIO::EFileError(QStringLiteral("写入文件 %1 出错：%2").arg(dest, reason));
        }
        used = 0;
    };
    qint64 lines = 0;
    WithRecordCopy(length, [&](const auto &copy) {
        TBetBlock block;
        while (reader.NextBlock(block)) {
            for (int i = 0; i < block.count; ++i) {
                // The whole record, then the line break over its trailing blanks.
                char *line = buffer.data() + used;
                copy(line, block.Record(i));
                qsizetype n = length;
                while (n > 0 && IsBlank(line[n - 1]))
                    --n;
                line[n] = '\r';
                line[n + 1] = '\n';
                used += n + 2;
                if (used >= kWriteBlock)
                    flush();
            }
            lines += block.count;
            report.At(lines);
        }
    });
    if (!reader.LastError().isEmpty()) {
        out.cancelWriting();
        throw FileIO::EFileError(reader.LastError());
    }
    flush();
    FileIO::CommitSaveFile(out);
    return lines;
}

TBetFileCounts TBetTextFile::CheckBetFile(const QString &fileName, const TBetTextRule &rule)
{
    TBetFileReader reader(32768, false);
    OpenForTheRule(reader, fileName, TBetRecordLengths::Of(rule));
    TBetFileCounts counts;
    counts.Singles = CountSingles(rule, QStringLiteral("注"), RecordsOf(reader), QStringLiteral("文件 %1 的").arg(fileName),
                                  &counts.Compounds);
    counts.Records = reader.RecordCount();
    // A total that counts each record as one bet is how the Windows program wrote its files; any
    // other total than the bets the records stand for would be shown and printed as if it were so.
    const qint64 total = reader.Header().TotalCount;
    if (counts.Records > 0 && total != counts.Singles && total != counts.Records)
        throw FileIO::EFileError(QStringLiteral("投注文件 %1 已损坏：文件头记载的注数 %2 与 %3 条记录的 %4 注不符")
                                     .arg(fileName)
                                     .arg(total)
                                     .arg(counts.Records)
                                     .arg(counts.Singles));
    return counts;
}

int64_t TBetTextFile::ExpandBetFile(const QString &fileName, const TBetTextRule &rule, const TBetRecordLengths &lengths,
                                    int lotteryId)
{
    TBetFileReader reader(32768, false);
    OpenForTheRule(reader, fileName, lengths);
    // The file is read twice, never held: it may hold more bets than memory.
    return WriteExpanded(fileName, rule, QStringLiteral("注"), RecordsOf(reader), lotteryId);
}

int64_t TBetTextFile::ExpandTexts(const QStringList &texts, const QString &fileName, const TBetTextRule &rule,
                                  int lotteryId)
{
    return WriteExpanded(fileName, rule, QStringLiteral("行"), [&texts](const auto &f) {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QByteArray text = TextCodec::EncodeGbk(texts[i]);
            f(i + 1, text.constData(), text.size());
        }
    }, lotteryId);
}

bool WriteBetTexts(const QString &fileName, const QStringList &texts, const TLotteryInfo &lottery, QString *error)
{
    return WriteBetTexts(fileName, texts, TBetTextRule::Of(lottery), error, lottery.LotteryID);
}

bool WriteBetTexts(const QString &fileName, const QStringList &texts, const TBetTextRule &rule, QString *error,
                   int lotteryId)
{
    if (const QString fault = TBetTextFile::CheckTexts(texts, rule); !fault.isEmpty()) {
        if (error)
            *error = fault;
        return false;
    }
    int length = 0;
    QStringList bets;
    bets.reserve(texts.size());
    for (const QString &t : texts) {
        // Trimmed as the check trimmed it; a checked bet is plain ASCII.
        if (const QByteArray bet = TrimmedBytes(t); !bet.isEmpty()) {
            bets << QString::fromLatin1(bet);
            length = std::max(length, static_cast<int>(bet.size()));
        }
    }
    if (bets.isEmpty() && rule.Pick > 0)
        length = 3 * rule.Pick - 1;
    TBetFileWriter writer(fileName, length);
    TBetFileHeader stamp;
    stamp.SetLotteryID(lotteryId);
    writer.SetHeaderTemplate(stamp);
    bool ok = writer.Open();
    for (qsizetype i = 0; ok && i < bets.size(); ++i) {
        // Counted as the check counts them: a second zone of several numbers multiplies the bets.
        const QByteArray bet = bets[i].toLatin1();
        int64_t singles = 1;
        if (!IsPlainSingle(bet.constData(), bet.size(), rule))
            TBetTextFile::Check(bet.constData(), bet.size(), rule, &singles);
        ok = writer.AppendText(bets[i], singles);
    }
    ok = ok && writer.Commit();
    if (!ok && error)
        *error = writer.LastError();
    return ok;
}
