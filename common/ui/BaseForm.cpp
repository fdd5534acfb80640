/*
 * Sets up the shared base dialog. When the dialog is shown, the descendant's FormShow runs before
 * m_fit, so the fit measures controls that are already filled.
 */
#include "BaseForm.h"

#include "WindowSettings.h"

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
    QDialog::showEvent(event);
    FormShow();
    // Once FormShow has filled the controls, whose sizes the fit goes by.
    m_fit(this, event);
}

void TfrmBase::DetachChildSignals()
{
    // findChildren is recursive, so every descendant's connections to this window's slots are cut,
    // and a child that signals during later destruction reaches nothing.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}
