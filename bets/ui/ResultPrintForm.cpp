#include "ResultPrintForm.h"

#include "VqmResult.h"
#include "unt_LotteryVar.h"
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
    TVqmResult::WriteResultText(fileName, WorkFiles[wfCurTZ], ChosenNumber(ui->cbxDSCol), ChosenNumber(ui->cbxFSCol),
                                ChosenNumber(ui->cbxEmptyRowDis), 3, QStringLiteral("-"), QString());
}

void TfrmResultPrint::SplitBets(QStringList &compounds, QStringList &singles)
{
    TVqmResult::CountRecords(WorkFiles[wfCurTZ], compounds, TChipResult::SingleBetLength(), singles);
}

QString TfrmResultPrint::LotteryTypeTitle()
{
    return QString::number(CurLottery.TypeID) + QStringLiteral(" 乐透彩(选") + QString::number(CurLottery.CodeCountA) +
           QStringLiteral("型) 2");
}

QString TfrmResultPrint::LotteryTitle()
{
    return CurLottery.LotteryName + QStringLiteral(" 2");
}
