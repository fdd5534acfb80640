/*
 * Implements the difference and sum combination filters. Each line's value list is parsed into a
 * 128-bit set held in m_values, and the line keeps that set's index in arg together with a
 * position mask. A bet scores 1 on a line when any pair of its masked positions has a pair value
 * in the set. Sum chooses between difference and sum. TSumCombFilter changes nothing but Sum. A
 * helper builds the history line for a draw, and both filters register with a chart drawn by chart
 * id.
 */
#include "Filter_SubComb.h"

#include "VqmFunc.h"
#include "VqmResult.h"

#include <algorithm>
#include <bit>

std::optional<TPairValues> TPairValues::Parse(QStringView text)
{
    TPairValues out;
    // Blank items are skipped, so "01,,03" reads. One bad item such as "1a" fails the whole list.
    // An empty text gives an empty set, and a line with an empty set never matches. Values outside
    // 0..127 read but Add drops them.
    for (QStringView item : text.split(u',')) {
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        bool ok = false;
        const int v = item.toInt(&ok);
        if (!ok)
            return std::nullopt;
        out.Add(v);
    }
    return out;
}

TSubCombFilter::TSubCombFilter()
{
    Name = Descriptor().Name;
    m_stopAtLimit = false;
    // The own-tolerance line may stand alone (every bet then scores 0), and every other line,
    // an "S" line too, is a condition line.
    m_toleranceAlone = true;
    m_readsSRange = false;
}

bool TSubCombFilter::Prepare(const TFilterContext &context)
{
    // arg indexes m_values, so both vectors are reset together, and again on failure.
    m_values.clear();
    Sets.clear();
    if (TSupFilter::Prepare(context))
        return true;
    m_values.clear();
    Sets.clear();
    return false;
}

bool TSubCombFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    const QString mask = colon >= 0 ? body.left(colon) : QString();
    const qsizetype equals = body.indexOf(QLatin1Char('='));
    // A line without "=" gets an empty list, which parses to the empty set.
    const QString values = equals >= 0 ? body.mid(equals + 1) : QString();
    const std::optional<TPairValues> parsed = TPairValues::Parse(values);
    if (!parsed)
        return false;
    // The index is taken before the push, so it names the set added just below.
    line.arg = int(m_values.size());
    line.mask = ParsePosMask(mask);
    SetFitRange(line);
    m_values.push_back(*parsed);
    Sets.push_back({line.deleteLine, mask, values});
    return true;
}

bool TSubCombFilter::Matches(const TBetSpan &bet, TPosMask mask, const TPairValues &values) const
{
    // The pairs of chosen positions the bet has, walked from the mask's bits.
    const TPosMask chosen = bet.len >= 64 ? mask : mask & ((TPosMask(1) << bet.len) - 1);
    // The outer loop takes each chosen bit from the lowest up. The inner loop pairs it with every
    // higher chosen bit, so each unordered pair is tried once. Example: a mask with bits {0,2,3}
    // tries (0,2), (0,3) and (2,3). The first value found in the list ends the search.
    for (TPosMask first = chosen; first; first &= first - 1) {
        const uint8_t a = bet.a[std::countr_zero(first)];
        for (TPosMask second = first & (first - 1); second; second &= second - 1)
            if (values.Has(PairValue(a, bet.a[std::countr_zero(second)], Sum)))
                return true;
    }
    return false;
}

int TSubCombFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TSubCombFilter::LineValue(line, b); });
}

int TSubCombFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    return Matches(bet.bet, line.mask, m_values[size_t(line.arg)]) ? 1 : 0;
}

bool TSubCombFilter::LineMatches(const QString &bet, const QString &mask, const QString &values) const
{
    // The list is parsed again on every call, not taken from m_values.
    const std::optional<TPairValues> parsed = TPairValues::Parse(values);
    const TBetText text(bet);
    if (!parsed || !text.IsValid())
        return false;
    return Matches(text.View().bet, ParsePosMask(mask), *parsed);
}

TSumCombFilter::TSumCombFilter()
{
    Name = Descriptor().Name;
    Sum = 1;
}

bool MaskHoldsTwo(const QString &mask)
{
    return mask.count(QLatin1Char('Y')) == 2;
}

std::optional<QString> SubCombHistoryLine(const QString &prefix, const QString &draw, const QString &mask, int sum)
{
    if (!MaskHoldsTwo(mask))
        return std::nullopt;
    const TByteArrayChip numbers = TVqmResult::CodesToBytes(draw);
    // The mask holds exactly two "Y", so first is below second and checking second against the
    // draw's length covers both.
    const qsizetype first = mask.indexOf(QLatin1Char('Y'));
    const qsizetype second = mask.indexOf(QLatin1Char('Y'), first + 1);
    if (second >= qsizetype(numbers.size()))
        return std::nullopt;
    const int value = TSubCombFilter::PairValue(numbers[size_t(first)], numbers[size_t(second)], sum);
    // Example: a value of 5 is written "05", while 100 keeps all three digits, giving prefix +
    // mask + ":VAL=05".
    return prefix + mask + QStringLiteral(":VAL=") + QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The charts: the difference (sum) combination value the parameter names.
template <int ChartId>
class TCombChart : public TFilterChart
{
public:
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        // The template's chart id, 603 or 604, is passed with the parameter and the draw's
        // numbers.
        return TVqmFunc::ComboValue(ChartId, draw.Param, draw.Numbers);
    }
};
using TSubCombChart = TCombChart<603>;
using TSumCombChart = TCombChart<604>;

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TSubCombFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("差值组合过滤"),
                                    .Order = 26,
                                    .Panel = {23, 1, QStringLiteral("差值组合")},
                                    .Create = MakeFilter<TSubCombFilter>,
                                    .ChartId = 603,
                                    .Chart = MakeChart<TSubCombChart>};
    return d;
}

const TFilterDescriptor &TSumCombFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("和值组合过滤"),
                                    .Order = 27,
                                    .Panel = {26, 1, QStringLiteral("和值组合")},
                                    .Create = MakeFilter<TSumCombFilter>,
                                    .ChartId = 604,
                                    .Chart = MakeChart<TSumCombChart>};
    return d;
}

namespace {

const TFilterRegistration kSubCombFilterRegistration(TSubCombFilter::Descriptor);
const TFilterRegistration kSumCombFilterRegistration(TSumCombFilter::Descriptor);

} // namespace
