#pragma once
// The window of 遗漏尾数过滤: a line takes its digit string from a draw before the current issue —
// the tails it produced (开奖尾数) or the digits it missed (遗漏尾数) — with the draw's place in the
// issue list, 累加 or 不累加 and the counts allowed. The digits may also be typed.

#include "frmSupFlt.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TfraShotCount;

class TfrmFltMissGW : public TfrmSupFlt
{
    Q_OBJECT
public:
    explicit TfrmFltMissGW(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "H" or "M", the draw's index in cbxHisIssue, "\" (累加) or "/", the digits of the checked
    // kind, ":" and the checked counts.
    QString GetLineBody() override;
    // The kind, 累加 or not, the draw (both digit boxes recomputed from it), then the digits of
    // the line into the box of its kind and the counts.
    void SetLineBody(const QString &body) override;
    // "开奖尾数个数" or "遗漏尾数个数", then "\" or "/": what the assistant charts.
    QString GetAssistantCondition() override;

    // Fills cbxHisIssue with the issues before the current one, newest first, and shows the first.
    void LoadIssues(const QStringList &issuesNewestFirst, const QString &current);
    // The chosen draw's numbers into lblKjNum, its tails into edtHisGW, the digits it lacks into
    // edtMissGW.
    void cbxHisIssueChange();
    // "过滤助手": a returned range checks exactly the counts in it.
    void btnHisFltClick();

    QComboBox *cbxHisIssue = nullptr;
    QLabel *lblKjNum = nullptr;
    QRadioButton *radHisGW = nullptr;
    QLineEdit *edtHisGW = nullptr;
    QRadioButton *radMissGW = nullptr;
    QLineEdit *edtMissGW = nullptr;
    QRadioButton *rdbInc = nullptr;
    QRadioButton *rdbUnInc = nullptr;
    TfraShotCount *fraShotCount1 = nullptr;
    QPushButton *RzButton1 = nullptr; // the tolerance assistant
};

void RegisterMissGWWindow();
