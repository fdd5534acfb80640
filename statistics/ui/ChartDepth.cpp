#include "ChartDepth.h"

#include "CommandGuard.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QPainter>
#include <QPolygonF>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <limits>

namespace {

// Just behind the series and in front of the grid and the axes (Qt Charts keeps its plot area,
// grid and axes at 0 to 3 and its series from 4 on).
constexpr qreal kDepthZ = 3.5;

const QColor kWallColor(224, 224, 224, 150);
const QColor kWallEdge(160, 160, 160);

QPainterPath Quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({a, b, c, d}));
    path.closeSubpath();
    return path;
}

// Twice the signed area the segment A-B sweeps towards the back (Back): its sign is the
// orientation of the parallelogram A, B, B + Back, A + Back.
qreal SweptArea(QPointF a, QPointF b, QPointF back)
{
    return (b.x() - a.x()) * back.y() - (b.y() - a.y()) * back.x();
}

// The band a line sweeps towards the back, Back = (D, −D): the union of the parallelograms behind
// its segments. When the points run left to right, the band's section at a column X is one
// interval (the line is unbroken): the heights y(x) − (X − x) of the line at every x from X − D to
// X, each raised by as far as it is carried back. So the band is the one simple polygon between
// the least and the most of those, taken at every pixel and at both ends: a few thousand edges
// however many points the line has, filled once. Thousands of overlapping parallelograms, each
// filled, cost far more than the line itself.
QPolygonF EnvelopeBand(const QList<QPointF> &line, qreal depth)
{
    const qsizetype n = line.size();
    // y(x) + x, which the window slides over; at X the section is that less X.
    const auto lifted = [&](qsizetype i) { return line[i].y() + line[i].x(); };
    const auto liftedAt = [&](qsizetype right, qreal x) {
        const QPointF a = line[right - 1];
        const QPointF b = line[right];
        return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()) + x;
    };
    const qreal first = line.front().x();
    const qreal end = line.back().x() + depth;
    QPolygonF top;
    QPolygonF bottom;
    qsizetype lo = 0; // the first point at or right of X − D
    qsizetype hi = 0; // the first point right of X
    for (qreal x = first;; x = std::min(x + 1, end)) {
        while (lo < n && line[lo].x() < x - depth)
            ++lo;
        while (hi < n && line[hi].x() <= x)
            ++hi;
        qreal least = std::numeric_limits<qreal>::max();
        qreal most = std::numeric_limits<qreal>::lowest();
        const auto take = [&](qreal v) {
            least = std::min(least, v);
            most = std::max(most, v);
        };
        for (qsizetype i = lo; i < hi; ++i)
            take(lifted(i));
        if (lo > 0 && lo < n)
            take(liftedAt(lo, x - depth));
        if (hi > 0 && hi < n)
            take(liftedAt(hi, x));
        top << QPointF(x, least - x);
        bottom << QPointF(x, most - x);
        if (x >= end)
            break;
    }
    std::reverse(bottom.begin(), bottom.end());
    return top + bottom;
}

// The same band for any line: the parallelograms themselves, those that sweep the same way in a
// row joined into one polygon, every polygon running the same way round so that with the non-zero
// rule overlaps fill once instead of cancelling.
QPainterPath SweptBand(const QList<QPointF> &line, QPointF back)
{
    QPainterPath band;
    band.setFillRule(Qt::WindingFill);
    QPolygonF run;
    qreal runSign = 0;
    const auto close = [&] {
        if (run.size() >= 2) {
            const qsizetype front = run.size();
            for (qsizetype i = front - 1; i >= 0; --i)
                run << run[i] + back;
            if (runSign < 0)
                std::reverse(run.begin(), run.end());
            band.addPolygon(run);
            band.closeSubpath();
        }
        run.clear();
    };
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const qreal area = SweptArea(line[i], line[i + 1], back);
        const qreal sign = area > 0 ? 1 : area < 0 ? -1 : runSign;
        if (sign != runSign && !run.isEmpty()) {
            close();
            run << line[i];
        }
        if (run.isEmpty())
            run << line[i];
        run << line[i + 1];
        runSign = sign;
    }
    close();
    return band;
}

QPainterPath Band(const QList<QPointF> &line, qreal depth)
{
    const bool leftToRight =
        std::is_sorted(line.begin(), line.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    if (!leftToRight)
        return SweptBand(line, QPointF(depth, -depth));
    QPainterPath band;
    band.addPolygon(EnvelopeBand(line, depth));
    band.closeSubpath();
    return band;
}

} // namespace

TChartDepth::TChartDepth(QChart *chart)
    : QGraphicsObject(chart)
    , m_chart(chart)
{
    setObjectName(QStringLiteral("ChartDepth"));
    setZValue(kDepthZ);
    setFlag(QGraphicsItem::ItemHasNoContents, false);
    setAcceptedMouseButtons(Qt::NoButton);
    // Painted once per change into a picture of its own, which every other repaint of the chart
    // (an expose, a window passing over it, the grid switched) only copies.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    hide();
    Watch();
}

void TChartDepth::Watch()
{
    ConnectGuarded(m_chart, &QChart::plotAreaChanged, this, &TChartDepth::Changed);
    for (QAbstractSeries *series : m_chart->series()) {
        if (auto *xy = qobject_cast<QXYSeries *>(series)) {
            ConnectGuarded(xy, &QXYSeries::pointsReplaced, this, &TChartDepth::Changed);
            ConnectGuarded(xy, &QXYSeries::pointAdded, this, &TChartDepth::Changed);
            ConnectGuarded(xy, &QXYSeries::pointRemoved, this, &TChartDepth::Changed);
            ConnectGuarded(xy, &QXYSeries::pointsRemoved, this, &TChartDepth::Changed);
            ConnectGuarded(xy, &QXYSeries::pointReplaced, this, &TChartDepth::Changed);
        } else if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            for (QBarSet *set : bars->barSets()) {
                ConnectGuarded(set, &QBarSet::valuesAdded, this, &TChartDepth::Changed);
                ConnectGuarded(set, &QBarSet::valuesRemoved, this, &TChartDepth::Changed);
                ConnectGuarded(set, &QBarSet::valueChanged, this, &TChartDepth::Changed);
            }
        }
        ConnectGuarded(series, &QAbstractSeries::visibleChanged, this, &TChartDepth::Changed);
    }
    for (QAbstractAxis *axis : m_chart->axes())
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            ConnectGuarded(values, &QValueAxis::rangeChanged, this, &TChartDepth::Changed);
}

void TChartDepth::Changed()
{
    m_stale = true;
    if (m_shown) {
        prepareGeometryChange();
        update();
    }
}

void TChartDepth::SetShown(bool on)
{
    if (on == m_shown)
        return;
    m_shown = on;
    m_stale = true;
    // The room is added and taken back, so margins the chart gets otherwise stay as they are.
    const QMargins room(0, kDepth, kDepth, 0);
    m_chart->setMargins(on ? m_chart->margins() + room : m_chart->margins() - room);
    // The plot area follows the margins now, not at the next layout pass.
    if (QGraphicsLayout *layout = m_chart->layout())
        layout->activate();
    prepareGeometryChange();
    setVisible(on);
}

QRectF TChartDepth::boundingRect() const
{
    return m_chart->rect();
}

QList<TChartDepth::TFace> TChartDepth::Faces() const
{
    if (!m_shown)
        return {};
    if (m_stale) {
        m_faces = LayOutFaces();
        m_stale = false;
    }
    return m_faces;
}

QList<TChartDepth::TFace> TChartDepth::LayOutFaces() const
{
    QList<TFace> faces;
    const QRectF plot = m_chart->plotArea();
    if (plot.isEmpty())
        return faces;
    const QPointF back(kDepth, -kDepth);
    const auto quadFace = [](QPointF a, QPointF b, QPointF c, QPointF d, const QColor &color) {
        const QPainterPath quad = Quad(a, b, c, d);
        return TFace{quad, quad, color, true};
    };

    // The floor and the left wall of the plot, open to the front.
    faces.append(quadFace(plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + back, plot.bottomLeft() + back,
                          kWallColor));
    faces.append(quadFace(plot.topLeft(), plot.bottomLeft(), plot.bottomLeft() + back, plot.topLeft() + back, kWallColor));

    for (QAbstractSeries *series : m_chart->series()) {
        if (!series->isVisible())
            continue;
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            const QList<QBarSet *> sets = bars->barSets();
            if (sets.isEmpty())
                continue;
            // Qt Charts puts category i at i on the x axis, its sets side by side over the bar width.
            const qreal width = bars->barWidth() / sets.size();
            int categories = 0;
            for (const QBarSet *set : sets)
                categories = std::max(categories, int(set->count()));
            for (int i = 0; i < categories; ++i) {
                for (qsizetype k = 0; k < sets.size(); ++k) {
                    QBarSet *set = sets[k];
                    if (i >= set->count())
                        continue;
                    const qreal x0 = i - bars->barWidth() / 2 + k * width;
                    QPointF lo = m_chart->mapToPosition(QPointF(x0, 0), series);
                    QPointF hi = m_chart->mapToPosition(QPointF(x0 + width, set->at(i)), series);
                    const QRectF bar = QRectF(lo, hi).normalized().intersected(plot);
                    if (bar.isEmpty())
                        continue;
                    const QColor color = set->color();
                    faces.append(quadFace(bar.topLeft(), bar.topRight(), bar.topRight() + back, bar.topLeft() + back,
                                          color.lighter(125)));
                    faces.append(quadFace(bar.topRight(), bar.bottomRight(), bar.bottomRight() + back,
                                          bar.topRight() + back, color.darker(135)));
                }
            }
        } else if (auto *line = qobject_cast<QXYSeries *>(series)) {
            if (line->count() < 2)
                continue;
            QList<QPointF> points;
            points.reserve(line->count());
            for (const QPointF &p : line->points())
                points << m_chart->mapToPosition(p, series);
            QColor color = line->color();
            color.setAlpha(110);
            const QPainterPath band = Band(points, kDepth);
            // Points closer than two pixels make a band whose edges are jagged however they are
            // drawn, and smoothing thousands of steps costs more than the whole flat chart.
            const bool smooth = 2 * points.size() <= band.boundingRect().width();
            faces.append({band, band, color, smooth});
        }
    }
    return faces;
}

void TChartDepth::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_shown)
        return;
    painter->save();
    for (const TFace &face : Faces()) {
        painter->setRenderHint(QPainter::Antialiasing, face.Smooth);
        painter->fillPath(face.Shape, face.Color);
        painter->strokePath(face.Edges, QPen(face.Color.alpha() < 255 ? face.Color.darker(140) : kWallEdge, 0));
    }
    // The back edges of the plot.
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF plot = m_chart->plotArea().translated(kDepth, -kDepth);
    painter->setPen(QPen(kWallEdge, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(plot.topLeft(), plot.bottomLeft());
    painter->drawLine(plot.bottomLeft(), plot.bottomRight());
    painter->restore();
}
