/*
 * Builds the editor pieces several condition windows share. Each function creates its widgets
 * under the given panel, appends them to the given vertical layout and returns the control the
 * caller keeps, so the order of the calls sets the order of the rows. Zone A's range is read from
 * the session's RuleA when the piece is built.
 */
#include "CondEditorParts.h"

#include "ChipCodeFrame.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace CondEditorParts {

QRadioButton *NewRadio(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QGroupBox *AddOperationBox(QRadioButton *first, QRadioButton *second, QVBoxLayout *layout, QWidget *panel)
{
    auto *box = new QGroupBox(QStringLiteral("[过滤操作]"), panel);
    box->setObjectName(QStringLiteral("grpOperation"));
    auto *row = new QHBoxLayout(box);
    // Moving both buttons into the box gives them one parent, so Qt's auto-exclusive radio buttons
    // act as a single choice; checking the first means the choice is never left empty.
    first->setParent(box);
    second->setParent(box);
    first->setChecked(true);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    layout->addWidget(box);
    return box;
}

QComboBox *AddCodeABox(QVBoxLayout *layout, QWidget *panel)
{
    auto *box = new QComboBox(panel);
    box->setObjectName(QStringLiteral("cbxCodeA"));
    // One item per number from CodeMin to CodeMax inclusive, padded to two digits: 1 becomes "01"
    // and 12 stays "12". An empty range leaves the list empty, and the next line then sets the
    // index to -1.
    for (int n = AppSession().Lottery.RuleA.CodeMin; n <= AppSession().Lottery.RuleA.CodeMax; ++n)
        box->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("号 码 A ："), panel));
    row->addWidget(box, 1);
    layout->addLayout(row);
    return box;
}

TfraChipCode *AddCodeFrame(const QString &title, QVBoxLayout *layout, QWidget *panel)
{
    auto *box = new QGroupBox(title, panel);
    auto *boxLayout = new QVBoxLayout(box);
    auto *frame = new TfraChipCode(box);
    frame->setObjectName(QStringLiteral("fraChipCode1"));
    frame->ShowRange(AppSession().Lottery.RuleA);
    boxLayout->addWidget(frame);
    layout->addWidget(box);
    return frame;
}

} // namespace CondEditorParts
