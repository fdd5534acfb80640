// Reading and writing the system's GBK text files: every bet text file passes through here.
#include "TextCodec.h"

#include <benchmark/benchmark.h>

namespace {

QString BetLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("第%1注 01 05 09 14 18 22 27\r\n").arg(i);
    return text;
}

void BM_Codec_EncodeGbk(benchmark::State &state)
{
    const QString text = BetLines(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextCodec::EncodeGbk(text));
    state.counters["lines/s"] = benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Codec_EncodeGbk);

void BM_Codec_DecodeFileText(benchmark::State &state)
{
    const QByteArray bytes = TextCodec::EncodeGbk(BetLines(10000));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextCodec::DecodeFileText(bytes));
    state.counters["lines/s"] = benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Codec_DecodeFileText);

} // namespace
