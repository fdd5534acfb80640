#pragma once
// The window of 冷温热号过滤: the number of recent issues counted, and one line each for the hot,
// warm and cold numbers with the numbers themselves (as of the current issue) and the allowed
// count; "历史" asks the filter assistant for a line's range.

#include "FltKaiJiangBaseForm.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmFltHotCode : public TfrmFltKjBase
{
    Q_OBJECT
public:
    explicit TfrmFltHotCode(QWidget *parent = nullptr);

    // "LWR:N" and a line hint:min-max for every checked box, each followed by CR LF; "" when no
    // box is checked.
    QString GetWholeCondition() override;
    // N from the first line after its fourth character; every box unchecked, then each line whose
    // first two characters are a box's hint (in any case) checks it with its range.
    void SetWholeCondition(const QString &text) override;
    std::unique_ptr<TFilter> CreateFilter() override;

    // The three groups for the chosen N into the read-only boxes.
    void ComputeGroups();
    // "历史" of line Group (0..2): the filter assistant on "N期" + the hint; its range selected.
    void btnHisFltClick(int group);

    QComboBox *cbxIssueCount1 = nullptr;
    std::array<QCheckBox *, 3> chkCode{};
    std::array<QLineEdit *, 3> edtCode{}; // edtHotCode, edtWarmCode, edtCoolCode
    std::array<QComboBox *, 3> cbxMin{};
    std::array<QComboBox *, 3> cbxMax{};
    std::array<QPushButton *, 3> btnHisFlt{};
    QLabel *Label18 = nullptr;

protected:
    void FormShow() override;

private:
    void UpdateEnabled();
};
