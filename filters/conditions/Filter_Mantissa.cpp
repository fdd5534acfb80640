/*
 * Reads each condition line into a per-position table of what each tail digit 0..9 adds, then
 * scores a bet by summing, over its positions, the table entry for each number's last digit.
 * Prepare empties Sets and m_hits, and each compiled line appends one entry to both in step, so
 * LineValue finds a line's table by its index. DrawTailPattern builds pattern text from a draw's
 * tails.
 */
#include "Filter_Mantissa.h"

#include "CondParse.h"
#include "LotFunc.h"
#include "SampleFit.h"

namespace {

// A line is read from its third character on to at most this many characters, its count list
// to at most the second.
constexpr qsizetype kLineChars = 200;
constexpr qsizetype kCountChars = 100;

} // namespace

TMantissaFilter::TMantissaFilter()
{
    Name = Descriptor().Name;
    m_stopAtLimit = false;
    // The own-tolerance line may stand alone, and an "S" line is a condition line here.
    m_toleranceAlone = true;
    m_readsSRange = false;
}

bool TMantissaFilter::Prepare(const TFilterContext &context)
{
    // Emptied first, so the lines compiled in this Prepare start at index 0; emptied again on
    // failure so no partly read condition remains.
    Sets.clear();
    m_hits.clear();
    if (TSupFilter::Prepare(context))
        return true;
    Sets.clear();
    m_hits.clear();
    return false;
}

bool TMantissaFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    QStringView pattern;
    QStringView counts;
    if (!CondParse::SplitAt(QStringView(body).left(kLineChars), QLatin1Char(':'), pattern, counts))
        return false;
    // The pattern is everything before the first ":", so a second ":" falls into the count list.
    const std::optional<TNumSet64> set = CondParse::ListToSet64(counts.left(kCountChars).toString(), QLatin1Char(','));
    if (!set)
        return false;
    std::vector<std::array<uint8_t, 10>> hits;
    for (QStringView group : pattern.split(QLatin1Char(','))) {
        std::array<uint8_t, 10> adds{};
        for (QChar c : group) {
            if (c == QLatin1Char('*')) {
                // "*" raises every tail by one, a digit only its own, and any other character such
                // as "#" adds nothing: "5*" gives 2 for tail 5 and 1 for the others.
                for (uint8_t &a : adds)
                    ++a;
            } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                ++adds[size_t(c.unicode() - u'0')];
            }
        }
        hits.push_back(adds);
    }
    line.useSet = true;
    line.set = *set;
    Sets.push_back({pattern.toString(), line.deleteLine, *set});
    m_hits.push_back(std::move(hits));
    return true;
}

int TMantissaFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TMantissaFilter::LineValue(line, b); });
}

int TMantissaFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // A pattern with fewer groups than the bet has numbers leaves the other positions unmatched.
    const std::vector<std::array<uint8_t, 10>> &hits = m_hits[size_t(line.line)];
    // Example: bet 15 23 against "5*,#" gives 2 at position 0 (tail 5) and 0 at position 1, so the
    // count is 2.
    const int positions = std::min(bet.bet.len, int(hits.size()));
    int count = 0;
    for (int p = 0; p < positions; ++p)
        count += hits[size_t(p)][bet.bet.a[p] % 10];
    return count;
}

int TMantissaFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    return FitCompiledLines(lines, sample, TFitAnchor::FirstColon, 1);
}

QString TMantissaFilter::DrawTailPattern(const QString &draw, QStringView mask)
{
    const QString tails = TLotFunc::TailDigits(draw);
    QStringList groups;
    for (qsizetype i = 0; i < tails.size(); ++i)
        groups << (MaskSelects(mask, i) ? QString(tails[i]) : QStringLiteral("#"));
    return groups.join(QLatin1Char(','));
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TMantissaFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("尾数匹配过滤"),
                                    .Order = 33,
                                    .Panel = {31, 0, QStringLiteral("尾数匹配")},
                                    .Create = MakeFilter<TMantissaFilter>};
    return d;
}

namespace {

const TFilterRegistration kMantissaFilterRegistration(TMantissaFilter::Descriptor);

} // namespace
