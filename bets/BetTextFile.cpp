#include "BetTextFile.h"

#include "BetFile.h"
#include "Combination.h"
#include "LotteryRecords.h"
#include "Progress.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Files below this size are read or written in well under a second: no progress window for them.
constexpr qint64 kProgressBytes = 8 << 20;
constexpr qint64 kProgressRecords = 400000;
// Lines between two looks at the progress window.
constexpr qint64 kReportEvery = 1 << 16;
constexpr qsizetype kWriteBlock = 1 << 20;
// A line quoted in a message is cut to this many characters.
constexpr qsizetype kQuoteLength = 60;

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

void Trim(const char *&text, qsizetype &length)
{
    while (length > 0 && IsBlank(text[0])) {
        ++text;
        --length;
    }
    while (length > 0 && IsBlank(text[length - 1]))
        --length;
}

QString Decoded(const char *text, qsizetype length)
{
    return TextCodec::DecodeFileText(QByteArray(text, length));
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One zone: two-digit numbers of Min..Max, ascending, one blank apart. Count: how many.
QString CheckZone(const char *s, qsizetype n, int min, int max, int &count)
{
    count = 0;
    int previous = -1;
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && s[j] != ' ')
            ++j;
        if (j == i)
            return QStringLiteral("号码之间只能有一个空格");
        const bool digits = j - i == 2 && s[i] >= '0' && s[i] <= '9' && s[i + 1] >= '0' && s[i + 1] <= '9';
        if (!digits)
            return QStringLiteral("“%1”不是两位数的号码").arg(Decoded(s + i, j - i));
        const int v = (s[i] - '0') * 10 + (s[i + 1] - '0');
        if (v < min || v > max)
            return QStringLiteral("号码 %1 不在 %2–%3 之间").arg(TwoDigits(v), TwoDigits(min), TwoDigits(max));
        if (v <= previous)
            return QStringLiteral("号码未按从小到大排列或有重复");
        previous = v;
        ++count;
        i = j + 1;
    }
    return QString();
}

// Calls f(line number from 1, text, length) for every line of Bytes, CR LF, CR or LF ending it; a
// UTF-8 mark at the start is not part of the first line. F answers false to stop.
template <class F>
void ForEachLine(const char *p, qsizetype size, F f)
{
    const char *end = p + size;
    if (size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
        p += 3;
    qint64 number = 0;
    // The next LF is looked for once per LF, so lines ended by CR alone stay linear too.
    const char *lf = nullptr;
    bool lfSought = false;
    while (p < end) {
        if (!lfSought || (lf && lf < p)) {
            lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            lfSought = true;
        }
        const char *e = lf ? lf : end;
        const char *next = e + 1;
        // A CR ends a line too: before the LF (CR LF), or alone.
        if (const char *cr = static_cast<const char *>(std::memchr(p, '\r', size_t(e - p)))) {
            if (cr + 1 != lf)
                next = cr + 1;
            e = cr;
        }
        if (!f(++number, p, qsizetype(e - p)))
            return;
        p = next;
    }
}

// A whole file's bytes, mapped where the system allows it (no copy of a large file), else read.
class TFileBytes
{
public:
    explicit TFileBytes(const QString &fileName)
        : m_file(fileName)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw FileIO::EFileError(QStringLiteral("无法打开文件 %1：%2").arg(fileName, m_file.errorString()));
        m_size = m_file.size();
        if (m_size > 0)
            m_data = reinterpret_cast<const char *>(m_file.map(0, m_size));
        if (!m_data) {
            m_copy = FileIO::ReadBytes(fileName);
            m_data = m_copy.constData();
            m_size = m_copy.size();
        }
    }
    const char *Data() const { return m_data; }
    qsizetype Size() const { return m_size; }

private:
    QFile m_file;
    QByteArray m_copy;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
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

struct TCompoundLine
{
    qsizetype offset;
    qsizetype length;
    int64_t singles;
};

} // namespace

TBetTextRule TBetTextRule::Of(const TLotteryInfo &lottery)
{
    TBetTextRule rule;
    rule.Pick = lottery.CodeCountA;
    rule.Min = lottery.RuleA.CodeMin;
    rule.Max = lottery.RuleA.CodeMax;
    rule.BackPick = lottery.CodeCountB;
    rule.BackMin = lottery.RuleB.CodeMin;
    rule.BackMax = lottery.RuleB.CodeMax;
    return rule;
}

TBetRecordLengths TBetTextRule::RecordLengths() const
{
    const auto numbers = [](int min, int max) { return max >= min && max > 0 ? max - min + 1 : 0; };
    return TBetRecordLengths::OfZones(Pick, numbers(Min, Max), BackPick, numbers(BackMin, BackMax));
}

EBetTextError::EBetTextError(qint64 line, const QString &message)
    : FileIO::EFileError(message), m_line(line)
{
}

QString TBetTextFile::Check(const char *text, qsizetype length, const TBetTextRule &rule, int64_t *singles,
                            bool *single)
{
    Trim(text, length);
    if (length == 0)
        return QStringLiteral("没有号码");
    // The zones: "+" between them; a record of a bet file keeps two blanks in its place.
    const char *plus = static_cast<const char *>(std::memchr(text, '+', size_t(length)));
    qsizetype gap = 1;
    if (!plus && rule.BackPick > 0) {
        const char *found = std::search(text, text + length, "  ", "  " + 2);
        if (found != text + length) {
            plus = found;
            gap = 2;
        }
    }
    if (plus && rule.BackPick <= 0)
        return QStringLiteral("本彩票没有后区号码");
    if (!plus && rule.BackPick > 0)
        return QStringLiteral("缺少后区号码");

    const char *front = text;
    qsizetype frontLength = plus ? plus - text : length;
    Trim(front, frontLength);
    int count = 0;
    QString fault = CheckZone(front, frontLength, rule.Min, rule.Max, count);
    if (!fault.isEmpty())
        return fault;
    if (count < rule.Pick)
        return QStringLiteral("只有 %1 个号码，一注需要 %2 个").arg(count).arg(rule.Pick);
    int64_t bets = TCombination::CountCombinations(count, rule.Pick, 0);
    bool one = count == rule.Pick;
    if (plus) {
        const char *back = plus + gap;
        qsizetype backLength = text + length - back;
        Trim(back, backLength);
        int backCount = 0;
        fault = CheckZone(back, backLength, rule.BackMin, rule.BackMax, backCount);
        if (!fault.isEmpty())
            return QStringLiteral("后区") + fault;
        if (backCount < rule.BackPick)
            return QStringLiteral("后区只有 %1 个号码，一注需要 %2 个").arg(backCount).arg(rule.BackPick);
        bets *= TCombination::CountCombinations(backCount, rule.BackPick, 0);
        one = one && backCount == rule.BackPick;
    }
    if (singles)
        *singles = bets;
    if (single)
        *single = one;
    return QString();
}

QString TBetTextFile::Check(const QString &text, const TBetTextRule &rule)
{
    const QByteArray bytes = TextCodec::EncodeGbk(text);
    return Check(bytes.constData(), bytes.size(), rule);
}

QString TBetTextFile::FaultText(qint64 number, const QString &unit, const QString &text, const QString &reason)
{
    QString quoted = text.trimmed();
    if (quoted.size() > kQuoteLength)
        quoted = quoted.left(kQuoteLength) + QStringLiteral("…");
    return QStringLiteral("第 %1 %2“%3”：%4").arg(number).arg(unit, quoted, reason);
}

void TBetTextFile::SplitLines(const QByteArray &bytes, const TBetTextRule &rule, QStringList &compounds,
                              QStringList &singles)
{
    ForEachLine(bytes.constData(), bytes.size(), [&](qint64 number, const char *text, qsizetype length) {
        Trim(text, length);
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
                                IProgress *progress)
{
    const TFileBytes bytes(source);
    const char *base = bytes.Data();
    const qsizetype size = bytes.Size();
    // Two passes over the text: the check (with the record length and the compound bets, which go
    // first), then the single bets.
    TReport report(progress, size >= kProgressBytes, QStringLiteral("正在调入投注结果，请稍等 ..."), 2 * size);
    std::vector<TCompoundLine> compoundLines;
    qint64 records = 0;
    qsizetype recordLength = 0;
    ForEachLine(base, size, [&](qint64 number, const char *text, qsizetype length) {
        if (number % kReportEvery == 0)
            report.At(text - base);
        Trim(text, length);
        if (length == 0)
            return true;
        bool single = false;
        int64_t singles = 1;
        const QString fault = Check(text, length, rule, &singles, &single);
        if (!fault.isEmpty())
            throw EBetTextError(number, FaultText(number, QStringLiteral("行"), Decoded(text, length), fault));
        if (!single)
            compoundLines.push_back({text - base, length, singles});
        recordLength = std::max(recordLength, length);
        ++records;
        return true;
    });
    if (records == 0)
        throw FileIO::EFileError(QStringLiteral("文件 %1 中没有投注结果").arg(source));

    TBetFileWriter writer(dest, int(recordLength));
    if (!writer.Open())
        throw FileIO::EFileError(writer.LastError());
    QByteArray record(recordLength, ' ');
    const auto append = [&](const char *text, qsizetype length, int64_t singles) {
        if (length == recordLength) {
            writer.AppendRecord(text, singles);
            return;
        }
        std::memcpy(record.data(), text, size_t(length));
        std::fill(record.data() + length, record.data() + recordLength, ' ');
        writer.AppendRecord(record.constData(), singles);
    };
    for (const TCompoundLine &line : compoundLines)
        append(base + line.offset, line.length, line.singles);
    size_t nextCompound = 0;
    ForEachLine(base, size, [&](qint64 number, const char *text, qsizetype length) {
        if (number % kReportEvery == 0)
            report.At(size + (text - base));
        Trim(text, length);
        if (length == 0)
            return true;
        if (nextCompound < compoundLines.size() && compoundLines[nextCompound].offset == text - base) {
            ++nextCompound;
            return true;
        }
        append(text, length, 1);
        return true;
    });
    if (!writer.Commit())
        throw FileIO::EFileError(writer.LastError());
    return records;
}

int64_t TBetTextFile::FromBetFile(const QString &source, const QString &dest, IProgress *progress)
{
    TBetFileReader reader;
    if (!reader.Open(source))
        throw FileIO::EFileError(reader.LastError());
    const qint64 total = reader.RecordCount();
    TReport report(progress, total >= kProgressRecords, QStringLiteral("正在保存投注结果，请稍等 ..."), total);
    QSaveFile out(dest);
    FileIO::OpenForWriting(out, dest);
    QByteArray buffer;
    buffer.reserve(kWriteBlock + reader.RecordLength() + 2);
    const auto flush = [&] {
        if (QString reason; !FileIO::WriteAll(out, buffer, reason)) {
            out.cancelWriting();
            throw FileIO::EFileError(QStringLiteral("写入文件 %1 出错：%2").arg(dest, reason));
        }
        buffer.resize(0);
    };
    qint64 lines = 0;
    TBetBlock block;
    while (reader.NextBlock(block)) {
        for (int i = 0; i < block.count; ++i) {
            const char *record = block.Record(i);
            qsizetype length = block.recordLength;
            while (length > 0 && IsBlank(record[length - 1]))
                --length;
            buffer.append(record, length);
            buffer.append("\r\n", 2);
        }
        lines += block.count;
        if (buffer.size() >= kWriteBlock)
            flush();
        report.At(lines);
    }
    if (!reader.LastError().isEmpty()) {
        out.cancelWriting();
        throw FileIO::EFileError(reader.LastError());
    }
    flush();
    FileIO::CommitSaveFile(out);
    return lines;
}

void TBetTextFile::CheckBetFile(const QString &fileName, const TBetTextRule &rule)
{
    TBetFileReader reader;
    if (!reader.Open(fileName, rule.RecordLengths()))
        throw FileIO::EFileError(reader.LastError());
    TBetBlock block;
    while (reader.NextBlock(block)) {
        for (int i = 0; i < block.count; ++i) {
            const char *record = block.Record(i);
            const char *text = record;
            qsizetype length = block.recordLength;
            Trim(text, length);
            if (length == 0)
                continue;
            const QString fault = Check(text, length, rule);
            if (!fault.isEmpty()) {
                const qint64 number = block.firstIndex + i + 1;
                throw EBetTextError(number, FaultText(number, QStringLiteral("注"), Decoded(text, length), fault));
            }
        }
    }
    if (!reader.LastError().isEmpty())
        throw FileIO::EFileError(reader.LastError());
}
