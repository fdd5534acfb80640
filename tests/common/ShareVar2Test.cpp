#include "TestSupport.h"
#include "TextCodec.h"
#include "unt_IniFile.h"
#include "unt_ShareVar2.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(ProgramSettings, MissingIniGivesDefaultsAndIsCreatedAtFirstWrite)
{
    ScopedProgramDir dir;
    LoadProgramSettings();
    ASSERT_NE(AppIni, nullptr);
    EXPECT_EQ(SysDefaultIssues, 30);
    EXPECT_TRUE(SysShowChartBackImage);
    EXPECT_TRUE(SysColorChart);
    EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("vqm.ini"))));
    AppIni->WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("CurLotteryID"), 1);
    EXPECT_TRUE(QFile::exists(dir.File(QStringLiteral("vqm.ini"))));
    FreeProgramSettings();
}

TEST(ProgramSettings, ReadsTheDisplayGlobals)
{
    ScopedProgramDir dir;
    QFile f(dir.File(QStringLiteral("vqm.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SYSTEM]\r\nDefaultIssues=50\r\nShowChartBackImage=0\r\nColorChart=0\r\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner); // read-only files are made writable first
    LoadProgramSettings();
    EXPECT_EQ(SysDefaultIssues, 50);
    EXPECT_FALSE(SysShowChartBackImage);
    EXPECT_FALSE(SysColorChart);
    EXPECT_TRUE(QFile::permissions(dir.File(QStringLiteral("vqm.ini"))) & QFileDevice::WriteOwner);
    FreeProgramSettings();
}

TEST(ProgramSettings, UnreadableIniWarnsAndIsNeverOverwritten)
{
    ScopedProgramDir dir;
    ScopedMessageBoxes boxes;
    // A folder where the file should be cannot be loaded.
    QDir(dir.Path()).mkdir(QStringLiteral("vqm.ini"));
    LoadProgramSettings();
    ASSERT_NE(AppIni, nullptr);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("INI创建出现异常!代码位置usv2119!"));
    AppIni->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(AppIni->ReadString(QStringLiteral("SYSTEM"), QStringLiteral("k"), QString()), QStringLiteral("v"));
    EXPECT_TRUE(QFileInfo(dir.File(QStringLiteral("vqm.ini"))).isDir());
    FreeProgramSettings();
}
