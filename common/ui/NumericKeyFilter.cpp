#include "NumericKeyFilter.h"

#include "unt_ShareFunc.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

class NumericKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (!edit || text.size() != 1)
            return false; // navigation and editing keys pass
        QChar ch = key->key() == Qt::Key_Backspace ? QChar(8) : text.at(0);
        if (ch.unicode() < 32 && ch != QChar(8))
            return false;
        TShareFunc::NumericKeyPress(edit->text(), ch);
        return ch.isNull();
    }
};

} // namespace

void InstallNumericKeyFilter(QLineEdit *edit)
{
    edit->installEventFilter(new NumericKeyFilter(edit));
}
