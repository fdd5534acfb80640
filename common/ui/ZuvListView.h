#pragma once
// A report list that sorts its rows when the user clicks a column header: as text, integers or
// decimals, chosen per column; a new column starts ascending, the same column again reverses.

#include <QTreeWidget>

class TZuvListView : public QTreeWidget
{
    Q_OBJECT
public:
    enum SortKind { skText = 0, skInteger = 1, skDecimal = 2 };
    // Rows that compare equal keep the order of this value (column 0, this role), smaller first.
    static constexpr int StateIndexRole = Qt::UserRole + 1;

    explicit TZuvListView(QWidget *parent = nullptr);

    void SetColumnSortKind(int column, SortKind kind);
    // What a header click does.
    void ColClick(int column);

    bool Ascending() const { return m_ascending; }

    // <0, 0, >0 as A sorts before, with, after B. Integer and decimal cells that do not convert
    // compare equal; empty cells count as 0.
    static int CompareCells(const QString &a, const QString &b, SortKind kind);

private:
    QList<SortKind> m_kinds;
    int m_sortColumn = 0;
    int m_lastColumn = -1;
    bool m_ascending = false;
};
