/*
 * Filters bets by feature patterns. Each condition line names a feature kind and gives one feature
 * character per bet position. CompileLine turns a pattern into a 64-bit mask per position, holding
 * the numbers whose feature character matches. It stores the masks in m_patterns, puts their index
 * in line.arg, and keeps the kind, text and delete flag in EigenFltSets. LineValue then tests each
 * position of a bet with one shift. Prepare clears both lists before TSupFilter::Prepare runs and
 * again when it fails.
 */
#include "Filter_CodeEigen.h"

#include "CondParse.h"
#include "VqmFunc.h"

#include <algorithm>

namespace {

// A pattern is read from at most this many characters after the ":".
constexpr int kPatternChars = 100;

} // namespace

const QStringList &EigenFilterKindNames()
{
    static const QStringList names = {
        QStringLiteral("数字奇偶特征"), QStringLiteral("数字大小特征"), QStringLiteral("数字质合特征"),
        QStringLiteral("数字012路特征"), QStringLiteral("尾数大小特征"), QStringLiteral("尾数012路特征"),
        QStringLiteral("尾数质合"),
    };
    return names;
}

int EigenFilterKindByName(const QString &name)
{
    // Unknown names give -1, which CompileLine refuses.
    return int(EigenFilterKindNames().indexOf(name));
}

QString EigenPatternOf(const QString &feature, const QString &mask)
{
    // Positions marked Y take the feature's character, all others stay "*". Feature "ABCD" with
    // mask "YNYN" gives "A*C*", and mask positions past the feature's end stay "*".
    QString pattern(mask.size(), QLatin1Char('*'));
    for (qsizetype i = 0; i < mask.size() && i < feature.size(); ++i)
        if (mask[i] == QLatin1Char('Y'))
            pattern[i] = feature[i];
    return pattern;
}

TCodeEigenFilter::TCodeEigenFilter()
{
    Name = Descriptor().Name;
    m_stopAtLimit = false;
}

bool TCodeEigenFilter::Prepare(const TFilterContext &context)
{
    EigenFltSets.clear();
    m_patterns.clear();
    if (TSupFilter::Prepare(context))
        return true;
    EigenFltSets.clear();
    m_patterns.clear();
    return false;
}

bool TCodeEigenFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &context)
{
    QStringView name;
    QStringView rest;
    if (!CondParse::SplitAt(body, QLatin1Char(':'), name, rest))
        return false;
    const int kind = EigenFilterKindByName(name.toString());
    if (kind < 0)
        return false;
    // The stored text keeps up to 100 characters, but only the first kFastBetCapacity positions
    // are compiled.
    const QString pattern = rest.left(kPatternChars).toString();

    // Each position accepts the numbers of its feature character; "*" accepts every number and a
    // character no number has accepts none.
    TCompiledPattern compiled;
    compiled.length = int(std::min<qsizetype>(pattern.size(), kFastBetCapacity));
    for (int p = 0; p < compiled.length; ++p) {
        if (pattern[p] == QLatin1Char('*')) {
            compiled.accepted[size_t(p)] = ~uint64_t(0);
            continue;
        }
        for (int n = 0; n < 64; ++n) {
            // Every number 0..63 is tried, and BigCodeMin is passed on, so a big or small feature
            // depends on the context. A zero character matches no number.
            const char c = TVqmFunc::EigenCharWith(n, kind, context.BigCodeMin);
            if (c != 0 && pattern[p] == QLatin1Char(c))
                compiled.accepted[size_t(p)] |= uint64_t(1) << n;
        }
    }
    // The index is the size before the push, so line.arg stays in step with m_patterns and
    // EigenFltSets.
    line.arg = int(m_patterns.size());
    SetFitRange(line);
    m_patterns.push_back(compiled);
    EigenFltSets.push_back({kind, pattern, line.deleteLine});
    return true;
}

int TCodeEigenFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TCodeEigenFilter::LineValue(line, b); });
}

int TCodeEigenFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    const TCompiledPattern &p = m_patterns[size_t(line.arg)];
    const TBetSpan &s = bet.bet;
    // A bet longer than the pattern fails. A shorter bet is checked only on its own positions: a
    // three-number bet against "ABCD" is tested on A, B and C.
    if (s.len > p.length)
        return 0;
    for (int i = 0; i < s.len; ++i)
        if (s.a[i] >= 64 || !((p.accepted[size_t(i)] >> s.a[i]) & 1u))
            return 0;
    return 1;
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TCodeEigenFilter::Descriptor()
{
    // A function-local static, built once on first use.
    static const TFilterDescriptor d{.Name = QStringLiteral("数字特征过滤"),
                                    .Order = 14,
                                    .Panel = {14, 0, QStringLiteral("数字特征")},
                                    .Create = MakeFilter<TCodeEigenFilter>};
    return d;
}

namespace {

// A namespace-scope object, so it is constructed, with the descriptor function, during static
// initialisation.
const TFilterRegistration kCodeEigenFilterRegistration(TCodeEigenFilter::Descriptor);

} // namespace
