#pragma once
// The window of 数字特征过滤: a feature kind and one feature choice per bet position make a
// pattern line; the filter assistant shows per draw whether the selected line fits and the draw's
// feature string; "历史生成" writes the patterns of past draws (TFmHisCondEigen).

#include "frmHisCond.h"
#include "frmSupFltBase.h"

#include "ChipSingleFrame.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// One feature choice per shown position: item 0 "*" (any), items 1-3 the characters "0", "1", "2".
class TfraChipEigen : public TfraChipSingle
{
    Q_OBJECT
public:
    explicit TfraChipEigen(QWidget *parent = nullptr);

    // Every box gets these items, the first selected.
    void SetChoices(const QStringList &items);
    // One character per shown box.
    QString GetPattern() const;
    // Positions 1 .. min(length, 8) take "*", "0", "1" or "2"; any other character, or one the box
    // has no item for, leaves the box as it is.
    void SetPattern(const QString &pattern);
};

class TfrmFltCodeEigen : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltCodeEigen(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "D|" or "K|", the kind's name, ":" and the pattern.
    QString BuildLine() override;
    // Polarity from the first character; kind and pattern when the line has a ":".
    void LoadLine(const QString &line) override;

    // The kind chosen: the frame's items and the explanation follow it.
    void cbxFltTypeChange();
    // "过滤助手": the match table of the selected line over past draws.
    void btnHisFltClick();
    // "历史生成": the patterns of past draws appended to the condition.
    void RzButton1Click();

    // The explanation of a kind, BigCodeMin and the largest number filling the big/small one.
    static QString KindMemo(int kind, int bigCodeMin, int codeMax);

    QComboBox *cbxFltType = nullptr;
    TfraChipEigen *fraChipEigen1 = nullptr;
    QLabel *lblMemo = nullptr;
    QRadioButton *rdbDelete = nullptr;
    QRadioButton *rdbKeep = nullptr;
    QPushButton *RzButton1 = nullptr; // 历史生成
    QPushButton *RzButton2 = nullptr; // 容错助手

private:
    QString Prefix() const;
};

// "数字特征过滤条件生成": the line prefix and kind come as the parameter ("K|数字奇偶特征"); each
// picked draw gives the pattern of its chosen positions ("固定位置") or one pattern per run of
// consecutive positions ("连续组合").
class TFmHisCondEigen : public TfmHisCondGroupBase
{
    Q_OBJECT
public:
    explicit TFmHisCondEigen(QWidget *parent = nullptr);
    void GenerateLines(QString &text) override;
    static std::unique_ptr<TfrmHisCondBase> CreateWindow();
};

void RegisterCodeEigenWindow();
