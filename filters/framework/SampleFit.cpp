/*
 * Fits line ranges to a sample: each fitted line's value is counted over the sample's bets into
 * one histogram per line. CoreRange then turns each histogram into the narrowest range holding the
 * sample's share, and that range replaces the line's text after its anchor.
 * TSupFilter::FitCompiledLines prepares a filter's compiled lines and supplies Bind and Value
 * callbacks built on its own LineValue and BindIssue.
 */
#include "SampleFit.h"

#include "CPBaseFunc.h"
#include "FilterContext.h"

#include <memory>
#include <vector>

namespace {

// Gives the anchor character's index, or -1 when the line lacks it. For example, "Sum:10-20" with
// FirstColon gives 3.
qsizetype AnchorOf(const QString &line, TFitAnchor anchor)
{
    switch (anchor) {
    case TFitAnchor::FirstColon:
        return line.indexOf(QLatin1Char(':'));
    case TFitAnchor::SecondColon: {
        const qsizetype first = line.indexOf(QLatin1Char(':'));
        return first < 0 ? -1 : line.indexOf(QLatin1Char(':'), first + 1);
    }
    case TFitAnchor::Equals:
        return line.indexOf(QLatin1Char('='));
    }
    return -1;
}

} // namespace

int FitLinesToSample(QStringList &lines, qsizetype first, qsizetype count, const TBatFltSet &sample,
                     const TSampleFit &fit)
{
    // first and count are clamped to the list, so a count reaching past the end fits only the
    // lines that exist.
    first = std::max<qsizetype>(first, 0);
    count = std::min(count, lines.size() - first);
    if (count <= 0 || !fit.Value)
        return 0;
    std::vector<TArrInteger> histograms(static_cast<size_t>(count));
    // Only indices present in both the bet array and the sample lines are measured.
    const qsizetype samples = std::min<qsizetype>(qsizetype(sample.Bets.size()), sample.Samples.size());
    for (qsizetype j = 0; j < samples; ++j) {
        const TBetText bet(TBatFltSet::ZoneA(sample.Samples[j]));
        if (!bet.IsValid() || bet.View().bet.len == 0)
            continue;
        if (fit.Bind)
            fit.Bind(sample.IssueOf(j));
        for (qsizetype i = 0; i < count; ++i) {
            const std::optional<int> v = fit.Value(int(i), bet.View());
            if (!v || *v < 0)
                continue;
            TArrInteger &histogram = histograms[size_t(i)];
            // Each histogram grows to hold its largest value; a value of 1000 makes it 1001
            // entries long.
            if (size_t(*v) >= histogram.size())
                histogram.resize(size_t(*v) + 1, 0);
            ++histogram[size_t(*v)];
        }
    }
    int rewritten = 0;
    for (qsizetype i = 0; i < count; ++i) {
        QString range;
        TCPBaseFunc::CoreRange(histograms[size_t(i)], fit.Mode, sample.OverlayRate, range);
        QString &line = lines[first + i];
        const qsizetype anchor = AnchorOf(line, fit.Anchor);
        if (range.isEmpty() || anchor < 0)
            continue;
        // The line keeps everything up to and including the anchor, so "Sum:10-20" with range
        // "12-18" becomes "Sum:12-18".
        line = line.left(anchor + 1) + range;
        ++rewritten;
    }
    return rewritten;
}

// TSupFilter's fit lives with the fitting routine.
int TSupFilter::FitCompiledLines(QStringList &lines, const TBatFltSet &sample, TFitAnchor anchor, int mode)
{
    // Condition is replaced before Prepare, so the compiled lines come from the lines being
    // fitted.
    Condition = lines.join(QStringLiteral("\r\n"));
    // Not prepared yet: against the context the fit was given (none outside BatchFit).
    const TFilterContext context = m_prepared ? m_context : m_fitContext ? *m_fitContext : TFilterContext{};
    // m_fitting is true only for the duration of this Prepare call.
    m_fitting = true;
    const bool prepared = Prepare(context);
    m_fitting = false;
    if (!prepared)
        return 0;
    TSampleFit fit;
    fit.Anchor = anchor;
    fit.Mode = mode;
    // A sample without an issue binds the filter's own context issue.
    fit.Bind = [this](const QString &issue) { BindIssue(issue.isEmpty() ? m_context.Issue : issue); };
    fit.Value = [this](int line, const TBetView &bet) {
        return std::optional<int>(LineValue(m_compiled[size_t(line)], bet));
    };
    // The tolerance lines Prepare took off stand before the condition lines.
    const qsizetype first = ConditionLines(Condition).size() - Lines.size();
    const int rewritten = FitLinesToSample(lines, first, qsizetype(m_compiled.size()), sample, fit);
    // Each sample rebound the issue during the fit, so the filter is bound back to its context's
    // issue afterwards.
    BindIssue(m_context.Issue);
    return rewritten;
}
