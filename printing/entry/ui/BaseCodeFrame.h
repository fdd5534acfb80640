#pragma once
// The printing library's number frame: the number labels of a range, picked by clicking or
// typing them; "机选" picks at random, "全选" picks every enabled number, "清除" drops them all.

#include "CodeLabelFrame.h"

class QLineEdit;
class QPushButton;
class QRandomGenerator;

class TfraBaseCode : public TCodeLabelFrame
{
    Q_OBJECT
public:
    explicit TfraBaseCode(QWidget *parent = nullptr);

    // The pick limit and the colours set, the labels entered, then ShowRange(First, Last).
    virtual void InitRange(int first, int last);

    // Tests draw "机选" from their own generator; null: the global one.
    void SetRandomGenerator(QRandomGenerator *random) { m_random = random; }

    QLineEdit *edtCodeInput = nullptr;
    QPushButton *btnRandSelect = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnClearAll = nullptr;

public Q_SLOTS:
    // Each shown, enabled number picked with a chance of 4 in 10, the others dropped; the pick
    // limit does not apply.
    void btnRandSelectClick();

private:
    QRandomGenerator *m_random = nullptr;
};
