#include "qzFrmPrtType.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLabel *Note(const QString &text, QWidget *parent)
{
    auto *note = new QLabel(text, parent);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: grey;"));
    note->setContentsMargins(20, 0, 0, 6);
    return note;
}

} // namespace

TfmPrtType::TfmPrtType(QWidget *parent) : TfrmPrintLibBase(parent)
{
    setObjectName(QStringLiteral("fmPrtType"));
    setWindowTitle(QStringLiteral("打印宽度选择"));
    cxRadioButton1 = new QRadioButton(QStringLiteral("打印宽度80毫米"), this);
    cxRadioButton1->setObjectName(QStringLiteral("cxRadioButton1"));
    cxRadioButton1->setChecked(true);
    cxRadioButton2 = new QRadioButton(QStringLiteral("打印宽度72毫米"), this);
    cxRadioButton2->setObjectName(QStringLiteral("cxRadioButton2"));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxRadioButton1);
    layout->addWidget(Note(QStringLiteral("适用于较新的热敏彩票投注单打印机（2017年10月1日起出厂）"), this));
    layout->addWidget(cxRadioButton2);
    layout->addWidget(Note(QStringLiteral("适用于较早的热敏小票打印机（2017年10月1日前出厂）"), this));
    layout->addStretch();
    layout->addWidget(buttons);
}

void TfmPrtType::SetPaperCode(int code)
{
    (code == 1 ? cxRadioButton2 : cxRadioButton1)->setChecked(true);
}

int TfmPrtType::PaperCode() const
{
    return cxRadioButton2->isChecked() ? 1 : 0;
}
