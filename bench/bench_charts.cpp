// The indicator charts over the synthetic 5,000-draw history, as the value table shows them.
#include "AppGlobals.h"
#include "BenchDraws.h"
#include "StatChart.h"

#include <benchmark/benchmark.h>

namespace {

// Argument: the chart id (21 号码和值, 501 miss total, 551 hot numbers, 802 golden-section pick).
void BM_Stats_Charts(benchmark::State &state)
{
    SyntheticHistory history;
    const int id = int(state.range(0));
    const QString param = id == 501 ? QStringLiteral("YYYYYYY")
                          : id == 551 ? QStringLiteral("30期热号")
                          : id == 802 ? QStringLiteral("[30,2]")
                                      : QString();
    // The first load, with the miss rows a window brings up to date when it opens.
    history.Db().DrawHistory(1, ChartNeedsMissRows(id));
    for (auto _ : state) {
        const auto draws = history.Db().DrawHistory(1, ChartNeedsMissRows(id));
        const TChartDraws in = ChartDrawsOf(*draws, AppSession().Lottery.RuleA, history.issues.front(), history.issues.back());
        const TChartResult chart = ComputeChart(id, param, QString(), TChartOutput::ValueTable, in);
        THtmlRows rows;
        BuildChartValueTable(chart, QStringLiteral("条件"), rows);
        benchmark::DoNotOptimize(rows.Take().size());
    }
    state.counters["draws/s"] =
        benchmark::Counter(double(kBenchDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stats_Charts)->Arg(21)->Arg(501)->Arg(551)->Arg(802)->Unit(benchmark::kMillisecond);

} // namespace
