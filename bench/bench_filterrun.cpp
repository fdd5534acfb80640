// The filter command of the main window over every bet of 7 from 30: the common filter with all
// sixteen items ticked and tolerant and a total tolerance of 0-2, set on the panel; the run takes
// its undo copy, writes the kept and removed bets and shows page 1 with the new counts.
#include "BenchFolders.h"
#include "AppGlobals.h"
#include "AppPath.h"
#include "BenchBets.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "MainForm.h"
#include "qztempfile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)

void BM_Filter_MainWindowRun(benchmark::State &state)
{
    QTemporaryDir program;
    const TBenchFolders folders(program.path());
    LoadProgramSettings();
    RegisterConditionFilters();
    const QString source = program.filePath(QStringLiteral("all.vqm"));
    WriteAllBets(source, 30, 7);
    {
        TfrmMain window;
        window.show();
        for (int i = 1; i <= 16; ++i) {
            window.findChild<QCheckBox *>(QStringLiteral("chkComm%1").arg(i))->setChecked(true);
            window.findChild<QCheckBox *>(QStringLiteral("chkCanErr%1").arg(i))->setChecked(true);
        }
        window.findChild<QCheckBox *>(QStringLiteral("chkTotalErr"))->setChecked(true);
        window.findChild<QComboBox *>(QStringLiteral("cbxTotalErr2"))->setCurrentIndex(2);
        AppSession().ShowFltInfo = false;
        QAction *filter = window.Action(QStringLiteral("actFilter"));
        for (auto _ : state) {
            state.PauseTiming();
            FileIO::CopyFileAtomic(source, AppSession().WorkFiles[wfCurTZ]);
            window.ShowResultPage(QString(), 1, true);
            state.ResumeTiming();
            filter->trigger();
        }
        state.counters["bets/s"] =
            benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
        state.counters["kept"] = double(AppSession().LastFilterKept);
        AppSession().ChipModified = false;
        window.close();
    }
    FreeProgramSettings();
    DeleteTempFiles();
}
BENCHMARK(BM_Filter_MainWindowRun)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
