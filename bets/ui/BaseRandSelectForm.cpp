/*
 * Base dialog of random bet selection. The constructor restores the choices listed in kKept from
 * the ini file, repairs an amount that does not fit, and sets the amount field's enabled state.
 * Every way of closing runs done, which saves those choices before the dialog ends. The start
 * button calls btnSrartClick, which a subclass implements.
 */
#include "BaseRandSelectForm.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "NumericKeyFilter.h"
#include "WindowSettings.h"
#include "unt_HelpControl.h"
#include "unt_IniFile.h"
#include "ui_BaseRandSelectForm.h"

namespace {
// These controls, by object name, are the only ones restored and saved; other controls open with
// their default values each time.
const QStringList kKept = {QStringLiteral("rdbMoneyLimit"), QStringLiteral("rdbMoneyNoLimit"), QStringLiteral("rdbAll"),
                           QStringLiteral("rdbJiShu"),      QStringLiteral("rdbOuShu"),        QStringLiteral("rdbEquality"),
                           QStringLiteral("edtMoney1")};
} // namespace

TfrmRandSelectBase::TfrmRandSelectBase(QWidget *parent)
    : TfrmBase(parent)
    , ui(std::make_unique<Ui::frmRandSelect>())
{
    setObjectName(QStringLiteral("frmRandSelect"));
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Whole yuan, at least one bet's price.
    SetNumberRange(ui->edtMoney1, 2, 999999999);
    if (AppIni)
        WindowSettings::RestoreControls(this, *AppIni, kKept);
    // A kept amount that is no amount (written before the field took only numbers) gives way.
    if (!ui->edtMoney1->hasAcceptableInput())
        ui->edtMoney1->setText(QStringLiteral("2000"));
    // This call runs once here so that a restored "no limit" choice disables the amount field
    // before any click happens.
    MoneyLimitClick();
    ConnectGuarded(ui->rdbMoneyLimit, &QRadioButton::clicked, this, &TfrmRandSelectBase::MoneyLimitClick);
    ConnectGuarded(ui->rdbMoneyNoLimit, &QRadioButton::clicked, this, &TfrmRandSelectBase::MoneyLimitClick);
    ConnectGuarded(ui->btnSrart, &QPushButton::clicked, this, [this] { btnSrartClick(); });
    ConnectGuarded(ui->btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowTopic(504); });
    adjustSize();
}

TfrmRandSelectBase::~TfrmRandSelectBase() = default;

void TfrmRandSelectBase::MoneyLimitClick()
{
    ui->edtMoney1->setEnabled(ui->rdbMoneyLimit->isChecked());
}

void TfrmRandSelectBase::done(int result)
{
    // The choices are saved before the base class closes the dialog, whether it was accepted or
    // rejected.
    if (AppIni)
        WindowSettings::SaveControls(this, *AppIni, kKept);
    TfrmBase::done(result);
}
