#pragma once
// "数据统计": the omission statistics. A tree of omission items in three groups; clicking an item
// (or "统计") fills the result list with every value of the item, its hits and shares over the issue
// range and over the whole history, and its omissions. A top-level window with its own task-bar
// entry: each opening makes a new one, freed when it closes.

#include "BaseForm.h"
#include "CodeLost.h"

#include <memory>
#include <vector>

namespace Ui {
class TfrmDataStat;
}

class TfrmDataStat : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmDataStat(QWidget *parent = nullptr);
    ~TfrmDataStat() override;

    // A new window for the current lottery, shown without waiting.
    static TfrmDataStat *ShowNew();

    // The issue range: ending with the issue before the current one, holding "DefaultIssues" issues.
    void FillIssueRange();
    // The item groups under their top nodes.
    void BuildItemTree();
    // Fills the list for the selected node (a group node: its first item).
    void tvwStatClick();

protected:
    void FormShow() override;

private:
    // Clears the list, sets up the item's columns and adds its rows over the range and the whole
    // history; any failure (no draw in the range, a draw that does not read, a database error) is
    // told with the warning box and leaves no row. A reversed range raises EIssueRangeReversed
    // before anything changes.
    void FillList(const TCodeLost &item);

    std::unique_ptr<Ui::TfrmDataStat> ui;
    TLotteryInfo m_lottery; // the lottery the window was opened for
    std::vector<TCodeLostGroup> m_groups;
};

