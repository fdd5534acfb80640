/*
 * Builds the shared editor of the group-condition windows and converts between one condition line
 * and its controls. The constructor adds the descendant's group layout, the keep/delete polarity,
 * the range combos, a hidden btnHisErr and a result list on the validation tab. LoadLine reads a
 * line through CondLineText and hands its group text to the descendant. BuildLine asks the
 * descendant for the group text and writes the line back through CondLineText.
 */
#include "frmFzFltBase.h"
#include "ui_frmFltBase.h"

#include "CondLineText.h"
#include "frmCommFltBase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmFzFltBase::TfrmFzFltBase(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("分组过滤"));
    QWidget *panel = EditorPanel();
    m_group = new QVBoxLayout;
    // The group layout takes the editor's spare height (stretch 1), above the settings box.
    EditorLayout()->addLayout(m_group, 1);

    grpbFilter = new QGroupBox(QStringLiteral("过滤设置(&S)"), panel);
    grpbFilter->setObjectName(QStringLiteral("grpbFilter"));
    auto *row = new QHBoxLayout(grpbFilter);
    rdbKeep = new QRadioButton(QStringLiteral("保留"), grpbFilter);
    rdbKeep->setObjectName(QStringLiteral("rdbKeep"));
    rdbDelete = new QRadioButton(QStringLiteral("滤除"), grpbFilter);
    rdbDelete->setObjectName(QStringLiteral("rdbDelete"));
    rdbKeep->setChecked(true);
    cbxMin = new QComboBox(grpbFilter);
    cbxMin->setObjectName(QStringLiteral("cbxMin"));
    cbxMax = new QComboBox(grpbFilter);
    cbxMax->setObjectName(QStringLiteral("cbxMax"));
    // Both range combos are filled with the same values, so any min can be paired with any max.
    TfrmCommFltBase::FillRangeCombo(cbxMin, 0, 0, 12);
    TfrmCommFltBase::FillRangeCombo(cbxMax, 0, 0, 12);
    auto *label = new QLabel(QStringLiteral("[过滤范围]"), grpbFilter);
    label->setObjectName(QStringLiteral("lblRange"));
    row->addWidget(rdbKeep);
    row->addWidget(rdbDelete);
    row->addWidget(label);
    row->addWidget(cbxMin);
    row->addWidget(new QLabel(QStringLiteral("~"), grpbFilter));
    row->addWidget(cbxMax);
    row->addStretch(1);
    EditorLayout()->addWidget(grpbFilter);

    btnHisErr = new QPushButton(panel);
    btnHisErr->setObjectName(QStringLiteral("btnHisErr"));
    EditorLayout()->addWidget(btnHisErr, 0, Qt::AlignRight);
    btnHisErr->hide(); // the descendant that has a use for it shows it

    lstResult = new QListWidget(ui->tabFltValidate);
    lstResult->setObjectName(QStringLiteral("lstResult"));
    ui->tabFltValidate->layout()->addWidget(lstResult);

    Wire(btnHisFlt, [this] { btnHisFltClick(); });
}

void TfrmFzFltBase::LoadLine(const QString &line)
{
    const std::optional<CondLineText::TGroupLine> read = CondLineText::ReadGroupLine(line);
    // An unreadable line leaves every control unchanged.
    if (!read)
        return;
    // Without a polarity in the line, the radio buttons keep their current state.
    if (read->hasPolarity)
        (read->keep ? rdbKeep : rdbDelete)->setChecked(true);
    SetGroupText(read->group);
    SetRangeText(read->range);
}

QString TfrmFzFltBase::BuildLine()
{
    const QString group = GetGroupText(true);
    // An invalid group gives no line at all, whatever the range says.
    if (group.isEmpty())
        return QString();
    const std::optional<bool> keep =
        rdbKeep->isVisibleTo(this) ? std::optional<bool>(rdbKeep->isChecked()) : std::nullopt;
    return CondLineText::GroupLine(group, GetRangeText(), keep);
}

QString TfrmFzFltBase::GetRangeText()
{
    return CondLineText::RangeText(cbxMin->currentText(), cbxMax->currentText(), CondLineText::kTilde);
}

void TfrmFzFltBase::SetRangeText(const QString &text)
{
    SelectRange(cbxMin, cbxMax, text, CondLineText::kTilde);
}

void TfrmFzFltBase::btnHisFltClick()
{
    // The assistant's range is read with the default separator, unlike SetRangeText, which uses
    // "~".
    SelectRange(cbxMin, cbxMax, RunFilterAssistant());
}
