#include "ChartDepth.h"

#include "CommandGuard.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QPainter>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>

namespace {

// Just behind the series and in front of the grid and the axes (Qt Charts keeps its plot area,
// grid and axes at 0 to 3 and its series from 4 on).
constexpr qreal kDepthZ = 3.5;

const QColor kWallColor(224, 224, 224, 150);
const QColor kWallEdge(160, 160, 160);

QPolygonF Quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return QPolygonF({a, b, c, d});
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
    for (QAbstractAxis *axis : m_chart->axes()) {
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            ConnectGuarded(values, &QValueAxis::rangeChanged, this, &TChartDepth::Changed);
        else if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            ConnectGuarded(categories, &QBarCategoryAxis::categoriesChanged, this, &TChartDepth::Changed);
    }
}

void TChartDepth::Changed()
{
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
    QList<TFace> faces;
    if (!m_shown)
        return faces;
    const QRectF plot = m_chart->plotArea();
    if (plot.isEmpty())
        return faces;
    const QPointF back(kDepth, -kDepth);

    // The floor and the left wall of the plot, open to the front.
    faces.append({Quad(plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + back, plot.bottomLeft() + back), kWallColor});
    faces.append({Quad(plot.topLeft(), plot.bottomLeft(), plot.bottomLeft() + back, plot.topLeft() + back), kWallColor});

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
                    faces.append({Quad(bar.topLeft(), bar.topRight(), bar.topRight() + back, bar.topLeft() + back),
                                  color.lighter(125)});
                    faces.append({Quad(bar.topRight(), bar.bottomRight(), bar.bottomRight() + back, bar.topRight() + back),
                                  color.darker(135)});
                }
            }
        } else if (auto *line = qobject_cast<QXYSeries *>(series)) {
            const QList<QPointF> points = line->points();
            QColor color = line->color();
            color.setAlpha(110);
            for (qsizetype i = 0; i + 1 < points.size(); ++i) {
                const QPointF a = m_chart->mapToPosition(points[i], series);
                const QPointF b = m_chart->mapToPosition(points[i + 1], series);
                faces.append({Quad(a, b, b + back, a + back), color});
            }
        }
    }
    return faces;
}

void TChartDepth::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_shown)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const TFace &face : Faces()) {
        painter->setBrush(face.Color);
        painter->setPen(QPen(face.Color.alpha() < 255 ? face.Color.darker(140) : kWallEdge, 0));
        painter->drawPolygon(face.Polygon);
    }
    // The back edges of the plot.
    const QRectF plot = m_chart->plotArea().translated(kDepth, -kDepth);
    painter->setPen(QPen(kWallEdge, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(plot.topLeft(), plot.bottomLeft());
    painter->drawLine(plot.bottomLeft(), plot.bottomRight());
    painter->restore();
}
