#pragma once
// A label that answers a left click, for the captions and number panels the frames use as buttons.

#include <QLabel>

class TClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TClickLabel(const QString &caption, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// A raised panel showing one number or digit; its background shows whether it is picked. The
// colour is the label's own state: a style or palette change (a window that sets the
// application's style sheet) repaints the label in it again instead of dropping it.
class TCodeLabel : public TClickLabel
{
    Q_OBJECT
public:
    explicit TCodeLabel(const QString &caption, QWidget *parent = nullptr);

    void SetColor(const QColor &color);
    QColor Color() const { return m_color; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowColor();

    QColor m_color;
};
