#pragma once
// What the bet windows use of windows that stand above them (the statistics assistants). The
// program installs them at start-up; a window whose service is missing leaves that command
// disabled.

#include <QString>

#include <functional>

struct TBetWindowServices
{
    // The bet assistant's history of a smart-pick method: its name and parameter text.
    std::function<void(const QString &methodName, const QString &paramText)> showChipHistory;
    // The chart of a bet position (1-based) that a "图" item of the positional entry names.
    std::function<void(const QString &item, int position)> showPositionChart;
};

TBetWindowServices &BetWindowServices();
