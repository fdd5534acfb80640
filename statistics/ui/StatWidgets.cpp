#include "StatWidgets.h"

#include "AppGlobals.h"
#include "ChartLabels.h"
#include "StatRange.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QValueAxis>

#include <algorithm>

void FillIssueRangeBoxes(int lotteryId, QComboBox *cbxIssueMin, QComboBox *cbxIssueMax)
{
    const QStringList issues =
        dmLottery->ListIssues(lotteryId).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    cbxIssueMax->clear();
    cbxIssueMax->addItems(issues);
    cbxIssueMin->clear();
    cbxIssueMin->addItems(issues);
    const TIssueRange range = DefaultIssueRange(issues, AppSession().Issue, SysDefaultIssues);
    cbxIssueMax->setCurrentIndex(range.Max);
    cbxIssueMin->setCurrentIndex(range.Min);
}

void SetViewChart(QChartView *view, QChart *chart)
{
    QChart *const former = view->chart();
    view->setChart(chart);
    if (former != chart)
        delete former;
}

TBarChart::TBarChart(QChartView *view)
    : m_chart(new QChart)
    , m_bars(new QBarSet(QString()))
    , m_labels(new QCategoryAxis)
    , m_values(new QValueAxis)
{
    // Titles in the window's font: Qt Charts measures a rotated title in its own default font and
    // elides a Chinese one to nothing.
    m_chart->setTitleFont(view->font());
    m_chart->legend()->hide();
    auto *series = new QBarSeries;
    series->setObjectName(QStringLiteral("Series1"));
    m_bars->setColor(QColor(255, 128, 0));
    series->append(m_bars);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    m_chart->addSeries(series);
    m_labels->setGridLineVisible(false);
    m_values->setLabelFormat(QStringLiteral("%d"));
    m_values->setTitleFont(view->font());
    m_chart->addAxis(m_labels, Qt::AlignBottom);
    m_chart->addAxis(m_values, Qt::AlignLeft);
    series->attachAxis(m_labels);
    series->attachAxis(m_values);
    SetViewChart(view, m_chart);
    view->setRenderHint(QPainter::Antialiasing);
    KeepLabelsFitted(m_chart);
}

void TBarChart::Clear()
{
    m_bars->remove(0, m_bars->count());
    SetPointLabels(m_chart, m_labels, QStringList());
}

void TBarChart::Show(const QList<qint64> &values, const QStringList &labels)
{
    Clear();
    qint64 highest = 0;
    for (qint64 v : values) {
        m_bars->append(double(v));
        highest = std::max(highest, v);
    }
    SetPointLabels(m_chart, m_labels, labels);
    // Room above the highest bar for its value.
    SetCountAxis(m_values, 0, std::max<qint64>(1, highest + std::max<qint64>(1, highest / 10)));
    FitChartLabels(m_chart);
}
