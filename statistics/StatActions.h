#pragma once
// The statistics of the statistics windows as their actions: name, statistic id (the action's tag),
// category and caption, in the list order every window keeps (the draw-statistics window numbers
// its web pages by it). An id below 10000 is an HTML table, 10000 and above the chart of the
// indicator id − 10000; the four range keys carry id 0.

#include <QList>
#include <QString>

struct TStatAction {
    QString Name;     // the action's object name ("actMod4")
    int Tag = 0;      // the statistic id
    QString Category; // "余数统计", "走势图", ...
    QString Caption;  // the statistic's caption, or empty for a range key
    QString Key;      // "F12" for the range keys, else empty
};

const QList<TStatAction> &StatActionList();

// Ids from this one on are charts.
constexpr int kFirstChartId = 10000;
