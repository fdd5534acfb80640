#pragma once
// The main window's system commands (menu "系统"): "系统设置" opens the options dialog; "记事本" and
// "计算器" start the desktop's own text editor and calculator, when it has them (without one the
// command stays disabled); "统计参数设置" opens the statistics settings.

#include <QObject>

class TfrmMainBase;

class TMainSystemCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables "系统设置" and "统计参数设置", and "记事本" and "计算器" for the programs found.
    explicit TMainSystemCommands(TfrmMainBase *window);

private:
    void actConfigExecute();
    // "统计参数设置", modal.
    void N57Click();

    TfrmMainBase *m_window;
};
