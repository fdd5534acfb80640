/*
 * Keeps the draws and the media picks of the session's current lottery in a dialog with two pages.
 * The draw page keeps m_rows as read from LotteryIssue, newest issue first, and a grid built from
 * it. RefreshIssues reloads both and reselects an issue; selecting a row copies it into the edit
 * controls. Add, replace, delete, clear and import each write through dmLottery and then refresh.
 * The media page lists the lottery's issues and the FL_MediaCommend rows of the clicked issue,
 * edited through one editor function shared by every instance. In pick mode OK or a double click
 * accepts, and PickedResult and GetPickedResultA1 read the current row.
 */
#include "LotteryDataForm.h"

#include "ui_LotteryDataForm.h"

#include "BetExpand.h"
#include "BusyCursor.h"
#include "CommandGuard.h"
#include "DrawRecordFile.h"
#include "DrawRule.h"
#include "FileIO.h"
#include "OleDate.h"
#include "dmLottery.h"
#include "unt_HelpControl.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QApplication>
#include <QDate>
#include <QMenu>
#include <QSignalBlocker>

#include <functional>

namespace {

// Set through SetMediaChipEditor. The constructor reads it, so it must be set before a form is
// built for the add and edit buttons to be enabled.
TfrmLotteryData::TMediaChipEditor g_mediaEditor;

constexpr int kHelpTopic = 604;
// Joins the lines of a warning and splits the issue list that ListIssues returns.
const QString kCrLf = QStringLiteral("\r\n");

// Runs a record-file command under the busy cursor; a file or database failure is told as Failure
// followed by its reason.
void RunRecordFileCommand(const QString &failure, const std::function<void()> &command)
{
    TBusyCursor busy;
    try {
        // Only these two exception types become warnings; any other leaves this function.
        command();
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(failure + kCrLf + e.Message());
    } catch (const EDatabaseError &e) {
        TShareFunc::ShowWarning(failure + kCrLf + e.Message());
    }
}

} // namespace

TfrmLotteryData::TfrmLotteryData(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::frmLotteryData>())
{
    ui->setupUi(this);
    resize(720, 520);
    QFont bold = ui->lblLotteryName->font();
    bold.setBold(true);
    ui->lblLotteryName->setFont(bold);
    // OK stays hidden until SetPickMode shows it.
    ui->btnOK->hide();
    ui->btnHelp->setProperty("HelpContext", kHelpTopic);

    const int year = QDate::currentDate().year();
    // Years run from 1990 to next year. Issue numbers are zero-padded to three digits, so a
    // four-digit year followed by 007 gives a seven-character issue.
    for (int y = 1990; y <= year + 1; ++y)
        ui->cbxIssueYear->addItem(QString::number(y));
    ui->cbxIssueYear->setCurrentText(QString::number(year));
    for (int n = 1; n <= 999; ++n)
        ui->cbxIssueID->addItem(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    ui->cbxIssueID->setCurrentIndex(0);
    ui->dtpEnd->setDate(QDate::currentDate());
    ui->pgcLottery->setCurrentIndex(0);

    auto *grid = ui->dbgrdKjResult;
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(2, 200);
    ConnectGuarded(grid, &QTableWidget::currentCellChanged, this, [this](int row) { dbgrdKjResultRowChanged(row); });
    ConnectGuarded(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double click accepts only in pick mode and only on an existing row.
        if (ui->btnOK->isVisible() && CurrentRow())
            accept();
    });

    // "导入": the button imports everything, its menu also offers the import without special numbers;
    // "导出": the button exports the draws, its menu also the tail digits.
    auto *importMenu = new QMenu(this);
    QAction *importAll = importMenu->addAction(QStringLiteral("全部导入"));
    importAll->setObjectName(QStringLiteral("MenuItem1"));
    QAction *importBase = importMenu->addAction(QStringLiteral("不导入特码"));
    importBase->setObjectName(QStringLiteral("MenuItem2"));
    ui->btnInputRec->setMenu(importMenu);
    auto *exportMenu = new QMenu(this);
    QAction *exportDraws = exportMenu->addAction(QStringLiteral("开奖结果"));
    exportDraws->setObjectName(QStringLiteral("N1"));
    QAction *exportTails = exportMenu->addAction(QStringLiteral("开奖号码尾数"));
    exportTails->setObjectName(QStringLiteral("N2"));
    ui->btnOutputRec->setMenu(exportMenu);
    // A plain click on the button imports everything, the same as the first menu item.
    ConnectGuarded(ui->btnInputRec, &QToolButton::clicked, this, [this] { ImportRecords(true); });
    WireCommand(importAll, [this] { ImportRecords(true); });
    WireCommand(importBase, [this] { ImportRecords(false); });
    ConnectGuarded(ui->btnOutputRec, &QToolButton::clicked, this, [this] { ExportRecords(false); });
    WireCommand(exportDraws, [this] { ExportRecords(false); });
    WireCommand(exportTails, [this] { ExportRecords(true); });

    ConnectGuarded(ui->btnAdd, &QPushButton::clicked, this, &TfrmLotteryData::btnAddClick);
    ConnectGuarded(ui->btnReplace, &QPushButton::clicked, this, &TfrmLotteryData::btnReplaceClick);
    ConnectGuarded(ui->btnDelete, &QPushButton::clicked, this, &TfrmLotteryData::btnDeleteClick);
    ConnectGuarded(ui->btnClear, &QPushButton::clicked, this, &TfrmLotteryData::btnClearClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(ui->btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowTopic(kHelpTopic); });

    ui->lvwMTData->header()->resizeSection(0, 160);
    ConnectGuarded(ui->lstIssueMT, &QListWidget::itemClicked, this, &TfrmLotteryData::lstIssueMTClick);
    ConnectGuarded(ui->lvwMTData, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (ui->btnEditMT->isEnabled())
            btnEditMTClick();
    });
    ConnectGuarded(ui->btnAddMT, &QPushButton::clicked, this, &TfrmLotteryData::btnAddMTClick);
    ConnectGuarded(ui->btnEditMT, &QPushButton::clicked, this, &TfrmLotteryData::btnEditMTClick);
    ConnectGuarded(ui->btnDeleteMT, &QPushButton::clicked, this, &TfrmLotteryData::btnDeleteMTClick);
    ConnectGuarded(ui->btnClearMT, &QPushButton::clicked, this, &TfrmLotteryData::btnClearMTClick);
    // Adding and editing need the media bet editor.
    ui->btnAddMT->setEnabled(static_cast<bool>(g_mediaEditor));
    ui->btnEditMT->setEnabled(static_cast<bool>(g_mediaEditor));
}

TfrmLotteryData::~TfrmLotteryData() = default;

void TfrmLotteryData::SetMediaChipEditor(TMediaChipEditor editor)
{
    // Replaces the editor for forms built later; forms already open keep their button states.
    g_mediaEditor = std::move(editor);
}

void TfrmLotteryData::SetPickMode(bool pick)
{
    ui->btnOK->setVisible(pick);
}

void TfrmLotteryData::SetPage(int index)
{
    ui->pgcLottery->setCurrentIndex(index);
}

void TfrmLotteryData::FormShow()
{
    // With no issue named, the session's issue is reselected.
    RefreshIssues();
    ui->lblLotteryName->setText(AppSession().Lottery.LotteryName);
    ui->lstIssueMT->clear();
    try {
        const QString issues = dmLottery->ListIssues(AppSession().Lottery.LotteryID);
        // Splitting an empty text would add one empty item, hence the check.
        if (!issues.isEmpty())
            ui->lstIssueMT->addItems(issues.split(kCrLf));
    } catch (const EDatabaseError &) {
        // An unreadable issue list leaves the media page empty.
    }
}

// ---------------------------------------------------------------- draw page

void TfrmLotteryData::RefreshIssues(const QString &Select)
{
    const QString wanted = Select.isEmpty() ? AppSession().Issue : Select;
    m_rows.clear();
    TDbQuery qryIssue(dmLottery->conShare);
    // Newest issue first; a failed open leaves m_rows and the grid empty.
    if (qryIssue.Open(QStringLiteral("SELECT Issue, EndTime, ResultA1, ResultA2, Sale FROM LotteryIssue "
                                     "WHERE LotteryID = ? ORDER BY Issue DESC"),
                      {AppSession().Lottery.LotteryID})) {
        for (; !qryIssue.Eof(); qryIssue.Next()) {
            m_rows.push_back({qryIssue.Field(0).toString(), qryIssue.Field(1), qryIssue.Field(2).toString(),
                              qryIssue.Field(3).toString(), qryIssue.Field(4).toLongLong()});
        }
    }

    auto *grid = ui->dbgrdKjResult;
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(static_cast<int>(m_rows.size()));
    int current = m_rows.empty() ? -1 : 0;
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const TGridRow &row = m_rows[r];
        // An end time that is not a valid variant shows as an empty cell.
        const QString date = row.EndTime.isValid()
                                 ? OleDate::ToDateTime(row.EndTime.toDouble()).toString(QStringLiteral("yyyy-MM-dd"))
                                 : QString();
        const QStringList cells{row.Issue, date, row.ResultA1, row.ResultA2, QString::number(row.Sale)};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        // Issues match case-insensitively; with no match, or no issue wanted, the first row is
        // current.
        if (!wanted.isEmpty() && row.Issue.compare(wanted, Qt::CaseInsensitive) == 0)
            current = r;
    }
    grid->setCurrentCell(current, 0);
    // Signals are blocked during the rebuild, so the controls are filled here by a direct call.
    dbgrdKjResultRowChanged(current);
}

const TfrmLotteryData::TGridRow *TfrmLotteryData::CurrentRow() const
{
    const int row = ui->dbgrdKjResult->currentRow();
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? &m_rows[row] : nullptr;
}

void TfrmLotteryData::dbgrdKjResultRowChanged(int row)
{
    // A row outside m_rows, as on an empty grid, leaves the controls as they are.
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const TGridRow &r = m_rows[row];
    // The issue splits into four year characters and three number characters; a part not offered
    // gives index -1.
    ui->cbxIssueYear->setCurrentIndex(ui->cbxIssueYear->findText(r.Issue.left(4)));
    ui->cbxIssueID->setCurrentIndex(ui->cbxIssueID->findText(r.Issue.mid(4, 3)));
    if (r.EndTime.isValid())
        ui->dtpEnd->setDate(OleDate::ToDateTime(r.EndTime.toDouble()).date());
    ui->edtResult->setText(r.ResultA1.trimmed());
    ui->edtResultA2->setText(r.ResultA2.trimmed());
    ui->edtSale->setText(QString::number(r.Sale));
}

QString TfrmLotteryData::TypedIssue() const
{
    return ui->cbxIssueYear->currentText() + ui->cbxIssueID->currentText();
}

bool TfrmLotteryData::TypedDraw(TDrawRecord &draw)
{
    bool ok = false;
    // The checks run sale, issue, numbers; each stops at the first failure and focuses the control
    // to fix.
    draw.Figures[0] = ui->edtSale->text().trimmed().toLongLong(&ok);
    if (!ok) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，销售金额必须为一整数！"));
        ui->edtSale->setFocus();
        return false;
    }
    draw.Issue = TypedIssue();
    if (!IsIssueText(draw.Issue)) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请选择彩票期号的年份和期数！"));
        ui->cbxIssueYear->setFocus();
        return false;
    }
    draw.ResultA1 = ui->edtResult->text().trimmed();
    draw.ResultA2 = ui->edtResultA2->text().trimmed();
    // An empty reason means the numbers fit the lottery's RuleA.
    const QString reason = ValidateDraw(AppSession().Lottery.RuleA, draw.ResultA1, draw.ResultA2);
    if (!reason.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，开奖结果输入错误！") + kCrLf + reason);
        ui->edtResult->setFocus();
        return false;
    }
    draw.EndTime = OleDate::FromDate(ui->dtpEnd->date());
    return true;
}

void TfrmLotteryData::btnAddClick()
{
    TDrawRecord draw;
    if (!TypedDraw(draw))
        return;
    if (dmLottery->ExecSQL(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2, "
                                          "Sale) VALUES (?, ?, ?, ?, ?, ?)"),
                           {AppSession().Lottery.LotteryID, draw.Issue, *draw.EndTime, draw.ResultA1, draw.ResultA2,
                            draw.Figures[0]})) {
        // On success the grid reloads with the new issue current; on failure it stays as it was.
        RefreshIssues(draw.Issue);
        return;
    }
    TShareFunc::ShowWarning(QStringLiteral("对不起，彩票期号信息添加失败！\r\n请检查是否该期数据已经存在，或者数据输入错误。"));
}

void TfrmLotteryData::btnReplaceClick()
{
    TDrawRecord draw;
    if (!TypedDraw(draw))
        return;
    // An issue that has no row is no save either.
    const bool saved = dmLottery->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET EndTime = ?, ResultA1 = ?, "
                                                         "ResultA2 = ?, Sale = ? WHERE LotteryID = ? AND Issue = ?"),
                                          {*draw.EndTime, draw.ResultA1, draw.ResultA2, draw.Figures[0],
                                           AppSession().Lottery.LotteryID, draw.Issue})
                       && dmLottery->conShare.Changes() > 0;
    if (!saved) {
        // The typed values stay for the user to correct.
        TShareFunc::ShowWarning(QStringLiteral("对不起，本期数据保存失败！"));
        return;
    }
    RefreshIssues(draw.Issue);
}

void TfrmLotteryData::btnDeleteClick()
{
    const TGridRow *row = CurrentRow();
    if (!row)
        return;
    const QString issue = row->Issue;
    // The question defaults to No.
    if (TShareFunc::AskDefault(QStringLiteral("确实要删除第 [%1] 期的彩票期号和开奖数据吗？").arg(issue), MB_YESNO, IDNO)
        != IDYES)
        return;
    if (!dmLottery->ExecSQL(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?"),
                            {AppSession().Lottery.LotteryID, issue}))
        TShareFunc::ShowWarning(QStringLiteral("对不起，本期数据删除失败！"));
    // No issue is named, so the session's issue or else the first row becomes current.
    RefreshIssues();
}

void TfrmLotteryData::btnClearClick()
{
    if (TShareFunc::AskDefault(QStringLiteral("确实要删除 [%1] 全部彩票期号和开奖数据吗？\r\n数据删除后将无法恢复，请谨慎使用！")
                            .arg(AppSession().Lottery.LotteryName),
                        MB_YESNO, IDNO)
        != IDYES)
        return;
    if (!dmLottery->ExecSQL(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = ?"), {AppSession().Lottery.LotteryID}))
        TShareFunc::ShowWarning(QStringLiteral("对不起，开奖数据删除失败！"));
    RefreshIssues();
}

void TfrmLotteryData::ImportRecords(bool withSpecial)
{
    const QString file = SelectOpenFile(QStringLiteral("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*"), QString());
    if (file.isEmpty())
        return;
    RunRecordFileCommand(QStringLiteral("对不起，开奖记录导入失败！"), [&] {
        if (withSpecial)
            TDrawRecordFile::ImportRecords(*dmLottery, AppSession().Lottery, file);
        else
            TDrawRecordFile::ImportRecordsNoSpecial(*dmLottery, AppSession().Lottery, file);
    });
    // The grid is refreshed whatever the outcome of the import.
    RefreshIssues();
}

void TfrmLotteryData::ExportRecords(bool tails)
{
    // The suggested name is the lottery name plus a suffix for draws or tail digits, in the user's
    // work folder.
    const QString name = AppSession().Lottery.LotteryName + (tails ? QStringLiteral("开奖尾数记录.txt") : QStringLiteral("开奖记录.txt"));
    const QString file = SelectSaveFile(QStringLiteral("文本文件(*.txt)|*.txt"), AppSession().WorkFiles[wfUserDir], name,
                                        QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    RunRecordFileCommand(QStringLiteral("对不起，开奖记录导出失败！"), [&] {
        if (tails)
            TDrawRecordFile::ExportTails(*dmLottery, AppSession().Lottery, file);
        else
            TDrawRecordFile::ExportRecords(*dmLottery, AppSession().Lottery, file);
    });
}

QString TfrmLotteryData::PickedResult() const
{
    const TGridRow *row = CurrentRow();
    if (!row)
        return QString();
    QString text = row->ResultA1;
    // Base numbers alone, or followed by " + " and ResultA2 when that holds more than spaces: "01
    // 02" and "07" give "01 02 + 07".
    if (!row->ResultA2.trimmed().isEmpty())
        text += QStringLiteral(" + ") + row->ResultA2;
    return text;
}

QString TfrmLotteryData::GetPickedResultA1() const
{
    const TGridRow *row = CurrentRow();
    return row ? row->ResultA1 : QString();
}

// ---------------------------------------------------------------- media page

void TfrmLotteryData::lstIssueMTClick()
{
    const QListWidgetItem *item = ui->lstIssueMT->currentItem();
    if (!item)
        return;
    // This box holds the issue that the add, delete and clear buttons act on.
    ui->edtIssueMT->setText(item->text());
    FillMediaList(item->text());
}

void TfrmLotteryData::FillMediaList(const QString &issue)
{
    ui->lvwMTData->clear();
    // qryPublic is a query shared through dmLottery, so it is closed once the list is filled.
    TDbQuery &q = dmLottery->qryPublic;
    if (q.Open(QStringLiteral("SELECT MediaName, Commend FROM FL_MediaCommend WHERE Issue = ? AND LotteryID = ? "
                              "ORDER BY MediaName"),
               {issue, AppSession().Lottery.LotteryID})) {
        for (; !q.Eof(); q.Next())
            new QTreeWidgetItem(ui->lvwMTData, {q.Field(0).toString(), q.Field(1).toString()});
    }
    q.Close();
}

void TfrmLotteryData::btnAddMTClick()
{
    const QString issue = ui->edtIssueMT->text().trimmed();
    // Without an issue or an editor the button does nothing.
    if (issue.isEmpty() || !g_mediaEditor)
        return;
    TMediaChip chip;
    // False from the editor means nothing is added.
    if (!g_mediaEditor(this, chip, false))
        return;
    const qint64 count = TBetExpand::BetCount(chip.Code, AppSession().Lottery.CodeCountA);
    QString name = chip.MediaName;
    // With AutoCount the bet count joins the name: "X" with 12 bets becomes "X_12".
    if (chip.AutoCount)
        name += u'_' + QString::number(count);
    // The row shows before the insert and is deleted again if the insert fails.
    auto *row = new QTreeWidgetItem(ui->lvwMTData, {name, chip.Code});
    ui->lvwMTData->scrollToItem(row);
    if (!dmLottery->ExecSQL(QStringLiteral("INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName, Commend, "
                                           "FsCount) VALUES (?, ?, ?, ?, ?)"),
                            {AppSession().Lottery.LotteryID, issue, name, chip.Code, count})) {
        TShareFunc::ShowWarning(QStringLiteral("添加失败，可能本期已经有同名媒体数据存在！"));
        delete row;
    }
}

void TfrmLotteryData::btnEditMTClick()
{
    QTreeWidgetItem *row = ui->lvwMTData->currentItem();
    if (!row || !row->isSelected() || !g_mediaEditor)
        return;
    const QString issue = ui->edtIssueMT->text().trimmed();
    TMediaChip chip;
    chip.MediaName = row->text(0);
    chip.Code = row->text(1);
    // The update keys on the name the row shows, so only the code and its count can change here.
    chip.AutoCount = false;
    if (!g_mediaEditor(this, chip, true))
        return;
    const qint64 count = TBetExpand::BetCount(chip.Code, AppSession().Lottery.CodeCountA);
    // The row shows the new code only once it is stored.
    if (dmLottery->ExecSQL(QStringLiteral("UPDATE FL_MediaCommend SET Commend = ?, MatchNum = 0, FsCount = ? "
                                          "WHERE Issue = ? AND LotteryID = ? AND MediaName = ?"),
                           {chip.Code, count, issue, AppSession().Lottery.LotteryID, row->text(0)}))
        row->setText(1, chip.Code);
}

void TfrmLotteryData::btnDeleteMTClick()
{
    const QString issue = ui->edtIssueMT->text().trimmed();
    // Walks backwards, so deleting an item does not shift the ones still to visit.
    for (int i = ui->lvwMTData->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *row = ui->lvwMTData->topLevelItem(i);
        if (!row->isSelected())
            continue;
        if (dmLottery->ExecSQL(QStringLiteral("DELETE FROM FL_MediaCommend WHERE Issue = ? AND LotteryID = ? "
                                              "AND MediaName = ?"),
                               {issue, AppSession().Lottery.LotteryID, row->text(0)}))
            delete row;
    }
}

void TfrmLotteryData::btnClearMTClick()
{
    if (TShareFunc::Ask(QStringLiteral("确实要删除本期所有媒体数据吗？"), MB_YESNO) == IDNO)
        return;
    const QString issue = ui->edtIssueMT->text().trimmed();
    // The list is cleared only when the delete succeeded.
    if (dmLottery->ExecSQL(QStringLiteral("DELETE FROM FL_MediaCommend WHERE Issue = ? AND LotteryID = ?"),
                           {issue, AppSession().Lottery.LotteryID}))
        ui->lvwMTData->clear();
}
