// A plug-in filter over every bet of 7 from 30 read from a bet file, kept and removed bets written
// to their files: the sample plug-in of the tests, which scores a bet by its first number, so what
// is measured is the host's part (the bet text handed over, the call, the verdict).
#include "BenchBets.h"
#include "BenchFilterPass.h"
#include "AppPath.h"
#include "DllFilter.h"
#include "FilterFactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)

void BM_Filter_OneLine_Plugin(benchmark::State &state)
{
    QTemporaryDir program;
    const QString savedProgram = AppPath::ProgramDir();
    AppPath::SetProgramDir(program.path());
    const QString library = program.filePath(QStringLiteral("Com/libfull.so"));
    QDir().mkpath(program.filePath(QStringLiteral("Com")));
    if (!QFile::copy(QStringLiteral(VQM_TEST_PLUGIN_DIR "/libfull.so"), library)) {
        AppPath::SetProgramDir(savedProgram);
        state.SkipWithError("the sample plug-in is missing");
        return;
    }
    // The plug-in is added by its library; no registrations are looked up.
    InstallPluginFilters({});
    {
        TFilterFactory set;
        set.AddPlugin(QStringLiteral("plug-in"), library)->Condition = QStringLiteral("15");
        TFilterContext context;
        context.Lottery.LotteryID = 1;
        context.Lottery.LotteryName = QStringLiteral("七乐彩");
        context.Lottery.RuleA.CodeMin = 1;
        context.Lottery.RuleA.CodeMax = 30;
        context.Lottery.RuleA.CodeCount = 7;
        context.Issue = QStringLiteral("2099001");
        const QString source = program.filePath(QStringLiteral("all.vqm"));
        WriteAllBets(source, 30, 7);
        if (!set.PrepareAll(context))
            state.SkipWithError("the plug-in does not prepare");
        else
            RunFilterPasses(state, set, source, kAllBets);
    }
    TFilterFactoryBase::SetPluginCreator({});
    AppPath::SetProgramDir(savedProgram);
}

} // namespace

BENCHMARK(BM_Filter_OneLine_Plugin)->Name("BM_Filter_OneLine/plug-in")->Unit(benchmark::kMillisecond);
