// The condition-list filters over every bet of 7 from 30 read from a bet file, kept and removed
// bets written to their files: each filter alone with one typical line, and one typical line of
// every filter in one plan, each under an own tolerance of 0-99 so that no line stops early. Then
// a history-bound filter judged at issue after issue, as validation and the assistants run it, and
// the validation report over a thousand draws.
#include "BenchBets.h"
#include "BenchFilterPass.h"
#include "BenchMediaConditions.h"
#include "CommFilterBase.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_CommFz.h"
#include "FltValidate.h"
#include "Filter_Intersection.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)

// One typical line of each filter, by display name (the common filter's item without an "E|" line:
// its items count towards the total tolerance).
const std::pair<const char16_t *, const char16_t *> kTypicalLines[] = {
    {u"号码个数过滤", u"E|0-99\r\nK|YYYYYYY:奇号个数:2-5"},
    {u"号码和值过滤", u"E|0-99\r\nK|YYYYYYY:号码和值:70-150"},
    {u"连续号码过滤", u"E|0-99\r\nK|YYYYYYY:连号个数:0-3"},
    {u"遗漏总值过滤", u"E|0-99\r\nK|YYYYYYY:号码遗漏总值:30-80"},
    {u"散度偏度过滤", u"E|0-99\r\nK|YYYYYYY:号码偏度:0-5"},
    {u"冷号过滤", u"E|0-99\r\nK|03 11 17 25 29:0,1"},
    {u"号码匹配过滤", u"E|0-99\r\nD|01 05 09 13 17 21 25 29:5,6,7"},
    {u"号码搭配过滤", u"E|0-99\r\n03|08 15 22 27:1,2"},
    {u"号码等级和过滤", u"E|0-99\r\n5-40|0=,1=01 02 03 04 05 06,2=07 08 09 10 11 12,3=13 14 15 16 17 18,"
                        u"4=19 20 21 22 23 24,5=25 26 27 28 29 30,6=,7=,8=,9="},
    {u"定位过滤", u"E|0-99\r\nK|** ** 1* ** ** ** **"},
    {u"交集滤除", u"E|0-99\r\n01 03 05 07 09 11 13 15 17 19 21 23"},
    {u"交集保留", u"E|0-99\r\n02 04 06 08 10 12 14 16 18 20 22 24"},
    {u"常用过滤", u"号码和值:70-150;"},
    {u"超级媒体过滤", BenchMedia::SupMediaCondition()},
    {u"分组分布过滤", BenchMedia::GroupDistributionCondition()},
    // The 100 newest of the 300 synthetic draws.
    {u"开奖记录过滤", u"E|0-99\r\n2002051-2002150\r\nD0\r\nD1\r\nD2"},
    {u"冷温热号过滤", u"E|0-99\r\nLWR:20\r\nRH:1-4\r\nLH:1-3"},
    {u"余数过滤", u"E|0-99\r\n3/0,1:3,4,5"},
    {u"定位余数过滤", u"E|0-99\r\nK|9/013,2,,45,678,1,0:0,1,2"},
    {u"号码区间过滤", u"E|0-99\r\nD|YYYYYYY:01-10:0-1"},
    {u"遗漏区间过滤", u"E|0-99\r\nK|YYYYYYY:0-9:3-6"},
    {u"数字特征过滤", u"E|0-99\r\nK|数字奇偶特征:1*0*1**"},
    {u"号码生克过滤", u"E|0-99\r\nK|03生05 12 23"},
    {u"差值组合过滤", u"E|0-99\r\nD|YYnnnnn:VAL=01,02"},
    {u"和值组合过滤", u"E|0-99\r\nK|nnnYnYY:VAL=40,45,50,55"},
    {u"遗传号码过滤", u"E|0-99\r\nD|YYYYYYY:G1YC:3-7"},
    {u"历史排除过滤", u"E|0-99\r\nG0:号码和值"},
    {u"单值排除过滤", u"E|0-99\r\nYYYYYYY:号码和值:105"},
    {u"和值奇偶过滤", u"E|0-99\r\nD|YYYYYYY:号码和值:奇数"},
    {u"尾数类型过滤", u"E|0-99\r\n号码和值|YYYYYYY:1*1***=2"},
    {u"间距个数过滤", u"E|0-99\r\nD0|YYYYYYY:0,1:1,2,3"},
    {u"遗漏尾数过滤", u"E|0-99\r\nD-M0/1256:0"},
    {u"尾数匹配过滤", u"E|0-99\r\nK|13,2,#,*,579,0,4:2,3,4"},
    {u"行列组合过滤", u"E|0-99\r\nR1R3C2:1-3"},
    {u"江恩螺旋过滤", u"E|0-99\r\nR2R4C3:1-4"},
};

// Draws of 七乐彩 in memory: Count random draws of 7 from 1..30, issues 2001001 on.
std::shared_ptr<const TDrawHistory> SyntheticDraws(int count)
{
    TLotteryInfo lottery;
    lottery.LotteryID = 1;
    lottery.CodeCountA = 7;
    lottery.RuleA.CodeMin = 1;
    lottery.RuleA.CodeMax = 30;
    lottery.RuleA.CodeCount = 7;
    lottery.RuleA.KjBaseCodeCount = 7;
    std::mt19937 rng(20240101);
    std::vector<int> pool(30);
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<TDrawnIssue> draws;
    for (int i = 0; i < count; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        std::sort(pool.begin(), pool.begin() + 7);
        QStringList numbers;
        for (int k = 0; k < 7; ++k)
            numbers << QStringLiteral("%1").arg(pool[k], 2, 10, QLatin1Char('0'));
        draws.push_back(TDrawnIssue::Make(QStringLiteral("%1%2").arg(2001 + i / 150).arg(i % 150 + 1, 3, 10, QLatin1Char('0')),
                                          numbers.join(u' '), QString()));
    }
    return std::make_shared<TDrawHistory>(1, lottery, std::move(draws));
}

TFilterContext BenchContext(std::shared_ptr<const TDrawHistory> draws)
{
    TFilterContext context;
    context.Lottery = draws->Lottery();
    context.BigCodeMin = 16;
    context.Issue = QStringLiteral("2099001");
    context.Draws = std::move(draws);
    return context;
}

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

void AddTypicalLine(TFilterFactory &set, const QString &name, const QString &condition)
{
    TFilter *f = set.CreateByName(name);
    f->Condition = condition;
    if (name == CommFilterName())
        static_cast<TCommFilterBase *>(f)->TolerantNames = condition.section(QLatin1Char(':'), 0, 0) + QLatin1Char('|');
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
