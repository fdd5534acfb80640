#include "ChipEditForm.h"

#include "ChipCodeFrame.h"
#include "CommandGuard.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBaseChipEdit::TfrmBaseChipEdit(QWidget *parent)
    : TfrmBase(parent)
{
    setObjectName(QStringLiteral("frmBaseChipEdit"));
    setWindowTitle(QStringLiteral("投注编辑"));
    auto *root = new QVBoxLayout(this);
    grpChip = new QGroupBox(QStringLiteral("投注编辑(&C)"), this);
    grpChip->setObjectName(QStringLiteral("grpChip"));
    grpChipBody = new QVBoxLayout(grpChip);
    auto *codeButtons = new QHBoxLayout;
    codeButtons->addStretch(1);
    auto *btnCodeAll = new QPushButton(QStringLiteral("号码全选"), grpChip);
    btnCodeAll->setObjectName(QStringLiteral("btnCodeAll"));
    auto *btnCodeClear = new QPushButton(QStringLiteral("号码全清"), grpChip);
    btnCodeClear->setObjectName(QStringLiteral("btnCodeClear"));
    codeButtons->addWidget(btnCodeAll);
    codeButtons->addWidget(btnCodeClear);
    grpChipBody->addLayout(codeButtons);
    root->addWidget(grpChip, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确 定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("取 消"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);

    ConnectGuarded(btnOK, &QPushButton::clicked, this, &TfrmBaseChipEdit::btnOKClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(btnCodeAll, &QPushButton::clicked, this, [this] { SelectAllCodes(true); });
    ConnectGuarded(btnCodeClear, &QPushButton::clicked, this, [this] { SelectAllCodes(false); });
}

bool TfrmBaseChipEdit::Validate() const
{
    return !(CheckHash && EditedText().contains(u'#'));
}

void TfrmBaseChipEdit::btnOKClick()
{
    if (!Validate()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置投注结果！"));
        return;
    }
    Cancelled = false;
    accept();
}

TfrmChipEdit::TfrmChipEdit(QWidget *parent)
    : TfrmBaseChipEdit(parent)
{
    setObjectName(QStringLiteral("frmChipEdit"));
    fraChipCode1 = new TfraChipCode(grpChip);
    fraChipCode1->setObjectName(QStringLiteral("fraChipCode1"));
    grpChipBody->insertWidget(0, fraChipCode1, 1);
    fraChipCode1->InitLabels();
    fraChipCode1->ShowRange(AppSession().Lottery.RuleA);
    adjustSize();
}

QString TfrmChipEdit::GetCodeText() const
{
    return fraChipCode1->GetCodeText();
}

QString TfrmChipEdit::EditCode(QWidget *parent, const QString &text)
{
    TfrmChipEdit editor(parent);
    editor.SetCodeText(text);
    editor.exec();
    if (editor.Cancelled)
        return QString();
    return editor.GetCodeText().trimmed();
}

void TfrmChipEdit::SetCodeText(const QString &text)
{
    fraChipCode1->SetCodeText(text);
}

void TfrmChipEdit::SelectAllCodes(bool flag)
{
    fraChipCode1->SelectAll(flag);
}
