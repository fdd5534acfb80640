#include "BatchFltValidate.h"

#include "Progress.h"
#include "unt_LotteryVar.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

const QString kRowOpen = QStringLiteral("<tr align=\"center\">");
const QString kHeadRowOpen = QStringLiteral("<tr align=\"center\" bgcolor=\"#C0C0C0\">");
const QString kCheckInfo = QStringLiteral("正在进行过滤条件校验，请稍等 ...");
constexpr qint64 kPlanStep = 500;
constexpr qint64 kListStep = 200;

int ProgressValue(qint64 value)
{
    return int(std::min<qint64>(value, INT_MAX));
}

// The ×/√ cell of one plan or list; Attr is what stands between "<td" and ">" (a width, or nothing).
QString HitCell(const QString &attr, bool rejected)
{
    return QStringLiteral("<td") + attr + QLatin1Char('>') +
           (rejected ? QStringLiteral("<font color=red>×</font>") : QStringLiteral("<font color=blue>√</font>")) +
           QStringLiteral("</td>");
}

// The batch verdict's cell.
QString VerdictCell(const QString &attr, bool rejected)
{
    return QStringLiteral("<td") + attr + QLatin1Char('>') +
           (rejected ? QStringLiteral("<font color=red>滤除</font>") : QStringLiteral("<font color=blue>保留</font>")) +
           QStringLiteral("</td>");
}

// A draw is judged as of its own issue, any other bet as of the context's.
void BindTo(const TValidateBet &bet, const TFilterContext &context, QString &bound,
            const std::function<void(const QString &)> &bind)
{
    const QString &issue = bet.Issue.isEmpty() ? context.Issue : bet.Issue;
    if (issue != bound) {
        bind(issue);
        bound = issue;
    }
}

// Opens the bets and counts them; False with the message when they cannot be read or there are
// none.
bool OpenBets(TValidateBets &bets, qint64 &count, QString &message)
{
    if (!bets.Open(message))
        return false;
    count = bets.Count();
    if (count == 0)
        message = EmptyBatchBetsMessage();
    return count > 0;
}

} // namespace

QString EmptyBatchBetsMessage()
{
    return QFileInfo::exists(WorkFiles[wfCurTZ]) ? QStringLiteral("投注结果为空，请先进行投注操作！")
                                                 : QStringLiteral("过滤结果为空，请先进行投注和过滤操作！");
}

QString WriteBatchPlanReport(const TArrFltProject &plans, const TBatchRange &range, const TFilterContext &context,
                             TValidateBets &bets, const QString &fileName, IProgress *progress)
{
    QString error;
    qint64 count = 0;
    if (!OpenBets(bets, count, error))
        return error;
    const qint64 n = qint64(plans.size());
    const QString table = ValidateTableOpen(int(160 + 100 + 50 * n));
    const QString narrow = QStringLiteral(" width=\"50\"");

    TValidateReportFile file(fileName);
    file.WriteLine(ValidateReportHead(QStringLiteral("批量方案过滤校验结果"), false));
    QString heads = table + kHeadRowOpen + QStringLiteral("<td height=\"25\" width=\"160\">被校验投注</td>");
    for (qint64 k = 1; k <= n; ++k)
        heads += QStringLiteral("<td width=\"50\">方案%1</td>").arg(k);
    file.WriteLine(heads + QStringLiteral("<td width=\"50\">判定</td><td width=\"50\">容错</td></tr></table>\r\n"));

    ProgressCancelled = false;
    if (progress) {
        progress->SetMax(ProgressValue(count));
        progress->SetInfo(kCheckInfo);
    }
    // One bit per bet and plan: row texts of every bet would not fit in memory for a large file.
    std::vector<bool> rejected(size_t(count * n));
    qint64 cancelPlan = n; // the plans before it judged every bet
    qint64 cancelBet = 0;  // the bets plan cancelPlan judged
    TFilterFactory set;
    TValidateBet bet;
    for (qint64 i = 0; i < n && cancelPlan == n; ++i) {
        const QString &path = plans[size_t(i)].FileName;
        if (progress)
            progress->SetInfo(QStringLiteral("正在进行批量过滤处理，请稍等 ...\r\n>> ") + path);
        switch (LoadPlanSet(set, path, context)) {
        case TPlanLoad::Ready:
            break;
        case TPlanLoad::Missing:
            return MissingPlanMessage(path);
        case TPlanLoad::NotPrepared:
            return QStringLiteral("过滤条件设置错误，过滤操作被取消！\r\n") + path;
        }
        if (!bets.Open(error))
            return error;
        QString bound = context.Issue;
        for (qint64 j = 0; j < count && bets.Next(bet, error); ++j) {
            if (j % kPlanStep == 0) {
                if (progress)
                    progress->SetPosition(ProgressValue(j + i));
                if (ProgressCancelled) {
                    cancelPlan = i;
                    cancelBet = j;
                    break;
                }
            }
            BindTo(bet, context, bound, [&set](const QString &issue) { set.BindIssue(issue); });
            if (set.IsRejected(bet.Text))
                rejected[size_t(j * n + i)] = true;
        }
        if (!error.isEmpty())
            return error;
    }

    if (!bets.Open(error))
        return error;
    for (qint64 b = 0; b < count && bets.Next(bet, error); ++b) {
        const qint64 judged = b < cancelBet ? cancelPlan + 1 : cancelPlan;
        if (judged == 0)
            break; // the bets after a cancel in the first plan were not reached
        QString row = table + kRowOpen + QStringLiteral("<td width=\"160\">") + bet.Text.toHtmlEscaped() +
                      QStringLiteral("</td>");
        int hits = 0;
        bool strictHit = false;
        for (qint64 i = 0; i < n; ++i) {
            if (i >= judged) {
                row += QStringLiteral("<td width=\"50\"></td>");
                continue;
            }
            const bool r = rejected[size_t(b * n + i)];
            if (r) {
                ++hits;
                strictHit = strictHit || !plans[size_t(i)].MayErr;
            }
            row += HitCell(narrow, r);
        }
        row += VerdictCell(narrow, range.Rejects(hits, strictHit)) + QStringLiteral("<td width=\"50\">") +
               QString::number(hits) + QStringLiteral("</td></tr></table>\r\n");
        file.WriteLine(row);
    }
    if (!error.isEmpty())
        return error;
    file.WriteLine(QStringLiteral("</body></html>"));
    file.Commit();
    if (progress)
        progress->SetPosition(progress->GetMax(), true);
    return fileName;
}

QString WriteBatchListReport(const TArrFltProject &lists, const TBatchRange &range, const TFilterContext &context,
                             TValidateBets &bets, const QString &fileName, IProgress *progress)
{
    QString error;
    qint64 count = 0;
    if (!OpenBets(bets, count, error))
        return error;
    std::vector<std::unique_ptr<TBatchFltFactory>> factories;
    if (!PrepareBatchLists(lists, context, factories, error))
        return error;
    const size_t n = lists.size();

    QString heads = kHeadRowOpen + QStringLiteral("<td height=\"25\" nowrap>被校验投注</td>");
    for (size_t k = 1; k <= n; ++k)
        heads += QStringLiteral("<td width=\"40\">批量%1</td>").arg(k);
    heads += QStringLiteral("<td width=\"40\">容错</td><td width=\"40\">判定</td></tr>");
    TValidateReportFile file(fileName);
    file.Write(ValidateReportHead(QStringLiteral("批量批量方案过滤校验结果"), false) +
               QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" align=\"center\" "
                              "style=\"BORDER-COLLAPSE: collapse\" bordercolor=#669999>") +
               heads);

    ProgressCancelled = false;
    if (progress) {
        progress->SetMax(ProgressValue(count));
        progress->SetInfo(kCheckInfo);
    }
    std::vector<qint64> totals(n);
    qint64 reached = 0;
    QString bound = context.Issue;
    const auto bindAll = [&factories](const QString &issue) {
        for (const auto &f : factories)
            f->BindIssue(issue);
    };
    TValidateBet bet;
    for (qint64 i = 0; i < count && bets.Next(bet, error); ++i) {
        if (i % kListStep == 1) {
            if (progress)
                progress->SetPosition(ProgressValue(i + 1));
            if (ProgressCancelled)
                break;
        }
        BindTo(bet, context, bound, bindAll);
        const TBetText text(bet.Text);
        QString row = kRowOpen + QStringLiteral("<td nowrap>") + bet.Text.toHtmlEscaped() + QStringLiteral("</td>");
        int hits = 0;
        bool strictHit = false;
        for (size_t j = 0; j < n; ++j) {
            const bool r = factories[j]->IsRejectedBet(text.View());
            if (r) {
                ++hits;
                ++totals[j];
                strictHit = strictHit || !lists[j].MayErr;
            }
            row += HitCell(QString(), r);
        }
        row += QStringLiteral("<td>") + QString::number(hits) + QStringLiteral("</td>") +
               VerdictCell(QString(), range.Rejects(hits, strictHit)) + QStringLiteral("</tr>\r\n");
        file.Write(row);
        ++reached;
    }
    if (!error.isEmpty())
        return error;

    QString tail = heads + kRowOpen + QStringLiteral("<td>过滤注数</td>");
    for (qint64 t : totals)
        tail += QStringLiteral("<td>") + QString::number(t) + QStringLiteral("</td>");
    tail += QStringLiteral("<td colspan=2>过滤注数</td></tr>") + kRowOpen + QStringLiteral("<td>保留注数</td>");
    for (qint64 t : totals)
        tail += QStringLiteral("<td>") + QString::number(reached - t) + QStringLiteral("</td>");
    file.Write(tail + QStringLiteral("<td colspan=2>保留注数</td></tr></table></body></html>"));
    file.Commit();
    if (progress)
        progress->SetPosition(progress->GetMax(), true);
    return fileName;
}
