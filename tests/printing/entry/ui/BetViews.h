#pragma once
// The bets a list view of the print window shows (its second column), row by row, and the model
// tester over both lists.

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QStringList>
#include <QTableView>

inline QStringList Column(const QTableView *view)
{
    QStringList rows;
    for (int i = 0; i < view->model()->rowCount(); ++i)
        rows << view->model()->index(i, 1).data().toString();
    return rows;
}

// The print window's two bet lists run under the model tester as long as the window lives.
inline void WatchBetLists(const QWidget *window)
{
    for (const char *name : {"lstDSResult", "lstFSResult"}) {
        QAbstractItemModel *model = window->findChild<QTableView *>(QLatin1String(name))->model();
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    }
}
