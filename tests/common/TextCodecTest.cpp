#include "FileIO.h"
#include "TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Texts the program writes into its GBK files: captions, messages, INI sections and keys.
const char *const kChineseTexts[] = {
    "系统提示",
    "该文件已经存在,确实要覆盖吗？\r\n",
    "INI创建出现异常!代码位置usv2119!",
    "玩法切换",
    "过滤插件",
    "功能插件",
    "进度条",
    "取消",
    "七乐彩",
    "全国",
    "一等奖",
};

TEST(TextCodec, GbkRoundTripOfEveryProgramText)
{
    for (const char *t : kChineseTexts) {
        const QString text = QString::fromUtf8(t);
        const QByteArray gbk = TextCodec::EncodeGbk(text);
        EXPECT_FALSE(TextCodec::IsValidUtf8(gbk) && gbk != text.toUtf8()) << t;
        EXPECT_EQ(TextCodec::DecodeGbk(gbk), text) << t;
        EXPECT_EQ(TextCodec::DecodeFileText(gbk), text) << t;
    }
}

TEST(TextCodec, KnownGbkBytes)
{
    // 系统提示 in GBK.
    EXPECT_EQ(TextCodec::EncodeGbk(QStringLiteral("系统提示")), QByteArray("\xCF\xB5\xCD\xB3\xCC\xE1\xCA\xBE"));
    EXPECT_EQ(TextCodec::EncodeGbk(QStringLiteral("01 02")), QByteArray("01 02"));
}

// Mostly ASCII with Chinese among it, as a report line: the ASCII as it stands, each other
// character in its own GBK bytes, however often and wherever it comes.
TEST(TextCodec, MixedTextKeepsEveryCharacter)
{
    EXPECT_EQ(TextCodec::EncodeGbk(QStringLiteral("<td>系统</td><td>提示 01</td>系")),
              QByteArray("<td>\xCF\xB5\xCD\xB3</td><td>\xCC\xE1\xCA\xBE 01</td>\xCF\xB5"));
    QString text;
    for (int round = 0; round < 3; ++round)
        for (const char *t : kChineseTexts)
            text += QStringLiteral("<tr align=\"center\">") + QString::fromUtf8(t) + QStringLiteral("é€·ÿ</tr>\r\n");
    EXPECT_EQ(TextCodec::DecodeGbk(TextCodec::EncodeGbk(text)), text);
    const QString rare = QStringLiteral("a") + QString::fromUcs4(U"\U00020000") + QStringLiteral("七");
    EXPECT_EQ(TextCodec::DecodeGbk(TextCodec::EncodeGbk(rare)), rare);
}

TEST(TextCodec, CharactersOutsideGbkSurvive)
{
    // U+20000 is outside GBK; GB18030 gives it a four-byte form instead of losing it.
    const QString rare = QString::fromUcs4(U"\U00020000");
    EXPECT_EQ(TextCodec::DecodeGbk(TextCodec::EncodeGbk(rare)), rare);
}

TEST(TextCodec, Utf8FilesAreReadAsUtf8)
{
    const QString text = QStringLiteral("玩法切换=1");
    EXPECT_EQ(TextCodec::DecodeFileText(text.toUtf8()), text);
    EXPECT_EQ(TextCodec::DecodeFileText(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
}

TEST(TextCodec, ShortGbkThatLooksLikeUtf8IsReadAsGbk)
{
    // The GBK bytes of these texts are also valid two-byte UTF-8 sequences.
    for (const char *t : {"[投注]", "投注", "[过滤]\r\n"}) {
        const QString text = QString::fromUtf8(t);
        const QByteArray gbk = TextCodec::EncodeGbk(text);
        EXPECT_EQ(TextCodec::DecodeFileText(gbk), text) << t;
    }
}

TEST(TextCodec, Utf8Validation)
{
    struct Case { QByteArray bytes; bool valid; };
    const Case cases[] = {
        {QByteArray(""), true},
        {QByteArray("abc"), true},
        {QByteArray("\xE4\xB8\x83"), true},           // 七
        {QByteArray("\xC0\xAF"), false},              // overlong
        {QByteArray("\xED\xA0\x80"), false},          // surrogate
        {QByteArray("\xE4\xB8"), false},              // cut short
        {QByteArray("\xC6\xDF\xC0\xD6\xB2\xCA"), false}, // 七乐彩 in GBK
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextCodec::IsValidUtf8(c.bytes), c.valid) << c.bytes.toHex().constData();
}

TEST(TextCodec, SplitAndJoinLines)
{
    EXPECT_EQ(TextCodec::SplitLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(TextCodec::SplitLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(TextCodec::SplitLines(QString()).isEmpty());
    EXPECT_EQ(TextCodec::JoinLinesCrLf({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
    EXPECT_EQ(TextCodec::JoinLinesCrLf({}), QString());
}

TEST(FileIO, AtomicWriteReplacesAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("投注结果.txt"));
    FileIO::WriteTextGbk(name, QStringLiteral("旧内容"));
    FileIO::WriteTextGbk(name, QStringLiteral("新内容\r\n"));
    EXPECT_EQ(FileIO::ReadText(name), QStringLiteral("新内容\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(FileIO, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("plan.chp"));
    FileIO::WriteTextGbk(name, QStringLiteral("保存的方案"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool root = QFileInfo(dir.path()).isWritable();
    if (!root) { // root writes anyway; the check then only covers the content
        EXPECT_THROW(FileIO::WriteTextGbk(name, QStringLiteral("x")), FileIO::EFileError);
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(FileIO::ReadText(name), QStringLiteral("保存的方案"));
}

TEST(FileIO, MissingFolderRaises)
{
    QTemporaryDir dir;
    EXPECT_THROW(FileIO::WriteTextGbk(dir.filePath(QStringLiteral("no/such/file.txt")), QStringLiteral("x")),
                 FileIO::EFileError);
    EXPECT_THROW(FileIO::ReadText(dir.filePath(QStringLiteral("missing.txt"))), FileIO::EFileError);
}

} // namespace
