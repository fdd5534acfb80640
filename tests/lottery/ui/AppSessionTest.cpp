// The session the windows reach: the main window's own while it is installed, a standby one
// otherwise; a reset gives the session in use its start values.
#include "AppGlobals.h"
#include "Session.h"

#include <gtest/gtest.h>

namespace {

TEST(AppSession, TheInstalledSessionIsTheOneInUseAndTheStandbyKeepsItsOwn)
{
    ResetAppSession();
    TSession &standby = AppSession();
    standby.Issue = QStringLiteral("2024001");

    TSession owned;
    InstallAppSession(&owned);
    EXPECT_EQ(&AppSession(), &owned);
    AppSession().Issue = QStringLiteral("2024002");
    EXPECT_EQ(owned.Issue, QStringLiteral("2024002"));
    EXPECT_EQ(standby.Issue, QStringLiteral("2024001"));

    TLotteryInfo wide;
    wide.RuleA.CodeMin = 1;
    wide.RuleA.CodeMax = 35;
    AppSession().ShowLottery(wide);
    AppSession().WorkFiles[wfCurTZ] = QStringLiteral("/tmp/x/~CurTZ.vqm");
    ResetAppSession(); // the installed one only
    EXPECT_EQ(owned.BigCodeMin, 16);
    EXPECT_EQ(owned.WorkFiles, InitialWorkFiles());
    EXPECT_TRUE(owned.Issue.isEmpty());
    EXPECT_EQ(standby.Issue, QStringLiteral("2024001"));

    InstallAppSession(nullptr);
    EXPECT_EQ(&AppSession(), &standby);
    ResetAppSession();
    EXPECT_TRUE(AppSession().Issue.isEmpty());
}

} // namespace
