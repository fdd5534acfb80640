#pragma once
// The main window's filter commands (menu "投注过滤" and the menu of panel ②): the filter run over
// the current bets, the clearing of the filter rows, the total-tolerance assistant, the four
// validations and the recovery of the bets the last run removed.

#include <QObject>

#include <memory>

class TFilterPanel;
class TfrmFltValidate;
class TfrmMainBase;

class TMainFilterCommands : public QObject
{
    Q_OBJECT
public:
    // Wires and enables "过滤" (F6 and the panel's button), "清空过滤条件", "总容错助手" and
    // "单注校验", "过滤前校验", "被滤除注校验", "历史开奖校验", "过滤回收", "过滤插件管理" and the batch
    // windows "批量方案过滤" / "批量过滤" and "批量批量过滤".
    TMainFilterCommands(TfrmMainBase *window, TFilterPanel *panel);
    ~TMainFilterCommands() override;

    // The validation window, once a validation ran.
    TfrmFltValidate *ValidateWindow() const { return m_validate.get(); }

private:
    void actFilterExecute();
    void actClearFiltersExecute();
    // The filter set of the panel, prepared, through the tolerance assistant; a confirmed range
    // becomes the total tolerance.
    void actTotalErrAssistantExecute();
    // The filter set of the panel validated from Source (0 the typed bet, 1 the current bets, 2
    // the removed bets, 3 the draws of the issue range) in the one validation window, which is
    // then shown in front.
    void actCheckExecute(int source);
    // The recovery window; bets put back can be taken out again by "过滤恢复".
    void actFilterRecycleExecute();
    // A batch window (TfrmBatchFlt or TfrmBatBatFlt), modal; its run takes the undo copy before it
    // replaces the current bets, and the bets are shown again after it.
    template <class TForm>
    void actBatchExecute();
    // "过滤插件管理": the plug-in manager; after "确定" the plug-in rows follow the registrations.
    void actPluginManagerExecute();

    TfrmMainBase *m_window;
    TFilterPanel *m_panel;
    std::unique_ptr<TfrmFltValidate> m_validate;
};
