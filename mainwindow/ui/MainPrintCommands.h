#pragma once
// The main window's printing commands: "打印" (F7, the result panel's button and its menu) opens
// the output window on the current bets with the window's settings sheet.

#include <QObject>

class TfrmMainBase;

class TMainPrintCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables "打印".
    explicit TMainPrintCommands(TfrmMainBase *window);

private:
    void actPrintExecute();

    TfrmMainBase *m_window;
};
