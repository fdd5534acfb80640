/*
 * Supplies the tail-digit group editor for the overlay base. It builds ten check boxes for the
 * digits 0 to 9 in a four-column grid inside GroupLayout, and reads and writes the group text as a
 * run of those digits.
 */
#include "WHDJForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

TfrmWHDJSet::TfrmWHDJSet(QWidget *parent)
    : TfrmOverlaySetBase(QStringLiteral("尾号叠加投注"), QStringLiteral("以上尾号出现总次数范围："),
                         QStringLiteral("≤尾号个数≤"), parent)
{
    chkgrpWH = new QGroupBox(QStringLiteral("选择尾号(&T)"), EditorPanel());
    chkgrpWH->setObjectName(QStringLiteral("chkgrpWH"));
    auto *grid = new QGridLayout(chkgrpWH);
    for (int d = 0; d < 10; ++d) {
        // The item texts carry blanks for the layout; they are trimmed when read.
        auto *box = new QCheckBox(QString::number(d) + QStringLiteral("   "), chkgrpWH);
        box->setObjectName(QStringLiteral("chkWH%1").arg(d));
        // With four columns the digits fill rows 0–3, 4–7 and 8–9.
        grid->addWidget(box, d / 4, d % 4);
        Digits[size_t(d)] = box;
    }
    GroupLayout()->addWidget(chkgrpWH);
}

QString TfrmWHDJSet::GetGroupText()
{
    QString text;
    for (QCheckBox *box : Digits)
        if (box->isChecked())
            text += box->text().trimmed();
    return text;
}

void TfrmWHDJSet::SetGroupText(const QString &text)
{
    for (QCheckBox *box : Digits)
        box->setChecked(text.contains(box->text().trimmed()));
}

void TfrmWHDJSet::SelectAllCodes(bool on)
{
    for (QCheckBox *box : Digits)
        box->setChecked(on);
}
