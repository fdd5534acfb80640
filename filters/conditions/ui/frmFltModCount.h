#pragma once
// The window of 余数过滤: a line is a divisor (3 to 10), the remainders checked for it and the
// counts allowed of the numbers that leave one of them. The numbers of zone A that leave a checked
// remainder are shown as the line is edited.

#include "frmSupFltBase.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TfraShotCount;

class TfrmFltModCount : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltModCount(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // Divisor + "/" + the checked remainders joined by "," + ":" + the checked counts; "" (after a
    // warning) when no remainder is checked.
    QString BuildLine() override;
    // Nothing unless "/" stands second or later and the divisor is one the window offers: the
    // divisor, the remainders written, the counts after the ":".
    void LoadLine(const QString &line) override;
    // Divisor + "/" + the checked remainders; "" (after a warning) when none is checked.
    QString GetAssistantCondition() override;

    // The divisor chosen: its remainders offered again, none checked.
    void rdgDivClick();
    // The numbers of zone A that leave a checked remainder into edtCodes.
    void RefreshCodes();
    // "过滤助手": a returned range checks exactly the counts in it.
    void btnHisFltClick();
    int Divisor() const;
    // Checks the divisor's button (and offers its remainders); False for one not offered.
    bool SelectDivisor(int divisor);

    QGroupBox *rdgDiv = nullptr;
    std::vector<QRadioButton *> DivItems; // "3 " .. "10 "
    QGroupBox *ckgMod = nullptr;
    std::vector<QCheckBox *> ModItems;    // "0 " .. divisor − 1
    QLineEdit *edtCodes = nullptr;
    TfraShotCount *fraShotCount1 = nullptr;
    QPushButton *RzButton1 = nullptr; // the tolerance assistant

private:
    // The checked remainders' trimmed texts joined by ","; "" after the warning when none is.
    QString CheckedRemainders();
};

void RegisterModCountWindow();
