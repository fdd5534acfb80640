// The statistics window's indicator charts: the computation over the issue range shown as a trend
// chart, a histogram or a value table page, and the match table of the filter assistant.
#include "StatForm.h"

#include "ui_StatForm.h"

#include "ChartLabels.h"
#include "PageView.h"
#include "StatActions.h"
#include "StatChart.h"
#include "StatPage.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

} // namespace

void TfrmStat::ShowPointLabels(const QStringList &labels)
{
    // The labels go on the shared category axis, then are fitted to the current plot size.
    SetPointLabels(chart, issueAxis, labels);
    FitChartLabels(chart);
}

void TfrmStat::ShowValueRange(int lo, int hi)
{
    // Only vertical value axes are set; any other vertical axis is left alone.
    for (QAbstractAxis *axis : chart->axes(Qt::Vertical))
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            SetCountAxis(values, lo, hi);
}

void TfrmStat::SetHelpIntf(std::shared_ptr<IHelp> Help)
{
    // A null interface keeps the one already held; the frame shares ownership of the interface it
    // keeps.
    if (Help)
        FHelp = std::move(Help);
}

void TfrmStat::SetHtmlIntf(std::shared_ptr<IHtml> Html)
{
    if (Html)
        FHtml = std::move(Html);
}

void TfrmStat::SetStatCaption(const QString &caption)
{
    FCaption = caption;
    // Choosing a statistic also resets the condition to its caption.
    FCondition = caption;
}

void TfrmStat::DrawChart(int ChartId, const QString &Param, const QString &Condition)
{
    // Everything is reset first, so a computation that raises or shows nothing leaves zeroed
    // figures and empty series behind.
    FRows.clear();
    FStatMin = FStatMax = FChangeMin = FChangeMax = 0;
    FStatAvg = FChangeAvg = 0;
    for (QLineSeries *series : lineSeries)
        series->clear();
    barSet->remove(0, barSet->count());

    const std::shared_ptr<const TDrawHistory> history =
        dmLottery->DrawHistory(AppSession().Lottery.LotteryID, ChartNeedsMissRows(ChartId));
    TChartDraws in =
        ChartDrawsOf(*history, AppSession().Lottery.RuleA, ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText());
    // The help value is supplied only when a help interface is set; the lambda holds its own
    // reference to it.
    if (FHelp)
        in.HelpValue = [help = FHelp](const TByteArrayChip &numbers) { return help->GetValue(numbers); };
    const TChartResult chartResult = ComputeChart(ChartId, Param, Condition, TChartOutput(FOutputMode), in);
    FRows = chartResult.Rows;
    FStatMin = chartResult.StatMin;
    FStatMax = chartResult.StatMax;
    FStatAvg = chartResult.StatAvg;
    FChangeMin = chartResult.ChangeMin;
    FChangeMax = chartResult.ChangeMax;
    FChangeAvg = chartResult.ChangeAvg;
    // A result that is not shown still keeps its rows and figures, but the title and the view are
    // left untouched.
    if (!chartResult.Shown)
        return;
    chart->setTitle(FCaption);
    // Any mode other than 1 or 2 draws a trend.
    switch (FOutputMode) {
    case 1: ShowHistogram(chartResult); break;
    case 2: ShowValueTable(chartResult); break;
    default: ShowTrend(chartResult); break;
    }
}

void TfrmStat::ShowTrend(const TChartResult &chartResult)
{
    ui->webStat->hide();
    ui->Chart1->show();
    QStringList labels;
    QList<QPointF> points;
    int lo = 0, hi = 0;
    bool first = true;
    // The first value sets both bounds; every later value only widens them.
    const auto widen = [&](int v) {
        lo = first ? v : std::min(lo, v);
        hi = first ? v : std::max(hi, v);
        first = false;
    };
    for (const TStatRec &row : chartResult.Rows) {
        // A point's x is its index, so points and labels share one order.
        points << QPointF(points.size(), row.Value);
        labels << row.Issue;
        widen(row.Value);
    }
    lineSeries[0]->replace(points);
    const int chartId = FStatId - kFirstChartId;
    for (qsizetype k = 0; k < lineSeries.size(); ++k) {
        const QString name = ChartLineName(chartId, int(k));
        // A line without a name of its own is named by the caption.
        lineSeries[k]->setName(name.isEmpty() ? FCaption : name);
    }
    // The companions at the points of their draws.
    for (std::size_t k = 0; k < chartResult.Companions.size(); ++k) {
        QList<QPointF> companion;
        for (const TChartPoint &p : chartResult.Companions[k]) {
            companion << QPointF(p.X, p.Value);
            widen(p.Value);
        }
        lineSeries[qsizetype(k) + 1]->replace(companion);
    }
    // Room for the value labels above and below the points; no room below zero for values that
    // never go there.
    ShowValueRange(lo > 0 ? lo - 1 : lo, hi + 1);
    ShowPointLabels(labels);
}

void TfrmStat::ShowHistogram(const TChartResult &chartResult)
{
    ui->webStat->hide();
    ui->Chart1->show();
    for (QLineSeries *series : lineSeries)
        series->clear();
    barSet->remove(0, barSet->count());
    QStringList labels;
    int hi = 0;
    for (const TStatRec &row : chartResult.Rows) {
        barSet->append(row.Value);
        labels << row.Issue;
        hi = std::max(hi, row.Value);
    }
    // Bars start from zero, with one step of room above the highest bar.
    ShowValueRange(0, hi + 1);
    ShowPointLabels(labels);
}

void TfrmStat::ShowValueTable(const TChartResult &chartResult)
{
    THtmlRows content;
    BuildChartValueTable(chartResult, FCondition, content);
    // The value table is written to the work file, like any table page, and then shown from it.
    const QString page = FillStatTemplate(TShareFunc::LoadTextFile(FTemplate), FCaption, content.Take());
    TShareFunc::SaveTextFile(StatWorkFile(), page);
    ShowWorkPage();
}

void TfrmStat::BuildMatchRows(const TStatDraws &in, THtmlRows &rows)
{
    TDrawMatch match;
    // Without an HTML interface the match function stays empty and goes to BuildMatchTable as it
    // is.
    if (FHtml)
        match = [html = FHtml](const TByteArrayChip &numbers, QString &feature) {
            return html->GetMatch(numbers, feature);
        };
    BuildMatchTable(in, match, FCondition, FRows, rows);
}
