// The filter pass on every core: the common filter as the panel sets it, and one typical line of
// every filter in one plan, over every bet of 7 from 30 read from a bet file, kept and removed bets
// written to their files, on the machine's threads (the counter "threads" says how many judged).
#include "BenchFilterPass.h"
#include "ConditionFilters.h"
#include "TypicalFilterPlan.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Filter_Common_Threads(benchmark::State &state)
{
    RegisterConditionFilters();
    TFilterFactory set;
    AddPanelCommonPlan(set);
    RunFilterPassesOverAllBets(state, set, 0);
}
BENCHMARK(BM_Filter_Common_Threads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Filter_AllKinds_Threads(benchmark::State &state)
{
    RegisterConditionFilters();
    TFilterFactory set;
    AddEveryTypicalLine(set);
    set.SetTotalTolerance(true, 0, 99);
    if (!set.PrepareAll(BenchContext(SyntheticDraws(300)))) {
        state.SkipWithError("the plan does not prepare");
        return;
    }
    RunFilterPassesOverAllBets(state, set, 0);
}
BENCHMARK(BM_Filter_AllKinds_Threads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace


