/*
 * A clickable label that emits clicked() on a left-button press, and a code cell built on it: a
 * raised, centred panel whose background colour SetColor sets and Color reads.
 */
#include "ClickLabel.h"

#include <QMouseEvent>

TClickLabel::TClickLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QLabel::mousePressEvent(event);
}

TCodeLabel::TCodeLabel(const QString &caption, QWidget *parent)
    : TClickLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // Without auto-fill the label paints no background, so the Window colour that SetColor puts in
    // the palette would never show.
    setAutoFillBackground(true);
    setMinimumSize(24, 20);
}

void TCodeLabel::SetColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor TCodeLabel::Color() const
{
    return palette().color(QPalette::Window);
}
