// The miss statistics over a long synthetic history of 七乐彩: a full rebuild, and the per-issue
// read that filters and validations make.
#include "BenchDraws.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MissRebuild_5000(benchmark::State &state)
{
    SyntheticHistory history;
    for (auto _ : state) {
        if (history.Db().RebuildMissStat(1, true).Written != kBenchDraws)
            state.SkipWithError("the rebuild stopped early");
    }
    state.counters["draws/s"] = benchmark::Counter(double(kBenchDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MissRebuild_5000)->Unit(benchmark::kMillisecond);

// GetMissesAt at every issue of the history, as a validation over past draws asks.
void BM_MissRead_EveryIssue(benchmark::State &state)
{
    SyntheticHistory history;
    history.Db().RebuildMissStat(1, true);
    TLotteryInfo lottery;
    history.Db().LoadLotteryInfo(1, lottery);
    TMissArray misses{};
    for (auto _ : state) {
        int64_t sum = 0;
        for (const QString &issue : history.issues) {
            history.Db().GetMissesAt(lottery, issue, misses);
            sum += misses[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["reads/s"] = benchmark::Counter(double(kBenchDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MissRead_EveryIssue)->Unit(benchmark::kMillisecond);

} // namespace
