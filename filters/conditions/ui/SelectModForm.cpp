/*
 * A modal list of template names with confirm and cancel buttons. SelectMod reads the names from
 * the template file through TZcMedia::TemplateNames, runs the dialog, and returns the picked name,
 * or "" when nothing is picked.
 */
#include "SelectModForm.h"

#include "ZcMedia.h"
#include "unt_IniFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectMod::TfrmSelectMod(const QStringList &names, QWidget *parent)
    : TfrmBase(parent)
{
    setObjectName(QStringLiteral("frmSelectMod"));
    setWindowTitle(QStringLiteral("选择过滤模板"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("过滤模板："), this));
    lstMod = new QListWidget(this);
    lstMod->setObjectName(QStringLiteral("lstMod"));
    lstMod->addItems(names);
    // The first row starts selected, so confirming at once returns a name; with no names nothing
    // is current.
    if (lstMod->count() > 0)
        lstMod->setCurrentRow(0);
    layout->addWidget(lstMod, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确 定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnClose = new QPushButton(QStringLiteral("取 消"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click makes the clicked item current and accepts in one step.
    connect(lstMod, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString TfrmSelectMod::SelectedName() const
{
    const QListWidgetItem *item = lstMod->currentItem();
    // The current item must also be selected; a current item that the user deselected yields "".
    return item && item->isSelected() ? item->text() : QString();
}

QString SelectMod(const QString &fileName, QWidget *owner)
{
    const TExtIniFile ini(fileName);
    TfrmSelectMod dialog(TZcMedia::TemplateNames(ini), owner);
    // Cancel or closing the window returns "" without reading the list.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.SelectedName();
}
