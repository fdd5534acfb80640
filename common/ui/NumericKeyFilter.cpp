/*
 * Helpers for number edits. The first is an event filter, owned by its edit, that sends each
 * printable key and backspace through TShareFunc::NumericKeyPress. The second is a QValidator for
 * whole numbers from bottom to top, which SetNumberRange attaches with the edit as its parent.
 */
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
        // The key is swallowed only when ch is null after NumericKeyPress has run; otherwise the
        // edit handles it.
        return ch.isNull();
    }
};

} // namespace

void InstallNumericKeyFilter(QLineEdit *edit)
{
    edit->installEventFilter(new NumericKeyFilter(edit));
}

TNumberRangeValidator::TNumberRangeValidator(qint64 bottom, qint64 top, QObject *parent)
    : QValidator(parent)
    , m_bottom(bottom)
    , m_top(top)
{
}

// With bottom 10 and top 99: "5" is Intermediate, "42" is Acceptable, and "100" or "-3" is
// Invalid. A number too long for qint64 fails to parse and is Invalid.
QValidator::State TNumberRangeValidator::validate(QString &input, int &) const
{
    if (input.isEmpty())
        return Intermediate;
    for (QChar ch : input)
        if (ch < u'0' || ch > u'9')
            return Invalid;
    bool ok = false;
    const qint64 value = input.toLongLong(&ok);
    if (!ok || value > m_top)
        return Invalid;
    return value < m_bottom ? Intermediate : Acceptable;
}

void TNumberRangeValidator::fixup(QString &input) const
{
    int pos = 0;
    // Only a non-empty value below bottom is changed, and it is raised to bottom.
    if (validate(input, pos) == Intermediate && !input.isEmpty())
        input = QString::number(m_bottom);
}

void SetNumberRange(QLineEdit *edit, qint64 bottom, qint64 top)
{
    edit->setValidator(new TNumberRangeValidator(bottom, top, edit));
}
