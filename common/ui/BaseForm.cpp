#include "BaseForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TfrmBase::TfrmBase(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBase"));
    setWindowTitle(QStringLiteral("frmBase"));
    resize(430, 284);
    setFont(WindowFont());
}

QFont TfrmBase::WindowFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPointSize(9);
    return f;
}

void TfrmBase::showEvent(QShowEvent *event)
{
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QDialog::showEvent(event);
    FormShow();
}

void TfrmBase::DetachChildSignals()
{
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}
