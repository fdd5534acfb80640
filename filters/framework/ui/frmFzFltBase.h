#pragma once
// Condition-list window of group lines "K-group:min~max" (the polarity only while 保留 is shown):
// the group text comes from the descendant (GetGroupText/SetGroupText), the range from
// "[过滤范围]" 0 to 12.

#include "frmSupFltBase.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QRadioButton;

class TfrmFzFltBase : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFzFltBase(QWidget *parent = nullptr);

    // Nothing unless ":" stands after the first character; a "K-"/"D-" start sets the polarity;
    // the text before ":" to SetGroupText, at most 100 characters after it to SetRangeText.
    void LoadLine(const QString &line) override;
    // The group (empty when not valid: no line), ":" and the range, with "K-"/"D-" first while
    // 保留 is shown.
    QString BuildLine() override;
    virtual QString GetGroupText(bool validate) = 0;
    virtual void SetGroupText(const QString &text) = 0;
    // cbxMin + "~" + cbxMax.
    virtual QString GetRangeText();
    // When "~" stands after the first character: cbxMin the text before it, cbxMax at most 10
    // characters after it.
    virtual void SetRangeText(const QString &text);
    // The filter assistant: its range "min-max" selects cbxMin and cbxMax.
    void btnHisFltClick();

    QGroupBox *grpbFilter = nullptr;
    QRadioButton *rdbKeep = nullptr;
    QRadioButton *rdbDelete = nullptr;
    QComboBox *cbxMin = nullptr;
    QComboBox *cbxMax = nullptr;
    QListWidget *lstResult = nullptr;
    QPushButton *btnHisErr = nullptr;

protected:
    // Where the descendant puts its group editor, above "过滤设置(&S)".
    QVBoxLayout *GroupLayout() const { return m_group; }

private:
    QVBoxLayout *m_group = nullptr;
};
