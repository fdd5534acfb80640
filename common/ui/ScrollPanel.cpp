#include "ScrollPanel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace {

bool TakesWheelValues(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object);
}

// One filter on the application sees every combo and spin box of every scroll panel, including
// those added after the panel was built.
class TWheelGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The policy is settled by the time a box can be seen: Qt hands the focus to a box whose
        // policy takes it from the wheel before any filter sees a real wheel event.
        const QEvent::Type type = event->type();
        if (type != QEvent::Wheel && type != QEvent::Show && type != QEvent::Polish && type != QEvent::ParentChange)
            return false;
        if (!TakesWheelValues(watched))
            return false;
        auto *box = static_cast<QWidget *>(watched);
        TScrollPanel *panel = TScrollPanel::Around(box);
        if (!panel)
            return false;
        // A box that took the focus from a wheel would take the wheel at once.
        if ((box->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            box->setFocusPolicy(Qt::StrongFocus);
        if (type != QEvent::Wheel || box->hasFocus())
            return false;
        QCoreApplication::sendEvent(panel->viewport(), event);
        return true;
    }
};

void InstallWheelGuard()
{
    static QPointer<TWheelGuard> guard;
    if (guard || !QCoreApplication::instance())
        return;
    guard = new TWheelGuard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
}

} // namespace

TScrollPanel::TScrollPanel(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    InstallWheelGuard();
}

TScrollPanel *TScrollPanel::Around(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *panel = qobject_cast<TScrollPanel *>(w))
            return panel;
    return nullptr;
}

QSize TScrollPanel::minimumSizeHint() const
{
    QSize least = QScrollArea::minimumSizeHint();
    least.rheight() -= horizontalScrollBar()->sizeHint().height();
    return least;
}
