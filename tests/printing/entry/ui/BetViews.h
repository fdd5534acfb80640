#pragma once
// The bets a list view of the print window shows (its second column), row by row.

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

inline QStringList Column(const QTableView *view)
{
    QStringList rows;
    for (int i = 0; i < view->model()->rowCount(); ++i)
        rows << view->model()->index(i, 1).data().toString();
    return rows;
}
