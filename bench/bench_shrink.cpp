// The shrink "中N保N-k" of a whole expansion read from and written back to a bet file:
// C(20, 7) at levels 1 to 3 and C(24, 7) at level 2.
#include "BetFile.h"
#include "Combination.h"
#include "FileIO.h"
#include "ShrinkBetFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("~CurTZ.vqm"));
    int kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FileIO::WriteBytesAtomic(name, bytes);
        state.ResumeTiming();
        kept = ShrinkBetFile(name, level);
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

} // namespace
