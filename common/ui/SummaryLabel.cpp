#include "SummaryLabel.h"

#include "unt_ShareFunc.h"

#include <QMouseEvent>

void TSummaryLabel::SetSummary(const QString &summary)
{
    m_summary = summary;
    setToolTip(QString(summary).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
    Elide();
}

QSize TSummaryLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), fontMetrics().height() + m.top() + m.bottom() + 2 * margin());
}

void TSummaryLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void TSummaryLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !m_summary.isEmpty())
        TShareFunc::ShowInfo(m_summary, window());
}

void TSummaryLabel::Elide()
{
    const QString whole = m_summary.simplified();
    const QString shown = fontMetrics().elidedText(whole, Qt::ElideRight, contentsRect().width() - 2 * margin());
    if (shown != text())
        setText(shown);
    setCursor(shown == whole ? Qt::ArrowCursor : Qt::PointingHandCursor);
}
