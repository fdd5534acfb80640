// The miss statistics over a long synthetic history of 七乐彩: a full rebuild, and the per-issue
// read that filters and validations make; the new draw database of a first start, and the check of
// it at every later start.
#include "BenchFolders.h"
#include "BenchDraws.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// A first start in a fresh program folder: the draw database built with the draw history the
// program carries (draws and miss statistics), put in place and opened.
void BM_Draws_CreateDatabase(benchmark::State &state)
{
    QTemporaryDir program;
    const TBenchFolders folders(program.path());
    const QString file = TdmLottery::DatabaseFileName();
    int draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        state.ResumeTiming();
        TdmLottery db;
        state.PauseTiming();
        draws = db.QueryInt(QStringLiteral("SELECT count(*) FROM LotteryStat"), 0);
        state.ResumeTiming();
    }
    state.counters["draws"] = draws;
    state.counters["draws/s"] = benchmark::Counter(double(draws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Draws_CreateDatabase)->Unit(benchmark::kMillisecond);

// A later start over the database of a new install: the file opened and checked as every start
// does (the tables and columns the program uses, a quick check of every page, a lottery).
void BM_DrawDb_OpenCheck(benchmark::State &state)
{
    QTemporaryDir program;
    const TBenchFolders folders(program.path());
    int draws = 0;
    {
        TdmLottery first;
        draws = first.QueryInt(QStringLiteral("SELECT count(*) FROM LotteryIssue"), 0);
    }
    for (auto _ : state) {
        TdmLottery db;
        benchmark::DoNotOptimize(db.conShare.Handle());
    }
    state.counters["draws"] = draws;
    state.counters["draws/s"] = benchmark::Counter(double(draws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawDb_OpenCheck)->Unit(benchmark::kMillisecond);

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
