/*
 * Turns each "prefix|divisor/groups:counts" line into one 64-bit table per position, built by
 * NumbersWithRemainder from that position's remainder group, so a simple bet is scored by testing
 * each position's number against its own table. Bets that are not simple go to
 * TVqmFunc::PosModCount with the line's stored groups. Recs and m_positionNumbers get one entry
 * each per compiled line, in the same order, and both are read by line.line; for this reason
 * Prepare empties both before compiling and after a failure. The chart parses the divisor and
 * groups from the condition at its first draw and reuses them.
 */
#include "Filter_PosMod.h"

#include "CondParse.h"
#include "Filter_ModCount.h"
#include "SampleFit.h"
#include "StrConv.h"
#include "VqmFunc.h"
#include "VqmResult.h"

namespace {

// The shortest group part a line may have ("1,,,,": five positions, one remainder).
constexpr qsizetype kMinGroupChars = 5;

bool AllDigits(QStringView text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Empty text counts as not all digits.
    return !text.isEmpty();
}

} // namespace

TPosModFilter::TPosModFilter()
{
    Name = Descriptor().Name;
    m_stopAtLimit = false;
}

bool TPosModFilter::Prepare(const TFilterContext &context)
{
    Recs.clear();
    m_positionNumbers.clear();
    if (TSupFilter::Prepare(context))
        return true;
    Recs.clear();
    m_positionNumbers.clear();
    return false;
}

bool TPosModFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // Everything up to the first "|" is the prefix; a line without one is read whole.
    const QString &stored = Lines.at(line.line);
    const qsizetype bar = stored.indexOf(QLatin1Char('|'));
    // With no "|" the index is -1 and mid(0) keeps the whole line; "D|9/..." leaves "9/...".
    const QStringView text = QStringView(stored).mid(bar + 1);
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // slash at 1 or 2 allows one or two divisor digits: "9/" and "12/" pass, "123/" fails.
    if (slash < 1 || slash > 2 || !AllDigits(text.left(slash)))
        return false;
    // A divisor of 0 would divide by zero.
    const int divisor = text.left(slash).toInt();
    if (divisor < 1)
        return false;
    const QStringView rest = text.mid(slash + 1);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    // Also rejects a line with no ":" (index -1).
    if (colon < kMinGroupChars)
        return false;
    const std::optional<TArrModSet> groups = CondParse::DigitGroupsToSets(rest.left(colon).toString(), QLatin1Char(','));
    const std::optional<TNumSet64> counts = CondParse::ListToSet64(rest.mid(colon + 1).toString(), QLatin1Char(','));
    if (!groups || !counts)
        return false;
    std::vector<TNumSet64> numbers;
    numbers.reserve(groups->size());
    // Example: divisor 9 and group "013" give 0, 1, 3, 9, 10, 12, 18, ... for that position.
    for (uint64_t group : *groups)
        numbers.push_back(NumbersWithRemainder(divisor, group));
    // Reads the prefix from the stored line, not from text: "K|..." and a line without a prefix
    // both keep.
    line.deleteLine = stored.startsWith(QLatin1Char('D'));
    line.arg = divisor;
    line.useSet = true;
    line.set = *counts;
    Recs.push_back({line.deleteLine, divisor, *groups, *counts});
    m_positionNumbers.push_back(std::move(numbers));
    return true;
}

int TPosModFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TPosModFilter::LineValue(line, b); });
}

int TPosModFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    if (!bet.bet.simple) {
        // A number above 63 has no place in the tables: the bet is counted number by number.
        const TByteArrayChip numbers(bet.bet.a, bet.bet.a + bet.bet.len);
        return TVqmFunc::PosModCount(numbers, line.arg, Recs[size_t(line.line)].ModSets);
    }
    const std::vector<TNumSet64> &numbers = m_positionNumbers[size_t(line.line)];
    // Positions past the last group count nothing; a shorter bet leaves the later groups unused.
    const int positions = std::min(bet.bet.len, int(numbers.size()));
    int count = 0;
    for (int p = 0; p < positions; ++p)
        count += int((numbers[size_t(p)] >> bet.bet.a[p]) & 1u);
    return count;
}

int TPosModFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    return FitCompiledLines(lines, sample, TFitAnchor::FirstColon, 1);
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart: how many positions hold a number of their remainder sets ("M/sets" of the condition,
// read at the first draw).
class TPosModChart : public TFilterChart
{
public:
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        if (!m_sets) {
            const QString &condition = draw.Condition;
            const qsizetype slash = condition.indexOf(u'/');
            m_sets.emplace(StrToInt(Before(condition, u'/')),
                           TVqmResult::DigitGroupsToSets(condition.mid(slash + 1), u','));
        }
        return TVqmFunc::PosModCount(draw.Numbers, m_sets->first, m_sets->second);
    }

private:
    std::optional<std::pair<int, TArrModSet>> m_sets;
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TPosModFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("定位余数过滤"),
                                    .Order = 30,
                                    .Panel = {28, 1, QStringLiteral("定位余数")},
                                    .Create = MakeFilter<TPosModFilter>,
                                    .ChartId = 605,
                                    .Chart = MakeChart<TPosModChart>};
    return d;
}

namespace {

const TFilterRegistration kPosModFilterRegistration(TPosModFilter::Descriptor);

} // namespace
