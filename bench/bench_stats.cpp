// The statistics tables, the omission lists and the frequency picks over the synthetic 5,000-draw history.
#include "AppGlobals.h"
#include "BenchDraws.h"
#include "CodeLost.h"
#include "StatActions.h"
#include "StatPage.h"

#include <benchmark/benchmark.h>

namespace {

// Every table of the statistics windows over the whole history, each filled into a page.
void BM_Stats_AllTables(benchmark::State &state)
{
    SyntheticHistory history;
    QList<int> ids;
    for (const TStatAction &action : StatActionList())
        if (action.Tag > 0 && action.Tag < kFirstChartId)
            ids << action.Tag;
    const QString pageTemplate = QStringLiteral("<html><body><p>#caption#</p><table>#content#</table></body></html>");
    const QString from = history.issues.front();
    const QString to = history.issues.back();
    history.Db().DrawHistory(1, true); // the first load, as a window's creation makes it
    for (auto _ : state) {
        qsizetype size = 0;
        for (int id : ids) {
            const auto draws = history.Db().DrawHistory(1, StatNeedsMissRows(id));
            const TStatDraws in = StatDrawsOf(*draws, AppSession().Lottery.RuleA, from, to);
            size += BuildStatPage(pageTemplate, QStringLiteral("统计"), id, in).size();
        }
        benchmark::DoNotOptimize(size);
        state.counters["chars"] = double(size);
    }
    state.counters["tables"] = double(ids.size());
    state.counters["draws/s"] =
        benchmark::Counter(double(kBenchDraws) * ids.size() * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stats_AllTables)->Unit(benchmark::kMillisecond);

// The golden-section pick at every issue of the history over the 30 draws before it, as a chart
// of the pick or a validation asks.
void BM_Stats_GoldenPickAll(benchmark::State &state)
{
    SyntheticHistory history;
    for (auto _ : state) {
        qsizetype size = 0;
        for (const QString &issue : history.issues)
            size += history.Db().GoldenPick(1, issue, 30, QStringLiteral("1,3,5,7"), 6, 30).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["draws/s"] =
        benchmark::Counter(double(kBenchDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stats_GoldenPickAll)->Unit(benchmark::kMillisecond);

// Loading the drawn issues with their miss rows again, as the first statistic after a write does.
void BM_Stats_HistoryLoad(benchmark::State &state)
{
    SyntheticHistory history;
    history.Db().RebuildMissStat(1, false);
    for (auto _ : state) {
        // A write that changes nothing still makes the next read load the history again.
        history.Db().ExecSQL(QStringLiteral("UPDATE LotteryInfo SET Active = Active WHERE LotteryID = 1"));
        benchmark::DoNotOptimize(history.Db().DrawHistory(1, true)->Size());
    }
    state.counters["draws/s"] =
        benchmark::Counter(double(kBenchDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stats_HistoryLoad)->Unit(benchmark::kMillisecond);

// Every omission item's list with the whole history as its range, as the omission window fills
// it: each item counts every draw twice (range and all draws).
void BM_Stats_Omission(benchmark::State &state)
{
    SyntheticHistory history;
    const auto draws = history.Db().DrawHistory(1);
    const std::vector<TCodeLostGroup> groups = CreateCodeLostGroups(AppSession().Lottery);
    for (auto _ : state) {
        qsizetype rows = 0;
        for (const TCodeLostGroup &group : groups)
            for (const auto &item : group.Items)
                rows += item->Rows(draws->Draws(), draws->Draws()).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["items"] = 12;
    state.counters["draws/s"] =
        benchmark::Counter(double(kBenchDraws) * 12 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stats_Omission)->Unit(benchmark::kMillisecond);

} // namespace
