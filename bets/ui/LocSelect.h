#pragma once
// The position selector: one check box per position of the current lottery's bet, whatever the
// lottery's numbers per bet, and the position mask it gives, "Y" for a chosen position and "n"
// for another ("YnYYnYY").

#include "ChipBaseFrame.h"

#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QToolButton;

class TLocSelect : public TfraBase
{
    Q_OBJECT
public:
    // The positions that have a box before any lottery asks for more.
    static constexpr int kBoxes = 7;

    explicit TLocSelect(QWidget *parent = nullptr);

    // Positions 1 to the numbers per bet of both zones of the current lottery are in use and shown,
    // each with its box (made for a lottery of more positions than there are boxes); others are
    // hidden. Runs on a click on the frame; the embedding window calls it to set the frame up.
    void FrameClick();
    // One character per position in use.
    QString GetMask() const;
    // "全": every position in use checked; "反": each of them inverted.
    void SelectAll();
    void InvertAll();

    int First = 1;
    int Last = 0;

    // Position p's label "第p位" and check box "NumBall<p>", captioned with p in two digits ("01"),
    // at index p − 1.
    std::vector<QLabel *> LocName;
    std::vector<QCheckBox *> NumBall;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The label and the box of one more position, hidden and checked.
    void AddPosition();
    // The positions First..Last that have a control, 0-based.
    int FirstBox() const { return qMax(First, 1) - 1; }
    int EndBox() const { return qMin(Last, int(NumBall.size())); }

    QGridLayout *m_positions = nullptr;
};
