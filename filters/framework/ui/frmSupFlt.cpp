/*
 * Gives a "D-"/"K-" condition-line window its keep/delete half. The constructor places the
 * descendant's body layout above a "[过滤操作]" group whose radio buttons start on 滤除. LoadLine sets
 * the polarity and passes the rest of the line to SetLineBody. BuildLine joins the polarity and
 * GetLineBody through CondLineText::DashLine.
 */
#include "frmSupFlt.h"

#include "CondLineText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSupFlt::TfrmSupFlt(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    // The body layout goes in before the group and with stretch 1, so the descendant's editor sits
    // above the keep/delete choice and takes the spare height.
    m_body = new QVBoxLayout;
    EditorLayout()->addLayout(m_body, 1);
    auto *box = new QGroupBox(QStringLiteral("[过滤操作]"), EditorPanel());
    box->setObjectName(QStringLiteral("grpOperation"));
    auto *row = new QHBoxLayout(box);
    radKeep = new QRadioButton(QStringLiteral("保留"), box);
    radKeep->setObjectName(QStringLiteral("radKeep"));
    radDelete = new QRadioButton(QStringLiteral("滤除  符合条件的投注"), box);
    radDelete->setObjectName(QStringLiteral("radDelete"));
    // With 滤除 checked from the start, a line built before any LoadLine is a "D-" line.
    radDelete->setChecked(true);
    row->addWidget(radKeep);
    row->addWidget(radDelete);
    row->addStretch(1);
    EditorLayout()->addWidget(box);
}

void TfrmSupFlt::LoadLine(const QString &line)
{
    (CondLineText::IsDeleteLine(line) ? radDelete : radKeep)->setChecked(true);
    SetLineBody(CondLineText::LineBody(line));
}

QString TfrmSupFlt::BuildLine()
{
    const QString body = GetLineBody();
    // A body the descendant could not build is no line ("K-" alone would match nothing).
    if (body.isEmpty())
        return QString();
    return CondLineText::DashLine(radDelete->isChecked(), body);
}

QString TfrmSupFlt::GetSelectedLine() const
{
    const int i = SelectedIndex();
    return i >= 0 ? Lines.at(i) : QString();
}
