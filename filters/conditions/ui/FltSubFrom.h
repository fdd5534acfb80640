#pragma once
// The window of 差值组合过滤 and 和值组合过滤: position boxes choose the bet positions, a check list
// the differences (or sums) one of their pairs must show. It answers the history-condition
// generator with the value of a draw's two chosen positions.

#include "frmSupFltBase.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmFltSub : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltSub(QWidget *parent = nullptr);

    // 0 difference, 1 sum: the explanation, help topic, position boxes 1 .. numbers per bet (at
    // most seven) and the values 1 .. CodeMax − 1 (sums: 1 .. 2 × CodeMax − 1).
    void SetFilterKind(int kind);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "D|" or "K|", "Y"/"n" per shown box, ":VAL=" and the checked values ("01" .. "09", then as
    // they are); "" after a message when fewer than two boxes or no value are checked.
    QString BuildLine() override;
    void LoadLine(const QString &line) override;

    // IHisCond: the value of the draw's two chosen positions; other masks are refused.
    void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) override;
    void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) override;
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override;

    // "过滤助手": the running value of the two checked positions over past draws; its range becomes
    // the checked values.
    void btnHisFltClick();
    // "历史生成": lines of past draws appended to the condition.
    void RzButton2Click();
    // The values From .. To checked, all others unchecked (none when To < From).
    void CheckValues(int from, int to);

    QLabel *lblCaption = nullptr;
    QGroupBox *grpNumber = nullptr;
    std::array<QCheckBox *, 8> chkSum{}; // chkSum1 .. chkSum7 and the never shown "8号"
    QListWidget *chkGrpSub = nullptr;
    QPushButton *btnSelAll = nullptr;
    QPushButton *btnClearAll = nullptr;
    QPushButton *btnUnSel = nullptr;
    QRadioButton *radDel = nullptr;
    QRadioButton *radKeep = nullptr;
    QPushButton *RzButton1 = nullptr; // 容错助手
    QPushButton *RzButton2 = nullptr; // 历史生成

private:
    // "Y"/"n" for each shown position box.
    QString Mask() const;
    QString Prefix() const;
    void SetAllValues(Qt::CheckState state);
    void InvertValues();

    int m_kind = 0;
};

void RegisterFltSubWindows();
