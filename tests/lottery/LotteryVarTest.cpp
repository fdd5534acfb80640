#include "DrawDbFixture.h"

#include "unt_LotteryVar.h"

namespace {

class ProgramState : public DrawDbFixture
{
};

TEST_F(ProgramState, BigCodeMinFollowsTheShownLotterysZoneA)
{
    EXPECT_EQ(AppSession().BigCodeMin, 16); // before any lottery is shown
    struct Case {
        int codeMin;
        int codeMax;
        int expected;
    };
    for (const Case c : {Case{1, 30, 16}, Case{1, 33, 17}, Case{1, 35, 18}, Case{1, 22, 12}, Case{5, 20, 13}}) {
        TLotteryInfo info;
        info.RuleA.CodeMin = c.codeMin;
        info.RuleA.CodeMax = c.codeMax;
        AppSession().ShowLottery(info);
        EXPECT_EQ(AppSession().BigCodeMin, c.expected) << c.codeMin << ".." << c.codeMax;
    }
    ResetLotteryVars();
    EXPECT_EQ(AppSession().BigCodeMin, 16);
}

TEST_F(ProgramState, AStoredLotteryWithoutRowStartsWithLotteryOne)
{
    struct Case {
        int stored;
        int loaded;
    };
    for (const Case c : {Case{2, 2}, Case{4, 4}, Case{-1, 1}, Case{0, 1}, Case{77, 1}, Case{1, 1}}) {
        AppSession().Lottery = TLotteryInfo();
        AppSession().Lottery.LotteryName = QStringLiteral("stale");
        LoadCurLottery(c.stored);
        EXPECT_EQ(AppSession().Lottery.LotteryID, c.loaded) << c.stored;
        EXPECT_EQ(AppSession().Lottery.LotteryName, m_db->GetLotteryName(c.loaded)) << c.stored;
    }
    LoadCurLottery(-1);
    EXPECT_EQ(AppSession().Lottery.RuleA.CodeMax, 30);
    EXPECT_EQ(AppSession().Lottery.CodeCountA, 7);
}

TEST_F(ProgramState, IssueChangeSetsTheDrawBefore)
{
    LoadCurLottery(1);
    SetCurIssue(QStringLiteral("2004001"));
    EXPECT_EQ(AppSession().Issue, QStringLiteral("2004001"));
    EXPECT_EQ(AppSession().LastDrawCode, QStringLiteral("01 05 09 12 18 27 30")); // 2003150, without its special number
    SetCurIssue(QStringLiteral("2003149"));
    EXPECT_EQ(AppSession().Issue, QStringLiteral("2003149"));
    EXPECT_EQ(AppSession().LastDrawCode, QString()); // no earlier issue
    SetCurIssue(QStringLiteral("2004002")); // the issue before is drawn, this one not yet
    EXPECT_EQ(AppSession().LastDrawCode, QStringLiteral("03 07 12 19 25 28 29"));
}

} // namespace
