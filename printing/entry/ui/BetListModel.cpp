/*
 * Serves one bet list to Qt views as a flat table: column 0 is the row plus one and column 1 is
 * the bet text, and only the display role is answered. SetBets swaps the whole list under a model
 * reset. SetBet changes one row and signals only that row's bet cell.
 */
#include "BetListModel.h"

TBetListModel::TBetListModel(const QString &title, QObject *parent) : QAbstractTableModel(parent), m_title(title) {}

void TBetListModel::SetBets(const QStringList &bets)
{
    beginResetModel();
    m_bets = bets;
    endResetModel();
}

void TBetListModel::SetBet(int row, const QString &bet)
{
    // Rows outside the list are ignored, so a stale row from an older list changes nothing.
    if (row < 0 || row >= m_bets.size())
        return;
    m_bets[row] = bet;
    emit dataChanged(index(row, 1), index(row, 1), {Qt::DisplayRole});
}

int TBetListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_bets.size());
}

int TBetListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TBetListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_bets.size())
        return {};
    // The number is never stored, so row 0 shows "1" and replacing bets never renumbers anything.
    return index.column() == 0 ? QVariant(QString::number(index.row() + 1)) : QVariant(m_bets.at(index.row()));
}

QVariant TBetListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? QStringLiteral(" 注号") : m_title;
}
