#include "ChartLabels.h"

#include "CommandGuard.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace {

// Qt Charts keeps a padding on either side of each axis label (4 pixels; one more for rounding).
constexpr int kLabelPadding = 5;
// Room between two value labels of neighbouring points.
constexpr int kValueGap = 3;
// The labels a point axis was given, all of them (it shows every n-th).
const char *const kAllLabels = "AllPointLabels";
const char *const kLabelStep = "PointLabelStep";
// The range a count axis was given, the most intervals it may take, and those it took.
const char *const kCountLo = "CountLo";
const char *const kCountHi = "CountHi";
const char *const kCountMaxTicks = "CountMaxTicks";
const char *const kCountTicks = "CountTicks";

qreal PlotWidth(const QChart *chart)
{
    const qreal width = chart ? chart->plotArea().width() : 0;
    if (width > 1)
        return width;
    // Not laid out yet: the chart's width less the room of a value axis.
    return chart ? std::max<qreal>(100, chart->size().width() - 80) : 400;
}

int WidestLabel(const QFont &font, const QStringList &labels)
{
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, fm.horizontalAdvance(label));
    return widest;
}

// Every n-th of Count points labelled, n the smallest that gives each label its width. The axis
// shares its width out evenly among its labels and its start, whatever their places.
int LabelStep(qsizetype count, int labelWidth, qreal plotWidth)
{
    if (count <= 0)
        return 1;
    const qsizetype places = std::max<qsizetype>(1, qsizetype(plotWidth / qreal(labelWidth + 2 * kLabelPadding + 2)) - 1);
    return std::max(1, int((count + places - 1) / places));
}

QString ValueText(qreal value)
{
    return QString::number(qint64(std::llround(value)));
}

void PlacePointLabels(QCategoryAxis *axis, const QStringList &labels, int step)
{
    for (const QString &old : axis->categoriesLabels())
        axis->remove(old);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(-0.5, std::max<qreal>(0.5, qreal(labels.size()) - 0.5));
    axis->setStartValue(-0.5);
    for (qsizetype i = 0; i < labels.size(); i += step)
        axis->append(labels.at(i), qreal(i));
    axis->setProperty(kLabelStep, step);
}

// Ticks of the count axis over the range it was given, at most MaxTicks intervals of a whole step.
void PlaceCountTicks(QValueAxis *axis, int maxTicks)
{
    const qint64 lo = axis->property(kCountLo).toLongLong();
    const qint64 hi = axis->property(kCountHi).toLongLong();
    qint64 step = CountTickStep(lo, hi, maxTicks);
    const auto floorTo = [](qint64 v, qint64 by) { return v >= 0 ? v / by * by : -((-v + by - 1) / by * by); };
    qint64 from = 0;
    qint64 to = 0;
    for (;;) {
        from = floorTo(lo, step);
        to = std::max(-floorTo(-hi, step), from + step);
        // Widened to whole steps the range may take one interval more than asked: a larger step.
        if ((to - from) / step <= std::max(1, maxTicks))
            break;
        step = CountTickStep(0, step + 1, 1);
    }
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(double(from));
    axis->setTickInterval(double(step));
    axis->setMinorTickCount(0);
    axis->setRange(double(from), double(to));
    axis->setProperty(kCountTicks, maxTicks);
}

// The intervals a count axis has room for along the chart's plot: Qt Charts gives each tick label
// an even share of the plot's height less its paddings, and cuts a label taller than that.
int CountTickRoom(const QChart *chart, const QValueAxis *axis, int maxTicks)
{
    const qreal height = chart->plotArea().height();
    if (height <= 1)
        return maxTicks; // not laid out yet
    const int perLabel = QFontMetrics(axis->labelsFont()).height() + 2 * kLabelPadding + 2;
    return std::clamp(int(height / perLabel) - 1, 1, std::max(1, maxTicks));
}

} // namespace

qint64 CountTickStep(qint64 lo, qint64 hi, int maxTicks)
{
    const qint64 span = std::max<qint64>(1, hi - lo);
    const qint64 wanted = (span + maxTicks - 1) / std::max(1, maxTicks);
    for (qint64 power = 1;; power *= 10)
        for (const qint64 factor : {1, 2, 5})
            if (factor * power >= wanted)
                return factor * power;
}

void SetCountAxis(QValueAxis *axis, qint64 lo, qint64 hi, int maxTicks)
{
    if (hi < lo)
        std::swap(lo, hi);
    axis->setProperty(kCountLo, lo);
    axis->setProperty(kCountHi, hi);
    axis->setProperty(kCountMaxTicks, maxTicks);
    PlaceCountTicks(axis, maxTicks);
}

void SetPointLabels(QChart *chart, QCategoryAxis *axis, const QStringList &labels)
{
    axis->setProperty(kAllLabels, labels);
    PlacePointLabels(axis, labels, LabelStep(labels.size(), WidestLabel(axis->labelsFont(), labels), PlotWidth(chart)));
}

QStringList PointLabels(const QCategoryAxis *axis)
{
    return axis->property(kAllLabels).toStringList();
}

namespace {

void FitCountTicks(QChart *chart)
{
    for (QAbstractAxis *axis : chart->axes(Qt::Vertical)) {
        auto *counts = qobject_cast<QValueAxis *>(axis);
        if (!counts || !counts->property(kCountMaxTicks).isValid())
            continue;
        const int room = CountTickRoom(chart, counts, counts->property(kCountMaxTicks).toInt());
        if (room != counts->property(kCountTicks).toInt())
            PlaceCountTicks(counts, room);
    }
}

// A line's own marker size, kept while a lone point has it enlarged.
const char *const kOwnMarkerSize = "OwnMarkerSize";
// The marker of a lone point: a dot plain to see under the value written above it.
constexpr qreal kLonePointMarker = 5;

void MarkLonePoint(QXYSeries *line)
{
    if (!line->pointsVisible())
        return;
    if (!line->property(kOwnMarkerSize).isValid())
        line->setProperty(kOwnMarkerSize, line->markerSize());
    const qreal own = line->property(kOwnMarkerSize).toReal();
    line->setMarkerSize(line->count() == 1 ? std::max(own, kLonePointMarker) : own);
}

} // namespace

void FitChartLabels(QChart *chart)
{
    FitCountTicks(chart);
    const qreal room = PlotWidth(chart);
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal)) {
        if (auto *points = qobject_cast<QCategoryAxis *>(axis)) {
            const QStringList labels = PointLabels(points);
            const int step = LabelStep(labels.size(), WidestLabel(points->labelsFont(), labels), room);
            if (step != points->property(kLabelStep).toInt())
                PlacePointLabels(points, labels, step);
        }
    }

    QList<QXYSeries *> lines;
    for (QAbstractSeries *series : chart->series()) {
        if (auto *line = qobject_cast<QXYSeries *>(series)) {
            MarkLonePoint(line);
            if (line->count() > 0)
                lines << line;
            else
                line->setPointLabelsVisible(false);
        } else if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            int count = 0;
            QStringList values;
            for (QBarSet *set : bars->barSets()) {
                count = std::max(count, set->count());
                for (int i = 0; i < set->count(); ++i)
                    values << ValueText(set->at(i));
            }
            const QFont font = bars->barSets().isEmpty() ? QFont() : bars->barSets().front()->labelFont();
            const int perBar = WidestLabel(font, values) + kValueGap;
            // Above the bars, dark: a short bar has no room for its value inside.
            bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            for (QBarSet *set : bars->barSets())
                set->setLabelColor(QColor(0, 0, 128));
            bars->setLabelsVisible(count > 0 && qreal(perBar) * qreal(count) * qreal(bars->barSets().size()) <= room);
        }
    }
    for (QXYSeries *line : lines) {
        bool fits = lines.size() == 1;
        if (fits) {
            QStringList values;
            for (const QPointF &p : line->points())
                values << ValueText(p.y());
            fits = qreal(WidestLabel(line->pointLabelsFont(), values) + kValueGap) * qreal(line->count()) <= room;
        }
        line->setPointLabelsVisible(fits);
    }

    // A legend of the lines drawn when there are several, one name a row beside the plot: in a row
    // above it Qt Charts cuts the names short once they do not fit side by side.
    QLegend *legend = chart->legend();
    legend->setAlignment(Qt::AlignRight);
    legend->setVisible(lines.size() > 1);
    if (lines.size() > 1)
        for (QAbstractSeries *series : chart->series())
            for (QLegendMarker *marker : legend->markers(series))
                marker->setVisible(lines.contains(qobject_cast<QXYSeries *>(series)));
}

void KeepLabelsFitted(QChart *chart)
{
    ConnectGuarded(chart, &QChart::plotAreaChanged, chart, [chart] { FitChartLabels(chart); });
}
