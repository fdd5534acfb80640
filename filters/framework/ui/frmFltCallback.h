#pragma once
// "过滤回收": the bets the last filter run removed, in a check list; checked ones go back to the
// end of the current bet file. TfrmBaseFltCallback holds the list and its commands;
// TfrmFltCallback fills it from the removed-bets file, picks by a pattern of the entry frame and
// puts bets back.

#include "FileBaseForm.h"
#include "RemovedBets.h"

#include <QAbstractListModel>

class QLabel;
class QListView;
class QPushButton;
class QWidget;
class TfraChipSingle;

// The entries of a TRemovedBetList with their checks, read on demand.
class TRemovedBetsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TRemovedBetsModel(TRemovedBetList &list, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // After the list changed as a whole.
    void Reset();

Q_SIGNALS:
    void CheckToggled();

private:
    TRemovedBetList &m_list;
};

class TfrmBaseFltCallback : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmBaseFltCallback(QWidget *parent = nullptr);

    virtual void LoadList() = 0;
    virtual void GetPattern(QString &text) = 0;
    virtual void ShowBet(const QString &text) = 0;

    // lblTotal and lblSelect from the list.
    void Recount();

    void btnQuerySelectClick();
    void btnClearSelectClick();
    void btnSortClick();
    void btnDeleteClick();
    void btnSaveClick();
    virtual void btnCallbackClick() {}

    TRemovedBetList List;
    QListView *lstFilterTZ = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *lblSelect = nullptr;
    QPushButton *btnCallback = nullptr;
    QPushButton *btnQuerySelect = nullptr;
    QPushButton *btnClearSelect = nullptr;
    QPushButton *btnSort = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    // The list's columns follow its viewport's width, whenever and however that changes.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Where the descendant puts its entry frame, below the list.
    QWidget *BottomPanel() const { return m_bottom; }
    TRemovedBetsModel *Model() const { return m_model; }
    // The list's columns from its width and the width a whole entry needs.
    void UpdateColumns();

private:
    TRemovedBetsModel *m_model = nullptr;
    QWidget *m_bottom = nullptr;
};

class TfrmFltCallback : public TfrmBaseFltCallback
{
    Q_OBJECT
public:
    // Lists the removed-bets file and prepares the entry frame for the current lottery.
    explicit TfrmFltCallback(QWidget *parent = nullptr);

    void LoadList() override;
    void GetPattern(QString &text) override;
    void ShowBet(const QString &text) override;
    void btnCallbackClick() override;

    QWidget *pnlTeam = nullptr;
    TfraChipSingle *fraChipSingle1 = nullptr;

Q_SIGNALS:
    // Before the current bet file is rewritten (the undo copy), and after it was.
    void ReplacingCurrent();
    void CurrentReplaced();
};
