/*
 * Index arithmetic for statistics issue ranges over a newest-first list: the opening range, the
 * moves of the range keys, issue labels, and the order check of the two chosen ends as texts.
 */
#include "StatRange.h"

#include <algorithm>

TIssueRange DefaultIssueRange(const QStringList &issuesNewestFirst, const QString &curIssue, int defaultIssues)
{
    TIssueRange range;
    const int count = static_cast<int>(issuesNewestFirst.size());
    if (count == 0)
        return range;
    const int current = static_cast<int>(issuesNewestFirst.indexOf(curIssue));
    // Example with issues [A, B, C, D, E] and current B at index 1: Max is 2 (C). With 2 default
    // issues, min is 2 + 2 − 1 = 3, so Min is D. With 4, min is 5, which is not below the count,
    // so Min is −1.
    range.Max = current < 0 ? 0 : std::min(current + 1, count - 1);
    const int min = range.Max + std::max(defaultIssues, 1) - 1;
    range.Min = min < count ? min : -1;
    return range;
}

TIssueRange MoveIssueRange(TIssueRange r, TRangeKey key, int issueCount)
{
    const int last = issueCount - 1;
    switch (key) {
    case TRangeKey::Zoom:
        // Two neighbouring issues trade places here, so the range selects nothing until F11.
        if (r.Min > r.Max) {
            if (r.Min > 0)
                --r.Min;
            if (r.Max < last)
                ++r.Max;
        } else {
            r.Min = r.Max;
        }
        break;
    case TRangeKey::UnZoom:
        // Each end moves only while it has room, so at the list's edge the range grows on one side
        // only.
        if (r.Max > 0)
            --r.Max;
        if (r.Min < last)
            ++r.Min;
        break;
    case TRangeKey::Pri:
        // Both ends move together, so the range keeps its length; it stops when the newer end is
        // already the newest issue.
        if (r.Max > 0) {
            --r.Max;
            --r.Min;
        }
        break;
    case TRangeKey::Next:
        // Stops when the older end is already the oldest issue.
        if (r.Min < last) {
            ++r.Min;
            ++r.Max;
        }
        break;
    }
    // An unselected end (−1) moved further stays unselected; no index leaves the list.
    r.Min = std::clamp(r.Min, -1, last);
    r.Max = std::clamp(r.Max, -1, last);
    return r;
}

QString IssueLabel(const QString &issue)
{
    // A text shorter than two characters gives an empty label.
    return issue.mid(2);
}

QString ReversedIssueRangeText(const QString &from, const QString &to)
{
    // Issues compare as text, as the draw queries select them.
    if (from.isEmpty() || to.isEmpty() || from <= to)
        return QString();
    // The sentence fills "from" into %1 and "to" into %2, in that order.
    return QStringLiteral("开奖期号范围颠倒：从 %1 期 到 %2 期。\r\n请在“从”选较早的期号，在“到”选较晚的期号。").arg(from, to);
}

TIssueRange KeptIssueRange(const QStringList &issuesNewestFirst, const QString &from, const QString &to,
                           TIssueRange fallback)
{
    // An empty "from" stands for no selection (−1); an issue not listed now also gives −1 from
    // indexOf.
    const TIssueRange kept{from.isEmpty() ? -1 : static_cast<int>(issuesNewestFirst.indexOf(from)),
                           static_cast<int>(issuesNewestFirst.indexOf(to))};
    // A "from" that was chosen but is no longer listed makes the kept range unusable, while an
    // empty one is accepted.
    const bool listed = kept.Max >= 0 && (from.isEmpty() || kept.Min >= 0);
    return listed && ReversedIssueRangeText(from, to).isEmpty() ? kept : fallback;
}

EIssueRangeReversed::EIssueRangeReversed(const QString &text)
    : EUserRequestError(text)
{
}

void CheckIssueRangeOrder(const QString &from, const QString &to)
{
    // The same text serves as the exception's message, so the user sees the order problem with
    // both ends named.
    if (const QString text = ReversedIssueRangeText(from, to); !text.isEmpty())
        throw EIssueRangeReversed(text);
}
