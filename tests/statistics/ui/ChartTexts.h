#pragma once
// What a chart of a window shows a user, for the chart tests: the texts it drew with where each
// stands in the scene, and whether a text was cut short. Header-only; needs Qt Charts.

#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QList>
#include <QRectF>
#include <QString>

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
