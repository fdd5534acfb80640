#pragma once
// "投注结果统计": numbers counted over lines, each line a bet of the current bet file ("投注结果") or
// a draw of an issue range ("历史数据"). "单码出号统计" charts how often each number occurs over a
// range of lines, with the bet totals; "多码组合统计" lists every combination of one, two or three
// numbers with the lines holding it, sortable, renumbered and exported. One "统计" counts both
// pages from the lines chosen above them; a page without figures of the count says "未统计".

#include "FileBaseForm.h"
#include "ResultStat.h"

#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class TfrmResultStat;
}
class IProgress;
class QAction;
class QLineEdit;
class TBarChart;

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
    // at most; false when the range is not two integers (told with the message when Tell).
    bool ReadRange(qint64 last, bool tell = true);
    // Counts both pages from the lines of the chosen source: 0 the bets of the current bet file,
    // 1 the draws of the issue range, any other none. The numbers page counts its row range (every
    // draw of the history); the combination page every line. A page that cannot count (no bet
    // file, no lines, a row range that does not read while the other page is in view) says so;
    // a row range refused in view of the numbers page is told and leaves both pages as they were.
    void btnQueryClick();
    void N1Click(); // "序号重排"
    void N2Click(); // "号码导出"

    // The draws of the issue range; a reversed range raises EIssueRangeReversed.
    QStringList LoadRangeDraws() const;
    int Source() const;
    // The progress window of the count.
    virtual std::shared_ptr<IProgress> NewProgress();

    // The figures of a count on each page, or the page saying it has none.
    void ShowNumbers(const std::optional<TNumberTally> &tally);
    void ShowCombinations(const std::vector<TComboRow> &rows);
    void ShowNotCounted();
    // The numbers page's four totals.
    std::array<QLineEdit *, 4> Totals() const;
    // Figures counted from a bet file that has changed since say so.
    void ForgetChangedBets();
    void changeEvent(QEvent *event) override;

    qint64 FStartRow = 0;
    qint64 FEndRow = 0;
    // The bet file as it was counted, while the pages show figures of it.
    std::optional<TFileStamp> m_countedBets;

    std::unique_ptr<Ui::TfrmResultStat> ui;
    std::unique_ptr<TBarChart> Chart1;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
};
