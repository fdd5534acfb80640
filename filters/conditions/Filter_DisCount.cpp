/*
 * Reads each condition line into a record and a compiled line: the mask becomes, once, a bit set
 * of the gap positions that count, the gap list becomes the line's numbers and the count list its
 * allowed set. Scoring walks the first CodeCount numbers of a bet, works out each selected gap on
 * the spot and counts those whose size is in the gap set. Prepare fills Recs beside the compiled
 * lines and stores the zone rule that CompileLine and LineValue read. A chart counts the same kind
 * of gaps for past draws.
 */
#include "Filter_DisCount.h"

#include "CondParse.h"
#include "VqmFunc.h"
#include "VqmResult.h"

TDisCountFilter::TDisCountFilter()
{
    Name = Descriptor().Name;
    m_stopAtLimit = false;
}

std::optional<TDisCountFilter::TDisFltRec> TDisCountFilter::ReadLine(QStringView line)
{
    // "D", a digit, "|", then the mask up to the first ":" (which stands at the fourth character
    // or later).
    if (line.size() < 3 || line[0] != QLatin1Char('D') || line[2] != QLatin1Char('|'))
        return std::nullopt;
    if (line[1] < QLatin1Char('0') || line[1] > QLatin1Char('9'))
        return std::nullopt;
    QStringView mask;
    QStringView rest;
    QStringView gaps;
    QStringView counts;
    // The text after "D<digit>|" splits at its first two colons: "D0|YYNNNY:1,2:0,1" gives mask
    // "YYNNNY", gaps {1,2} and counts {0,1}.
    if (!CondParse::SplitAt(line.mid(3), QLatin1Char(':'), mask, rest)
        || !CondParse::SplitAt(rest, QLatin1Char(':'), gaps, counts))
        return std::nullopt;
    const std::optional<TNumSet64> gapSet = CondParse::ListToSet64(gaps.toString(), QLatin1Char(','));
    const std::optional<TNumSet64> countSet = CondParse::ListToSet64(counts.toString(), QLatin1Char(','));
    if (!gapSet || !countSet)
        return std::nullopt;
    return TDisFltRec{line[1].unicode() - u'0', *gapSet, *countSet, mask.toString()};
}

bool TDisCountFilter::Prepare(const TFilterContext &context)
{
    Recs.clear();
    // Set before the base Prepare, since CompileLine reads CodeCount from it.
    m_zone = context.Lottery.RuleA;
    if (TSupFilter::Prepare(context))
        return true;
    // A failed Prepare leaves no records of the lines read before the failing one.
    Recs.clear();
    return false;
}

bool TDisCountFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // The whole stored line is read again, because ReadLine checks the "D<digit>|" start itself.
    const std::optional<TDisFltRec> rec = ReadLine(Lines.at(line.line));
    if (!rec)
        return false;
    // The positions whose gap counts, bit p for the gap before position p + 1 (bit 0 the gap
    // across CodeMax), worked out once from the mask.
    const int k = m_zone.CodeCount;
    const auto sel = [&rec](int position1) { return MaskSelects(rec->Mask, position1 - 1); };
    TPosMask counted = 0;
    for (int p = 1; p <= k && p <= 64; ++p) {
        // With k = 6 and mask "YYNNNY", p = 1 counts (positions 1 and 6 selected), p = 2 counts (1
        // and 2), p = 3..5 do not, and p = 6 counts because position 6 is selected, so the mask is
        // bits 0, 1 and 5.
        const bool counts = p == 1 ? sel(1) && sel(k) : p < k ? sel(p - 1) && sel(p) : sel(k);
        if (counts)
            counted |= TPosMask(1) << (p - 1);
    }
    line.deleteLine = false; // every line keeps
    line.mask = counted;
    line.numbers = rec->GapSet;
    line.useSet = true;
    // The line keeps only the bets whose count of gaps in the gap set is one of these counts.
    line.set = rec->CountSet;
    Recs.push_back(*rec);
    return true;
}

int TDisCountFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TDisCountFilter::LineValue(line, b); });
}

int TDisCountFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // The gaps of the first CodeCount numbers, as TVqmFunc::CircularGaps gives them (a bet
    // shorter than that has none).
    const int k = m_zone.CodeCount;
    if (k < 1 || bet.bet.len < k || k > 64)
        return 0;
    const uint8_t *b = bet.bet.a;
    int count = 0;
    for (int p = 0; p < k; ++p) {
        if (!((line.mask >> p) & 1u))
            continue;
        // Gap 0 wraps around the circle: with CodeMax 33, b[0] = 2 and b[k-1] = 30, it is 2 + 33 −
        // 30 − 1 = 4, the numbers 31, 32, 33 and 1.
        const uint8_t gap = p == 0 ? static_cast<uint8_t>(b[0] + m_zone.CodeMax - b[k - 1] - 1)
                                   : static_cast<uint8_t>(b[p] - b[p - 1] - 1);
        count += InSet64(line.numbers, gap);
    }
    return count;
}

void TDisCountFilter::Debug(const QString &bet, bool showAll, TDebugResult &r)
{
    if (bet.trimmed().isEmpty())
        return;
    TSupFilter::Debug(bet, showAll, r);
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart: how many gaps between neighbouring numbers are of the condition's set.
class TDisCountChart : public TFilterChart
{
public:
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        // The chart reads the condition text as a comma list of gap sizes and counts the draw's
        // gaps of those sizes under its rule.
        return TVqmFunc::GapCountInSet(draw.Numbers, TVqmResult::ListToSet64(draw.Condition, u','), draw.Rule);
    }
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TDisCountFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("间距个数过滤"),
                                    .Order = 31,
                                    .Panel = {29, 1, QStringLiteral("间距个数")},
                                    .Create = MakeFilter<TDisCountFilter>,
                                    .ChartId = 606,
                                    .Chart = MakeChart<TDisCountChart>};
    return d;
}

namespace {

// Built during static initialisation, so the filter is known to the catalog before any filter is
// created.
const TFilterRegistration kDisCountFilterRegistration(TDisCountFilter::Descriptor);

} // namespace
