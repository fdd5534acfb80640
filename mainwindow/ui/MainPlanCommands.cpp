#include "MainPlanCommands.h"

#include "CommandGuard.h"
#include "FileBaseForm.h"
#include "MainBaseForm.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

namespace {

// Plans and their parts share one file form and one dialog filter.
const QString kPlanFilter = QStringLiteral("投注方案文件(*.chp)|*.chp");
const QString kPlanExt = QStringLiteral("chp");
const QString kLoadFailed = QStringLiteral("投注方案调出失败，请检查文件是否正确！");
const QString kSaveFailed = QStringLiteral("保存投注方案失败，请检查设置条件是否正确！");

// The name a save dialog proposes: the issue, the lottery and Kind.
QString ProposedPlanName(const QString &kind)
{
    return AppSession().Issue + AppSession().Lottery.LotteryName + kind;
}

} // namespace

TMainPlanCommands::TMainPlanCommands(TfrmMainBase *window)
    : QObject(window)
    , m_window(window)
    , m_files(new TfrmFileBase(window))
{
    setObjectName(QStringLiteral("PlanCommands"));
    window->SetPlanSaver([this] { return actFileSaveExecute(); });
    m_files->setObjectName(QStringLiteral("PlanFiles"));
    WireCommand(window, QStringLiteral("actFileNew"), [this] { actFileNewExecute(); });
    WireCommand(window, QStringLiteral("actFileOpen"), [this] { actFileOpenExecute(); });
    WireCommand(window, QStringLiteral("actFileSave"), [this] { actFileSaveExecute(); });
    WireCommand(window, QStringLiteral("actLoadChipSet"), [this] { actLoadChipSetExecute(); });
    WireCommand(window, QStringLiteral("actSaveChipSet"), [this] { actSaveChipSetExecute(); });
    WireCommand(window, QStringLiteral("actLoadFilterSet"), [this] { actLoadFilterSetExecute(); });
    WireCommand(window, QStringLiteral("actLoadFilterPlan"), [this] { actLoadFilterSetExecute(); });
    WireCommand(window, QStringLiteral("actSaveFilterSet"), [this] { actSaveFilterSetExecute(); });
}

void TMainPlanCommands::actFileNewExecute()
{
    m_window->NewPlan();
}

void TMainPlanCommands::actFileOpenExecute()
{
    const QString fileName = m_files->SelectOpenFile(kPlanFilter, AppSession().WorkFiles[wfUserDir]);
    if (fileName.isEmpty())
        return;
    if (m_window->LoadProject(fileName))
        AppSession().ChipModified = false;
    else
        TShareFunc::ShowWarning(kLoadFailed);
}

bool TMainPlanCommands::actFileSaveExecute()
{
    const QString fileName = m_files->SelectSaveFile(kPlanFilter, AppSession().WorkFiles[wfUserDir],
                                                     ProposedPlanName(QStringLiteral("投注方案")), kPlanExt);
    if (fileName.isEmpty())
        return false;
    if (QString error; !m_window->SaveProject(fileName, &error)) {
        TShareFunc::ShowWarning(error.isEmpty() ? kSaveFailed : kSaveFailed + QStringLiteral("\r\n") + error);
        return false;
    }
    TShareFunc::ShowInfo(QStringLiteral("保存投注方案成功！"));
    AppSession().ChipModified = false;
    return true;
}

void TMainPlanCommands::actLoadChipSetExecute()
{
    const QString fileName = m_files->SelectOpenFile(kPlanFilter, QString());
    if (fileName.isEmpty())
        return;
    if (!m_window->LoadChipSet(fileName))
        TShareFunc::ShowWarning(kLoadFailed);
}

void TMainPlanCommands::actSaveChipSetExecute()
{
    const QString fileName =
        m_files->SelectSaveFile(kPlanFilter, QString(), ProposedPlanName(QStringLiteral("投注方案")), kPlanExt);
    if (fileName.isEmpty())
        return;
    // Into the chosen file as it is: an existing plan keeps its filter sections.
    if (!m_window->SaveChipSet(fileName))
        TShareFunc::ShowWarning(kSaveFailed);
}

void TMainPlanCommands::actLoadFilterSetExecute()
{
    const QString fileName = m_files->SelectOpenFile(kPlanFilter, QString());
    if (fileName.isEmpty())
        return;
    if (!m_window->LoadFilterSet(fileName))
        TShareFunc::ShowWarning(kLoadFailed);
}

void TMainPlanCommands::actSaveFilterSetExecute()
{
    const QString fileName =
        m_files->SelectSaveFile(kPlanFilter, QString(), ProposedPlanName(QStringLiteral("过滤方案")), kPlanExt);
    if (fileName.isEmpty())
        return;
    // Only the filter part: a plan's bet section in the chosen file goes.
    if (QString error; !m_window->WritePlanParts(fileName, false, true, true, &error) && !error.isEmpty())
        TShareFunc::ShowWarning(error);
}
