/*
 * Compares a bet with the draw a line names, IssuesBack issues before the issue judged.
 * CompileLine reads each whole line into a TCodeShotSet pushed onto ShotSets, and Prepare then
 * binds every line's earlier draw through BindIssue. LineValue counts either common numbers, from
 * a bit set prepared at binding, or same-position matches through ShotValue. BindIssue and
 * LineValue index ShotSets by line.line, so each compiled line must push exactly one set, in line
 * order.
 */
#include "Filter_Inherit.h"

#include "CondParse.h"
#include "DrawHistory.h"
#include "SampleFit.h"
#include "VqmFunc.h"
#include "VqmResult.h"

#include <algorithm>
#include <bit>

TInheritCodeFilter::TInheritCodeFilter()
{
    Name = Descriptor().Name;
}

int TInheritCodeFilter::ShotValue(int kind, const TByteArrayChip &earlier, TPosMask mask, const TBetSpan &bet)
{
    // Kind 0 counts shared numbers regardless of position.
    if (kind == 0)
        return std::popcount(bet.bits & TVqmFunc::MaskedSet(earlier, mask));
    // Same-position kinds stop at the shorter of bet and earlier draw, and at 64 positions; an
    // empty earlier draw gives 0.
    const int positions = std::min<int>(bet.len, int(earlier.size()));
    int n = 0;
    for (int i = 0; i < positions && i < 64; ++i) {
        if (!((mask >> i) & 1u))
            continue;
        const uint8_t e = earlier[size_t(i)];
        const uint8_t b = bet.a[i];
        switch (kind) {
        case 1: n += (e % 2) == (b % 2) ? 1 : 0; break;
        // Both prime or both not prime counts as a match.
        case 2: n += InPrimeSet(e) == InPrimeSet(b) ? 1 : 0; break;
        default: n += e == b ? 1 : 0; break;
        }
    }
    return n;
}

bool TInheritCodeFilter::Prepare(const TFilterContext &context)
{
    ShotSets.clear();
    // The base Prepare compiles every line through CompileLine; on failure the partly filled
    // ShotSets is emptied again.
    if (!TSupFilter::Prepare(context)) {
        ShotSets.clear();
        return false;
    }
    // Binds the earlier draws for the context's issue, so scoring can start without a separate
    // BindIssue call.
    BindIssue(context.Issue);
    return true;
}

bool TInheritCodeFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // The line read whole: only a "D" or "K" line has a prefix to drop.
    const QString &text = Lines[line.line];
    // Only "D" or "K" as the first character counts as a prefix and is dropped together with the
    // character after it; any other line is parsed from its first character.
    const bool prefixed = text.startsWith(QLatin1Char('D')) || text.startsWith(QLatin1Char('K'));
    const QStringView body = QStringView(text).mid(prefixed ? 2 : 0);
    QStringView mask;
    QStringView rest;
    // The part after the mask must hold ":" as its fifth character: "G", a one-digit issue count
    // and two kind letters come before it.
    if (!CondParse::SplitAt(body, QLatin1Char(':'), mask, rest) || mask.isEmpty() || rest.indexOf(QLatin1Char(':')) != 4)
        return false;
    TCodeShotSet set;
    // The whole line, prefix included, goes to ParseCodeShotSet; a throw fails the line.
    if (!CondParse::Converts([&] { TVqmFunc::ParseCodeShotSet(text, set, nullptr, QString()); }))
        return false;
    // The draw judged is never its own earlier draw.
    if (set.IssuesBack < 1)
        return false;
    line.kind = set.Kind;
    line.arg = set.IssuesBack;
    line.mask = ParsePosMask(set.Name);
    line.lo = set.MinHits;
    line.hi = set.MaxHits;
    ShotSets.push_back(set);
    return true;
}

void TInheritCodeFilter::BindIssue(const QString &issue)
{
    for (TCondLine &line : m_compiled) {
        TCodeShotSet &set = ShotSets[size_t(line.line)];
        set.Code.clear();
        const std::optional<QString> result =
            m_context.Draws ? ResultOfIssueBefore(*m_context.Draws, issue, line.arg - 1) : std::nullopt;
        // A draw that does not read counts as missing.
        if (result && !CondParse::Converts([&] { set.Code = TVqmResult::CodesToBytes(result->trimmed()); }))
            set.Code.clear();
        // An empty Code, whether from no history, no such draw or an unreadable one, gives an
        // empty set, so every count on the line is 0.
        line.numbers = TVqmFunc::MaskedSet(set.Code, line.mask);
    }
}

int TInheritCodeFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TInheritCodeFilter::LineValue(line, b); });
}

int TInheritCodeFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // The earlier draw's masked numbers are a set prepared when the line is bound.
    if (line.kind == 0)
        return std::popcount(bet.bet.bits & line.numbers);
    // The other kinds compare position by position against the bound draw.
    return ShotValue(line.kind, ShotSets[size_t(line.line)].Code, line.mask, bet.bet);
}

int TInheritCodeFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    // Refits the ranges after each line's second ":" from the sample, through the compiled lines.
    return FitCompiledLines(lines, sample, TFitAnchor::SecondColon, 0);
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart: what the draw inherits from the draw IssuesBack before it, under the line's mask
// and kind; 0 when there is no such draw.
class TInheritChart : public TFilterChart
{
public:
    bool Read(const QString &param, const TLotBaseRule &) override
    {
        // Appends a range so that a parameter without one still parses; Read always succeeds.
        TVqmFunc::ParseCodeShotSet(param + QStringLiteral(":0-5"), m_shot, nullptr, QString());
        return true;
    }
    bool ReadsWholeLine() const override { return true; }
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        // A draw with no result that far back gives 0.
        const QString before = draw.History.ResultBefore(draw.Draw().Issue, m_shot.IssuesBack);
        if (before.isEmpty())
            return 0;
        const TByteArrayChip &x = draw.Numbers;
        const TByteArrayChip b = TVqmResult::CodesToBytes(before);
        const QString &mask = m_shot.Name;
        switch (m_shot.Kind) {
        // Kind 0 counts common numbers under the mask, passing each array's last index; kinds 1..3
        // count same parity, same prime class or same number.
        case 0: return TCPBaseFunc::CommonCount(x, int(x.size()) - 1, b, int(b.size()) - 1, mask);
        case 1: return TVqmResult::CountSameParity(b, x, mask);
        case 2: return TVqmResult::CountSamePrime(b, x, mask);
        default: return TVqmResult::CountSameValue(b, x, mask);
        }
    }

private:
    TCodeShotSet m_shot; // Name: a position mask
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TInheritCodeFilter::Descriptor()
{
    // Order 9, panel row 13, chart 552.
    static const TFilterDescriptor d{.Name = QStringLiteral("遗传号码过滤"),
                                    .Order = 9,
                                    .Panel = {13, 1, QStringLiteral("遗传号码")},
                                    .Create = MakeFilter<TInheritCodeFilter>,
                                    .ChartId = 552,
                                    .Chart = MakeChart<TInheritChart>};
    return d;
}

namespace {

const TFilterRegistration kInheritCodeFilterRegistration(TInheritCodeFilter::Descriptor);

} // namespace
