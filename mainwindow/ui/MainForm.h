#pragma once
// The edition's main window: the lottery line of panel ① (name, issue box, draw date) and the
// current lottery, loaded, shown, switched and saved.

#include "MainBaseForm.h"

class QComboBox;
class QLabel;

class TfrmMain : public TfrmMainBase
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    // CurLottery := "SYSTEM"/"CurLotteryID" (default 1; an id without a lottery gives lottery 1).
    void LoadLottery() override;
    // "SYSTEM"/"CurLotteryID" := the current lottery's id.
    void SaveLottery() override;
    // Name, issue box (newest first, the first issue not yet drawn selected), issue change.
    void ShowLottery(const TLotteryInfo &info) override;

    // The lottery-type command's switch: CurLottery := lottery LotteryID, shown. False, nothing
    // changed, when the draw database has no such lottery.
    bool SwitchLottery(int lotteryId);
    // "刷新彩票期号": the issue box refilled ("SYSTEM"/"chkShowExceed": every issue, or only those
    // not yet drawn), the issue chosen again.
    void RefreshIssues();

protected:
    void FormShow() override;

private:
    void FillIssueBox(const QString &issues);
    void SelectCurrentIssue(int lotteryId);
    void cbxIssueChange();

    QLabel *lblLotteryName = nullptr;
    QComboBox *cbxIssue = nullptr;
    QLabel *lblIssueTime = nullptr;
};
