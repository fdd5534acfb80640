#include "MediaChipEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

TfrmMediaChipEdit::TfrmMediaChipEdit(QWidget *parent)
    : TfrmChipEdit(parent)
{
    setObjectName(QStringLiteral("frmMediaChipEdit"));
    setWindowTitle(QStringLiteral("媒体推荐投注编辑"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("媒体名称："), this));
    // The user types any media name.
    cbxMTName = new QComboBox(this);
    cbxMTName->setObjectName(QStringLiteral("cbxMTName"));
    cbxMTName->setEditable(true);
    cbxMTName->setMinimumWidth(160);
    row->addWidget(cbxMTName, 1);
    chkAutoCount = new QCheckBox(QStringLiteral("自动添加注数"), this);
    chkAutoCount->setObjectName(QStringLiteral("chkAutoCount"));
    chkAutoCount->setChecked(true);
    row->addWidget(chkAutoCount);
    if (auto *root = qobject_cast<QBoxLayout *>(layout()))
        root->insertLayout(0, row);
    adjustSize();
}

bool TfrmMediaChipEdit::Edit(QWidget *owner, QString &mediaName, QString &code, bool &autoCount, bool nameFixed)
{
    TfrmMediaChipEdit editor(owner);
    editor.cbxMTName->setEditText(mediaName);
    editor.cbxMTName->setEnabled(!nameFixed);
    editor.chkAutoCount->setChecked(autoCount);
    if (!code.isEmpty())
        editor.SetCodeText(code);
    editor.exec();
    if (editor.Cancelled)
        return false;
    mediaName = editor.cbxMTName->currentText().trimmed();
    code = editor.GetCodeText();
    autoCount = editor.chkAutoCount->isChecked();
    return true;
}
