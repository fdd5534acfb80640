#pragma once
// A number-choice ticket on a fixture layout whose every box sits at its own place, and the page
// read back as the boxes marked ("Chip1/r7"), so a test compares boxes, not millimetres.

#include "LayoutFixture.h"
#include "NumberTicketType.h"
#include "qzPrinters.h"
#include "unt_Share_LotteryPrint.h"

#include <gtest/gtest.h>

#include <memory>

struct TNumberTicket {
    TIniTextLayout layout;
    TRecordingSurface page;
    std::unique_ptr<TPrintType> type;
    QStringList infos; // texts of the soft mode's information box

    TNumberTicket(const char *fixture, std::unique_ptr<TPrintType> printType, bool thermal = false,
                  const char *layoutFile = "")
        : layout(LayoutFixture(QString::fromLatin1(fixture))), type(std::move(printType))
    {
        TPrintBillInfo bill;
        bill.FileName = QString::fromUtf8(layoutFile);
        type->BindLayout(&layout, bill);
        type->BindSurface(&page, thermal);
        type->ShowInfo = [this](const QString &text) { infos << text; };
    }
    TNumberTicket(const TNumberTicket &) = delete;

    void Set(const char *sectionKey, const char *value)
    {
        layout.Values.insert(QString::fromUtf8(sectionKey), QString::fromUtf8(value));
    }
    bool Single(const char *bet, int position = 1)
    {
        type->SetSingleBets({QString::fromUtf8(bet)});
        return type->PrintSingle(0, position);
    }
    bool Multiple(const char *bet, int position = 1)
    {
        type->SetMultipleBets({QString::fromUtf8(bet)});
        return type->PrintMultiple(0, position);
    }

    // The page's calls, each mark named by the box at its place; other calls as recorded.
    QStringList Marks() const
    {
        QHash<QString, QString> boxAt;
        for (auto it = layout.Values.cbegin(); it != layout.Values.cend(); ++it) {
            double x = 0;
            double y = 0;
            if (TCPShareFunc::ParseXY(it.value(), x, y))
                boxAt.insert(QStringLiteral("rect %1,%2 3x3 black").arg(x).arg(y), it.key());
        }
        QStringList marks;
        for (const QString &call : page.Calls)
            marks << boxAt.value(call, call);
        return marks;
    }
};

template <class T>
std::unique_ptr<TPrintType> Make()
{
    return std::make_unique<T>();
}

// "Chip1/r" with 1, 2, 3 gives "Chip1/r1", "Chip1/r2", "Chip1/r3".
inline QStringList Boxes(const char *sectionPrefix, std::initializer_list<int> numbers)
{
    QStringList boxes;
    for (int n : numbers)
        boxes << QString::fromUtf8(sectionPrefix) + QString::number(n);
    return boxes;
}

inline QStringList Boxes(const char *box)
{
    return {QString::fromUtf8(box)};
}

// The text of the EXPrinter that Action raises; empty when none is raised.
template <class Action>
QString PrinterFailure(Action action)
{
    try {
        action();
    } catch (const EXPrinter &e) {
        return e.Message();
    }
    return QString();
}

// With a failure text: Action raises it and the page stays empty. Without: Action gives True and the
// page shows the marks.
template <class Action>
void ExpectMarksOrFailure(const TNumberTicket &t, Action action, const QStringList &marks, const char *failure)
{
    if (failure) {
        EXPECT_EQ(PrinterFailure(action), QString::fromUtf8(failure));
        EXPECT_TRUE(t.page.Calls.isEmpty());
    } else {
        EXPECT_TRUE(action());
        EXPECT_EQ(t.Marks(), marks);
    }
}
