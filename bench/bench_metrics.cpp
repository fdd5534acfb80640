// Every plain feature metric over every bet of 7 from 30, read from a bet file the way a filter
// run reads it: blocks of records decoded once, metrics by prepared id and kinds.
#include "BetFile.h"
#include "Combination.h"
#include "VqmFunc.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)

// The bet file of all C(30, 7) bets in ascending order, written once per run.
const QString &AllBetsFile()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QString name;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        name = dir->filePath(QStringLiteral("all.vqm"));
        TBetFileWriter writer(name, 20);
        writer.Open();
        TCombination all(30, 7, 0);
        all.Generate(TCombination::AllSubsets);
        all.ForEach([&](const uint8_t *items, int k) { return writer.AppendBet(items, k); });
        if (!writer.Commit() || writer.RecordsWritten() != kAllBets)
            qFatal("cannot write the bet file: %s", qPrintable(writer.LastError()));
    }
    return name;
}

template <class Evaluate>
void RunOverFile(benchmark::State &state, Evaluate evaluate, bool allMetrics = true)
{
    const QString &file = AllBetsFile();
    std::vector<int> ids(TVqmFunc::PlainMetricIds().begin(), TVqmFunc::PlainMetricIds().end());
    if (!allMetrics)
        ids = {0};
    const TKindMasks kinds = TVqmFunc::KindMasksFor(16);
    for (auto _ : state) {
        TBetFileReader reader;
        if (!reader.Open(file)) {
            state.SkipWithError(qPrintable(reader.LastError()));
            return;
        }
        int64_t sum = 0;
        TBetBlock block;
        while (reader.NextBlock(block))
            for (int i = 0; i < block.count; ++i) {
                const TBetSpan bet = block.bets[i].Span();
                for (int id : ids)
                    sum += evaluate(id, bet, kinds);
            }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["metrics"] = double(ids.size());
}

void BM_BetFile_ReadDecoded(benchmark::State &state)
{
    RunOverFile(state, [](int, const TBetSpan &bet, const TKindMasks &) { return bet.len; }, false);
}
BENCHMARK(BM_BetFile_ReadDecoded)->Unit(benchmark::kMillisecond);

// BM_BetFile_ReadDecoded without the check of each record: the blocks read raw and every record
// decoded as the reader decodes it, so the two differ by the check alone.
void BM_BetFile_ReadDecodedUnchecked(benchmark::State &state)
{
    const QString &file = AllBetsFile();
    std::vector<TFastBet> bets;
    std::vector<uint8_t> valid;
    for (auto _ : state) {
        TBetFileReader reader(32768, false);
        reader.CheckAsDecoded(); // and then decoded here without it
        if (!reader.Open(file)) {
            state.SkipWithError(qPrintable(reader.LastError()));
            return;
        }
        int64_t sum = 0;
        TBetBlock block;
        while (reader.NextBlock(block)) {
            bets.resize(size_t(block.count));
            valid.resize(size_t(block.count));
            for (int i = 0; i < block.count; ++i)
                valid[size_t(i)] = TFastBet::Decode(block.Record(i), block.recordLength, bets[size_t(i)]);
            for (int i = 0; i < block.count; ++i)
                sum += bets[size_t(i)].Span().len;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(valid.data());
    }
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BetFile_ReadDecodedUnchecked)->Unit(benchmark::kMillisecond);

void BM_Metrics_AllPlain(benchmark::State &state)
{
    RunOverFile(state, [](int id, const TBetSpan &bet, const TKindMasks &kinds) {
        return TVqmFunc::MetricValue(id, bet, kinds);
    });
}
BENCHMARK(BM_Metrics_AllPlain)->Unit(benchmark::kMillisecond);

void BM_Metrics_AllPlainMasked(benchmark::State &state)
{
    const TPosMask mask = ParsePosMask(u"YnYYnYY");
    RunOverFile(state, [mask](int id, const TBetSpan &bet, const TKindMasks &kinds) {
        return TVqmFunc::MetricValueMasked(id, bet, mask, kinds);
    });
}
BENCHMARK(BM_Metrics_AllPlainMasked)->Unit(benchmark::kMillisecond);

} // namespace
