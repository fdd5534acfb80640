/*
 * Connects the main window's filter commands to handlers that run, clear, check, recover and
 * batch-filter the bets, and to the plug-in manager. The object is a child of the window, so it
 * lives exactly as long as the window. The constructor also hands FltWindowServices a runFilter
 * callback that captures this object, and the destructor removes it. Most handlers first call the
 * window's BuildFilterSet and stop when it fails. The validation window is created on first use
 * and then kept in m_validate for reuse.
 */
#include "MainFilterCommands.h"

#include "CommandGuard.h"
#include "FilterContext.h"
#include "dmLottery.h"
#include "FilterFactory.h"
#include "FilterPanel.h"
#include "FltWindowServices.h"
#include "MainBaseForm.h"
#include "AppGlobals.h"
#include "Session.h"
#include "frmBatchFlt.h"
#include "frmDllFltManage.h"
#include "frmFltCallback.h"
#include "frmFltErrAssistant.h"
#include "frmFltValidate.h"
#include "unt_ShareFunc.h"

// Passing the window as QObject parent makes the window delete this object, so the bare new in
// TfrmMain's constructor keeps no other owner.
TMainFilterCommands::TMainFilterCommands(TfrmMainBase *window, TFilterPanel *panel)
    : QObject(window)
    , m_window(window)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("FilterCommands"));
    WireCommand(window, QStringLiteral("actFilter"), [this] { actFilterExecute(); });
    WireCommand(window, QStringLiteral("actClearFilters"), [this] { actClearFiltersExecute(); });
    WireCommand(window, QStringLiteral("actTotalErrAssistant"), [this] { actTotalErrAssistantExecute(); });
    // The integer is the validation source as actCheckExecute takes it: 0 to 3, one per menu
    // entry.
    WireCommand(window, QStringLiteral("actCheckSingle"), [this] { actCheckExecute(0); });
    WireCommand(window, QStringLiteral("actCheckBefore"), [this] { actCheckExecute(1); });
    WireCommand(window, QStringLiteral("actCheckRemoved"), [this] { actCheckExecute(2); });
    WireCommand(window, QStringLiteral("actCheckHistory"), [this] { actCheckExecute(3); });
    WireCommand(window, QStringLiteral("actFilterRecycle"), [this] { actFilterRecycleExecute(); });
    // The batch page of the super-media window runs its filters through the window's run.
    FltWindowServices().runFilter = [this](QString &message) { return m_window->RunFilter(message); };
    WireCommand(window, QStringLiteral("actBatchFilter"), [this] { actBatchExecute<TfrmBatchFlt>(); });
    // Both command names open the same batch window type.
    WireCommand(window, QStringLiteral("actBatchFlt"), [this] { actBatchExecute<TfrmBatchFlt>(); });
    WireCommand(window, QStringLiteral("actBatchBatchFlt"), [this] { actBatchExecute<TfrmBatBatFlt>(); });
    WireCommand(window, QStringLiteral("actPluginManager"), [this] { actPluginManagerExecute(); });
}

TMainFilterCommands::~TMainFilterCommands()
{
    // The callback captures this, so it must not outlive the object; clearing it leaves no
    // callback pointing at a destroyed command set.
    FltWindowServices().runFilter = nullptr;
}

void TMainFilterCommands::actFilterExecute()
{
    // A range that can keep no bet is refused before it empties the result.
    if (const QString fault = m_panel->RangeFault(); !fault.isEmpty()) {
        TShareFunc::ShowWarning(fault);
        return;
    }
    m_window->BuildFilterSet();
    QString message;
    if (!m_window->RunFilter(message))
        return;
    // The run's message is shown only when the session's ShowFltInfo is on and the run produced
    // text; a failed run shows nothing here.
    if (AppSession().ShowFltInfo && !message.isEmpty())
        TShareFunc::ShowInfo(message);
}

void TMainFilterCommands::actClearFiltersExecute()
{
    // Only an explicit yes clears; any other answer leaves the rows untouched.
    if (TShareFunc::Ask(QStringLiteral("您确实要清空当前过滤设置么?"), MB_YESNO) != IDYES)
        return;
    m_panel->ClearRows();
    AppSession().ChipModified = false;
}

void TMainFilterCommands::actTotalErrAssistantExecute()
{
    if (!m_window->BuildFilterSet())
        return;
    // Preparation uses the current session and draw data; on failure the assistant never opens and
    // the total range is left as it was.
    if (!FilterFactory->PrepareAll(CurrentFilterContext(AppSession(), dmLottery))) {
        TShareFunc::ShowWarning(QStringLiteral("过滤条件设置错误，过滤操作被取消！"));
        return;
    }
    m_panel->TakeTotalRange(TfrmFltErrAssistant::ShowForTotal(FilterFactory));
}

void TMainFilterCommands::actCheckExecute(int source)
{
    if (!m_window->BuildFilterSet())
        return;
    // First call creates the window; a hidden existing one gets its issue boxes reopened first,
    // and a visible one is reused as it stands.
    if (!m_validate)
        m_validate = std::make_unique<TfrmFltValidate>();
    else if (!m_validate->isVisible())
        m_validate->ReopenIssueBoxes();
    // FilterSet is pointed at FilterFactory before every run, so each validation sees the set just
    // built.
    m_validate->FilterSet = FilterFactory;
    m_validate->RunValidation(source);
    m_validate->show();
    m_validate->raise();
    m_validate->activateWindow();
}

void TMainFilterCommands::actFilterRecycleExecute()
{
    // The dialog lives on the stack, so it and its connections are gone once exec returns.
    TfrmFltCallback form(m_window);
    // The undo copy is taken before the current bets are replaced, so the replacement can be
    // undone.
    ConnectGuarded(&form, &TfrmFltCallback::ReplacingCurrent, m_window, &TfrmMainBase::TakeUndoCopy);
    // The bets put back may be those an earlier run's filtering removed.
    ConnectGuarded(&form, &TfrmFltCallback::CurrentReplaced, m_window, [this] {
        m_window->ForgetRun();
        m_window->ShowResultPage(QString(), 1, true);
    });
    form.exec();
}

// Both form types are connected through TfrmBaseBatchFlt's signals, so any TForm used here must
// expose them.
template <class TForm>
void TMainFilterCommands::actBatchExecute()
{
    TForm form(m_window);
    ConnectGuarded(&form, &TfrmBaseBatchFlt::ReplacingCurrent, m_window, &TfrmMainBase::TakeUndoCopy);
    ConnectGuarded(&form, &TfrmBaseBatchFlt::RunEnded, m_window, [this] { m_window->ShowResultPage(QString(), 1, true); });
    form.exec();
}

void TMainFilterCommands::actPluginManagerExecute()
{
    TfrmDllFltManage form(m_window);
    form.SetMode(0);
    // Plug-in rows are rebuilt only when the manager is confirmed; a cancelled manager leaves the
    // panel as it was.
    if (form.exec() == QDialog::Accepted)
        m_panel->RebuildPluginRows();
}
