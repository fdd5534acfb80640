#pragma once
// The windows of the grid filters 行列组合过滤 (square grid) and 江恩螺旋过滤 (spiral grid): row and
// column boxes build a line "R1R3C2:min-max", two boxes the empty-row and empty-column lines, and
// the grid itself is drawn with the numbers of a chosen draw marked. The grid drawn is the one the
// filter counts with (built by the filter's own layout), so a number stands on the row and column
// the filter counts it on.

#include "Filter_Range.h"
#include "frmSupFltBase.h"

#include <QColor>

#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;

class TfrmFltRangeBase : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltRangeBase(QWidget *parent = nullptr);

    static constexpr int kLines = TGridLayout::kMaxSide;
    // The background of a number on a checked row or column, and of any other number.
    static QColor CheckedColour() { return QColor(0x80, 0xFF, 0xFF); }
    static QColor CreamColour() { return QColor(0xFF, 0xFB, 0xF0); }

    // The grid of the current lottery's zone A, as the window's filter lays it out.
    void BuildGrid();
    // Shows the first Side row and column boxes and labels and one label per number on its cell.
    void ShowGrid();
    // The numbers of a draw text turn bold and red.
    void MarkDraw(const QString &draw);
    // Every number turns grey and plain.
    void ClearMarks();
    // Colours every number by its row and column boxes.
    void UpdateColours();

    // The previous (Next false) or next issue of edtIssue with its draw marked; a warning at the
    // first or last issue.
    void MoveIssue(bool next);
    // The drawn result of an issue ("" when there is none or no draw database).
    static QString ResultOf(const QString &issue);

    // The row and column boxes shown (the grid's side).
    int Side() const { return m_layout.Side; }
    const TGridLayout &Layout() const { return m_layout; }
    // The label of a number, null when the number is not on the grid.
    QLabel *BallLabel(int number) const;

    void SelectAllBoxes(bool on);
    void InvertBoxes();
    // "条件修改": every token line of the list inverted (its boxes inverted and the line replaced).
    void InvertLines();

    // "R" i for every checked row box, then "C" i for every checked column box; "" after the
    // warning when none is checked.
    QString GetAssistantCondition() override;
    // The tokens + ":" + min + "-" + max; "" when the range or the tokens are wrong (warned).
    QString BuildLine() override;
    // Nothing unless ":" stands second or later: the boxes named in the tokens checked, the others
    // unchecked, and the range when the rest holds "-".
    void LoadLine(const QString &line) override;
    // The list's lines, then the R0 and C0 lines of their boxes.
    QString GetWholeCondition() override;
    // The lines fill the list; R0 and C0 lines at its end go into their boxes.
    void SetWholeCondition(const QString &text) override;

    std::array<QCheckBox *, kLines> cbxRow{};
    std::array<QCheckBox *, kLines> cbxCol{};
    QComboBox *cbxMin = nullptr;
    QComboBox *cbxMax = nullptr;
    QCheckBox *chkRow0 = nullptr;
    QComboBox *cbxMinRow0 = nullptr;
    QComboBox *cbxMaxRow0 = nullptr;
    QCheckBox *chkCol0 = nullptr;
    QComboBox *cbxMinCol0 = nullptr;
    QComboBox *cbxMaxCol0 = nullptr;
    QFrame *pnlCode = nullptr;
    std::array<QLabel *, kLines> lblRow{};
    std::array<QLabel *, kLines> lblCol{};
    QLineEdit *edtIssue = nullptr;
    QPushButton *btnPreIssue = nullptr;
    QPushButton *btnNextIssue = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnClearAll = nullptr;
    QPushButton *ABSelect = nullptr;
    QPushButton *FilterChange = nullptr;
    QPushButton *His1 = nullptr;
    QPushButton *His2 = nullptr;
    QPushButton *RzButton3 = nullptr; // the tolerance assistant

protected:
    // The window's own buttons beside the issue (the spiral's hot lines).
    QHBoxLayout *IssueRow() const { return m_issueRow; }
    // The filter assistant on Condition: its range selected in Min and Max.
    void PickRange(const QString &condition, QComboBox *min, QComboBox *max);
    void SetHelpContext(int context);
    void FormShow() override;

private:
    QString CheckedTokens(bool warn);
    // Row 0 (R0) or column 0 (C0) line of a box, "" when unchecked.
    static QString EmptyLine(const QString &tokens, QCheckBox *box, QComboBox *min, QComboBox *max);

    TGridLayout m_layout;
    QGridLayout *m_grid = nullptr;
    std::map<int, QLabel *> m_balls;
    QHBoxLayout *m_issueRow = nullptr;
};

class TfrmFltRange : public TfrmFltRangeBase
{
    Q_OBJECT
public:
    explicit TfrmFltRange(QWidget *parent = nullptr);
    std::unique_ptr<TFilter> CreateFilter() override;
};

class TfrmFltScrew : public TfrmFltRangeBase
{
    Q_OBJECT
public:
    explicit TfrmFltScrew(QWidget *parent = nullptr);
    std::unique_ptr<TFilter> CreateFilter() override;

    // "江恩热线": the rows and columns holding two or more numbers of edtIssue's draw checked.
    void btnScrewHotLineClick();

    QPushButton *btnScrewHotLine = nullptr;
    QPushButton *RzButton4 = nullptr; // "热码命中"
};

void RegisterRangeWindows();
