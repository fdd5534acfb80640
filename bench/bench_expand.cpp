// Expanding a bet plan into the current bet file: 全排列 of all 30 numbers of 七乐彩, the largest
// plan of the edition (C(30, 7) = 2 035 800 bets, a 40 MB file), through the plan's own Execute.
#include "QlcLottery.h"
#include "VqmChip.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double PeakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_Expand_Full30(benchmark::State &state)
{
    const TSession session = QlcSession();
    QTemporaryDir dir;
    TVqmChip plan(session, nullptr);
    plan.OutputFile = dir.filePath(QStringLiteral("~CurTZ.vqm"));
    plan.Method = QStringLiteral("全排列");
    plan.Code = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30");
    int64_t count = 0;
    for (auto _ : state) {
        count = plan.Execute();
        if (count != 2035800) {
            state.SkipWithError(qPrintable(plan.ErrorText));
            return;
        }
    }
    state.counters["bets/s"] = benchmark::Counter(double(count) * state.iterations(), benchmark::Counter::kIsRate);
    // The 40 MB file goes out through a fixed 1 MB block: the process peak stays below the file.
    state.counters["peakRSS_MB"] = PeakResidentMb();
}
BENCHMARK(BM_Expand_Full30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
