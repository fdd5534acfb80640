/*
 * Sets up the special-number replace dialog and gives the caller its choices after exec: the
 * numbers picked in fraBaseCode1, limited to 1 to 49, and the two option boxes.
 */
#include "SpecCodeReplaceForm.h"
#include "ui_SpecCodeReplaceForm.h"

#include "BaseCodeFrame.h"
#include "PrintLibBase.h"

TfrmSpecCodeReplace::TfrmSpecCodeReplace(QWidget *parent)
    : TfrmFileBase(parent), ui(std::make_unique<Ui::frmSpecCodeReplace>())
{
    ui->setupUi(this);
    TfrmPrintLibBase::ApplyLook(this);
    setObjectName(QStringLiteral("frmSpecCodeReplace"));
    setWindowTitle(QStringLiteral("特码批量替换"));
    adjustSize();
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only 1 to 49 can be picked.
    ui->fraBaseCode1->InitRange(1, 49);
}

TfrmSpecCodeReplace::~TfrmSpecCodeReplace() = default;

TfraBaseCode *TfrmSpecCodeReplace::fraBaseCode1() const
{
    return ui->fraBaseCode1;
}

QStringList TfrmSpecCodeReplace::Codes() const
{
    // The frame's text is split at blanks and empty pieces are dropped, so picking nothing gives
    // an empty list.
    return ui->fraBaseCode1->GetCodeText().split(u' ', Qt::SkipEmptyParts);
}

bool TfrmSpecCodeReplace::ReplaceAll() const
{
    return ui->rdbReplaceAll->isChecked();
}

bool TfrmSpecCodeReplace::Cyclic() const
{
    return ui->chkReReplace->isChecked();
}
