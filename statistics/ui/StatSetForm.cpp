/*
 * Edits three SYSTEM settings of the application ini file. FormShow loads the default issue count
 * and two chart flags, the accept button writes them back and sets the two global chart flags
 * before accepting, and the other button rejects without writing anything.
 */
#include "StatSetForm.h"

#include "AppGlobals.h"
#include "ui_StatSetForm.h"

#include "CommandGuard.h"
#include "unt_IniFile.h"

namespace {

const QString kSection = QStringLiteral("SYSTEM");

} // namespace

TfrmStatSet::TfrmStatSet(QWidget *parent)
    : TfrmBase(parent)
    , ui(std::make_unique<Ui::TfrmStatSet>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmStatSet"));
    connect(ui->btnAddAll1, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAddAll1Click(); }); });
    connect(ui->btnAddAll2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmStatSet::~TfrmStatSet() = default;

void TfrmStatSet::FormShow()
{
    // Absent keys give 30 issues and both flags on.
    ui->edt1->setValue(AppIni->ReadInteger(kSection, QStringLiteral("DefaultIssues"), 30));
    ui->rzchckbxShowBgIMG->setChecked(AppIni->ReadBool(kSection, QStringLiteral("ShowChartBackImage"), true));
    ui->rzchckbxColorChart->setChecked(AppIni->ReadBool(kSection, QStringLiteral("ColorChart"), true));
}

void TfrmStatSet::btnAddAll1Click()
{
    // The default count itself stays until the settings are next loaded: windows open now keep theirs.
    AppIni->WriteInteger(kSection, QStringLiteral("DefaultIssues"), ui->edt1->value());
    // The two chart flags take effect at once through the globals as well as in the ini file.
    SysShowChartBackImage = ui->rzchckbxShowBgIMG->isChecked();
    AppIni->WriteBool(kSection, QStringLiteral("ShowChartBackImage"), SysShowChartBackImage);
    SysColorChart = ui->rzchckbxColorChart->isChecked();
    AppIni->WriteBool(kSection, QStringLiteral("ColorChart"), SysColorChart);
    accept();
}
