/*
 * Tests for the INI reader and writer TExtIniFile. Each test writes a GBK file into a temporary
 * directory, opens it, and checks three things: what the reads return, how writes change the
 * in-memory line list, and the exact bytes saved back. The fixture's Write and Raw helpers supply
 * the bytes going in and read the bytes coming out, so the checks compare against
 * TextCodec::EncodeGbk of the expected text rather than against Qt strings. The table-driven cases
 * pin the line model: section names match without case and keys with case, a section body ends at
 * its first empty line, and only the first matching header counts.
 */
#include "FileIO.h"
#include "TextCodec.h"
#include "unt_IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    // Always writes to the same name, t.ini, truncating it, so each call in a loop replaces the
    // previous case's file. The QFile closes when the helper returns, so the bytes are on disk
    // before the caller opens the name.
    QString Write(const QString &text)
    {
        const QString name = m_dir.filePath(QStringLiteral("t.ini"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::EncodeGbk(text));
        return name;
    }
    // Returns the saved bytes unconverted, so tests can check the encoding and the CR LF line
    // ends, not just the text.
    QByteArray Raw(const QString &name)
    {
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // A gtest fixture is built fresh for each test, so every test gets its own empty directory,
    // removed with its contents afterwards.
    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, ReadRules)
{
    // The file field is the whole UTF-8 source, which Write converts to GBK. An expected value of
    // "dflt" means the lookup must miss and return the default passed below.
    struct Case { const char *file; const char *section; const char *key; const char *expected; };
    const Case cases[] = {
        {"[system]\r\nDefaultIssues=50\r\n", "SYSTEM", "DefaultIssues", "50"},   // section case ignored
        {"[system]\r\nDefaultIssues=50\r\n", "SYSTEM", "defaultissues", "dflt"}, // key case matters
        {"[SYSTEM]\r\nDefaultIssues = 50\r\n", "SYSTEM", "DefaultIssues", "dflt"}, // blank before "="
        {"[SYSTEM]\r\nA=1\r\n\r\nB=2\r\n", "SYSTEM", "B", "dflt"},               // body ends at empty line
        {"[SYSTEM] \r\nA=1\r\n", "SYSTEM", "A", "dflt"},                         // trailing blank: no header
        {"[SYSTEM]\r\nA=1\r\n[SYSTEM]\r\nA=2\r\nB=3\r\n", "SYSTEM", "A", "1"},   // first header only
        {"[SYSTEM]\r\nA=1\r\n[SYSTEM]\r\nB=3\r\n", "SYSTEM", "B", "dflt"},
        {"[SYSTEM]\r\nA= x \r\n", "SYSTEM", "A", " x "},                         // value untrimmed
        {"[SYSTEM]\r\nA=1\r\nA=2\r\n", "SYSTEM", "A", "1"},                      // duplicate keys: first
        {"[玩法切换]\r\n七乐彩=1\r\n", "玩法切换", "七乐彩", "1"},
        {"; comment\r\n[S]\r\n;A=1\r\nA=2\r\n", "S", "A", "2"},
    };
    for (const Case &c : cases) {
        TExtIniFile ini(Write(QString::fromUtf8(c.file)));
        // The file text and key are streamed into the failure message to show which case broke.
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("dflt")),
                  QString::fromUtf8(c.expected))
            << c.file << " / " << c.key;
    }
}

TEST_F(IniFileTest, IntegerAndBoolConversions)
{
    // A=12abc must fail as a whole and give the default 9, as must the empty D. B=$1F is read as
    // hex: 1*16+15 = 31. H=0x10 gives 16.
    TExtIniFile ini(Write(QStringLiteral("[S]\r\nA=12abc\r\nB=$1F\r\nC=-7\r\nD=\r\nE=1 \r\nF=yes\r\nG=0\r\nH=0x10\r\n")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("A"), 9), 9);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("B"), 9), 31);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("C"), 9), -7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("D"), 9), 9);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("H"), 9), 16);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("missing"), 9), 9);
    // E has a trailing blank, yet the result is true and LastBoolText reports "1", so the value is
    // trimmed before the bool test.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("E"), false));
    EXPECT_EQ(ini.LastBoolText(), QStringLiteral("1"));
    // F=yes returns whatever default is passed, so text outside the accepted forms counts as
    // missing.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("F"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("F"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("G"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("missing"), true));
}

TEST_F(IniFileTest, WritePlacesKeysAsTheLineModelSays)
{
    struct Case { const char *before; const char *section; const char *key; const char *after; };
    // In each after string, '|' joins the lines and an empty field stands for an empty line. In
    // case two, S is not SYSTEM, so a new [SYSTEM] section goes at the end. In case three, B=2
    // lies after the empty line and outside the body, so B=v is inserted before that empty line.
    const Case cases[] = {
        {"", "S", "A", "[S]|A=v"},
        {"[S]\r\nA=1\r\n\r\nB=2\r\n", "SYSTEM", "B", "[S]|A=1||B=2|[SYSTEM]|B=v"},
        {"[SYSTEM]\r\nA=1\r\n\r\nB=2\r\n", "SYSTEM", "B", "[SYSTEM]|A=1|B=v||B=2"},
        {"[SYSTEM]\r\nA=1\r\nB=2\r\n", "system", "A", "[SYSTEM]|A=v|B=2"},
        {"[T]\r\n[S]", "S", "K", "[T]|[S]|K=v"},                       // header is the last line
        {"[S]\r\nA=1\r\n[T]\r\nA=1\r\n", "S", "B", "[S]|A=1|B=v|[T]|A=1"},
        {"[S]\r\nA=1\r\n[S]\r\nB=1\r\n", "S", "B", "[S]|A=1|B=v|[S]|B=1"},
    };
    for (const Case &c : cases) {
        const QString name = Write(QString::fromUtf8(c.before));
        TExtIniFile ini(name);
        ini.WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("v"));
        EXPECT_EQ(ini.Lines().join(u'|'), QString::fromUtf8(c.after)) << c.before;
        // Saved at once, GBK with CR LF after every line.
        EXPECT_EQ(Raw(name), TextCodec::EncodeGbk(TextCodec::JoinLinesCrLf(ini.Lines()))) << c.before;
    }
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    // Erasing "a" removes the first [A] together with everything up to the next header, including
    // the empty line and the comment. The second [A] stays.
    const QString name = Write(QStringLiteral("[A]\r\nx=1\r\n\r\n; note\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n"));
    TExtIniFile ini(name);
    ini.EraseSection(QStringLiteral("a"));
    EXPECT_EQ(ini.Lines().join(u'|'), QStringLiteral("[B]|y=2|[A]|z=3"));
    // DeleteKey removes only the y line and leaves the now-empty [B] header in place.
    ini.DeleteKey(QStringLiteral("B"), QStringLiteral("y"));
    EXPECT_EQ(ini.Lines().join(u'|'), QStringLiteral("[B]|[A]|z=3"));
    ini.EraseSection(QStringLiteral("missing"));
    // Reloading from disk shows that erasing a missing section changed nothing and that the
    // earlier edits were saved.
    EXPECT_EQ(TExtIniFile(name).Lines().join(u'|'), QStringLiteral("[B]|[A]|z=3"));
}

TEST_F(IniFileTest, ReadSectionAppendsKeyNames)
{
    const QString name = Write(QStringLiteral("[过滤插件]\r\n插件一=a.so\r\nnoequals\r\n\r\nlate=1\r\n"));
    TExtIniFile ini(name);
    QStringList keys{QStringLiteral("kept")};
    // ReadSection appends to the list it is given. The line noequals adds an empty name, and late,
    // which comes after the empty line, is not collected.
    ini.ReadSection(QStringLiteral("过滤插件"), keys);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("kept"), QStringLiteral("插件一"), QString()}));

    TExtIniFile memoryOnly(m_dir.filePath(QStringLiteral("none.ini")));
    // With autosave off the write stays in memory only. ReadSection still finds nothing, so it
    // reads the file on disk rather than the line list.
    memoryOnly.SetAutoSave(false);
    memoryOnly.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    QStringList none;
    memoryOnly.ReadSection(QStringLiteral("S"), none); // not on disk: nothing
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(IniFileTest, MissingFileIsCreatedAtFirstWrite)
{
    const QString name = m_dir.filePath(QStringLiteral("新建.ini"));
    TExtIniFile ini(name);
    // A read on a missing file gives the default without creating the file. The first write then
    // creates it holding just the new section.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(QFile::exists(name));
    ini.WriteString(QStringLiteral("选号"), QStringLiteral("号码"), QStringLiteral("01 02"));
    ASSERT_TRUE(QFile::exists(name));
    EXPECT_EQ(Raw(name), TextCodec::EncodeGbk(QStringLiteral("[选号]\r\n号码=01 02\r\n")));
    TExtIniFile again(name);
    EXPECT_EQ(again.ReadString(QStringLiteral("选号"), QStringLiteral("号码"), QString()), QStringLiteral("01 02"));
}

TEST_F(IniFileTest, RoundTripKeepsCommentsAndOrder)
{
    const QString text = QStringLiteral("; 头注释\r\n[SYSTEM]\r\nCurLotteryID=1\r\n\r\n[玩法切换]\r\n七乐彩=1\r\n");
    const QString name = Write(text);
    TExtIniFile ini(name);
    // Writing back an unchanged value still saves, and the bytes must match the input exactly,
    // comment, empty line and order included.
    ini.WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("CurLotteryID"), 1);
    EXPECT_EQ(Raw(name), TextCodec::EncodeGbk(text));
}

TEST_F(IniFileTest, FailedSaveRaisesAndKeepsTheChangeInMemory)
{
    // The parent folders do not exist, so the save throws. The read that follows still sees v, so
    // the line list is changed before the save is attempted.
    TExtIniFile ini(m_dir.filePath(QStringLiteral("no/such/dir/x.ini")));
    EXPECT_THROW(ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")), FileIO::EFileError);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("v"));
}

TEST_F(IniFileTest, Utf8FileIsReadAndRewrittenAsGbk)
{
    const QString name = m_dir.filePath(QStringLiteral("u.ini"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[玩法切换]\n七乐彩=1\n").toUtf8());
    }
    TExtIniFile ini(name);
    EXPECT_EQ(ini.ReadString(QStringLiteral("玩法切换"), QStringLiteral("七乐彩"), QString()), QStringLiteral("1"));
    // After the write, the file is GBK with CR LF, so the original encoding and line ends are not
    // kept.
    ini.WriteString(QStringLiteral("玩法切换"), QStringLiteral("七乐彩"), QStringLiteral("2"));
    EXPECT_EQ(Raw(name), TextCodec::EncodeGbk(QStringLiteral("[玩法切换]\r\n七乐彩=2\r\n")));
}

} // namespace
