#include "BatchFltValidate.h"

#include "FilterThreads.h"
#include "Progress.h"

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

// What a worker of a validation judges with and the issue it is bound to.
template <class T>
struct TBound
{
    T judge{};
    QString bound;
};

// Shows the report for Count bets, the cancel cleared; the preparations come first.
void StartProgress(IProgress *progress, qint64 count)
{
    if (progress) {
        progress->ClearCancel();
        progress->SetMax(ProgressValue(count));
        progress->SetInfo(kCheckInfo);
        progress->SetPosition(0);
    }
}

// Opens the bets and counts them; False with the message when they cannot be read or there are
// none.
bool OpenBets(TValidateBets &bets, const QString &currentBetFile, qint64 &count, QString &message)
{
    if (!bets.Open(message))
        return false;
    count = bets.Count();
    if (count == 0)
        message = EmptyBatchBetsMessage(currentBetFile);
    return count > 0;
}

// Every bet (Count at most) judged by Set, each draw as of its own issue, on the workers with copies
// of the set. Before bet J is taken, Reach(J) runs here in order (False stops: a cancel); Take(J,
// rejected) hands each verdict over here in order. False when Reach stopped it; a read error is
// left in Error.
bool JudgeBetsByPlan(TFilterFactory &set, const TFilterContext &context, TValidateBets &bets, qint64 count,
                     const std::function<void(qint64, bool)> &take, const std::function<bool(qint64)> &reach,
                     QString &error)
{
    TWorkerCopies<TFilterFactoryBase> sets({&set}, ValidateThreads(count, context), context);
    std::vector<TBound<TFilterFactoryBase *>> workers(static_cast<size_t>(sets.Threads()));
    const bool completed = ValidateInPieces<bool>(
        sets.Threads(), bets, count, error,
        [&](int worker) { workers[size_t(worker)] = {sets.Take(worker).front(), context.Issue}; },
        [&](int worker, const TValidateBet &bet) {
            auto &w = workers[size_t(worker)];
            BindTo(bet, context, w.bound, [&w](const QString &issue) { w.judge->BindIssue(issue); });
            return w.judge->IsRejected(bet.Text);
        },
        [&](qint64 j, const bool &rejected) {
            if (!reach(j))
                return false;
            take(j, rejected);
            return true;
        });
    return completed;
}

} // namespace

QString EmptyBatchBetsMessage(const QString &currentBetFile)
{
    return QFileInfo::exists(currentBetFile) ? QStringLiteral("投注结果为空，请先进行投注操作！")
                                             : QStringLiteral("过滤结果为空，请先进行投注和过滤操作！");
}

QString WriteBatchPlanReport(const TArrFltProject &plans, const TBatchRange &range, const TFilterContext &context,
                             TValidateBets &bets, const QString &currentBetFile, const QString &fileName,
                             IProgress *progress)
{
    QString error;
    qint64 count = 0;
    if (!OpenBets(bets, currentBetFile, count, error))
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

    StartProgress(progress, count);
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
        TPlanLoad load = TPlanLoad::NotPrepared;
        if (!PrepareUnderProgress(progress, [&] { load = LoadPlanSet(set, path, context); })) {
            cancelPlan = i; // a cancel while the plan prepared: it judged no bet
            break;
        }
        switch (load) {
        case TPlanLoad::Ready:
            break;
        case TPlanLoad::Missing:
            return MissingPlanMessage(path);
        case TPlanLoad::NotPrepared:
            return QStringLiteral("过滤条件设置错误，过滤操作被取消！\r\n") + path;
        }
        if (!bets.Open(error))
            return error;
        if (!JudgeBetsByPlan(set, context, bets, count, [&](qint64 j, bool r) { rejected[size_t(j * n + i)] = r; },
                             [&](qint64 j) {
                                 if (j % kPlanStep != 0)
                                     return true;
                                 if (progress)
                                     progress->SetPosition(ProgressValue(j + i));
                                 if (!progress || !progress->Cancelled())
                                     return true;
                                 cancelPlan = i;
                                 cancelBet = j;
                                 return false;
                             },
                             error))
            break;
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
                             TValidateBets &bets, const QString &currentBetFile, const QString &fileName,
                             IProgress *progress)
{
    QString error;
    qint64 count = 0;
    if (!OpenBets(bets, currentBetFile, count, error))
        return error;
    StartProgress(progress, count);
    std::vector<std::unique_ptr<TBatchFltFactory>> factories;
    bool prepared = false;
    // A cancel while the lists prepare ends the report before its first bet.
    const bool cancelledEarly =
        !PrepareUnderProgress(progress, [&] { prepared = PrepareBatchLists(lists, context, factories, error); });
    if (!cancelledEarly && !prepared)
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

    std::vector<qint64> totals(n);
    qint64 reached = 0;
    const auto finish = [&] {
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
    };
    if (cancelledEarly)
        return finish();
    // Bets judged on the workers, each with its own copy of every list bound to the bets' issues;
    // rows and totals are taken here in order.
    std::vector<TBatchFltFactory *> originals;
    for (const auto &f : factories)
        originals.push_back(f.get());
    TWorkerCopies<TBatchFltFactory> copies(originals, ValidateThreads(count, context), context);
    std::vector<TBound<std::vector<TBatchFltFactory *>>> workers(static_cast<size_t>(copies.Threads()));
    struct TJudged
    {
        QString row;
        std::vector<uint8_t> rejected; // list by list
    };
    bool cancelled = false;
    ValidateInPieces<TJudged>(
        copies.Threads(), bets, count, error,
        [&](int worker) { workers[size_t(worker)] = {copies.Take(worker), context.Issue}; },
        [&](int worker, const TValidateBet &bet) {
            auto &w = workers[size_t(worker)];
            BindTo(bet, context, w.bound, [&w](const QString &issue) {
                for (TBatchFltFactory *f : w.judge)
                    f->BindIssue(issue);
            });
            const TBetText text(bet.Text);
            TJudged out{kRowOpen + QStringLiteral("<td nowrap>") + bet.Text.toHtmlEscaped() + QStringLiteral("</td>"),
                        std::vector<uint8_t>(n, 0)};
            int hits = 0;
            bool strictHit = false;
            for (size_t j = 0; j < n; ++j) {
                const bool r = w.judge[j]->IsRejectedBet(text.View());
                if (r) {
                    ++hits;
                    out.rejected[j] = 1;
                    strictHit = strictHit || !lists[j].MayErr;
                }
                out.row += HitCell(QString(), r);
            }
            out.row += QStringLiteral("<td>") + QString::number(hits) + QStringLiteral("</td>") +
                       VerdictCell(QString(), range.Rejects(hits, strictHit)) + QStringLiteral("</tr>\r\n");
            return out;
        },
        [&](qint64 i, const TJudged &judged) {
            if (i % kListStep == 1) {
                if (progress)
                    progress->SetPosition(ProgressValue(i + 1));
                if (progress && progress->Cancelled()) {
                    cancelled = true;
                    return false;
                }
            }
            file.Write(judged.row);
            for (size_t j = 0; j < n; ++j)
                totals[j] += judged.rejected[j];
            ++reached;
            return true;
        });
    if (!error.isEmpty() && !cancelled)
        return error;
    return finish();
}
