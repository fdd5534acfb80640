#pragma once
// The window of 交集滤除 and 交集保留: each line a bet picked in the number frame (more numbers than
// a bet make a compound bet), or the bets of a bet file ("导入文件").

#include "frmSupFltBase.h"

class QPushButton;
class TfraChipCode;

class TfrmFltIntersection : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltIntersection(QWidget *parent = nullptr);

    // The picked numbers; none, with a warning, when they are fewer than a bet's.
    QString BuildLine() override;
    // The line's numbers picked in the frame; nothing for an empty line.
    void LoadLine(const QString &line) override;
    // A 交集滤除 filter, in the window of 交集保留 too (its tolerance assistant scores the lines so).
    std::unique_ptr<TFilter> CreateFilter() override;

    // "导入文件": every bet of a bet file appended as a line.
    void btnLoadFileClick();

    TfraChipCode *fraChipCode1 = nullptr;
    QPushButton *btnCodeAll = nullptr;
    QPushButton *btnCodeClear = nullptr;
    QPushButton *btnLoadFile = nullptr;
    QPushButton *RzButton1 = nullptr;

protected:
    // The help topic follows the caption: 449 for 交集滤除, 450 for 交集保留.
    void changeEvent(QEvent *event) override;
};

// Registers the window for 交集滤除 and 交集保留.
void RegisterFltIntersectionWindows();
