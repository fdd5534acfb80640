#pragma once
// What the two overlay-setting windows of the bet plan share: a list of "group:min-max" lines
// edited with the condition-list window's add, replace and delete buttons and its condition
// files, the range "[条件设置]" 0 to 7 (defaults 1 and 4), and "号码全选"/"号码全清". They
// create no filter and show no tolerance, assistant or simulated filtering.

#include "frmSupFltBase.h"

class QComboBox;

class TfrmOverlaySetBase : public TfrmSupFltBase
{
    Q_OBJECT
public:
    // Caption, the label before the range and the one between its two lists.
    TfrmOverlaySetBase(const QString &caption, const QString &rangeLabel, const QString &betweenLabel,
                       QWidget *parent = nullptr);

    // The group, ":", cbxMin "-" cbxMax; nothing is checked.
    QString BuildLine() override;
    // Nothing unless the line has ":" after its first character; then the group to SetGroupText,
    // cbxMin the entry equal to the text between ":" and "-", cbxMax the one equal to at most
    // ten characters after "-" (no entry: no selection).
    void LoadLine(const QString &line) override;

    virtual QString GetGroupText() = 0;
    virtual void SetGroupText(const QString &text) = 0;
    // "号码全选" (Tag 0) / "号码全清" (any other Tag).
    virtual void SelectAllCodes(bool on) = 0;

    QComboBox *cbxMin = nullptr;
    QComboBox *cbxMax = nullptr;
    QPushButton *btnCodeAll = nullptr;
    QPushButton *btnCodeClear = nullptr;

protected:
    // Where the window puts its group editor, above "[条件设置]".
    QVBoxLayout *GroupLayout() const { return m_group; }

private:
    void btnCodeAllClick(QObject *sender);

    QVBoxLayout *m_group = nullptr;
};
