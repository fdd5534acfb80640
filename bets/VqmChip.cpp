/*
 * Turns a lottery code and the run's settings into a bet file of single bets. ParseCode must run
 * first, because it fills FrontNumbers, BackNumbers and their texts, and every Make method reads
 * them. The banker, overlay, full and fill methods set up a TCombination over the front numbers
 * and pass it to WriteCombinations, which checks the size with FitsBetFile before it writes. The
 * shrink methods instead map a stored design from the TQzDB onto the front numbers through
 * WriteDesign. PostProcess can then filter the written file, and ShrinkResult thins the current
 * work file.
 */
#include "VqmChip.h"

#include "BetExpand.h"
#include "BetFile.h"
#include "Combination.h"
#include "Session.h"
#include "ShrinkBetFile.h"
#include "StrConv.h"
#include "TextCodec.h"
#include "VqmFunc.h"
#include "VqmResult.h"
#include "qzDb.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace {

QString Reasons(const QString &first, const QString &second)
{
    return QStringLiteral("对不起，投注条件设置错误！\r\n\r\n[原因分析]\r\n") + first + QStringLiteral("\r\n") + second;
}

// Built once on first use as a function-local static, and shared by both of MakeBankerBets'
// failure paths.
const QString &BankerMessage()
{
    static const QString text = Reasons(QStringLiteral("1、选择的胆必须被包含在原投注复式中。"),
                                        QStringLiteral("2、胆的个数太大。"));
    return text;
}

const QString &OverlayMessage()
{
    static const QString text = Reasons(QStringLiteral("1、叠加设置中的号码必须被包含在原投注复式中。"),
                                        QStringLiteral("2、叠加设置中的“猜中范围”可能设置错误。"));
    return text;
}

const QString &FillMessage()
{
    static const QString text = Reasons(QStringLiteral("1、选择的注水号码被包含在原投注复式中。"),
                                        QStringLiteral("2、注水范围设置错误。"));
    return text;
}

const QString &NoDesignMessage()
{
    static const QString text = QStringLiteral("对不起，该组合无法进行缩水或缩水库文件丢失！");
    return text;
}

// For nonnegative A and B this clamps to the int64 maximum instead of overflowing, so a huge count
// still fails FitsBetFile rather than wrapping negative. For example, 2^62 × 4 gives the maximum.
int64_t SaturatingProduct(int64_t a, int64_t b)
{
    if (b != 0 && a > std::numeric_limits<int64_t>::max() / b)
        return std::numeric_limits<int64_t>::max();
    return a * b;
}

// The text before the first ":" (empty without one) and the text after it (all without one).
QString BeforeColon(const QString &text)
{
    const qsizetype colon = text.indexOf(u':');
    return colon < 0 ? QString() : text.left(colon);
}
QString AfterColon(const QString &text)
{
    // With no colon, indexOf gives −1, so mid(0) returns the whole text.
    return text.mid(text.indexOf(u':') + 1);
}

// "min-max": the integer before "-" and the integer of up to Width characters after it; raises
// EConvertError when either is not an integer.
std::pair<int, int> ParseRange(const QString &range, int width)
{
    const qsizetype dash = range.indexOf(u'-');
    // With no dash the low part is empty, which raises. The high part then starts at the text's
    // first character, and only Width characters are read: "3-5" gives {3, 5}.
    const int lo = StrToInt(dash < 0 ? QString() : range.left(dash).trimmed());
    const int hi = StrToInt(range.mid(dash + 1, width).trimmed());
    return {lo, hi};
}

// The digit that follows Marker ("中7保6"); raises EConvertError when there is none.
int DigitAfter(const QString &text, QChar marker)
{
    const qsizetype at = text.indexOf(marker);
    // Only one character is read, so "中7保6" gives 7 after 中 and 6 after 保.
    return StrToInt(at < 0 ? QString() : text.mid(at + 1, 1));
}

} // namespace

// Designs may be null. ReadDesign then returns empty, which ShrinkDesign treats as a missing
// design.
TVqmChip::TVqmChip(const TSession &session, TQzDB *designs)
    : TChipBase(session)
    , m_designs(designs)
{
}

QString TVqmChip::ReadDesign(int picks, qsizetype numbers, int m, int g) const
{
    if (!m_designs)
        return QString();
    // Picks 6, numbers 10, M 5 and G 4 read key "C10S5E4" from section "S6".
    return m_designs->ReadMatrix(QStringLiteral("S%1").arg(picks),
                                 QStringLiteral("C%1S%2E%3").arg(numbers).arg(m).arg(g));
}

bool TVqmChip::ParseCode(const QString &code)
{
    // All four fields are cleared first, so a blank code leaves them empty and returns false.
    FrontNumbers.clear();
    BackNumbers.clear();
    FrontText.clear();
    BackText.clear();
    if (code.trimmed().isEmpty())
        return false;
    const qsizetype plus = code.indexOf(u'+');
    if (plus >= 0) {
        FrontText = code.left(plus).trimmed();
        BackText = code.mid(plus + 1).trimmed();
    } else {
        // Without "+" the split is at fixed positions: the first 179 characters are the front,
        // character 179 is skipped, and the back starts at 180.
        FrontText = code.left(179).trimmed();
        BackText = code.mid(180).trimmed();
    }
    FrontNumbers = TBetExpand::CodeNumbers(FrontText);
    BackNumbers = TBetExpand::CodeNumbers(BackText);
    return true;
}

QString TVqmChip::Suffix() const
{
    return BackText.isEmpty() ? QString() : QStringLiteral(" + ") + BackText;
}

// A record of Numbers front numbers stands for C(Numbers, numbers per bet) bets of each back number.
int64_t TVqmChip::SinglesPerRecord(int numbers) const
{
    // For example, CodeCountA 5, 7 numbers and 2 back numbers give C(7,5) = 21 × 2 = 42. Each max
    // keeps a zero count, or an empty back, at 1.
    const int64_t fronts = std::max<int64_t>(TCombination::CountCombinations(numbers, Session.Lottery.CodeCountA, 0), 1);
    return fronts * std::max<int64_t>(BackNumbers.size(), 1);
}

int64_t TVqmChip::WriteCombinations(TCombination &combination, int mode, const QString &message)
{
    combination.SetSuffix(Suffix());
    // Generation comes first so that CountSelected is known. The output is checked against
    // FitsBetFile and opened only afterwards, and either failure returns −1.
    combination.Generate(mode);
    const int64_t singles = SinglesPerRecord(combination.PickCount());
    if (!FitsBetFile(SaturatingProduct(combination.CountSelected(), singles)))
        return -1;
    TBetFileWriter *writer = OpenOutput(combination.RecordLength());
    if (!writer)
        return -1;
    // WriteToBetFile's result times Singles gives single bets. Zero sets ErrorText to Message but
    // returns 0, not −1.
    const int64_t count = combination.WriteToBetFile(*writer, singles) * singles;
    if (count == 0)
        ErrorText = message;
    return count;
}

int64_t TVqmChip::MakeBankerBets()
{
    // Each banker takes two digits plus one separator, so "01 02 03" (8 characters) gives (8 + 1)
    // / 3 = 3 bankers.
    const int bankers = static_cast<int>((Setting.size() + 1) / 3);
    TCombination combination(static_cast<int>(FrontNumbers.size()), Session.Lottery.CodeCountA, bankers);
    combination.SetLabels(TBetExpand::LabelText(FrontNumbers));
    if (!combination.SetBankers(Setting)) {
        ErrorText = BankerMessage();
        return 0;
    }
    return WriteCombinations(combination, TCombination::BankerRange, BankerMessage());
}

int64_t TVqmChip::MakeOverlayBets()
{
    QString setting = Setting;
    if (Method == u"尾号叠加") {
        // Tail digits become the code's numbers that end in them.
        QStringList entries = setting.split(u';');
        for (QString &entry : entries) {
            const qsizetype colon = entry.indexOf(u':');
            if (colon < 0)
                continue;
            QStringList numbers;
            for (QChar digit : entry.left(colon))
                for (int tens = 0; tens <= Session.Lottery.RuleA.CodeMax / 10; ++tens) {
                    // Tens 0 gives "03" for digit 3. With CodeMax 33, digit 3 tries 03, 13, 23 and
                    // 33, and keeps those in the code.
                    const QString number = QString::number(tens) + digit;
                    if (FrontNumbers.contains(number) && !numbers.contains(number))
                        numbers << number;
                }
            numbers.sort();
            // mid(colon) keeps the colon itself, so the rewritten entry is "numbers:rest" again.
            entry = numbers.join(u' ') + entry.mid(colon);
        }
        setting = entries.join(u';');
    }
    TCombination combination(static_cast<int>(FrontNumbers.size()), Session.Lottery.CodeCountA, 0);
    combination.SetLabels(TBetExpand::LabelText(FrontNumbers));
    bool ok;
    try {
        // A malformed setting raises and abandons the run. False means the sets do not fit the
        // code, and gives 0 with the overlay message.
        ok = combination.SetBankerSets(setting);
    } catch (const EConvertError &) {
        return Abandon(OverlayMessage());
    }
    if (!ok) {
        ErrorText = OverlayMessage();
        return 0;
    }
    return WriteCombinations(combination, TCombination::BankerSets, OverlayMessage());
}

int64_t TVqmChip::MakeFullBets()
{
    TCombination combination(static_cast<int>(FrontNumbers.size()), Session.Lottery.CodeCountA, 0);
    combination.SetLabels(TBetExpand::LabelText(FrontNumbers));
    return WriteCombinations(combination, TCombination::AllSubsets, RunFailedText());
}

int64_t TVqmChip::MakeFillBets()
{
    QString group;
    QString pool;
    QString range;
    // 标准注水 uses the whole setting as the range, puts the whole front text as bankers, and draws
    // from every number CodeMin..CodeMax. Otherwise the setting is "group:range", and the pool is
    // the front text united with the group.
    if (Method == u"标准注水") {
        range = Setting;
        group = FrontText;
        pool = TVqmResult::RangeCodes(Session.Lottery.RuleA.CodeMin, Session.Lottery.RuleA.CodeMax);
    } else {
        group = BeforeColon(Setting).trimmed();
        range = AfterColon(Setting);
        pool = TVqmResult::UnionCodes(FrontText, group);
    }
    std::pair<int, int> hits;
    try {
        hits = ParseRange(range, 10);
    } catch (const EConvertError &) {
        return Abandon(FillMessage());
    }
    const QStringList poolNumbers = TBetExpand::CodeNumbers(pool);
    // The group's numbers are the bankers among the pool's labels. The parsed range then bounds
    // them through SetBankerRange.
    TCombination combination(static_cast<int>(poolNumbers.size()), Session.Lottery.CodeCountA, TVqmResult::CodeCount(group));
    combination.SetLabels(TBetExpand::LabelText(poolNumbers));
    if (!combination.SetBankers(group)) {
        ErrorText = FillMessage();
        return 0;
    }
    combination.SetBankerRange(hits.first, hits.second);
    return WriteCombinations(combination, TCombination::BankerRange, FillMessage());
}

int64_t TVqmChip::MakeShrinkBets()
{
    try {
        const int m = DigitAfter(Setting, u'中');
        const int g = DigitAfter(Setting, u'保');
        int picks = Session.Lottery.CodeCountA;
        QString bankers;
        // 复式缩水 reads the bet size between 复 and 式 after the first colon: "复8式:01 02" gives 8 picks
        // and bankers "01 02". A missing 复 or 式 makes StrToInt raise.
        if (Method == u"复式缩水") {
            const QString rest = AfterColon(Setting);
            const qsizetype fu = rest.indexOf(u'复');
            const qsizetype shi = rest.indexOf(u'式');
            picks = StrToInt(fu < 0 || shi <= fu ? QString() : rest.mid(fu + 1, shi - fu - 1));
            bankers = rest.contains(u':') ? AfterColon(rest) : QString();
        } else {
            // 标准缩水; 加胆缩水 likewise picks the numbers per bet and takes bankers after ":".
            bankers = Setting.contains(u':') ? AfterColon(Setting) : QString();
        }
        if (bankers.isEmpty())
            return MakeShrinkPlain(picks, m, g);
        return MakeShrinkWithBankers(picks, m, bankers, g);
    } catch (const std::exception &) {
        // A malformed setting or design line: no bets, and the run's own message.
        OutputStream.reset();
        ErrorText = RunFailedText();
        return 0;
    }
}

QString TVqmChip::ShrinkDesign(int picks, int m, int g, int bankers)
{
    const int numbers = static_cast<int>(FrontNumbers.size());
    // As many numbers as picks needs no design: one line of indexes 01..Picks takes every front
    // number, e.g. "0102030405" for 5.
    if (numbers == picks && picks > 0) {
        QString single;
        for (int i = 1; i <= picks; ++i)
            single += QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        return single;
    }
    if (numbers < picks) {
        // The per-bet count in the message includes the bankers.
        ErrorText = QStringLiteral("对不起，缩水投注每注 %1 个号码，投注复式至少要选择 %2 个号码（现在只有 %3 个）！")
                        .arg(picks + bankers)
                        .arg(picks)
                        .arg(numbers);
        return QString();
    }
    // Bankers are in every bet, so they always hit. The design covers only the rest, e.g. 中6保5
    // with one banker looks up M 5 and G 4.
    const int dm = m - bankers;
    const int dg = g - bankers;
    QString design = ReadDesign(picks, numbers, dm, dg);
    if (!design.isEmpty())
        return design;
    // The designs of a kind run from one number above a bet upwards: the largest one below the
    // chosen count, if any, is where they stop.
    for (int n = numbers - 1; n > picks; --n) {
        if (!ReadDesign(picks, n, dm, dg).isEmpty()) {
            ErrorText = QStringLiteral("对不起，中%1保%2缩水最多支持 %3 个号码（现在选择了 %4 个），请减少号码！")
                            .arg(m)
                            .arg(g)
                            .arg(n)
                            .arg(numbers);
            return QString();
        }
    }
    ErrorText = NoDesignMessage();
    return QString();
}

int64_t TVqmChip::MakeShrinkPlain(int a, int m, int g)
{
    const QString design = ShrinkDesign(a, m, g, 0);
    if (design.isEmpty())
        return 0;
    return WriteDesign(design, a, QString());
}

int64_t TVqmChip::MakeShrinkWithBankers(int a, int m, const QString &bankers, int g)
{
    const QString banked = bankers.trimmed();
    const QStringList bankerNumbers = TBetExpand::CodeNumbers(banked);
    const int nb = static_cast<int>(bankerNumbers.size());
    if (nb == 0)
        return MakeShrinkPlain(a, m, g);
    // Bankers must lie outside the code, and at most two are allowed. The design then picks A − Nb
    // numbers from the code, and the bankers complete each bet.
    if (nb > 2) {
        ErrorText = QStringLiteral("对不起，[加胆缩水]最多支持两个胆！");
        return 0;
    }
    for (const QString &banker : bankerNumbers)
        if (FrontNumbers.contains(banker)) {
            ErrorText = QStringLiteral("对不起，胆不能被包含在投注复式中！");
            return 0;
        }
    const QString design = ShrinkDesign(a - nb, m, g, nb);
    if (design.isEmpty())
        return 0;
    return WriteDesign(design, a - nb, banked);
}

int64_t TVqmChip::WriteDesign(const QString &design, int picks, const QString &bankers)
{
    // Each design line holds two-digit, 1-based indexes into FrontNumbers. With 3 picks, "010305"
    // takes the first, third and fifth front numbers.
    QStringList lines = TextCodec::SplitLines(design);
    lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
    // Unlike Suffix, the back text is appended only when it has at least two characters.
    const QString suffix = BackText.size() >= 2 ? QStringLiteral(" + ") + BackText : QString();
    const int numbers = picks + TVqmResult::CodeCount(bankers);
    const int64_t singles = SinglesPerRecord(numbers);
    if (!FitsBetFile(SaturatingProduct(lines.size(), singles)))
        return -1;
    // Each record is two-digit codes with one separator apiece, plus the suffix's GBK bytes: 6
    // numbers without a suffix give 17.
    TBetFileWriter *writer = OpenOutput(std::max(3 * numbers - 1, 0) + int(TextCodec::EncodeGbk(suffix).size()));
    if (!writer)
        return -1;
    TFlagTable bankerFlags{};
    TVqmFunc::SetCodeFlags(bankers, bankerFlags, 1);
    for (const QString &line : lines) {
        QStringList picked;
        for (int j = 0; j < picks; ++j) {
            const int index = StrToInt(QStringView(line).mid(2 * j, 2));
            // This raises std::out_of_range, which MakeShrinkBets catches and turns into the run's
            // failure text.
            if (index < 1 || index > FrontNumbers.size())
                throw std::out_of_range("design index outside the code");
            picked << FrontNumbers.at(index - 1);
        }
        QString text;
        if (bankers.isEmpty()) {
            text = picked.join(u' ');
        } else {
            // Each line starts from a copy of the banker flags. Its picked numbers are added, and
            // the table is written out as one code text.
            TFlagTable flags = bankerFlags;
            for (const QString &n : picked)
                TVqmFunc::SetCodeFlags(n, flags, 1);
            text = TVqmFunc::FlagsToCode(flags);
        }
        if (!writer->AppendText(text + suffix, singles))
            throw std::length_error("design line longer than its record");
    }
    return SaturatingProduct(lines.size(), singles);
}

int64_t TVqmChip::PostProcess(int64_t count)
{
    // Only bet type 1 is filtered; other types return Count unchanged.
    if (BetType != 1)
        return count;
    TPosSets sets;
    try {
        sets = TVqmFunc::ParsePosSets(PosCode);
    } catch (const EConvertError &) {
        ErrorText = QStringLiteral("对不起，投注复式错误！");
        return -1;
    }
    TBetFileReader reader;
    if (!reader.Open(OutputFile, TBetRecordLengths::Of(Session.Lottery))) {
        ErrorText = reader.LastError();
        return -1;
    }
    TBetFileHeader header = reader.Header();
    // The output file is reread and rewritten under its own header. Only records whose bets fit
    // the position sets parsed from PosCode are kept.
    TBetFileWriter writer(OutputFile, header.RecordLength);
    writer.SetHeaderTemplate(header);
    if (!writer.Open()) {
        ErrorText = writer.LastError();
        return -1;
    }
    // Each record stands for as many single bets as the run gave it.
    const int64_t singles = header.RecordCount > 0 ? std::max(header.TotalCount / header.RecordCount, 1) : 1;
    WithRecordCopy(header.RecordLength, [&](const auto &copy) {
        TBetBlock block;
        while (reader.NextBlock(block))
            for (int i = 0; i < block.count; ++i)
                if (block.valid[i] && TVqmFunc::FitsPosSets(block.bets[i].Span(), sets))
                    writer.AppendRecord(copy, block.Record(i), singles);
    });
    const QString readError = reader.LastError();
    reader.Close();
    // A read error takes precedence: the || then skips the commit and reports that error.
    if (!readError.isEmpty() || !writer.Commit()) {
        ErrorText = readError.isEmpty() ? writer.LastError() : readError;
        return -1;
    }
    return writer.TotalWritten();
}

bool TVqmChip::CheckSettings()
{
    // These five methods need a setting. 冷号注水's cold numbers (before the colon) must not share any
    // number with the code, and 复式缩水's setting must contain 复.
    if ((Method == u"分组叠加" || Method == u"分组胆拖" || Method == u"冷号注水" || Method == u"标准注水" ||
         Method == u"尾号叠加") &&
        Setting.isEmpty()) {
        ErrorText = QStringLiteral("对不起，过滤条件设置错误或不完整！");
        return false;
    }
    if (Method == u"冷号注水") {
        const QString cold = BeforeColon(Setting);
        if (TVqmResult::MatchCount(Code, cold) > 0) {
            ErrorText = QStringLiteral("对不起，所选冷号不能包含投注复式中的投注结果！\r\n\r\n投注复式: ") + Code +
                        QStringLiteral("\r\n冷号复式: ") + cold;
            return false;
        }
    }
    if (Method == u"复式缩水" && !Setting.contains(u'复')) {
        ErrorText = QStringLiteral("对不起，请正确设置复式缩水投注条件！");
        return false;
    }
    return true;
}

int64_t TVqmChip::ShrinkResult(int kind, const QString & /*text*/, IProgress *progress)
{
    // Kind is the miss level handed to ShrinkBetFile. Kinds outside 1..4 return 0 without touching
    // the file, and −1 comes back when the file is empty or the run is cancelled.
    if (kind < 1 || kind > 4)
        return 0;
    return ShrinkBetFile(Session.WorkFiles[wfCurTZ], kind, Session.Lottery, progress);
}

int TVqmChip::ExpandToSingles(const QStringList &lines, QStringList &out, int k)
{
    return TBetExpand::ExpandToSingles(lines, out, k);
}

int TVqmChip::ExpandToStream(const QString &code, QIODevice &stream, int k)
{
    return TBetExpand::ExpandToStream(code, stream, k);
}

QString TVqmChip::NumberLabelText(int first, int last)
{
    QStringList numbers;
    // An empty label text results when First exceeds Last.
    for (int n = first; n <= last; ++n)
        numbers << TVqmFunc::NumberText(n);
    return TBetExpand::LabelText(numbers);
}

QString TVqmChip::RandomCodes(int max, int count)
{
    // A negative count, or more numbers than exist, gives empty; a count of 0 also gives empty.
    if (count < 0 || count > max)
        return QString();
    // A partial shuffle: each number of 1..Max is equally likely, and none comes twice.
    std::vector<int> numbers(max);
    std::iota(numbers.begin(), numbers.end(), 1);
    QRandomGenerator *random = QRandomGenerator::global();
    QString text;
    for (int i = 0; i < count; ++i) {
        // J is drawn from [i, Max), the slots not yet used, so with Max 35 the first draw chooses
        // among all 35. Each number is followed by a space, including the last.
        const int j = i + static_cast<int>(random->bounded(max - i));
        std::swap(numbers[i], numbers[j]);
        text += TVqmFunc::NumberText(numbers[i]) + QLatin1Char(' ');
    }
    return text;
}
