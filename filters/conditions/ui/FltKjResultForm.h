#pragma once
// The window of 开奖记录过滤: the issue range (both lists newest first) and one box per difference
// count; the grid shows the draws of the range, newest first.

#include "FltKaiJiangBaseForm.h"

#include <array>

class QCheckBox;

class TfrmFltKjRecord : public TfrmFltKjBase
{
    Q_OBJECT
public:
    explicit TfrmFltKjRecord(QWidget *parent = nullptr);

    // first-last;D0;...; with a "Dn;" for every checked box.
    QString GetWholeCondition() override;
    // The range selected in the lists (nothing when an issue is not listed), each box checked
    // exactly when its "Dn" occurs after the range.
    void SetWholeCondition(const QString &text) override;
    std::unique_ptr<TFilter> CreateFilter() override;
    // The draws of the chosen range, newest first.
    void LoadDraws() override;

    std::array<QCheckBox *, 6> chkDis{};
    QLabel *Label2 = nullptr;
};
