#include "Filter_Free.h"

#include "ChipResult.h"

TFreeFilter::TFreeFilter()
{
    Name = Descriptor().Name;
}

bool TFreeFilter::Prepare(const TFilterContext &context)
{
    m_templates.clear();
    return TSupFilter::Prepare(context);
}

bool TFreeFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    // The value is the fit (0 or 1); a match is a fit.
    line.arg = int(m_templates.size());
    line.lo = 1;
    line.hi = 1;
    m_templates.push_back(body);
    return true;
}

int TFreeFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TFreeFilter::LineValue(line, b); });
}

int TFreeFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    return TChipResult::MatchPattern(m_templates[size_t(line.arg)], bet.text, bet.TrimmedLength()) ? 1 : 0;
}

QString TFreeFilter::ValueText(const TCondLine &, int value)
{
    return value ? QStringLiteral("符合") : QStringLiteral("不符合");
}

QString TFreeFilter::ImportTemplate(const QString &line, int numbersPerBet)
{
    const int n = numbersPerBet;
    if (line.size() > n) {
        // A bet text for 7 numbers, "01 05 12 18 22 27 33", keeps its first 7 × 3 − 1 = 20
        // characters; a shorter text is padded with "*".
        QString text = line.left(qsizetype(n) * 3 - 1);
        if (text.size() < qsizetype(n) * 3 - 1)
            text += QString(qsizetype(n) * 3 - 1 - text.size(), QLatin1Char('*'));
        return text;
    }
    QStringList pairs;
    // With 3 numbers per bet, the line "5" gives "*5 ** **".
    for (int p = 0; p < n; ++p)
        pairs << QLatin1Char('*') + (p < line.size() ? line.at(p) : QLatin1Char('*'));
    return pairs.join(QLatin1Char(' '));
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TFreeFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("定位过滤"),
                                    .Order = 5,
                                    .Panel = {4, 0, QStringLiteral("定位过滤")},
                                    .Create = MakeFilter<TFreeFilter>};
    return d;
}

namespace {

const TFilterRegistration kFreeFilterRegistration(TFreeFilter::Descriptor);

} // namespace
