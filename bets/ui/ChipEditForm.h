#pragma once
// The bet editor "投注编辑": TfrmBaseChipEdit holds OK, Cancel and the group with "号码全选" and
// "号码全清"; TfrmChipEdit puts a number frame into that group. Callers read the bet only when
// Cancelled is false.

#include "BaseForm.h"

class QGroupBox;
class QPushButton;
class QVBoxLayout;
class TfraChipCode;

class TfrmBaseChipEdit : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmBaseChipEdit(QWidget *parent = nullptr);

    bool CheckHash = true; // the edited text must not hold "#"
    bool Cancelled = true; // false once the user confirmed a valid text

    // True unless CheckHash is set and the edited text holds "#".
    virtual bool Validate() const;
    virtual QString EditedText() const = 0;

protected:
    virtual void SelectAllCodes(bool flag) = 0;
    void btnOKClick();

    QGroupBox *grpChip = nullptr;
    QVBoxLayout *grpChipBody = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
};

class TfrmChipEdit : public TfrmBaseChipEdit
{
    Q_OBJECT
public:
    explicit TfrmChipEdit(QWidget *parent = nullptr);

    QString GetCodeText() const;
    void SetCodeText(const QString &text);
    QString EditedText() const override { return GetCodeText(); }
    // Opens the editor on Text, modal over Parent: the bet as edited, trimmed, or "" when cancelled.
    static QString EditCode(QWidget *parent, const QString &text);
    TfraChipCode *Frame() const { return fraChipCode1; }

protected:
    void SelectAllCodes(bool flag) override;

private:
    TfraChipCode *fraChipCode1 = nullptr;
};
