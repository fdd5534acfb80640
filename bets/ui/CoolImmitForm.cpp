#include "CoolImmitForm.h"

#include "ChipCodeFrame.h"
#include "CommandGuard.h"
#include "unt_HelpControl.h"
#include "AppGlobals.h"
#include "Session.h"
#include "ui_CoolImmitForm.h"

TfrmCoolImmit::TfrmCoolImmit(QWidget *parent)
    : TfrmBase(parent)
    , ui(std::make_unique<Ui::frmCoolImmit>())
{
    setObjectName(QStringLiteral("frmCoolImmit"));
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->fraChipCode1->InitLabels();
    ui->fraChipCode1->ShowRange(AppSession().Lottery.RuleA);
    for (QPushButton *button : {ui->btnSelectAll, ui->btnClearAll})
        ConnectGuarded(button, &QPushButton::clicked, this,
                [this, button] { ui->fraChipCode1->SelectAll(button->property("Tag").toInt() == 0); });
    ConnectGuarded(ui->btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowTopic(332); });
    adjustSize();
}

TfrmCoolImmit::~TfrmCoolImmit() = default;

TfraChipCode *TfrmCoolImmit::Frame() const
{
    return ui->fraChipCode1;
}

void TfrmCoolImmit::SetSetting(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0)
        return;
    ui->fraChipCode1->SetCodeText(t.left(colon));
    const QString range = t.mid(colon + 1, 100);
    const qsizetype dash = range.indexOf(u'-');
    ui->cbxMin->setCurrentIndex(ui->cbxMin->findText(dash < 0 ? range : range.left(dash)));
    ui->cbxMax->setCurrentIndex(dash < 0 ? -1 : ui->cbxMax->findText(range.mid(dash + 1, 10)));
}

QString TfrmCoolImmit::GetSetting() const
{
    return ui->fraChipCode1->GetCodeText() + u':' + ui->cbxMin->currentText() + u'-' + ui->cbxMax->currentText();
}
