#pragma once
// The window of 和值奇偶过滤: lines "D|mask:metric:奇数" from the position boxes, the sum metric
// and the parity buttons (the range boxes of the base take no part). "全加 >>" adds the line once
// per metric; "过滤助手" charts the parity (1 odd, 0 even) of the current line's metric over past
// draws, and a range of one value it returns picks that parity.

#include "frmStdFzFltBase.h"

class QComboBox;
class QPushButton;
class QRadioButton;

class TfrmFltHzJo : public TfrmStdFzFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltHzJo(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // Metric + ":" + the checked parity.
    QString GetRangeText() override;
    // The metric before the first ":" selected; "奇数" after it checks RzRadioButton1, anything
    // else RzRadioButton2.
    void SetRangeText(const QString &text) override;

    // "过滤助手": the assistant on the current line's parity.
    void btnHisFltClick();
    // "全加 >>": the edited line once for every metric of the list.
    void RzButton2Click();

    QComboBox *cbxFzType = nullptr;
    QRadioButton *RzRadioButton1 = nullptr;
    QRadioButton *RzRadioButton2 = nullptr;
    QPushButton *RzButton2 = nullptr;

protected:
    // A range of one value checks that parity (1 odd, 0 even); a wider one changes nothing.
    bool ReceiveEditorRange(const QString &text) override;
};

// The parity of a line's metric over its mask for a draw: 1 odd, 0 even (what the filter assistant
// charts for a line "D|mask:metric:parity").
class THzJoHelp : public IHelp
{
public:
    explicit THzJoHelp(const QString &line);
    int GetValue(const TByteArrayChip &bet) override;

private:
    int m_metric = -1;
    QString m_mask;
};

void RegisterHzJoWindow();
