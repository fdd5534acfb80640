#pragma once
// "尾号叠加投注": the settings of the bet plan's tail-digit overlay, lines "0135:1-4" (the chosen
// last digits run together, and how many numbers of a bet may end in one of them).

#include "OverlaySetBase.h"

#include <array>

class QCheckBox;
class QGroupBox;

class TfrmWHDJSet : public TfrmOverlaySetBase
{
    Q_OBJECT
public:
    explicit TfrmWHDJSet(QWidget *parent = nullptr);

    // The checked digits' trimmed texts in list order.
    QString GetGroupText() override;
    // Every digit checked exactly when it occurs in the text.
    void SetGroupText(const QString &text) override;
    void SelectAllCodes(bool on) override;

    QGroupBox *chkgrpWH = nullptr;
    std::array<QCheckBox *, 10> Digits{};
};
