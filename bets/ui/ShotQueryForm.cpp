#include "ShotQueryForm.h"

#include "BetFile.h"
#include "ChipSingleFrame.h"
#include "ProgressForm.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "CommandGuard.h"
#include "Session.h"
#include "ui_BaseShotQueryForm.h"

#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>

TfrmShotQuery::TfrmShotQuery(QWidget *parent)
    : TfrmBaseShotQuery(parent)
{
    fraKjSingle1 = new TfraKjSingle(ui->pnlLeft);
    fraKjSingle1->setObjectName(QStringLiteral("fraKjSingle1"));
    fraKjSingle1->SetRules(AppSession().Lottery.RuleA);
    ui->drawHolder->addWidget(fraKjSingle1);
    auto *note = new QLabel(QStringLiteral("投注号码必须由小到大顺序排列"), ui->pnlLeft);
    note->setObjectName(QStringLiteral("lblOrderNote"));
    ui->drawHolder->addWidget(note);
    // A number picked in a box: the issue box follows the draw the boxes now hold.
    for (int i = 1; i <= fraKjSingle1->Positions(); ++i)
        ConnectGuarded(fraKjSingle1->Combo(i), &QComboBox::currentIndexChanged, this, [this] {
            if (!m_settingDraw)
                DrawChanged();
        });
    FormCreate();
}

QString TfrmShotQuery::GetDrawText()
{
    return fraKjSingle1->GetBetText();
}

void TfrmShotQuery::SetDrawText(const QString &text)
{
    {
        const QScopedValueRollback setting(m_settingDraw, true);
        fraKjSingle1->SetBetText(text);
    }
    DrawChanged();
}

void TfrmShotQuery::RunQuery(QString &summary)
{
    const std::shared_ptr<IProgress> progress = CreateProgressDialog();
    const TLotteryInfo &lottery = AppSession().Lottery;
    summary = TShotQuery::Run(*dmLottery, AppSession().WorkFiles[wfCurTZ], DrawText, DrawIssue, m_grades,
                              lottery.CodeCountA, TBetRecordLengths::Of(lottery), progress.get());
}

bool TfrmShotQuery::LoadGrades()
{
    ui->cbxFW->clear();
    ui->cbxFW->addItem(QStringLiteral("所有奖项"));
    const bool loaded = dmLottery && TShotQuery::LoadGrades(*dmLottery, AppSession().Lottery.LotteryID, m_grades);
    for (const TWinMod &grade : m_grades)
        ui->cbxFW->addItem(grade.Name);
    ui->cbxFW->setCurrentIndex(0);
    return loaded;
}
