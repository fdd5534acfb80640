// The bet-result statistics over every bet of 7 from 30 (2,035,800 bets): the counts of every
// three numbers ("三码"), those with the numbers of every bet in the same pass (one "统计" of
// "投注结果统计"), and the distribution over the sum of the numbers ("号码和值").
#include "BenchBets.h"
#include "Progress.h"
#include "ResultDistribution.h"
#include "ResultStat.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)
const TBetRecordLengths kLengths = TBetRecordLengths::OfZones(7, 30, 0, 0);

const QString &AllBets()
{
    static QTemporaryDir dir;
    static const QString name = [] {
        const QString file = dir.filePath(QStringLiteral("all.vqm"));
        WriteAllBets(file, 30, 7);
        return file;
    }();
    return name;
}

// Count(lines, rule, progress) over every bet, the rows it lists as a counter.
template <typename TCount>
void CountAllBets(benchmark::State &state, TCount count)
{
    TLotBaseRule rule;
    rule.CodeMin = 1;
    rule.CodeMax = 30;
    THeadlessProgress progress;
    size_t rows = 0;
    for (auto _ : state) {
        TResultLines lines;
        if (!lines.OpenBetFile(AllBets(), kLengths)) {
            state.SkipWithError(qPrintable(lines.Error()));
            return;
        }
        rows = count(lines, rule, progress);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_ResultStat_Triples(benchmark::State &state)
{
    CountAllBets(state, [](const TResultLines &lines, const TLotBaseRule &rule, IProgress &progress) {
        return CountCombinations(lines, rule, 3, false, progress).size();
    });
}
BENCHMARK(BM_ResultStat_Triples)->Unit(benchmark::kMillisecond);

// One "统计" of the window: the numbers of every bet and the three-number combinations in one pass.
void BM_ResultStat_BothPages(benchmark::State &state)
{
    CountAllBets(state, [](const TResultLines &lines, const TLotBaseRule &rule, IProgress &progress) {
        const TResultCount count = CountResults(lines, TRowRange{1, lines.Count()}, rule, 7, 3, false, progress);
        benchmark::DoNotOptimize(count.Numbers);
        return count.Combinations.size();
    });
}
BENCHMARK(BM_ResultStat_BothPages)->Unit(benchmark::kMillisecond);

void BM_ResultStat_Distribution(benchmark::State &state)
{
    const int id = TVqmFunc::MetricIdByName(QStringLiteral("号码和值"));
    const TKindMasks kinds = TVqmFunc::KindMasksFor(16);
    const TPosMask mask = ParsePosMask(u"YYYYYYY");
    int values = 0;
    for (auto _ : state) {
        const std::optional<TValueDistribution> d = CountDistribution({AllBets(), kLengths}, id, mask, kinds);
        if (!d) {
            state.SkipWithError("cannot read the bet file");
            return;
        }
        values = d->MaxValue - d->MinValue + 1;
        benchmark::DoNotOptimize(values);
    }
    state.counters["values"] = values;
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResultStat_Distribution)->Unit(benchmark::kMillisecond);

} // namespace
