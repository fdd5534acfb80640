// Opening a settings store as a start opens one: an account's store of 300 entries (14 pages),
// every page checked, one setting read; and the check of its pages alone.
#include "DbIni.h"
#include "SettingRows.h"
#include "SqlDatabase.h"
#include "TestSupport.h"
#include "qzDBUtils.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// The store "qz.cfg" of a program folder of its own, its 300 entries under the account's key;
// Name is empty when it could not be made.
struct TBenchStore {
    ScopedProgramDir program;
    ScopedCommonDataDir data;
    QString name;

    TBenchStore()
    {
        const QString plain = program.File(QStringLiteral("plain"));
        WritePlainIniStore(plain, SettingRows(QStringLiteral("sys")));
        SqlDatabase db;
        if (db.Open(plain) && db.ExportTo(DbV1FileName(program.File(QStringLiteral("qz.cfg"))), SettingsPassword()))
            name = program.File(QStringLiteral("qz.cfg"));
        db.Close();
        QFile::remove(plain);
    }
};

void BM_SettingsStore_Open(benchmark::State &state)
{
    const TBenchStore store;
    if (store.name.isEmpty())
        state.SkipWithError("no store");
    for (auto _ : state) {
        const auto opened = TDbIni::Create(store.name);
        benchmark::DoNotOptimize(opened->GetIniFile(QStringLiteral("sys"))
                                     ->ReadString(QStringLiteral("section7"), QStringLiteral("key150"), QString()));
    }
}
BENCHMARK(BM_SettingsStore_Open)->Unit(benchmark::kMillisecond)->UseRealTime();

// On a connection opened afresh, as a start checks the file it has not read yet.
void BM_SettingsStore_CheckPages(benchmark::State &state)
{
    const TBenchStore store;
    if (store.name.isEmpty())
        state.SkipWithError("no store");
    for (auto _ : state) {
        state.PauseTiming();
        SqlDatabase db;
        db.Open(DbV1FileName(store.name), SqlDatabase::ReadOnly, SettingsPassword());
        state.ResumeTiming();
        benchmark::DoNotOptimize(db.CheckPages());
    }
}
BENCHMARK(BM_SettingsStore_CheckPages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
