#pragma once
// "智能选号": the user chooses the smart-pick method (golden section, or the hot lines of the
// spiral layout with or without the special number) and the golden pick's draws and index; the
// opener takes the picked numbers when the window closes with OK.

#include "BaseForm.h"

#include <memory>

namespace Ui {
class frmSmartChip;
}
class QAbstractButton;

class TfrmSmartChip : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmSmartChip(QWidget *parent = nullptr);
    ~TfrmSmartChip() override;

    // The numbers of the chosen method at the current issue, as a code text.
    virtual QString GetPickedCodes();

private:
    void ChipTypeClick(QAbstractButton *button);
    void btnChipHis1Click();

    std::unique_ptr<Ui::frmSmartChip> ui;
};
