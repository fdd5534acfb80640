#pragma once
// Panel ③'s commands on the current bet file: open, append, save, copy, clear, sort, shuffle,
// expand, shrink, edit, delete and add bets, the tail digits, and "过滤恢复" through the main
// window's undo list. Each command ends by showing a page of the current bet file.

#include <QObject>
#include <QString>

#include <functional>

class QPoint;
class TfrmFileBase;
class TfrmMainBase;

class TResultView : public QObject
{
    Q_OBJECT
public:
    // Wires the commands of the main window's result panel and menus.
    explicit TResultView(TfrmMainBase &window);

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
    void PopupMenu(const QPoint &pos);

    // The bet editor: a complete bet of the current lottery, or false when the user cancelled.
    bool QueryBet(const QString &initial, QString &code);
    // The current bet file exists and holds bets; else the toolkit's message.
    bool RequireBets();
    // The undo list's copy of the current bet file before a change; the undo command follows it.
    void PushUndo();
    // Sort, shuffle and expansion: the whole file rewritten, then page 1.
    void RewriteBets(const std::function<void()> &work, bool refresh);

    QString BetText(int row) const;
    qint64 RecordNumber(int row) const;
    bool GridEmpty() const;
    int ShownPage() const;
    void ShowFirstPage(bool refresh);

    TfrmMainBase &m_window;
    TfrmFileBase *m_files = nullptr;
};
