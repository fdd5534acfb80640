#pragma once
// The main window's filter commands (menu "投注过滤" and the menu of panel ②): the filter run over
// the current bets, the clearing of the filter rows and the total-tolerance assistant.

#include <QObject>

class TFilterPanel;
class TfrmMainBase;

class TMainFilterCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables "过滤" (F6 and the panel's button), "清空过滤条件" and "总容错助手".
    TMainFilterCommands(TfrmMainBase *window, TFilterPanel *panel);

private:
    void actFilterExecute();
    void actClearFiltersExecute();
    // The filter set of the panel, prepared, through the tolerance assistant; a confirmed range
    // becomes the total tolerance.
    void actTotalErrAssistantExecute();

    TfrmMainBase *m_window;
    TFilterPanel *m_panel;
};
