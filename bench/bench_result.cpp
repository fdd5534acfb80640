// Saving the current bet file as a text bet file and loading it back: all 2 035 800 bets of 7 from
// 30 (the largest result of the edition; about 45 MB of text), through the result toolkit's own
// save and load.
#include "BenchBets.h"
#include "QlcLottery.h"
#include "VqmResult.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kAllBets = 2035800;

// All bets of 7 from 30 of 七乐彩 in a binary bet file, and the name of the text file beside it.
struct TFullResult
{
    TFullResult() { WriteAllBets(bets, 30, 7); }

    const TLotteryInfo lottery = QlcLottery();
    QTemporaryDir dir;
    const QString bets = dir.filePath(QStringLiteral("~CurTZ.vqm"));
    const QString text = dir.filePath(QStringLiteral("投注结果.txt"));
};

void BM_Result_SaveText_Full30(benchmark::State &state)
{
    const TFullResult full;
    for (auto _ : state) {
        if (!TVqmResult::SaveResultAs(full.text, full.bets, 1, full.lottery)) {
            state.SkipWithError("the text file was not written");
            return;
        }
    }
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Result_SaveText_Full30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Result_LoadText_Full30(benchmark::State &state)
{
    const TFullResult full;
    TVqmResult::SaveResultAs(full.text, full.bets, 1, full.lottery);
    for (auto _ : state) {
        TVqmResult::ConvertResultFile(full.text, full.bets, full.lottery);
        if (TVqmResult::ReadRecordCount(full.bets) != kAllBets) {
            state.SkipWithError("the bets were not loaded");
            return;
        }
    }
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Result_LoadText_Full30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
