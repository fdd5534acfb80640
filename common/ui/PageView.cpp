/*
 * TPageView shows an HTML page in a QTextBrowser. When ParseHtmlGrid finds tables with cells, it
 * shows the page instead as a grid in a table view, backed by THtmlGridModel over a shared
 * THtmlGrid. For a grid, SetHtml runs SizeCells, HoldHeadRows, FreezeColumns and PlaceFrozen in
 * that order: the head and frozen views copy the sizes SizeCells sets, and FreezeColumns depends
 * on the rows HoldHeadRows held. Head rows are hidden in the table and shown in a separate table
 * above it that never scrolls by itself. The leading columns are overlaid by frozen views that
 * share the models and have their scroll bars linked. Print paints the grid itself and repeats the
 * head rows on every sheet.
 */
#include "PageView.h"

#include "BusyCursor.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room around a cell's text: the delegate's margins and the grid line.
constexpr int kCellPadX = 10;
constexpr int kCellPadY = 6;
// The most head rows a long table holds in sight.
constexpr int kMostHeadRows = 3;

// The table of a page: a cell it scrolls to (the keyboard's current cell) comes out from under
// the frozen columns over its left edge.
class TPageTable : public QTableView
{
public:
    using QTableView::QTableView;

    // The table scrolls a current cell out from under this view while it is visible.
    const QWidget *Frozen = nullptr; // over the viewport's left edge while shown
    int FrozenColumns = 0;

    // Example: the frozen view is 120 pixels wide and a cell ends up at x = 80 after the normal
    // scroll. That leaves 40 pixels covered, so the bar moves back 40 and the cell starts at 120.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override
    {
        QTableView::scrollTo(index, hint);
        if (!Frozen || Frozen->isHidden() || !index.isValid() || index.column() < FrozenColumns)
            return;
        const int covered = Frozen->width() - visualRect(index).left();
        if (covered > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
    }
};

// Each colour name is parsed once and kept, including names that give an invalid colour; for
// those, data returns no colour.
QColor ColorOf(const QString &name)
{
    static QHash<QString, QColor> known;
    auto it = known.constFind(name);
    if (it == known.constEnd())
        it = known.insert(name, QColor::fromString(name));
    return *it;
}

} // namespace

// --- THtmlGridModel ---

void THtmlGridModel::SetGrid(std::shared_ptr<const THtmlGrid> grid, int rows)
{
    beginResetModel();
    // A null grid is replaced by an empty one, so m_grid is never null; columnCount and data use
    // it without a check.
    m_grid = grid ? std::move(grid) : std::make_shared<THtmlGrid>();
    // A negative rows shows every row of the grid. A smaller count caps the model, which is how
    // the head model shows only the held rows.
    m_rows = rows < 0 ? m_grid->Rows : std::min(rows, m_grid->Rows);
    endResetModel();
}

int THtmlGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int THtmlGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid->Columns;
}

QVariant THtmlGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const THtmlGridCell *cell = m_grid->At(index.row(), index.column());
    // At can return a cell that starts at another position (a span). Only the cell's own top-left
    // index gets data; the positions it covers come back empty.
    if (!cell || cell->Row != index.row() || cell->Column != index.column())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cell->Text;
    case Qt::BackgroundRole:
        if (!cell->Background.isEmpty())
            if (const QColor c = ColorOf(cell->Background); c.isValid())
                return c;
        return QVariant();
    case Qt::ForegroundRole:
        if (!cell->Color.isEmpty())
            if (const QColor c = ColorOf(cell->Color); c.isValid())
                return c;
        return QVariant();
    case Qt::FontRole:
        if (cell->Bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::TextAlignmentRole: {
        // Align "c" centres the text and "r" aligns it right; anything else is left. Cells
        // spanning one or two rows are centred vertically.
        const Qt::Alignment h = cell->Align == 'c' ? Qt::AlignHCenter : cell->Align == 'r' ? Qt::AlignRight : Qt::AlignLeft;
        // A cell over many rows (a report's bet) stands at its top, where its rows begin.
        return QVariant::fromValue(h | (cell->RowSpan > 2 ? Qt::AlignTop : Qt::AlignVCenter));
    }
    default:
        return QVariant();
    }
}

// --- TPageView ---

TPageView::TPageView(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_browser(new QTextBrowser)
    , m_gridPage(new QWidget)
    , m_head(new QLabel)
    , m_tail(new QLabel)
    , m_table(new TPageTable)
    , m_model(new THtmlGridModel(this))
    , m_headRow(new QWidget)
    , m_headTable(new QTableView)
    , m_headRoom(new QWidget)
    , m_headModel(new THtmlGridModel(this))
    , m_frozenTable(new QTableView(m_table))
    , m_frozenHead(new QTableView(m_headTable))
{
    // The frozen views were created as children of the body and head tables, so they are drawn
    // over them.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_stack);

    m_browser->setObjectName(QStringLiteral("pageBrowser"));
    m_table->setObjectName(QStringLiteral("pageTable"));
    m_head->setObjectName(QStringLiteral("pageCaption"));
    m_tail->setObjectName(QStringLiteral("pageTail"));
    for (QLabel *label : {m_head, m_tail}) {
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setContentsMargins(0, 2, 0, 2);
    }
    m_headTable->setObjectName(QStringLiteral("pageHead"));
    m_frozenTable->setObjectName(QStringLiteral("pageFrozen"));
    m_frozenHead->setObjectName(QStringLiteral("pageFrozenHead"));
    m_table->setModel(m_model);
    m_headTable->setModel(m_headModel);
    m_frozenTable->setModel(m_model);
    m_frozenHead->setModel(m_headModel);
    // The four views behave the same way: sections are sized only by code, no headers are shown,
    // and scrolling is per pixel, so a frozen view's scroll value matches its table's pixel for
    // pixel.
    for (QTableView *table : {m_table, m_headTable, m_frozenTable, m_frozenHead}) {
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(true);
        table->setTextElideMode(Qt::ElideNone);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->horizontalHeader()->setMinimumSectionSize(8);
        table->verticalHeader()->setMinimumSectionSize(8);
        table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    // The head rows move sideways with the table and never scroll of their own.
    m_headTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_headTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_headTable->setFocusPolicy(Qt::NoFocus);
    m_headTable->setSelectionMode(QAbstractItemView::NoSelection);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_headTable->horizontalScrollBar(),
            &QScrollBar::setValue);
    // The frozen columns lie over the left edge of the table and of the head, drawn by views of
    // their own on the same cells: they move up and down with the table, never sideways.
    for (QTableView *frozen : {m_frozenTable, m_frozenHead}) {
        frozen->setFrameShape(QFrame::NoFrame);
        frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen->setFocusPolicy(Qt::NoFocus);
        frozen->hide();
    }
    // The table's viewport goes under the frozen view so that the overlay stays on top.
    m_table->viewport()->stackUnder(m_frozenTable);
    m_headTable->viewport()->stackUnder(m_frozenHead);
    // The body and its frozen columns share one selection, so a selected row is highlighted across
    // both.
    m_frozenTable->setSelectionModel(m_table->selectionModel());
    m_frozenHead->setSelectionMode(QAbstractItemView::NoSelection);
    // The two vertical bars follow each other. setValue emits only when the value changes, so the
    // link does not loop.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, m_frozenTable->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_frozenTable->verticalScrollBar(), &QScrollBar::valueChanged, m_table->verticalScrollBar(),
            &QScrollBar::setValue);
    // A change of range, from new column widths or a new viewport width, decides again whether the
    // frozen columns are shown.
    connect(m_table->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { PlaceFrozen(); });
    m_table->viewport()->installEventFilter(this);
    static_cast<TPageTable *>(m_table)->Frozen = m_frozenTable;
    auto *headLayout = new QHBoxLayout(m_headRow);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->setSpacing(0);
    headLayout->addWidget(m_headTable, 1);
    // HoldHeadRows gives m_headRoom the width of the table's scroll bar, so the head's columns
    // line up with the body's.
    headLayout->addWidget(m_headRoom);
    m_headRow->hide();

    auto *gridLayout = new QVBoxLayout(m_gridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(m_head);
    gridLayout->addWidget(m_headRow);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(m_table, 1);
    gridLayout->addWidget(m_tail);

    // The browser is added first and is the current page until a grid is shown.
    m_stack->addWidget(m_browser);
    m_stack->addWidget(m_gridPage);
}

TPageView::~TPageView() = default;

// Both size hints come from the browser, whichever page is current.
QSize TPageView::sizeHint() const
{
    return m_browser->sizeHint();
}

QSize TPageView::minimumSizeHint() const
{
    return m_browser->minimumSizeHint();
}

bool TPageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        PlaceFrozen();
    return QWidget::eventFilter(watched, event);
}

void TPageView::Clear()
{
    m_html.clear();
    m_model->SetGrid(nullptr);
    m_headModel->SetGrid(nullptr);
    m_heldRows = 0;
    m_headRow->hide();
    m_frozenColumns = 0;
    PlaceFrozen();
    m_browser->clear();
    m_stack->setCurrentWidget(m_browser);
}

void TPageView::SetHtml(const QString &html)
{
    TBusyCursor busy;
    m_html = html;
    auto grid = std::make_shared<THtmlGrid>(ParseHtmlGrid(html));
    // A page without table cells goes to the browser unchanged. Emptying the grid state and
    // calling PlaceFrozen with no frozen columns hides both overlays.
    if (grid->Tables == 0 || grid->Cells.empty()) {
        m_model->SetGrid(nullptr);
        m_headModel->SetGrid(nullptr);
        m_heldRows = 0;
        m_headRow->hide();
        m_frozenColumns = 0;
        PlaceFrozen();
        m_browser->setHtml(html);
        m_stack->setCurrentWidget(m_browser);
        return;
    }
    m_browser->clear();
    m_head->setText(grid->Head);
    // The caption and tail are shown only when they contain visible text, not just markup.
    m_head->setVisible(!HtmlFragmentText(grid->Head).isEmpty());
    m_tail->setText(grid->Tail);
    m_tail->setVisible(!HtmlFragmentText(grid->Tail).isEmpty());
    // Head and Tail are read before the grid is moved into the model.
    m_model->SetGrid(std::move(grid));
    SizeCells();
    HoldHeadRows();
    FreezeColumns();
    m_table->scrollToTop();
    m_stack->setCurrentWidget(m_gridPage);
    // PlaceFrozen runs after the grid page is current, so it sees the table's real viewport.
    PlaceFrozen();
}

bool TPageView::GridShown() const
{
    return m_stack->currentWidget() == m_gridPage;
}

QString TPageView::PlainText() const
{
    return GridShown() ? m_model->Grid().PlainText() : m_browser->toPlainText();
}

void TPageView::SizeCells()
{
    const THtmlGrid &grid = m_model->Grid();
    QFont boldFont = m_table->font();
    boldFont.setBold(true);
    const QFontMetrics plain(m_table->font());
    const QFontMetrics bold(boldFont);
    const int lineHeight = plain.lineSpacing();
    const int rowHeight = lineHeight + kCellPadY;

    // The widest line of each text, measured once per distinct text and weight.
    QHash<QString, int> plainWidths;
    QHash<QString, int> boldWidths;
    const auto textWidth = [&](const THtmlGridCell &cell) {
        QHash<QString, int> &cache = cell.Bold ? boldWidths : plainWidths;
        auto it = cache.constFind(cell.Text);
        if (it != cache.constEnd())
            return *it;
        const QFontMetrics &fm = cell.Bold ? bold : plain;
        int widest = 0;
        for (QStringView line : QStringView(cell.Text).split(u'\n'))
            widest = std::max(widest, fm.horizontalAdvance(line.toString()));
        // Example: "ab\nlonger" measures as the width of "longer" plus kCellPadX.
        return *cache.insert(cell.Text, widest + kCellPadX);
    };
    // How wide a cell wants to be: all of its text, up to the wrap width when it may wrap.
    const auto wanted = [&](const THtmlGridCell &cell) {
        const int full = textWidth(cell);
        // A cell that may wrap asks for no more than the larger of kWrapWidth and its own Width,
        // and never for more than its full text.
        return cell.NoWrap ? full : std::min(full, std::max(kWrapWidth, cell.Width));
    };

    std::vector<int> widths(size_t(grid.Columns), 0);
    // Single-column cells set the column widths first, so spanning cells only add whatever is
    // still missing.
    for (const THtmlGridCell &cell : grid.Cells)
        if (cell.ColumnSpan == 1)
            widths[size_t(cell.Column)] = std::max(widths[size_t(cell.Column)], wanted(cell));
    // A spanning cell widens the last of its columns when they are together too narrow.
    for (const THtmlGridCell &cell : grid.Cells) {
        if (cell.ColumnSpan == 1 || cell.Across)
            continue;
        int together = 0;
        for (int c = cell.Column; c < cell.Column + cell.ColumnSpan; ++c)
            together += widths[size_t(c)];
        const int need = wanted(cell);
        if (together < need)
            widths[size_t(cell.Column + cell.ColumnSpan - 1)] += need - together;
    }
    for (int &w : widths)
        w = std::max(w, 16);

    // Rows hold their lines; a text wider than its columns wraps onto more.
    std::vector<int> heights(size_t(grid.Rows), rowHeight);
    for (const THtmlGridCell &cell : grid.Cells) {
        int room = 0;
        for (int c = cell.Column; c < cell.Column + cell.ColumnSpan; ++c)
            room += widths[size_t(c)];
        const int lines = int(cell.Text.count(u'\n')) + 1;
        int height = lines * lineHeight + kCellPadY;
        // Only a cell whose text is wider than its room is measured with word wrap, at the room
        // minus the padding.
        if (textWidth(cell) > room) {
            const QFontMetrics &fm = cell.Bold ? bold : plain;
            height = fm.boundingRect(QRect(0, 0, std::max(1, room - kCellPadX), 100000), Qt::TextWordWrap, cell.Text)
                         .height() + kCellPadY;
        }
        if (height <= rowHeight)
            continue;
        // A cell over several rows shares its height out to its last row.
        int spanned = 0;
        // Example: a cell spanning three rows of 22 needs 100, so its last row becomes max(22, 100
        // − 44) = 56.
        for (int r = cell.Row; r < cell.Row + cell.RowSpan - 1; ++r)
            spanned += heights[size_t(r)];
        int &last = heights[size_t(cell.Row + cell.RowSpan - 1)];
        last = std::max(last, height - spanned);
    }

    // Spans left from the previous page are cleared before this grid's spans are set.
    m_table->clearSpans();
    QHeaderView *columns = m_table->horizontalHeader();
    QHeaderView *rows = m_table->verticalHeader();
    // The default size covers most rows; only rows with a different height are resized.
    rows->setDefaultSectionSize(rowHeight);
    for (int c = 0; c < grid.Columns; ++c)
        columns->resizeSection(c, widths[size_t(c)]);
    for (int r = 0; r < grid.Rows; ++r)
        if (heights[size_t(r)] != rowHeight)
            rows->resizeSection(r, heights[size_t(r)]);
    for (const THtmlGridCell &cell : grid.Cells)
        if (cell.RowSpan > 1 || cell.ColumnSpan > 1)
            m_table->setSpan(cell.Row, cell.Column, cell.RowSpan, cell.ColumnSpan);
}

void TPageView::HoldHeadRows()
{
    // The rows held before come back into the table.
    for (int r = 0; r < m_heldRows; ++r)
        m_table->setRowHidden(r, false);
    m_heldRows = 0;
    const THtmlGrid &grid = m_model->Grid();
    // A row reads like a head when it has at least one cell and no Across cell, and its cells are
    // either all bold or all filled with a background.
    const auto headLike = [&grid](int row) {
        bool bold = true;
        bool coloured = true;
        bool any = false;
        for (int c = 0; c < grid.Columns; ++c) {
            const THtmlGridCell *cell = grid.At(row, c);
            if (!cell)
                continue;
            if (cell->Across)
                return false;
            any = true;
            bold = bold && cell->Bold;
            coloured = coloured && !cell->Background.isEmpty();
        }
        return any && (bold || coloured);
    };
    int rows = 0;
    if (grid.Rows > kHeadFromRows)
        while (rows < kMostHeadRows && headLike(rows))
            ++rows;
    // A table whose every row reads like a head has none, nor has one whose head cells run on
    // below it.
    bool apart = true;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < grid.Columns; ++c)
            if (const THtmlGridCell *cell = grid.At(r, c); cell && cell->Row + cell->RowSpan > rows)
                apart = false;
    // With no head rows, or with a head cell reaching below the held rows, the whole table scrolls
    // as one.
    if (rows == 0 || headLike(rows) || !apart) {
        m_headModel->SetGrid(nullptr);
        m_headRow->hide();
        m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    // The head model shares the same grid, capped to the held rows. The rows are hidden in the
    // table rather than removed, so row indexes stay the same in both views.
    m_headModel->SetGrid(m_model->SharedGrid(), rows);
    m_headTable->clearSpans();
    for (int c = 0; c < grid.Columns; ++c)
        m_headTable->setColumnWidth(c, m_table->columnWidth(c));
    int height = 0;
    for (int r = 0; r < rows; ++r) {
        m_headTable->setRowHeight(r, m_table->rowHeight(r));
        height += m_table->rowHeight(r);
    }
    for (const THtmlGridCell &cell : grid.Cells) {
        // Cells are walked in order, stopping at the first cell that starts at or below the held
        // rows.
        if (cell.Row >= rows)
            break;
        if (cell.RowSpan > 1 || cell.ColumnSpan > 1)
            m_headTable->setSpan(cell.Row, cell.Column, cell.RowSpan, cell.ColumnSpan);
    }
    for (int r = 0; r < rows; ++r)
        m_table->setRowHidden(r, true);
    m_heldRows = rows;
    // The table always keeps its scroll bar, so the head beside the bar's room scrolls as far.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_headRoom->setFixedWidth(m_table->verticalScrollBar()->sizeHint().width());
    // The head table gets exactly the height of its rows plus its frame, so it never scrolls.
    m_headTable->setFixedHeight(height + 2 * m_headTable->frameWidth());
    // The head takes up the table's current sideways position, since the link only copies later
    // changes.
    m_headTable->horizontalScrollBar()->setValue(m_table->horizontalScrollBar()->value());
    m_headRow->show();
}

void TPageView::FreezeColumns()
{
    const THtmlGrid &grid = m_model->Grid();
    // The first column and every column a cell starting in them spans into; a caption across the
    // whole grid (text between tables) does not count.
    std::vector<int> reach(size_t(grid.Columns), 0);
    for (const THtmlGridCell &cell : grid.Cells)
        if (!cell.Across)
            reach[size_t(cell.Column)] = std::max(reach[size_t(cell.Column)], cell.Column + cell.ColumnSpan - 1);
    int last = 0;
    // Example: a cell in column 0 spanning to column 1 gives last = 1, and column 1's cells can
    // push it further. If the reach covers every column, or there is only one column, nothing is
    // frozen.
    for (int c = 0; c <= last && c < grid.Columns; ++c)
        last = std::max(last, reach[size_t(c)]);
    m_frozenColumns = grid.Columns > 1 && last + 1 < grid.Columns ? last + 1 : 0;
    // The table needs the count so that scrollTo leaves frozen columns alone.
    static_cast<TPageTable *>(m_table)->FrozenColumns = m_frozenColumns;
    if (m_frozenColumns == 0)
        return;

    // Each frozen view as its table: the same columns, rows, heights and spans.
    const auto follow = [&](QTableView *frozen, const QTableView *under, int fromRow, int toRow) {
        frozen->clearSpans();
        for (int c = 0; c < grid.Columns; ++c) {
            // Each frozen view shows only the frozen columns, at the table's widths.
            frozen->setColumnHidden(c, c >= m_frozenColumns);
            if (c < m_frozenColumns)
                frozen->setColumnWidth(c, under->columnWidth(c));
        }
        QHeaderView *rows = frozen->verticalHeader();
        const int standard = under->verticalHeader()->defaultSectionSize();
        rows->setDefaultSectionSize(standard);
        // The head rows held now, not those of the page before.
        for (int r = 0; r < std::min(toRow, kMostHeadRows); ++r)
            frozen->setRowHidden(r, r < fromRow);
        // Only rows whose height differs from the default are resized, as in SizeCells.
        for (int r = fromRow; r < toRow; ++r)
            if (const int height = under->rowHeight(r); height != standard)
                rows->resizeSection(r, height);
        for (const THtmlGridCell &cell : grid.Cells) {
            if (cell.Row >= toRow)
                break;
            // A span is copied only for cells in the frozen columns that reach fromRow or below,
            // so spans that lie wholly in the held rows stay out of the body view.
            if (cell.Column < m_frozenColumns && cell.Row + cell.RowSpan > fromRow && (cell.RowSpan > 1 || cell.ColumnSpan > 1))
                frozen->setSpan(cell.Row, cell.Column, cell.RowSpan, cell.ColumnSpan);
        }
    };
    follow(m_frozenTable, m_table, m_heldRows, grid.Rows);
    if (m_heldRows > 0)
        follow(m_frozenHead, m_headTable, 0, m_heldRows);
}

void TPageView::PlaceFrozen()
{
    int width = 0;
    for (int c = 0; c < m_frozenColumns; ++c)
        width += m_table->columnWidth(c);
    // They stay while they leave a third of the view to the columns that scroll: the issue and
    // the draw of a statistics page take about half the view its window opens with, more where
    // the screen's resolution makes the text larger.
    const QWidget *viewport = m_table->viewport();
    // Example: with a 600-pixel viewport, frozen columns up to 400 wide are shown and 450 are
    // hidden. They are also hidden when the table does not scroll sideways.
    const bool shown =
        m_frozenColumns > 0 && m_table->horizontalScrollBar()->maximum() > 0 && 3 * width <= 2 * viewport->width();
    if (shown) {
        const int frame = m_table->frameWidth();
        // The overlay sits inside the table's frame, as tall as the viewport, at the table's
        // current vertical position.
        m_frozenTable->setGeometry(frame, frame, width, viewport->height());
        m_frozenTable->verticalScrollBar()->setValue(m_table->verticalScrollBar()->value());
        const int headFrame = m_headTable->frameWidth();
        m_frozenHead->setGeometry(headFrame, headFrame, width, m_headTable->viewport()->height());
    }
    m_frozenTable->setVisible(shown);
    // The frozen head is shown only when head rows are held.
    m_frozenHead->setVisible(shown && m_heldRows > 0);
}

bool TPageView::Print(QPagedPaintDevice *printer)
{
    if (!GridShown()) {
        // The browser page prints through its document and always reports success.
        m_browser->document()->print(printer);
        return true;
    }
    TBusyCursor busy;
    const THtmlGrid &grid = m_model->Grid();
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Screen pixels onto the paper: the whole width of the table on the sheet, never larger than
    // on screen.
    std::vector<int> left(size_t(grid.Columns) + 1, 0);
    for (int c = 0; c < grid.Columns; ++c)
        left[size_t(c) + 1] = left[size_t(c)] + m_table->columnWidth(c);
    const QRect page = painter.viewport();
    const qreal toPaper = qreal(printer->logicalDpiX()) / qreal(std::max(1, logicalDpiX()));
    // Example: a 600 dpi printer over a 96 dpi screen gives toPaper 6.25. A 1000-pixel table on a
    // 4800-pixel page caps the scale at 4.8.
    const qreal scale = std::min(toPaper, qreal(page.width()) / qreal(std::max(1, left.back())));
    painter.scale(scale, scale);
    const qreal sheetHeight = qreal(page.height()) / scale;
    // Fonts in screen pixels, which the painter's scale takes onto the paper with the cells.
    QFont plain = m_table->font();
    // Fonts are set in screen pixels so that the painter's scale enlarges them along with the
    // cells.
    plain.setPixelSize(QFontInfo(m_table->font()).pixelSize());
    QFont bold = plain;
    bold.setBold(true);
    const int lineHeight = QFontMetrics(m_table->font()).lineSpacing();
    const QString caption = HtmlFragmentText(grid.Head);

    // Held rows are hidden in the table, and a hidden row's height is 0, so their heights come
    // from the head table.
    const auto rowHeight = [this](int r) { return r < m_heldRows ? m_headTable->rowHeight(r) : m_table->rowHeight(r); };
    // Draws the cells of rows From..To−1 from Y on; a cell that began above From is drawn from From.
    const auto drawRows = [&](int from, int to, qreal y) {
        std::vector<qreal> top(size_t(to - from) + 1, y);
        for (int r = from; r < to; ++r)
            top[size_t(r - from) + 1] = top[size_t(r - from)] + rowHeight(r);
        for (int r = from; r < to; ++r)
            for (int c = 0; c < grid.Columns; ++c) {
                const THtmlGridCell *cell = grid.At(r, c);
                // A cell is drawn only at its top-left position, or at the sheet's first row when
                // it began above it. Positions covered by a span are skipped.
                if (!cell || cell->Column != c || (cell->Row != r && r != from))
                    continue;
                // A span is cut at the last row of the sheet, and the next sheet draws the rest
                // from its own first row.
                const int last = std::min(cell->Row + cell->RowSpan, to);
                const QRectF box(left[size_t(c)], top[size_t(r - from)], left[size_t(c + cell->ColumnSpan)] - left[size_t(c)],
                                 top[size_t(last - from)] - top[size_t(r - from)]);
                const QModelIndex index = m_model->index(cell->Row, cell->Column);
                if (const QVariant fill = index.data(Qt::BackgroundRole); fill.isValid())
                    painter.fillRect(box, fill.value<QColor>());
                painter.setPen(QColor(0xC0, 0xC0, 0xC0));
                painter.drawRect(box);
                const QVariant colour = index.data(Qt::ForegroundRole);
                painter.setPen(colour.isValid() ? colour.value<QColor>() : QColor(Qt::black));
                painter.setFont(cell->Bold ? bold : plain);
                painter.drawText(box.adjusted(3, 1, -3, -1),
                                 int(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>()) | Qt::TextWordWrap,
                                 cell->Text);
            }
        return top.back();
    };

    qreal y = 0;
    if (!caption.isEmpty()) {
        painter.setFont(bold);
        painter.setPen(Qt::black);
        // The caption spans the page width in screen pixels and is drawn only on the first sheet.
        const QRectF box(0, 0, qreal(page.width()) / scale, lineHeight * (caption.count(u'\n') + 1) + 6);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
        y = box.height();
    }
    // The head rows on every sheet, then as many rows as the sheet holds (at least one).
    y = drawRows(0, m_heldRows, y);
    int r = m_heldRows;
    while (r < grid.Rows) {
        int end = r;
        qreal bottom = y;
        // A sheet takes rows while they fit below y, but always at least one, so a row taller than
        // a sheet is still printed.
        while (end < grid.Rows && (end == r || bottom + rowHeight(end) <= sheetHeight))
            bottom += rowHeight(end++);
        drawRows(r, end, y);
        r = end;
        if (r < grid.Rows) {
            if (!printer->newPage())
                return false;
            // On each further sheet, the head rows start at the top, with no caption.
            y = drawRows(0, m_heldRows, 0);
        }
    }
    return painter.end();
}
