#pragma once
// The media bet editor "媒体推荐投注编辑": the bet editor with the media's name and the choice to
// add the number of single bets to that name.

#include "ChipEditForm.h"

class QCheckBox;
class QComboBox;

class TfrmMediaChipEdit : public TfrmChipEdit
{
    Q_OBJECT
public:
    explicit TfrmMediaChipEdit(QWidget *parent = nullptr);

    QComboBox *cbxMTName = nullptr;
    QCheckBox *chkAutoCount = nullptr;

    // Opens modally on the name and code; NameFixed disables the name box. True when confirmed, the
    // arguments then holding what the user set.
    static bool Edit(QWidget *owner, QString &mediaName, QString &code, bool &autoCount, bool nameFixed);
};
