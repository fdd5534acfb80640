#pragma once
// The positional entry frame: for each of up to seven bet positions a list of allowed numbers.
// Its text holds one comma-separated item per position, always seven ("01 02,,05 09,,,,").

#include "ChipBaseFrame.h"

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TfraBitChip : public TfraChipBase
{
    Q_OBJECT
public:
    static constexpr int kPositions = 7;

    explicit TfraBitChip(QWidget *parent = nullptr);

    void Bind(const QString &name) override;
    // The trimmed texts of the seven edits, hidden ones included, joined by ",".
    QString GetText() const override;
    // Item i of the text (split at ",") into edit i; missing items empty their edits.
    void SetText(const QString &text) override;
    // Positions 1..Count shown.
    void ShowPositions(int count);
    int Count = 0;

    QLineEdit *Edit(int position) const { return Edits[position]; }
    // The Tag of the last "图" button pressed.
    int StatPosition = 0;

public Q_SLOTS:
    // "选号" of a position: the number picker preset with the position's numbers.
    void btnCodeClick(int position);
    // "图" of a position: the popup of its charts at the mouse cursor.
    void btnStatClick(int position);
    // An item of the popup: the chart it names for the position of the last "图" pressed.
    void pmStatClick(QAction *item);

private:
    std::array<QLineEdit *, kPositions + 1> Edits{};
    std::array<QLabel *, kPositions + 1> m_labels{};
    std::array<QPushButton *, kPositions + 1> m_pickButtons{};
    QMenu *pmStat = nullptr;
};
