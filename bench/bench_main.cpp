#include "AppPath.h"
#include "BenchFloor.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char **argv)
{
    // Window benchmarks (the progress window) run without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The account's files the benchmarks make (draw databases, settings, pages) go into a folder
    // of the run's own, never into the user's.
    const QTemporaryDir account;
    AppPath::SetConfigHomeDir(account.filePath(QStringLiteral("config")));
    AppPath::SetCommonDataDir(account.filePath(QStringLiteral("data")));
    // The console report gets each filter run's ratio to the floor; another format asked for
    // stays the library's own.
    bool console = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0)
            console = std::strcmp(argv[i] + 19, "console") == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TFloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(console ? &reporter : nullptr);
    benchmark::Shutdown();
    return 0;
}
