#pragma once
// The 3-D view of the statistics charts ("三维显示"). Qt Charts draws flat, so this item lies in the
// chart's scene just behind the series and gives the plot a floor and a left wall, every bar a top
// and a side face, and every line a band towards the back (up and to the right), as a chart
// program's 3-D switch does. The chart gets the room the depth takes above and to the right. Off,
// it draws nothing and gives that room back, so the chart is the flat one again.
// A line's band is one shape however many points the line has, laid out and painted once per
// change of the chart, so a chart over thousands of draws repaints about as fast in 3-D as flat.

#include <QColor>
#include <QGraphicsObject>
#include <QList>
#include <QPainterPath>

class QChart;

class TChartDepth : public QGraphicsObject
{
    Q_OBJECT
public:
    // Lays itself into Chart (which owns it), hidden. The chart's series and axes are those it has
    // now; their changes repaint the depth.
    explicit TChartDepth(QChart *chart);

    void SetShown(bool on);
    bool Shown() const { return m_shown; }
    // How far the back stands from the front, in pixels.
    static constexpr int kDepth = 10;

    // One face of the depth, in the chart's coordinates: the area filled, and the edges drawn over
    // it in a darker tone (a band's edges are its outline); Smooth: antialiased.
    struct TFace {
        QPainterPath Shape;
        QPainterPath Edges;
        QColor Color;
        bool Smooth = true;
    };
    // The faces as painted, back to front: walls, then each bar's top and side, then one band for
    // each line of two points or more. Empty while hidden.
    QList<TFace> Faces() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void Watch();
    void Changed();
    QList<TFace> LayOutFaces() const;

    QChart *m_chart;
    bool m_shown = false;
    // The faces of the chart as it is now; laid out again at the first paint after a change.
    mutable QList<TFace> m_faces;
    mutable bool m_stale = true;
};
