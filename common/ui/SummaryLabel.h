#pragma once
// The summary of a window's last run in its status bar (中奖查询 and the pool win check), kept
// whole but shown only as far as the window's width goes, cut with "…": a summary of any length
// never widens its window nor raises its least size. The whole of it is in the tool tip and, on a
// click, in an information box.

#include <QLabel>

class TSummaryLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // Summary may hold line breaks (CR LF or LF); the bar shows its lines joined by blanks.
    void SetSummary(const QString &summary);
    QString Summary() const { return m_summary; }

    // One line of the font, however long the summary.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Elide();

    QString m_summary;
};
