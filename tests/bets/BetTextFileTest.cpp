#include "BetTextFile.h"

#include "BetFile.h"
#include "BetTestData.h"
#include "FileIO.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class BetTextsTest : public BetFileFixture
{
};

TEST_F(BetTextsTest, WrittenTextsCountTheirBetsOfThePickCount)
{
    const QString name = File("five.vqm");
    const TBetTextRule five{5, 1, 35};
    ASSERT_TRUE(WriteBetTexts(name, {QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01 02 03 04 05")}, five));
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({6 + 1, 2, 17, 1, 0, 0, 0, 0}) +
                                           QByteArray("01 02 03 04 05 06"
                                                      "01 02 03 04 05   "));
    ASSERT_TRUE(WriteBetTexts(name, {}, five));
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({0, 0, 14, 0, 0, 0, 0, 0}));
}

TEST_F(BetTextsTest, MixedRecordsTakeTheLongestLength)
{
    const QString name = File("mixed.vqm");
    QString error;
    ASSERT_TRUE(WriteBetTexts(name,
                              {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 07 08 09"),
                               QStringLiteral("   "), QStringLiteral(" 02 03 04 05 06 07 08 ")},
                              TBetTextRule::Of(m_lottery), &error))
        << qPrintable(error);
    // The blank text holds no bet and is left out.
    const QByteArray golden = Le32({1 + 36 + 1, 3, 26, 1, 0, 0, 0, 0}) +
                              QByteArray("01 02 03 04 05 06 07      "
                                         "01 02 03 04 05 06 07 08 09"
                                         "02 03 04 05 06 07 08      ");
    EXPECT_EQ(FileIO::ReadBytes(name), golden);

    TBetFileReader reader;
    ASSERT_TRUE(reader.Open(name, TBetRecordLengths::Of(m_lottery)));
    TBetBlock block;
    ASSERT_TRUE(reader.NextBlock(block));
    ASSERT_EQ(block.count, 3);
    EXPECT_EQ(block.bets[0].len, 7); // padding is not a number
    EXPECT_EQ(block.bets[1].len, 9);

    // No texts: an empty file with the lottery's single-bet length.
    ASSERT_TRUE(WriteBetTexts(name, {}, TBetTextRule::Of(m_lottery)));
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({0, 0, 20, 0, 0, 0, 0, 0}));
}

// Every text is a bet of the lottery or nothing is written: the first text that is not one is
// named by its line with the reason, and the file stays as it was, with nothing left beside it.
// Texts of any bet's form (compound, both zones, a record's two blanks between the zones) are
// written, and every reader takes the file.
TEST_F(BetTextsTest, ATextThatIsNoBetRefusesTheWholeWrite)
{
    const TBetTextRule qlc = TBetTextRule::Of(m_lottery); // 7 of 01–30
    const TBetTextRule twoZones{5, 1, 35, 2, 1, 12};
    const struct {
        const char *text;
        TBetTextRule rule;
        const char *reason; // nullptr: written
    } cases[] = {
        {"1 2 3 4 5 6 7", qlc, "“1”不是两位数的号码"},
        {"01020304050607", qlc, "“01020304050607”不是两位数的号码"},
        {"01 02  03 04 05 06 07", qlc, "号码之间只能有一个空格"},
        {"01 02 03 04 05 06 31", qlc, "号码 31 不在 01–30 之间"},
        {"01 02 03 04 05 07 06", qlc, "号码未按从小到大排列或有重复"},
        {"01 02 03 03 04 05 06", qlc, "号码未按从小到大排列或有重复"},
        {"01 02 03 04 05 06", qlc, "只有 6 个号码，一注需要 7 个"},
        {"01 02 03 04 05 06 07 + 08", qlc, "本彩票没有后区号码"},
        {"01 02 03 04 05 06 07 08 09", qlc, nullptr},
        {"01 02 03 04 05 + 06", twoZones, "后区只有 1 个号码，一注需要 2 个"},
        {"01 02 03 04 05 + 06 13", twoZones, "后区号码 13 不在 01–12 之间"},
        {"01 02 03 04 05", twoZones, "缺少后区号码"},
        {"01 02  03 04 05 06 07", twoZones, "只有 2 个号码，一注需要 5 个"},
        {"01 02 03 04 05  06 07", twoZones, nullptr},
        {"01 02 03 04 05 06 + 01 02 03", twoZones, nullptr},
    };
    const QString name = File("current.vqm");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString good = c.rule.BackPick > 0 ? QStringLiteral("01 02 03 04 05 + 06 07") : QStringLiteral("01 02 03 04 05 06 07");
        const QByteArray before = Le32({0, 0, 20, 0, 0, 0, 0, 0});
        FileIO::WriteBytesAtomic(name, before);
        QString error;
        // The last text is no bet either: the first one that is not is named.
        const bool written = WriteBetTexts(name, {good, QString::fromUtf8(c.text), QStringLiteral("1 2")}, c.rule, &error);
        if (c.reason) {
            EXPECT_FALSE(written);
            EXPECT_EQ(error, QStringLiteral("第 2 行“%1”：%2").arg(QString::fromUtf8(c.text), QString::fromUtf8(c.reason)));
            EXPECT_EQ(FileIO::ReadBytes(name), before);
        } else {
            EXPECT_FALSE(written);
            EXPECT_TRUE(error.startsWith(QStringLiteral("第 3 行“1 2”："))) << qPrintable(error);
            ASSERT_TRUE(WriteBetTexts(name, {good, QString::fromUtf8(c.text)}, c.rule, &error)) << qPrintable(error);
            TBetFileReader reader;
            EXPECT_TRUE(reader.Open(name, TBetRecordLengths::Of(c.rule))) << qPrintable(reader.LastError());
            EXPECT_NO_THROW(TBetTextFile::CheckBetFile(name, c.rule));
        }
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("current.vqm")});
    }
}

} // namespace
