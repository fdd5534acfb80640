#pragma once
// "投注结果打印": the output window over the current bet file.

#include "qzBasePrintForm.h"

class TfrmResultPrint : public TfrmPrintBase
{
    Q_OBJECT
public:
    explicit TfrmResultPrint(QWidget *parent = nullptr);

    // The report of the current bet file with the window's column and spacing choices.
    void WriteResultFile(const QString &fileName, bool forText) override;
    // The records of the current bet file: single bets (exactly one bet long) and compound bets.
    void SplitBets(QStringList &compounds, QStringList &singles) override;
    QString LotteryTypeTitle() override;
    QString LotteryTitle() override;
};
