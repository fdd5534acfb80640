#include "MainForm.h"

#include "BaseForm.h"
#include "OleDate.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "unt_LotteryVar.h"
#include "unt_ShareVar2.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const QString kSystem = QStringLiteral("SYSTEM");
const QString kCurLotteryID = QStringLiteral("CurLotteryID");
} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : TfrmMainBase(parent)
{
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("彩票名称：")));
    lblLotteryName = new QLabel;
    lblLotteryName->setObjectName(QStringLiteral("lblLotteryName"));
    QFont bold = lblLotteryName->font();
    bold.setBold(true);
    lblLotteryName->setFont(bold);
    line->addWidget(lblLotteryName);
    line->addSpacing(16);
    line->addWidget(new QLabel(QStringLiteral("彩票期号：")));
    cbxIssue = new QComboBox;
    cbxIssue->setObjectName(QStringLiteral("cbxIssue"));
    cbxIssue->setMinimumContentsLength(8);
    cbxIssue->setMaxVisibleItems(20);
    line->addWidget(cbxIssue);
    lblIssueTime = new QLabel;
    lblIssueTime->setObjectName(QStringLiteral("lblIssueTime"));
    line->addWidget(lblIssueTime);
    line->addStretch(1);
    ChipPanelBody()->addLayout(line);
    // The code pages (number frame, positional frame) and the bet-method pages go below this line
    // once the bet settings are part of the program.
    ChipPanelBody()->addStretch(1);

    connect(cbxIssue, &QComboBox::currentIndexChanged, this, &TfrmMain::cbxIssueChange);
    connect(Action(QStringLiteral("actRefreshIssue")), &QAction::triggered, this, &TfrmMain::RefreshIssues);
    // "选择彩票" opens the lottery selector once it is part of the program; it calls SwitchLottery.
}

void TfrmMain::FormShow()
{
    TfrmMainBase::FormShow();
    cbxIssue->setFocus();
    ShowLottery(CurLottery);
}

void TfrmMain::LoadLottery()
{
    LoadCurLottery(AppIni->ReadInteger(kSystem, kCurLotteryID, 1));
}

void TfrmMain::SaveLottery()
{
    if (AppIni)
        AppIni->WriteInteger(kSystem, kCurLotteryID, CurLottery.LotteryID);
}

void TfrmMain::ShowLottery(const TLotteryInfo &info)
{
    lblLotteryName->setText(info.LotteryName);
    FillIssueBox(dmLottery->ListIssues(info.LotteryID));
    SelectCurrentIssue(info.LotteryID);
    // The number frame's range, the positional frame's positions and the compound-size list
    // follow the lottery here once the bet settings are part of the program.
    SetShownLottery(info);
}

bool TfrmMain::SwitchLottery(int lotteryId)
{
    TBusyCursor busy;
    TLotteryInfo info;
    if (!dmLottery->LoadLotteryInfo(lotteryId, info))
        return false;
    CurLottery = info;
    ShowLottery(CurLottery);
    return true;
}

void TfrmMain::RefreshIssues()
{
    const bool showExceed = AppIni->ReadBool(kSystem, QStringLiteral("chkShowExceed"), true);
    FillIssueBox(dmLottery->ListAllIssues(showExceed, CurLottery.LotteryID));
    SelectCurrentIssue(CurLottery.LotteryID);
}

void TfrmMain::FillIssueBox(const QString &issues)
{
    const QSignalBlocker block(cbxIssue);
    cbxIssue->clear();
    if (!issues.isEmpty())
        cbxIssue->addItems(issues.split(QStringLiteral("\r\n")));
}

void TfrmMain::SelectCurrentIssue(int lotteryId)
{
    // The first issue not yet drawn; the newest when the box does not hold it.
    const QString open = dmLottery->GetIssueByDate(lotteryId, 0);
    const int index = open.isEmpty() ? -1 : cbxIssue->findText(open);
    {
        const QSignalBlocker block(cbxIssue);
        cbxIssue->setCurrentIndex(index >= 0 ? index : (cbxIssue->count() > 0 ? 0 : -1));
    }
    cbxIssueChange();
}

void TfrmMain::cbxIssueChange()
{
    SetCurIssue(cbxIssue->currentText());
    const double endTime = dmLottery->GetIssueEndTime(CurLottery.LotteryID, CurIssue);
    lblIssueTime->setText(endTime > 0 && !CurIssue.isEmpty()
                              ? OleDate::ToDateTime(endTime).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 开奖")
                              : QString());
}
