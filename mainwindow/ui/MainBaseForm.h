#pragma once
// The main window's common part: the layout (toolbar panel, panels ① ② ③, status bar), the
// complete menu and toolbar with every command's caption and key, the three panel menus, the
// objects the program owns for its whole run, and start-up and shutdown.
//
// Every command exists from the start; a command whose work is not part of this program yet
// stays disabled until it is wired. The commands live in one group class per menu area (plans,
// filters, results, printing, help, system, draws and statistics), each wiring its own through
// the guarded command routine; the window offers them the operations below.

#include "ResultView.h"
#include "Session.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QVBoxLayout;
class TChipBase;
class TdmLottery;
class TFilterFactory;
class TFilterPanel;
class TfrmCommFltBase;
class TGTag;
class TLotteryBetShelf;
class TUnDoList;
struct TLotteryInfo;

class TfrmMainBase : public QMainWindow, public IResultPanel
{
    Q_OBJECT
public:
    explicit TfrmMainBase(QWidget *parent = nullptr);
    ~TfrmMainBase() override;

    // A command by its object name ("actFileExit"); null when there is none.
    QAction *Action(const QString &name) const override;

    virtual void LoadLottery() {}
    virtual void SaveLottery() {}
    virtual void ShowLottery(const TLotteryInfo &info) = 0;

    // One page (from 1) of a bet file in the result grid (an empty name: the current bet file);
    // with Refresh also the bet count and the page count, and a page past the last shows the last.
    // A file that cannot be read leaves the grid as it was.
    void ShowResultPage(const QString &fileName, int page, bool refresh) override;
    // The bet count and page count of the current bet file.
    void RefreshCounts() override;
    // A list without bets: the grid's empty row, no bets, no page, no run in the status bar.
    void ShowNoBets() override;
    // Neither part of the status bar names the last bet run any more.
    void ForgetRun() override;
    // The session's lottery is the current one now: the grid, the labels, the undo history and
    // every command work on its bets from now on (none the first time), and those of the lottery
    // before wait for it with what the window showed of them.
    void TakeBetsOfTheLottery();
    // The lottery LotteryID was deleted: the bets kept for it go.
    void ForgetBetsOfLottery(int lotteryId);

    // Bet settings of panel ①, in the edition's controls.
    // The bet code of the active code page.
    virtual QString GetCodeText() = 0;
    // Shows a bet code on the active code page.
    void SetCodeText(const QString &text) override = 0;
    // The method the mode pages choose.
    virtual QString GetChipMethod() = 0;
    // Window → plan; answers the plan's CheckSettings.
    virtual bool FillChip(TChipBase &plan) = 0;
    // Plan → window.
    virtual bool ShowChip(const TChipBase &plan) = 0;

    // The bet plan and the undo history of the current bet file, owned by the window.
    TChipBase *Chip() const override { return m_chip.get(); }
    TUnDoList *UnDoList() const override;

    // Panel ②: the program's filter set (FilterFactory) filled from the panel; always True.
    bool BuildFilterSet();
    // The filter run over the current bet file with the set as it stands: the checks, an undo
    // copy, the pass with progress and cancel, page 1. Message: the summary or why nothing was
    // done. False when the run failed (the files are as before and the user has been warned).
    bool RunFilter(QString &message);

    // Plans (".chp"): the bet plan's section "投注" and the filter set's sections "过滤" and
    // "容错". Load operations answer whether they completed; a file whose parts do not read whole
    // leaves the plan, the filter set and the panels exactly as they were. Save operations write
    // atomically and leave an existing file as it was when the settings are not valid.
    bool LoadChipSet(const QString &fileName);
    bool SaveChipSet(const QString &fileName);
    bool LoadFilterSet(const QString &fileName);
    bool SaveFilterSet(const QString &fileName);
    bool LoadProject(const QString &fileName);
    // Error (when given): why the file could not be written (WritePlanFile).
    bool SaveProject(const QString &fileName, QString *error = nullptr);
    // The settings sheet of the output window: the plan and/or the filters into FileName.
    bool SettingsText(const QString &fileName, bool withPlan, bool withFilters);
    // The chosen parts, filled from the panels, written into the plan file (WritePlanFile). With
    // StopAtFailure a bet part that does not pass its check leaves FileName as it was.
    bool WritePlanParts(const QString &fileName, bool withPlan, bool withFilters, bool stopAtFailure,
                        QString *error = nullptr);
    // A new plan: an undo copy of the bets, then the current bets and the removed bets of the last
    // filter run emptied ("全部清除"), every filter row unticked and emptied, the result grid empty
    // with a count of 0, panel ①'s numbers cleared. When the bets cannot be emptied nothing but
    // the undo copy changes.
    void NewPlan();
    // The first filter of FilterFactory with that display name (exact), -1 when none.
    int FindFilterIndex(const QString &name) const;
    // An undo copy of the current bets, with the run the status bar names; "过滤恢复" follows
    // whether there were bets to copy.
    void TakeUndoCopy() override;
    bool RestoreUndoCopy() override;

    // How the window saves the plan when it closes with changes ("保存投注方案"): false when it
    // was not saved. Set by the plan commands, which the window above this one makes.
    void SetPlanSaver(std::function<bool()> save) { m_savePlan = std::move(save); }

protected:
    // Show: done once, when the window is first shown.
    virtual void FormShow();
    // What the next start reads back (the lottery, the last plan, the geometry), each part tried
    // on its own; empty, or a line per part that could not be written, with the reason.
    QString SaveForNextStart();
    // The window is closing, its settings written: run-long objects freed.
    virtual void FormClose();

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // "投注": the panel into the plan, an undo copy, the run, page 1 and the summary.
    virtual void actChipExecute();

    // Panel ①'s own controls go here (the edition fills it).
    QVBoxLayout *ChipPanelBody() const { return m_chipBody; }

    // The objects the window owns for the whole run.
    TFilterPanel *FilterPanel() const { return m_filterPanel; }

    QWidget *Panel4 = nullptr;
    QToolBar *tlbMain = nullptr;
    QLabel *lblChipMod = nullptr;
    QPushButton *btnChip = nullptr;
    QTabWidget *pageFilter = nullptr;
    QCheckBox *chkTotalErr = nullptr;
    QComboBox *cbxTotalErr1 = nullptr;
    QComboBox *cbxTotalErr2 = nullptr;
    QPushButton *btnFilter = nullptr;
    QTableWidget *lstResult = nullptr;
    QLineEdit *edtCurPage = nullptr;
    QLabel *lblTotalPage = nullptr;
    QLabel *lblResultCount = nullptr;
    QPushButton *btnPrint = nullptr;
    QLabel *stpInfo = nullptr;
    QLabel *rzpnlmsg = nullptr;
    QLabel *stpChip = nullptr;
    QMenu *popChip = nullptr;
    QMenu *popFilter = nullptr;
    QMenu *popResult = nullptr;
    QTimer *TimerLoop = nullptr;

private:
    // Panel ③ as the result commands see it.
    QWidget *PanelWindow() override { return this; }
    QTableWidget *ResultGrid() const override { return lstResult; }
    QMenu *ResultMenu() const override { return popResult; }
    void ClearResultGrid() override;
    int ShownPage() const override;
    int PageCount() const override;
    QString ShownBetCount() const override;

    void BuildActions();
    void BuildMenus();
    void BuildLayout();
    // Scrolled: the body scrolls inside the panel, below its heading, and asks for its whole height.
    QWidget *BuildPanel(const QString &heading, QVBoxLayout *&body, bool scrolled = false);
    QWidget *BuildChipPanel();
    QWidget *BuildFilterPanel();
    QWidget *BuildResultPanel();
    void BuildStatusBar();
    void WireCommands();
    void RestoreWindowGeometry();
    // Once the desktop has put its frame around the new window: the frame within the screen's
    // available area (a title bar above the screen's edge cannot be grabbed).
    void FitFrameIntoScreen();

    void GoToPage(int tag);
    // The current bet file cannot be counted: says why, and the counts show as unknown.
    void CountsUnknown(const QString &error);
    // The bets shown have changed: the status line no longer names the last run.
    void BetsChanged();

    void actFileExitExecute();
    void TimerLoopTimer();
    // The work files and the globals this window set go; on closing, and when the start fails.
    void ReleaseGlobals();

    // What the window works on; the windows reach it through AppSession() while this window lives.
    TSession m_session;
    QHash<QString, QAction *> m_actions;
    QVBoxLayout *m_chipBody = nullptr;
    // The bets of each lottery worked on; the current lottery's are the session's.
    std::unique_ptr<TLotteryBetShelf> m_bets;
    std::unique_ptr<TChipBase> m_chip;
    std::unique_ptr<TFilterFactory> m_filterFactory;
    TfrmCommFltBase *m_commFrame = nullptr;
    TFilterPanel *m_filterPanel = nullptr;
    std::function<bool()> m_savePlan;
    std::unique_ptr<TdmLottery> m_dmLottery;
    TResultView *m_resultView = nullptr;
    TGTag *m_gtag = nullptr;
    bool m_shown = false;
    QDeadlineTimer m_fitting; // expired: the new window's frame is no longer fitted
};
