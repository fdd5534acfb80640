#pragma once
// "类162注校验选注": the current bets studied by how many numbers they share. For every bet the
// other bets sharing exactly N of its numbers (its neighbours) are counted and listed; the bets
// whose count lies outside a range can be removed from the file; and a past draw's hits over the
// bets are counted per number of hits.

#include "frmFzFltBase.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

class QSpinBox;
class QTreeView;
class QTreeWidget;
class QWidget;

// One row per bet: its numbers and its neighbour count.
class TMatchCountModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void SetRows(std::vector<uint64_t> sets, std::vector<int32_t> counts);
    void SetMatchCount(int n);
    // The numbers of a set as a bet text, "01 02 ...".
    static QString SetText(uint64_t set);

private:
    std::vector<uint64_t> m_sets;
    std::vector<int32_t> m_counts;
    int m_matchCount = 1;
};

class TfrmValidate26 : public TfrmFzFltBase
{
    Q_OBJECT
public:
    explicit TfrmValidate26(QWidget *parent = nullptr);

    // The group lines of the hidden group page are not offered.
    QString GetGroupText(bool) override { return QString(); }
    void SetGroupText(const QString &) override {}

    // The trimmed draw of the issue chosen in cbxIssueMin; empty when it has none.
    QString GetIssueDraw() const;

    void CombCountChange();
    void btnDoStatClick();     // "开始统计" of "校验结果统计"
    void RzButton1Click();     // "开始统计" of "历史命中统计"
    void cbxIssueMinChange();  // the chosen issue's draw in Label12
    void btnOKClick();         // "开始校验选注"

    // One neighbour count per bet of the last statistic, or the hit counters of the last hit
    // statistic.
    std::vector<qint64> Counts;
    int MatchCount = 1;

    QWidget *tabStat = nullptr;
    QWidget *tabHis = nullptr;
    QComboBox *CombCount = nullptr;
    QPushButton *btnDoStat = nullptr;
    QLabel *lblResultCount = nullptr;
    QTreeView *lvwStat = nullptr;
    QComboBox *cbxIssueMin = nullptr;
    QLabel *Label12 = nullptr;
    QPushButton *RzButton1 = nullptr;
    QTreeWidget *ZuvListView1 = nullptr;
    QLabel *Label9 = nullptr;
    QSpinBox *edtFastMin = nullptr;
    QSpinBox *edtFastMax = nullptr;

Q_SIGNALS:
    // Before the current bet file is rewritten (the undo copy), and after it was.
    void ReplacingCurrent();
    void CurrentReplaced();

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void FillIssues();
    // The bets of the current bet file; false, after its message, when the file is refused.
    bool ReadSets(std::vector<uint64_t> &sets);
    TMatchCountModel *m_model = nullptr;
    int m_pick = 7;
};
