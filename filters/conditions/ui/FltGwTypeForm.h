#pragma once
// The window of 尾数类型过滤: lines "metric|mask:pattern=counts" from the metric list, the position
// boxes, a box and radio buttons per tail-type feature and the count boxes 0 … (checked
// features). "过滤助手" charts the current line's hit count over past draws and its range checks the
// counts; a "图" button charts one feature of the line's last digit and only shows.

#include "FltInterfaces.h"
#include "frmSupFltBase.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;

class TfrmGwType : public TfrmSupFltBase
{
    Q_OBJECT
public:
    static constexpr int kPositions = 7;
    static constexpr int kFeatures = 6;
    static constexpr int kCounts = 7;

    explicit TfrmGwType(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // Metric|mask:pattern=counts; the line is not checked (an empty count list is written).
    QString BuildLine() override;
    // The metric, positions, features and counts of a line ("2" at one of the first four
    // features, which has no button there, checks the feature and keeps its buttons).
    void LoadLine(const QString &line) override;

    // IHisCond: generation by metric type only.
    void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) override;
    void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) override;
    // Per metric name of Types: the tail type of the last digit of its value for the draw over
    // the ticked positions, features whose ValueMask character is "n" as "*", and the checked counts.
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override;

    // "Y"/"N" for the shown position boxes.
    QString PositionMask() const;
    // The features as a pattern: "*" for an unchecked feature, else its checked button's character.
    QString Pattern() const;
    // The checked and shown counts, joined by ",".
    QString CountList() const;
    // Count boxes 0 … (checked features) shown.
    void RefreshCounts();

    void btnHisFltClick();
    // "图" of feature K (0..5).
    void btnStatClick(int k);
    void RzButton2Click();
    void RzButton3Click();

    QComboBox *cbxItem = nullptr;
    std::array<QCheckBox *, kPositions> NumLoc{};
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    std::array<QCheckBox *, kFeatures> chk{};
    std::array<QWidget *, kFeatures> pnl{};
    std::array<QPushButton *, kFeatures> btnStat{};
    QPushButton *btnAllSelectType = nullptr;
    std::array<QCheckBox *, kCounts> chkCount{};
    QPushButton *btnAllSelectCount = nullptr;
    QPushButton *RzButton1 = nullptr;
    QPushButton *RzButton2 = nullptr;
    QPushButton *RzButton3 = nullptr;
    QRadioButton *rdbDel = nullptr;
    QRadioButton *rdbKeep = nullptr;

protected:
    void FormShow() override;
    // After "过滤助手": a range checks exactly the shown counts in it. After "图": nothing.
    bool ReceiveEditorRange(const QString &text) override;

private:
    // The radio button of feature K (0..5) for character C, nullptr when it has none.
    QRadioButton *FeatureButton(int k, QChar c) const;
    // Metric list and position boxes as every show sets them.
    void FillForShow();
    bool m_countRange = false; // the assistant that runs charts the hit count
};

// What the assistant charts for a line "metric|mask:pattern=counts": the hit count of the last
// digit of the metric over the mask, or (Feature 0..5) that feature's value of the digit.
class TGwTypeHelp : public IHelp
{
public:
    TGwTypeHelp(const QString &line, int feature = -1);
    int GetValue(const TByteArrayChip &bet) override;

private:
    int m_metric = -1;
    QString m_mask;
    QString m_pattern;
    int m_feature = -1;
};

void RegisterGwTypeWindow();
