#pragma once
// The main window's help commands (menu "使用帮助"): "帮助" (F1) opens the help topic of the
// control that has the focus, or the main window's own.

#include <QObject>

class TfrmMainBase;

class TMainHelpCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables "帮助".
    explicit TMainHelpCommands(TfrmMainBase *window);

private:
    void actHelpExecute();
};
