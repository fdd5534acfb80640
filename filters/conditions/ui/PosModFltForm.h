#pragma once
// The window of 定位余数过滤: a line is a divisor, the remainders that count at each position, the
// counts of such positions and keep or delete. Lines also come from past draws ("历史生成"): each
// chosen position of a draw gives its own remainder.

#include "frmSupFltBase.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QFrame;
class QRadioButton;

class TfrmPosModFlt : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmPosModFlt(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "K|" or "D|", GetAssistantCondition, ":" and the checked counts joined by ","; "" after a
    // warning when no count or no remainder is checked.
    QString BuildLine() override;
    // The text after the first "|" (the whole line without one); nothing unless "/" is its second
    // or third character: the divisor, the groups position by position (a missing group checks
    // nothing), the counts of the list after ":", keep or delete from the first character.
    void LoadLine(const QString &line) override;
    // Divisor + "/" + the checked remainders of each shown position, the positions separated by
    // "," ("9/013,2,,45,678,1,0"); "" after a warning when no remainder is checked anywhere.
    QString GetAssistantCondition() override;

    // IHisCond: a line per draw with the remainder of each position of Mask, counts ":0".
    void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) override;
    // One line per run of Count positions among ItemCount, joined by CR LF.
    void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) override;
    // Not supported: a warning, nothing generated.
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override;

    // "过滤助手": a returned range checks exactly the counts in it.
    void btnHisFltClick();
    // "历史生成": the generated lines appended to the condition.
    void RzButton2Click();
    // Checks exactly the counts from Min to Max.
    void CheckCountsBetween(int min, int max);
    // How many positions the current game's bets have (the shown remainder lists).
    int PositionCount() const;

    QGroupBox *grpFlt = nullptr;
    QComboBox *cbxDiv = nullptr;
    std::array<QLabel *, 7> lblMatch{};
    std::array<QFrame *, 7> lstMod{};
    std::array<std::array<QCheckBox *, 10>, 7> ModItems{}; // the remainders "0" .. "9" of each position
    QGroupBox *chkgrpVal = nullptr;
    std::vector<QCheckBox *> ValItems; // "0" .. numbers per bet
    QRadioButton *radDelete = nullptr;
    QRadioButton *radKeep = nullptr;
    QPushButton *RzButton2 = nullptr;

private:
    QString Prefix() const;
};

void RegisterPosModWindow();
