#pragma once
// The window of the count filters (号码个数/号码和值/连续号码/遗漏总值/散度偏度过滤): position-mask
// lines "D|mask:metric:min-max". The kind chooses the metrics offered, the range lists and the help
// topic; "全加 =>" adds the current line once per metric, "历史生成" asks the position-mask
// generator for lines that describe past draws.

#include "frmStdFzFltBase.h"

class QComboBox;
class QLabel;
class QPushButton;

class TfrmFltCommFz : public TfrmStdFzFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltCommFz(QWidget *parent = nullptr);

    // Fills the window for a kind (0..4): its metrics (the first selected), range lists, initial
    // range, "全加 =>" and help topic.
    void SetKind(int kind);
    int Kind() const { return m_kind; }

    std::unique_ptr<TFilter> CreateFilter() override;
    // The metric and the position mask, "号码和值:YYYnnnn".
    QString GetAssistantCondition() override;
    // Metric + ":" + min + "-" + max.
    QString GetRangeText() override;
    // From "metric:min-max": the metric selected (none when the kind does not offer it), then the
    // range when the text after ":" holds "-" after its first character.
    void SetRangeText(const QString &text) override;

    // IHisCond: one line per metric name of Types for the draw, value v as "v-v".
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override;
    void GenByPosition(const QString &Draw, const QString &Types, const QString &PositionMask, QString &Lines) override;

    // "全加 =>": the current line once for every metric of the list.
    void RzButton2Click();
    // "历史生成": lines of the position-mask generator appended to the condition.
    void HisConBtnClick();

    QLabel *Label3 = nullptr;
    QComboBox *cbxFzType = nullptr;
    QPushButton *RzButton1 = nullptr;
    QPushButton *RzButton2 = nullptr;
    QPushButton *HisConBtn = nullptr;

private:
    // "name:v-v" lines of the names over Mask, each followed by CR LF; Prefix before each.
    QString DrawLines(const QString &draw, const QString &types, const QString &mask, const QString &prefix) const;

    int m_kind = 0;
};

// Registers the window for the five count filters.
void RegisterCommFzWindows();
