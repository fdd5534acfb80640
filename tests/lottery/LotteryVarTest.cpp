/*
 * Checks the session state that follows the shown lottery and issue: the zone-A boundary
 * BigCodeMin, loading a stored lottery id with a fallback to lottery 1, and the earlier draw
 * chosen when the issue changes. Each test works on the fixture's draw database through m_db.
 */
#include "DrawDbFixture.h"

#include "Session.h"

namespace {

class ProgramState : public DrawDbFixture
{
};

TEST_F(ProgramState, BigCodeMinFollowsTheShownLotterysZoneA)
{
    TSession session;
    EXPECT_EQ(session.BigCodeMin, 16); // before any lottery is shown
    struct Case {
        int codeMin;
        int codeMax;
        int expected;
    };
    // Each expected value fits the zone's midpoint rounded up, (CodeMin + CodeMax + 1) / 2: 1..30
    // gives 16 and 5..20 gives 13.
    for (const Case c : {Case{1, 30, 16}, Case{1, 33, 17}, Case{1, 35, 18}, Case{1, 22, 12}, Case{5, 20, 13}}) {
        TLotteryInfo info;
        info.RuleA.CodeMin = c.codeMin;
        info.RuleA.CodeMax = c.codeMax;
        session.ShowLottery(info);
        EXPECT_EQ(session.BigCodeMin, c.expected) << c.codeMin << ".." << c.codeMax;
    }
}

TEST_F(ProgramState, AStoredLotteryWithoutRowStartsWithLotteryOne)
{
    struct Case {
        int stored;
        int loaded;
    };
    TSession session;
    // Ids 2 and 4 have rows and load as stored, while -1, 0 and 77 have none and fall back to 1.
    for (const Case c : {Case{2, 2}, Case{4, 4}, Case{-1, 1}, Case{0, 1}, Case{77, 1}, Case{1, 1}}) {
        session.Lottery = TLotteryInfo();
        // The stale name shows that each load replaces the whole lottery, not only its id.
        session.Lottery.LotteryName = QStringLiteral("stale");
        LoadCurLottery(*m_db, session, c.stored);
        EXPECT_EQ(session.Lottery.LotteryID, c.loaded) << c.stored;
        EXPECT_EQ(session.Lottery.LotteryName, m_db->GetLotteryName(c.loaded)) << c.stored;
    }
    // Lottery 1, reached here through the fallback, has a zone A up to 30 with 7 codes.
    LoadCurLottery(*m_db, session, -1);
    EXPECT_EQ(session.Lottery.RuleA.CodeMax, 30);
    EXPECT_EQ(session.Lottery.CodeCountA, 7);
}

TEST_F(ProgramState, IssueChangeSetsTheDrawBefore)
{
    TSession session;
    LoadCurLottery(*m_db, session, 1);
    // The draw before 2004001 is the last one of the year before, so the lookup must cross the
    // year boundary.
    SetCurIssue(*m_db, session, QStringLiteral("2004001"));
    EXPECT_EQ(session.Issue, QStringLiteral("2004001"));
    EXPECT_EQ(session.LastDrawCode, QStringLiteral("01 05 09 12 18 27 30")); // 2003150, without its special number
    SetCurIssue(*m_db, session, QStringLiteral("2003149"));
    EXPECT_EQ(session.Issue, QStringLiteral("2003149"));
    EXPECT_EQ(session.LastDrawCode, QString()); // no earlier issue
    SetCurIssue(*m_db, session, QStringLiteral("2004002")); // the issue before is drawn, this one not yet
    EXPECT_EQ(session.LastDrawCode, QStringLiteral("03 07 12 19 25 28 29"));
}

} // namespace
