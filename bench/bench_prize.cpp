// The prize query over every bet of 7 from 30 (C(30, 7) = 2 035 800 single bets) against one draw
// with the edition's seven prize grades: the scan, the winners written to the scratch table in one
// transaction, and the summary; and the issue of the draw the query window's boxes hold.
#include "BenchFolders.h"
#include "AppPath.h"
#include "BenchBets.h"
#include "BenchDraws.h"
#include "BetFile.h"
#include "ShotQuery.h"
#include "dmLottery.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)

void BM_Prize_Query(benchmark::State &state)
{
    QTemporaryDir program;
    const TBenchFolders folders(program.path());
    {
        TdmLottery db;
        TArrWinMod grades;
        if (!TShotQuery::LoadGrades(db, 1, grades)) {
            state.SkipWithError("no prize grades for lottery 1");
            return;
        }
        for (TWinMod &g : grades)
            g.Selected = true;
        const QString bets = program.filePath(QStringLiteral("all.vqm"));
        WriteAllBets(bets, 30, 7);
        const QString draw = QStringLiteral("03 07 12 19 25 28 29 + 11");
        const TBetRecordLengths lengths = TBetRecordLengths::OfZones(7, 30, 0, 0);
        for (auto _ : state)
            benchmark::DoNotOptimize(TShotQuery::Run(db, bets, draw, QString(), grades, 7, lengths, nullptr));
        state.counters["bets/s"] =
            benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
        state.counters["winners"] =
            db.QueryInt(QStringLiteral("SELECT Count(*) FROM tmp_ShotQueryResult"), -1);
    }
}
BENCHMARK(BM_Prize_Query)->Unit(benchmark::kMillisecond)->UseRealTime();

// The issue box following a draw typed after a query: the query's write makes the drawn issues load
// again, then every one of them is compared with a draw that none has.
void BM_Prize_IssueOfDraw(benchmark::State &state)
{
    SyntheticHistory history;
    const QString draw = QStringLiteral("01 02 03 04 05 06 07 + 08");
    for (auto _ : state) {
        history.Db().ExecSQL(QStringLiteral("UPDATE LotteryInfo SET Active = Active WHERE LotteryID = 1"));
        benchmark::DoNotOptimize(history.Db().DrawHistory(1)->IssueOfDraw(draw));
    }
    state.counters["draws/s"] =
        benchmark::Counter(double(kBenchDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Prize_IssueOfDraw)->Unit(benchmark::kMillisecond);

} // namespace
