#include "AppPath.h"
#include "TestSupport.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(AppPath, ProgramDirCanBePointedElsewhere)
{
    ScopedProgramDir dir;
    EXPECT_EQ(AppPath::ProgramDir(), QDir::cleanPath(dir.Path()));
    EXPECT_EQ(TShareFunc::AppPathFile(QStringLiteral("vqm.ini")), dir.Path() + QStringLiteral("/vqm.ini"));
}

TEST(AppPath, WindowsNamesBecomePaths)
{
    ScopedProgramDir dir;
    EXPECT_EQ(TShareFunc::AppPathFile(QStringLiteral("Data\\vqm.db")), dir.Path() + QStringLiteral("/Data/vqm.db"));
    // An existing folder is found whatever the case the name is written in.
    QDir(dir.Path()).mkdir(QStringLiteral("Soft"));
    EXPECT_EQ(TShareFunc::AppPathFile(QStringLiteral("soft\\splash.jpg")),
              dir.Path() + QStringLiteral("/Soft/splash.jpg"));
    EXPECT_EQ(AppPath::NormalizeSeparators(QStringLiteral("data\\ZCMTSet.mtm")), QStringLiteral("data/ZCMTSet.mtm"));
}

// What the program writes for an account goes below that account's homes, as the desktop names
// them, or below the folders a test points them at.
TEST(AppPath, TheAccountsFoldersLieInItsHomes)
{
    const ScopedEnv config("XDG_CONFIG_HOME", QStringLiteral("/home/a/.config"));
    const ScopedEnv data("XDG_DATA_HOME", QStringLiteral("/home/a/.local/share"));
    EXPECT_EQ(AppPath::MakerConfigDir(), QStringLiteral("/home/a/.config/qz"));
    EXPECT_EQ(AppPath::AccountDataDir(), QStringLiteral("/home/a/.local/share/qz/vqm"));
    EXPECT_EQ(AppPath::AccountDataFile(QStringLiteral("Data\\vqm.db")), QStringLiteral("/home/a/.local/share/qz/vqm/Data/vqm.db"));

    AppPath::SetConfigHomeDir(QStringLiteral("/t/config"));
    AppPath::SetCommonDataDir(QStringLiteral("/t/data"));
    EXPECT_EQ(AppPath::MakerConfigDir(), QStringLiteral("/t/config/qz"));
    EXPECT_EQ(AppPath::AccountDataFile(QStringLiteral("LastProj.tmp")), QStringLiteral("/t/data/qz/vqm/LastProj.tmp"));
    AppPath::SetConfigHomeDir(QString());
    AppPath::SetCommonDataDir(QString());
}
