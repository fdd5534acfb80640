// The common filter with all sixteen items ticked and tolerant plus a total tolerance, over every
// bet of 7 from 30 read from a bet file, kept and removed bets written to their files: one filter
// run as the main window does it.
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

} // namespace
