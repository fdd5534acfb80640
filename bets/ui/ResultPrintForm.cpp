#include "ResultPrintForm.h"

#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"
#include "ui_qzBasePrintForm.h"

#include <QComboBox>

namespace {

int ChosenNumber(const QComboBox *box)
{
    return box->currentText().toInt();
}

} // namespace

TfrmResultPrint::TfrmResultPrint(QWidget *parent)
    : TfrmPrintBase(QStringLiteral("frmResultPrint"), parent)
{
    setWindowTitle(QStringLiteral("投注结果打印"));
}

void TfrmResultPrint::WriteResultFile(const QString &fileName, bool /*forText*/)
{
    TVqmResult::WriteResultText(AppSession(), fileName, AppSession().WorkFiles[wfCurTZ], ChosenNumber(ui->cbxDSCol),
                                ChosenNumber(ui->cbxFSCol), ChosenNumber(ui->cbxEmptyRowDis), 3, QStringLiteral("-"),
                                QString());
}

void TfrmResultPrint::SplitBets(QStringList &compounds, QStringList &singles)
{
    TVqmResult::CountRecords(AppSession().WorkFiles[wfCurTZ], compounds, TChipResult::SingleBetLength(AppSession().Lottery),
                             singles, AppSession().Lottery);
}

QString TfrmResultPrint::LotteryTypeTitle()
{
    return QString::number(AppSession().Lottery.TypeID) + QStringLiteral(" 乐透彩(选") + QString::number(AppSession().Lottery.CodeCountA) +
           QStringLiteral("型) 2");
}

QString TfrmResultPrint::LotteryTitle()
{
    return AppSession().Lottery.LotteryName + QStringLiteral(" 2");
}
