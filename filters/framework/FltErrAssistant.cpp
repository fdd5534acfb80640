#include "FltErrAssistant.h"

#include "FilterFactory.h"
#include "StatRange.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

template <class Score>
TErrValues ScoreDraws(const TArrIssue &draws, Score score)
{
    TErrValues out;
    try {
        for (const TLotIssueInfo &d : draws) {
            const QString issue = d.Issue.trimmed();
            const QString draw = d.ResultA1.trimmed();
            if (issue.isEmpty() || draw.isEmpty())
                continue;
            out.Add(IssueLabel(issue), draw, score(issue, draw));
        }
    } catch (const std::exception &) {
        // A filter that cannot score a draw ends the history; what was gathered is shown.
    }
    return out;
}

} // namespace

void TErrValues::Add(const QString &issue, const QString &draw, int value)
{
    Values.push_back({issue, draw, value});
    MinValue = std::min(MinValue, value);
    MaxValue = std::max(MaxValue, value);
}

QString TErrValues::RangeText() const
{
    if (Values.empty())
        return QString();
    return QStringLiteral("%1-%2").arg(MinValue).arg(MaxValue);
}

QString TErrValues::AverageText() const
{
    long long sum = 0;
    for (const TIssueVal &v : Values)
        sum += v.Value;
    const long long count = Values.empty() ? 1 : static_cast<long long>(Values.size());
    // In units of 1/10000, half away from zero.
    const long long scaled = (std::llabs(sum) * 20000 + count) / (2 * count);
    QString text = QString::number(scaled / 10000);
    const long long fraction = scaled % 10000;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return (sum < 0 && scaled != 0) ? QLatin1Char('-') + text : text;
}

std::map<int, int> TErrValues::Distribution() const
{
    std::map<int, int> counts;
    for (const TIssueVal &v : Values)
        if (v.Value >= 0 && v.Value <= 500)
            ++counts[v.Value];
    return counts;
}

TErrValues ScoreDrawsByFilter(TFilter &filter, const TArrIssue &draws)
{
    return ScoreDraws(draws, [&filter](const QString &issue, const QString &draw) {
        return filter.ScoreAtIssue(draw, issue);
    });
}

TErrValues ScoreDrawsBySet(TFilterFactoryBase &set, const TArrIssue &draws)
{
    return ScoreDraws(draws, [&set](const QString &issue, const QString &draw) {
        set.BindIssue(issue);
        return set.TotalScore(draw);
    });
}

QString ErrValuesTable(const QString &title, const TErrValues &values)
{
    const QString header = QStringLiteral("<tr align=\"center\" bgcolor=\"#F3F3F3\"><td nowrap height=\"24\"><b>期号</b>"
                                          "</td><td nowrap><b>开奖结果</b></td><td nowrap><b>") +
                           title.toHtmlEscaped() + QStringLiteral("</b></td></tr>\r\n");
    QString html = header;
    for (const TIssueVal &v : values.Values) {
        html += QStringLiteral("<tr align=\"center\"><td nowrap height=\"20\">") + v.Issue.toHtmlEscaped() +
                QStringLiteral("</td>\r\n<td nowrap>") + v.Draw.toHtmlEscaped() +
                QStringLiteral("</td>\r\n<td><font color=\"#FF0000\">") + QString::number(v.Value) +
                QStringLiteral("</font></td>\r\n</tr>\r\n");
    }
    html += header;
    html += QStringLiteral("<tr align=\"center\"><td nowrap height=\"22\"><b>合计</b></td><td nowrap colspan=\"2\">"
                           "<font color=\"#000080\">最小值：%1, 最大值：%2, 平均值：%3</font></td></tr>")
                .arg(values.MinValue)
                .arg(values.MaxValue)
                .arg(values.AverageText());
    return html;
}

QString NoDrawsText()
{
    return QStringLiteral("所选期号范围内没有开奖数据");
}

QString NoDrawsPage(const QString &title)
{
    return QStringLiteral("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">\r\n"
                          "<title>%1</title>\r\n</head>\r\n<body>\r\n<p align=\"center\"><b>%1</b></p>\r\n"
                          "<p align=\"center\"><font color=\"#FF0000\">%2</font></p>\r\n</body>\r\n</html>\r\n")
        .arg(title.toHtmlEscaped(), NoDrawsText());
}
