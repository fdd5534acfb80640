/*
 * Click labels emit clicked on a left press and still pass every press on to QLabel. Code labels
 * keep their colour in m_color and apply it again as the Window colour after any palette or style
 * change.
 */
#include "ClickLabel.h"

#include <QEvent>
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
    // The base handler runs for every button, so QLabel's own press handling is kept.
    QLabel::mousePressEvent(event);
}

TCodeLabel::TCodeLabel(const QString &caption, QWidget *parent)
    : TClickLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setMinimumSize(24, 20);
}

void TCodeLabel::SetColor(const QColor &color)
{
    m_color = color;
    ShowColor();
}

void TCodeLabel::ShowColor()
{
    // Setting the same colour again would only raise another palette change.
    if (!m_color.isValid() || palette().color(QPalette::Window) == m_color)
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, m_color);
    setPalette(p);
}

void TCodeLabel::changeEvent(QEvent *event)
{
    // The base class runs first, so ShowColor compares against the palette now in effect.
    TClickLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        ShowColor();
}
