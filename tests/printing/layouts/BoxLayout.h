#pragma once
// A made-up ticket layout whose every box lies at an x of its own, so that each mark drawn on the
// recording page names its box as "section/key"; and a ticket that runs one print-type call on it.

#include "LayoutFixture.h"
#include "qzPrinters.h"

#include <QRegularExpression>

#include <functional>
#include <memory>

class TBoxLayout
{
public:
    void Box(const QString &section, const QStringList &keys)
    {
        for (const QString &key : keys) {
            ++m_next;
            Layout.Values.insert(section + QLatin1Char('/') + key, QStringLiteral("%1,0").arg(m_next));
            m_names.insert(m_next, section + QLatin1Char('/') + key);
        }
    }
    // "R" + row + "C" + character for rows 1 to Rows and every character of Outcomes.
    void Grid(const QString &section, int rows, const QString &outcomes)
    {
        QStringList keys;
        for (int r = 1; r <= rows; ++r)
            for (QChar c : outcomes)
                keys << QStringLiteral("R%1C").arg(r) + c;
        Box(section, keys);
    }
    void Remove(const QString &section, const QString &key) { Layout.Values.remove(section + QLatin1Char('/') + key); }
    void Value(const QString &section, const QString &key, const QString &value)
    {
        Layout.Values.insert(section + QLatin1Char('/') + key, value);
    }
    // The boxes of the marks on Page, in drawing order; other drawing is left out.
    QStringList Marks(const TRecordingSurface &page) const
    {
        static const QRegularExpression rect(QStringLiteral(R"(^rect (\d+),0 )"));
        QStringList names;
        for (const QString &call : page.Calls) {
            const QRegularExpressionMatch m = rect.match(call);
            if (m.hasMatch())
                names << m_names.value(m.captured(1).toInt(), call);
        }
        return names;
    }

    TIniTextLayout Layout;

private:
    int m_next = 0;
    QHash<int, QString> m_names;
};

// What a print-type call did: "printed", "refused", "shown: <text>" (soft failure) or
// "raised: <text>", and the boxes it marked.
struct TTicketRun {
    QString Result;
    QStringList Marks;
};

class TTicket
{
public:
    TTicket(std::unique_ptr<TPrintType> type, const TBoxLayout &boxes, bool thermal, const QString &fileName = QString())
        : Type(std::move(type)), m_boxes(boxes)
    {
        TPrintBillInfo bill;
        bill.FileName = fileName;
        Type->BindLayout(&m_boxes.Layout, bill);
        Type->BindSurface(&Page, thermal);
        Type->ShowInfo = [this](const QString &text) { m_shown << text; };
    }
    // The print type holds pointers into the ticket.
    TTicket(TTicket &&) = delete;

    TTicketRun Run(const std::function<bool(TPrintType &)> &call)
    {
        Page.Calls.clear();
        m_shown.clear();
        TTicketRun run;
        try {
            run.Result = call(*Type) ? QStringLiteral("printed") : QStringLiteral("refused");
        } catch (const EXPrinter &e) {
            run.Result = QStringLiteral("raised: ") + e.Message();
        }
        if (!m_shown.isEmpty())
            run.Result = QStringLiteral("shown: ") + m_shown.join(QLatin1Char('|'));
        run.Marks = m_boxes.Marks(Page);
        return run;
    }
    TTicketRun Single(const QString &bet, int position = 1)
    {
        Type->SetSingleBets({bet});
        return Run([position](TPrintType &t) { return t.PrintSingle(0, position); });
    }
    TTicketRun Multiple(const QString &bet, int position = 1)
    {
        Type->SetMultipleBets({bet});
        return Run([position](TPrintType &t) { return t.PrintMultiple(0, position); });
    }

    std::unique_ptr<TPrintType> Type;
    TRecordingSurface Page;

private:
    TBoxLayout m_boxes;
    QStringList m_shown;
};

inline QString Raised(const char *text)
{
    return QStringLiteral("raised: ") + QString::fromUtf8(text);
}

// "Chip1/R1C3 Chip1/R2C1" as a list.
inline QStringList Boxes(const char *names)
{
    return QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
