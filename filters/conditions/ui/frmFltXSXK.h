#pragma once
// The window of 号码生克过滤: number A, the relation (相生 or 相克) and the group B picked in a
// number frame make one line "K|AA生BB BB ...".

#include "frmSupFltBase.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class TfraChipCode;

class TfrmFltXSXK : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltXSXK(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "D|" or "K|", A, "生" or "克" and B; "" (after a warning) when no B number is picked.
    QString BuildLine() override;
    // Nothing for an empty line; otherwise polarity, A, the relation ("生" anywhere after the
    // prefix) and B from the fourth character after the prefix.
    void LoadLine(const QString &line) override;

    QComboBox *cbxCodeA = nullptr;
    QRadioButton *rdbXS = nullptr;
    QRadioButton *rdbXK = nullptr;
    TfraChipCode *fraChipCode1 = nullptr;
    QRadioButton *radDelete = nullptr;
    QRadioButton *radKeep = nullptr;
    QPushButton *RzButton1 = nullptr; // the tolerance assistant
};

void RegisterXSXKWindow();
