/*
 * Edits a super-media filter condition in a dialog: a list of media rows, each with a check flag,
 * name, forecast, match range, tolerance range and operation, plus two optional range lines.
 * LoadCondition turns condition text or a names file into rows, moving leading E and S range lines
 * into the check boxes. While m_editing is set, the editor widgets write into every selected row.
 * GetCondition joins the E line, the S line and one line per row, with ';' after each. Rows can
 * also come from bet files, the database, draw history or an ini template, and can be saved back
 * to each. A second page collects .lsm files, adds one filter per file to FilterFactory and hands
 * the run to FltWindowServices().runFilter.
 */
#include "FltSupMtForm.h"
#include "ChosenBetFile.h"
#include "ui_FltSupMtForm.h"

#include "BusyCursor.h"
#include "ChipEditForm.h"
#include "CommandGuard.h"
#include "AppPath.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "Filter_SupMT.h"
#include "FltWindowServices.h"
#include "frmFltBase.h"
#include "InputForm.h"
#include "StrConv.h"
#include "VqmResult.h"
#include "ZcMedia.h"
#include "SelectModForm.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QTreeWidget>

#include <algorithm>
#include <exception>

namespace {

// Passed to FltWindowServices().showHelp by the help button.
constexpr int kHelpContext = 448;
// Columns of lvwMT: the check box, then the media line's fields after its flag.
constexpr int kName = 1;
constexpr int kForecast = 2;
constexpr int kMatch = 3;
constexpr int kTolerance = 4;
constexpr int kOperation = 5;
// Highest bound offered by the four range lists and allowed by StepRange. Each list holds 0 .. 13
// in order, so a list's index equals the bound it shows.
constexpr int kRangeTop = 13;

// File dialog filters are "caption|pattern" pairs; LoadFromFile appends a second pair after
// another '|'.
const QString kLsmFilter = QStringLiteral("超级媒体文件(*.lsm)|*.lsm");
const QString kFltFilter = QStringLiteral("过滤设置文件(*.flt)|*.flt");
const QString kBatchSection = QStringLiteral("过滤");
const QString kBatchKey = QStringLiteral("批量媒体过滤");
const QString kNoCondition = QStringLiteral("对不起，请先设置过滤条件！");
const QString kBadText = QStringLiteral("对不起，媒体名称和预测结果中不能含有“|”、“;”或换行符！");
const QString kCheckHead = QStringLiteral("超级媒体过滤条件设置错误！\r\n");
// ExportTemplate stores a row's match and tolerance texts as one template value joined by this,
// for example "3-5@_@1-6".
const QString kTemplateSeparator = QStringLiteral("@_@");

// Whether a line keeps its fields when it becomes a row and is written back: no ";" or line break
// (they would split the one-line condition) and nothing after the operation's "|" (a name or
// forecast holding "|" adds fields).
bool LineFitsRow(const QString &line)
{
    if (line.contains(u';') || line.contains(u'\r') || line.contains(u'\n'))
        return false;
    const QStringList fields = SupMediaFile::Fields(line);
    // A line with fewer than six fields passes; AddRow then leaves the missing columns empty,
    // because fields.value returns an empty text past the end.
    return fields.size() < 6 || (fields.size() == 6 && fields[5].isEmpty());
}

// "min-max" into its two texts; without "-" all of it is the minimum.
void SplitRange(const QString &range, QString &min, QString &max)
{
    // Only the first '-' splits: "3-5" gives "3" and "5", "7" gives "7" and "", "-4" gives "" and
    // "4", and "1-2-3" gives "1" and "2-3".
    const qsizetype dash = range.indexOf(u'-');
    min = dash < 0 ? range : range.left(dash);
    max = dash < 0 ? QString() : range.mid(dash + 1);
}

// The 64-bit count is capped at INT_MAX, and any std::exception counts as 0, so SortByBets puts
// forecasts that cannot be counted first.
int BetCountOrZero(const QString &forecast)
{
    try {
        return int(std::min<int64_t>(TVqmResult::BetCount(forecast, AppSession().Lottery), INT_MAX));
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

TfrmFltSupMt::TfrmFltSupMt(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::TfrmFltSupMt>())
{
    ui->setupUi(this);
    setWindowTitle(TSupMTFilter::FilterName());
    // Kept before any path is appended, so SetCaptionPath rebuilds the title from it rather than
    // adding a second path.
    m_baseCaption = windowTitle();
    resize(720, 520);
    ui->cbxMTName->addItems({QStringLiteral("彩民周刊"), QStringLiteral("足彩310"), QStringLiteral("足彩金手指"),
                             QStringLiteral("北京晚报"), QStringLiteral("球报球经"), QStringLiteral("体坛导报"),
                             QStringLiteral("中国体彩网"), QStringLiteral("体育时报"), QStringLiteral("羊城体育")});
    // No entry is chosen and the edit text is cleared, so the name box starts empty instead of
    // showing the first media name.
    ui->cbxMTName->setCurrentIndex(-1);
    ui->cbxMTName->setEditText(QString());
    // The step commands allow 0 .. 13, so the lists offer the same.
    for (QComboBox *list : {ui->cbxZJNumMin, ui->cbxZJNumMax, ui->cbxZJErrorMin, ui->cbxZJErrorMax})
        for (int k = 0; k <= kRangeTop; ++k)
            list->addItem(QString::number(k));
    // Starts with match 3-5 and tolerance 1-6. Because index equals value, index 3 shows "3".
    // These are set before WireEditors connects the lists, so no row is written.
    ui->cbxZJNumMin->setCurrentIndex(3);
    ui->cbxZJNumMax->setCurrentIndex(5);
    ui->cbxZJErrorMin->setCurrentIndex(1);
    ui->cbxZJErrorMax->setCurrentIndex(6);
    ui->lvwMT->setColumnWidth(0, 40);
    ui->lvwMT->setColumnWidth(kForecast, 220);

    BuildMenus();
    WireEditors();

    // Only a condition that passes CheckCondition clears Cancelled and closes the dialog. The
    // cancel buttons just reject, so RegisterSupMtWindow sees Cancelled unchanged.
    connect(ui->btnOK1, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (!CheckCondition())
                return;
            Cancelled = false;
            accept();
        });
    });
    connect(ui->btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
    // Enabled only when a help handler is set; the click handler checks again, since the service
    // may change after construction.
    ui->btnHelp1->setEnabled(bool(FltWindowServices().showHelp));
    ConnectGuarded(ui->btnHelp1, &QPushButton::clicked, this, [] {
        if (FltWindowServices().showHelp)
            FltWindowServices().showHelp(kHelpContext);
    });
    // The statistics link is enabled the same way and also checks its handler when activated.
    ui->lblHisStat->setEnabled(bool(FltWindowServices().showMediaStat));
    connect(ui->lblHisStat, &QLabel::linkActivated, this, [] {
        if (FltWindowServices().showMediaStat)
            RunGuarded(FltWindowServices().showMediaStat);
    });

    // Connects a button to a member command that runs inside RunGuarded, so every batch-page
    // command goes through the same wrapper.
    const auto wire = [this](QPushButton *button, void (TfrmFltSupMt::*command)()) {
        connect(button, &QPushButton::clicked, this, [this, command] { RunGuarded([this, command] { (this->*command)(); }); });
    };
    wire(ui->btnAddFile, &TfrmFltSupMt::AddFiles);
    // Deleting a QListWidgetItem removes it from its list, so this removes the selected files.
    ConnectGuarded(ui->btnDelFile, &QPushButton::clicked, this, [this] { qDeleteAll(ui->lstFltFiles->selectedItems()); });
    connect(ui->btnClearFile, &QPushButton::clicked, ui->lstFltFiles, &QListWidget::clear);
    wire(ui->btnFilter, &TfrmFltSupMt::RunBatchFilter);
    // Batch filtering needs the runFilter service; RunBatchFilter tests for it again before doing
    // anything.
    ui->btnFilter->setEnabled(bool(FltWindowServices().runFilter));
    ConnectGuarded(ui->chkPLMT, &QCheckBox::toggled, this, [this](bool on) {
        ui->edtPLMTMin->setEnabled(on);
        ui->edtPLMTMax->setEnabled(on);
    });
    // toggled fires only on a change, so the range edits get their starting state here rather than
    // from the check box.
    ui->edtPLMTMin->setEnabled(false);
    ui->edtPLMTMax->setEnabled(false);

    ConnectGuarded(ui->chkCanErr, &QCheckBox::toggled, this, &TfrmFltSupMt::UpdateToleranceBoxes);
    ConnectGuarded(ui->chkCanSupErr, &QCheckBox::toggled, this, &TfrmFltSupMt::UpdateToleranceBoxes);
    // Called once so the tolerance edits match the check boxes' current states before any toggle
    // happens.
    UpdateToleranceBoxes();

    // The status line counts all rows and checked rows. It is refreshed on insert, remove and
    // reset, and on itemChanged, which a check-box click emits.
    QAbstractItemModel *rows = ui->lvwMT->model();
    ConnectGuarded(rows, &QAbstractItemModel::rowsInserted, this, &TfrmFltSupMt::UpdateStatus);
    ConnectGuarded(rows, &QAbstractItemModel::rowsRemoved, this, &TfrmFltSupMt::UpdateStatus);
    ConnectGuarded(rows, &QAbstractItemModel::modelReset, this, &TfrmFltSupMt::UpdateStatus);
    ConnectGuarded(ui->lvwMT, &QTreeWidget::itemChanged, this, &TfrmFltSupMt::UpdateStatus);
    ConnectGuarded(ui->lvwMT, &QTreeWidget::itemSelectionChanged, this, &TfrmFltSupMt::ShowSelectedRow);
    // A double-click opens the bet editor on edtMT's text, which ShowSelectedRow has filled from
    // the selected row. A non-empty result then flows back through SetForecast.
    connect(ui->lvwMT, &QTreeWidget::itemDoubleClicked, this, [this] {
        RunGuarded([this] { SetForecast(EditBet(ui->edtMT->text())); });
    });
    // Shows zero counts before any row is loaded.
    UpdateStatus();
}

TfrmFltSupMt::~TfrmFltSupMt()
{
    // Runs in the destructor body, so it happens before members such as ui are destroyed.
    DetachChildSignals();
}

void TfrmFltSupMt::BuildMenus()
{
    // A menu item; an entry with a null name becomes a separator.
    struct TItem {
        const char *name;
        QString caption;
        std::function<void()> command;
    };
    const auto menuOf = [this](QWidget *owner, const std::vector<TItem> &items) {
        auto *menu = new QMenu(owner);
        for (const TItem &item : items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(item.caption);
            action->setObjectName(QString::fromLatin1(item.name));
            WireCommand(action, item.command);
        }
        return menu;
    };

    QMenu *operate = menuOf(this, {{"actAddMT", QStringLiteral("添加媒体"), [this] { AddMedia(); }},
                                   {"actDelSelMT", QStringLiteral("删除选中媒体"), [this] { DeleteSelected(); }},
                                   {"actDelAllMT", QStringLiteral("删除全部媒体"), [this] { DeleteAll(); }},
                                   {nullptr, {}, {}},
                                   {"actSelectAll", QStringLiteral("选择全部"), [this] { CheckAll(true); }},
                                   {"actClearSelect", QStringLiteral("清除选择"), [this] { CheckAll(false); }},
                                   {nullptr, {}, {}}});
    // Each range column gets a submenu of four step actions, named for example actMatchMinInc or
    // actToleranceMaxDec, so Action can find them by name.
    const std::pair<QString, int> ranges[] = {{QStringLiteral("匹配场数范围"), kMatch}, {QStringLiteral("容错场数范围"), kTolerance}};
    for (const auto &[caption, column] : ranges) {
        QMenu *sub = operate->addMenu(caption);
        const QString prefix = column == kMatch ? QStringLiteral("actMatch") : QStringLiteral("actTolerance");
        const std::tuple<const char *, QString, bool, int> items[] = {
            {"MinInc", QStringLiteral("下限加1"), false, 1},
            {"MinDec", QStringLiteral("下限减1"), false, -1},
            {"MaxInc", QStringLiteral("上限加1"), true, 1},
            {"MaxDec", QStringLiteral("上限减1"), true, -1}};
        for (const auto &[suffix, text, upper, step] : items) {
            QAction *action = sub->addAction(text);
            action->setObjectName(prefix + QString::fromLatin1(suffix));
            // The structured bindings are copied into init-captures, because C++17 lambdas cannot
            // capture structured bindings directly.
            WireCommand(action, [this, column = column, upper = upper, step = step] { StepRange(column, upper, step); });
        }
    }
    operate->addSeparator();
    // These three actions follow the range submenus after a separator, closing the operate menu.
    for (const TItem &item : std::vector<TItem>{
             {"actCheck", QStringLiteral("过滤条件验证"),
              [this] {
                  if (CheckCondition())
                      TShareFunc::ShowInfo(QStringLiteral("恭喜，您的超级媒体过滤条件设置有效（条件合法、无重复媒体）！"));
              }},
             {"actSortByBets", QStringLiteral("按投注大小排序"), [this] { SortByBets(); }},
             {"actSortByName", QStringLiteral("按媒体名称排序"), [this] { SortByName(); }}}) {
        QAction *action = operate->addAction(item.caption);
        action->setObjectName(QString::fromLatin1(item.name));
        WireCommand(action, item.command);
    }
    ui->btnOperate->setMenu(operate);
    // "操作" is also the list's context menu.
    ui->lvwMT->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates for a scroll area, so it is mapped from the
    // viewport to place the popup under the cursor.
    ConnectGuarded(ui->lvwMT, &QWidget::customContextMenuRequested, this,
            [this, operate](const QPoint &at) { operate->popup(ui->lvwMT->viewport()->mapToGlobal(at)); });

    ui->btnLoadMenu->setMenu(menuOf(this, {{"actLoadFile", QStringLiteral("从文件调出"), [this] { LoadFromFile(); }},
                                           {"actLoadDb", QStringLiteral("从数据库调出"), [this] { LoadFromDatabase(); }},
                                           {"actLoadHistory", QStringLiteral("调出历史开奖结果"), [this] { LoadDrawHistory(); }}}));
    ui->btnSaveMenu->setMenu(menuOf(this, {{"actSaveFile", QStringLiteral("保存到文件"), [this] { SaveToFile(); }},
                                           {"actSaveDb", QStringLiteral("保存到数据库"), [this] { SaveToDatabase(); }}}));
    ui->btnTemplate->setMenu(menuOf(this, {{"actApplyMod", QStringLiteral("应用过滤模板"), [this] { ApplyTemplate(); }},
                                           {"actExportMod", QStringLiteral("导出过滤模板"), [this] { ExportTemplate(); }},
                                           {"actImportMod", QStringLiteral("导入过滤模板"), [this] { ImportTemplate(); }}}));
    ui->btnListMenu->setMenu(menuOf(this, {{"actSaveList", QStringLiteral("保存条件"), [this] { SaveFileList(); }},
                                           {"actLoadList", QStringLiteral("导入条件"), [this] { LoadFileList(); }}}));
}

// Looks an action up by the object name BuildMenus gave it; returns null if no action has that
// name.
QAction *TfrmFltSupMt::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void TfrmFltSupMt::WireEditors()
{
    // A name with '|', ';' or a line break would break the row line. The box is put back to the
    // last good name with its signals blocked, so the restore does not re-enter this handler. Only
    // accepted text is remembered and written to the selected rows.
    ConnectGuarded(ui->cbxMTName, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (!IsLineText(text)) {
            const QSignalBlocker block(ui->cbxMTName);
            ui->cbxMTName->setEditText(m_lastName);
            TShareFunc::ShowWarning(kBadText);
            return;
        }
        m_lastName = text;
        WriteToSelected(kName, text);
    });
    // Each change of the forecast text is copied into every selected row's forecast column.
    ConnectGuarded(ui->edtMT, &QLineEdit::textChanged, this, [this](const QString &text) { WriteToSelected(kForecast, text); });
    const std::tuple<QComboBox *, int, bool> bounds[] = {{ui->cbxZJNumMin, kMatch, false},
                                                         {ui->cbxZJNumMax, kMatch, true},
                                                         {ui->cbxZJErrorMin, kTolerance, false},
                                                         {ui->cbxZJErrorMax, kTolerance, true}};
    for (const auto &[list, column, upper] : bounds) {
        // Index -1, set when ShowSelectedRow finds an unreadable bound, writes nothing. Any other
        // index is the bound's value, because index equals value.
        ConnectGuarded(list, &QComboBox::currentIndexChanged, this, [this, column = column, upper = upper](int index) {
            if (index >= 0)
                WriteBoundToSelected(column, upper, index);
        });
    }
    // A radio button's tool tip is the operation text. EditorLine writes it, and ShowSelectedRow
    // matches it back against the row.
    for (QRadioButton *button : {ui->rdbKeep, ui->rdbDelete}) {
        ConnectGuarded(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                WriteToSelected(kOperation, button->toolTip());
        });
    }
    // An empty result from the bet editor is ignored by SetForecast, leaving the forecast as it
    // was.
    connect(ui->btnResult, &QPushButton::clicked, this, [this] { RunGuarded([this] { SetForecast(EditBet(ui->edtMT->text())); }); });
    // The typed bet is trimmed and then checked by SetForecast; a cancelled input changes nothing.
    connect(ui->btnInput310, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            TfrmInput input(this);
            input.setWindowTitle(QStringLiteral("输入投注"));
            input.SetPrompt(QStringLiteral("请按数字格式输入一个复式投注结果，每个号码以空格隔开，例如：\r\n"
                                           "● 01 03 06 11 15 18\r\n● 01 03 06 11 15 16 26 32"));
            input.SetValue(QString());
            input.exec();
            if (!input.Cancelled())
                SetForecast(input.GetValue().trimmed());
        });
    });
}

bool TfrmFltSupMt::IsLineText(const QString &text)
{
    // Rejects text holding the row separator '|', the line separator ';' or a line break; for
    // example "A|B" fails.
    return !text.contains(u'|') && !text.contains(u';') && !text.contains(u'\r') && !text.contains(u'\n');
}

QString TfrmFltSupMt::EditBet(const QString &text)
{
    return TfrmChipEdit::EditCode(this, text);
}

void TfrmFltSupMt::SetForecast(const QString &forecast)
{
    // Empty means nothing was chosen, so the current forecast stays.
    if (forecast.isEmpty())
        return;
    if (!IsLineText(forecast)) {
        TShareFunc::ShowWarning(kBadText);
        return;
    }
    // setText emits textChanged, which copies the new forecast into the selected rows.
    ui->edtMT->setText(forecast);
}

// --- rows ---

QString TfrmFltSupMt::RowLine(const QTreeWidgetItem *row) const
{
    // Column 0 holds only the check state, written as the flag. For example, a checked row with
    // "A", "1 2", "3-5", "1-6" and an operation gives "Y|A|1 2|3-5|1-6|<operation>|", ending in a
    // separator.
    QString line = row->checkState(0) == Qt::Checked ? QStringLiteral("Y|") : QStringLiteral("N|");
    for (int column = kName; column <= kOperation; ++column)
        line += row->text(column) + u'|';
    return line;
}

QStringList TfrmFltSupMt::MediaLines() const
{
    QStringList lines;
    // Lines come out in row order, so line i describes top-level item i; CheckCondition relies on
    // this.
    for (int i = 0; i < ui->lvwMT->topLevelItemCount(); ++i)
        lines << RowLine(ui->lvwMT->topLevelItem(i));
    return lines;
}

QTreeWidgetItem *TfrmFltSupMt::AddRow(const QString &line)
{
    const QStringList fields = SupMediaFile::Fields(line);
    auto *row = new QTreeWidgetItem;
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    // A leading 'Y' or 'y' checks the row; any other first character leaves it unchecked.
    row->setCheckState(0, line.startsWith(u'Y') || line.startsWith(u'y') ? Qt::Checked : Qt::Unchecked);
    for (int column = kName; column <= kOperation; ++column)
        row->setText(column, fields.value(column - kName));
    ui->lvwMT->addTopLevelItem(row);
    return row;
}

void TfrmFltSupMt::SetRows(const QStringList &lines, bool onlyLong)
{
    int skipped = 0;
    {
        // Blocks lvwMT's own signals while it is cleared and refilled, so selection and item
        // changes do not run ShowSelectedRow or write back into rows.
        const QSignalBlocker block(ui->lvwMT);
        ui->lvwMT->clear();
        for (const QString &line : lines) {
            // Lines of one character or less are dropped silently. With onlyLong, so are lines of
            // 12 or fewer trimmed characters, such as "Y|||0-0|0-0|". Neither case counts as
            // skipped.
            if (line.size() <= 1 || (onlyLong && line.trimmed().size() <= 12))
                continue;
            if (!LineFitsRow(line)) {
                ++skipped;
                continue;
            }
            AddRow(line);
        }
    }
    // Called directly because itemChanged was blocked during the fill.
    UpdateStatus();
    if (skipped > 0)
        TShareFunc::ShowWarning(
            QStringLiteral("有 %1 条媒体数据的名称或预测结果含有“|”、“;”或换行符，没有调入！").arg(skipped));
}

QString TfrmFltSupMt::EditorLine(const QString &name, const QString &forecast) const
{
    // The delete button's tool tip is used when it is checked; otherwise the keep button's tool
    // tip is used.
    const QString op = ui->rdbDelete->isChecked() ? ui->rdbDelete->toolTip() : ui->rdbKeep->toolTip();
    // The line takes its ranges and operation from the editors and is always checked. For example,
    // name "A", forecast "1 2", lists at 3, 5, 1, 6 give "Y|A|1 2|3-5|1-6|<operation>|".
    return QStringLiteral("Y|") + name + u'|' + forecast + u'|' + ui->cbxZJNumMin->currentText() + u'-' +
           ui->cbxZJNumMax->currentText() + u'|' + ui->cbxZJErrorMin->currentText() + u'-' +
           ui->cbxZJErrorMax->currentText() + u'|' + op + u'|';
}

// Scans the top-level rows in order, so the result follows list order, not the order the rows were
// selected in.
QList<QTreeWidgetItem *> TfrmFltSupMt::SelectedRows() const
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < ui->lvwMT->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ui->lvwMT->topLevelItem(i);
        if (row->isSelected())
            rows << row;
    }
    return rows;
}

// Makes the row the only selection and the current item. The selection change then reloads the
// editors through ShowSelectedRow.
void TfrmFltSupMt::SelectRow(QTreeWidgetItem *row)
{
    ui->lvwMT->clearSelection();
    ui->lvwMT->setCurrentItem(row);
    row->setSelected(true);
    ui->lvwMT->scrollToItem(row);
}

void TfrmFltSupMt::ShowSelectedRow()
{
    // Prefers the current item when it is selected, otherwise takes the first selected row. With
    // nothing selected, the editors keep their contents.
    QTreeWidgetItem *row = ui->lvwMT->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem *> selected = SelectedRows();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!row)
        return;
    // Setting the editors fires their change signals. With m_editing cleared, those writes are
    // dropped, so loading the first row's values does not overwrite the other selected rows.
    m_editing = false;
    ui->cbxMTName->setEditText(row->text(kName));
    ui->edtMT->setText(row->text(kForecast));
    const std::pair<int, std::pair<QComboBox *, QComboBox *>> ranges[] = {
        {kMatch, {ui->cbxZJNumMin, ui->cbxZJNumMax}}, {kTolerance, {ui->cbxZJErrorMin, ui->cbxZJErrorMax}}};
    for (const auto &[column, lists] : ranges) {
        QString min, max;
        SplitRange(row->text(column), min, max);
        // An unreadable or out-of-range bound becomes index -1, which blanks the list. For "3-"
        // the minimum shows 3 and the maximum shows nothing.
        const int low = TryStrToInt(min.trimmed()).value_or(-1);
        const int high = TryStrToInt(max.trimmed()).value_or(-1);
        lists.first->setCurrentIndex(low >= 0 && low < lists.first->count() ? low : -1);
        lists.second->setCurrentIndex(high >= 0 && high < lists.second->count() ? high : -1);
    }
    // If no tool tip equals the row's operation text, the radio buttons stay as they were.
    for (QRadioButton *button : {ui->rdbKeep, ui->rdbDelete}) {
        if (button->toolTip() == row->text(kOperation))
            button->setChecked(true);
    }
    try {
        // The list's tool tip shows the bet count text for the row's forecast; a forecast that
        // throws clears it.
        ui->lvwMT->setToolTip(TVqmResult::BetCountText(row->text(kForecast), AppSession().Lottery));
    } catch (const std::exception &) {
        ui->lvwMT->setToolTip(QString());
    }
    m_editing = true;
}

void TfrmFltSupMt::WriteToSelected(int column, const QString &text)
{
    // Writes are dropped while ShowSelectedRow loads the editors.
    if (!m_editing)
        return;
    for (QTreeWidgetItem *row : SelectedRows())
        row->setText(column, text);
}

void TfrmFltSupMt::WriteBoundToSelected(int column, bool upper, int value)
{
    if (!m_editing)
        return;
    // Replaces one bound and keeps the other bound's text as it is. Upper 7 on "3-5" gives "3-7";
    // lower 2 on "4" gives "2-".
    for (QTreeWidgetItem *row : SelectedRows()) {
        QString min, max;
        SplitRange(row->text(column), min, max);
        (upper ? max : min) = QString::number(value);
        row->setText(column, min + u'-' + max);
    }
}

void TfrmFltSupMt::UpdateStatus()
{
    int checked = 0;
    const int count = ui->lvwMT->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        checked += ui->lvwMT->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
    ui->StatusBar1->showMessage(QStringLiteral("媒体总数：%1  选择数：%2").arg(count).arg(checked));
}

void TfrmFltSupMt::UpdateToleranceBoxes()
{
    // The supplementary box is usable only while chkCanErr is checked, and its edits need both
    // boxes. GetCondition repeats the enabled test when it writes the S line.
    const bool own = ui->chkCanErr->isChecked();
    ui->edtCanErr1->setEnabled(own);
    ui->edtCanErr2->setEnabled(own);
    ui->chkCanSupErr->setEnabled(own);
    const bool sup = own && ui->chkCanSupErr->isChecked();
    ui->edtCanSupErr1->setEnabled(sup);
    ui->edtCanSupErr2->setEnabled(sup);
}

void TfrmFltSupMt::SetCaptionPath(const QString &path)
{
    // For example, a base title plus "(path)"; m_baseCaption stops paths from piling up.
    setWindowTitle(m_baseCaption + u'(' + path + u')');
}

QString TfrmFltSupMt::MediaFolder()
{
    // The folder under the account data is created if needed before its path is returned to the
    // file dialogs.
    const QString folder = AppPath::AccountDataFile(QStringLiteral("Data/mt/"));
    QString reason;
    FileIO::MakeFolders(folder, reason);
    return folder;
}

// --- the condition ---

QString TfrmFltSupMt::GetCondition() const
{
    QStringList lines;
    // E and S lines come first, then one line per row, each followed by ';', for example
    // "E|1-2;S|0-1;Y|A|...|;". With no boxes checked and no rows, the result is empty.
    if (ui->chkCanErr->isChecked())
        lines << QStringLiteral("E|%1-%2").arg(ui->edtCanErr1->value()).arg(ui->edtCanErr2->value());
    if (ui->chkCanSupErr->isEnabled() && ui->chkCanSupErr->isChecked())
        lines << QStringLiteral("S|%1-%2").arg(ui->edtCanSupErr1->value()).arg(ui->edtCanSupErr2->value());
    lines << MediaLines();
    QString text;
    for (const QString &line : lines)
        text += line + u';';
    return text;
}

void TfrmFltSupMt::LoadCondition(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    QStringList lines;
    // Text naming a file is read from that file, and a missing file changes nothing. Other text
    // has each ';' turned into a line break before ConditionLines splits it.
    if (SupMediaFile::NamesFile(text)) {
        const QString path = text.trimmed();
        if (!QFileInfo::exists(path))
            return;
        lines = SupMediaFile::Load(path);
    } else {
        lines = ConditionLines(QString(text).replace(u';', QStringLiteral("\r\n")));
    }
    // Only the first remaining line is tried for each letter, e before s. A matched line checks
    // its box, sets both edits and is removed. A box with no matching line keeps its current state
    // and is not unchecked.
    const std::tuple<QChar, QCheckBox *, QSpinBox *, QSpinBox *> ranges[] = {
        {u'e', ui->chkCanErr, ui->edtCanErr1, ui->edtCanErr2},
        {u's', ui->chkCanSupErr, ui->edtCanSupErr1, ui->edtCanSupErr2}};
    for (const auto &[letter, box, minEdit, maxEdit] : ranges) {
        bool matched = false;
        int min = 0;
        int max = 0;
        if (lines.isEmpty() || !TFilter::ParseLetterRange(lines.first(), letter, matched, min, max))
            continue;
        box->setChecked(true);
        minEdit->setValue(min);
        maxEdit->setValue(max);
        lines.removeFirst();
    }
    // The rest become rows, with short lines dropped. The editors are then reloaded from whatever
    // row is selected.
    SetRows(lines, true);
    ShowSelectedRow();
}

// --- commands of "操作" ---

void TfrmFltSupMt::AddMedia()
{
    // Both texts are checked before a row is built, because either one could split the row line.
    const QString name = ui->cbxMTName->currentText();
    const QString forecast = ui->edtMT->text();
    if (!IsLineText(name) || !IsLineText(forecast)) {
        TShareFunc::ShowWarning(kBadText);
        return;
    }
    // The new row takes the editors' ranges and operation and is checked. Selecting it reloads the
    // editors from it.
    QTreeWidgetItem *row = AddRow(EditorLine(name, forecast));
    SelectRow(row);
}

void TfrmFltSupMt::DeleteSelected()
{
    // Deleting a QTreeWidgetItem removes it from its tree, and the model's rowsRemoved refreshes
    // the status.
    qDeleteAll(SelectedRows());
}

void TfrmFltSupMt::DeleteAll()
{
    ui->lvwMT->clear();
}

void TfrmFltSupMt::CheckAll(bool checked)
{
    // Each setCheckState emits itemChanged, so the status count follows each row.
    for (int i = 0; i < ui->lvwMT->topLevelItemCount(); ++i)
        ui->lvwMT->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmFltSupMt::StepRange(int column, bool upper, int step)
{
    for (QTreeWidgetItem *row : SelectedRows()) {
        QString min, max;
        SplitRange(row->text(column), min, max);
        // Unreadable bounds count as 0, and both bounds are rewritten as numbers. For example,
        // MaxInc on "3-5" gives "3-6", MaxInc on "13-13" stays "13-13", and MinDec on "x-5" gives
        // "0-5".
        int low = TryStrToInt(min.trimmed()).value_or(0);
        int high = TryStrToInt(max.trimmed()).value_or(0);
        // Both bounds stay within 0 .. 13: a negative bound would make the range unreadable.
        (upper ? high : low) = std::clamp((upper ? high : low) + step, 0, kRangeTop);
        row->setText(column, QStringLiteral("%1-%2").arg(low).arg(high));
    }
}

bool TfrmFltSupMt::CheckCondition()
{
    // Fault texts are appended to the header. An empty fault adds nothing, so the message holds at
    // most the first fault found.
    QString message = kCheckHead;
    int failed = -1;
    try {
        const QStringList lines = MediaLines();
        QHash<QString, int> counts;
        // Duplicates compare whole lines, check flag included, so two rows that differ only in
        // their check state are not repeats.
        for (const QString &line : lines)
            ++counts[line];
        // Stops at the first row with an invalid forecast or a repeated line. Rows are checked in
        // list order, so the earliest bad row is reported.
        for (int i = 0; i < lines.size() && failed < 0; ++i) {
            const QString fault = TVqmResult::ValidateCodeText(ui->lvwMT->topLevelItem(i)->text(kForecast), AppSession().Lottery);
            message += fault;
            if (!fault.isEmpty()) {
                failed = i;
            } else if (counts.value(lines[i]) > 1) {
                // The first of equal lines is the one being checked when the repeat is found.
                message += QStringLiteral("出错原因：过滤条件中包含重复媒体推荐数据！");
                failed = i;
            }
        }
    } catch (const std::exception &) {
        TShareFunc::ShowInfo(message);
        return false;
    }
    if (failed < 0)
        return true;
    // The failing row is selected, which loads it into the editors, before the message is shown.
    SelectRow(ui->lvwMT->topLevelItem(failed));
    TShareFunc::ShowInfo(message);
    return false;
}

namespace {

// Reorders the list's rows by Less, keeping equal rows in their order.
template <typename Less>
void SortRows(QTreeWidget *list, Less less)
{
    // All rows are taken out, sorted, then re-added. Taken items belong to the caller until
    // addTopLevelItems gives them back.
    QList<QTreeWidgetItem *> rows;
    while (list->topLevelItemCount() > 0)
        rows << list->takeTopLevelItem(0);
    std::stable_sort(rows.begin(), rows.end(), less);
    list->addTopLevelItems(rows);
}

} // namespace

void TfrmFltSupMt::SortByBets()
{
    // Bet counts are worked out once per row before sorting, so the comparator does not count each
    // forecast again. The sort is ascending by count.
    QHash<const QTreeWidgetItem *, int> counts;
    for (int i = 0; i < ui->lvwMT->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ui->lvwMT->topLevelItem(i);
        counts.insert(row, BetCountOrZero(row->text(kForecast)));
    }
    SortRows(ui->lvwMT, [&](const QTreeWidgetItem *a, const QTreeWidgetItem *b) { return counts.value(a) < counts.value(b); });
}

void TfrmFltSupMt::SortByName()
{
    SortRows(ui->lvwMT, [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        // Case-sensitive QString::compare orders by character codes, not by locale.
        return QString::compare(a->text(kName), b->text(kName), Qt::CaseSensitive) < 0;
    });
}

// --- "调出" and "保存" ---

void TfrmFltSupMt::LoadFromFile()
{
    const QString file =
        SelectOpenFile(kLsmFilter + QStringLiteral("|投注结果文件(*.vqm)|*.vqm"), MediaFolder());
    if (file.isEmpty())
        return;
    if (!QFileInfo::exists(file)) {
        TShareFunc::ShowWarning(QStringLiteral("指定的文件不存在，请检查！\r\n") + file);
        return;
    }
    // Names files go through LoadCondition, which also reads E and S lines. Any other file is read
    // as bets, and each bet becomes a row named "投注结果" with the editors' ranges and operation.
    if (SupMediaFile::NamesFile(file)) {
        try {
            LoadCondition(file);
        } catch (const FileIO::EFileError &e) {
            TShareFunc::ShowWarning(TChipResult::OpenFailedText(e.Message()));
            return;
        }
    } else {
        QStringList bets;
        if (!ReadChosenBetFile(file, bets))
            return;
        // An empty bet file leaves the rows as they were, though the caption still takes the
        // file's path.
        if (!bets.isEmpty()) {
            QStringList lines;
            for (const QString &bet : bets)
                lines << EditorLine(QStringLiteral("投注结果"), bet);
            SetRows(lines, true);
        }
    }
    SetCaptionPath(file);
}

void TfrmFltSupMt::LoadFromDatabase()
{
    // Nothing happens without the database module.
    if (!dmLottery)
        return;
    // Reads the current lottery's and issue's recommendations. Each one becomes a row with the
    // editors' ranges and operation.
    const QList<TMediaCommend> commends = TZcMedia::IssueCommends(*dmLottery, AppSession().Lottery.LotteryID, AppSession().Issue);
    if (commends.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，您的数据库中本期媒体推荐数据为空！"));
        return;
    }
    QStringList lines;
    for (const TMediaCommend &c : commends)
        lines << EditorLine(c.MediaName, c.Commend);
    SetRows(lines, true);
}

void TfrmFltSupMt::LoadDrawHistory()
{
    if (!dmLottery)
        return;
    QStringList lines;
    // Unlike LoadFromDatabase, an empty result is not warned about; SetRows then just clears the
    // list.
    for (const TMediaCommend &draw : TZcMedia::DrawnResults(*dmLottery, AppSession().Lottery.LotteryID))
        lines << EditorLine(draw.MediaName, draw.Commend);
    SetRows(lines, true);
}

void TfrmFltSupMt::SaveToFile()
{
    // Without rows there is nothing a super-media file could hold.
    if (ui->lvwMT->topLevelItemCount() == 0) {
        TShareFunc::ShowWarning(kNoCondition);
        return;
    }
    const QString file = SelectSaveFile(kLsmFilter, MediaFolder(), AppSession().Issue, QStringLiteral("lsm"));
    if (file.isEmpty())
        return;
    // The file receives the whole condition, E and S lines included, one line per ';'-ended entry.
    SupMediaFile::Save(file, ConditionLines(GetCondition().replace(u';', QStringLiteral("\r\n"))));
    SetCaptionPath(file);
    TShareFunc::ShowInfo(QStringLiteral("用户定义过滤条件已经保存!"));
}

void TfrmFltSupMt::SaveToDatabase()
{
    if (!dmLottery)
        return;
    // Every forecast is validated before anything is saved. The first bad row is selected and the
    // save stops, so the database gets all rows or none from here.
    QList<TMediaCommend> rows;
    for (int i = 0; i < ui->lvwMT->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ui->lvwMT->topLevelItem(i);
        const QString fault = TVqmResult::ValidateCodeText(row->text(kForecast), AppSession().Lottery);
        if (!fault.isEmpty()) {
            SelectRow(row);
            TShareFunc::ShowWarning(kCheckHead + fault);
            return;
        }
        // Only name and forecast are saved; check state, ranges and operation stay in the dialog.
        rows.append({row->text(kName), row->text(kForecast)});
    }
    if (TShareFunc::Ask(QStringLiteral("确实要将当前数据保存到数据库中吗？"), MB_YESNO) != IDYES)
        return;
    QString error;
    if (!TZcMedia::SaveCommends(*dmLottery, AppSession().Lottery, AppSession().Issue, rows, error)) {
        TShareFunc::ShowWarning(QStringLiteral("媒体推荐数据保存失败，没有保存任何数据！\r\n") + error);
        return;
    }
    TShareFunc::ShowInfo(QStringLiteral("媒体推荐数据保存完毕，本次共计保存成功：%1 个媒体推荐数据！").arg(rows.size()));
}

// --- "过滤模板" ---

void TfrmFltSupMt::ApplyTemplate()
{
    const QString file = TZcMedia::TemplateFileName();
    const QString name = SelectMod(file, this);
    if (name.isEmpty())
        return;
    const TExtIniFile ini(file);
    QHash<QString, QString> values;
    // When a template repeats a media name, the first value is kept.
    for (const auto &[key, value] : TZcMedia::TemplateValues(ini, name)) {
        if (!values.contains(key))
            values.insert(key, value);
    }
    for (int i = 0; i < ui->lvwMT->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ui->lvwMT->topLevelItem(i);
        const QString media = row->text(kName).trimmed();
        // Rows are matched by trimmed name against the template keys exactly. Rows with blank or
        // unmatched names keep their ranges.
        if (media.isEmpty() || !values.contains(media))
            continue;
        QString match, tolerance;
        TZcMedia::SplitTemplateValue(values.value(media), match, tolerance);
        row->setText(kMatch, match);
        row->setText(kTolerance, tolerance);
    }
    // Reloads the editors, since the selected row's ranges may have changed.
    ShowSelectedRow();
}

void TfrmFltSupMt::ExportTemplate()
{
    QString name;
    // A false result means the input was cancelled.
    if (!QueryText(QStringLiteral("新建模板"), QStringLiteral("请输入新模板的名称：          "), name, this))
        return;
    if (!TZcMedia::IsTemplateName(name)) {
        TShareFunc::ShowWarning(QStringLiteral("模板名称不能为空，也不能含有“[”、“]”、“=”或换行符！"));
        return;
    }
    TExtIniFile ini(TZcMedia::TemplateFileName());
    if (TZcMedia::TemplateExists(ini, name) &&
        TShareFunc::Ask(QStringLiteral("该模板已经存在，要替换它吗？"), MB_YESNO) != IDYES)
        return;
    // Rows with blank names are skipped. The others store "match@_@tolerance" under their name.
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < ui->lvwMT->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ui->lvwMT->topLevelItem(i);
        if (!row->text(kName).trimmed().isEmpty())
            values.append({row->text(kName), row->text(kMatch) + kTemplateSeparator + row->text(kTolerance)});
    }
    QString reason;
    // The template file's folder is created if needed before the values are written.
    FileIO::MakeFolders(QFileInfo(ini.FileName()).absolutePath(), reason);
    const QStringList leftOut = TZcMedia::WriteTemplateValues(ini, name, values);
    if (!leftOut.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("以下媒体名称含有“=”、“[”或换行符，没有写入模板：\r\n") +
                                leftOut.join(QStringLiteral("\r\n")));
}

void TfrmFltSupMt::ImportTemplate()
{
    const QString file = TZcMedia::TemplateFileName();
    const QString name = SelectMod(file, this);
    if (name.isEmpty())
        return;
    const TExtIniFile ini(file);
    QStringList lines;
    for (const auto &[key, value] : TZcMedia::TemplateValues(ini, name)) {
        QString match, tolerance;
        TZcMedia::SplitTemplateValue(value, match, tolerance);
        // Each template entry becomes a checked row with an empty forecast and the fixed operation
        // "保留", for example "Y|A||3-5|1-6|保留|". SetRows then replaces all existing rows with
        // these.
        lines << QStringLiteral("Y|") + key + QStringLiteral("||") + match + u'|' + tolerance + QStringLiteral("|保留|");
    }
    SetRows(lines, true);
}

// --- the batch page ---

void TfrmFltSupMt::AddFiles()
{
    int index = 1;
    QStringList names;
    SelectOpenFiles(kLsmFilter, index, names, true, MediaFolder());
    // Chosen files are appended as they come, and a file already listed can be added again.
    ui->lstFltFiles->addItems(names);
}

void TfrmFltSupMt::SaveFileList()
{
    if (ui->lstFltFiles->count() == 0) {
        TShareFunc::ShowWarning(kNoCondition);
        return;
    }
    // The save dialog starts in the user folder with kBatchKey as the suggested name.
    const QString file = SelectSaveFile(kFltFilter, AppSession().WorkFiles[wfUserDir], kBatchKey, QStringLiteral("flt"));
    if (file.isEmpty())
        return;
    QStringList names;
    for (int i = 0; i < ui->lstFltFiles->count(); ++i)
        names << ui->lstFltFiles->item(i)->text();
    TExtIniFile ini(file);
    // The list is stored as one ';'-joined value. LoadFileList splits it on ';' and skips empty
    // parts.
    ini.WriteString(kBatchSection, kBatchKey, names.join(u';'));
}

void TfrmFltSupMt::LoadFileList()
{
    const QString file = SelectOpenFile(kFltFilter, AppSession().WorkFiles[wfUserDir]);
    if (file.isEmpty())
        return;
    const TExtIniFile ini(file);
    const QString names = ini.ReadString(kBatchSection, kBatchKey, QString());
    // A file without the value leaves the current list untouched.
    if (names.isEmpty())
        return;
    ui->lstFltFiles->clear();
    ui->lstFltFiles->addItems(names.split(u';', Qt::SkipEmptyParts));
}

void TfrmFltSupMt::RunBatchFilter()
{
    if (!FilterFactory || !FltWindowServices().runFilter)
        return;
    // The factory is emptied, then one TSupMTFilter is added per listed file, with that file's
    // path as its condition and InTotalTolerance set.
    FilterFactory->Clear();
    for (int i = 0; i < ui->lstFltFiles->count(); ++i) {
        auto filter = std::make_unique<TSupMTFilter>();
        filter->Condition = ui->lstFltFiles->item(i)->text();
        filter->InTotalTolerance = true;
        FilterFactory->Add(std::move(filter));
    }
    const bool on = ui->chkPLMT->isChecked();
    // With the total-tolerance box off, the range passed is 0-0.
    FilterFactory->SetTotalTolerance(on, on ? ui->edtPLMTMin->value() : 0, on ? ui->edtPLMTMax->value() : 0);
    QString message;
    // A message is shown only when the run returns true and gives text.
    if (FltWindowServices().runFilter(message) && !message.isEmpty())
        TShareFunc::ShowInfo(message);
}

void RegisterSupMtWindow()
{
    // The dialog opens on the filter's condition. A file error is shown and the dialog still
    // opens, on whatever loaded. A cancelled dialog returns false and leaves filter.Condition
    // unchanged; otherwise the edited condition replaces it.
    RegisterFilterEditor(TSupMTFilter::FilterName(), [](TFilter &filter) {
        TfrmFltSupMt window;
        try {
            window.LoadCondition(filter.Condition);
        } catch (const FileIO::EFileError &e) {
            TShareFunc::ShowWarning(TChipResult::OpenFailedText(e.Message()));
        }
        window.exec();
        if (window.Cancelled)
            return false;
        filter.Condition = window.GetCondition();
        return true;
    });
}

namespace {

// A file-scope object created at static initialisation and given RegisterSupMtWindow.
const TFilterWindowRegistration kWindows(RegisterSupMtWindow);

} // namespace
