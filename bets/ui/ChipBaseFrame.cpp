#include "ChipBaseFrame.h"

#include "BaseForm.h"

#include <QVariant>

TfraBase::TfraBase(QWidget *parent)
    : QFrame(parent)
{
    setFont(TfrmBase::WindowFont());
}

TfraChipBase::TfraChipBase(QWidget *parent)
    : TfraBase(parent)
{
}

void TfraChipBase::SignalChange()
{
    if (BoundControl)
        BoundControl->setProperty("text", GetDisplayText());
    if (OnChange)
        OnChange();
}

void TfraChipBase::Bind(const QString &name)
{
    BoundControl = nullptr;
    OnChange = nullptr;
    Name = name;
}
