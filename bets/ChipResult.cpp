/*
 * Serves the bet-result screens: converting position texts between separated, compact and comma
 * forms, counting hits and misses between them, and matching patterns against bets. It reads,
 * pages, splits and saves binary and plain text bet files, raising FileIO::EFileError when a
 * reader fails. Sorting and shuffling go through ReorderCurrentFile, which loads all records of
 * the session's current bet file into memory. It then rewrites them in the new order under the old
 * header, with each record's single-bet count computed again.
 */
#include "ChipResult.h"

#include "AChipFunc.h"
#include "BetExpand.h"
#include "BetFile.h"
#include "BetTextFile.h"
#include "CPBaseFunc.h"
#include "FileIO.h"
#include "Session.h"
#include "TextCodec.h"
#include "dmLotteryBase.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace {

bool IsPositionSeparator(QChar c)
{
    // Space, comma, dash and underscore all end a position in the separated form.
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('_');
}

QChar CharAt(QStringView s, qsizetype i)
{
    // Past the end of S it returns a null QChar, which equals no bet character, so a shorter text
    // counts as missing the rest.
    return i < s.size() ? s[i] : QChar();
}

// Position i of B is hit by A: the same character, or "*" in A.
bool PositionHit(QStringView a, QStringView b, qsizetype i)
{
    // The caller keeps i below B's size; positions beyond A's end are never hits.
    return i < a.size() && (a[i] == b[i] || a[i] == QLatin1Char('*'));
}

// Calls f(record text) for every record of a binary bet file, in order, until f answers false.
template <class F>
void ForEachRecordText(const QString &fileName, F f, const TBetRecordLengths &lengths = {})
{
    TBetFileReader reader;
    // Opened with Lengths, so the reader validates records against the caller's expected lengths.
    if (!reader.Open(fileName, lengths))
        throw FileIO::EFileError(reader.LastError());
    TBetBlock block;
    while (reader.NextBlock(block))
        for (int i = 0; i < block.count; ++i)
            if (!f(BetRecordText(block.Record(i), block.recordLength)))
                return;
    // NextBlock answering false means either the end or a read failure; only a non-empty LastError
    // tells them apart. An early stop by F returns before this check.
    if (!reader.LastError().isEmpty())
        throw FileIO::EFileError(reader.LastError());
}

// One trimmed record or line of a split: false once a line shorter than a single bet ends it.
bool SplitOne(const QString &text, QStringList &compounds, int singleLength, QStringList &singles)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // E.g. with a single length of 20, a 20-character line is a single bet, a longer one a
    // compound, and a shorter one ends the whole split; blank lines are skipped.
    if (t.size() < singleLength)
        return false;
    (t.size() == singleLength ? singles : compounds) << t;
    return true;
}

// The header of a bet file; all 0 for no file or an empty one (no bets). Any other file is read by
// the reader, so a header cut short or one that does not describe the file raises
// FileIO::EFileError like every reader, and is never taken for a list without bets.
TBetFileHeader ReadHeaderOf(const QString &fileName)
{
    // A missing file reads as an all-zero header, so callers see zero counts rather than an error.
    if (!QFileInfo::exists(fileName))
        return TBetFileHeader();
    TBetFileReader reader(1, false);
    if (!reader.Open(fileName))
        throw FileIO::EFileError(reader.LastError());
    return reader.Header();
}

// Rewrites the session's current bet file with its records in the order Order gives (indexes into
// the records); the counts follow the records, so a reordering leaves them as they were.
template <class Order>
void ReorderCurrentFile(const TSession &session, Order order)
{
    const QString &fileName = session.WorkFiles[wfCurTZ];
    const int pick = session.Lottery.CodeCountA;
    // A missing current file leaves nothing to reorder and is not an error.
    if (!QFileInfo::exists(fileName))
        return;
    TBetFileReader reader;
    if (!reader.Open(fileName, TBetRecordLengths::Of(session.Lottery)))
        throw FileIO::EFileError(reader.LastError());
    const TBetFileHeader header = reader.Header();
    const int length = reader.RecordLength();
    const int64_t count = reader.RecordCount();
    // The whole file is held in memory: count times length bytes plus one count per record.
    QByteArray raw;
    raw.reserve(count * length);
    std::vector<int64_t> singles;
    singles.reserve(count);
    TBetBlock block;
    while (reader.NextBlock(block)) {
        raw.append(block.raw, qsizetype(block.count) * length);
        for (int i = 0; i < block.count; ++i)
            singles.push_back(TBetExpand::BetCount(BetRecordText(block.Record(i), length), pick));
    }
    if (!reader.LastError().isEmpty())
        throw FileIO::EFileError(reader.LastError());
    reader.Close();

    // Order returns record indexes in their new order; the writer then copies each record's bytes
    // and count at that index.
    const std::vector<int64_t> index = order(raw, length, count);
    TBetFileWriter writer(fileName, length);
    // The old header is the template, keeping fields such as the recorded lottery.
    writer.SetHeaderTemplate(header);
    if (!writer.Open())
        throw FileIO::EFileError(writer.LastError());
    for (int64_t i : index)
        writer.AppendRecord(raw.constData() + i * length, singles[i]);
    if (!writer.Commit())
        throw FileIO::EFileError(writer.LastError());
}

} // namespace

QString TChipResult::SeparatedToCompact(QStringView text)
{
    QString out;
    QString token;
    // An empty position becomes "#", two to four characters are bracketed, and one or five or more
    // go in as they are. E.g. "1 23 _4" gives "1(23)#4"; a trailing separator adds a final "#".
    const auto endToken = [&] {
        if (token.isEmpty())
            out += QLatin1Char('#');
        else if (token.size() >= 2 && token.size() <= 4)
            out += QLatin1Char('(') + token + QLatin1Char(')');
        else
            out += token;
        token.clear();
    };
    for (QChar c : text) {
        if (IsPositionSeparator(c))
            endToken();
        else
            token += c;
    }
    endToken(); // the text ends like a separator
    return out;
}

QString TChipResult::CompactToComma(QStringView text)
{
    return TAChipFuncBase::CompactToComma(text);
}

QStringList TChipResult::CompactToPositions(QStringView text)
{
    QStringList positions;
    // A comma anywhere means comma form, split as is; otherwise bracketed groups are one position
    // each and every other character, "#" included, is its own position.
    if (text.contains(QLatin1Char(','))) {
        for (QStringView p : text.split(QLatin1Char(',')))
            positions << p.toString();
        return positions;
    }
    QString group;
    bool inGroup = false;
    for (QChar c : text) {
        if (c == QLatin1Char('(')) {
            inGroup = true;
            group.clear();
        } else if (c == QLatin1Char(')')) {
            inGroup = false;
            positions << group;
        } else if (inGroup) {
            group += c;
        } else {
            positions << QString(c);
        }
    }
    return positions;
}

QString TChipResult::CommaToCompact(QStringView text)
{
    return TAChipFuncBase::CommaToCompact(text);
}

TStrArrayChip TChipResult::CompactToArray(QStringView text)
{
    TStrArrayChip out;
    for (const QString &p : CompactToPositions(text)) {
        const QString t = p.trimmed();
        // The empty-position mark "#" comes back as an empty string.
        out << (t == QLatin1String("#") ? QString() : t);
    }
    return out;
}

int TChipResult::PositionMismatchCount(QStringView a, QStringView b)
{
    const QStringList pa = CompactToPositions(a);
    const QStringList pb = CompactToPositions(b);
    // Starts from A's position count and takes one off per position sharing a character with B.
    // E.g. "1(23)4" against "5(36)4" gives 3 − 2 = 1; empty or "#" positions and positions beyond
    // B stay counted.
    int count = static_cast<int>(pa.size());
    for (qsizetype i = 0; i < pa.size() && i < pb.size(); ++i) {
        const QString &x = pa[i];
        const QString &y = pb[i];
        if (x.isEmpty() || y.isEmpty() || x == QLatin1String("#") || y == QLatin1String("#"))
            continue;
        for (QChar c : y)
            if (x.contains(c)) {
                --count;
                break;
            }
    }
    return count;
}

int TChipResult::MissCount(QStringView a, QStringView b)
{
    int count = 0;
    // Counts over B's length: a '*' in A matches anything, and A running short counts each
    // remaining position as a miss.
    for (qsizetype i = 0; i < b.size(); ++i) {
        const QChar c = CharAt(a, i);
        if (c != b[i] && c != QLatin1Char('*'))
            ++count;
    }
    return count;
}

int TChipResult::HitCountWild(QStringView a, QStringView b)
{
    int count = 0;
    for (qsizetype i = 0; i < b.size(); ++i)
        count += PositionHit(a, b, i);
    return count;
}

int TChipResult::MaskedHitCount(QStringView a, QStringView b, QStringView mask)
{
    int count = 0;
    for (qsizetype i = 0; i < b.size(); ++i)
        count += PositionHit(a, b, i) && MaskSelects(mask, i);
    return count;
}

namespace {

template <class BetChar>
bool MatchPatternOver(QStringView pattern, const BetChar *bet, qsizetype length)
{
    // A pattern longer than the bet never matches; within it '*' in the pattern or ',' in the bet
    // matches any character, and bet characters past the pattern are ignored.
    if (pattern.size() > length)
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const uint32_t p = pattern[i].unicode();
        const uint32_t b = CharCode(bet[i]);
        if (!(b == p || p == '*' || b == ','))
            return false;
    }
    return true;
}

} // namespace

bool TChipResult::MatchPattern(QStringView pattern, QStringView bet)
{
    return MatchPatternOver(pattern, bet.data(), bet.size());
}

bool TChipResult::MatchPattern(QStringView pattern, const char *bet, int length)
{
    return MatchPatternOver(pattern, bet, length);
}

// ---------------------------------------------------------------------------------------------

bool TChipResult::IsTextFileName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

int TChipResult::SingleBetLength(const TLotteryInfo &lottery)
{
    // Three characters per front number less one, plus three per back number and two more when a
    // back zone exists; e.g. 5 front and 2 back give 14 + 8 = 22.
    int length = 3 * lottery.CodeCountA - 1;
    if (lottery.CodeCountB > 0)
        length += 3 * lottery.CodeCountB + 2;
    return length;
}

void TChipResult::ReadBinaryList(const QString &fileName, QStringList &list, bool numbered,
                                 const TBetRecordLengths &lengths)
{
    qint64 n = 0;
    ForEachRecordText(
        fileName,
        [&](const QString &text) {
            // Numbered lines take the form "1=text", counting from 1 in file order.
            list << (numbered ? QString::number(++n) + QLatin1Char('=') + text : text);
            return true;
        },
        lengths);
}

bool TChipResult::WriteBinaryList(const QString &fileName, const QStringList &lines, const TLotteryInfo &lottery)
{
    // An empty list writes nothing and reports false; a refused write raises with WriteBetTexts'
    // message.
    if (lines.isEmpty())
        return false;
    QString error;
    if (!WriteBetTexts(fileName, lines, lottery, &error))
        throw FileIO::EFileError(error);
    return true;
}

bool TChipResult::SaveResultList(const QString &fileName, const QStringList &list, int kind,
                                 const TLotteryInfo &lottery, QString *error)
{
    // Kind 2 writes a binary bet file, kind 1 a GBK text file with CR LF and trailing blanks
    // stripped; any other kind writes nothing and reports success.
    if (kind == 2)
        return WriteBinaryList(fileName, list, lottery);
    if (kind != 1)
        return true;
    QStringList lines;
    lines.reserve(list.size());
    for (const QString &line : list) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace())
            --end;
        lines << line.left(end);
    }
    try {
        FileIO::WriteTextGbk(fileName, TextCodec::JoinLinesCrLf(lines));
    } catch (const FileIO::EFileError &e) {
        if (error)
            *error = e.Message();
        return false;
    }
    return true;
}

int TChipResult::ReadTotalCount(const QString &fileName)
{
    return ReadHeaderOf(fileName).TotalCount;
}

int TChipResult::ReadRecordCount(const QString &fileName)
{
    return ReadHeaderOf(fileName).RecordCount;
}

int TChipResult::PageCount(const QString &fileName)
{
    // A negative record count is treated as none; pages round up, so one record beyond a full page
    // makes one more page.
    const int records = std::max(ReadRecordCount(fileName), 0);
    return static_cast<int>((int64_t(records) + kPageSize - 1) / kPageSize);
}

bool TChipResult::ReadCounts(const QString &fileName, const TLotteryInfo &lottery, int &totalCount, int &pageCount,
                             QString &error)
{
    totalCount = 0;
    pageCount = 0;
    // A missing file is no error: both counts stay 0.
    if (!QFileInfo::exists(fileName))
        return true;
    TBetFileReader reader(1, false);
    if (!reader.Open(fileName, TBetRecordLengths::Of(lottery))) {
        error = reader.LastError();
        return false;
    }
    totalCount = reader.Header().TotalCount;
    pageCount = static_cast<int>((reader.RecordCount() + kPageSize - 1) / kPageSize);
    return true;
}

void TChipResult::ReadPage(QStringList &list, const QString &fileName, int page, const TLotteryInfo &lottery)
{
    if (!QFileInfo::exists(fileName))
        return;
    // The list is cleared only for an existing file; a page number below 1 then leaves it empty
    // after the file has been checked.
    list.clear();
    TBetFileReader reader(kPageSize, false);
    if (!reader.Open(fileName, TBetRecordLengths::Of(lottery)))
        throw FileIO::EFileError(reader.LastError());
    if (page < 1)
        return;
    // Pages count from 1; page 1 begins at record 0.
    const int64_t first = int64_t(page - 1) * kPageSize;
    reader.SeekRecord(first);
    TBetBlock block;
    if (!reader.NextBlock(block)) {
        if (!reader.LastError().isEmpty())
            throw FileIO::EFileError(reader.LastError());
        return;
    }
    // With a second zone the record holds the front numbers, two blanks and the back numbers (the
    // "+" taken out): the "+" goes back between the two blanks.
    const int frontWidth = lottery.CodeCountB > 0 ? 3 * lottery.CodeCountA : -1;
    for (int i = 0; i < block.count; ++i) {
        QString bet = BetRecordText(block.Record(i), block.recordLength);
        if (frontWidth >= 0 && bet.size() > frontWidth)
            bet.insert(frontWidth, QLatin1Char('+'));
        // Each line reads " N=bet", N being the record's 1-based position in the whole file, not
        // in the page.
        list << QLatin1Char(' ') + QString::number(first + i + 1) + QLatin1Char('=') + bet;
    }
    // Entries of three characters or fewer are removed from the end only.
    while (!list.isEmpty() && list.last().size() <= 3)
        list.removeLast();
}

bool TChipResult::ResultExists(const TSession &session, bool showWarning)
{
    if (!BetFileHoldsNoBets(session.WorkFiles[wfCurTZ], TBetRecordLengths::Of(session.Lottery)))
        return true;
    if (showWarning)
        TShareFunc::ShowWarning(QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
    return false;
}

QString TChipResult::OtherLotteryText(const QString &fileName, const TLotteryInfo &lottery, TdmLotteryBase *db)
{
    // Text files, files the reader cannot open and files recording no lottery (0) give no
    // objection.
    if (IsTextFileName(fileName))
        return QString();
    TBetFileReader reader(1, false);
    if (!reader.Open(fileName))
        return QString();
    const int recorded = reader.Header().LotteryID();
    if (recorded == 0 || recorded == lottery.LotteryID)
        return QString();
    // Without a database or a known name the lottery is named by its number.
    QString name = db ? db->GetLotteryName(recorded) : QString();
    if (name.isEmpty())
        name = QStringLiteral("编号 %1 的彩票").arg(recorded);
    return QStringLiteral("文件“%1”中是“%2”的投注，当前彩票是“%3”，不能调入。").arg(fileName, name, lottery.LotteryName);
}

QString TChipResult::OpenFailedText(const QString &reason)
{
    return QStringLiteral("对不起，打开文件失败！\r\n") + reason;
}

void TChipResult::SplitBinaryList(const QString &fileName, QStringList &compounds, int singleLength,
                                  QStringList &singles, const TBetRecordLengths &lengths)
{
    ForEachRecordText(
        fileName, [&](const QString &text) { return SplitOne(text, compounds, singleLength, singles); }, lengths);
}

bool TChipResult::SplitTextList(const QString &fileName, QStringList &compounds, int singleLength,
                                QStringList &singles)
{
    // Only a missing file reports false; a short line stops the split but still reports true.
    if (!QFileInfo::exists(fileName))
        return false;
    for (const QString &line : TextCodec::SplitLines(FileIO::ReadText(fileName)))
        if (!SplitOne(line, compounds, singleLength, singles))
            break;
    return true;
}

void TChipResult::SortResultFile(const TSession &session)
{
    ReorderCurrentFile(session, [](const QByteArray &raw, int length, int64_t count) {
        std::vector<int64_t> index(count);
        for (int64_t i = 0; i < count; ++i)
            index[i] = i;
        const char *base = raw.constData();
        // Records are ordered by their raw bytes; stable_sort keeps equal records in their file
        // order.
        std::stable_sort(index.begin(), index.end(), [&](int64_t a, int64_t b) {
            return std::memcmp(base + a * length, base + b * length, length) < 0;
        });
        return index;
    });
}

void TChipResult::ShuffleResultFile(const TSession &session, QRandomGenerator *generator)
{
    QRandomGenerator fresh = QRandomGenerator::securelySeeded();
    // A freshly seeded generator is used only when the caller passes none, e.g. a fixed generator
    // for a repeatable order.
    QRandomGenerator &g = generator ? *generator : fresh;
    ReorderCurrentFile(session, [&](const QByteArray &, int, int64_t count) { return ShuffledOrder(count, g); });
}

std::vector<int64_t> TChipResult::ShuffledOrder(int64_t n, QRandomGenerator &generator)
{
    // A zero or negative N gives an empty order; otherwise each index from the end swaps with one
    // drawn from 0 to itself, e.g. for N = 3 index 2 swaps with 0–2, then index 1 with 0–1.
    std::vector<int64_t> order(std::max<int64_t>(n, 0));
    for (int64_t i = 0; i < n; ++i)
        order[i] = i;
    for (int64_t i = n - 1; i > 0; --i)
        std::swap(order[i], order[generator.bounded(quint64(i) + 1)]);
    return order;
}
