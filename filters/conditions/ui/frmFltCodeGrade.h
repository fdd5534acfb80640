#pragma once
// The window of 号码等级和过滤: the numbers of each grade 1..9 picked through the number dialog
// (a number has at most one grade; the numbers left over have grade 0) and the range the grade
// sum of a kept bet lies in. One condition line, no line list and no own tolerance to set.

#include "frmFltBase.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmFltCodeGrade : public TfrmFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltCodeGrade(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // min + "-" + max + "|" + the grade items.
    QString GetWholeCondition() override;
    // Nothing unless "|" stands at the second place or later: the range around the first "-" of
    // the text before it, then each item after it into the edit of its grade.
    void SetWholeCondition(const QString &text) override;
    // The grade items alone: "0=..,1=..,...,9=..".
    QString GetAssistantCondition() override;
    // "选择号码" of grade K (1..9): among the numbers of grade 0 and of grade K.
    void btnCodeClick(int k);
    // "过滤助手": the returned range selected in the range lists.
    void btnHisFltClick();

    std::array<QLineEdit *, 10> edtCode{};    // edtCode0 .. edtCode9
    std::array<QPushButton *, 10> btnCode{};  // btnCode1 .. btnCode9 (entry 0 unused)
    QComboBox *cbxMin = nullptr;
    QComboBox *cbxMax = nullptr;
    QPushButton *btnHisFlt = nullptr;

protected:
    // The numbers nobody graded yet are grade 0.
    void FormShow() override;
};

void RegisterCodeGradeWindow();
