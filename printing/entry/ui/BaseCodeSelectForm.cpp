/*
 * Sets up the number-choice dialog from its designer form, with the frame's range fixed at 1 to 33
 * and OK and Cancel closing it.
 */
#include "BaseCodeSelectForm.h"
#include "ui_BaseCodeSelectForm.h"

#include "BaseCodeFrame.h"

TfrmBaseCodeSelect::TfrmBaseCodeSelect(QWidget *parent)
    : TfrmPrintLibBase(parent), ui(std::make_unique<Ui::frmBaseCodeSelect>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmBaseCodeSelect"));
    setWindowTitle(QStringLiteral("号码选择"));
    adjustSize();
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->fraBaseCode1->InitRange(1, 33);
}

TfrmBaseCodeSelect::~TfrmBaseCodeSelect() = default;

TfraBaseCode *TfrmBaseCodeSelect::fraBaseCode1() const
{
    return ui->fraBaseCode1;
}

bool TfrmBaseCodeSelect::BatchPageActive() const
{
    return ui->pageCode->currentWidget() == ui->tabBatch;
}

QStringList TfrmBaseCodeSelect::BatchLines() const
{
    // As the memo counts its lines: a text ending in a line break has no line after it.
    QStringList lines = ui->memoCode->toPlainText().split(u'\n');
    // "01 02\n03 04\n" splits into three pieces; the empty last one is dropped, leaving two. An
    // empty memo gives no line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
