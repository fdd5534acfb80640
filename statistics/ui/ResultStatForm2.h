#pragma once
// "投注结果分布": how the bets of the current bet file spread over the values of one feature metric,
// one page per metric, restricted to the positions ticked in the position selector; shown as a bar
// chart and as a table page filled from "Soft/StatMod2.htm" into the work page "Soft/~temp.htm" of the
// account's data folder.

#include "FileBaseForm.h"
#include "ResultDistribution.h"

#include <memory>

namespace Ui {
class TfrmResultStat2;
}
class TBarChart;

class TfrmResultStat2 : public TfrmFileBase
{
    Q_OBJECT
public:
    // Builds the metric pages and counts the first one at once.
    explicit TfrmResultStat2(QWidget *parent = nullptr);
    ~TfrmResultStat2() override;

protected:
    // "刷新": counts the active page's metric and shows it.
    void btnQueryClick();
    void pageStatChange();
    // Counts the current bet file by metric Id; false, after the warning, when there is none.
    bool CountDistribution(int id);
    void ShowChart();
    void ClearChart();
    // The table page; a page that cannot be written leaves the browser as it was and says why.
    void ShowTable();
    bool WriteHtml(const QString &target, const QString &content);

    QString FMetricName;
    QString FTemplateFile;
    QString FMask;
    TValueDistribution FDistribution;

    std::unique_ptr<Ui::TfrmResultStat2> ui;
    std::unique_ptr<TBarChart> Chart1;
};
