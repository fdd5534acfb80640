// The condition-list filters over every bet of 7 from 30 read from a bet file, kept and removed
// bets written to their files: each filter alone with one typical line, and one typical line of
// every filter in one plan, each under an own tolerance of 0-99 so that no line stops early. Then
// a history-bound filter judged at issue after issue, as validation and the assistants run it, and
// the validation report over a thousand draws.
#include "BenchBets.h"
#include "BenchFilterPass.h"
#include "CommFilterBase.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_CommFz.h"
#include "FltValidate.h"
#include "TypicalFilterPlan.h"
#include "Filter_Intersection.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)

// A filter run of the set over every bet of 7 from 30, against DrawCount synthetic draws.
void RunPlan(benchmark::State &state, TFilterFactory &set, int drawCount = 300)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("all.vqm"));
    WriteAllBets(source, 30, 7);
    set.SetTotalTolerance(true, 0, 99);
    if (!set.PrepareAll(BenchContext(SyntheticDraws(drawCount)))) {
        state.SkipWithError("the plan does not prepare");
        return;
    }
    RunFilterPasses(state, set, source, kAllBets);
}

void BM_Filter_AllKinds(benchmark::State &state)
{
    RegisterConditionFilters();
    TFilterFactory set;
    for (const auto &[name, line] : kTypicalLines)
        AddTypicalLine(set, QString::fromUtf16(name), QString::fromUtf16(line));
    RunPlan(state, set);
}
BENCHMARK(BM_Filter_AllKinds)->Unit(benchmark::kMillisecond);

// A five-line 遗漏总值过滤 bound to each of 1000 issues in turn, scoring that issue's draw.
void BM_Filter_Bind1000(benchmark::State &state)
{
    const auto draws = SyntheticDraws(1100);
    TCodeMissFilter filter;
    filter.Condition = QStringLiteral("E|0-5\r\nK|YYYYYYY:号码遗漏总值:30-80\r\nK|YYYnnnn:号码遗漏总值:5-40\r\n"
                                      "K|nnnnYYY:号码遗漏总值:5-40\r\nD|YnYnYnY:号码遗漏总值:0-3\r\n"
                                      "K|nYnYnYn:号码遗漏总值:2-30");
    if (!filter.PrepareFresh(BenchContext(draws))) {
        state.SkipWithError("the filter does not prepare");
        return;
    }
    int64_t total = 0;
    for (auto _ : state) {
        for (size_t i = 100; i < 1100; ++i) {
            const TDrawnIssue &d = draws->Draws()[i];
            total += filter.CalcAtIssue(d.ResultA1, d.Issue);
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["draws/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Filter_Bind1000)->Unit(benchmark::kMillisecond);

// Prepare of 交集保留 on one compound bet of all 30 numbers: 2,035,800 single bets in the list.
void BM_Intersect_Prepare30(benchmark::State &state)
{
    TIntersectKeepFilter filter;
    QStringList numbers;
    for (int n = 1; n <= 30; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    filter.Condition = numbers.join(u' ');
    const TFilterContext context = BenchContext(SyntheticDraws(10));
    for (auto _ : state) {
        if (!filter.PrepareFresh(context) || filter.Bets.Count() != kAllBets) {
            state.SkipWithError("the list does not expand");
            return;
        }
    }
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Intersect_Prepare30)->Unit(benchmark::kMillisecond);

// Each filter alone, under the name BM_Filter_OneLine/<display name>.
const bool kOneLineRegistered = [] {
    for (const auto &[name, line] : kTypicalLines) {
        const QString filterName = QString::fromUtf16(name);
        const QString condition = QString::fromUtf16(line);
        if (filterName == CommFilterName())
            continue; // BM_Filter_Common measures it with its sixteen items
        const std::string benchName = ("BM_Filter_OneLine/" + filterName).toStdString();
        benchmark::RegisterBenchmark(benchName.c_str(),
                                     [filterName, condition](benchmark::State &state) {
                                         RegisterConditionFilters();
                                         TFilterFactory set;
                                         AddTypicalLine(set, filterName, condition);
                                         RunPlan(state, set);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    // The draw-record filter over 1000 draws (the newest of 1100) instead of 100.
    benchmark::RegisterBenchmark("BM_Filter_OneLine/开奖记录过滤/1000draws",
                                 [](benchmark::State &state) {
                                     RegisterConditionFilters();
                                     TFilterFactory set;
                                     AddTypicalLine(set, QStringLiteral("开奖记录过滤"),
                                                    QStringLiteral("E|0-99\r\n2001101-2008050\r\nD0\r\nD1\r\nD2"));
                                     RunPlan(state, set, 1100);
                                 })
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

// Validation of the draws of 1000 issues: every draw explained by the five count filters and the
// common filter, each bound to the draw's own issue, and the report written.
void BM_Validate_Draws1000(benchmark::State &state)
{
    RegisterConditionFilters();
    const auto draws = SyntheticDraws(1100);
    TFilterFactory set;
    for (const auto &[name, line] : kTypicalLines)
        AddTypicalLine(set, QString::fromUtf16(name), QString::fromUtf16(line));
    QStringList bets;
    QStringList issues;
    for (size_t i = 100; i < 1100; ++i) {
        bets << draws->Draws()[i].ResultA1;
        issues << draws->Draws()[i].Issue;
    }
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("~FltCheck.htm"));
    for (auto _ : state) {
        TValidateBets source;
        source.SetList(bets, issues);
        if (WriteFilterReport(set, BenchContext(draws), source, true, report, nullptr) != report) {
            state.SkipWithError("the report was not written");
            return;
        }
    }
    state.counters["draws/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Validate_Draws1000)->Unit(benchmark::kMillisecond);
