#include "StatRange.h"

#include <algorithm>

TIssueRange DefaultIssueRange(const QStringList &issuesNewestFirst, const QString &curIssue, int defaultIssues)
{
    TIssueRange range;
    const int count = static_cast<int>(issuesNewestFirst.size());
    if (count == 0)
        return range;
    const int current = static_cast<int>(issuesNewestFirst.indexOf(curIssue));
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
        if (r.Max > 0)
            --r.Max;
        if (r.Min < last)
            ++r.Min;
        break;
    case TRangeKey::Pri:
        if (r.Max > 0) {
            --r.Max;
            --r.Min;
        }
        break;
    case TRangeKey::Next:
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
