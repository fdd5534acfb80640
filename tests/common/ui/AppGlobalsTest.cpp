// The start-up and shut-down of the settings and stores the windows share.
#include "AppGlobals.h"
#include "DbIni.h"
#include "TestSupport.h"
#include "qzDb.h"
#include "qzPrtID.h"
#include "qzUtils.h"
#include "unt_IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// With no ini in the program folder the display settings take their defaults; the globals are
// first set to other values so the load is seen to overwrite them.
TEST(ProgramSettings, MissingIniGivesTheDefaultDisplaySettings)
{
    ScopedProgramDir dir;
    SysDefaultIssues = 0;
    SysShowChartBackImage = SysColorChart = false;
    LoadProgramSettings();
    ASSERT_NE(AppIni, nullptr);
    EXPECT_EQ(SysDefaultIssues, 30);
    EXPECT_TRUE(SysShowChartBackImage);
    EXPECT_TRUE(SysColorChart);
    FreeProgramSettings();
    // FreeProgramSettings clears AppIni, which the next test loads afresh.
    EXPECT_EQ(AppIni, nullptr);
}

TEST(ProgramSettings, ReadsTheDisplaySettings)
{
    ScopedProgramDir dir;
    QFile f(dir.IniFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written in the ini format the settings read, a [SYSTEM] section with CRLF lines; 0 reads as
    // false.
    f.write("[SYSTEM]\r\nDefaultIssues=50\r\nShowChartBackImage=0\r\nColorChart=0\r\n");
    f.close();
    LoadProgramSettings();
    EXPECT_EQ(SysDefaultIssues, 50);
    EXPECT_FALSE(SysShowChartBackImage);
    EXPECT_FALSE(SysColorChart);
    FreeProgramSettings();
}

TEST(AppDataStores, DataFolderUserStoreAndUserIdComeAndGo)
{
    ScopedTestFolders folders;
    // The cache is cleared and the opener made to give no store, so no client id exists and a new
    // id is made.
    ClearClientIdCache();
    SetClientIdStoreOpener([] { return std::unique_ptr<IClientIdStore>(); });
    InitQzUtils();
    EXPECT_NE(SettingsDB, nullptr);
    InitAppDataDir(QStringLiteral("vqm"));
    ASSERT_NE(UserIni, nullptr);
    EXPECT_NE(UserDb, nullptr);
    EXPECT_TRUE(QFile::exists(AppDataFile(QStringLiteral("user.v1"))));
    // No stored id and no client id: a new one, stored in the user store.
    EXPECT_EQ(UserIni->ReadString(QStringLiteral("sys"), QStringLiteral("id"), QString()), UserId);
    EXPECT_EQ(UserId.size(), 40);

    // FreeQzUtils clears the data folder, the id and the three stores checked below.
    FreeQzUtils();
    EXPECT_TRUE(AppDataFile(QString()).isEmpty());
    EXPECT_TRUE(UserId.isEmpty());
    EXPECT_EQ(UserIni, nullptr);
    EXPECT_EQ(UserDb, nullptr);
    EXPECT_EQ(SettingsDB, nullptr);
    // Put back, so other tests see the usual client id store.
    SetClientIdStoreOpener(nullptr);
    ClearClientIdCache();
}
