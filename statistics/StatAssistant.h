#pragma once
// What the filter assistant charts for a condition: a condition window names the condition and
// gives its text ("号码和值", "YYNNNNY:2-3", "20期热号"); the assistant turns them into the statistic
// it shows, the parameter and condition of the chart, and its captions.

#include <QString>

struct TAssistantCondition {
    QString NameLabel; // the label of the condition: name and text
    QString Caption;   // the statistic's caption (page and chart titles)
    QString Condition; // heads the value column of the value and match tables
    QString Param;     // the parameter of the chart
    int StatId = -1;   // the statistic shown; negative: none
};

// The metric comes from the text before its ":" (the whole text without one), else from the name;
// a metric is charted as statistic 10000 + its id. A condition window that supplies its own value
// per draw (WithHelp) is charted as 30000, one that supplies a match per draw (WithHtml) gets the
// match table 30.
TAssistantCondition AssistantCondition(const QString &name, const QString &text, bool withHelp, bool withHtml);

// The position chart a "图" item of the positional entry opens for a 1-based position: the number
// trend, or the parity or prime trend of the number at the position.
int PositionChartId(const QString &item, int position);
