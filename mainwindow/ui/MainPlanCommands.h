#pragma once
// The main window's plan commands (menu "文件" and the menus of panels ① and ②): a new plan, a plan
// opened and saved, and a plan's bet part and filter part loaded and saved on their own. The plans
// themselves are read and written by the window (LoadProject, SaveProject ...).

#include <QObject>
#include <QString>

class TfrmFileBase;
class TfrmMainBase;

class TMainPlanCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables "新建投注方案", "调出投注方案", "保存投注方案", "调出投注设置", "保存投注设置",
    // "调出过滤设置", "保存过滤设置" and the toolbar's "调出方案".
    explicit TMainPlanCommands(TfrmMainBase *window);

    // "保存投注方案": the plan saved under a chosen name. False when it was not saved: no name was
    // chosen, or the save failed and the user has been told.
    bool actFileSaveExecute();

private:
    void actFileNewExecute();
    void actFileOpenExecute();
    void actLoadChipSetExecute();
    void actSaveChipSetExecute();
    void actLoadFilterSetExecute();
    void actSaveFilterSetExecute();

    TfrmMainBase *m_window;
    TfrmFileBase *m_files;
};
