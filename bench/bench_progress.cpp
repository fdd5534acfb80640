// A long loop that reports to the progress window every 500 items, against the same loop without
// a window: the reports must cost the loop no more than a few percent.
#include "ProgressForm.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kItems = 1000000;

// Roughly the work of scoring one bet.
inline uint64_t Work(uint64_t x)
{
    for (int r = 0; r < 40; ++r)
        x = (x ^ (x >> 29)) * 0xBF58476D1CE4E5B9ull + static_cast<uint64_t>(r);
    return x;
}

void RunLoop(benchmark::State &state, IProgress *progress)
{
    for (auto _ : state) {
        if (progress) {
            progress->SetMax(kItems);
            progress->SetPosition(0);
        }
        uint64_t acc = 0;
        for (int i = 1; i <= kItems; ++i) {
            acc += Work(static_cast<uint64_t>(i));
            if (progress && i % 500 == 0) {
                progress->SetPosition(i);
                if (progress->Cancelled())
                    break;
            }
        }
        benchmark::DoNotOptimize(acc);
    }
    state.counters["items/s"] = benchmark::Counter(double(kItems) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_Progress_LoopAlone(benchmark::State &state)
{
    RunLoop(state, nullptr);
}
BENCHMARK(BM_Progress_LoopAlone)->Unit(benchmark::kMillisecond);

void BM_Progress_ReportEvery500(benchmark::State &state)
{
    auto progress = CreateProgressDialog();
    progress->SetInfo(QStringLiteral("正在过滤，请稍等 ..."));
    RunLoop(state, progress.get());
}
BENCHMARK(BM_Progress_ReportEvery500)->Unit(benchmark::kMillisecond);

} // namespace
