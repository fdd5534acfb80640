/*
 * Drives the main window's draw, statistics and update commands from one object that the window
 * owns and that sits between the window and the download, statistics and upgrade helpers. The
 * constructor wires eleven commands to handlers and connects the upgrader's two signals. It also
 * installs itself as an event filter on the window, so that the first Show starts both the delayed
 * silent update check and the release check. m_checkFromMenu is shared by actSoftUpdateExecute,
 * the UpdateFound connection and UpgraderCheckDone: it records whether the running check must be
 * answered to the user. The draw commands open their windows modally and then call ShowLottery so
 * the window reflects the draws as they now stand.
 */
#include "MainDataCommands.h"

#include "AppGlobals.h"
#include "AutoUpgrader.h"
#include "BusyCursor.h"
#include "CommandGuard.h"
#include "DataStatForm.h"
#include "DrawDownload.h"
#include "KJStatForm.h"
#include "LotteryDataForm.h"
#include "ChipAssistantForm.h"
#include "MTStatForm.h"
#include "MainBaseForm.h"
#include "ProgressForm.h"
#include "ProductInfo.h"
#include "QzUpdater.h"
#include "WebHosts.h"
#include "dmLottery.h"
#include "qzDb.h"
#include "qzfmHisUpdate.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <functional>

namespace {

// Shared by two paths of the latest-draw download: a server-side exception, and a fetch whose
// draws were not written successfully.
const QString kUpdateFailed = QStringLiteral("对不起，更新数据失败！\r\n"
                                             "可能您的彩票期号已经更新，或者服务器未提供最新数据下载！");

} // namespace

// Parented to the window, so the commands, the upgrader and Timer2 (both children of this object)
// live exactly as long as the window.
TMainDataCommands::TMainDataCommands(TfrmMainBase *window)
    : QObject(window)
    , m_window(window)
    , m_upgrader(new TAutoUpgrader(ProductInfo::VersionDate(), this))
    , Timer2(new QTimer(this))
{
    setObjectName(QStringLiteral("DataCommands"));
    const auto wire = [window](const char *name, std::function<void()> handler) {
        WireCommand(window->Action(QString::fromLatin1(name)), std::move(handler));
    };
    wire("actDownLatest", [this] { actDataDownloadIssueExecute(); });
    wire("actDownHistory", [this] { actDataDownloadHisKJExecute(); });
    wire("actUpdate", [this] { actSoftUpdateExecute(true); });
    // "actRecords" and "actDataMaintain" both open the draw records window on page 0.
    wire("actRecords", [this] { actDataBounsExecute(0); });
    wire("actMediaRecords", [this] { actDataBounsExecute(1); });
    wire("actDataMaintain", [this] { actDataBounsExecute(0); });
    wire("actHistoryStat", [this] { actDataStatExecute(); });
    wire("actDataStat", [this] { actDataStatViewExecute(); });
    wire("actMediaStat", [] { TfrmMTStat::ShowSingle(); });
    wire("actChipAssistant", [this] { actChipAssistantExecute(); });
    wire("actOmissionChart", [this] { ToolButton6Click(); });

    // The user hears of a newer version once per run from the checks of their own; a check from
    // the menu always answers.
    ConnectGuarded(m_upgrader, &TAutoUpgrader::UpdateFound, this, [this] {
        // Claim() is called first on every find, so a menu check still consults it; only when it
        // refuses does m_checkFromMenu decide.
        if (TNewVersionQuestion::Claim() || m_checkFromMenu)
            UpgraderUpdateFound();
    });
    ConnectGuarded(m_upgrader, &TAutoUpgrader::CheckDone, this, [this] { UpgraderCheckDone(); });

    // One silent update check 5 s after the window is first shown, unless switched off.
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Single-shot with a 5000 ms interval: at most one silent check per start of the timer, and
    // eventFilter starts it only once.
    Timer2->setSingleShot(true);
    Timer2->setInterval(5000);
    ConnectGuarded(Timer2, &QTimer::timeout, this, [this] {
        // With no AppIni the silent check is skipped; a missing key reads as true, so the check is
        // on by default.
        if (AppIni && AppIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("chkAutoUpdateInfo"), true))
            actSoftUpdateExecute(false);
    });
    // Without this filter eventFilter never sees the window's Show event, and neither Timer2 nor
    // the release check would ever start.
    window->installEventFilter(this);
}

bool TMainDataCommands::eventFilter(QObject *watched, QEvent *event)
{
    // m_shown limits this to the first Show; hiding and showing the window again starts nothing.
    if (watched == m_window && event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        Timer2->start();
        StartUpdater();
    }
    // The event is always passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

void TMainDataCommands::StartUpdater()
{
    // Created on the window rather than on this object, and only here, so Updater() stays null
    // until the first Show.
    m_updater = new TQzUpdater(m_window);
    m_updater->setObjectName(QStringLiteral("QzUpdater"));
    m_updater->SetVersionDate(ProductInfo::VersionDate());
    m_updater->SetApp(ProductInfo::ProgramCode());
    m_updater->SetVersion(ProductInfo::Version());
    m_updater->Check();
}

// Answers false, with no message, whenever the session's lottery has a non-empty LotName.
bool TMainDataCommands::RefuseWithoutDownloadCode() const
{
    if (!AppSession().Lottery.LotName.isEmpty())
        return false;
    TShareFunc::ShowWarning(QStringLiteral("对不起， 尚未提供此玩法数据！"));
    return true;
}

void TMainDataCommands::actDataDownloadIssueExecute()
{
    if (RefuseWithoutDownloadCode())
        return;
    const QString server = DrawServerBaseUrl();
    if (server.isEmpty()) {
        TShareFunc::ShowWarning(HostNotSetText(QStringLiteral("对不起，尚未设置开奖数据服务器，无法下载最新数据！"),
                                               QStringLiteral("ApiHost")));
        return;
    }
    TLatestDownloadResult result;
    try {
        // The request runs off the window thread under the progress window, whose Cancel ends it.
        bool cancelled = false;
        result = DownloadLatestDraws(*dmLottery, AppSession().Lottery, SettingsDB ? SettingsDB->SysIni() : nullptr,
                                     server, [&cancelled](const std::function<void()> &request) {
                                         cancelled = !RunExchangesUnderProgress(
                                             "draw download", QStringLiteral("正在下载最新开奖数据，请稍等 ..."), request);
                                     });
        // A cancel only silences the outcome when no draws came back; if draws arrived before the
        // cancel took effect, they are still checked and reported below.
        if (cancelled && result.Fetch != TDrawFetch::Draws)
            return; // the user ended the request: nothing to say
    } catch (const std::exception &) {
        // The draw database that cannot take the draws says so itself (the guard shows it); the
        // rest is the server's.
        if (IsNoFault(std::current_exception()))
            throw;
        TShareFunc::ShowWarning(kUpdateFailed);
        return;
    }
    if (result.Fetch != TDrawFetch::Draws) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，暂时无最新数据！"));
        return;
    }
    if (!result.Draws.Succeeded()) {
        TShareFunc::ShowWarning(kUpdateFailed);
        return;
    }
    // A successful fetch that wrote 0 draws shows no message and leaves the window as it was.
    if (result.Draws.Written > 0) {
        TShareFunc::ShowInfo(QStringLiteral("恭喜，数据更新成功！"));
        m_window->ShowLottery(AppSession().Lottery);
    }
}

void TMainDataCommands::actDataDownloadHisKJExecute()
{
    if (RefuseWithoutDownloadCode())
        return;
    TqzfmHisUpdate window(m_window);
    window.exec();
    // The issue box shows what the download brought.
    m_window->ShowLottery(AppSession().Lottery);
}

void TMainDataCommands::actSoftUpdateExecute(bool FromMenu)
{
    // Once an update is known, no further network check is made; the stored result is offered
    // again instead.
    if (m_upgrader->UpdateKnown()) {
        if (TNewVersionQuestion::Claim() || FromMenu)
            UpgraderUpdateFound();
        return;
    }
    // The silent check (FromMenu false) returns here without any message.
    if (m_upgrader->InfoUrl().isEmpty()) {
        // Nothing to check against: the menu says so instead of claiming there is no update.
        if (FromMenu)
            TShareFunc::ShowInfo(HostNotSetText(QStringLiteral("尚未设置升级服务器，无法检查是否有新版软件。"),
                                                QStringLiteral("UpdateHost")));
        return;
    }
    // ORed rather than assigned, so a silent call arriving while a menu check runs cannot clear
    // the menu's claim to an answer.
    m_checkFromMenu = m_checkFromMenu || FromMenu;
    m_upgrader->CheckUpdate();
}

void TMainDataCommands::UpgraderCheckDone()
{
    // A check from the menu is answered once it has ended; a newer version has been told already.
    const bool answer = m_checkFromMenu && !m_upgrader->UpdateKnown();
    m_checkFromMenu = false;
    if (!answer)
        return;
    if (m_upgrader->LastCheckFailed())
        TShareFunc::ShowWarning(QStringLiteral("对不起，无法取得升级信息，请稍后再试！"));
    else
        TShareFunc::ShowInfo(QStringLiteral("暂时无可用更新！"));
}

void TMainDataCommands::UpgraderUpdateFound()
{
    // The question is handed over as a callable; only IDYES counts as consent.
    OfferNewVersionPage([] {
        return TShareFunc::Ask(QStringLiteral("已有新版软件发布，是否现在打开下载页面？"), MB_YESNO) == IDYES;
    });
}

void TMainDataCommands::actDataBounsExecute(int Tag)
{
    TfrmLotteryData window(m_window);
    window.SetPage(Tag);
    window.exec();
    // Draws may have been added, corrected or removed.
    m_window->ShowLottery(AppSession().Lottery);
}

void TMainDataCommands::actDataStatViewExecute()
{
    const QString name = QStringLiteral("frmKJStat");
    // Only direct children named "frmKJStat" are searched; Qt::WA_DeleteOnClose destroys a closed
    // window, so the next call makes a new one.
    auto *window = m_window->findChild<TfrmKJStat *>(name, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new TfrmKJStat(m_window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Triggering the first item of group 0 makes the new window open on that statistic, which
        // requires group 0 to have an item.
        window->GroupItems(0).first()->trigger();
        window->setObjectName(name);
    } else {
        window->FillIssueRange();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void TMainDataCommands::ToolButton6Click()
{
    TfrmDataStat::ShowNew();
}

void TMainDataCommands::actDataStatExecute()
{
    // Any answer other than IDYES leaves the statistics untouched.
    if (TShareFunc::Ask(QStringLiteral("系统将对历史数据进行重新统计分析，这可能需要几分钟。\r\n"
                                       "您确实需要继续执行该功能吗？"),
                        MB_YESNO)
        != IDYES)
        return;
    TMissRebuildResult result;
    try {
        // The busy cursor is scoped to the try block and covers only the rebuild.
        TBusyCursor busy;
        result = dmLottery->RebuildMissStat(AppSession().Lottery.LotteryID, true);
    } catch (const EDatabaseError &e) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，历史数据统计失败！\r\n") + e.Message());
        return;
    }
    // A draw that stopped the run has been reported already.
    if (result.Complete())
        TShareFunc::ShowInfo(QStringLiteral("恭喜，本次历史数据统计完毕！"));
}

void TMainDataCommands::actChipAssistantExecute()
{
    TfrmChipAssistant::ShowSingle();
}
