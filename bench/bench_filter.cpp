// The common filter with all sixteen items ticked and tolerant plus a total tolerance, over every
// bet of 7 from 30 read from a bet file, kept and removed bets written to their files: one filter
// run as the main window does it. The same filter over a file of compound records, each judged by
// the single bets it stands for, shows what the compound path costs.
#include "BenchFilterPass.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "TypicalFilterPlan.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Filter_Common(benchmark::State &state)
{
    RegisterConditionFilters();
    TFilterFactory set;
    AddPanelCommonPlan(set);
    RunFilterPassesOverAllBets(state, set);
}
BENCHMARK(BM_Filter_Common)->Unit(benchmark::kMillisecond);

// Every 8 of 20 numbers spread over 01–30 (02 03 05 06 08 ... 29 30): 125,970 compound records of
// 8 bets each, 1,007,760 single bets; the common filter keeps some compounds whole and cuts most.
void BM_Filter_Compounds(benchmark::State &state)
{
    RegisterConditionFilters();
    TFilterFactory set;
    AddPanelCommonPlan(set);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("compounds.vqm"));
    const int64_t bets = WriteSpreadCompounds(source, 20, 8, 7);
    RunFilterPasses(state, set, source, bets);
}
BENCHMARK(BM_Filter_Compounds)->Unit(benchmark::kMillisecond);

} // namespace
