/*
 * Scores bets by how many numbers of a named group they contain, for the cold-number filter and
 * the number-match filter, which differ only in how much of each line body they read. A line
 * "group:counts" compiles to the group's number set and a set of listed counts, and ScoreLines
 * judges each line's overlap count. Fitting writes ranges and then turns them back into count
 * lists. The free functions read pasted groups of numbers for import and word the refusal message.
 */
#include "Filter_Cool.h"

#include "CondParse.h"
#include "LotFunc.h"
#include "SampleFit.h"
#include "VqmResult.h"

#include <QRegularExpression>

#include <algorithm>
#include <bit>

namespace {

// A count list is read from at most this many characters after the ":".
constexpr int kCountChars = 100;

} // namespace

TGroupCountFilter::TGroupCountFilter(int bodyLimit)
    : m_bodyLimit(bodyLimit)
{
}

bool TGroupCountFilter::Prepare(const TFilterContext &context)
{
    // Cleared before the read and again on failure, so a failed Prepare leaves no records of lines
    // read before the bad one.
    m_sets.clear();
    if (TSupFilter::Prepare(context))
        return true;
    m_sets.clear();
    return false;
}

bool TGroupCountFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    QStringView group;
    QStringView counts;
    // A limit of 0 reads the whole body. The number-match filter reads only the first 200
    // characters, so a ":" beyond that point makes the line fail.
    const QStringView read = m_bodyLimit > 0 ? QStringView(body).left(m_bodyLimit) : QStringView(body);
    if (!CondParse::SplitAt(read, QLatin1Char(':'), group, counts))
        return false;
    // An empty list does not read: a line must name its counts.
    const std::optional<TNumSet64> set = CondParse::ListToSet64(counts.left(kCountChars).toString(), QLatin1Char(','));
    if (!set)
        return false;
    // The line carries the listed counts as a set (useSet) rather than as a lo–hi range.
    line.numbers = TVqmResult::CodesToSet64(group);
    line.set = *set;
    line.useSet = true;
    m_sets.push_back({line.deleteLine, group.toString(), *set});
    return true;
}

int TGroupCountFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TGroupCountFilter::LineValue(line, b); });
}

int TGroupCountFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // Counts how many of the group's numbers the bet holds. Group 01 02 03 against a bet
    // containing 02 and 03 gives 2.
    return std::popcount(bet.bet.bits & line.numbers);
}

int TGroupCountFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    // The fit writes a "lo-hi" range after the first ":". When no line was rewritten, the ranges
    // are not turned into lists.
    const int rewritten = FitCompiledLines(lines, sample, TFitAnchor::FirstColon, 0);
    if (rewritten == 0)
        return 0;
    // Only a fitted line holds a "-" after its ":" (a count list with one does not prepare).
    for (QString &line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            line = line.left(colon + 1) + CountRangeToList(line.mid(colon + 1));
    }
    return rewritten;
}

QString CountRangeToList(const QString &range)
{
    int lo = 0;
    int hi = 0;
    // A text that ReadMinMax does not accept comes back unchanged; otherwise the result lists
    // every count from lo to hi, separated by commas.
    if (!CondParse::ReadMinMax(range, lo, hi))
        return range;
    return TLotFunc::NumberRangeList(lo, hi, u",");
}

TCoolFilter::TCoolFilter()
    : TGroupCountFilter(0)
{
    Name = Descriptor().Name;
}

TShotNumFilter::TShotNumFilter()
    : TGroupCountFilter(200)
{
    Name = Descriptor().Name;
}

std::optional<QString> ReadGroupText(QStringView text, int lo, int hi)
{
    // The separators are whitespace, the ASCII comma, the fullwidth comma (U+FF0C) and the
    // ideographic comma (U+3001); any run of them counts as one separator.
    static const QRegularExpression separators(QStringLiteral("[\\s,\\x{FF0C}\\x{3001}]+"));
    const QStringList items = text.toString().split(separators, Qt::SkipEmptyParts);
    // A text made of nothing but separators is not a group.
    if (items.isEmpty())
        return std::nullopt;
    std::vector<int> numbers;
    for (const QString &item : items) {
        // One or two ASCII digits: "7" and "07" are the same number, "007" or "7a" are none.
        if (item.size() > 2 || !std::all_of(item.begin(), item.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        const int n = item.toInt();
        // Each number is checked against the caller's range, with lo and hi both included.
        if (n < lo || n > hi)
            return std::nullopt;
        numbers.push_back(n);
    }
    // Numbers are sorted and deduplicated, so "7,03,7" becomes the numbers 3 and 7, written in
    // order with NumberText and single spaces.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QString group;
    for (const int n : numbers) {
        if (!group.isEmpty())
            group += QLatin1Char(' ');
        group += TCPBaseFunc::NumberText(n);
    }
    return group;
}

TGroupImport ReadGroupLines(const QStringList &lines, int lo, int hi)
{
    TGroupImport import;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped but still counted, so BadLine is the 1-based line number in the
        // pasted text.
        if (lines[i].trimmed().isEmpty())
            continue;
        const std::optional<QString> group = ReadGroupText(lines[i], lo, hi);
        // The first bad line stops the read and drops every group read so far. Empty Groups with
        // BadLine set means the import is refused.
        if (!group) {
            import.Groups.clear();
            import.BadLine = int(i) + 1;
            import.BadText = lines[i];
            return import;
        }
        import.Groups << *group;
    }
    return import;
}

QString GroupImportRefusal(const TGroupImport &import, int lo, int hi)
{
    // Reports the line number, the offending text trimmed, and the range bounds written with
    // NumberText.
    return QStringLiteral("导入失败，第%1行不是号码组：\r\n%2\r\n每行的号码须在%3到%4之间（前导0可写可不写），以空格或逗号分隔。")
        .arg(import.BadLine)
        .arg(import.BadText.trimmed(), TCPBaseFunc::NumberText(lo), TCPBaseFunc::NumberText(hi));
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TCoolFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("冷号过滤"),
                                    .Order = 6,
                                    .Panel = {5, 0, QStringLiteral("冷号过滤")},
                                    .Create = MakeFilter<TCoolFilter>};
    return d;
}

const TFilterDescriptor &TShotNumFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("号码匹配过滤"),
                                    .Order = 7,
                                    .Panel = {6, 0, QStringLiteral("号码匹配")},
                                    .Create = MakeFilter<TShotNumFilter>};
    return d;
}

namespace {

const TFilterRegistration kCoolFilterRegistration(TCoolFilter::Descriptor);
const TFilterRegistration kShotNumFilterRegistration(TShotNumFilter::Descriptor);

} // namespace
