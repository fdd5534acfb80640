// Batch filtering over every bet of 7 from 30, both files written: ten plans of the common filter
// and three condition-list filters, each plan rejecting about a third of the bets, run plan by
// plan with no plan allowed to err, then all ten allowed to err within 0-10 so that every bet is
// judged by every plan; and five lists of five such plans run bet by bet.
#include "BatchFltRun.h"
#include "BenchBets.h"
#include "CommFilterBase.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterFactory.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)

// The common filter's items of each plan; each keeps about two thirds of the bets of 7 from 30.
const char16_t *const kCommonItems[] = {
    u"号码和值:89-128;",
    u"号码和值:28-116;",
    u"号码和值:101-196;",
    u"奇号个数:3-4;",
    u"大号个数:3-4;",
    u"最大号码:27-30;",
    u"最小号码:1-4;",
    u"奇号个数:2-5;大号个数:2-5;",
    u"号码和值:80-140;最大号码:25-30;",
    u"最小号码:1-5;号码和值:76-150;",
};

// Three condition-list filters with broad lines, in every plan.
const std::pair<const char16_t *, const char16_t *> kListFilters[] = {
    {u"号码个数过滤", u"K|YYYYYYY:奇号个数:1-6"},
    {u"号码和值过滤", u"K|YYYYYYY:号码和值:50-170"},
    {u"连续号码过滤", u"K|YYYYYYY:连号个数:0-5"},
};

TFilterContext Context()
{
    TFilterContext context;
    context.Lottery.RuleA.CodeMin = 1;
    context.Lottery.RuleA.CodeMax = 30;
    context.Lottery.RuleA.CodeCount = 7;
    context.BigCodeMin = 16;
    context.Issue = QStringLiteral("2099001");
    return context;
}

// The ten plan files in Dir.
QStringList WritePlans(const QTemporaryDir &dir)
{
    RegisterConditionFilters();
    QStringList plans;
    for (size_t p = 0; p < std::size(kCommonItems); ++p) {
        TFilterFactory set;
        set.CreateByName(CommFilterName())->Condition = QString::fromUtf16(kCommonItems[p]);
        for (const auto &[name, line] : kListFilters)
            set.CreateByName(QString::fromUtf16(name))->Condition = QString::fromUtf16(line);
        const QString path = dir.filePath(QStringLiteral("plan%1.flt").arg(p));
        if (!set.SaveToFile(path))
            qFatal("cannot write the plan: %s", qPrintable(set.LastError()));
        plans << path;
    }
    return plans;
}

void RunBatches(benchmark::State &state, TBatchRun run, const TArrFltProject &entries, const TBatchRange &range,
                const QTemporaryDir &dir, const QString &all)
{
    const TBatchRunFiles files{dir.filePath(QStringLiteral("~CurTZ.vqm")), dir.filePath(QStringLiteral("~CurTZ.vqm")),
                               dir.filePath(QStringLiteral("~FltTZ.vqm"))};
    const TFilterContext context = Context();
    TBatchRunResult result;
    qint64 verdicts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FileIO::CopyFileAtomic(all, files.Source);
        state.ResumeTiming();
        result = run(entries, range, context, files, nullptr, {});
        if (result.End != TBatchRunEnd::Done) {
            state.SkipWithError(qPrintable(result.Message));
            return;
        }
        verdicts += result.Verdicts;
    }
    state.counters["verdicts/s"] = benchmark::Counter(double(verdicts), benchmark::Counter::kIsRate);
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["kept"] = double(result.Pass.Kept);
}

void BM_Batch_Plans(benchmark::State &state, bool mayErr)
{
    QTemporaryDir dir;
    const QString all = dir.filePath(QStringLiteral("all.vqm"));
    WriteAllBets(all, 30, 7);
    TArrFltProject plans;
    for (const QString &p : WritePlans(dir))
        plans.push_back({p, mayErr});
    RunBatches(state, RunPlanBatch, plans, TBatchRange::Of(mayErr, 0, 10), dir, all);
}

void BM_Batch_Plans10(benchmark::State &state)
{
    BM_Batch_Plans(state, false);
}

// Every plan may err, range 0-10: no bet is out before the last plan.
void BM_Batch_Plans10MayErr(benchmark::State &state)
{
    BM_Batch_Plans(state, true);
}

// Five lists of five of the plans, no plan and no list allowed to err.
void BM_Batch_Lists5x5(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString all = dir.filePath(QStringLiteral("all.vqm"));
    WriteAllBets(all, 30, 7);
    const QStringList plans = WritePlans(dir);
    TArrFltProject lists;
    for (int l = 0; l < 5; ++l) {
        TBatchList list;
        for (int k = 0; k < 5; ++k)
            list.Plans.push_back({plans[(2 * l + k) % plans.size()], false});
        const QString path = dir.filePath(QStringLiteral("list%1.zcb").arg(l));
        SaveBatchList(path, list);
        lists.push_back({path, false});
    }
    RunBatches(state, RunListBatch, lists, TBatchRange{}, dir, all);
}

} // namespace

BENCHMARK(BM_Batch_Plans10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch_Plans10MayErr)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch_Lists5x5)->Unit(benchmark::kMillisecond)->UseRealTime();
