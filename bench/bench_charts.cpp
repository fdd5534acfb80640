// The indicator charts over the synthetic 5,000-draw history, as the value table shows them, and
// the statistics window's chart painted flat and in 3-D.
#include "AppGlobals.h"
#include "BenchDraws.h"
#include "BenchStatHistory.h"
#include "StatChart.h"
#include "StatForm.h"
#include "TestSupport.h"

#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QToolButton>
#include <QXYSeries>

#include <benchmark/benchmark.h>

namespace {

// Argument: the chart id (21 号码和值, 501 miss total, 551 hot numbers, 802 golden-section pick).
void BM_Stats_Charts(benchmark::State &state)
{
    SyntheticHistory history;
    const int id = int(state.range(0));
    const QString param = id == 501 ? QStringLiteral("YYYYYYY")
                          : id == 551 ? QStringLiteral("30期热号")
                          : id == 802 ? QStringLiteral("[30,2]")
                                      : QString();
    // The first load, with the miss rows a window brings up to date when it opens.
    history.Db().DrawHistory(1, ChartNeedsMissRows(id));
    for (auto _ : state) {
        const auto draws = history.Db().DrawHistory(1, ChartNeedsMissRows(id));
        const TChartDraws in = ChartDrawsOf(*draws, AppSession().Lottery.RuleA, history.issues.front(), history.issues.back());
        const TChartResult chart = ComputeChart(id, param, QString(), TChartOutput::ValueTable, in);
        THtmlRows rows;
        BuildChartValueTable(chart, QStringLiteral("条件"), rows);
        benchmark::DoNotOptimize(rows.Take().size());
    }
    state.counters["draws/s"] =
        benchmark::Counter(double(kBenchDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stats_Charts)->Arg(21)->Arg(501)->Arg(551)->Arg(802)->Unit(benchmark::kMillisecond);

} // namespace

// A trend chart of the statistics window over the whole history as the user sees it, flat and in
// 3-D: BM_Chart_Repaint/<history>/<chart>/<flat|3d> paints it again with nothing changed (an expose,
// a window moved across it); BM_Chart_Paint/... paints it after its plot changed size, everything
// laid out anew. History: the real one or the synthetic 5,000 draws; chart: 奇号个数走势图 (one
// line) or 号码走势图 of every position (seven lines).
namespace {

struct TShownChart {
    TShownChart(const QString &action, bool depth)
    {
        window.resize(1000, 640);
        window.show();
        auto *min = ChildOf<QComboBox>(&window, QStringLiteral("cbxIssueMin"));
        auto *max = ChildOf<QComboBox>(&window, QStringLiteral("cbxIssueMax"));
        min->setCurrentIndex(min->count() - 1);
        max->setCurrentIndex(0);
        window.StatAction(action)->trigger();
        if (depth)
            ChildOf<QToolButton>(&window, QStringLiteral("btnChart3D"))->click();
        view = ChildOf<QChartView>(&window, QStringLiteral("Chart1"));
        QCoreApplication::processEvents();
        view->viewport()->repaint();
    }
    TfrmStat window;
    QChartView *view = nullptr;
};

void PaintChart(benchmark::State &state, bool real, const QString &action, bool depth, bool relayout)
{
    SyntheticHistory *history = StatHistoryFor(real);
    if (!history) {
        state.SkipWithError("the real draw history is missing");
        return;
    }
    TShownChart shown(action, depth);
    int width = shown.window.width();
    for (auto _ : state) {
        if (relayout) {
            width ^= 2;
            shown.window.resize(width, shown.window.height());
            QCoreApplication::processEvents();
        }
        shown.view->viewport()->repaint();
    }
    qsizetype points = 0;
    for (QAbstractSeries *series : shown.view->chart()->series())
        if (auto *line = qobject_cast<QXYSeries *>(series))
            points += line->count();
    state.counters["points"] = double(points);
}

const bool kChartsRegistered = [] {
    const struct {
        const char *name;
        const char *action;
    } charts[] = {{"odd", "actZstOddCount"}, {"code0", "actZstCode0"}};
    for (const bool relayout : {false, true})
        for (const bool real : {true, false})
            for (const auto &chart : charts)
                for (const bool depth : {false, true}) {
                    const std::string name = std::string(relayout ? "BM_Chart_Paint/" : "BM_Chart_Repaint/") +
                                             (real ? "real/" : "synthetic/") + chart.name + (depth ? "/3d" : "/flat");
                    const QString action = QString::fromLatin1(chart.action);
                    benchmark::RegisterBenchmark(name.c_str(),
                                                 [=](benchmark::State &state) {
                                                     PaintChart(state, real, action, depth, relayout);
                                                 })
                        ->Unit(benchmark::kMillisecond);
                }
    return true;
}();

} // namespace
