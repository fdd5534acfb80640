/*
 * Runs the list side of every condition-list window, with Lines as the one store of condition
 * lines. TCondLinesModel only reads Lines through a reference, so each command that edits Lines
 * must follow up with RefreshList (row count or selection changed) or Changed (text changed in
 * place). Buttons, list clicks and menu items all reach their commands through the guarded
 * routines. The descendant's LoadLine and BuildLine move one line between the editor and the list.
 * The three assistants are enabled only when FltWindowServices provides their service.
 * PreparedFilter builds and prepares a filter on all lines for the tolerance assistant.
 */
#include "frmSupFltBase.h"
#include "ui_frmFltBase.h"

#include "BusyCursor.h"
#include "CommandGuard.h"
#include "CondLineText.h"
#include "FileIO.h"
#include "FilterContext.h"
#include "dmLottery.h"
#include "FltWindowServices.h"
#include "HisCondGen.h"
#include "StrConv.h"
#include "TextCodec.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QAbstractListModel>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// What the assistants of a window without condition lines say.
const QString kNoCondition = QStringLiteral("对不起，当前过滤条件为空！");
} // namespace

// The lines of the window as list rows: row i is line i, read in place.
class TCondLinesModel : public QAbstractListModel
{
public:
    // Holds a reference, not a copy, so edits to Lines reach the view only through Reset or
    // Changed.
    TCondLinesModel(const QStringList &lines, QObject *parent)
        : QAbstractListModel(parent)
        , m_lines(lines)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat list: only the invisible root has rows.
        return parent.isValid() ? 0 : int(m_lines.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The row check covers a view asking for a row after Lines shrank but before Reset was
        // called.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_lines.size())
            return QVariant();
        return m_lines.at(index.row());
    }
    // Nothing happens between begin and end because Lines has already changed; the reset makes
    // views re-read the row count and drops their selection.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    // An empty range (first > last) emits nothing.
    void Changed(int first, int last)
    {
        if (first <= last)
            Q_EMIT dataChanged(index(first), index(last), {Qt::DisplayRole});
    }

private:
    const QStringList &m_lines;
};

namespace {

QAction *MenuItem(QMenu *menu, const QString &text, const char *name)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// Lays out the line list (stretch 3), the move buttons, the descendant's editor panel (stretch 4)
// and a bottom row of assistant buttons. It then builds both context menus and wires every
// command.
TfrmSupFltBase::TfrmSupFltBase(QWidget *parent)
    : TfrmFltBase(parent)
{
    QWidget *page = FilterPage();
    auto *body = new QHBoxLayout;
    static_cast<QVBoxLayout *>(page->layout())->addLayout(body, 1);

    auto *left = new QVBoxLayout;
    lblPosition = new QLabel(page);
    lblPosition->setObjectName(QStringLiteral("lblPosition"));
    lstFilter = new QListView(page);
    lstFilter->setObjectName(QStringLiteral("lstFilter"));
    lstFilter->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFilter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFilter->setUniformItemSizes(true); // constant row height: long lists lay out at once
    lstFilter->setContextMenuPolicy(Qt::CustomContextMenu);
    // The model is given Lines itself, so it sees every later assignment to Lines, such as the one
    // in SetWholeCondition.
    m_model = new TCondLinesModel(Lines, this);
    lstFilter->setModel(m_model);
    left->addWidget(lblPosition);
    left->addWidget(lstFilter, 1);
    body->addLayout(left, 3);

    auto *middle = new QVBoxLayout;
    btnAdd = NewButton(QStringLiteral("添加 =>"), "btnAdd", page);
    btnReplace = NewButton(QStringLiteral("替换 >= "), "btnReplace", page);
    btnDelete = NewButton(QStringLiteral("删除 <="), "btnDelete", page);
    btnDeleteAll = NewButton(QStringLiteral("全删 <<"), "btnDeleteAll", page);
    middle->addStretch(1);
    for (QPushButton *b : {btnAdd, btnReplace, btnDelete, btnDeleteAll})
        middle->addWidget(b);
    middle->addStretch(1);
    body->addLayout(middle);

    m_editor = new QWidget(page);
    m_editor->setObjectName(QStringLiteral("pnlEditor"));
    m_editorLayout = new QVBoxLayout(m_editor);
    m_editorLayout->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_editor, 4);

    auto *bottom = new QHBoxLayout;
    lblInfo = new QLabel(QStringLiteral("注：符合以上条件的投注将被滤除"), page);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    btnHisFlt = NewButton(QStringLiteral("过滤助手"), "btnHisFlt", page);
    SzcErrHelpBtn = NewButton(QStringLiteral("容错助手"), "SzcErrHelpBtn", page);
    btnBatFltAide = NewButton(QStringLiteral("▲批量过滤助手"), "btnBatFltAide", page);
    bottom->addWidget(lblInfo, 1);
    bottom->addWidget(btnHisFlt);
    bottom->addWidget(SzcErrHelpBtn);
    bottom->addWidget(btnBatFltAide);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(bottom);

    PopFilter = new QMenu(this);
    PopFilter->setObjectName(QStringLiteral("PopFilter"));
    QAction *selectAll = MenuItem(PopFilter, QStringLiteral("全条件选定"), "mniSelectAll");
    QAction *selectNone = MenuItem(PopFilter, QStringLiteral("全条件取消"), "mniSelectNone");
    PopFilter->addSeparator();
    QAction *toDelete = MenuItem(PopFilter, QStringLiteral("更换为滤除"), "mniToDelete");
    QAction *toKeep = MenuItem(PopFilter, QStringLiteral("更换为保留"), "mniToKeep");
    PopFilter->addSeparator();
    QAction *lastItem = MenuItem(PopFilter, QStringLiteral("上期指标"), "mniLastIssueItem");
    QAction *lastAll = MenuItem(PopFilter, QStringLiteral("上期全加"), "mniLastIssueAll");
    PopFilter->addSeparator();
    QAction *import = MenuItem(PopFilter, QStringLiteral("文本导入(慎用)"), "mniImportText");
    PopFilter->addSeparator();
    QAction *assistant = MenuItem(PopFilter, QStringLiteral("过滤助手"), "mniFltAssistant");
    QAction *tolerance = MenuItem(PopFilter, QStringLiteral("容错助手"), "mniErrAssistant");
    WireCommand(selectAll, [this] { SelectAllLines(true); });
    WireCommand(selectNone, [this] { SelectAllLines(false); });
    WireCommand(toDelete, [this] { SetPolarityOfSelected(QLatin1Char('D')); });
    WireCommand(toKeep, [this] { SetPolarityOfSelected(QLatin1Char('K')); });
    WireCommand(lastItem, [this] { AddLastIssueItem(); });
    WireCommand(lastAll, [this] { AddLastIssueAll(); });
    WireCommand(import, [this] { ImportText(); });
    // Going through click() keeps the menu item under the button's enabled state and runs whatever
    // the descendant connected to btnHisFlt.
    WireCommand(assistant, [this] { btnHisFlt->click(); });
    WireCommand(tolerance, [this] { RunToleranceAssistant(); });
    ConnectGuarded(lstFilter, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopFilter->popup(lstFilter->viewport()->mapToGlobal(at)); });

    popValidateResult = new QMenu(this);
    popValidateResult->setObjectName(QStringLiteral("popValidateResult"));
    WireCommand(MenuItem(popValidateResult, QStringLiteral("复制校验结果"), "mniCopyResult"), [this] { CopyValidateResult(); });
    WireCommand(MenuItem(popValidateResult, QStringLiteral("保存校验结果"), "mniSaveResult"), [this] { SaveValidateResult(); });
    WireCommand(MenuItem(popValidateResult, QStringLiteral("清除校验结果"), "mniClearResult"), [this] { ClearValidateResult(); });
    ui->lstFltValidate->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(ui->lstFltValidate, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        popValidateResult->popup(ui->lstFltValidate->viewport()->mapToGlobal(at));
    });

    connect(lstFilter, &QAbstractItemView::clicked, this, [this] { RunGuarded([this] { lstFilterClick(); }); });
    // A double-click deletes the selected lines, not just the clicked one.
    connect(lstFilter, &QAbstractItemView::doubleClicked, this, [this] { RunGuarded([this] { btnDeleteClick(); }); });
    // The selection model exists only once setModel has run above, so this connection must come
    // after it.
    ConnectGuarded(lstFilter->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        UpdatePosition();
        UpdateReplace();
    });
    Wire(btnAdd, &TfrmSupFltBase::btnAddClick);
    Wire(btnReplace, &TfrmSupFltBase::btnReplaceClick);
    Wire(btnDelete, &TfrmSupFltBase::btnDeleteClick);
    Wire(btnDeleteAll, &TfrmSupFltBase::btnDeleteAllClick);
    Wire(SzcErrHelpBtn, &TfrmSupFltBase::SzcErrHelpBtnClick);
    Wire(btnBatFltAide, &TfrmSupFltBase::btnBatFltAideClick);
    // Assistants whose service the program has not installed stay disabled.
    btnHisFlt->setEnabled(bool(FltWindowServices().pickRange));
    SzcErrHelpBtn->setEnabled(bool(FltWindowServices().errAssistant));
    btnBatFltAide->setEnabled(bool(FltWindowServices().sampleDialog));
    // Shows the starting state: "0/N" in the position label and Replace disabled.
    RefreshList(-1);
}

TfrmSupFltBase::~TfrmSupFltBase() = default;

QPushButton *TfrmSupFltBase::NewButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void TfrmSupFltBase::Wire(QAbstractButton *button, void (TfrmSupFltBase::*command)())
{
    // Calls through a pointer to member, so a virtual command still runs the descendant's
    // override.
    Wire(button, [this, command] { (this->*command)(); });
}

void TfrmSupFltBase::Wire(QAbstractButton *button, std::function<void()> command)
{
    // Every click runs the command through RunGuarded.
    connect(button, &QAbstractButton::clicked, this, [command = std::move(command)] { RunGuarded(command); });
}

QString TfrmSupFltBase::GetWholeCondition()
{
    return TextCodec::JoinLinesCrLf(Lines);
}

void TfrmSupFltBase::SetWholeCondition(const QString &text)
{
    // DecodeLines turns a one-line form back into lines before they replace Lines; RefreshList(-1)
    // leaves no line selected.
    Lines = ConditionLines(TSupFilter::DecodeLines(text));
    RefreshList(-1);
}

void TfrmSupFltBase::ImportText()
{
    // The filter is written in "description|pattern" form.
    const QString file = SelectOpenFile(QStringLiteral("文本文件(*.Txt)|*.Txt"), AppSession().WorkFiles[wfUserDir]);
    if (file.isEmpty())
        return;
    QStringList read;
    {
        // The busy cursor covers only the file read and is restored before the list refreshes.
        TBusyCursor busy;
        read = TextCodec::SplitLines(FileIO::ReadText(file));
    }
    // Read lines are appended as they are, with no check that they parse and no de-duplication.
    Lines += read;
    RefreshList(-1);
}

void TfrmSupFltBase::AddLastIssueItem()
{
    TShareFunc::ShowInfo(QStringLiteral("该过滤条件不支持该操作!"));
    // After the message, the throw unwinds out of the command, so nothing after the call in the
    // caller runs.
    throw EAbort();
}

void TfrmSupFltBase::AddLastIssueAll()
{
    TShareFunc::ShowInfo(QStringLiteral("该过滤条件不支持该操作!"));
    throw EAbort();
}

// The four generators leave their output argument untouched, so the caller gets back whatever it
// passed in.
void TfrmSupFltBase::GenByHitCount(const QString &, const QString &, QString &) {}
void TfrmSupFltBase::GenByGroupCount(const QString &, int, int, QString &) {}
void TfrmSupFltBase::GenByType(const QString &, const QString &, const QString &, QString &) {}
void TfrmSupFltBase::GenByPosition(const QString &, const QString &, const QString &, QString &) {}

void TfrmSupFltBase::RefreshList(int index)
{
    // The reset drops the selection, so the wanted row is selected only afterwards. For example,
    // index 5 on a 3-line list selects nothing.
    m_model->Reset();
    if (index >= 0 && index < Lines.size())
        SelectRows({index});
    UpdatePosition();
    UpdateReplace();
}

// If the current row is selected, it wins; otherwise the lowest selected row does. For example,
// with rows 2, 5 and 7 selected and row 4 current but unselected, the result is 2.
int TfrmSupFltBase::SelectedIndex() const
{
    const QItemSelectionModel *sel = lstFilter->selectionModel();
    const QModelIndex current = sel->currentIndex();
    if (current.isValid() && sel->isSelected(current))
        return current.row();
    const QModelIndexList rows = sel->selectedRows();
    if (rows.isEmpty())
        return -1;
    return std::min_element(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
               return a.row() < b.row();
           })->row();
}

QList<int> TfrmSupFltBase::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : lstFilter->selectionModel()->selectedRows())
        rows << i.row();
    // The selection model lists rows in the order they were selected, so they are sorted here;
    // btnDeleteClick relies on ascending order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmSupFltBase::SelectRows(const QList<int> &rows)
{
    QItemSelectionModel *sel = lstFilter->selectionModel();
    QItemSelection selection;
    for (int r : rows)
        if (r >= 0 && r < Lines.size())
            selection.select(m_model->index(r), m_model->index(r));
    // ClearAndSelect replaces any earlier selection, and out-of-range rows are dropped above.
    // NoUpdate moves the current row without altering the selection just made.
    sel->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.isEmpty() && rows.first() >= 0 && rows.first() < Lines.size()) {
        sel->setCurrentIndex(m_model->index(rows.first()), QItemSelectionModel::NoUpdate);
        lstFilter->scrollTo(m_model->index(rows.first()));
    }
}

QString TfrmSupFltBase::GetCurrentLine()
{
    const int i = SelectedIndex();
    // With nothing selected this calls BuildLine, which may warn and return "".
    return i >= 0 ? Lines.at(i) : BuildLine();
}

void TfrmSupFltBase::UpdatePosition()
{
    // SelectedIndex is -1 with no selection, so the label then reads 0/N.
    const QString text = QStringLiteral("当前序号/总数：%1/%2").arg(SelectedIndex() + 1).arg(Lines.size());
    lblPosition->setText(text);
    lstFilter->setToolTip(text);
}

void TfrmSupFltBase::UpdateReplace()
{
    btnReplace->setEnabled(SelectedIndex() >= 0);
}

void TfrmSupFltBase::lstFilterClick()
{
    UpdateReplace();
    UpdatePosition();
    const int i = SelectedIndex();
    // Loads the selected line into the editor controls so Replace can change it.
    if (i >= 0)
        LoadLine(Lines.at(i));
}

void TfrmSupFltBase::btnAddClick()
{
    const QString line = BuildLine();
    // The descendant has already warned; only the Replace button's state is refreshed.
    if (line.isEmpty()) {
        UpdateReplace();
        return;
    }
    // The duplicate check is on exact text; answering anything but Yes adds nothing.
    if (Lines.contains(line) &&
        TShareFunc::Ask(QStringLiteral("该过滤条件已经存在，确实需要再次添加?"), MB_YESNO) != IDYES)
        return;
    Lines << line;
    // Selects the new last row so the position label shows it.
    RefreshList(int(Lines.size()) - 1);
}

void TfrmSupFltBase::btnReplaceClick()
{
    const QString line = BuildLine();
    if (line.isEmpty())
        return;
    const int i = SelectedIndex();
    // With no selected line, Replace behaves like Add, except that it does not ask about
    // duplicates.
    if (i < 0) {
        Lines << line;
        RefreshList(int(Lines.size()) - 1);
        return;
    }
    Lines[i] = line;
    // The row count is unchanged, so a dataChanged for that one row keeps the selection.
    m_model->Changed(i, i);
}

void TfrmSupFltBase::btnDeleteClick()
{
    const int old = SelectedIndex();
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // Removing from the highest row down keeps the lower indexes valid; for example, rows 1 and 3
    // are removed as 3 and then 1.
    for (auto r = rows.crbegin(); r != rows.crend(); ++r)
        Lines.removeAt(*r);
    // The old index is kept if it still exists, else the last line is used. For example, with old
    // = 4 and rows 3 and 4 deleted from 5 lines, 3 lines remain and row 2 is selected. An emptied
    // list gives -1 and no selection; lstFilterClick then loads the newly selected line.
    RefreshList(old < Lines.size() ? old : int(Lines.size()) - 1);
    lstFilterClick();
}

void TfrmSupFltBase::btnDeleteAllClick()
{
    Lines.clear();
    RefreshList(-1);
}

void TfrmSupFltBase::SelectAllLines(bool on)
{
    if (on)
        lstFilter->selectAll();
    else
        lstFilter->clearSelection();
}

void TfrmSupFltBase::SetPolarityOfSelected(QChar letter)
{
    const QList<int> rows = SelectedRows();
    for (int r : rows) {
        QString &line = Lines[r];
        // Lines starting with any other character keep their text.
        if (line.startsWith(QLatin1Char('K')) || line.startsWith(QLatin1Char('D')))
            line[0] = letter;
    }
    // The repaint covers the span from the first to the last selected row, including unselected
    // rows in between.
    if (!rows.isEmpty())
        m_model->Changed(rows.first(), rows.last());
}

void TfrmSupFltBase::SelectEntry(QComboBox *box, const QString &text)
{
    // findText returns -1 when no entry matches, which leaves the box with no current entry.
    box->setCurrentIndex(box->findText(text));
}

void TfrmSupFltBase::SelectRange(QComboBox *min, QComboBox *max, const QString &text, char16_t sep)
{
    const std::optional<CondLineText::TRangeText> r = CondLineText::SplitRange(text, sep);
    // A text without the separator in place changes neither box.
    if (!r)
        return;
    SelectEntry(min, r->min);
    SelectEntry(max, r->max);
}

std::unique_ptr<TFilter> TfrmSupFltBase::PreparedFilter()
{
    // With no lines there is nothing to prepare, so the user is told and no filter is built.
    if (Lines.isEmpty()) {
        TShareFunc::ShowWarning(kNoCondition);
        return nullptr;
    }
    std::unique_ptr<TFilter> f = CreateFilter();
    if (!f)
        return nullptr;
    // The condition is set before PrepareFresh, which prepares the filter on these lines against
    // the current lottery context.
    f->Condition = GetWholeCondition();
    if (!f->PrepareFresh(CurrentFilterContext(AppSession(), dmLottery))) {
        // A filter short of draws says so itself; a line that does not read is said here.
        if (const auto *lines = dynamic_cast<const TSupFilter *>(f.get()); lines && lines->UnreadLine() >= 0)
            TShareFunc::ShowWarning(QStringLiteral("对不起，过滤条件未设置或设置错误!"));
        return nullptr;
    }
    return f;
}

void TfrmSupFltBase::RunToleranceAssistant()
{
    SzcErrHelpBtnClick();
}

void TfrmSupFltBase::SzcErrHelpBtnClick()
{
    const auto &assistant = FltWindowServices().errAssistant;
    if (!assistant)
        return;
    std::unique_ptr<TFilter> f = PreparedFilter();
    if (!f)
        return;
    // The assistant gets the prepared filter and its name; the range it returns is "min-max".
    const QString range = assistant(*f, f->Name, 0);
    // Cancelled: no range, and the boxes keep what they hold.
    const std::optional<CondLineText::TRangeText> r = CondLineText::SplitRange(range, CondLineText::kDash, int(range.size()));
    if (!r)
        return;
    // A side that is not a number keeps the box's value. For example, "2-x" sets edtCanErr1 to 2
    // and leaves edtCanErr2 unchanged.
    ui->edtCanErr1->setValue(TryStrToInt(r->min).value_or(ui->edtCanErr1->value()));
    ui->edtCanErr2->setValue(TryStrToInt(r->max).value_or(ui->edtCanErr2->value()));
}

QString TfrmSupFltBase::RunLines(const QString &Draw, int Count, int ItemCount)
{
    QStringList lines;
    // Each mask from HisCondGen::RunMasks yields one line through GenByHitCount. If GenByHitCount
    // leaves its output empty, as in this base, an empty entry is still added.
    for (const QString &mask : HisCondGen::RunMasks(ItemCount, Count)) {
        QString one;
        GenByHitCount(Draw, mask, one);
        lines << one;
    }
    // Joined without a trailing CR LF, unlike GetWholeCondition.
    return lines.join(QStringLiteral("\r\n"));
}

QString TfrmSupFltBase::RunFilterAssistant()
{
    const QString condition = GetAssistantCondition();
    const auto &pick = FltWindowServices().pickRange;
    if (condition.isEmpty() || !pick)
        return QString();
    // The assistant receives the window title, the condition and the help context stored on
    // btnHelp.
    return pick(windowTitle(), condition, ui->btnHelp->property("helpContext").toInt());
}

void TfrmSupFltBase::btnBatFltAideClick()
{
    if (Lines.isEmpty()) {
        TShareFunc::ShowWarning(kNoCondition);
        return;
    }
    const auto &dialog = FltWindowServices().sampleDialog;
    if (!dialog)
        return;
    TBatFltSet sample;
    // A false return means the sample dialog was cancelled, and nothing changes.
    if (!dialog(sample))
        return;
    std::unique_ptr<TFilter> f = CreateFilter();
    if (!f)
        return;
    int n = 0;
    {
        TBusyCursor busy;
        n = f->BatchFit(Lines, sample, CurrentFilterContext(AppSession(), dmLottery));
    }
    // n counts the lines whose values were updated; zero or less leaves the list alone and shows
    // no message.
    if (n <= 0)
        return;
    // Re-reads Lines and selects the first line.
    RefreshList(0);
    TShareFunc::ShowInfo(QStringLiteral("批量过滤助手完成，本次成功更新 %1 条过滤条件的参数值！").arg(n));
}

void TfrmSupFltBase::CopyValidateResult()
{
    QStringList rows;
    for (int i = 0; i < ui->lstFltValidate->count(); ++i)
        rows << ui->lstFltValidate->item(i)->text();
    // Copies every row of the validation list, each followed by CR LF.
    QGuiApplication::clipboard()->setText(TextCodec::JoinLinesCrLf(rows));
}

void TfrmSupFltBase::SaveValidateResult()
{
    const QString file = SelectSaveFile(QStringLiteral("文本文件(*.txt)|*.txt"), AppSession().WorkFiles[wfUserDir],
                                        windowTitle() + QStringLiteral("校验结果"), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    QStringList rows;
    for (int i = 0; i < ui->lstFltValidate->count(); ++i)
        rows << ui->lstFltValidate->item(i)->text();
    // Written in GBK, with the same layout as the clipboard copy.
    FileIO::WriteTextGbk(file, TextCodec::JoinLinesCrLf(rows));
}

void TfrmSupFltBase::ClearValidateResult()
{
    ui->lstFltValidate->clear();
}
