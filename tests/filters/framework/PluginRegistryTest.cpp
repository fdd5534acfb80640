#include "FileIO.h"
#include "FilterFactory.h"
#include "PluginRegistry.h"
#include "TestPlugins.h"
#include "TestSupport.h"
#include "unt_IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PluginRegistryTest : public ::testing::Test
{
protected:
    QString IniPath() const { return m_program.File(QStringLiteral("vqm.ini")); }

    ScopedProgramDir m_program;
    ScopedMessageBoxes m_boxes;
};

TEST_F(PluginRegistryTest, WritingReplacesTheSectionInOrderAndReadingGivesItBack)
{
    FileIO::WriteTextGbk(IniPath(), QStringLiteral("[SYSTEM]\r\nA=1\r\n[过滤插件]\r\n旧=0&_&x&_&Com/old.so\r\n[其他]\r\nB=2\r\n"));
    TExtIniFile ini(IniPath());
    const QList<TDllFltInfo> infos = {{QStringLiteral("乙"), QStringLiteral("2.0"), QStringLiteral("某"), QStringLiteral("Com/b.so")},
                                      {QStringLiteral("  "), QStringLiteral("9"), QString(), QStringLiteral("Com/blank.so")},
                                      {QStringLiteral("甲"), QString(), QString(), QStringLiteral("Com/sub/a.so")}};
    WritePluginRegistrations(ini, PluginFilterSection(), infos);

    // Saved at once; the other sections are untouched; the blank name is not saved.
    TExtIniFile reread(IniPath());
    const QList<TDllFltInfo> back = ReadPluginRegistrations(reread, PluginFilterSection());
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].Name, QStringLiteral("乙"));
    EXPECT_EQ(back[0].Version, QStringLiteral("2.0"));
    EXPECT_EQ(back[0].Author, QStringLiteral("某"));
    EXPECT_EQ(back[0].FileName, QStringLiteral("Com/b.so"));
    EXPECT_EQ(back[1].Name, QStringLiteral("甲"));
    EXPECT_EQ(back[1].FileName, QStringLiteral("Com/sub/a.so"));
    EXPECT_EQ(reread.ReadString(QStringLiteral("SYSTEM"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    EXPECT_EQ(reread.ReadString(QStringLiteral("其他"), QStringLiteral("B"), QString()), QStringLiteral("2"));
    EXPECT_TRUE(reread.ReadString(PluginFilterSection(), QStringLiteral("旧"), QString()).isEmpty());
    EXPECT_TRUE(FileIO::ReadText(IniPath()).contains(QStringLiteral("乙=2.0&_&某&_&Com/b.so\r\n甲=&_&&_&Com/sub/a.so")));

    // An empty list erases the section.
    WritePluginRegistrations(ini, PluginFilterSection(), {});
    EXPECT_FALSE(FileIO::ReadText(IniPath()).contains(QStringLiteral("[过滤插件]")));
    EXPECT_TRUE(FileIO::ReadText(IniPath()).contains(QStringLiteral("[其他]\r\nB=2")));
}

TEST_F(PluginRegistryTest, AFailedSaveLeavesTheFileObjectAsOnDisk)
{
    FileIO::WriteTextGbk(IniPath(), QStringLiteral("[过滤插件]\r\n甲=1&_&x&_&Com/a.so\r\n"));
    TExtIniFile ini(IniPath());
    const QStringList before = ini.Lines();
    // A folder in place of the file makes the save fail.
    QFile::remove(IniPath());
    ASSERT_TRUE(QDir().mkpath(IniPath()));
    EXPECT_THROW(WritePluginRegistrations(ini, PluginFilterSection(), {{QStringLiteral("乙"), {}, {}, QStringLiteral("Com/b.so")}}),
                 FileIO::EFileError);
    EXPECT_EQ(ini.Lines(), before);
    EXPECT_TRUE(ini.AutoSave());
}

TEST_F(PluginRegistryTest, ReadingStopsAtAValueWithoutThreeFields)
{
    FileIO::WriteTextGbk(IniPath(), QStringLiteral("[过滤插件]\r\n甲=1&_&x&_&Com/a.so\r\n乙=1&_&Com/b.so\r\n丙=1&_&x&_&Com/c.so\r\n"));
    TExtIniFile ini(IniPath());
    const QList<TDllFltInfo> infos = ReadPluginRegistrations(ini, PluginFilterSection());
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos[0].Name, QStringLiteral("甲"));
}

TEST_F(PluginRegistryTest, OnlyPathsBelowTheProgramFolderBecomeRelative)
{
    const QString program = m_program.Path();
    const struct {
        QString path;
        QString stored;
    } cases[] = {
        {program + QStringLiteral("/Com/libx.so"), QStringLiteral("Com/libx.so")},
        {program + QStringLiteral("/Com/sub/../liby.so"), QStringLiteral("Com/liby.so")},
        {program + QStringLiteral("/libz.so"), QStringLiteral("libz.so")},
        // A folder whose name merely begins with the program folder's is not below it.
        {program + QStringLiteral("X/Com/libx.so"), program + QStringLiteral("X/Com/libx.so")},
        {QStringLiteral("/opt/plugins") + program + QStringLiteral("/Com/libx.so"),
         QStringLiteral("/opt/plugins") + program + QStringLiteral("/Com/libx.so")},
        {QStringLiteral("/usr/lib/libx.so"), QStringLiteral("/usr/lib/libx.so")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PluginRegisteredFileName(c.path), c.stored) << c.path.toStdString();
}

TEST(PluginNamesTest, OnlyNamesThatStayOneKeyAreAccepted)
{
    const struct {
        QString name;
        bool key;
        bool field;
    } cases[] = {
        {QStringLiteral("MyFlt"), true, true},
        {QStringLiteral("我的过滤 2.0"), true, true},
        {QString(), false, true},
        {QStringLiteral("   "), false, true},
        {QStringLiteral("a=b"), false, true},
        {QStringLiteral("[SYSTEM]"), false, true},
        {QStringLiteral("a]"), false, true},
        {QStringLiteral("a\r\n[SYSTEM]"), false, false},
        {QStringLiteral("a\tb"), false, false},
        {QStringLiteral("a") + QChar(0x7f), false, false},
        {QStringLiteral("a") + QChar(0x85), false, false},
        {QStringLiteral("1.0&_&Com/evil.so"), true, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsPluginKeyName(c.name), c.key) << c.name.toStdString();
        EXPECT_EQ(IsPluginValueField(c.name), c.field) << c.name.toStdString();
    }
}

TEST_F(PluginRegistryTest, ReadingALibrarysNamesLoadsItOnlyFromThePluginFolder)
{
    const QString full = InstallTestPlugin(m_program.Path(), QStringLiteral("full"));
    const QString debugOnly = InstallTestPlugin(m_program.Path(), QStringLiteral("debugonly"));
    ASSERT_FALSE(full.isEmpty());
    ASSERT_FALSE(debugOnly.isEmpty());

    TDllFltInfo info = ReadPluginLibraryInfo(full, QString());
    EXPECT_EQ(info.Name, QStringLiteral("MyFlt"));
    EXPECT_EQ(info.Version, QStringLiteral("1.0"));
    EXPECT_EQ(info.Author, QStringLiteral("测试"));
    EXPECT_EQ(info.FileName, full);
    EXPECT_FALSE(IsPluginLoaded(full)) << "released after reading";
    // Another name export is read in its place.
    EXPECT_EQ(ReadPluginLibraryInfo(full, QStringLiteral("GetAuthor")).Name, QStringLiteral("测试"));
    // Without the name export the name stays empty, without a message.
    info = ReadPluginLibraryInfo(debugOnly, QString());
    EXPECT_TRUE(info.Name.isEmpty());
    EXPECT_TRUE(m_boxes.Messages().isEmpty());

    // Outside the plug-in folder, missing, or not a library: refused, nothing loaded.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("libfull.so"));
    ASSERT_TRUE(QFile::copy(full, outside));
    const QString beside = m_program.File(QStringLiteral("libfull.so"));
    ASSERT_TRUE(QFile::copy(full, beside));
    const QString text = m_program.File(QStringLiteral("Com/libtext.so"));
    FileIO::WriteTextGbk(text, QStringLiteral("not a library"));
    for (const QString &path : {outside, beside, m_program.File(QStringLiteral("Com/libmissing.so")), text,
                                m_program.File(QStringLiteral("Com"))}) {
        m_boxes.Clear();
        info = ReadPluginLibraryInfo(path, QString());
        EXPECT_TRUE(info.Name.isEmpty()) << path.toStdString();
        const bool misplaced = path == outside || path == beside || path == m_program.File(QStringLiteral("Com"));
        EXPECT_EQ(m_boxes.LastText(),
                  QStringLiteral("过滤插件没有成功装入!\r\n") + path +
                      (misplaced ? QStringLiteral("\r\n") + TFilterFactoryBase::OutsidePluginFolder() : QString()));
        EXPECT_FALSE(IsPluginLoaded(path)) << path.toStdString();
    }
}

} // namespace
