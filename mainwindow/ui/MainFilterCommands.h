#pragma once
// The main window's filter commands (menu "投注过滤" and the menu of panel ②): the filter run over
// the current bets, the clearing of the filter rows, the total-tolerance assistant and the
// recovery of the bets the last run removed.

#include <QObject>

class TFilterPanel;
class TfrmMainBase;

class TMainFilterCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables "过滤" (F6 and the panel's button), "清空过滤条件", "总容错助手" and
    // "过滤回收".
    TMainFilterCommands(TfrmMainBase *window, TFilterPanel *panel);

private:
    void actFilterExecute();
    void actClearFiltersExecute();
    // The filter set of the panel, prepared, through the tolerance assistant; a confirmed range
    // becomes the total tolerance.
    void actTotalErrAssistantExecute();
    // The recovery window; bets put back can be taken out again by "过滤恢复".
    void actFilterRecycleExecute();

    TfrmMainBase *m_window;
    TFilterPanel *m_panel;
};
