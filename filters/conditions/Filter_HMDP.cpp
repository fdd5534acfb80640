#include "Filter_HMDP.h"

#include "CondParse.h"
#include "SampleFit.h"
#include "VqmFunc.h"
#include "VqmResult.h"

#include <bit>

THMDPFilter::THMDPFilter()
{
    Name = Descriptor().Name;
}

bool THMDPFilter::Prepare(const TFilterContext &context)
{
    ArrFlts.clear();
    if (TSupFilter::Prepare(context))
        return true;
    ArrFlts.clear();
    return false;
}

bool THMDPFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // The lines carry no "D"/"K" prefix: the key number stands in the first two characters.
    const QString &text = Lines.at(line.line);
    if (text.size() < 3 || text[2] != QLatin1Char('|'))
        return false;
    QStringView group;
    QStringView counts;
    if (!CondParse::SplitAt(QStringView(text).mid(3), QLatin1Char(':'), group, counts))
        return false;
    const std::optional<TNumSet64> allowed = CondParse::ListToSet64(counts.toString(), QLatin1Char(','));
    if (!allowed)
        return false;
    // A key that is no two-digit number never occurs in a bet text.
    const QString key = text.left(2);
    const std::optional<int> a = key[0].isDigit() && key[1].isDigit() ? TryStrToInt(key) : std::nullopt;
    line.arg = a && *a < 64 ? *a : -1;
    line.numbers = TVqmResult::CodesToSet64(group);
    // Kept as a delete line of the counts not allowed: a bet without A (value −1, in no set)
    // never violates it, and a bet with A violates it exactly when its count is not allowed.
    line.deleteLine = true;
    line.useSet = true;
    line.set = ~*allowed;
    ArrFlts.push_back({key, group.toString(), *allowed});
    return true;
}

int THMDPFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return THMDPFilter::LineValue(line, b); });
}

int THMDPFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    if (line.arg < 0 || !((bet.bet.bits >> line.arg) & 1u))
        return -1;
    return std::popcount(bet.bet.bits & line.numbers);
}

int THMDPFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    // Bets without A give −1, which the fit leaves out.
    return FitCompiledLines(lines, sample, TFitAnchor::FirstColon, 1);
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart: how many partner numbers ("key:partners") came with the key number; a draw without
// the key number adds no point.
class THMDPChart : public TFilterChart
{
public:
    bool Read(const QString &param, const TLotBaseRule &) override
    {
        m_key = param.left(2);
        m_partners = param.mid(3, 100);
        return true;
    }
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        if (const int hits = TVqmFunc::PartnerHits(draw.Text, m_key, m_partners); hits >= 0)
            return hits;
        return std::nullopt;
    }

private:
    QString m_key;
    QString m_partners;
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &THMDPFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("号码搭配过滤"),
                                    .Order = 22,
                                    .Panel = {21, 0, QStringLiteral("号码搭配")},
                                    .Create = MakeFilter<THMDPFilter>,
                                    .ChartId = 581,
                                    .Chart = MakeChart<THMDPChart>};
    return d;
}

namespace {

const TFilterRegistration kHMDPFilterRegistration(THMDPFilter::Descriptor);

} // namespace
