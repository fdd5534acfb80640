#pragma once
// What a chart of a window shows a user, for the chart tests: the texts it drew with where each
// stands in the scene, and whether a text was cut short. Header-only; needs Qt Charts.

#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QXYSeries>

#include <cstdlib>

struct TDrawnText {
    QString Text;
    QRectF Box;
};

inline QList<TDrawnText> DrawnTexts(QChartView *view)
{
    QList<TDrawnText> texts;
    for (QGraphicsItem *item : view->scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible() && !text->toPlainText().isEmpty())
            texts.append({text->toPlainText(), text->sceneBoundingRect()});
    return texts;
}

// Qt Charts cuts a label that has no room to "…" (or "..." in some fonts).
inline bool Elided(const QString &text)
{
    return text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026));
}

// Lets the layouts and the charts place everything, as the first showing of a window does.
inline void SettleCharts()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Whether the point at Value of Series is painted where the chart places it: the view's pixels
// there take the series' colour. A point with no line through it shows only by its marker.
inline bool PointPainted(QChartView *view, QXYSeries *series, QPointF value)
{
    SettleCharts();
    const QImage image = view->grab().toImage();
    const QPoint at = view->mapFromScene(view->chart()->mapToPosition(value, series));
    const QColor want = series->color();
    const qreal ratio = image.devicePixelRatio();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p = (QPointF(at + QPoint(dx, dy)) * ratio).toPoint();
            if (!image.rect().contains(p))
                continue;
            const QColor c = image.pixelColor(p);
            if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 60)
                return true;
        }
    return false;
}
