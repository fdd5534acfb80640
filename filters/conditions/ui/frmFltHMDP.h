#pragma once
// The window of 号码搭配过滤: a line is the key number A, group B picked in a number frame and the
// counts of B numbers allowed in a bet that holds A.

#include "frmSupFltBase.h"

class QComboBox;
class TfraChipCode;
class TfraShotCount;

class TfrmFltHMDP : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltHMDP(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // A + "|" + B + ":" + the checked counts; "" (after a warning) when no B number is picked.
    QString BuildLine() override;
    // Nothing unless "|" is the third character: A, then B before ":" and the counts after it.
    void LoadLine(const QString &line) override;
    // A + "|" + B, "" (after a warning) when no B number is picked.
    QString GetAssistantCondition() override;
    // A changed: every number but A can be picked for B.
    void cbxCodeAChange();
    // "过滤助手": a returned range checks exactly the counts in it.
    void btnHisFltClick();

    QComboBox *cbxCodeA = nullptr;
    TfraChipCode *fraChipCode1 = nullptr;
    TfraShotCount *fraShotCount1 = nullptr;
    QPushButton *btnHisStat = nullptr;
    QPushButton *RzButton1 = nullptr; // the tolerance assistant

protected:
    void FormShow() override;
};

void RegisterHMDPWindow();
