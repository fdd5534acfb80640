#pragma once
// What the bet-entry frames use of other parts of the program: the charts of a bet position. The
// program installs them at start-up; a frame whose service is missing leaves that command disabled.

#include <QString>

#include <functional>

struct TBetEntryServices
{
    // The chart of a bet position (1-based) that a "图" item of the positional entry names.
    std::function<void(const QString &item, int position)> showPositionChart;
};

TBetEntryServices &BetEntryServices();
