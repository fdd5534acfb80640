// A statistics page as the user waits for it: built over the whole history, written to the work
// file, read back, shown in the page view and painted. One case per table and one for the
// validation report of the 100 newest draws under the typical plan, over the real history
// (BM_Stats_ShowTable/real/<id>) and over the synthetic 5,000-draw one (…/synthetic/<id>).
#include "AppGlobals.h"
#include "BenchDraws.h"
#include "BenchStatHistory.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FltValidate.h"
#include "PageView.h"
#include "StatActions.h"
#include "StatChart.h"
#include "StatPage.h"
#include "TextCodec.h"
#include "TypicalFilterPlan.h"
#include "unt_ShareFunc.h"

#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// The id of the validation report case.
constexpr int kReportCase = 0;

// The page view at the statistics window's opening size, painted once the page is in.
struct TShownView {
    TShownView()
    {
        view.resize(663, 400);
        view.show();
    }
    void Show(const QString &html)
    {
        view.SetHtml(html);
        benchmark::DoNotOptimize(view.grab().size());
    }
    TPageView view;
};

void ShowTable(benchmark::State &state, bool real, int id)
{
    SyntheticHistory *history = StatHistoryFor(real);
    if (!history) {
        state.SkipWithError("the real draw history is missing");
        return;
    }
    const QString templateText = TShareFunc::LoadTextFile(StatTemplateFile());
    TShownView shown;
    for (auto _ : state) {
        const auto draws = history->Db().DrawHistory(1, StatNeedsMissRows(id));
        const TStatDraws in = StatDrawsOf(*draws, AppSession().Lottery.RuleA, history->issues.front(), history->issues.back());
        TShareFunc::SaveTextFile(StatWorkFile(), BuildStatPage(templateText, QStringLiteral("统计"), id, in));
        shown.Show(FileIO::ReadText(StatWorkFile()));
    }
    state.counters["draws"] = double(history->issues.size());
    state.counters["cells"] = double(shown.view.Table()->model()->rowCount()) * shown.view.Table()->model()->columnCount();
}

void ShowReport(benchmark::State &state, bool real)
{
    SyntheticHistory *history = StatHistoryFor(real);
    if (!history) {
        state.SkipWithError("the real draw history is missing");
        return;
    }
    RegisterConditionFilters();
    TFilterFactory set;
    AddEveryTypicalLine(set);
    const auto draws = history->Db().DrawHistory(1, true);
    QStringList bets;
    QStringList issues;
    const size_t count = draws->Draws().size();
    for (size_t i = count - 100; i < count; ++i) {
        bets << draws->Draws()[i].ResultA1;
        issues << draws->Draws()[i].Issue;
    }
    TFilterContext context = BenchContext(draws);
    context.Lottery = AppSession().Lottery;
    const QString report = TShareFunc::AppPathFile(QStringLiteral("Soft/~FltCheck.htm"));
    TShownView shown;
    for (auto _ : state) {
        TValidateBets source;
        source.SetList(bets, issues);
        if (WriteFilterReport(set, context, source, true, report, nullptr) != report) {
            state.SkipWithError("the report was not written");
            return;
        }
        shown.Show(TextCodec::DecodeGbk(ReportViewBytes(report)));
    }
    state.counters["rows"] = double(shown.view.Table()->model()->rowCount());
}

const bool kRegistered = [] {
    QList<int> ids;
    for (const TStatAction &action : StatActionList())
        if (action.Tag > 0 && action.Tag < kFirstChartId && action.Tag != kMatchTableId && !ids.contains(action.Tag))
            ids << action.Tag;
    std::sort(ids.begin(), ids.end());
    ids.prepend(kReportCase);
    for (const bool real : {true, false}) {
        for (const int id : ids) {
            const std::string name = std::string("BM_Stats_ShowTable/") + (real ? "real/" : "synthetic/") +
                                     (id == kReportCase ? std::string("report100") : std::to_string(id));
            benchmark::RegisterBenchmark(name.c_str(),
                                         [real, id](benchmark::State &state) {
                                             if (id == kReportCase)
                                                 ShowReport(state, real);
                                             else
                                                 ShowTable(state, real, id);
                                         })
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace
