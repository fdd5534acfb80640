#pragma once
// The result commands (panel ③ and menu "投注结果") on the current bet file: open, append, save,
// copy, clear, sort, shuffle, expand, shrink, edit, delete and add bets, the tail digits, merging
// results, random selection, the prize query, the bet-result statistics, the match-count check,
// "投注结果还原", and "过滤恢复" through
// the window's undo list. Each command that changes the bets ends by showing a page of the
// current bet file.

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QTableWidget;
class QWidget;
class TChipBase;
class TfrmFileBase;
class TUnDoList;

// What the result commands need of the window that holds the result panel: its grid, page bar and
// bet count, the panel's menu, the commands they follow, the bet plan and the undo history.
class IResultPanel
{
public:
    virtual ~IResultPanel() = default;
    // The window the commands' dialogs belong to.
    virtual QWidget *PanelWindow() = 0;
    virtual QAction *Action(const QString &name) const = 0;
    virtual TChipBase *Chip() const = 0;
    virtual TUnDoList *UnDoList() const = 0;
    virtual QTableWidget *ResultGrid() const = 0;
    virtual QMenu *ResultMenu() const = 0;
    // One page (from 1) of a bet file in the grid (an empty name: the current bet file); with
    // Refresh also the bet count and the page count.
    virtual void ShowResultPage(const QString &fileName, int page, bool refresh) = 0;
    virtual void RefreshCounts() = 0;
    // The grid's empty state: one row with both cells empty.
    virtual void ClearResultGrid() = 0;
    // A list without bets: the grid's empty state, the bet count and the page count 0, no page,
    // and no bet run named in the status bar (ForgetRun).
    virtual void ShowNoBets() = 0;
    // The bets are no longer only those of the last bet run (a file's or the user's replaced them or
    // joined them): the status bar no longer names that run or its count.
    virtual void ForgetRun() = 0;
    // An undo copy of the current bets, with what the status bar names of them; "过滤恢复" follows
    // whether there were bets to copy.
    virtual void TakeUndoCopy() = 0;
    // The newest undo copy back as the current bets, with the status bar's run as it was then;
    // answers whether an earlier copy can still be restored.
    virtual bool RestoreUndoCopy() = 0;
    // The page number, the page count and the bet count as the panel shows them.
    virtual int ShownPage() const = 0;
    virtual int PageCount() const = 0;
    virtual QString ShownBetCount() const = 0;
    // Panel ①'s number frame: shows a bet code.
    virtual void SetCodeText(const QString &text) = 0;
};

class TResultView : public QObject
{
    Q_OBJECT
public:
    // Wires the commands of the panel's window on its result panel and menus.
    explicit TResultView(IResultPanel &panel);

    // "全部清除": the current bet file holds no bets (its record length kept), and with WithRemoved
    // neither do the removed bets of the last filter run (a new plan); the files are emptied
    // together, then the grid and the count show none. False, the files and the grid as they
    // were, when a file cannot be emptied (the user is told why).
    bool EmptyBets(bool withRemoved);

private:
    // "调出投注结果" and "覆盖" replace the bets by a file's; "追加" appends its bets.
    void LoadResult(bool append);
    void SaveResult();   // "保存投注结果"
    void CopyRows();     // "复制"
    void ClearResult();  // "全部清除"
    void SortResult();   // "投注结果排序"
    void ShuffleResult(); // "乱序重排"
    void SplitCompound(); // "分解复式"
    void ExtractTails();  // "提取尾数"
    void ShrinkResult(int kind); // "中N保N-1缩水" .. "中N保N-3缩水"
    void EditBet();      // "投注编辑(&E)", a double click
    void DeleteBets();   // "删除选中注"
    void AddBet();       // "添加投注"
    void Undo();         // "过滤恢复"
    void MergeResults(); // "合并投注"
    void RandomSelect(); // "随机选注"
    void PrizeQuery();   // "中奖查询"
    void NumberUsage();  // "号码分布统计", its row range from the grid's selection
    void ResultDistribution(); // "结果分布统计"
    void SecondPrizeCheck();   // "二奖缩水校验(类似双色162)"
    void RestoreResult();      // "投注结果还原": the numbers of the bets back to the number frame
    void PopupMenu(const QPoint &pos);

    // The bet editor: a complete bet of the current lottery, or false when the user cancelled.
    bool QueryBet(const QString &initial, QString &code);
    // The undo list's copy of the current bet file before a change; the undo command follows it.
    void PushUndo();
    // Sort, shuffle and expansion: the whole file rewritten, then page 1.
    void RewriteBets(const std::function<void()> &work, bool refresh);

    QString BetText(int row) const;
    qint64 RecordNumber(int row) const;
    bool GridEmpty() const;
    int ShownPage() const;
    void ShowFirstPage(bool refresh);

    IResultPanel &m_panel;
    TfrmFileBase *m_files = nullptr;
};
