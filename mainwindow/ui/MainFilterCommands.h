#pragma once
// The main window's filter commands (menu "投注过滤" and the menu of panel ②): the filter run over
// the current bets and the clearing of the filter rows.

#include <QObject>

class TFilterPanel;
class TfrmMainBase;

class TMainFilterCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables "过滤" (F6 and the panel's button) and "清空过滤条件".
    TMainFilterCommands(TfrmMainBase *window, TFilterPanel *panel);

private:
    void actFilterExecute();
    void actClearFiltersExecute();

    TfrmMainBase *m_window;
    TFilterPanel *m_panel;
};
