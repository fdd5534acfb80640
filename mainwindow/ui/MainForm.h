#pragma once
// The edition's main window: panel ① with the lottery line (name, issue box, draw date), the code
// pages (number frame, positional frame) and the bet-method pages, the mapping between the panel
// and the bet plan, and the current lottery, loaded, shown, switched and saved.

#include "MainBaseForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TfraBitChip;
class TfraChipCode;
class TfrmOverlaySetBase;

class TfrmMain : public TfrmMainBase
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    // The session's lottery := "SYSTEM"/"CurLotteryID" (default 1; an id without a lottery gives
    // lottery 1).
    void LoadLottery() override;
    // "SYSTEM"/"CurLotteryID" := the current lottery's id.
    void SaveLottery() override;
    // Name, issue box (newest first, the first issue not yet drawn selected), issue change.
    void ShowLottery(const TLotteryInfo &info) override;

    // The lottery-type command's switch: the session's lottery := lottery LotteryID, shown. False,
    // nothing changed, when the draw database has no such lottery.
    bool SwitchLottery(int lotteryId);
    // "刷新彩票期号": the issue box refilled ("SYSTEM"/"chkShowExceed": every issue, or only those
    // not yet drawn), the issue chosen again.
    void RefreshIssues();

    // Code page 1: the union of the positional frame's numbers; page 0: the number frame's.
    QString GetCodeText() override;
    void SetCodeText(const QString &text) override;
    // Code page 1: the positional frame's text itself; page 0: the number frame's.
    QString GetPositionCode();
    QString GetChipMethod() override;
    bool FillChip(TChipBase &plan) override;
    bool ShowChip(const TChipBase &plan) override;

protected:
    void FormShow() override;
    // A positional code cannot be shrunk.
    void actChipExecute() override;

private:
    // "选择彩票": the lottery the user confirms in the selector becomes the current one.
    void actLotterySelectExecute();
    void BuildBetSettings();
    QWidget *BuildOverlayPage();
    QWidget *BuildShrinkPage();
    QWidget *BuildFillPage();
    void FillIssueBox(const QString &issues);
    void SelectCurrentIssue(int lotteryId);
    void cbxIssueChange();
    // The mode label and which setting controls can be used.
    void rdbPTDTClick();
    // Bankers from the bet code (Tag 0) or from outside it (Tag 1) through the number picker.
    void btnPTDTClick(int tag);
    void btnCoolImmitClick();
    // The overlay settings in their windows: the confirmed lines, each followed by ";", and the
    // method checked.
    void btnWHDJClick();
    void btnFZDJClick();
    void EditOverlaySetting(TfrmOverlaySetBase &form, QLineEdit *edit, QRadioButton *method);

    QLabel *lblLotteryName = nullptr;
    QComboBox *cbxIssue = nullptr;
    QLabel *lblIssueTime = nullptr;

    QTabWidget *pageCode = nullptr;
    TfraChipCode *fraChipCode1 = nullptr;
    TfraBitChip *fraBitChip1 = nullptr;

    QTabWidget *pageChipMode = nullptr;
    QRadioButton *rdbPTDT = nullptr;
    QRadioButton *rdbFZDJ = nullptr;
    QRadioButton *rdbWHDJ = nullptr;
    QLineEdit *edtPTDT = nullptr;
    QLineEdit *edtFZDJ = nullptr;
    QLineEdit *edtWHDJ = nullptr;
    QPushButton *btnPTDT = nullptr;
    QPushButton *btnFZDJ = nullptr;
    QPushButton *btnWHDJ = nullptr;

    QRadioButton *rdbBZSS = nullptr;
    QComboBox *cbxBZSS = nullptr;
    QRadioButton *rdbFSSS = nullptr;
    QComboBox *cbxFSSS = nullptr;
    QComboBox *cbxFSSSCount = nullptr;
    QCheckBox *chkJDSS = nullptr;
    QLineEdit *edtJDSS = nullptr;
    QPushButton *btnJDSS = nullptr;

    QRadioButton *rdbStdImmit = nullptr;
    QComboBox *cbxShotMin = nullptr;
    QComboBox *cbxShotMax = nullptr;
    QRadioButton *rdbCoolImmit = nullptr;
    QLineEdit *edtCoolImmit = nullptr;
    QPushButton *btnCoolImmit = nullptr;
    QRadioButton *rdbQPL = nullptr;
};
