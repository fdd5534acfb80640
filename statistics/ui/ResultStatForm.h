#pragma once
// "投注结果统计": numbers counted over lines, each line a bet of the current bet file ("投注结果") or
// a draw of an issue range ("历史数据"). "单码出号统计" charts how often each number occurs over a
// range of lines, with the bet totals; "多码组合统计" lists every combination of one, two or three
// numbers with the lines holding it, sortable, renumbered and exported.

#include "FileBaseForm.h"

#include <QStringList>

#include <memory>

namespace Ui {
class TfrmResultStat;
}
class IProgress;
class QAction;
class TBarChart;
class TResultLines;

class TfrmResultStat : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmResultStat(QWidget *parent = nullptr);
    ~TfrmResultStat() override;

    // The row range the window opens with: every bet, or the lines Start..End.
    void PresetRows(bool all, qint64 start, qint64 end);

protected:
    // Both issue lists hold the lottery's issues, newest first; the range ends with the issue
    // before the current one and holds "DefaultIssues" issues.
    void FillIssueRange();
    // The counted range from the range options into FStartRow and FEndRow, ending at line Last
    // at most; false, after the message, when the range is not two integers.
    bool ReadRange(qint64 last);
    void btnQueryClick();
    void CountNumbers();
    void CountCombinations();
    void N1Click(); // "序号重排"
    void N2Click(); // "号码导出"

    // The lines of the chosen source: 0 the bets of the current bet file, 1 the draws of the issue
    // range, any other none. False when there are none to count (a damaged bet file is named in
    // the warning box); a reversed issue range raises EIssueRangeReversed.
    bool FetchLines(int source, TResultLines &lines);
    QStringList LoadRangeDraws() const;
    int Source() const;
    // The progress window of the combination count.
    virtual std::shared_ptr<IProgress> NewProgress();

    qint64 FStartRow = 0;
    qint64 FEndRow = 0;

    std::unique_ptr<Ui::TfrmResultStat> ui;
    std::unique_ptr<TBarChart> Chart1;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
};
