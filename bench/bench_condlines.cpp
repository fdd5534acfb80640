// Condition-list filters carrying many lines, as generated and hand-made plans hold them: 号码个数过滤
// with thirty lines of counts over position masks and 号码匹配过滤 with forty number groups, each
// under an own tolerance of 0-99 so that every line is judged, over every bet of 7 from 30. What
// the engine spends per line shows here more than in BM_Filter_AllKinds, which has one line each.
#include "BenchFilterPass.h"
#include "BenchMediaConditions.h"
#include "ConditionFilters.h"
#include "Filter_CommFz.h"
#include "TypicalFilterPlan.h"

#include <benchmark/benchmark.h>

namespace {

// Thirty lines "K|mask:metric:lo-hi" (every fifth a "D" line with a narrow range), the metrics
// and masks taken in turn.
QString CountLines()
{
    const QStringList metrics = TCodeCountFilter::KindMetrics(0);
    const char *const masks[] = {"YYYYYYY", "YYYnnnn", "nnnnYYY", "YnYnYnY", "nYnYnYn", "YYnnnYY", "nnYYYnn"};
    QStringList lines{QStringLiteral("E|0-99")};
    for (int i = 0; i < 30; ++i) {
        const QString mask = QString::fromLatin1(masks[i % 7]);
        const int width = int(mask.count(QLatin1Char('Y')));
        const QString prefix = i % 5 == 4 ? QStringLiteral("D|") : QStringLiteral("K|");
        const int lo = i % 5 == 4 ? width : i % 2;
        const int hi = i % 5 == 4 ? width : width - i % 3 / 2;
        lines << prefix + mask + QLatin1Char(':') + metrics[i % metrics.size()] + QStringLiteral(":%1-%2").arg(lo).arg(hi);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Forty lines of groups of six numbers and the hit counts they keep ("D": reject).
QString GroupLines()
{
    QStringList lines{QStringLiteral("E|0-99")};
    int i = 0;
    for (const QString &group : BenchMedia::Forecasts(40, 6, 73)) {
        const bool reject = ++i % 4 == 0;
        lines << (reject ? QStringLiteral("D|") : QStringLiteral("K|")) + group +
                     (reject ? QStringLiteral(":5,6") : QStringLiteral(":0,1,2,3"));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void BM_Filter_ManyLines(benchmark::State &state)
{
    RegisterConditionFilters();
    TFilterFactory set;
    AddTypicalLine(set, QStringLiteral("号码个数过滤"), CountLines());
    AddTypicalLine(set, QStringLiteral("号码匹配过滤"), GroupLines());
    set.SetTotalTolerance(true, 0, 99);
    if (!set.PrepareAll(BenchContext(SyntheticDraws(300)))) {
        state.SkipWithError("the plan does not prepare");
        return;
    }
    RunFilterPassesOverAllBets(state, set);
}
BENCHMARK(BM_Filter_ManyLines)->Unit(benchmark::kMillisecond);

} // namespace
