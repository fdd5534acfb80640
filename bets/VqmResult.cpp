/*
 * Converts between lottery code texts, number sets and flag tables, counts hits between bets and
 * draws, and reads, checks, converts, expands and prints result files. A code text is a run of
 * two-digit numbers, each followed by one separator character. Text results come in through
 * ReadTextResult and binary ones through ReadBinaryList or SplitBinaryList; LoadResultList puts
 * both into one list, which SaveResultAs and ConvertResultFile use when the file kind changes.
 * When the kind stays the same, the file is checked and then copied. CopyBetFileOf rewrites only
 * the header of a checked bet file and copies its records unchanged.
 */
#include "VqmResult.h"

#include "BetExpand.h"
#include "BetFile.h"
#include "BetTextFile.h"
#include "ChipStream.h"
#include "FileIO.h"
#include "ProductInfo.h"
#include "Session.h"
#include "SingleBetReader.h"
#include "StrConv.h"
#include "TextCodec.h"
#include "VqmFunc.h"
#include "WebHosts.h"
#include "unt_ShareFunc.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <bit>
#include <cmath>

namespace {

QStringView Pair(QStringView text, int i)
{
    return text.mid(3 * qsizetype(i), 2);
}

// One merge walk: how many numbers of Searched are found in Other, both ascending, compared as
// two-character texts. With Wild, "**" in Other matches any one number.
int MergeHits(QStringView searched, QStringView other, bool wild)
{
    // Both texts are walked once and J never moves back, so each number of Other is counted at
    // most once. Two-digit texts compare in numeric order, so "s < o" means S cannot appear later
    // in Other. Example: Searched "01 05 09" and Other "02 05 09": "01" stops at "02", "05" skips
    // "02" and hits, "09" hits, which gives 2.
    const int ns = TCPBaseFunc::CodeCountOf(searched);
    const int no = TCPBaseFunc::CodeCountOf(other);
    int hits = 0;
    int j = 0;
    for (int i = 0; i < ns; ++i) {
        const QStringView s = Pair(searched, i);
        while (j < no) {
            const QStringView o = Pair(other, j);
            if (o == s || (wild && o == u"**")) {
                ++hits;
                ++j;
                break;
            }
            if (s < o)
                break;
            ++j;
        }
    }
    return hits;
}

// Walks the positions of B that the mask selects and A also has.
template <class Same>
int CountSame(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask, Same same)
{
    // Only positions present in both bets are compared, and only those the mask selects; Same
    // decides what counts as a match.
    int count = 0;
    for (size_t i = 0; i < b.size() && i < a.size(); ++i)
        if (MaskSelects(mask, static_cast<qsizetype>(i)) && same(a[i], b[i]))
            ++count;
    return count;
}

QString Suffix(const QString &fileName)
{
    // The extension is lowercased, so ".VQM" and ".vqm" count as the same kind of file.
    return QFileInfo(fileName).suffix().toLower();
}

// The bet file Source, its records checked and found to hold Counts, as Dest: its records as they
// stand, its header with those counts, so that a file whose header counted each record as one bet
// (as the Windows program's do) is shown and printed with the bets it really holds, and a file
// that records no lottery comes over as one of LotteryID's bets.
void CopyBetFileOf(const QString &source, const QString &dest, const TBetFileCounts &counts, int lotteryId)
{
    QFile in(source);
    QByteArray block;
    // A header shorter than kBetFileHeaderSize is treated as a read error before anything is
    // written.
    if (!in.open(QIODevice::ReadOnly) || (block = in.read(kBetFileHeaderSize)).size() != kBetFileHeaderSize)
        throw FileIO::EFileError(QStringLiteral("读取文件 %1 出错：%2").arg(source, in.errorString()));
    TBetFileHeader header = TBetFileHeader::Decode(block.constData());
    // The checked counts replace whatever the header claimed and are narrowed to its 32-bit
    // fields.
    header.TotalCount = int32_t(counts.Singles);
    header.CompoundCount = int32_t(counts.Compounds);
    // A lottery ID of 0 means the file records none.
    if (header.LotteryID() == 0)
        header.SetLotteryID(lotteryId);
    // QSaveFile writes to a temporary file, and Dest is only replaced at CommitSaveFile; each
    // cancelWriting before a throw leaves Dest as it was.
    QSaveFile out(dest);
    FileIO::OpenForWriting(out, dest);
    QString reason;
    bool ok = FileIO::WriteAll(out, header.Encode(), reason);
    while (ok && !in.atEnd()) {
        block = in.read(kBetFileWriteBlock);
        // An empty read before atEnd is a read failure, not the end of the file.
        if (block.isEmpty()) {
            out.cancelWriting();
            throw FileIO::EFileError(QStringLiteral("读取文件 %1 出错：%2").arg(source, in.errorString()));
        }
        ok = FileIO::WriteAll(out, block, reason);
    }
    if (!ok) {
        out.cancelWriting();
        throw FileIO::EFileError(QStringLiteral("写入文件 %1 出错：%2").arg(dest, reason));
    }
    FileIO::CommitSaveFile(out);
}

// The report's rows of one section: entries numbered from First, Columns a row, an empty line
// after every BlankEvery rows.
void AppendReportRows(QStringList &lines, const QStringList &bets, qsizetype first, int width, int columns,
                      int blankEvery)
{
    // Both values are raised to at least 1, so the row loop always advances and the modulo below
    // never divides by zero.
    columns = std::max(columns, 1);
    blankEvery = std::max(blankEvery, 1);
    int rows = 0;
    for (qsizetype at = 0; at < bets.size(); at += columns) {
        QString row;
        for (qsizetype i = at; i < std::min(at + columns, bets.size()); ++i)
            row += QLatin1Char(' ') + QStringLiteral("%1").arg(first + i, width) + QStringLiteral(": ") + bets[i] +
                   QStringLiteral("    ");
        lines << row;
        // Rows are counted within this call only, so each section starts its own blank-line
        // spacing.
        if (++rows % blankEvery == 0)
            lines << QString();
    }
}

} // namespace

bool TVqmResult::SplitZones(QStringView text, QString &front, QString &back)
{
    // Splits at "+" using the result file's back-zone limit.
    return TBetExpand::SplitZones(text, front, back, TBetExpand::kResultBackLimit);
}

QString TVqmResult::BytesToCodes(const TByteArrayChip &bet)
{
    QString out;
    for (size_t i = 0; i < bet.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        out += TCPBaseFunc::NumberText(bet[i]);
    }
    return out;
}

// Numbers of 64 or more are skipped because they have no bit in the 64-bit set.
TNumSet64 TVqmResult::CodesToSet64(QStringView text)
{
    TNumSet64 set = 0;
    TCPBaseFunc::ForEachCodeNumber(text, [&](uint8_t n) {
        if (n < 64)
            set |= TNumSet64(1) << n;
    });
    return set;
}

TFlagTable TVqmResult::CodesToFlags(QStringView text)
{
    TFlagTable flags{};
    TCPBaseFunc::SetCodeFlags(text, flags, 1);
    return flags;
}

void TVqmResult::AddCodeFlags(QStringView text, TFlagTable &flags)
{
    TCPBaseFunc::SetCodeFlags(text, flags, 1);
}

QString TVqmResult::RangeCodes(int first, int last)
{
    QString out;
    for (int n = first; n <= last; ++n) {
        if (n > first)
            out += QLatin1Char(' ');
        out += TCPBaseFunc::NumberText(n);
    }
    return out;
}

QString TVqmResult::UnionCodes(QStringView a, QStringView b)
{
    return TVqmFunc::UnionOfTwoCodes(a, b);
}

QString TVqmResult::DifferenceCodes(QStringView a, QStringView b)
{
    // A's numbers get flag 1, B's numbers are then cleared to 0, and the numbers still flagged
    // become the result: the numbers of A that are not in B.
    TFlagTable flags = CodesToFlags(a);
    TCPBaseFunc::SetCodeFlags(b, flags, 0);
    return FlagsToCodes(flags);
}

// Distinct last digits in the order first seen: bet 12 22 35 gives "25".
QString TVqmResult::TailDigits(const TByteArrayChip &bet)
{
    QString out;
    for (uint8_t n : bet) {
        const QChar d(u'0' + n % 10);
        if (!out.contains(d))
            out += d;
    }
    return out;
}

// With All, every number whose tail is in Digits counts; without it, each tail digit counts once.
// Digits "2" with bet 12 22 35 gives 2 with All and 1 without.
int TVqmResult::CountTailsIn(QStringView digits, const TByteArrayChip &bet, bool all)
{
    unsigned met = 0;
    int count = 0;
    for (uint8_t n : bet) {
        const int d = n % 10;
        if (!all && (met & (1u << d)))
            continue;
        met |= 1u << d;
        if (digits.contains(QChar(u'0' + d)))
            ++count;
    }
    return count;
}

// Digits 0 to 9 absent from Text, ascending: "13579" gives "02468".
QString TVqmResult::MissingDigits(QStringView text)
{
    QString out;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        if (!text.contains(QChar(d)))
            out += QChar(d);
    return out;
}

TByteSet TVqmResult::TailSet(QStringView text)
{
    TByteSet set;
    // Only last digits are kept, so 05 and 15 both set bit 5.
    TCPBaseFunc::ForEachCodeNumber(text, [&](uint8_t n) { set.set(n % 10); });
    return set;
}

TArrModSet TVqmResult::DigitGroupsToSets(const QString &text, QChar separator)
{
    TArrModSet sets;
    uint64_t group = 0;
    // Adding a trailing separator closes the last group; two separators in a row give an empty
    // group of 0. "12,5" with ',' gives bits {1,2} and {5}.
    for (QChar c : text + separator) {
        if (c == separator) {
            sets.push_back(group);
            group = 0;
        } else {
            group |= uint64_t(1) << StrToInt(QStringView(&c, 1)); // one digit: 0..9
        }
    }
    return sets;
}

QStringList TVqmResult::ComplementDigits(const QStringList &positions)
{
    QStringList out;
    for (const QString &p : positions)
        out << MissingDigits(p);
    return out;
}

int TVqmResult::CountSameValue(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask)
{
    return CountSame(a, b, mask, [](uint8_t x, uint8_t y) { return x == y; });
}

int TVqmResult::CountSameParity(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask)
{
    // Matches when both numbers are odd or both are even.
    return CountSame(a, b, mask, [](uint8_t x, uint8_t y) { return x % 2 == y % 2; });
}

int TVqmResult::CountSamePrime(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask)
{
    // Matches when both numbers are in the prime set or both are outside it.
    return CountSame(a, b, mask, [](uint8_t x, uint8_t y) { return InPrimeSet(x) == InPrimeSet(y); });
}

int TVqmResult::HitCount(QStringView a, QStringView b)
{
    // Exact matches only; A is searched in B.
    return MergeHits(a, b, false);
}

int TVqmResult::HitCountWild(QStringView a, QStringView b)
{
    // The arguments are swapped, so B's numbers are searched in A, and a "**" in A matches any one
    // number.
    return MergeHits(b, a, true);
}

int TVqmResult::MissCount(QStringView a, QStringView b)
{
    // B's numbers that A does not match, counting each "**" in A as matching one number.
    return CodeCount(b) - HitCountWild(a, b);
}

int TVqmResult::MatchCount(QStringView a, QStringView b)
{
    // A is searched in B, and a "**" in B matches any one number.
    return MergeHits(a, b, true);
}

QString TVqmResult::PrizeHitText(QStringView bet, QStringView draw)
{
    QString front;
    QString back;
    SplitZones(bet, front, back);
    // Number by number: "**" names no number, so a place of a draw not given hits nothing, and a
    // special number is found among the numbers, never inside a longer text.
    const TNumSet64 numbers = CodesToSet64(draw);
    // The draw is a set that includes any special numbers. Bet "01 02 03+07" against draw "01 05
    // 07" gives one front hit, and back 07 is in the draw, so the result is "1+1".
    QString text = QString::number(std::popcount(CodesToSet64(front) & numbers));
    if (!back.isEmpty())
        text += (CodesToSet64(back) & numbers) != 0 ? QLatin1String("+1") : QLatin1String("+0");
    return text;
}

int64_t TVqmResult::BetCountOf(QStringView code, const TLotteryInfo &lottery)
{
    // The count uses the lottery's numbers per bet, CodeCountA.
    return TBetExpand::BetCount(code, lottery.CodeCountA);
}

QString TVqmResult::BetCountTextOf(QStringView code, const TLotteryInfo &lottery)
{
    return QStringLiteral("选择 %1 个号码，共 %2 注").arg(CodeCount(code)).arg(BetCountOf(code, lottery));
}

QString TVqmResult::ValidateCodeText(QStringView code, const TLotteryInfo &lottery)
{
    const QString c = code.toString();
    // The first pass rejects any character other than a blank or a digit and names it.
    for (QChar ch : code)
        if (ch != QLatin1Char(' ') && !ch.isDigit())
            return c + QStringLiteral(": 包含非法字符：") + ch + QLatin1Char(' ');
    const int codeMax = lottery.RuleA.CodeMax;
    int previous = 0;
    const int count = CodeCount(code);
    for (int i = 0; i < count; ++i) {
        const std::optional<int> n = TryStrToInt(Pair(code, i));
        if (!n)
            return c + QStringLiteral(": 投注复式格式错误或包含非法字符！ ");
        if (*n <= 0)
            return c + QStringLiteral(": 包含小于01的号码！");
        if (*n > codeMax)
            return c + QStringLiteral(": 包含大于%1的号码！").arg(codeMax);
        // Numbers must strictly increase, so a repeated number such as "03 03" fails here as out
        // of order.
        if (*n <= previous)
            return c + QStringLiteral(": 号码未按从小到大顺序排列！");
        previous = *n;
    }
    // An empty result means the code passed every check.
    return QString();
}

// ---------------------------------------------------------------------------------------------

void TVqmResult::ReadTextResult(const QString &fileName, QStringList &compounds, QStringList &singles,
                                const TLotteryInfo &lottery)
{
    // A missing file adds nothing to either list.
    if (!QFileInfo::exists(fileName))
        return;
    const TBetTextRule rule = TBetTextRule::Of(lottery);
    const QByteArray bytes = FileIO::ReadBytes(fileName);
    // A file without the report's brand word is read as plain bet lines.
    if (!TBetTextFile::IsReport(bytes, BrandWord())) {
        TBetTextFile::SplitLines(bytes, rule, compounds, singles);
        return;
    }
    const QStringList lines = TextCodec::SplitLines(TextCodec::DecodeFileText(bytes));
    qsizetype row = 0;
    // The report header is skipped up to the first entry, " 1:".
    while (row < lines.size() && !lines[row].contains(QLatin1String(" 1:")))
        ++row;
    // From the first entry on, every ":" starts an entry: "number: bet" and two or more blanks.
    for (; row < lines.size(); ++row) {
        const QString &line = lines[row];
        for (qsizetype colon = line.indexOf(QLatin1Char(':')); colon >= 0;
             colon = line.indexOf(QLatin1Char(':'), colon + 1)) {
            // A bet runs to the first double blank when that lies at least four characters in;
            // otherwise it is cut at 100 characters. Anything shorter than four characters is not
            // a bet.
            const QString after = line.mid(colon + 1, 400).trimmed();
            const qsizetype gap = after.indexOf(QLatin1String("  "));
            QString bet = (gap >= 4 ? after.left(gap) : after.left(100)).trimmed();
            if (bet.size() < 4)
                continue;
            // Dashes are removed, and the check runs on the GBK bytes. A fault throws with the
            // 1-based line number.
            bet.remove(QLatin1Char('-'));
            const QByteArray text = TextCodec::EncodeGbk(bet);
            bool single = false;
            const QString fault = TBetTextFile::Check(text.constData(), text.size(), rule, nullptr, &single);
            if (!fault.isEmpty())
                throw EBetTextError(row + 1, TBetTextFile::FaultText(row + 1, QStringLiteral("行"), bet, fault));
            (single ? singles : compounds) << bet;
        }
    }
}

int TVqmResult::LoadResultList(const QString &fileName, QStringList &list, bool numbered, const TLotteryInfo &lottery)
{
    QStringList loaded;
    // Text files give their singles first, then their compounds.
    if (IsTextFileName(fileName)) {
        QStringList compounds;
        ReadTextResult(fileName, compounds, loaded, lottery);
        loaded += compounds;
    } else {
        ReadBinaryList(fileName, loaded, false, TBetRecordLengths::Of(lottery));
    }
    // Numbering starts at 1 for the entries loaded now, even when List already held entries.
    if (numbered)
        for (qsizetype i = 0; i < loaded.size(); ++i)
            loaded[i] = QString::number(i + 1) + QLatin1Char('=') + loaded[i];
    list += loaded;
    // Returns the size of the whole list, including entries it held before.
    return static_cast<int>(list.size());
}

bool TVqmResult::SaveResultAs(const QString &dest, const QString &source, int kind, const TLotteryInfo &lottery,
                              IProgress *progress, QString *error)
{
    const bool binarySource = !IsTextFileName(source);
    try {
        // A different extension means conversion, except when a binary source is saved as kind 2.
        // A binary source saved as kind 1 is written directly as text; every other case goes
        // through a loaded list.
        if (Suffix(dest) != Suffix(source) && !(binarySource && kind == 2)) {
            if (binarySource && kind == 1) {
                TBetTextFile::FromBetFile(source, dest, TBetRecordLengths::Of(lottery), progress);
                return true;
            }
            QStringList list;
            LoadResultList(source, list, false, lottery);
            return SaveResultList(dest, list, kind, lottery, error);
        }
        // Bet files of any extension share one form: the records go over as they stand, once the
        // header is known to describe them and every record to be a bet.
        if (const QString fault = binarySource ? BetFileFault(source, TBetRecordLengths::Of(lottery)) : QString();
            !fault.isEmpty())
            throw FileIO::EFileError(fault);
        FileIO::CopyFileAtomic(source, dest);
    } catch (const FileIO::EFileError &e) {
        if (error)
            *error = e.Message();
        return false;
    }
    return true;
}

void TVqmResult::ConvertResultFile(const QString &source, const QString &dest, const TLotteryInfo &lottery,
                                   IProgress *progress)
{
    const bool textSource = IsTextFileName(source);
    const bool textDest = IsTextFileName(dest);
    const TBetTextRule rule = TBetTextRule::Of(lottery);
    if (textSource && !textDest) {
        // Plain bet text is converted line by line; a report is read and saved as kind 2,
        // compounds before singles.
        if (!IsReportFile(source)) {
            TBetTextFile::ToBetFile(source, dest, rule, progress, lottery.LotteryID);
            return;
        }
        QStringList compounds;
        QStringList singles;
        ReadTextResult(source, compounds, singles, lottery);
        // A false return from SaveResultList is reported as a file with no bets.
        if (!SaveResultList(dest, compounds + singles, 2, lottery))
            throw FileIO::EFileError(QStringLiteral("文件 %1 中没有投注结果").arg(source));
        return;
    }
    if (textSource != textDest)
        return; // a binary file is not turned into a text one here
    if (textSource) {
        // Text to text is a plain atomic copy.
        FileIO::CopyFileAtomic(source, dest);
        return;
    }
    // Any binary bet file (".vqm", ".zsf", ...) is checked, record by record, before it replaces
    // the bets.
    CopyBetFileOf(source, dest, TBetTextFile::CheckBetFile(source, rule), lottery.LotteryID);
}

bool TVqmResult::IsReportFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are searched for the brand word; an unreadable file counts as no
    // report.
    return TBetTextFile::IsReport(file.read(4096), BrandWord());
}

int64_t TVqmResult::CountRecords(const QString &fileName, QStringList &compounds, int singleLength,
                                 QStringList &singles, const TLotteryInfo &lottery)
{
    if (IsTextFileName(fileName))
        ReadTextResult(fileName, compounds, singles, lottery);
    else
        SplitBinaryList(fileName, compounds, singleLength, singles, TBetRecordLengths::Of(lottery));
    // Returns the number of records, not single bets, and counts entries already in either list.
    return singles.size() + compounds.size();
}

void TVqmResult::ExpandFileInPlace(const QString &fileName, const TLotteryInfo &lottery)
{
    const TBetTextRule rule = TBetTextRule::Of(lottery);
    if (!IsTextFileName(fileName)) {
        TBetTextFile::ExpandBetFile(fileName, rule, TBetRecordLengths::Of(lottery), lottery.LotteryID);
        return;
    }
    // A text file's bets as LoadResultList gives them: its single bets, then its compound bets.
    QStringList bets;
    LoadResultList(fileName, bets, false, lottery);
    TBetTextFile::ExpandTexts(bets, fileName, rule, lottery.LotteryID);
}

void TVqmResult::ExpandCurrent(const TSession &session)
{
    // Expands the session's current bet file in place.
    ExpandFileInPlace(session.WorkFiles[wfCurTZ], session.Lottery);
}

int TVqmResult::ExpandToStream(TChipStream &stream, QStringView code, int recordLength, const TLotteryInfo &lottery)
{
    QStringList singles;
    // A record length below one number means the lottery's own numbers per bet.
    const int pick = (recordLength + 1) / 3;
    TBetExpand::ExpandToSingles({code.toString()}, singles, pick != 0 ? pick : lottery.CodeCountA);
    for (const QString &single : singles)
        stream.AppendBet(single);
    // Returns the number of single bets appended to the stream.
    return static_cast<int>(singles.size());
}

QString TVqmResult::SourceLine()
{
    return QStringLiteral("以下投注结果由《") + BrandWord() + ProductInfo::Title() + QStringLiteral("》软件提供");
}

QString TVqmResult::ContactLine()
{
    const QString site = WebSiteUrl();
    // There is no contact line when no site is set.
    return site.isEmpty() ? QString() : QStringLiteral("网址：") + site;
}

void TVqmResult::WriteResultText(const TSession &session, const QString &outFile, const QString &source,
                                 int singleColumns, int compoundColumns, int blankEvery, int /*style*/,
                                 const QString & /*separator*/, const QString &extraText)
{
    QStringList compounds;
    QStringList singles;
    SplitBinaryList(source, compounds, SingleBetLength(session.Lottery), singles,
                    TBetRecordLengths::Of(session.Lottery));
    const int64_t total = ReadTotalCount(source);
    const int64_t planned = BetCountOf(session.ChipCode, session.Lottery);
    // Without a bet run behind the file there is no plan to compare with.
    const QString ratio = planned > 0
                              ? QString::asprintf("%2.2f%%", std::round(double(total) * 100 * 100 / planned) / 100)
                              : QStringLiteral("--");
    QStringList lines = {SourceLine(), QString()};
    if (const QString contact = ContactLine(); !contact.isEmpty())
        lines << contact << QString();
    lines += {
        QStringLiteral("[投注结果信息]"),
        QStringLiteral("彩票名称：") + session.Lottery.LotteryName,
        QStringLiteral("彩票期号：") + session.Issue + QStringLiteral("期"),
        QStringLiteral("投注复式：") + session.ChipCode,
        QStringLiteral("处 理 前：") + BetCountTextOf(session.ChipCode, session.Lottery),
        QStringLiteral("处理后注数: %1 注").arg(total),
        QStringLiteral("处理后资金: %1 元").arg(2 * total),
        QStringLiteral("投注时间: ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
        QStringLiteral("投注优化比: ") + ratio,
        extraText,
        QStringLiteral("[投注处理结果]"),
    };
    // The index width fits the largest entry number, so 123 entries give a width of 3.
    const int width = static_cast<int>(QString::number(compounds.size() + singles.size()).size());
    AppendReportRows(lines, compounds, 1, width, compoundColumns, blankEvery);
    lines << QString();
    // Singles are numbered on from the last compound.
    AppendReportRows(lines, singles, compounds.size() + 1, width, singleColumns, blankEvery);
    lines << QString() << QStringLiteral("<打印结束>");
    FileIO::WriteTextGbk(outFile, TextCodec::JoinLinesCrLf(lines));
}

QString TVqmResult::NumberUsage(const QString &fileName, const TLotteryInfo &lottery)
{
    // A missing file shows a warning and gives an empty result instead of throwing.
    if (!QFileInfo::exists(fileName)) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
        return QString();
    }
    TSingleBetReader reader;
    if (!reader.Open(fileName, TBetRecordLengths::Of(lottery)))
        throw FileIO::EFileError(reader.LastError());
    TFlagTable flags{};
    const bool read = reader.ForEach([&flags](const TSingleBet &bet) {
        for (int p = 0; bet.valid && p < bet.bet->len; ++p)
            flags[bet.bet->n[p] - 1] = 1;
    });
    if (!read)
        throw FileIO::EFileError(reader.LastError());
    // Every number that appears in any bet of the file, as codes.
    return FlagsToCodes(flags);
}
