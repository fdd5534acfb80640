// The match-count check and the recovery list over all 2 035 800 bets of 7 from 30: the neighbour
// counts (bets sharing exactly N numbers) for N = 6 and N = 3 from the sets in memory, and the
// recovery window's list filled from a removed-bets file of that size.
#include "BenchBets.h"
#include "Combination.h"
#include "MatchCount.h"
#include "frmFltCallback.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QApplication>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every bet of 7 from 30 as a number set, in file order.
const std::vector<uint64_t> &AllSets30()
{
    static std::vector<uint64_t> sets;
    if (sets.empty()) {
        TCombination all(30, 7, 0);
        all.Generate(TCombination::AllSubsets);
        all.ForEach([&](const uint8_t *items, int k) {
            uint64_t s = 0;
            for (int i = 0; i < k; ++i)
                s |= uint64_t(1) << items[i];
            sets.push_back(s);
            return true;
        });
    }
    return sets;
}

void BM_MatchCount_Full(benchmark::State &state)
{
    const std::vector<uint64_t> &sets = AllSets30();
    const int n = static_cast<int>(state.range(0));
    std::vector<int32_t> counts;
    for (auto _ : state) {
        NeighbourCounts(sets, n, counts);
        benchmark::DoNotOptimize(counts.data());
    }
    state.counters["bets/s"] = benchmark::Counter(double(sets.size()) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["count0"] = counts.empty() ? 0 : counts[0];
}
BENCHMARK(BM_MatchCount_Full)->Arg(6)->Arg(3)->Unit(benchmark::kMillisecond);

// The recovery window shown, its list filled again from the file and laid out.
void BM_Recovery_Load2M(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("~FltTZ.vqm"));
    WriteAllBets(name, 30, 7);
    const QString saved = AppSession().WorkFiles[wfFltTZ];
    AppSession().WorkFiles[wfFltTZ] = name;
    AppSession().Lottery.RuleA.CodeMin = 1;
    AppSession().Lottery.RuleA.CodeMax = 30;
    AppSession().Lottery.RuleA.CodeCount = 7;
    TfrmFltCallback form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.LoadList();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.List.Count());
    }
    state.counters["bets/s"] = benchmark::Counter(double(form.List.Count()) * state.iterations(), benchmark::Counter::kIsRate);
    form.close();
    AppSession().WorkFiles[wfFltTZ] = saved;
    ResetAppSession();
}
BENCHMARK(BM_Recovery_Load2M)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
