#include "BaseConfigForm.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "ui_BaseConfigForm.h"

#include "FileIO.h"
#include "NumericKeyFilter.h"
#include "SystemOptions.h"
#include "unt_HelpControl.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr int kHelpTopic = 601;
}

TfrmBaseConfig::TfrmBaseConfig(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::frmBaseConfig>())
{
    setObjectName(QStringLiteral("frmConfig"));
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    ui->btnHelp->setProperty("HelpContext", kHelpTopic);
    // The desktop's display settings have no counterpart the program could open.
    ui->btnFBSSet->hide();

    ConnectGuarded(ui->btnApply, &QPushButton::clicked, this, &TfrmBaseConfig::btnApplyClick);
    ConnectGuarded(ui->btnOK, &QPushButton::clicked, this, [this] {
        if (btnApplyClick())
            accept();
    });
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(ui->btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowTopic(kHelpTopic); });
    ConnectGuarded(ui->btnDefaultFileDir, &QPushButton::clicked, this, [this] {
        const QString dir = SelectFolder(QStringLiteral("选择目录"), QString());
        if (!dir.isEmpty())
            ui->edtDefaultFileDir->setText(dir);
    });
    // A port is a number from 1 to 65535; the field may stay empty.
    SetNumberRange(ui->edtProxyPort, 1, 65535);
    for (QRadioButton *choice : {ui->rdbUseProxy, ui->rdbUseSysProxy, ui->rdbNotUseProxy})
        ConnectGuarded(choice, &QRadioButton::toggled, this, &TfrmBaseConfig::ProxyChoiceClick);

    ShowSystemInfo();
    LoadSettings();
    // A single border: the size the layout needs.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TfrmBaseConfig::~TfrmBaseConfig() = default;

void TfrmBaseConfig::ShowSystemInfo()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize pixels = DevicePixels(screen->geometry().size(), screen->devicePixelRatio());
        ui->edtFBL->setText(QStringLiteral("%1 × %2").arg(pixels.width()).arg(pixels.height()));
    }
    const TMemoryStatus memory = ReadMemoryStatus();
    ui->Lbl_Memory->setText(MegabyteText(memory.TotalBytes));
    ui->Lbl_FreeMemory->setText(MegabyteText(memory.AvailableBytes));
}

void TfrmBaseConfig::LoadSettings()
{
    if (!AppIni)
        return;
    const TSystemOptions o = ReadSystemOptions(*AppIni);
    ui->pageConfig->setCurrentIndex(o.PageIndex);
    ui->chkShowExceed->setChecked(o.ShowExceed);
    ui->chkAutoUpdateInfo->setChecked(o.AutoUpdateInfo);
    ui->edtDefaultFileDir->setText(o.DefaultChipDir);
    ui->chkShowChipInfo->setChecked(o.ShowChipInfo);
    ui->chkShowFilterInfo->setChecked(o.ShowFltInfo);
    ui->chkUncombineBeforeFlt->setChecked(o.UncombineBeforeFlt);
    ui->chkAutoLoadProj->setChecked(o.AutoLoadProj);
    ui->rdbUseProxy->setChecked(o.UseProxy);
    ui->edtProxyIP->setText(o.ProxyIP);
    ui->edtProxyPort->setText(o.ProxyPort);
    // A kept port that is no port number (written before the field took only numbers) is dropped.
    if (!ui->edtProxyPort->hasAcceptableInput())
        ui->edtProxyPort->clear();
    ui->rdbUseSysProxy->setChecked(o.UseSysProxy);
    ui->rdbNotUseProxy->setChecked(o.NotUseProxy);
    ui->RecordEdit->setValue(o.UndoSteps);
    ProxyChoiceClick();
}

TSystemOptions TfrmBaseConfig::ControlOptions() const
{
    TSystemOptions o;
    o.PageIndex = ui->pageConfig->currentIndex();
    o.ShowExceed = ui->chkShowExceed->isChecked();
    o.AutoUpdateInfo = ui->chkAutoUpdateInfo->isChecked();
    o.DefaultChipDir = ui->edtDefaultFileDir->text();
    o.ShowChipInfo = ui->chkShowChipInfo->isChecked();
    o.ShowFltInfo = ui->chkShowFilterInfo->isChecked();
    o.UncombineBeforeFlt = ui->chkUncombineBeforeFlt->isChecked();
    o.AutoLoadProj = ui->chkAutoLoadProj->isChecked();
    o.UseProxy = ui->rdbUseProxy->isChecked();
    o.ProxyIP = ui->edtProxyIP->text();
    o.ProxyPort = ui->edtProxyPort->text();
    o.UseSysProxy = ui->rdbUseSysProxy->isChecked();
    o.NotUseProxy = ui->rdbNotUseProxy->isChecked();
    o.UndoSteps = ui->RecordEdit->value();
    return o;
}

void TfrmBaseConfig::SaveSettings()
{
    if (AppIni && !WriteSystemOptions(*AppIni, ControlOptions()))
        TShareFunc::ShowWarning(QStringLiteral("恢复次数设置最少要设置为1次"));
}

bool TfrmBaseConfig::btnApplyClick()
{
    try {
        SaveSettings();
    } catch (const FileIO::EFileError &e) {
        // Nothing follows options that could not be stored.
        TShareFunc::ShowWarning(e.Message());
        return false;
    }
    ApplySystemOptions(AppSession(), ControlOptions());
    return true;
}

void TfrmBaseConfig::ProxyChoiceClick()
{
    const bool own = ui->rdbUseProxy->isChecked();
    ui->edtProxyIP->setEnabled(own);
    ui->edtProxyPort->setEnabled(own);
}
