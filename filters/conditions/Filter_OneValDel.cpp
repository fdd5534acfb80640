/*
 * Compiles each "mask:metric:value" line into a delete line whose range is the single value, with
 * the metric name resolved to an id and the mask's room computed once. Scoring then only asks
 * m_masked for the metric over the masked positions.
 */
#include "Filter_OneValDel.h"

#include "CondParse.h"
#include "Filter_CommFz.h"
#include "StrConv.h"

TOneValDelFilter::TOneValDelFilter()
{
    Name = Descriptor().Name;
}

// Built on the first call and shared after; the window's list order follows it, so a name inserted
// in the middle shifts every name after it.
const QStringList &TOneValDelFilter::MetricNames()
{
    // The sums, the counts of number kinds and the runs the count filters offer, then six more.
    static const QStringList names = TCodeCountFilter::KindMetrics(1) + TCodeCountFilter::KindMetrics(0) +
                                     TCodeCountFilter::KindMetrics(2) +
                                     QStringList{QStringLiteral("AC值"), QStringLiteral("最大号码"),
                                                 QStringLiteral("最小号码"), QStringLiteral("极号间距"),
                                                 QStringLiteral("最大邻号间距"), QStringLiteral("尾数组数")};
    return names;
}

bool TOneValDelFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // The lines carry no prefix: the mask stands first.
    QStringView mask;
    QStringView rest;
    QStringView name;
    QStringView value;
    // Example: "YYN:AC值:7" splits into mask "YYN", name "AC值" and value "7"; a line with only one
    // ":" fails the second split.
    if (!CondParse::SplitAt(Lines.at(line.line), QLatin1Char(':'), mask, rest) ||
        !CondParse::SplitAt(rest, QLatin1Char(':'), name, value))
        return false;
    const std::optional<int> v = TryStrToInt(value);
    if (!v)
        return false;
    const int id = TVqmFunc::MetricIdByName(name.toString());
    line.deleteLine = true;
    line.arg = id;
    line.mask = ParsePosMask(mask);
    line.room = m_masked.Room(line.mask);
    // Equal bounds turn the one value into a range of width one.
    line.lo = *v;
    line.hi = *v;
    Sets.push_back({mask.toString(), id, *v});
    return true;
}

int TOneValDelFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TOneValDelFilter::LineValue(line, b); });
}

int TOneValDelFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // An id of -1 skips the metric table entirely.
    return line.arg < 0 ? 0 : m_masked.Value(line.arg, bet.bet, line.mask, line.room, m_kinds);
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TOneValDelFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("单值排除过滤"),
                                    .Order = 32,
                                    .Panel = {30, 0, QStringLiteral("单值排除")},
                                    .Create = MakeFilter<TOneValDelFilter>};
    return d;
}

namespace {

const TFilterRegistration kOneValDelFilterRegistration(TOneValDelFilter::Descriptor);

} // namespace
