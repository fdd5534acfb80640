#pragma once
// Picking a media filter template: the templates (sections) of the template file in a list; the
// chosen name, or "" when the user cancels or the file holds none.

#include "BaseForm.h"

class QListWidget;
class QPushButton;

class TfrmSelectMod : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmSelectMod(const QStringList &names, QWidget *parent = nullptr);

    QString SelectedName() const;

    QListWidget *lstMod = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
};

// The template file's templates offered for picking (the file is only read).
QString SelectMod(const QString &fileName, QWidget *owner);
