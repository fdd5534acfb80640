#pragma once
// The window of 间距个数过滤: a line is the positions chosen in the position frame, the gap sizes
// checked and the counts of such gaps allowed. The filter assistant charts the line's gap count
// over past draws; its range checks the counts.

#include "frmSupFltBase.h"

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QToolButton;

#include <QFrame>

// The position frame: one box per bet position (seven at most), "Y" for a checked box.
class TNumLocSelect : public QFrame
{
    Q_OBJECT
public:
    explicit TNumLocSelect(QWidget *parent = nullptr);

    // Shows the boxes of the current lottery's positions.
    void ShowPositions();
    // "Y"/"n" per position of the current lottery that has a box.
    QString GetMask() const;
    // Box I checked exactly when character I of Mask is "Y".
    void SetMask(const QString &mask);
    void SelectAll();
    void Invert();

    QLabel *Label4 = nullptr;
    QToolButton *SpeedButton1 = nullptr; // 全选
    QToolButton *SpeedButton2 = nullptr; // 反选
    std::array<QCheckBox *, 7> NumLoc{};

private:
    int Positions() const;
};

class TfrmDisCountFlt : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmDisCountFlt(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "D0|" + mask + ":" + the checked gap sizes + ":" + the checked counts; "" after a warning
    // when no gap size or no count is checked.
    QString BuildLine() override;
    // Only a line with "D" first, "|" third and its first ":" after the third character.
    void LoadLine(const QString &line) override;

    // "过滤助手": the assistant charting the current line's gap count.
    void btnHisFltClick();
    // Checks exactly the counts from Min to Max.
    void CheckCountsBetween(int min, int max);

    QGroupBox *grpFlt = nullptr;
    TNumLocSelect *NumLocSelect1 = nullptr;
    QListWidget *lstSum = nullptr; // gap sizes 0 .. CodeMax − numbers per bet
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnClearAll = nullptr;
    QPushButton *btnRevSelect = nullptr;
    QGroupBox *chkgrpVal = nullptr;
    std::vector<QCheckBox *> ValItems; // "0" .. "7"
    QLabel *Label3 = nullptr;
    QPushButton *RzButton1 = nullptr; // the tolerance assistant

protected:
    void FormShow() override;
    // A range from the filter assistant checks exactly the counts in it.
    bool ReceiveEditorRange(const QString &text) override;

private:
    void SetAllGaps(int state); // 1 check, 0 uncheck, -1 invert
};

void RegisterDisCountWindow();
