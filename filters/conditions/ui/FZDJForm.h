#pragma once
// "分组叠加投注": the settings of the bet plan's group overlay, lines "01 05 12 23:0-2" (a group of
// numbers picked among the plan's numbers, and how many of them a bet may hold).

#include "OverlaySetBase.h"

class TfraChipCode;

class TfrmFZDJSet : public TfrmOverlaySetBase
{
    Q_OBJECT
public:
    explicit TfrmFZDJSet(QWidget *parent = nullptr);

    // The picked numbers as a bet text.
    QString GetGroupText() override;
    // Picks the text's numbers among the enabled ones.
    void SetGroupText(const QString &text) override;
    void SelectAllCodes(bool on) override;

    TfraChipCode *fraChipCode1 = nullptr;
};
