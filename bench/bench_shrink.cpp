// The shrink "中N保N-k" of a whole expansion read from and written back to a bet file:
// C(20, 7) at levels 1 to 3, C(24, 7) at level 2, and all 2 035 800 bets of 7 from 30 at level 3
// with the peak memory of the shrink.
#include "BenchBets.h"
#include "BenchMemory.h"
#include "BetFile.h"
#include "Combination.h"
#include "FileIO.h"
#include "QlcLottery.h"
#include "ShrinkBetFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The bet file of all bets of 7 from n, written once per run and kept as bytes.
const QByteArray &AllBetsBytes(int n)
{
    static std::map<int, QByteArray> files;
    QByteArray &bytes = files[n];
    if (bytes.isEmpty()) {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("all.vqm"));
        TBetFileWriter writer(name, 20);
        writer.Open();
        TCombination all(n, 7, 0);
        all.Generate(TCombination::AllSubsets);
        all.ForEach([&](const uint8_t *items, int k) { return writer.AppendBet(items, k); });
        if (!writer.Commit())
            qFatal("cannot write the bet file: %s", qPrintable(writer.LastError()));
        bytes = FileIO::ReadBytes(name);
    }
    return bytes;
}

void RunShrink(benchmark::State &state, int n, int level)
{
    const QByteArray &bytes = AllBetsBytes(n);
    const int64_t bets = TCombination::CountCombinations(n, 7, 0);
    const TLotteryInfo lottery = QlcLottery();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("~CurTZ.vqm"));
    int kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FileIO::WriteBytesAtomic(name, bytes);
        state.ResumeTiming();
        kept = ShrinkBetFile(name, level, lottery);
    }
    state.counters["bets/s"] = benchmark::Counter(double(bets) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["kept"] = kept;
}

void BM_Shrink_C20(benchmark::State &state)
{
    RunShrink(state, 20, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Shrink_C20)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_Shrink_C24(benchmark::State &state)
{
    RunShrink(state, 24, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Shrink_C24)->Arg(2)->Unit(benchmark::kMillisecond);

// The 40 MB file stays on disk and is copied back before each run, so the memory reported is the
// shrink's own: the process peak from just before the shrink to its end.
void BM_Shrink_Full30_L3(benchmark::State &state)
{
    const TLotteryInfo lottery = QlcLottery();
    QTemporaryDir dir;
    const QString all = dir.filePath(QStringLiteral("all.vqm"));
    const QString name = dir.filePath(QStringLiteral("~CurTZ.vqm"));
    WriteAllBets(all, 30, 7);
    const int64_t bets = TCombination::CountCombinations(30, 7, 0);
    int kept = 0;
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FileIO::CopyFileAtomic(all, name);
        const bool reset = ResetPeakResident();
        state.ResumeTiming();
        kept = ShrinkBetFile(name, 3, lottery);
        state.PauseTiming();
        if (!reset)
            state.SetLabel("process peak");
        peakMb = std::max(peakMb, PeakResidentSinceResetMb());
        state.ResumeTiming();
    }
    state.counters["bets/s"] = benchmark::Counter(double(bets) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["kept"] = kept;
    state.counters["peakRSS_MB"] = peakMb;
}
BENCHMARK(BM_Shrink_Full30_L3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
