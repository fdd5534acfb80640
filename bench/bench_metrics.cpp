// Every plain feature metric over every bet of 7 from 30, read from a bet file the way a filter
// run reads it: blocks of records decoded once, metrics by prepared id and kinds.
#include "BetFile.h"
#include "Combination.h"
#include "VqmFunc.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Every metric of Ids over the decoded bets of a block.
template <class Evaluate>
int64_t SumOverBets(const TFastBet *bets, int count, const std::vector<int> &ids, const TKindMasks &kinds,
                    Evaluate &evaluate)
{
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        const TBetSpan bet = bets[i].Span();
        for (int id : ids)
            sum += evaluate(id, bet, kinds);
    }
    return sum;
}

const auto kBetLength = [](int, const TBetSpan &bet, const TKindMasks &) { return bet.len; };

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
            sum += SumOverBets(block.bets, block.count, ids, kinds, evaluate);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["metrics"] = double(ids.size());
}

void BM_BetFile_ReadDecoded(benchmark::State &state)
{
    RunOverFile(state, kBetLength, false);
}
BENCHMARK(BM_BetFile_ReadDecoded)->Unit(benchmark::kMillisecond);

// BM_BetFile_ReadDecoded without the check of each record: the same blocks read straight from the
// file, every record decoded as the reader decodes it and the bets taken as it takes them, so the
// two differ by the check alone.
void BM_BetFile_ReadDecodedUnchecked(benchmark::State &state)
{
    const QString &file = AllBetsFile();
    constexpr int kLength = 20;
    constexpr qint64 kBlock = 32768;
    std::vector<char> raw(size_t(kBlock * kLength));
    std::vector<TFastBet> bets(kBlock);
    std::vector<uint8_t> valid(kBlock);
    const std::vector<int> ids = {0};
    const TKindMasks kinds = TVqmFunc::KindMasksFor(16);
    auto evaluate = kBetLength;
    for (auto _ : state) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !in.seek(kBetFileHeaderSize)) {
            state.SkipWithError("cannot read the bet file");
            return;
        }
        int64_t sum = 0;
        for (qint64 left = kAllBets; left > 0;) {
            const qint64 count = std::min(left, kBlock);
            if (in.read(raw.data(), count * kLength) != count * kLength) {
                state.SkipWithError("cannot read the bet file");
                return;
            }
            for (qint64 i = 0; i < count; ++i)
                valid[size_t(i)] = TFastBet::Decode(raw.data() + i * kLength, kLength, bets[size_t(i)]);
            sum += SumOverBets(bets.data(), int(count), ids, kinds, evaluate);
            left -= count;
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
