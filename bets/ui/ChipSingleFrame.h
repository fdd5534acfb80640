#pragma once
// Single-bet frames: one drop-down box per bet position. TfraChipSingle holds a number or "**"
// (any number) per position; TfraChipSingleGw a tens digit and a units digit per position;
// TfraKjSingle the numbers of a draw, its special numbers after " + ", a box for each however many
// the lottery draws. A box whose Tag is 100 holds a special number.

#include "ChipBaseFrame.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
struct TLotBaseRule;

class TfraChipSingle : public TfraBase
{
    Q_OBJECT
public:
    static constexpr int kPositions = 8; // the positions a frame is made with
    static constexpr int kSpecialTag = 100;

    explicit TfraChipSingle(QWidget *parent = nullptr);

    virtual void InitControls();
    // Positions 1..Rule.CodeCount shown, each box "**" and the numbers CodeMin..CodeMax.
    virtual void SetRules(const TLotBaseRule &rule);
    // Position i selects the text's i-th number; a number the box lacks selects its first item.
    virtual void SetBetText(const QString &text);
    // The shown boxes in order, " + " before a special one: "01 05 ** 12 + 03". An empty box
    // reads "**".
    virtual QString GetBetText() const;

    QComboBox *Combo(int i) const { return Combos[i]; }
    QLabel *Label(int i) const { return Labels[i]; }
    // The positions the frame has (kPositions, or more where a rule asked for them).
    int Positions() const { return int(Combos.size()) - 1; }

protected:
    static int Tag(const QWidget *w);
    static void SetTag(QWidget *w, int tag);
    // A label and a box more, in the next column.
    void AddPosition();

    // Index 1..Positions().
    std::vector<QLabel *> Labels{nullptr};
    std::vector<QComboBox *> Combos{nullptr};
};

class TfraChipSingleGw : public TfraChipSingle
{
    Q_OBJECT
public:
    explicit TfraChipSingleGw(QWidget *parent = nullptr);

    void InitControls() override;
    // Only which positions are shown; the digit lists stay "0".."9" and "*".
    void SetRules(const TLotBaseRule &rule) override;
    // Each two-character item sets the tens and units lists; the walk stops at an item that does
    // not have two characters.
    void SetBetText(const QString &text) override;
    // "0* 12 *5".
    QString GetBetText() const override;

    QComboBox *GwCombo(int i) const { return GwCombos[i]; }

private:
    std::array<QComboBox *, kPositions + 1> GwCombos{};
};

// A draw is never guessed: its boxes stay empty until they are given its numbers, and a number a
// box lacks leaves it empty, not at "**" (any number).
class TfraKjSingle : public TfraChipSingle
{
    Q_OBJECT
public:
    explicit TfraKjSingle(QWidget *parent = nullptr);

    // A box for each of the draw's base numbers, then for each special number labelled "特别码",
    // in rows of at most kPositions; every box empty.
    void SetRules(const TLotBaseRule &rule) override;
    void SetBetText(const QString &text) override;
};
