#include "TestSupport.h"
#include "TextCodec.h"
#include "unt_IniFile.h"
#include "unt_ShareVar2.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(ProgramIni, MissingIniIsCreatedAtFirstWrite)
{
    ScopedProgramDir dir;
    const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("DefaultIssues"), 30), 30);
    EXPECT_FALSE(QFile::exists(dir.IniFile()));
    ini->WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("CurLotteryID"), 1);
    EXPECT_TRUE(QFile::exists(dir.IniFile()));
}

TEST(ProgramIni, ReadOnlyIniIsMadeWritableAndRead)
{
    ScopedProgramDir dir;
    QFile f(dir.IniFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SYSTEM]\r\nDefaultIssues=50\r\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner); // read-only files are made writable first
    const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("DefaultIssues"), 30), 50);
    EXPECT_TRUE(QFile::permissions(dir.IniFile()) & QFileDevice::WriteOwner);
}

TEST(ProgramIni, UnreadableIniWarnsAndIsNeverOverwritten)
{
    ScopedProgramDir dir;
    ScopedMessageBoxes boxes;
    // A folder where the file should be cannot be loaded.
    QDir().mkpath(dir.IniFile());
    const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("INI创建出现异常!代码位置usv2119!"));
    ini->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("SYSTEM"), QStringLiteral("k"), QString()), QStringLiteral("v"));
    EXPECT_TRUE(QFileInfo(dir.IniFile()).isDir());
}
