#include "SelectBallForm.h"

#include "ChipCodeFrame.h"
#include "ui_SelectBallForm.h"

TfrmSelectBall::TfrmSelectBall(QWidget *parent)
    : TfrmBase(parent)
    , ui(std::make_unique<Ui::frmSelectBall>())
{
    setObjectName(QStringLiteral("frmSelectBall"));
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->fraChipCode1->InitLabels();
    adjustSize();
}

TfrmSelectBall::~TfrmSelectBall() = default;

void TfrmSelectBall::EnableCodes(const QString &text, bool flag)
{
    ui->fraChipCode1->EnableCodes(text, flag);
}

QString TfrmSelectBall::GetCodeText() const
{
    return ui->fraChipCode1->GetCodeText();
}

void TfrmSelectBall::SetCodeText(const QString &text)
{
    ui->fraChipCode1->SetCodeText(text);
}

TfraChipCode *TfrmSelectBall::Frame() const
{
    return ui->fraChipCode1;
}
