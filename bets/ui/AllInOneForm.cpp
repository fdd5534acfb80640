#include "AllInOneForm.h"

#include "BetTextFile.h"
#include "ChosenBetFile.h"
#include "FileIO.h"
#include "VqmResult.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"
#include "ui_BaseAllInOneForm.h"


TfrmAllInOne::TfrmAllInOne(QWidget *parent)
    : TfrmBaseAllInOne(parent)
{
}

bool TfrmAllInOne::AddResultFile(const QString &fileName)
{
    QStringList lines;
    if (!ReadChosenBetFile(fileName, lines, true))
        return false;
    QTableWidget *list = ui->lstResult;
    int row = list->rowCount();
    list->setRowCount(row + static_cast<int>(lines.size()));
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        list->setItem(row, 0, new QTableWidgetItem(line.left(eq)));
        list->setItem(row, 1, new QTableWidgetItem(line.mid(eq + 1)));
        ++row;
    }
    return true;
}

bool TfrmAllInOne::ReturnResult()
{
    const int min = ui->edtMin->value();
    const int max = ui->edtMax->value();
    QStringList taken;
    QList<qint64> rows; // the grid row of each taken bet, as numbered on screen
    const QTableWidget *grid = ui->sgrdResult;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem *count = grid->item(row, 2);
        if (!count || count->text().isEmpty())
            continue;
        // A count the user edited into something else than a number takes no bet.
        bool ok = false;
        const int n = count->text().trimmed().toInt(&ok);
        if (ok && n >= min && n <= max) {
            const QTableWidgetItem *bet = grid->item(row, 1);
            taken << (bet ? bet->text() : QString());
            rows << row + 1;
        }
    }
    // The bet cells are editable: what is not a bet of the lottery is named before anything is
    // replaced (or kept for undo).
    const TBetTextRule rule = TBetTextRule::Of(AppSession().Lottery);
    if (const QString fault = TBetTextFile::CheckTexts(taken, rule, rows); !fault.isEmpty()) {
        TShareFunc::ShowWarning(fault);
        return false;
    }
    Q_EMIT ReplacingCurrent();
    // No bet in the range leaves an empty current bet file.
    QString error;
    if (!WriteBetTexts(AppSession().WorkFiles[wfCurTZ], taken, AppSession().Lottery, &error)) {
        TShareFunc::ShowWarning(error);
        return false;
    }
    return true;
}
