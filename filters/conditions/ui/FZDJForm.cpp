/*
 * Window for the bet plan's group overlay. The base supplies the title and the "≤复式猜中≤" caption,
 * and a number frame added to the group layout holds the group. GetGroupText, SetGroupText and
 * SelectAllCodes each pass straight through to that frame.
 */
#include "FZDJForm.h"

#include "ChipCodeFrame.h"

#include <QGroupBox>
#include <QVBoxLayout>

TfrmFZDJSet::TfrmFZDJSet(QWidget *parent)
    : TfrmOverlaySetBase(QStringLiteral("分组叠加投注"), QString(), QStringLiteral("≤复式猜中≤"), parent)
{
    auto *box = new QGroupBox(QStringLiteral("[号码选择]"), EditorPanel());
    box->setObjectName(QStringLiteral("grpCodes"));
    auto *layout = new QVBoxLayout(box);
    fraChipCode1 = new TfraChipCode(box);
    fraChipCode1->setObjectName(QStringLiteral("fraChipCode1"));
    fraChipCode1->InitLabels();
    layout->addWidget(fraChipCode1);
    GroupLayout()->addWidget(box);
}

QString TfrmFZDJSet::GetGroupText()
{
    return fraChipCode1->GetCodeText();
}

void TfrmFZDJSet::SetGroupText(const QString &text)
{
    fraChipCode1->SetCodeText(text);
}

void TfrmFZDJSet::SelectAllCodes(bool on)
{
    fraChipCode1->SelectAll(on);
}
