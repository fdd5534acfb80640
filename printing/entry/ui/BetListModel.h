#pragma once
// One of the print window's bet lists as a two-column table: the bet's number (its row plus one,
// computed as it is shown) and the bet text. Only the rows in sight are asked for, so a list of a
// million bets shows at once.

#include <QAbstractTableModel>
#include <QStringList>

class TBetListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Title: the bet column's heading (" 单式投注结果" or " 复式投注结果").
    TBetListModel(const QString &title, QObject *parent = nullptr);

    void SetBets(const QStringList &bets);
    void SetBet(int row, const QString &bet);
    const QStringList &Bets() const { return m_bets; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString m_title;
    QStringList m_bets;
};
