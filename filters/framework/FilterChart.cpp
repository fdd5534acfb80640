/*
 * Gives a walked draw its lookups of the issue before it, and gives the chart base its defaults.
 */
#include "FilterChart.h"

#include <algorithm>

namespace {

constexpr int kMaxNumber = 60;

} // namespace

void TFilterChartDraw::MissesBefore(TArrInteger &values) const
{
    values.assign(kMaxNumber, 0);
    const std::size_t i = Index;
    // i == 0 also keeps i − 1 from wrapping. A miss span shorter than the history, or a missing
    // row, leaves all zeros.
    if (!Draw().PrevRowDrawn || i == 0 || i - 1 >= Misses.size() || !Misses[i - 1].Present)
        return;
    const TMissRow &row = Misses[i - 1];
    // n runs over the lottery's code range clipped to 1–60: CodeMin 0 and CodeMax 35 fill
    // values[0..34].
    for (int n = std::max(Rule.CodeMin, 1); n <= std::min(Rule.CodeMax, kMaxNumber); ++n)
        values[n - 1] = row.Miss[n] == kMissNull ? 0 : row.Miss[n];
}

TByteArrayChip TFilterChartDraw::BaseNumbersBefore() const
{
    if (!Draw().PrevRowDrawn || Index == 0)
        return {};
    return History.Draws()[Index - 1].Numbers();
}

bool TFilterChart::Read(const QString &, const TLotBaseRule &)
{
    return true;
}

QStringView TFilterChart::Before(QStringView text, QChar sep)
{
    const qsizetype at = text.indexOf(sep);
    return at < 0 ? QStringView() : text.left(at);
}
