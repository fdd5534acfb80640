/*
 * Sorts a report list's rows when a header is clicked. The constructor sends header clicks to
 * ColClick. ColClick picks the column's sort kind (text unless SetColumnSortKind set another) and
 * sets the direction. It then takes out every top-level row, stable-sorts the rows with
 * CompareCells, breaks ties by the rows' StateIndexRole value, and puts them back with the sort
 * indicator shown.
 */
#include "ZuvListView.h"

#include "CommandGuard.h"

#include <QHeaderView>

#include <algorithm>
#include <cmath>

TZuvListView::TZuvListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    ConnectGuarded(header(), &QHeaderView::sectionClicked, this, &TZuvListView::ColClick);
}

void TZuvListView::SetColumnSortKind(int column, SortKind kind)
{
    // Columns up to this one that were never set are filled in as text, so m_kinds can be indexed
    // by any column up to it.
    while (m_kinds.size() <= column)
        m_kinds << skText;
    m_kinds[column] = kind;
}

int TZuvListView::CompareCells(const QString &a, const QString &b, SortKind kind)
{
    if (kind == skText)
        return a.compare(b, Qt::CaseInsensitive);
    // The cell's own value: an empty cell is 0.
    auto parse = [](const QString &cell, bool &ok) {
        const QString t = cell.trimmed();
        ok = true;
        return t.isEmpty() ? 0.0 : t.toDouble(&ok);
    };
    bool okA = false;
    bool okB = false;
    if (kind == skInteger) {
        const QString ta = a.trimmed();
        const QString tb = b.trimmed();
        const qlonglong va = ta.isEmpty() ? 0 : ta.toLongLong(&okA);
        const qlonglong vb = tb.isEmpty() ? 0 : tb.toLongLong(&okB);
        if (ta.isEmpty()) okA = true;
        if (tb.isEmpty()) okB = true;
        if (!okA || !okB)
            return 0;
        return va < vb ? -1 : (va > vb ? 1 : 0);
    }
    const double da = parse(a, okA);
    const double db = parse(b, okB);
    if (!okA || !okB)
        return 0;
    // Four decimals count.
    const qlonglong ra = std::llround(da * 10000.0);
    const qlonglong rb = std::llround(db * 10000.0);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

void TZuvListView::ColClick(int column)
{
    const SortKind kind = column < m_kinds.size() ? m_kinds.at(column) : skText;
    // m_ascending starts false, so the first click on any column ends ascending either way; a
    // second click on the same column flips it to descending.
    m_ascending = !m_ascending;
    m_sortColumn = column;
    if (m_sortColumn != m_lastColumn) {
        m_lastColumn = m_sortColumn;
        m_ascending = true;
    }
    QList<QTreeWidgetItem *> rows;
    // The rows are taken out to be sorted as a plain list and added back in order, while the
    // list's own sorting stays off.
    while (topLevelItemCount() > 0)
        rows << takeTopLevelItem(0);
    const int col = m_sortColumn;
    const bool asc = m_ascending;
    std::stable_sort(rows.begin(), rows.end(), [col, kind, asc](QTreeWidgetItem *x, QTreeWidgetItem *y) {
        int c = CompareCells(x->text(col), y->text(col), kind);
        if (c == 0)
            c = x->data(0, StateIndexRole).toInt() - y->data(0, StateIndexRole).toInt();
        return asc ? c < 0 : c > 0;
    });
    addTopLevelItems(rows);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(col, asc ? Qt::AscendingOrder : Qt::DescendingOrder);
}
