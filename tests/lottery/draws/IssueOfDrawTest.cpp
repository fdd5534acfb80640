// Which drawn issue a draw typed or remembered is: its base numbers compared as a set, its special
// number as well.
#include "DrawHistory.h"
#include "RealHistory.h"

#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TDrawRow {
    const char16_t *issue;
    const char16_t *base;
    const char16_t *special;
};

TDrawHistory HistoryOf(int baseCount, int specialCount, std::initializer_list<TDrawRow> rows)
{
    TLotteryInfo lottery;
    lottery.LotteryID = 1;
    lottery.RuleA.CodeMin = 1;
    lottery.RuleA.CodeMax = 30;
    lottery.RuleA.CodeCount = baseCount;
    lottery.RuleA.KjBaseCodeCount = baseCount;
    lottery.RuleA.KjSpecCodeCount = specialCount;
    std::vector<TDrawnIssue> draws;
    for (const TDrawRow &row : rows)
        draws.push_back(TDrawnIssue::Make(QString::fromUtf16(row.issue), QString::fromUtf16(row.base),
                                          QString::fromUtf16(row.special)));
    return TDrawHistory(1, lottery, std::move(draws));
}

struct TIssueCase {
    const char *draw;
    const char *preferred;
    const char *issue; // "" for none
};

} // namespace

TEST(IssueOfDraw, MatchesTheBaseNumbersAsASetAndTheSpecialNumber)
{
    const TDrawHistory history = HistoryOf(7, 1, {
                                                     {u"2020001", u"01 02 03 04 05 06 07", u"08"},
                                                     {u"2020002", u"01 02 03 04 05 06 07", u"09"},
                                                     {u"2020003", u"30 05 28 10 25 15 20", u"01"},
                                                     {u"2020004", u"01 02 03 04 05 06 07", u"08"},
                                                     {u"2020005", u"01 02 0x 04 05 06 07", u"08"},
                                                 });
    const TIssueCase cases[] = {
        // The same numbers in any order, on either side.
        {"07 06 05 04 03 02 01 + 09", "", "2020002"},
        {"05 10 15 20 25 28 30 + 01", "", "2020003"},
        // Two issues with one draw: the chosen one, else the newest.
        {"01 02 03 04 05 06 07 + 08", "", "2020004"},
        {"01 02 03 04 05 06 07 + 08", "2020001", "2020001"},
        {"01 02 03 04 05 06 07 + 08", "2020002", "2020004"},
        {"01 02 03 04 05 06 07 + 08", "2020003", "2020004"},
        // Drawn by no issue.
        {"05 10 15 20 25 28 30 + 02", "2020003", ""},   // another special number
        {"05 10 15 20 25 28 30", "", ""},               // no special number
        {"05 10 15 20 25 28 + 30", "", ""},             // a base number given as the special one
        {"05 10 15 20 25 28 + 01", "", ""},             // a base number short
        {"05 10 15 20 25 28 30 30 + 01", "", ""},       // a number given twice
        {"05 10 15 20 25 28 ** + 01", "2020003", ""},   // any number
        {"05 10 15 20 25 28 30 + **", "2020003", ""},
        {"01 02 03 04 05 06 07 + 08 + 09", "", ""},     // two special numbers
        {"** ** ** ** ** ** ** + **", "", ""},
        {"", "", ""},
    };
    for (const TIssueCase &c : cases)
        EXPECT_EQ(history.IssueOfDraw(QString::fromUtf8(c.draw), QString::fromUtf8(c.preferred)),
                  QString::fromUtf8(c.issue))
            << c.draw << " preferring " << c.preferred;

    // A lottery whose draws have no special number.
    const TDrawHistory plain = HistoryOf(5, 0, {{u"2004001", u"02 04 06 08 10", u""}});
    EXPECT_EQ(plain.IssueOfDraw(QStringLiteral("10 08 06 04 02")), QStringLiteral("2004001"));
    EXPECT_EQ(plain.IssueOfDraw(QStringLiteral("02 04 06 08 10 + 01")), QString());
    // Two special numbers, in any order.
    const TDrawHistory two = HistoryOf(5, 2, {{u"2004001", u"02 04 06 08 10", u"03 01"}});
    EXPECT_EQ(two.IssueOfDraw(QStringLiteral("02 04 06 08 10 + 01 + 03")), QStringLiteral("2004001"));
    EXPECT_EQ(two.IssueOfDraw(QStringLiteral("02 04 06 08 10 + 01")), QString());
}

// Every real draw, its base numbers in reverse order, is found: the newest issue with the same
// numbers and special number (draws that share their base numbers alone stay apart).
TEST(IssueOfDraw, FindsEveryRealDraw)
{
    const QList<THistoryDraw> real = ReadRealHistory();
    std::vector<TDrawnIssue> drawn;
    QMap<QString, QString> newest; // sorted base numbers + special -> the newest issue
    for (const THistoryDraw &d : real) {
        drawn.push_back(TDrawnIssue::Make(d.issue, d.base, d.special));
        QStringList sorted = d.base.split(u' ');
        std::sort(sorted.begin(), sorted.end());
        newest[sorted.join(u' ') + QStringLiteral(" + ") + d.special] = d.issue;
    }
    TLotteryInfo lottery;
    lottery.RuleA.KjBaseCodeCount = 7;
    lottery.RuleA.KjSpecCodeCount = 1;
    const TDrawHistory history(1, lottery, std::move(drawn));
    for (const THistoryDraw &d : real) {
        QStringList reversed = d.base.split(u' ');
        std::reverse(reversed.begin(), reversed.end());
        QStringList sorted = d.base.split(u' ');
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(history.IssueOfDraw(reversed.join(u' ') + QStringLiteral(" + ") + d.special),
                  newest[sorted.join(u' ') + QStringLiteral(" + ") + d.special])
            << d.issue.toStdString();
        EXPECT_EQ(history.IssueOfDraw(d.base + QStringLiteral(" + ") + d.special, d.issue), d.issue);
    }
}
