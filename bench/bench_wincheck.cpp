// The football-pool win check of the print window: one full 14-match compound (every outcome of
// every match, 3^14 singles) checked for 12 to 14 hits. The singles are counted through the
// matches' options and only the listed ones are walked, so time and memory stay small.
#include "BenchMemory.h"
#include "FileIO.h"
#include "PoolWinCheck.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_WinCheck_Full14(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bets.txt"));
    FileIO::WriteTextGbk(file, QStringLiteral("(310)").repeated(14) + QStringLiteral("\r\n"));
    const bool reset = ResetPeakResident();
    TWinCheckRows rows;
    for (auto _ : state) {
        TPoolWinCheck::Check(file, QStringLiteral("33333333333333"), 12, 14, rows);
        benchmark::DoNotOptimize(rows.Count());
    }
    const double singles = 4782969.0; // 3^14
    state.counters["bets/s"] = benchmark::Counter(singles * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["listed"] = double(rows.Count());
    if (reset)
        state.counters["peakRSS_MB"] = PeakResidentSinceResetMb();
}
BENCHMARK(BM_WinCheck_Full14)->Unit(benchmark::kMillisecond);

} // namespace
