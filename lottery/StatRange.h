#pragma once
// The issue range of a statistics window as two indexes into the lottery's issues, newest first
// (index 0 the newest; growing indexes go back in time): Max names the newer end ("到"), Min the
// older end ("从"). −1 is no selection, whose empty text reaches back to the first issue.

#include "unt_ShareFunc.h"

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

// An issue as the statistics' charts and lists label it: without the first two digits of its year
// ("2003149" is "03149").
QString IssueLabel(const QString &issue);

// A range whose older end ("从") names a later issue than its newer end ("到") selects no draw. The
// text that says so and names both ends; empty when the range is in order or an end is not chosen
// (an unchosen end reaches to the end of the history).
QString ReversedIssueRangeText(const QString &from, const QString &to);

// The range a window kept from its last use (the texts of its "从" and "到" boxes) as indexes into
// the issues listed now, when it can be used again: "到" listed, "从" listed or not chosen, and in
// order. Otherwise Fallback, so that a window opening again never starts with a range it would
// refuse.
TIssueRange KeptIssueRange(const QStringList &issuesNewestFirst, const QString &from, const QString &to,
                           TIssueRange fallback);

// Raised where a reversed range would give an empty result; its text is the one above.
class EIssueRangeReversed : public EUserRequestError
{
public:
    explicit EIssueRangeReversed(const QString &text);
};
// Raises EIssueRangeReversed when From..To is reversed.
void CheckIssueRangeOrder(const QString &from, const QString &to);
