/*
 * Sorts the lottery's numbers into three frequency bands over the IssueCount draws before the
 * issue judged, and counts how many of a bet's numbers fall in the band each line names. Prepare
 * reads N from the first line and one band key with a min-max range from each remaining line.
 * BindGroups then fetches each band's numbers from the draw history and stores them both as a bit
 * set in the compiled line and as code text in ZoneSets, index-aligned with m_compiled. BindIssue
 * repeats the binding for every new issue, and the chart recomputes the same bands from frequency
 * counts.
 */
#include "Filter_HotCode.h"

#include "CondParse.h"
#include "DrawHistory.h"
#include "StrConv.h"
#include "VqmResult.h"
#include "dmAdoBase.h"

#include <array>
#include <bit>

namespace {

struct TBand {
    const char *key;
    int lower;
    int upper;
};
// The index order defines the group numbers: 0 hot [15, 10000), 1 warm [5, 15), 2 cold [0, 5).
// Bounds are in tenths of the mean count, so 15 means 1.5 times the mean.
constexpr std::array<TBand, 3> kBands = {{{"RH", 15, 10000}, {"WH", 5, 15}, {"LH", 0, 5}}};

} // namespace

THotCodeFilter::THotCodeFilter()
{
    Name = Descriptor().Name;
}

int THotCodeFilter::GroupOfKey(const QString &key)
{
    // Case-insensitive, so "rh" also gives 0.
    for (std::size_t g = 0; g < kBands.size(); ++g)
        if (key.compare(QLatin1String(kBands[g].key), Qt::CaseInsensitive) == 0)
            return int(g);
    return -1;
}

int THotCodeFilter::LowerTenths(int group)
{
    // at() throws std::out_of_range for a group outside 0..2, including the -1 from GroupOfKey.
    return kBands.at(std::size_t(group)).lower;
}

int THotCodeFilter::UpperTenths(int group)
{
    return kBands.at(std::size_t(group)).upper;
}

bool THotCodeFilter::Prepare(const TFilterContext &context)
{
    m_context = context;
    m_prepared = true;
    ZoneSets.clear();
    IssueCount = 0;
    if (!ParseCondition())
        return false;
    // Skips the first four characters and reads at most 100 more as the issue count.
    const std::optional<int> n = TryStrToInt(QStringView(Lines.first()).mid(4, 100));
    if (!n)
        return false;
    IssueCount = *n;
    Lines.removeFirst();
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const qsizetype colon = Lines[i].indexOf(QLatin1Char(':'));
        // A colon at index 0, or none, gives -1 and fails the line before mid(colon + 1) is used.
        const int group = colon > 0 ? GroupOfKey(Lines[i].left(colon)) : -1;
        TCondLine line;
        line.line = int(i);
        line.deleteLine = false; // a bet must hold a count in the range
        line.arg = group;
        if (group < 0 || !CondParse::ReadMinMax(QStringView(Lines[i]).mid(colon + 1), line.lo, line.hi)) {
            // A single bad line empties every compiled line and zone set.
            m_compiled.clear();
            ZoneSets.clear();
            return false;
        }
        m_compiled.push_back(line);
        // Codes stays empty until BindGroups fills it.
        ZoneSets.push_back({QString(), line.lo, line.hi, false});
    }
    // A counted draw that does not read makes the groups unknown.
    if (!BindGroups(context.Issue))
        return false;
    return true;
}

void THotCodeFilter::BindIssue(const QString &issue)
{
    BindGroups(issue);
}

bool THotCodeFilter::BindGroups(const QString &issue)
{
    std::array<QString, kBands.size()> codes;
    // Each band is fetched once per issue and shared by every line naming it. done is set even
    // after a failed fetch, so that band stays empty for its other lines rather than being fetched
    // again.
    std::array<bool, kBands.size()> done{};
    bool read = true;
    for (std::size_t i = 0; i < m_compiled.size(); ++i) {
        TCondLine &line = m_compiled[i];
        const std::size_t g = std::size_t(line.arg);
        // Without a draw history every band is empty and every count is 0, yet read stays true.
        if (!done[g] && m_context.Draws) {
            try {
                codes[g] = m_context.Draws->BandCodes(issue, IssueCount, kBands[g].lower, kBands[g].upper);
            } catch (const EConvertError &) {
                read = false;
            } catch (const EDatabaseError &) {
                read = false;
            }
        }
        done[g] = true;
        // ZoneSets[i] matches m_compiled[i] because Prepare pushed both in the same loop.
        line.numbers = TVqmResult::CodesToSet64(codes[g]);
        ZoneSets[i].Codes = codes[g];
    }
    return read;
}

int THotCodeFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return THotCodeFilter::LineValue(line, b); });
}

int THotCodeFilter::LineValue(const TCondLine &line, const TBetView &view)
{
    const TBetSpan &bet = view.bet;
    // A simple bet is a bit set, so one popcount suffices; otherwise each listed number is tested,
    // and numbers 64 and above never count.
    if (bet.simple)
        return std::popcount(bet.bits & line.numbers);
    int n = 0;
    for (int p = 0; p < bet.len; ++p)
        n += (bet.a[p] < 64 && ((line.numbers >> bet.a[p]) & 1u)) ? 1 : 0;
    return n;
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart: how many numbers of the draw were in the frequency band ("N期" and 冷号, 温号 or 热号)
// of the N draws before it; the band's size is the companion line.
class THotCodeChart : public TFilterChart
{
public:
    bool Read(const QString &param, const TLotBaseRule &) override
    {
        const std::optional<int> n = TryStrToInt(Before(param, u'期'));
        if (!n)
            return false;
        m_n = *n;
        // Cold, warm and hot mirror the bounds of kBands 2, 1 and 0.
        if (param.contains(QStringLiteral("冷号")))
            m_lo = 0, m_hi = 5;
        else if (param.contains(QStringLiteral("温号")))
            m_lo = 5, m_hi = 15;
        else if (param.contains(QStringLiteral("热号")))
            m_lo = 15, m_hi = 10000;
        return true;
    }
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &companion) override
    {
        // Counts frequencies over the m_n draws before draw.Index and turns them into the band's
        // codes; the companion is the band's size, and the result is the draw's numbers that fall
        // in it.
        draw.History.Frequency(draw.Index, m_n, 1, m_counts);
        const QString codes = FrequencyBandCodes(m_counts, draw.Rule.CodeMax, m_lo, m_hi);
        companion = TVqmResult::CodeCount(codes);
        return TVqmResult::HitCount(draw.Text, codes);
    }

private:
    int m_n = 0;
    int m_lo = 0; // the band in tenths of the mean
    int m_hi = 0;
    TCodeCounts m_counts{};
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &THotCodeFilter::Descriptor()
{
    // Order 13, panel row 11, chart 551.
    static const TFilterDescriptor d{.Name = QStringLiteral("冷温热号过滤"),
                                    .Order = 13,
                                    .Panel = {11, 1, QStringLiteral("冷温热号")},
                                    .Create = MakeFilter<THotCodeFilter>,
                                    .ChartId = 551,
                                    .Chart = MakeChart<THotCodeChart>};
    return d;
}

namespace {

const TFilterRegistration kHotCodeFilterRegistration(THotCodeFilter::Descriptor);

} // namespace
