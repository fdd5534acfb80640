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
