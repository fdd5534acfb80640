#pragma once
// The issue range of a statistics window as two indexes into the lottery's issues, newest first
// (index 0 the newest; growing indexes go back in time): Max names the newer end ("到"), Min the
// older end ("从"). −1 is no selection, whose empty text reaches back to the first issue.

#include <QString>
#include <QStringList>

struct TIssueRange {
    int Min = -1;
    int Max = -1;
    bool operator==(const TIssueRange &) const = default;
};

// The range a window opens with: ending with the issue before the current one (the newest issue
// when the current one is not listed, the oldest when the current one is the oldest) and holding
// DefaultIssues issues (at least 1); with fewer issues than that, the older end is left unselected.
TIssueRange DefaultIssueRange(const QStringList &issuesNewestFirst, const QString &curIssue, int defaultIssues);

// The four range keys. Each keeps both indexes within the list.
enum class TRangeKey {
    Zoom,   // F12: one issue off each end while the range holds more than one; else one issue
    UnZoom, // F11: one issue more at each end
    Pri,    // F9: one issue newer
    Next,   // F10: one issue older
};
TIssueRange MoveIssueRange(TIssueRange range, TRangeKey key, int issueCount);
