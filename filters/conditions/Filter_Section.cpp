/*
 * Implements the two interval filters. TIntervalCountFilter compiles each line into a position
 * mask, a 64-bit set of numbers and a hit range. It scores a bet by counting the masked positions
 * whose number is in that set. The number filter takes the set straight from Lo..Hi. The omission
 * filter picks the numbers whose entry in MissRow lies in Lo..Hi, and it rebuilds every line's set
 * whenever an issue is bound. So Prepare must run before BindIssue, to leave Sets and m_compiled
 * filled. Each descriptor is built once and registered during static initialisation.
 */
#include "Filter_Section.h"

#include "CondParse.h"
#include "SampleFit.h"
#include "StrConv.h"
#include "unt_ShareFunc.h"

#include <algorithm>
#include <bit>

namespace {

// The numbers Lo..Hi as a set (only 0..63 can be in one).
uint64_t RangeSet(int lo, int hi)
{
    // Only 0..63 fit in the set, so the ends are clamped first. An interval lying wholly outside
    // 0..63 ends with lo > hi and gives the empty set.
    lo = std::max(lo, 0);
    hi = std::min(hi, 63);
    if (lo > hi)
        return 0;
    // For hi 63, shifting 1 by 64 would be undefined, so the all-ones mask stands in for it.
    // Example: lo 3, hi 5 gives upTo 0b111111, and clearing the bits below 3 leaves 0b111000, the
    // numbers 3, 4 and 5.
    const uint64_t upTo = hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1;
    return upTo & ~((uint64_t(1) << lo) - 1);
}

// An omission above this is no omission of a real draw history.
constexpr int kMaxPlausibleMiss = 1000;

} // namespace

// ---- TIntervalCountFilter -----------------------------------------------------------------------

bool TIntervalCountFilter::Prepare(const TFilterContext &context)
{
    // CompileLine appends one set per line, so sets from an earlier Prepare must go first.
    Sets.clear();
    if (TSupFilter::Prepare(context))
        return true;
    // When a later line fails, the sets of the lines read before it would stay, so they are
    // dropped again.
    Sets.clear();
    return false;
}

bool TIntervalCountFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    // The mask is the text before the first ":"; the subclass reads everything after it.
    QStringView mask;
    QStringView rest;
    if (!CondParse::SplitAt(body, QLatin1Char(':'), mask, rest))
        return false;
    TSectionFltSet set;
    set.IsDelete = line.deleteLine;
    set.Mask = mask.toString();
    const std::optional<TSectionTexts> texts = LineValueTexts(rest);
    if (!texts || !ReadValues(*texts, set))
        return false;
    line.mask = ParsePosMask(mask);
    // For the omission filter this set is built from the zeroed MissRow, and BindRow rebuilds it
    // once the issue's omissions are known.
    line.numbers = NumbersOf(set);
    line.lo = set.MinHits;
    line.hi = set.MaxHits;
    // BindRow pairs Sets[i] with m_compiled[i] by index.
    Sets.push_back(set);
    return true;
}

bool TIntervalCountFilter::ReadValues(const TSectionTexts &texts, TSectionFltSet &set)
{
    const std::optional<int> lo = TryStrToInt(texts.Lo);
    const std::optional<int> hi = TryStrToInt(texts.Hi);
    const std::optional<int> min = TryStrToInt(texts.MinHits);
    const std::optional<int> max = TryStrToInt(texts.MaxHits);
    // The set is written only when all four values read, so a failed line leaves it untouched.
    if (!lo || !hi || !min || !max)
        return false;
    set.Lo = *lo;
    set.Hi = *hi;
    set.MinHits = *min;
    set.MaxHits = *max;
    return true;
}

int TIntervalCountFilter::CountIn(const TBetSpan &bet, TPosMask mask, uint64_t numbers)
{
    // Bit p of this mask stands for each position the bet has. Example: a bet of length 5 gives
    // 0b11111.
    const TPosMask positions = bet.len >= 64 ? ~TPosMask(0) : (TPosMask(1) << bet.len) - 1;
    // When every position of a simple bet is masked, the count is the overlap of its number bits
    // with the set.
    if (bet.simple && (mask & positions) == positions)
        return std::popcount(bet.bits & numbers);
    int n = 0;
    // Otherwise each masked position is checked on its own, and numbers of 64 or more never count.
    for (int p = 0; p < bet.len && p < 64; ++p)
        if (((mask >> p) & 1u) && bet.a[p] < 64 && ((numbers >> bet.a[p]) & 1u))
            ++n;
    return n;
}

int TIntervalCountFilter::CalcBet(const TBetView &bet)
{
    // The qualified call binds this class's LineValue, not a virtual lookup, inside the scoring
    // loop.
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TIntervalCountFilter::LineValue(line, b); });
}

int TIntervalCountFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    return CountIn(bet.bet, line.mask, line.numbers);
}

// ---- TSectionFilter -----------------------------------------------------------------------------

TSectionFilter::TSectionFilter()
{
    Name = Descriptor().Name;
}

TSectionTexts TSectionFilter::ValueTexts(QStringView rest)
{
    // Example: "01-11:0-1" gives Lo "01", Hi "11", MinHits "0" and MaxHits "1". A shorter text
    // gives short or empty views, which ReadValues must still read as numbers.
    return {rest.mid(0, 2), rest.mid(3, 2), rest.mid(6, 1), rest.mid(8, 1)};
}

uint64_t TSectionFilter::NumbersOf(const TSectionFltSet &set) const
{
    return RangeSet(set.Lo, set.Hi);
}

int TSectionFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    return FitCompiledLines(lines, sample, TFitAnchor::SecondColon, 0);
}

// ---- TMissSectionFilter -------------------------------------------------------------------------

TMissSectionFilter::TMissSectionFilter()
{
    Name = Descriptor().Name;
}

std::optional<TSectionTexts> TMissSectionFilter::ValueTexts(QStringView rest)
{
    TSectionTexts texts;
    QStringView afterLo;
    QStringView counts;
    // Example: "0-9:3-5" splits into Lo "0", then Hi "9" with "3-5" left, then MinHits "3" and
    // MaxHits "5".
    if (!CondParse::SplitAt(rest, QLatin1Char('-'), texts.Lo, afterLo) ||
        !CondParse::SplitAt(afterLo, QLatin1Char(':'), texts.Hi, counts) ||
        !CondParse::SplitAt(counts, QLatin1Char('-'), texts.MinHits, texts.MaxHits))
        return std::nullopt;
    // Only the first ten characters of MaxHits are kept.
    texts.MaxHits = texts.MaxHits.left(10);
    return texts;
}

uint64_t TMissSectionFilter::NumbersOf(const TSectionFltSet &set) const
{
    // Number n is bit n and its omission is entry n - 1, so bit 0 is never set. Example: entry 2
    // holding 4, with Lo 3 and Hi 5, sets bit 3.
    uint64_t numbers = 0;
    for (int n = 1; n <= int(MissRow.size()); ++n)
        if (MissRow[size_t(n - 1)] >= set.Lo && MissRow[size_t(n - 1)] <= set.Hi)
            numbers |= uint64_t(1) << n;
    return numbers;
}

bool TMissSectionFilter::PlausibleRow(const TMissArray &row)
{
    // A single value above 1000 rejects the row. An all-zero row also fails, because its sum is
    // not positive.
    long long sum = 0;
    for (int v : row) {
        if (v > kMaxPlausibleMiss)
            return false;
        sum += v;
    }
    return sum > 0;
}

QString TMissSectionFilter::IncompleteHistoryText(const QString &name)
{
    return QStringLiteral("对不起，历史开奖号码不完整，") + name + QStringLiteral("出错！\r\n") +
           QStringLiteral("提示：您可以通过[在线升级]获取最新的开奖结果，或者在数据维护中录入最新的开奖结果！");
}

bool TMissSectionFilter::Prepare(const TFilterContext &context)
{
    // The row is zeroed before the lines compile, so a failed Prepare leaves no omissions of an
    // earlier issue behind.
    m_rowPlausible = false;
    MissRow.fill(0);
    if (!TIntervalCountFilter::Prepare(context))
        return false;
    if (BindRow(context.Issue))
        return true;
    // While fitting to a sample, an implausible row fails quietly without the warning.
    if (!m_fitting)
        TShareFunc::ShowWarning(IncompleteHistoryText(Name));
    return false;
}

void TMissSectionFilter::BindIssue(const QString &issue)
{
    BindRow(issue);
}

bool TMissSectionFilter::BindRow(const QString &issue)
{
    // Without a draw history the row stays zero and so counts as implausible.
    MissRow.fill(0);
    if (m_context.Draws)
        m_context.Draws->MissesAt(issue, MissRow);
    m_rowPlausible = PlausibleRow(MissRow);
    // Each line's set is rebuilt from the new row, so scores follow the bound issue.
    for (size_t i = 0; i < m_compiled.size() && i < Sets.size(); ++i)
        m_compiled[i].numbers = NumbersOf(Sets[i]);
    return m_rowPlausible;
}

int TMissSectionFilter::CalcBet(const TBetView &bet)
{
    // An implausible row scores every bet 0 rather than judging it by a wrong row.
    return m_rowPlausible ? TIntervalCountFilter::CalcBet(bet) : 0;
}

void TMissSectionFilter::Debug(const QString &bet, bool showAll, TDebugResult &r)
{
    if (m_rowPlausible)
        TIntervalCountFilter::Debug(bet, showAll, r);
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The charts of both: how many numbers (or misses) of the masked positions fall in a range; the
// parameter is the whole line, "mask:lo-hi".
class TSectionChartBase : public TFilterChart
{
public:
    bool Read(const QString &param, const TLotBaseRule &) override
    {
        const qsizetype colon = param.indexOf(u':');
        // A missing colon, or one in first place, leaves no mask.
        if (colon < 1)
            return false;
        m_mask = param.left(colon);
        const QString bounds = param.mid(colon + 1, 100);
        // Example: "YYNNN:01-11" gives mask "YYNNN", lo 1 and hi 11. Hi is read from at most ten
        // characters after the "-".
        m_lo = StrToInt(Before(bounds, u'-'));
        m_hi = StrToInt(QStringView(bounds).mid(bounds.indexOf(u'-') + 1, 10));
        return true;
    }
    bool ReadsWholeLine() const override { return true; }

protected:
    QString m_mask;
    int m_lo = 0;
    int m_hi = 0;
};

class TSectionChart : public TSectionChartBase
{
public:
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        const TByteArrayChip &x = draw.Numbers;
        return TCPBaseFunc::CountInRange(x, int(x.size()) - 1, m_lo, m_hi, m_mask);
    }
};

class TMissSectionChart : public TSectionChartBase
{
public:
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        // The member array is refilled for each draw with the omissions before it.
        draw.MissesBefore(m_misses);
        return TVqmFunc::CountMissInRange(draw.Numbers, m_misses, m_lo, m_hi, m_mask);
    }
    bool NeedsMissRows() const override { return true; }

private:
    TArrInteger m_misses;
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TSectionFilter::Descriptor()
{
    // A function-local static is built once, on the first call, and shared by every later call.
    static const TFilterDescriptor d{.Name = QStringLiteral("号码区间过滤"),
                                    .Order = 17,
                                    .Panel = {16, 0, QStringLiteral("号码区间")},
                                    .Create = MakeFilter<TSectionFilter>,
                                    .ChartId = 562,
                                    .Chart = MakeChart<TSectionChart>};
    return d;
}

const TFilterDescriptor &TMissSectionFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("遗漏区间过滤"),
                                    .Order = 18,
                                    .Panel = {17, 1, QStringLiteral("遗漏区间")},
                                    .Create = MakeFilter<TMissSectionFilter>,
                                    .ChartId = 502,
                                    .Chart = MakeChart<TMissSectionChart>};
    return d;
}

namespace {

// The registrations run during static initialisation and hand over the descriptor functions, not
// descriptors.
const TFilterRegistration kSectionFilterRegistration(TSectionFilter::Descriptor);
const TFilterRegistration kMissSectionFilterRegistration(TMissSectionFilter::Descriptor);

} // namespace
