// The expansion of a bet file in place (分解复式, the random selection, the copy a filter run
// expands first): every compound bet replaced by its single bets, the file rewritten as a binary
// bet file under its own name.
#include "BetExpand.h"
#include "BetFile.h"
#include "BetFileRecords.h"
#include "BetTestData.h"
#include "BetTextFile.h"
#include "FileIO.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "VqmResult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The expansion as it was done through lists of texts: every bet of the file loaded as a text,
// the list expanded, the single bets saved through the checked writer of bet texts. The expansion
// must write what this wrote, byte for byte.
void ExpandAsList(const QString &fileName, const TLotteryInfo &lottery)
{
    QStringList bets;
    TVqmResult::LoadResultList(fileName, bets, false, lottery);
    QStringList singles;
    TBetExpand::ExpandToSingles(bets, singles, lottery.CodeCountA);
    TChipResult::SaveResultList(fileName, singles, 2, lottery);
}

// The bytes of a bet file of these records as they stand (padded to the longest).
QByteArray RecordBytes(const QString &dir, const QStringList &records)
{
    const QString name = dir + QStringLiteral("/records.vqm");
    WriteRecords(name, records);
    return FileIO::ReadBytes(name);
}

QByteArray HeaderBytes(int32_t total, int32_t records, int32_t length)
{
    return Le32({total, records, length, 0, 0, 0, 0, 0});
}

// The message of the EFileError Work raises; nullopt when it raises none.
std::optional<QString> RaisedBy(const std::function<void()> &work)
{
    try {
        work();
    } catch (const FileIO::EFileError &e) {
        return e.Message();
    }
    return std::nullopt;
}

class ExpandInPlaceTest : public BetFileFixture
{
protected:
    // The file Name holding Bytes (nothing when Bytes is nullopt) in a folder of its own, so the
    // two expansions see the same name.
    QString Place(const char *folder, const char *name, const std::optional<QByteArray> &bytes) const
    {
        const QString dir = File(folder);
        QDir().mkpath(dir);
        const QString file = dir + QLatin1Char('/') + QString::fromUtf8(name);
        if (bytes)
            FileIO::WriteBytesAtomic(file, *bytes);
        else
            QFile::remove(file);
        return file;
    }
    QByteArray CheckedBytes(const QStringList &bets) const
    {
        const QString name = File("checked.vqm");
        EXPECT_TRUE(WriteBetTexts(name, bets, TBetTextRule::Of(m_lottery)));
        return FileIO::ReadBytes(name);
    }
    QString Report(const QStringList &bets) const
    {
        const QString source = File("report-source.vqm");
        EXPECT_TRUE(WriteBetTexts(source, bets, TBetTextRule::Of(m_lottery)));
        const QString report = File("report.txt");
        TVqmResult::WriteResultText(m_session, report, source, 3, 1, 5, 3, QStringLiteral("-"), QString());
        return report;
    }
};

const QString kSingle1 = QStringLiteral("01 02 03 04 05 06 07");
const QString kSingle2 = QStringLiteral("08 09 10 11 12 13 14");
const QString kSingle3 = QStringLiteral("24 25 26 27 28 29 30");
const QString kCompound8 = QStringLiteral("03 06 09 12 15 18 21 24");                   // 8 bets
const QString kCompound9 = QStringLiteral("01 02 03 04 05 06 07 08 09");                // 36 bets
const QString kCompound12 = QStringLiteral("02 05 07 11 13 17 19 22 23 26 28 30");      // 792 bets

// Every kind of file the expansion takes comes out as the list expansion wrote it: the same
// records in the same order (a binary file's record by record, a text file's single bets before
// its compound bets) and the same header; where there is no bet the file stays as it was.
TEST_F(ExpandInPlaceTest, WritesWhatTheListExpansionWrote)
{
    const QString dir = m_dir.path();
    const QByteArray textList = TextCodec::EncodeGbk(
        QStringList{kCompound9, kSingle1, QString(), QStringLiteral("  ") + kCompound8 + QStringLiteral(" "), kSingle2}
            .join(QStringLiteral("\r\n")));
    const struct {
        const char *what;
        const char *name;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"compound bets", "bets.vqm", RecordBytes(dir, {kCompound9, kCompound8, kCompound12})},
        {"one compound bet", "bets.vqm", RecordBytes(dir, {kCompound12})},
        {"single bets", "bets.vqm", RecordBytes(dir, AllBetTexts(10, 7))},
        {"single bets and compound bets in turn", "bets.vqm",
         RecordBytes(dir, {kSingle1, kCompound9, kSingle2, kCompound8, kSingle3, kSingle1})},
        {"counts and a record length as the checked writer gives them", "bets.vqm", CheckedBytes({kCompound8, kSingle2})},
        {"reserved header fields", "bets.vqm", RecordBytes(dir, {kSingle1, kCompound8}).replace(16, 8, Le32({7, -1}))},
        {"another extension", "bets.zsf", RecordBytes(dir, {kCompound8, kSingle3})},
        {"no records", "bets.vqm", HeaderBytes(0, 0, 20)},
        {"no records and no length", "bets.vqm", HeaderBytes(0, 0, 0)},
        {"a failed bet run", "bets.vqm", HeaderBytes(-1, -1, 0)},
        {"a text list", "bets.txt", textList},
        {"a text list in UTF-8", "bets.TXT", QByteArray("\xEF\xBB\xBF") + textList},
        {"the bet-result report", "bets.txt", FileIO::ReadBytes(Report({kSingle3, kCompound9, kSingle1, kCompound8}))},
        {"an empty text file", "bets.txt", QByteArray()},
        {"a text file that does not exist", "bets.txt", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString listed = Place("listed", c.name, c.bytes);
        const QString streamed = Place("streamed", c.name, c.bytes);
        ASSERT_EQ(RaisedBy([&] { ExpandAsList(listed, m_lottery); }), std::nullopt);
        ASSERT_EQ(RaisedBy([&] { TVqmResult::ExpandFileInPlace(streamed, m_lottery); }), std::nullopt);
        ASSERT_EQ(QFileInfo::exists(streamed), QFileInfo::exists(listed));
        const QByteArray expected = QFileInfo::exists(listed) ? FileIO::ReadBytes(listed) : QByteArray();
        const QByteArray written = QFileInfo::exists(streamed) ? FileIO::ReadBytes(streamed) : QByteArray();
        EXPECT_EQ(written.left(32).toHex(' '), expected.left(32).toHex(' '));
        EXPECT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected);
    }
}

// A file that is no bet file is refused with the message the list expansion gave, naming the
// file, and stays as it was.
TEST_F(ExpandInPlaceTest, RefusesWhatTheListExpansionRefused)
{
    const QByteArray bet = "01 02 03 04 05 06 07";
    const struct {
        const char *what;
        const char *name;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"more records than the file holds", "bets.vqm", HeaderBytes(5, 5, 20) + bet + bet},
        {"more bytes than the records counted", "bets.vqm", HeaderBytes(1, 1, 20) + bet + bet},
        {"records shorter than a bet", "bets.vqm", HeaderBytes(2, 2, 8) + QByteArray("01 02 0304 05 06")},
        {"records longer than a bet of every number", "bets.vqm", HeaderBytes(1, 1, 120) + bet.leftJustified(120, ' ')},
        {"a total its records cannot stand for", "bets.vqm", HeaderBytes(0x7fffffff, 2, 20) + bet + bet},
        {"a header cut short", "bets.vqm", HeaderBytes(1, 1, 20).left(20)},
        {"a total of 1 for 2 records", "bets.vqm", HeaderBytes(1, 2, 20) + bet + bet},
        {"blank records among the bets", "bets.vqm", RecordBytes(m_dir.path(), {kSingle2, QString(), kCompound8})},
        {"only blank records", "bets.vqm", HeaderBytes(2, 2, 20) + QByteArray(40, ' ')},
        {"a bet file that does not exist", "bets.vqm", std::nullopt},
        {"a text line that is no bet", "bets.txt", "01 02 03 04 05 06 07\r\n01 02 03 04 05 06 31\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString listed = Place("listed", c.name, c.bytes);
        const QString streamed = Place("streamed", c.name, c.bytes);
        std::optional<QString> expected = RaisedBy([&] { ExpandAsList(listed, m_lottery); });
        ASSERT_NE(expected, std::nullopt);
        expected->replace(listed, streamed);
        EXPECT_EQ(RaisedBy([&] { TVqmResult::ExpandFileInPlace(streamed, m_lottery); }), expected);
        EXPECT_EQ(QFileInfo::exists(streamed), c.bytes.has_value());
        if (c.bytes) {
            EXPECT_TRUE(FileIO::ReadBytes(streamed) == *c.bytes);
        }
    }
}

// A record that is not a bet of the lottery is refused, named by the file and its place there,
// before anything is written: no bet is dropped without a word and none that is no bet is written.
// One that is no bet of any lottery names the file as damaged.
TEST_F(ExpandInPlaceTest, RefusesARecordThatIsNoBetNamingIt)
{
    const struct {
        const char *what;
        QStringList records;
        qint64 line;
        QString message;
    } cases[] = {
        {"a number past the lottery's", {kSingle1, QStringLiteral("01 02 03 04 05 06 31")}, 2,
         QStringLiteral("第 2 注“01 02 03 04 05 06 31”：号码 31 不在 01–30 之间")},
        {"a compound bet out of order", {kCompound8, QStringLiteral("01 03 02 04 05 06 07 08")}, 2,
         QStringLiteral("投注文件 %1 已损坏：第 2 注“01 03 02 04 05 06 07 08”：号码未按从小到大排列或有重复")},
        {"a blank record among good ones", {kSingle1, kCompound9, QString(), kSingle2}, 3,
         QStringLiteral("投注文件 %1 已损坏：第 3 注：没有号码")},
        {"a record of zero bytes", {kSingle1, QString(20, QChar(0))}, 2, QStringLiteral("投注文件 %1 已损坏：第 2 注：没有号码")},
        {"fewer numbers than a bet, after a compound bet", {kSingle1, kCompound9, QStringLiteral("01 02 03 04 05")}, 3,
         QStringLiteral("第 3 注“01 02 03 04 05”：只有 5 个号码，一注需要 7 个")},
        {"a second zone the lottery does not have", {QStringLiteral("01 02 03 04 05 06 07 + 08"), kSingle2}, 1,
         QStringLiteral("第 1 注“01 02 03 04 05 06 07 + 08”：本彩票没有后区号码")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = File("bets.vqm");
        WriteRecords(file, c.records);
        const QByteArray before = FileIO::ReadBytes(file);
        try {
            TVqmResult::ExpandFileInPlace(file, m_lottery);
            ADD_FAILURE() << "taken";
        } catch (const EBetTextError &e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Message(), c.message.contains(QStringLiteral("%1")) ? c.message.arg(file)
                                                                            : QStringLiteral("文件 %1 的").arg(file) + c.message);
        }
        EXPECT_TRUE(FileIO::ReadBytes(file) == before);
    }
}

// More single bets than a bet file's header can count are refused, the file named, before any is
// written; a file that cannot be written whole (past the size limit here, as on a full disk) is
// refused with the system's reason. Either way the file stays as it was.
TEST_F(ExpandInPlaceTest, RefusesWhatCannotBeWrittenLeavingTheFile)
{
    const QString all30 = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30");
    const QString file = File("bets.vqm");
    // 1 055 × C(30, 7) = 2 147 769 000 single bets, 285 353 past the limit.
    WriteRecords(file, QStringList(1055, all30));
    QByteArray before = FileIO::ReadBytes(file);
    EXPECT_EQ(RaisedBy([&] { TVqmResult::ExpandFileInPlace(file, m_lottery); }),
              QStringLiteral("文件 %1 展开后的").arg(file) + BetCountLimitText(2147769000));
    EXPECT_TRUE(FileIO::ReadBytes(file) == before);

    WriteRecords(file, {kSingle1, kCompound12});
    before = FileIO::ReadBytes(file);
    QString message;
    EXPECT_EQ(RunWithFileSizeLimit(4096, [&] { TVqmResult::ExpandFileInPlace(file, m_lottery); }, true, &message),
              TChildEnd::RaisedFileError);
    EXPECT_TRUE(message.contains(QStringLiteral("文件超过系统允许的大小"))) << qPrintable(message);
    EXPECT_TRUE(FileIO::ReadBytes(file) == before);
}

// A lottery with a second zone: a compound bet gives every bet of its first zone with every
// number of its second, each written with " + " between the zones, as a single bet already is;
// a record that keeps two blanks in the place of "+" is a single bet too.
TEST_F(ExpandInPlaceTest, ExpandsBothZonesOfALotteryWithASecondZone)
{
    TLotteryInfo lottery;
    lottery.CodeCountA = 6;
    lottery.RuleA.CodeMin = 1;
    lottery.RuleA.CodeMax = 33;
    lottery.RuleA.CodeCount = 6;
    lottery.CodeCountB = 1;
    lottery.RuleB.RuleID = 2;
    lottery.RuleB.CodeMin = 1;
    lottery.RuleB.CodeMax = 16;
    lottery.RuleB.CodeCount = 1;
    lottery.HasZoneB = true;
    const QString file = File("bets.vqm");
    WriteRecords(file, {QStringLiteral("01 02 03 04 05 06 + 07"), QStringLiteral("01 02 03 04 05 06  16"),
                        QStringLiteral("01 02 03 04 05 06 07 + 09 10")});
    QStringList expected = {QStringLiteral("01 02 03 04 05 06 + 07"), QStringLiteral("01 02 03 04 05 06 + 16")};
    for (const QString &front : AllBetTexts(7, 6))
        expected << front + QStringLiteral(" + 09") << front + QStringLiteral(" + 10");

    TVqmResult::ExpandFileInPlace(file, lottery);
    TBetFileHeader header;
    EXPECT_EQ(BetFileRecords(file, header), expected);
    EXPECT_EQ(header.Encode().left(16), Le32({16, 16, 22, 0}));
}

} // namespace
