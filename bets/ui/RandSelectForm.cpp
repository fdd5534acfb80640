#include "RandSelectForm.h"

#include "FileIO.h"
#include "ProgressForm.h"
#include "ResultSelection.h"
#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"
#include "ui_BaseRandSelectForm.h"

#include <QRandomGenerator>

namespace {

void MoneyWarning(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
    TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置投注金额！"));
}

} // namespace

TfrmRandSelect::TfrmRandSelect(QWidget *parent)
    : TfrmRandSelectBase(parent)
{
}

void TfrmRandSelect::btnSrartClick()
{
    const QString current = AppSession().WorkFiles[wfCurTZ];
    if (!TChipResult::ResultExists(AppSession(), true))
        return;
    // A damaged file is named, never taken for one without bets.
    int total = 0;
    int pages = 0;
    if (QString error; !TChipResult::ReadCounts(current, AppSession().Lottery, total, pages, error)) {
        TShareFunc::ShowWarning(error);
        return;
    }
    if (total <= 0) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
        return;
    }
    // The money is checked before anything touches the file; less than one bet's price buys none.
    qint64 target = 0;
    const bool moneyLimit = ui->rdbMoneyLimit->isChecked();
    if (moneyLimit) {
        const std::optional<qint64> bets = TResultSelection::MoneyTarget(ui->edtMoney1->text());
        if (!bets || *bets < 1) {
            MoneyWarning(ui->edtMoney1);
            return;
        }
        target = *bets;
    }

    Q_EMIT ReplacingCurrent();
    QStringList bets;
    try {
        // Picked among the single bets, those of a compound record each on its own.
        bets = ReadSingleBetTexts(AppSession().CurrentBets());
        if (bets.isEmpty())
            return;
        QRandomGenerator &random = m_random ? *m_random : *QRandomGenerator::global();
        // Without a money limit any count from one bet to all of them.
        if (!moneyLimit)
            target = 1 + static_cast<qint64>(random.bounded(static_cast<quint64>(bets.size())));

        std::shared_ptr<IProgress> progress = CreateProgressDialog();
        progress->SetInfo(QStringLiteral("正在进行随机选注，请稍等..."));
        progress->SetPosition(0);
        TRandSelectMode mode = TRandSelectMode::All;
        if (ui->rdbEquality->isChecked())
            mode = TRandSelectMode::Evenly;
        else if (ui->rdbJiShu->isChecked())
            mode = TRandSelectMode::Odd;
        else if (ui->rdbOuShu->isChecked())
            mode = TRandSelectMode::Even;
        bets = TResultSelection::Select(bets, mode, target, random);
        TChipResult::SaveResultList(current, bets, 2, AppSession().Lottery);
        Q_EMIT CurrentReplaced();
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
        return;
    }
    TShareFunc::ShowInfo(QStringLiteral("随机选注完成！\r\n经随机选注后注数为：%1 注\r\n\r\n随机选注后的投注结果将无法保证中奖，请谨慎使用！")
                             .arg(bets.size()));
}
