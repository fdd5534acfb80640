#pragma once
// "投注助手": the trend of the numbers at each bet position and a few draw tables for choosing
// numbers, grouped by position in a bar on the left. One such window lives until the user closes
// it; the main window opens it through ShowSingle.

#include "StatForm.h"

#include <array>

class QLabel;
class QToolBox;

class TfrmChipAssistant : public TfrmStat
{
    Q_OBJECT
public:
    explicit TfrmChipAssistant(QWidget *parent = nullptr);

    // The statistic, then the line of the info panel that says what the two lines of a position
    // chart show.
    int ShowStat(int Id) override;
    // Opens the group of Position (0: all numbers) and shows its number trend.
    void ShowPositionTrend(int Position);

    // The window named "frmChipAssistant": an existing one gets its issue range filled again, else
    // a new top-level one is made, freed when it closes. Shown without waiting on the number trend
    // of every position and brought to the front.
    static TfrmChipAssistant *ShowSingle();

protected:
    // Only the groups of the positions a draw of the lottery has.
    void FormShow() override;

private:
    static constexpr int kGroups = 8; // all numbers, then positions 1..7
    // The groups "全部号码" and those of positions 1..Positions.
    void BuildGroups(int positions);
    QToolBox *grpbarList;
    std::array<QWidget *, kGroups> m_groups{};
    QLabel *lblInfo;
};
