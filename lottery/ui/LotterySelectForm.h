#pragma once
// "选择彩票类型": the active lotteries under their areas, the details and prize grades of the
// chosen one, and the user's own lotteries added, edited and deleted through the lottery editor.
// The window keeps the chosen lottery itself; the current lottery changes only when its opener
// takes the choice after 确 定.

#include "FileBaseForm.h"

#include <QList>

#include <memory>

namespace Ui {
class frmLotterySelect;
}
class QTreeWidgetItem;

class TfrmLotterySelect : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmLotterySelect(QWidget *parent = nullptr);
    ~TfrmLotterySelect() override;

    // True from creation until 确 定 accepts a lottery.
    bool Cancelled() const { return m_cancelled; }
    // The lottery of the selected node; -1 when none is selected or it is an area.
    int SelectedLotteryID() const;
    // The lotteries deleted here, whose settings went with them: the opener lets go of what it
    // holds for them (a new lottery may be given the same id).
    const QList<int> &DeletedLotteries() const { return m_deleted; }

protected:
    void FormShow() override;

private:
    void BuildTree();
    void TreeClick();
    void ShowDetails();
    void btnOKClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnQuickMenuClick();
    QTreeWidgetItem *SelectedNode() const;
    // The selected node's id when it is a lottery of the user's own; otherwise -1, after Refusal
    // was shown for a built-in one.
    int UserLotteryOfNode(const QString &refusal) const;

    std::unique_ptr<Ui::frmLotterySelect> ui;
    bool m_cancelled = true;
    // The lottery to select when the tree is built: the current one, then what the editor returned.
    int m_lotteryId = -1;
    bool m_shown = false;
    QList<int> m_deleted;
};
