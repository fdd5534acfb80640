#pragma once
// The view of the HTML pages the program writes (statistics tables, validation and batch reports).
// A page holding tables is shown as a table view over its cells: the caption above, every column
// as wide as its widest text (texts that must not break never do), long tables scrolled, and only
// the rows in sight painted, so a table over the whole history shows at once. The head rows of a
// long table stay in sight above it, and the leading column of a table wider than the view (the
// issue) stays in sight at its left while the rest scrolls sideways. A page without a table goes
// to a rich-text browser. The page text itself is kept, for printing and for saving.

#include "HtmlGrid.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <memory>

class QLabel;
class QPagedPaintDevice;
class QStackedWidget;
class QTableView;
class QTextBrowser;

// The cells of a page's grid with their colours, weight and alignment.
class THtmlGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Rows is how many of the grid's first rows it shows; -1 all.
    void SetGrid(std::shared_ptr<const THtmlGrid> grid, int rows = -1);
    const THtmlGrid &Grid() const { return *m_grid; }
    std::shared_ptr<const THtmlGrid> SharedGrid() const { return m_grid; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const THtmlGrid> m_grid = std::make_shared<THtmlGrid>();
    int m_rows = 0;
};

class TPageView : public QWidget
{
    Q_OBJECT
public:
    explicit TPageView(QWidget *parent = nullptr);
    ~TPageView() override;

    // Shows the page; a busy cursor while it is read and sized.
    void SetHtml(const QString &html);
    void Clear();
    const QString &Html() const { return m_html; }
    // What the page says: the text of the browser, or the caption and the rows of the grid (cells
    // separated by tabs).
    QString PlainText() const;
    // True while the page is shown as a grid.
    bool GridShown() const;

    QTableView *Table() const { return m_table; }
    // The head rows of a long table, kept in sight above it while it scrolls (hidden without).
    QTableView *HeadTable() const { return m_headTable; }
    // The leading columns of a table wider than its view, over the table's left edge while the
    // rest scrolls sideways (hidden otherwise); FrozenHead the same over the head rows.
    QTableView *FrozenTable() const { return m_frozenTable; }
    QTableView *FrozenHead() const { return m_frozenHead; }
    // How many leading columns stay in sight: the first, with every column a cell of it spans
    // into (a closing row's caption over the issue and the draw); 0 when that is the whole table.
    int FrozenColumns() const { return m_frozenColumns; }
    QLabel *Caption() const { return m_head; }
    // Prints the page: a grid as it is shown, scaled to the paper's width, its head rows again at
    // the top of every sheet; a browser page as its document. False when the printer cannot be
    // painted on.
    bool Print(QPagedPaintDevice *printer);

    // As much room as a browser asks for, whichever view shows the page: the windows lay out the
    // same with a page, a grid or nothing in view.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    // Columns wider than this wrap their text unless the cell says "nowrap".
    static constexpr int kWrapWidth = 320;
    // Tables longer than this keep their head rows in sight.
    static constexpr int kHeadFromRows = 40;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every column as wide as its widest text, rows as high as their lines.
    void SizeCells();
    // Moves the head rows of a long table (its first rows whose cells are all bold or all
    // coloured, at most three) into the head view.
    void HoldHeadRows();
    // Gives the frozen views the leading columns of the table and of its head rows.
    void FreezeColumns();
    // The frozen views over the left edge of the table and the head, when the table scrolls
    // sideways and its frozen columns take at most two thirds of the view.
    void PlaceFrozen();

    QString m_html;
    QStackedWidget *m_stack;
    QTextBrowser *m_browser;
    QWidget *m_gridPage;
    QLabel *m_head;
    QLabel *m_tail;
    QTableView *m_table;
    THtmlGridModel *m_model;
    QWidget *m_headRow;
    QTableView *m_headTable;
    QWidget *m_headRoom; // beside the head view, as wide as the table's scroll bar
    THtmlGridModel *m_headModel;
    int m_heldRows = 0;
    QTableView *m_frozenTable;
    QTableView *m_frozenHead;
    int m_frozenColumns = 0;
};
