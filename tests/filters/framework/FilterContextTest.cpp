// Filters prepared against a context: the same filter at two past issues of the draw database, in
// one process, each with its own verdicts; the context of a session over the draw database.
#include "../../lottery/DrawDbFixture.h"
#include "DrawHistory.h"
#include "FilterFactory.h"
#include "TestFilters.h"
#include "FilterContext.h"

#include <gtest/gtest.h>

namespace {

class FilterContextTest : public DrawDbFixture
{
protected:
    // Lottery 1 at Issue, its draws read from the draw database.
    TFilterContext At(const QString &issue) const
    {
        TFilterContext context;
        EXPECT_TRUE(m_db->LoadLotteryInfo(1, context.Lottery));
        context.Issue = issue;
        context.Draws = std::make_shared<TDbDrawHistory>(*m_db, context.Lottery);
        return context;
    }
};

TEST_F(FilterContextTest, OneFilterAtTwoPastIssues)
{
    TFilterFactory set;
    auto *filter = static_cast<TShotLineFilter *>(set.Add(std::make_unique<TShotLineFilter>()));
    // Five to seven numbers of the draw one issue back reject a bet.
    filter->Condition = QStringLiteral("D|YYYYYYY:G1YC:5-7");

    struct Case {
        const char *issue; // the draw one issue back in brackets
        const char *bet;
        bool rejected;
    };
    const Case cases[] = {
        {"2003150", "01 02 03 04 05 06 07", true},  // [01 02 03 04 05 06 07]: 7
        {"2003150", "01 02 03 04 05 09 12", true},  // 5
        {"2003150", "01 05 09 12 18 27 30", false}, // 2
        {"2004001", "01 02 03 04 05 06 07", false}, // [01 05 09 12 18 27 30]: 2
        {"2004001", "01 02 03 04 05 09 12", false}, // 4
        {"2004001", "01 05 09 12 18 27 30", true},  // 7
    };
    // Each issue twice, in turn: a preparation leaves nothing behind for the next.
    for (int round = 0; round < 2; ++round)
        for (const char *issue : {"2003150", "2004001"}) {
            ASSERT_TRUE(set.PrepareAll(At(QString::fromLatin1(issue)))) << issue;
            EXPECT_EQ(set.PreparedContext().Issue, QString::fromLatin1(issue));
            for (const Case &c : cases) {
                if (QLatin1String(c.issue) == QLatin1String(issue)) {
                    EXPECT_EQ(set.IsRejected(QString::fromLatin1(c.bet)), c.rejected) << c.issue << " " << c.bet;
                }
            }
        }
}

// The main window's context: its session's lottery, issue and big-number bound, and the draws of
// its lottery held in memory; none without a draw database.
TEST_F(FilterContextTest, TheContextOfASession)
{
    TSession session;
    ASSERT_TRUE(m_db->LoadLotteryInfo(1, session.Lottery));
    session.ShowLottery(session.Lottery);
    session.Issue = QStringLiteral("2004002");
    session.LastDrawCode = QStringLiteral("not read");
    const TFilterContext context = CurrentFilterContext(session, m_db.get());
    EXPECT_EQ(context.Lottery.LotteryID, 1);
    EXPECT_EQ(context.Lottery.LotteryName, session.Lottery.LotteryName);
    EXPECT_EQ(context.Issue, QStringLiteral("2004002"));
    EXPECT_EQ(context.BigCodeMin, 16);
    ASSERT_TRUE(context.Draws);
    EXPECT_NE(dynamic_cast<const TDrawHistory *>(context.Draws.get()), nullptr) << "held in memory";
    EXPECT_EQ(context.Draws->PrevIssue(QStringLiteral("2004002")), QStringLiteral("2004001"));
    EXPECT_EQ(context.Draws->ResultBefore(QStringLiteral("2004002"), 1), QStringLiteral("03 07 12 19 25 28 29"));

    EXPECT_FALSE(CurrentFilterContext(session, nullptr).Draws);
    EXPECT_EQ(CurrentFilterContext(session, nullptr).Issue, QStringLiteral("2004002"));
}

// Without draws to read, an inheritance line compares with no numbers at all.
TEST_F(FilterContextTest, WithoutDrawsALineComparesWithNoNumbers)
{
    TShotLineFilter filter;
    filter.Condition = QStringLiteral("D|YYYYYYY:G1YC:0-7");
    TFilterContext context = At(QStringLiteral("2003150"));
    ASSERT_TRUE(filter.PrepareFresh(context));
    EXPECT_EQ(filter.Test(QStringLiteral("01 02 03 04 05 06 07")), 1); // 7 common numbers: in 0-7
    context.Draws.reset();
    ASSERT_TRUE(filter.PrepareFresh(context));
    EXPECT_EQ(filter.Test(QStringLiteral("01 02 03 04 05 06 07")), 1); // 0 common numbers: in 0-7
    filter.Condition = QStringLiteral("D|YYYYYYY:G1YC:1-7");
    ASSERT_TRUE(filter.PrepareFresh(context));
    EXPECT_EQ(filter.Test(QStringLiteral("01 02 03 04 05 06 07")), 0);
}

} // namespace
