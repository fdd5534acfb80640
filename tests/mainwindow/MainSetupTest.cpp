#include "MainSetup.h"
#include "Session.h"
#include "TestSupport.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ServerChoice, ServerTextIndexAndTheUpdateHostFallBack)
{
    const QString three = QStringLiteral("http://a.cn;http://b.cn/;http://c.cn");
    const struct {
        QString text;
        int index;
        QString update;
        QStringList servers;
        QString url;
    } cases[] = {
        // Missing or shorter than 8 characters: the update host is the only server.
        {QString(), 0, QStringLiteral("http://up.cn/"), {QStringLiteral("http://up.cn/")}, QStringLiteral("http://up.cn/")},
        {QStringLiteral("http://"), 0, QStringLiteral("http://up.cn/"), {QStringLiteral("http://up.cn/")}, QStringLiteral("http://up.cn/")},
        // No update host configured either: no server at all.
        {QString(), 0, QString(), {}, QString()},
        {three, 2, QString(), three.split(u';'), QStringLiteral("http://c.cn/")},
        {three, 1, QString(), three.split(u';'), QStringLiteral("http://b.cn/")},
        {three, 3, QString(), three.split(u';'), QStringLiteral("http://a.cn/")},
        {three, -1, QString(), three.split(u';'), QStringLiteral("http://a.cn/")},
    };
    for (const auto &c : cases) {
        const TServerChoice choice = ChooseServer(c.text, c.index, c.update);
        EXPECT_EQ(choice.Servers, c.servers) << c.text.toStdString() << " " << c.index;
        EXPECT_EQ(choice.ServerUrl, c.url) << c.text.toStdString() << " " << c.index;
    }
}

class WorkFilesTest : public ::testing::Test
{
protected:
    void TearDown() override { DeleteTempFiles(); }

    QTemporaryDir tmp;
    ScopedEnv env{"TMPDIR", tmp.path()};
    ScopedProgramDir dir;
    TSession session;
};

TEST_F(WorkFilesTest, BetFilesAreTemporaryTheOthersLiveInTheAccountsDataFolder)
{
    TExtIniFile ini{QString()};
    InitWorkFiles(session, ini);
    const QString tempDir = WindowsTempDir();
    const struct {
        TWorkFile wf;
        QString suffix;
    } temporary[] = {{wfTempTZ, QStringLiteral("_~TempTZ.vqm")}, {wfTempTZ2, QStringLiteral("_~TempTZ2.vqm")},
                     {wfCurTZ, QStringLiteral("_~CurTZ.vqm")}, {wfFltTZ, QStringLiteral("_~FltTZ.vqm")}};
    for (const auto &t : temporary) {
        EXPECT_TRUE(session.WorkFiles[t.wf].startsWith(tempDir + u'~')) << session.WorkFiles[t.wf].toStdString();
        EXPECT_TRUE(session.WorkFiles[t.wf].endsWith(t.suffix));
        EXPECT_TRUE(QFile::exists(session.WorkFiles[t.wf]));
    }
    // Named in the order current, removed, scratch 1, scratch 2.
    EXPECT_EQ(TempFileNames(), (QStringList{session.WorkFiles[wfCurTZ], session.WorkFiles[wfFltTZ], session.WorkFiles[wfTempTZ],
                                              session.WorkFiles[wfTempTZ2]}));
    EXPECT_EQ(session.WorkFiles[wfLastProj], dir.AccountFile(QStringLiteral("LastProj.tmp")));
    EXPECT_EQ(session.WorkFiles[wfLastBat], dir.AccountFile(QStringLiteral("LastBat.tmp")));
    EXPECT_EQ(session.WorkFiles[wfLastBB], dir.AccountFile(QStringLiteral("LastBB.tmp")));
    EXPECT_EQ(session.WorkFiles[wfFltCheck], dir.AccountFile(QStringLiteral("~FltCheck.htm")));
    EXPECT_EQ(session.WorkFiles[wfMTSet], QStringLiteral("data\\ZCMTSet.mtm"));
    EXPECT_EQ(session.WorkFiles[wfUserDir], dir.AccountFile(QStringLiteral("User/")));

    session = TSession();
    ini.WriteString(QStringLiteral("SYSTEM"), QStringLiteral("DefaultChipDir"), QStringLiteral("/home/u/bets/"));
    InitWorkFiles(session, ini);
    EXPECT_EQ(session.WorkFiles[wfUserDir], QStringLiteral("/home/u/bets/"));
}

TEST_F(WorkFilesTest, DisplayFlagsDefaultToOn)
{
    TExtIniFile ini{QString()};
    session.ShowChipInfo = session.ShowFltInfo = false;
    InitDisplayFlags(session, ini);
    EXPECT_TRUE(session.ShowChipInfo);
    EXPECT_TRUE(session.ShowFltInfo);
    ini.WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("ShowChipInfo"), 0);
    InitDisplayFlags(session, ini);
    EXPECT_FALSE(session.ShowChipInfo);
    EXPECT_TRUE(session.ShowFltInfo);
}

TEST_F(WorkFilesTest, OnlyTheProgramsOwnWorkFilesAreDeleted)
{
    TExtIniFile ini{QString()};
    InitWorkFiles(session, ini);
    QDir().mkpath(dir.AccountFile(QStringLiteral("Soft")));
    const QStringList own = OwnProgramWorkFiles();
    const QStringList users = {dir.AccountFile(QStringLiteral("~mine.txt")), dir.AccountFile(QStringLiteral("~CurTZ.vqm")),
                               dir.AccountFile(QStringLiteral("LastProj.tmp"))};
    for (const QString &name : own + users)
        ASSERT_TRUE(QFile(name).open(QIODevice::WriteOnly)) << name.toStdString();
    const QStringList temporary = TempFileNames();

    DeleteWorkFiles();
    for (const QString &name : own + temporary)
        EXPECT_FALSE(QFile::exists(name)) << name.toStdString();
    for (const QString &name : users)
        EXPECT_TRUE(QFile::exists(name)) << name.toStdString();
}

} // namespace
