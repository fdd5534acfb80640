#pragma once
// A filter run of a prepared set over a bet file as the main window does it: kept and removed bets
// written to their files beside the source, the rate counted in bets per second.

#include "FilterPass.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

inline void RunFilterPasses(benchmark::State &state, const TFilterFactoryBase &set, const QString &source, int64_t bets)
{
    const QDir dir = QFileInfo(source).dir();
    const QString kept = dir.filePath(QStringLiteral("kept.vqm"));
    const QString removed = dir.filePath(QStringLiteral("removed.vqm"));
    TFilterPassResult result;
    for (auto _ : state) {
        if (!FilterBetFile(set, source, kept, removed, result)) {
            state.SkipWithError(qPrintable(result.Error));
            return;
        }
    }
    state.counters["bets/s"] = benchmark::Counter(double(bets) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["kept"] = double(result.Kept);
    state.counters["removed"] = double(result.Removed);
}
