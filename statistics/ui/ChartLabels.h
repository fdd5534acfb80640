#pragma once
// What keeps the statistics charts readable at any size and over any range: counts ticked on whole
// numbers, as many issue labels along a trend as fit side by side (every n-th issue), bar labels
// turned upright when they do not fit, value labels only where they cannot overlap, and a legend
// when more than one line is drawn. The fitting depends on the plot's width, so a chart fitted once
// with KeepLabelsFitted fits again whenever its plot changes size.

#include <QStringList>
#include <QtGlobal>

class QBarCategoryAxis;
class QCategoryAxis;
class QChart;
class QValueAxis;

// The step of whole-number ticks giving at most MaxTicks intervals over Lo..Hi: 1, 2 or 5 times a
// power of ten.
qint64 CountTickStep(qint64 lo, qint64 hi, int maxTicks = 8);
// A count axis over Lo..Hi, widened to whole steps, ticked and labelled on whole numbers only.
void SetCountAxis(QValueAxis *axis, qint64 lo, qint64 hi);

// Points at x = 0 .. Labels.size() − 1 along Axis: its range covers them, and every n-th label is
// shown, n the smallest that keeps the labels apart over the chart's plot.
void SetPointLabels(QChart *chart, QCategoryAxis *axis, const QStringList &labels);
// The labels of a bar axis, upright when they do not fit side by side over the chart's plot.
void SetBarLabels(QChart *chart, QBarCategoryAxis *axis, const QStringList &labels);

// Fits the labels of Chart to its plot: the point labels and bar labels of its axes, the value
// labels of its lines and bars shown only where there is room for each (a single line whose points
// lie at least a label's width apart, bars at least as wide as their labels), and a legend of the
// lines that hold points when there are more than one.
void FitChartLabels(QChart *chart);
// Fits Chart again whenever its plot changes size.
void KeepLabelsFitted(QChart *chart);
