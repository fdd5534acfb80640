#pragma once
// The window of 单值排除过滤: lines "mask:metric:value" built from the position boxes, the metric
// list and the value box (range boxes and keep/delete hidden: every line excludes its value).
// "全加 =>" adds the value once per metric; "历史生成" asks the generator for lines stating the
// values of past draws.

#include "frmStdFzFltBase.h"

class QComboBox;
class QLabel;
class QPushButton;

class TfrmOneValDel : public TfrmStdFzFltBase
{
    Q_OBJECT
public:
    explicit TfrmOneValDel(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // Mask + ":" + metric + ":" + value; empty after a warning when no position is ticked.
    QString BuildLine() override;
    // The mask before the first ":" ticks the positions; the metric and the value select their
    // entries (none when the list has none).
    void LoadLine(const QString &line) override;
    // The metric and the position mask, "号码和值:YYYYYY".
    QString GetAssistantCondition() override;

    // IHisCond: generation by metric type only.
    void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) override;
    void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) override;
    // One line per metric name of Types with the draw's value over the ticked positions, joined
    // by CR LF.
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override;

    // "全加 =>": a line of the value for every metric of the list.
    void RzButton2Click();
    // "历史生成": the generator's lines appended to the condition.
    void RzButton3Click();

    QLabel *Label3 = nullptr;
    QComboBox *cbxItem = nullptr;
    QComboBox *cbxVal = nullptr;
    QPushButton *RzButton1 = nullptr;
    QPushButton *RzButton2 = nullptr;
    QPushButton *RzButton3 = nullptr;
};

void RegisterOneValDelWindow();
