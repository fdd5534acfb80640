#pragma once
// A filter run of a prepared set over a bet file as the main window does it: kept and removed bets
// written to their files beside the source, the rate counted in bets per second. On one thread
// unless Threads says otherwise (0: the machine's).

#include "BenchBets.h"
#include "FilterPass.h"
#include "FilterThreads.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

inline void RunFilterPasses(benchmark::State &state, const TFilterFactoryBase &set, const QString &source, int64_t bets,
                            int threads = 1)
{
    SetFilterThreadCount(threads);
    const QDir dir = QFileInfo(source).dir();
    const QString kept = dir.filePath(QStringLiteral("kept.vqm"));
    const QString removed = dir.filePath(QStringLiteral("removed.vqm"));
    TFilterPassResult result;
    for (auto _ : state) {
        if (!FilterBetFile(set, source, kept, removed, result)) {
            SetFilterThreadCount(0);
            state.SkipWithError(qPrintable(result.Error));
            return;
        }
    }
    SetFilterThreadCount(0);
    state.counters["threads"] = double(result.Threads);
    state.counters["bets/s"] = benchmark::Counter(double(bets) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["kept"] = double(result.Kept);
    state.counters["removed"] = double(result.Removed);
}

// The same over every bet of 7 from 30 (2,035,800 bets), written to a temporary bet file first.
inline void RunFilterPassesOverAllBets(benchmark::State &state, const TFilterFactoryBase &set, int threads = 1)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("all.vqm"));
    WriteAllBets(source, 30, 7);
    RunFilterPasses(state, set, source, 2035800, threads);
}
