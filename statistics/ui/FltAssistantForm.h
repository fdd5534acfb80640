#pragma once
// "过滤助手": charts one filter condition over the draw history and proposes its range, the smallest
// and the largest value the condition took over the chosen issues. Condition windows open it and
// take the range back, as the returned text (TFltAssistant::PickRange) or handed to the window
// captioned with the condition's name (ExecuteWithHelp, ExecuteWithHtml). In a history-only form
// it is the smart pick's bet assistant (TChipAssistant::ShowHistory). Each call makes a modal
// window and frees it.

#include "StatForm.h"

#include <functional>
#include <memory>

namespace Ui {
class TfrmFltAssistant;
}
class TQueryTableModel;

class TfrmFltAssistant : public TfrmStat
{
    Q_OBJECT
public:
    explicit TfrmFltAssistant(QWidget *parent = nullptr);
    ~TfrmFltAssistant() override;

    // Total: the total panel and the group bar instead of the single-condition panel and the draw
    // grid.
    void SetTotalMode(bool Total);
    // The condition charted: its name, caption, parameter and statistic (see AssistantCondition).
    void SetCondition(const QString &Name, const QString &Text);
    // Shows statistic Id (0 or more) or, for a negative Id, the condition's own; nothing while the
    // condition names no statistic.
    int ShowStat(int Id) override;
    // The refresh of the "刷 新" button and of every entry: the statistic over the range, the draws
    // of the range in the grid and the labels with the smallest, largest and average value and
    // change. A statistic that fails is told and leaves the grid and labels as they were; a
    // reversed issue range raises EIssueRangeReversed before anything changes. The range
    // keys and output buttons redraw the statistic only, so the labels keep the range refreshed.
    void btnQueryClick();
    // The range the labels show: "smallest-largest".
    QString RangeText() const;
    // Charts statistic Id in place of the one the condition names.
    void SelectStatistic(int Id) { FStatId = Id; }
    void SetHelpContext(int helpContext);

    // The assistant on a condition window's value per draw (chart 20000) or match per draw (the
    // match table): on "返回设置" the range goes to the top-level condition window captioned Name,
    // when one is open, and is returned ("" otherwise). The window keeps the interface alive while
    // it is open.
    static QString ExecuteWithHelp(std::shared_ptr<IHelp> Help, const QString &Name, const QString &Text);
    static QString ExecuteWithHtml(std::shared_ptr<IHtml> Html, const QString &Name, const QString &Text);

protected:
    void btnHelpClick();
    void btnAddClick();
    void btnDeleteClick();

private:
    friend class TFltAssistant;
    friend class TChipAssistant;
    // A new window in the single-condition state, set up, on the condition, refreshed.
    static std::unique_ptr<TfrmFltAssistant> Prepare(const QString &name, const QString &text,
                                                     const std::function<void(TfrmFltAssistant &)> &setup);
    // Prepares the window with a condition window's interface, runs it, and hands the range on.
    static QString ExecuteAndSend(const std::function<void(TfrmFltAssistant &)> &setIntf, const QString &name,
                                  const QString &text);
    // The draw grid grows with the window from its opening width up to the width of all its
    // columns.
    void FitDrawGrid();

    std::unique_ptr<Ui::TfrmFltAssistant> fa;
    TQueryTableModel *qryIssue;
    bool FTotalMode = false;
    QString FNameLabel;
    int m_helpContext = 0;
};

// The filter assistant as the condition windows call it.
class TFltAssistant
{
public:
    TFltAssistant() = delete;
    // The range chosen ("3-11"), or "" when the window was closed otherwise.
    static QString PickRange(const QString &Name, const QString &Text, int HelpContext);
    // The assistant on the chart of a bet position that the positional entry's "图" item names; its
    // range is not used.
    static void ShowPositionChart(const QString &Item, int Position);
};

// The bet assistant of the smart pick: the assistant's chart of a pick method, only shown.
class TChipAssistant
{
public:
    TChipAssistant() = delete;
    // Result is set to "".
    static void ShowHistory(const QString &Name, const QString &Text, QString &Result);
};

// Puts the assistants where the filter windows, the plug-ins and the positional entry reach them.
void InstallStatisticsServices();
