// The common filter with all sixteen items ticked and tolerant plus a total tolerance, over every
// bet of 7 from 30 read from a bet file, kept and removed bets written to their files: one filter
// run as the main window does it.
#include "BenchBets.h"
#include "BenchFilterPass.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_Comm.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)

void BM_Filter_Common(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("all.vqm"));
    WriteAllBets(source, 30, 7);
    RegisterConditionFilters();
    TFilterContext context;
    context.BigCodeMin = 16;
    context.Lottery.RuleA.CodeCount = 7;
    TFilterFactory set;
    auto *comm = static_cast<TCommFilter *>(set.CreateByName(QStringLiteral("常用过滤")));
    // The panel's default ranges.
    comm->Condition = QStringLiteral("奇号个数:2-5;大号个数:2-5;号码和值:60-180;最大号码:28-36;最小号码:1-8;"
                                     "最大奇号连续:0-3;最大偶号连续:0-3;尾数和值:18-48;极号间距:22-36;"
                                     "最大邻号间距:8-18;AC值:6-16;连号个数:0-3;质号个数:2-4;尾数组数:3-6;"
                                     "连号组数:0-2;最大升序连号:0-3;");
    for (const QString &item : comm->Condition.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        comm->TolerantNames += item.section(QLatin1Char(':'), 0, 0) + QLatin1Char('|');
    set.SetTotalTolerance(true, 0, 2);
    if (!set.PrepareAll(context))
        qFatal("the common filter does not prepare");

    RunFilterPasses(state, set, source, kAllBets);
}
BENCHMARK(BM_Filter_Common)->Unit(benchmark::kMillisecond);

} // namespace
