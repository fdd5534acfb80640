#pragma once
// The position selector: one check box per bet position (seven at most) and the position mask it
// gives, "Y" for a chosen position and "n" for another ("YnYYnYY").

#include "ChipBaseFrame.h"

#include <array>

class QCheckBox;
class QLabel;
class QToolButton;

class TLocSelect : public TfraBase
{
    Q_OBJECT
public:
    static constexpr int kBoxes = 7;

    explicit TLocSelect(QWidget *parent = nullptr);

    // Positions 1 to the numbers per bet of both zones of the current lottery are in use and shown.
    // Runs on a click on the frame; the embedding window calls it to set the frame up.
    void FrameClick();
    // One character per position in use that has a check box.
    QString GetMask() const;
    // "全": every position in use checked; "反": each of them inverted.
    void SelectAll();
    void InvertAll();

    int First = 1;
    int Last = 0;

    std::array<QLabel *, kBoxes> LocName{};
    std::array<QCheckBox *, kBoxes> NumBall{};
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The positions First..Last that have a control, 0-based.
    int FirstBox() const { return qMax(First, 1) - 1; }
    int EndBox() const { return qMin(Last, kBoxes); }
};
