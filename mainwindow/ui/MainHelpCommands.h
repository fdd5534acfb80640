#pragma once
// The main window's help commands (menu "使用帮助"): "帮助" (F1) opens the help topic of the
// control that has the focus, or the main window's own; "意见反馈", "关于" and the menu bar's
// "澜岳其他软件下载" open their windows.

#include <QObject>

class TfrmMainBase;

class TMainHelpCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables the commands.
    explicit TMainHelpCommands(TfrmMainBase *window);

private:
    void actHelpExecute();
    void actFeedbackExecute();
    void actAboutExecute();
    void actOtherSoftExecute();

    TfrmMainBase *m_window;
};
