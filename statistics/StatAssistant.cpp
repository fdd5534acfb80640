#include "StatAssistant.h"

#include "FilterCatalog.h"
#include "StatActions.h"
#include "VqmFunc.h"

TAssistantCondition AssistantCondition(const QString &name, const QString &text, bool withHelp, bool withHtml)
{
    TAssistantCondition c;
    c.NameLabel = name + QStringLiteral(" (") + text + u')';
    c.Caption = name + u'-' + text;
    c.Condition = text.isEmpty() ? c.Caption : text;

    QString metricName = text;
    c.Param = text;
    if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
        metricName = text.left(colon);
        c.Param = text.mid(colon + 1, 100);
    }
    c.StatId = TVqmFunc::MetricIdByName(metricName);
    if (c.StatId < 0)
        c.StatId = TVqmFunc::MetricIdByName(name);

    if (const std::unique_ptr<TFilterChart> chart = FilterCatalog::ChartOf(c.StatId)) {
        if (chart->ReadsWholeLine())
            c.Param = text;
        else if (chart->CaptionIsName())
            c.Caption = name;
    }

    if (c.StatId > 0)
        c.StatId += kFirstChartId;
    if (withHelp)
        c.StatId = 30000;
    if (withHtml)
        c.StatId = 30;
    return c;
}

int PositionChartId(const QString &item, int position)
{
    int base = 11010;
    if (item == QStringLiteral("奇偶走势"))
        base = 11020;
    else if (item == QStringLiteral("质合走势"))
        base = 11040;
    return base + position;
}
