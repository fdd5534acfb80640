#pragma once
// What keeps the statistics charts readable at any size and over any range: counts ticked on whole
// numbers, no more ticks than the plot's height has room for, as many labels along the x axis as
// fit side by side (every n-th issue or bar), value labels only where they cannot overlap, and a
// legend when more than one line is drawn. The fitting depends on the plot's size, so a chart
// fitted once with KeepLabelsFitted fits again whenever its plot changes size.

#include <QStringList>
#include <QtGlobal>

class QCategoryAxis;
class QChart;
class QValueAxis;

// The step of whole-number ticks giving at most MaxTicks intervals over Lo..Hi: 1, 2 or 5 times a
// power of ten.
qint64 CountTickStep(qint64 lo, qint64 hi, int maxTicks = 8);
// A count axis over Lo..Hi, widened to whole steps, ticked and labelled on whole numbers only, with
// at most MaxTicks intervals (FitChartLabels takes fewer where the plot is too low for them).
void SetCountAxis(QValueAxis *axis, qint64 lo, qint64 hi, int maxTicks = 8);

// Points or bars at x = 0 .. Labels.size() − 1 along Axis: its range covers them, and every n-th
// label is shown, n the smallest that keeps the labels whole and apart over the chart's plot.
void SetPointLabels(QChart *chart, QCategoryAxis *axis, const QStringList &labels);
// The labels Axis was given by SetPointLabels, all of them.
QStringList PointLabels(const QCategoryAxis *axis);

// Fits the labels of Chart to its plot: the point labels of its x axes, the ticks of its count
// axes, the value labels of its lines and bars shown only where there is room for each (a single
// line whose points lie at least a label's width apart, bars at least as wide as their labels),
// and a legend of the lines that hold points when there are more than one, beside the plot. A
// line of a single point, which draws no line, has its point marked large enough to be seen.
void FitChartLabels(QChart *chart);
// Fits Chart again whenever its plot changes size.
void KeepLabelsFitted(QChart *chart);
