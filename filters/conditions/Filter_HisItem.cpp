#include "Filter_HisItem.h"

#include "CondParse.h"
#include "DrawHistory.h"
#include "StrConv.h"
#include "VqmResult.h"
#include "unt_ShareFunc.h"

THisItemFilter::THisItemFilter()
{
    Name = Descriptor().Name;
}

bool THisItemFilter::Prepare(const TFilterContext &context)
{
    m_kinds = TVqmFunc::KindMasksFor(context.BigCodeMin);
    Items.clear();
    if (!TSupFilter::Prepare(context)) {
        Items.clear();
        return false;
    }
    bool incomplete = false;
    if (BindValues(context.Issue, incomplete))
        return true;
    if (incomplete && !m_fitting)
        TShareFunc::ShowWarning(QStringLiteral("对不起，历史开奖结果不完整，请检查！"));
    m_compiled.clear();
    Items.clear();
    return false;
}

bool THisItemFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // The line read whole: it has no "D|"/"K|" prefix, and every line rejects the bets it matches.
    const QString &text = Lines[line.line];
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return false;
    const std::optional<int> back = TryStrToInt(QStringView(text).mid(1, colon - 1));
    // A feature the metric table names but gives no value (a condition family) would equal in
    // every bet and reject them all.
    const int metric = TVqmFunc::MetricIdByName(text.mid(colon + 1, 500));
    if (!back || *back < 0 || metric < 0 || !TVqmFunc::PlainMetricIds().contains(metric))
        return false;
    line.deleteLine = true;
    line.kind = *back;
    line.arg = metric;
    Items.push_back({metric, -1});
    return true;
}

void THisItemFilter::BindIssue(const QString &issue)
{
    bool incomplete = false;
    BindValues(issue, incomplete);
}

bool THisItemFilter::BindValues(const QString &issue, bool &incomplete)
{
    bool all = true;
    incomplete = false;
    for (TCondLine &line : m_compiled) {
        THisItemRec &item = Items[size_t(line.line)];
        item.PastValue = -1;
        const std::optional<QString> result =
            m_context.Draws ? ResultOfIssueBefore(*m_context.Draws, issue, line.kind) : std::nullopt;
        TByteArrayChip numbers;
        // A result that does not read is as incomplete as a missing one.
        if (result && !CondParse::Converts([&] { numbers = TVqmResult::CodesToBytes(result->trimmed()); }))
            numbers.clear();
        if (!numbers.empty())
            item.PastValue = TVqmFunc::MetricValue(item.Metric, TBetSpan::Of(numbers), m_kinds);
        else if (all)
            incomplete = bool(result);
        all = all && !numbers.empty();
        // Without a past value the line matches no bet (no feature value is negative).
        line.lo = line.hi = item.PastValue;
    }
    return all;
}

int THisItemFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return THisItemFilter::LineValue(line, b); });
}

int THisItemFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    return TVqmFunc::MetricValue(line.arg, bet.bet, m_kinds);
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &THisItemFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("历史排除过滤"),
                                    .Order = 25,
                                    .Panel = {25, 1, QStringLiteral("历史排除")},
                                    .Create = MakeFilter<THisItemFilter>};
    return d;
}

namespace {

const TFilterRegistration kHisItemFilterRegistration(THisItemFilter::Descriptor);

} // namespace
