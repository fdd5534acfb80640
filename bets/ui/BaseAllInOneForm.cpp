/*
 * Base dialog of the bet merge. AddResultFile, implemented by the subclass, appends bets from a
 * chosen file or from the current bet file to the bet list (number, bet). "合并" passes every bet
 * text to MergeBets, which fills the merge grid with one row per distinct bet and its count. The
 * grid can be saved as a text file. "返回投注" hands the grid to ReturnResult, implemented by the
 * subclass, and closes the dialog only when that succeeds.
 */
#include "BaseAllInOneForm.h"

#include "BusyCursor.h"

#include "CommandGuard.h"
#include "FileIO.h"
#include "ResultSelection.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"
#include "VqmResult.h"
#include "ui_BaseAllInOneForm.h"

#include <QHeaderView>

namespace {

// Only the row number is fixed; the bet and count cells stay editable, and ReturnResult reads what
// the user left in them.
QTableWidgetItem *FixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TfrmBaseAllInOne::TfrmBaseAllInOne(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::frmAllInOne>())
{
    setObjectName(QStringLiteral("frmAllInOne"));
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    layout()->setContentsMargins(4, 4, 4, 4);
    resize(570, 357);
    ui->lstResult->verticalHeader()->hide();
    ui->lstResult->setColumnWidth(0, 60);
    ui->lstResult->setColumnWidth(1, 229);
    ui->sgrdResult->verticalHeader()->hide();
    ui->sgrdResult->setColumnWidth(0, 50);
    ui->sgrdResult->setColumnWidth(1, 140);
    ui->sgrdResult->setColumnWidth(2, 50);
    ui->sgrdResult->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    ConnectGuarded(ui->btnLoad, &QPushButton::clicked, this, &TfrmBaseAllInOne::btnLoadClick);
    ConnectGuarded(ui->btnAddResult, &QPushButton::clicked, this, &TfrmBaseAllInOne::btnAddResultClick);
    // Clear empties only the bet list; the merge grid keeps the last merge until the next one.
    ConnectGuarded(ui->btnClear, &QPushButton::clicked, this, [this] { ui->lstResult->setRowCount(0); });
    ConnectGuarded(ui->btnDo, &QPushButton::clicked, this, &TfrmBaseAllInOne::btnDoClick);
    ConnectGuarded(ui->btnSave, &QPushButton::clicked, this, &TfrmBaseAllInOne::btnSaveClick);
    ConnectGuarded(ui->btnReturnResult, &QPushButton::clicked, this, &TfrmBaseAllInOne::btnReturnResultClick);
}

TfrmBaseAllInOne::~TfrmBaseAllInOne() = default;

void TfrmBaseAllInOne::MergeBets(const QStringList &list)
{
    const QList<TMergeRow> rows = TResultSelection::CountBets(list);
    QTableWidget *grid = ui->sgrdResult;
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int k = 0; k < rows.size(); ++k) {
        // Rows are numbered from 1, the same numbering ReturnResult uses when it names a refused
        // bet.
        grid->setItem(k, 0, FixedItem(QString::number(k + 1)));
        grid->setItem(k, 1, new QTableWidgetItem(rows.at(k).Bet));
        grid->setItem(k, 2, new QTableWidgetItem(QString::number(rows.at(k).Count)));
    }
}

void TfrmBaseAllInOne::btnLoadClick()
{
    const QString file = SelectOpenFile(QStringLiteral("投注结果文件(*.vqm)|*.vqm|投注结果文件(*.txt)|*.txt"),
                                        AppSession().WorkFiles[wfUserDir]);
    if (!file.isEmpty())
        AddResultFile(file);
}

void TfrmBaseAllInOne::btnAddResultClick()
{
    // A current bet file without bets counts as none; a damaged one is named.
    int total = 0;
    int pages = 0;
    // A current bet file that cannot be read is reported with the message ReadCounts gives, and
    // nothing is added.
    if (QString error; !TChipResult::ReadCounts(AppSession().WorkFiles[wfCurTZ], AppSession().Lottery, total, pages, error)) {
        TShareFunc::ShowWarning(error);
        return;
    }
    if (total <= 0) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，当前投注结果为空！"));
        return;
    }
    AddResultFile(AppSession().WorkFiles[wfCurTZ]);
}

void TfrmBaseAllInOne::btnDoClick()
{
    QTableWidget *list = ui->lstResult;
    // With fewer than two bets there is nothing to merge, so the grid is left as it was.
    if (list->rowCount() < 2) {
        TShareFunc::ShowInfo(QStringLiteral("当前投注结果小于2注，无法进行合并处理！"));
        return;
    }
    TBusyCursor busy;
    QStringList bets;
    bets.reserve(list->rowCount());
    // Column 1 holds the bet text, and AddResultFile fills it for every row it adds.
    for (int row = 0; row < list->rowCount(); ++row)
        bets << list->item(row, 1)->text();
    MergeBets(bets);
}

void TfrmBaseAllInOne::btnSaveClick()
{
    const QString file = SelectSaveFile(QStringLiteral("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*"), AppSession().WorkFiles[wfUserDir],
                                        QString(), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    QString text;
    const QTableWidget *grid = ui->sgrdResult;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int col = 0; col < 3; ++col) {
            const QTableWidgetItem *cell = grid->item(row, col);
            // Each cell is followed by two blanks and each row ends in CRLF, for example "1  01 02
            // 03  2  " and then a line break.
            text += (cell ? cell->text() : QString()) + QStringLiteral("  ");
        }
        text += QStringLiteral("\r\n");
    }
    try {
        // A write failure is only reported; the dialog stays open, so the user can pick another
        // file.
        FileIO::WriteTextGbk(file, text);
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
    }
}

void TfrmBaseAllInOne::btnReturnResultClick()
{
    // The busy cursor lasts only while ReturnResult runs, so it is restored before the dialog
    // closes.
    bool returned = false;
    {
        TBusyCursor busy;
        returned = ReturnResult();
    }
    // Refused bets keep the window open, so the user can put them right.
    if (!returned)
        return;
    // Cancelled is cleared only here, so a caller can tell whether the bets were returned or the
    // dialog was left some other way.
    Cancelled = false;
    accept();
}
