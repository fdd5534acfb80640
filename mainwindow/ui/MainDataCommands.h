#pragma once
// The main window's draw commands: the latest and the history draw download, the update check,
// the draw records window, the rebuild of the miss statistics and the statistics windows.

#include <QObject>

class QTimer;
class TAutoUpgrader;
class TfrmMainBase;
class TQzUpdater;

class TMainDataCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables the window's commands "最新数据下载", "历史数据下载", "软件在线升级",
    // "开奖记录维护", "历史媒体数据维护", "数据统计图表", "历史数据统计", "历史媒体数据统计", "投注助手" and
    // the toolbar's "数据维护" and "图表统计".
    explicit TMainDataCommands(TfrmMainBase *window);

    // "最新数据下载".
    void actDataDownloadIssueExecute();
    // "历史数据下载".
    void actDataDownloadHisKJExecute();
    // "软件在线升级"; FromMenu false for the silent check of Timer2. From the menu the answer comes
    // when the check has ended; without an update host the user is told that none is set.
    void actSoftUpdateExecute(bool FromMenu);
    // The draw records window on page Tag (0 draws, 1 media recommendations).
    void actDataBounsExecute(int Tag);
    // "数据统计图表": the one draw-statistics window "frmKJStat", made on its first statistic when
    // there is none, else its issue range filled again; shown without waiting, in front.
    void actDataStatViewExecute();
    // "历史数据统计".
    void actDataStatExecute();
    // "投注助手": the one bet-assistant window on the number trend of every position.
    void actChipAssistantExecute();
    // "图表统计": a new omission statistics window each time.
    void ToolButton6Click();

    TAutoUpgrader *Upgrader() const { return m_upgrader; }
    // The release check made when the window is first shown; null before.
    TQzUpdater *Updater() const { return m_updater; }

protected:
    // Timer2 starts and the release check runs when the window is first shown.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The lottery has no download code: the user is told, true.
    bool RefuseWithoutDownloadCode() const;
    void UpgraderUpdateFound();
    // After every check of the upgrader: a check from the menu gets its answer.
    void UpgraderCheckDone();
    void StartUpdater();

    TfrmMainBase *m_window;
    TAutoUpgrader *m_upgrader;
    TQzUpdater *m_updater = nullptr;
    // The running check was asked for from the menu: what it finds is told in any case.
    bool m_checkFromMenu = false;
    QTimer *Timer2;
    bool m_shown = false;
};
