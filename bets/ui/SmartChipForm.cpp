#include "SmartChipForm.h"

#include "BetWindowServices.h"
#include "CommandGuard.h"
#include "SmartChip.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "ui_SmartChipForm.h"

#include <QButtonGroup>

namespace {
constexpr int kMaxIssueCount = 50;
const QString kDefaultIssueCount = QStringLiteral("20");
// The golden pick takes the track bar's position and four more numbers per window width.
constexpr int kGoldenCountOffset = 4;
} // namespace

TfrmSmartChip::TfrmSmartChip(QWidget *parent)
    : TfrmBase(parent)
    , ui(std::make_unique<Ui::frmSmartChip>())
{
    setObjectName(QStringLiteral("frmSmartChip"));
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ui->cbxIssueCount->clear();
    for (int n = 1; n <= kMaxIssueCount; ++n)
        ui->cbxIssueCount->addItem(QString::number(n));
    ui->cbxIssueCount->setCurrentIndex(ui->cbxIssueCount->findText(kDefaultIssueCount));

    auto *methods = new QButtonGroup(this);
    for (QAbstractButton *button : {ui->rdbChipType1, ui->rdbChipType2, ui->rdbChipType3})
        methods->addButton(button);
    ConnectGuarded(methods, &QButtonGroup::buttonClicked, this, &TfrmSmartChip::ChipTypeClick);

    ui->btnChipHis1->setEnabled(bool(BetWindowServices().showChipHistory));
    ConnectGuarded(ui->btnChipHis1, &QPushButton::clicked, this, &TfrmSmartChip::btnChipHis1Click);
    adjustSize();
}

TfrmSmartChip::~TfrmSmartChip() = default;

void TfrmSmartChip::ChipTypeClick(QAbstractButton *button)
{
    // Only the golden pick (Tag 0) takes parameters.
    ui->grpConfig->setEnabled(button->property("Tag").toInt() == 0);
}

QString TfrmSmartChip::GetPickedCodes()
{
    if (ui->rdbChipType1->isChecked())
        return TSmartChip::GoldenPick(AppSession().Issue, ui->cbxIssueCount->currentText().toInt(),
                                      ui->tkbChip1->value() + kGoldenCountOffset, AppSession().Lottery, *dmLottery);
    return TSmartChip::SpiralPick(AppSession().Issue, ui->rdbChipType2->isChecked(), AppSession().Lottery,
                                  *dmLottery);
}

void TfrmSmartChip::btnChipHis1Click()
{
    const auto &show = BetWindowServices().showChipHistory;
    if (!show)
        return;
    // The golden pick's parameter is the track bar's position; the charts add the 4 again.
    if (ui->rdbChipType1->isChecked())
        show(QStringLiteral("黄金分割选号"),
             QStringLiteral("[%1,%2]").arg(ui->cbxIssueCount->currentText()).arg(ui->tkbChip1->value()));
    else if (ui->rdbChipType2->isChecked())
        show(QStringLiteral("江恩螺旋热码选号"), QStringLiteral("热线码命中(含特码)"));
    else
        show(QStringLiteral("江恩螺旋热码选号"), QStringLiteral("热线码命中(不含特码)"));
}
