#pragma once
// Pieces shared by the statistics windows: the two issue lists of an issue range, and a chart of
// one row of bars with each bar's value written above it.

#include <QList>
#include <QStringList>

class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QValueAxis;

// Both lists get the lottery's issues, newest first; the range ends with the issue before the
// current one and holds "DefaultIssues" issues (the older box left without a selection when there
// are fewer).
void FillIssueRangeBoxes(int lotteryId, QComboBox *cbxIssueMin, QComboBox *cbxIssueMax);

// Shows Chart in View, which owns it from then on. A view gives up its former chart without
// deleting it, and every view starts with an empty chart of its own: that one is deleted here.
void SetViewChart(QChartView *view, QChart *chart);

// One bar set ("Series1") over labels (every n-th of them where they do not all fit), no legend,
// shown in View.
class TBarChart
{
public:
    explicit TBarChart(QChartView *view);

    QChart *Chart() const { return m_chart; }
    QValueAxis *ValueAxis() const { return m_values; }
    // No bars.
    void Clear();
    // A bar per value, labelled in order.
    void Show(const QList<qint64> &values, const QStringList &labels);

private:
    QChart *m_chart;
    QBarSet *m_bars;
    QCategoryAxis *m_labels;
    QValueAxis *m_values;
};
