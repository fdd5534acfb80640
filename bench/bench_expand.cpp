// Expanding a bet plan into the current bet file: 全排列 of all 30 numbers of 七乐彩, the largest
// plan of the edition (C(30, 7) = 2 035 800 bets, a 40 MB file), through the plan's own Execute;
// and 分解复式 of the current bet file in place, from one compound bet of those 30 numbers and from
// its 2 035 800 single bets.
#include "BenchBets.h"
#include "BenchMemory.h"
#include "BetTextFile.h"
#include "FileIO.h"
#include "QlcLottery.h"
#include "VqmChip.h"
#include "VqmResult.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include <sys/resource.h>

namespace {

// Every number of 七乐彩.
const QString kAll30 = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30");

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
    plan.Code = kAll30;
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

// The file Source holds is put back before each run (not timed), so the memory reported is the
// expansion's own: the peak from just before it to its end.
void RunExpandInPlace(benchmark::State &state, const std::function<void(const QString &)> &writeSource)
{
    const TLotteryInfo lottery = QlcLottery();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.vqm"));
    const QString name = dir.filePath(QStringLiteral("~CurTZ.vqm"));
    writeSource(source);
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FileIO::CopyFileAtomic(source, name);
        const bool reset = ResetPeakResident();
        state.ResumeTiming();
        TVqmResult::ExpandFileInPlace(name, lottery);
        state.PauseTiming();
        if (!reset)
            state.SetLabel("process peak");
        peakMb = std::max(peakMb, PeakResidentSinceResetMb());
        const int total = TChipResult::ReadTotalCount(name);
        state.ResumeTiming();
        if (total != 2035800) {
            state.SkipWithError("the expansion did not write every single bet");
            return;
        }
    }
    state.counters["bets/s"] = benchmark::Counter(2035800.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peakRSS_MB"] = peakMb;
}

void BM_Expand_InPlaceFull30(benchmark::State &state)
{
    RunExpandInPlace(state, [](const QString &source) {
        if (!WriteBetTexts(source, {kAll30}, TBetTextRule::Of(QlcLottery())))
            qFatal("cannot write the bet file");
    });
}
BENCHMARK(BM_Expand_InPlaceFull30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Expand_InPlaceSingles(benchmark::State &state)
{
    RunExpandInPlace(state, [](const QString &source) { WriteAllBets(source, 30, 7); });
}
BENCHMARK(BM_Expand_InPlaceSingles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
