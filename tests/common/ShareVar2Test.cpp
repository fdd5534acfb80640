#include "AccountFiles.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "unt_IniFile.h"
#include "unt_ShareVar2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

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
    EXPECT_EQ(boxes.Texts(), QStringLiteral("设置文件“%1”无法使用：这是一个文件夹，不是文件\r\n本次运行中修改的设置将不会保存。")
                                 .arg(dir.IniFile()));
    ini->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("SYSTEM"), QStringLiteral("k"), QString()), QStringLiteral("v"));
    EXPECT_TRUE(QFileInfo(dir.IniFile()).isDir());
}

namespace {

void WriteFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Bytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

} // namespace

// A "vqm.ini" shipped in the program folder gives the defaults; the account's own file overrides
// them key by key and takes every write; the shipped file is never written.
TEST(ProgramIni, TheShippedIniGivesTheDefaultsTheAccountsOwnOverrides)
{
    ScopedProgramDir dir;
    const QByteArray shipped = "[SYSTEM]\r\nDefaultIssues=50\r\nApiHost=api.example\r\nShowFltInfo=0\r\n"
                               "[过滤插件]\r\nA=a.so\r\nB=b.so\r\n[frmMain]\r\nWidth=900\r\n";
    WriteFile(dir.File(QStringLiteral("vqm.ini")), shipped);
    WriteFile(dir.IniFile(), "[SYSTEM]\r\nDefaultIssues=40\r\nShowFltInfo=\r\n[过滤插件]\r\nC=c.so\r\nA=mine.so\r\n");
    const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
    const struct {
        const char *section;
        const char *key;
        const char *read;
    } cases[] = {
        {"SYSTEM", "DefaultIssues", "40"},     // both: the account's
        {"SYSTEM", "ApiHost", "api.example"},  // shipped only
        {"SYSTEM", "ShowFltInfo", ""},         // the account's, empty as it is
        {"frmMain", "Width", "900"},           // a section the account lacks
        {"过滤插件", "A", "mine.so"},
        {"过滤插件", "B", "b.so"},
        {"SYSTEM", "Missing", "dflt"},         // neither
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini->ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("dflt")),
                  QString::fromUtf8(c.read))
            << c.section << "/" << c.key;
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("frmMain"), QStringLiteral("Width"), 0), 900);
    QStringList keys;
    ini->ReadSection(QStringLiteral("过滤插件"), keys);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    QStringList sections;
    ini->ReadSections(sections);
    EXPECT_EQ(sections, (QStringList{QStringLiteral("SYSTEM"), QStringLiteral("过滤插件"), QStringLiteral("frmMain")}));

    // Writes go to the account's file only.
    ini->WriteInteger(QStringLiteral("frmMain"), QStringLiteral("Width"), 1100);
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("frmMain"), QStringLiteral("Width"), 0), 1100);
    EXPECT_EQ(TExtIniFile(dir.IniFile()).ReadInteger(QStringLiteral("frmMain"), QStringLiteral("Width"), 0), 1100);
    EXPECT_EQ(Bytes(dir.File(QStringLiteral("vqm.ini"))), shipped);
}

// What an earlier version left in the program folder is copied into the account's folders at its
// first start, byte for byte, and never again once the account has its own "vqm.ini"; the program
// folder keeps it as it was. A file the account cannot read is passed over without a word.
TEST(ProgramIni, AnEarlierVersionsFilesAreTakenInOnce)
{
    ScopedProgramDir dir;
    ScopedMessageBoxes boxes;
    const QMap<QString, QByteArray> earlier = {
        {QStringLiteral("vqm.ini"), "[SYSTEM]\r\nCurLotteryID=2\r\n[frmMain]\r\nLeft=10\r\nTop=20\r\nWidth=1100\r\n"},
        {QStringLiteral("Data/vqm.db"), QByteArray("SQLite format 3\0 draws", 22)},
        {QStringLiteral("LastProj.tmp"), "[投注]\r\n奇号=3-4\r\n"},
        {QStringLiteral("LastBat.tmp"), "a.chp\r\n"},
        {QStringLiteral("Data/ZCMTSet.mtm"), "[t]\r\nm=3-5@_@2-6\r\n"},
    };
    for (auto it = earlier.begin(); it != earlier.end(); ++it)
        WriteFile(dir.File(it.key()), it.value());
    const QStringList programBefore = EntriesUnder(dir.Path());
    const auto accountFile = [&](const QString &name) {
        return name == QLatin1String("vqm.ini") ? dir.IniFile() : dir.AccountFile(name);
    };

    // The first start takes in each of them.
    {
        EXPECT_EQ(TakeInEarlierFiles(), QStringList());
        const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
        EXPECT_EQ(ini->ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("CurLotteryID"), 1), 2);
        for (auto it = earlier.begin(); it != earlier.end(); ++it)
            EXPECT_EQ(Bytes(accountFile(it.key())), it.value()) << it.key().toStdString();
        ini->WriteInteger(QStringLiteral("frmMain"), QStringLiteral("Width"), 900);
    }
    EXPECT_EQ(boxes.Texts(), QString());

    // The account changes and drops its copies: nothing is taken in again, nothing in the program
    // folder changed.
    QFile::remove(dir.AccountFile(QStringLiteral("LastProj.tmp")));
    QFile::remove(dir.AccountFile(QStringLiteral("Data/vqm.db")));
    {
        EXPECT_EQ(TakeInEarlierFiles(), QStringList());
        const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
        EXPECT_EQ(ini->ReadInteger(QStringLiteral("frmMain"), QStringLiteral("Width"), 0), 900);
    }
    EXPECT_FALSE(QFile::exists(dir.AccountFile(QStringLiteral("LastProj.tmp"))));
    EXPECT_FALSE(QFile::exists(dir.AccountFile(QStringLiteral("Data/vqm.db"))));
    EXPECT_EQ(EntriesUnder(dir.Path()), programBefore);
    for (auto it = earlier.begin(); it != earlier.end(); ++it)
        EXPECT_EQ(Bytes(dir.File(it.key())), it.value()) << it.key().toStdString();
    EXPECT_EQ(boxes.Texts(), QString());
}

// A "vqm.ini" of the program folder that holds the main window's place (every run of an earlier
// version wrote it at its close) is that version's: it is taken in once, the account keeps what it
// held when the program folder's changes, and a key the account deletes is gone. One without the
// place holds shipped defaults: it is never copied, every key the account has not set itself reads
// from it as it is now, also after an update changed it, and a key the account deletes reads as the
// shipped one again.
TEST(ProgramIni, AShippedIniStaysDefaultsAnEarlierOneIsTakenInOnce)
{
    const struct {
        const char *what;
        QByteArray window;
        const char *afterUpdate; // "UncombineBeforeFlt" once an update turned it off in the program folder
        const char *deleted;     // the plug-in registration the account deleted
    } cases[] = {
        {"shipped defaults", "", "0", "a.so"},
        {"shipped defaults with a window size", "[frmMain]\r\nWidth=900\r\nHeight=600\r\n", "0", "a.so"},
        {"an earlier version's", "[frmMain]\r\nLeft=40\r\nTop=30\r\nWidth=900\r\nHeight=600\r\n", "1", "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedProgramDir dir;
        ScopedMessageBoxes boxes;
        const QString programIni = dir.File(QStringLiteral("vqm.ini"));
        const QString plugins = QStringLiteral("过滤插件");
        WriteFile(programIni, "[SYSTEM]\r\nUncombineBeforeFlt=1\r\nDefaultIssues=50\r\n[过滤插件]\r\nA=a.so\r\n" + c.window);
        WriteFile(dir.File(QStringLiteral("LastProj.tmp")), "[投注]\r\n");
        EXPECT_EQ(TakeInEarlierFiles(), QStringList());
        EXPECT_EQ(Bytes(dir.AccountFile(QStringLiteral("LastProj.tmp"))), "[投注]\r\n");
        {
            const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
            ini->WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("DefaultIssues"), 40);
            ini->DeleteKey(plugins, QStringLiteral("A"));
        }

        WriteFile(programIni, "[SYSTEM]\r\nUncombineBeforeFlt=0\r\nDefaultIssues=60\r\nShowFltInfo=0\r\n"
                              "[过滤插件]\r\nA=a.so\r\n" + c.window);
        EXPECT_EQ(TakeInEarlierFiles(), QStringList());
        const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
        EXPECT_EQ(ini->ReadString(QStringLiteral("SYSTEM"), QStringLiteral("UncombineBeforeFlt"), QString()),
                  QLatin1String(c.afterUpdate));
        EXPECT_EQ(ini->ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("DefaultIssues"), 0), 40);
        EXPECT_EQ(ini->ReadString(plugins, QStringLiteral("A"), QStringLiteral("-")), QLatin1String(c.deleted));
        EXPECT_EQ(boxes.Texts(), QString());
    }
}
