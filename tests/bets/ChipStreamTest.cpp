#include "BetTestData.h"
#include "ChipStream.h"
#include "FileIO.h"
#include "QlcLottery.h"
#include "StrConv.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kThreeBets = Le32({3, 3, 20, 0, 5, 6, 7, 8}) +
                              QByteArray("01 02 03 04 05 06 07"
                                         "02 03 04 05 06 07 08"
                                         "03 04 05 06 07 08 09");

// A stream whose records are four characters; the first one says how many single bets it stands
// for ("3abc" is a compound record of three).
class CountedStream : public TChipStream
{
public:
    using TChipStream::TChipStream;
    qint64 RecordSinglesCount(const QByteArray &record) override { return record.at(0) - '0'; }
    QString RecordToText(const QByteArray &record) override { return QString::fromLatin1(record).trimmed(); }
    QByteArray TextToRecord(const QString &text) override { return text.toLatin1(); }
};

class ChipStreamTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString File(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QStringList Entries() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QTemporaryDir m_dir;
    const TLotteryInfo m_lottery = QlcLottery();
};

TEST_F(ChipStreamTest, NewStreamCreatesAnEmptyFile)
{
    { TVqmChipStream s(File("new.vqm"), m_lottery); EXPECT_EQ(s.RecordLength(), 4); }
    EXPECT_EQ(FileIO::ReadBytes(File("new.vqm")), Le32({0, 0, 4, 0, 0, 0, 0, 0}));
    { TChipStream s(File("plain.vqm")); }
    EXPECT_EQ(FileIO::ReadBytes(File("plain.vqm")), Le32({0, 0, 4, 0, 0, 0, 0, 0}));
    { TChipStreamBase s(File("base.vqm")); }
    EXPECT_EQ(FileIO::ReadBytes(File("base.vqm")), Le32({0, 0, 0, 0, 0, 0, 0, 0}));
}

// The work files of a new session are empty: a stream over one holds no bets and leaves it as
// it is; its first change writes the header.
TEST_F(ChipStreamTest, AnEmptyFileHoldsNoBets)
{
    const QString name = File("empty.vqm");
    FileIO::WriteBytesAtomic(name, QByteArray());
    {
        TVqmChipStream s(name, m_lottery);
        EXPECT_EQ(s.TotalCount(), 0);
        EXPECT_EQ(s.RecordCount(), 0);
        EXPECT_EQ(s.ToText(), QString());
        EXPECT_TRUE(s.ReadAllRecords().empty());
    }
    EXPECT_EQ(FileIO::ReadBytes(name), QByteArray());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("empty.vqm")});
    {
        CountedStream s(name);
        EXPECT_EQ(s.AppendBet(QStringLiteral("2abc")), 2);
    }
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({2, 1, 4, 1, 0, 0, 0, 0}) + QByteArray("2abc"));
}

TEST_F(ChipStreamTest, OpeningReadsTheHeaderAndChangesNothing)
{
    const QString name = File("bets.vqm");
    FileIO::WriteBytesAtomic(name, kThreeBets);
    {
        TVqmChipStream s(name, m_lottery);
        EXPECT_EQ(s.TotalCount(), 3);
        EXPECT_EQ(s.RecordCount(), 3);
        EXPECT_EQ(s.RecordLength(), 20); // the file's, not the class default
        EXPECT_EQ(s.ReadAllRecords(), (TArrBinChipF{{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8, 9}}));
    }
    EXPECT_EQ(FileIO::ReadBytes(name), kThreeBets);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("bets.vqm")});
}

TEST_F(ChipStreamTest, SeekRecordRange)
{
    const QString name = File("bets.vqm");
    FileIO::WriteBytesAtomic(name, kThreeBets);
    TVqmChipStream s(name, m_lottery);
    EXPECT_NO_THROW(s.SeekRecord(3)); // the end
    EXPECT_NO_THROW(s.SeekRecord(0));
    for (qint64 bad : {qint64(4), qint64(-1)}) {
        try {
            s.SeekRecord(bad);
            ADD_FAILURE() << bad;
        } catch (const ERangeError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("投注结果序号超过上限或下限！"));
        }
    }
    EXPECT_EQ(s.DeleteRange(5, 4), 0); // J < I: nothing happens, no range check either
    s.Close();
    EXPECT_EQ(FileIO::ReadBytes(name), kThreeBets);
}

TEST_F(ChipStreamTest, UsualRewrite)
{
    const QString name = File("bets.vqm");
    FileIO::WriteBytesAtomic(name, kThreeBets);
    {
        TVqmChipStream s(name, m_lottery);
        const TArrBinChipF bets = s.ReadAllRecords();
        s.Clear();
        EXPECT_TRUE(s.WriteRecordText(u"01 02 03 04 05 06 07"));
        EXPECT_TRUE(s.WriteRecordText(u"03 04 05"));              // padded with blanks
        EXPECT_FALSE(s.WriteRecordText(u"01 02 03 04 05 06 07 08")); // never cut
        s.SetTotalCount(2);
        EXPECT_EQ(s.RecountRecords(), 2);
        s.WriteHeader();
        // Until the stream is closed the file on disk is the old one.
        EXPECT_EQ(FileIO::ReadBytes(name), kThreeBets);
        s.Close();
    }
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({2, 2, 20, 0, 5, 6, 7, 8}) +
                                           QByteArray("01 02 03 04 05 06 07"
                                                      "03 04 05            "));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("bets.vqm")});
}

TEST_F(ChipStreamTest, ClearKeepsRecordLengthAndReservedFields)
{
    const QString name = File("bets.vqm");
    FileIO::WriteBytesAtomic(name, kThreeBets);
    { TVqmChipStream s(name, m_lottery); s.Clear(); }
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({0, 0, 20, 0, 5, 6, 7, 8}));
}

TEST_F(ChipStreamTest, AnAbandonedRewriteLeavesTheFile)
{
    const QString name = File("bets.vqm");
    FileIO::WriteBytesAtomic(name, kThreeBets);
    try {
        TVqmChipStream s(name, m_lottery);
        s.Clear();
        ASSERT_TRUE(s.WriteRecordText(u"01 02 03 04 05 06 07"));
        throw std::runtime_error("cancelled");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(FileIO::ReadBytes(name), kThreeBets);
    {
        TVqmChipStream s(name, m_lottery);
        s.Clear();
        s.Discard();
    }
    EXPECT_EQ(FileIO::ReadBytes(name), kThreeBets);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("bets.vqm")});
}

// A header cut short at any length is damage, never an empty list: only an empty file holds no
// bets. The stream refuses it as it opens, naming the file, and the file stays as it was.
TEST_F(ChipStreamTest, AHeaderCutShortIsRefusedAtEveryLength)
{
    const QString name = File("cut.vqm");
    for (int length = 1; length < kBetFileHeaderSize; ++length) {
        SCOPED_TRACE(length);
        FileIO::WriteBytesAtomic(name, kThreeBets.left(length));
        try {
            TVqmChipStream s(name, m_lottery);
            ADD_FAILURE() << "taken for a bet file with " << s.RecordCount() << " records";
        } catch (const FileIO::EFileError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("投注文件 %1 已损坏：文件头不完整").arg(name));
        }
        EXPECT_EQ(FileIO::ReadBytes(name), kThreeBets.left(length));
    }
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("cut.vqm")});
}

// What is damaged is refused wherever the stream reads it, the file and the record named, and
// the file stays as it was: a header whose counts cannot be (before anything is read), a record
// that is no bet (as the records are read), a record whose numbers cannot be read.
TEST_F(ChipStreamTest, DamageIsNamedWithTheFileAndTheRecord)
{
    const QByteArray a = "01 02 03 04 05 06 07";
    const QByteArray b = "02 03 04 05 06 07 08";
    TLotteryInfo twoZones;
    twoZones.CodeCountA = 6;
    twoZones.RuleA.CodeMin = 1;
    twoZones.RuleA.CodeMax = 33;
    twoZones.CodeCountB = 1;
    twoZones.RuleB.CodeMin = 1;
    twoZones.RuleB.CodeMax = 16;
    const struct {
        const char *what;
        QByteArray bytes;
        TLotteryInfo lottery;
        std::function<void(TVqmChipStream &)> read;
        QString message; // after the file's name
    } cases[] = {
        {"a header that claims more records than the file holds", Le32({3, 3, 20, 0, 0, 0, 0, 0}) + a, m_lottery, {},
         QStringLiteral(" 已损坏：文件头记载 3 条 20 字节的记录，文件却有 52 字节")},
        {"a total of 1 for 4 records", Le32({1, 4, 20, 0, 0, 0, 0, 0}) + a + b + a + b, m_lottery, {},
         QStringLiteral(" 已损坏：文件头记载的注数 1 与 4 条记录不符")},
        {"a blank record among good ones, as text", Le32({3, 3, 20, 0, 0, 0, 0, 0}) + a + QByteArray(20, ' ') + b,
         m_lottery, [](TVqmChipStream &s) { s.ToText(); }, QStringLiteral(" 已损坏：第 2 注：没有号码")},
        {"a blank record among good ones, deleted", Le32({3, 3, 20, 0, 0, 0, 0, 0}) + a + QByteArray(20, ' ') + b,
         m_lottery, [](TVqmChipStream &s) { s.DeleteRange(0, 1); }, QStringLiteral(" 已损坏：第 2 注：没有号码")},
        {"letters, as numbers", Le32({2, 2, 20, 0, 0, 0, 0, 0}) + a + "01 ab 03 04 05 06 07", m_lottery,
         [](TVqmChipStream &s) { s.ReadAllRecords(); },
         QStringLiteral(" 已损坏：第 2 注“01 ab 03 04 05 06 07”：“ab”不是两位数的号码")},
        {"a bet of two zones, as numbers", Le32({1, 1, 22, 0, 0, 0, 0, 0}) + "01 02 03 04 05 06 + 07", twoZones,
         [](TVqmChipStream &s) { s.ReadAllRecords(); },
         QStringLiteral(" 出错：第 1 注“01 02 03 04 05 06 + 07”：'01 02 03 04 05 06 + 07' 不是有效的整数")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = File("damaged.vqm");
        FileIO::WriteBytesAtomic(name, c.bytes);
        try {
            TVqmChipStream s(name, c.lottery);
            ASSERT_TRUE(c.read) << "opened";
            c.read(s);
            ADD_FAILURE() << "read";
        } catch (const FileIO::EFileError &e) {
            const QString file = c.message.startsWith(QStringLiteral(" 出错")) ? QStringLiteral("读取投注文件 ")
                                                                               : QStringLiteral("投注文件 ");
            EXPECT_EQ(e.Message(), file + name + c.message);
        }
        EXPECT_EQ(FileIO::ReadBytes(name), c.bytes);
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("damaged.vqm")});
    }

    const QString failed = File("failed.vqm"); // a failed bet run: no records
    FileIO::WriteBytesAtomic(failed, Le32({-1, -1, 20, 0, 0, 0, 0, 0}));
    TVqmChipStream s(failed, m_lottery);
    EXPECT_TRUE(s.ReadAllRecords().empty());
}

// A file of the Windows programs counts each record as one bet, compound ones too: deleting or
// replacing a compound record there leaves counts that the records can have, not a header the
// readers would refuse.
TEST_F(ChipStreamTest, ChangesToRecordsCountedAsOneBetKeepTheCountsRight)
{
    const QByteArray nine = "01 02 03 04 05 06 07 08 09"; // 36 single bets
    const QByteArray a = QByteArray("01 02 03 04 05 06 07").leftJustified(26, ' ');
    const QByteArray b = QByteArray("02 03 04 05 06 07 08").leftJustified(26, ' ');
    const QString name = File("windows.vqm");
    FileIO::WriteBytesAtomic(name, Le32({3, 3, 26, 0, 0, 0, 0, 0}) + nine + a + b);
    {
        TVqmChipStream s(name, m_lottery);
        EXPECT_EQ(s.DeleteRange(0, 0), 36);
    }
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({2, 2, 26, 0, 0, 0, 0, 0}) + a + b);

    FileIO::WriteBytesAtomic(name, Le32({3, 3, 26, 0, 0, 0, 0, 0}) + a + nine + b);
    {
        TVqmChipStream s(name, m_lottery);
        EXPECT_EQ(s.ReplaceRecord(1, QStringLiteral("03 04 05 06 07 08 09")), 1);
    }
    EXPECT_EQ(FileIO::ReadBytes(name),
              Le32({3, 3, 26, 0, 0, 0, 0, 0}) + a + QByteArray("03 04 05 06 07 08 09").leftJustified(26, ' ') + b);
}

TEST_F(ChipStreamTest, CommonAndDifferCount)
{
    EXPECT_EQ(TVqmChipStream::CommonCount({1, 2, 3}, {3, 2, 9}), 2);
    EXPECT_EQ(TVqmChipStream::DifferCount({1, 2, 3}, {3, 2, 9}), 1);
    EXPECT_EQ(TVqmChipStream::DifferCount({}, {3}), 0);
}

TEST_F(ChipStreamTest, RecordOperationsThroughTheConversions)
{
    const QString name = File("counted.vqm");
    {
        CountedStream s(name);
        EXPECT_EQ(s.AppendBet(QStringLiteral("1aaa")), 1);
        EXPECT_EQ(s.AppendBet(QStringLiteral("3bbb")), 3);
        EXPECT_EQ(s.AppendBet(QStringLiteral("1cc")), 1); // padded to the record length
        EXPECT_EQ(s.AppendBet(QStringLiteral("2ddd")), 2);
        EXPECT_THROW(s.AppendBet(QStringLiteral("1eeee")), FileIO::EFileError);
        EXPECT_EQ(s.TotalCount(), 7);
        EXPECT_EQ(s.RecordCount(), 4);
        EXPECT_EQ(s.CompoundCount(), 2);

        EXPECT_EQ(s.DeleteRange(1, 2), 4);
        EXPECT_THROW(s.DeleteRange(1, 2), ERangeError); // J past the last record
        QStringList lines;
        EXPECT_EQ(s.ToList(lines, true), 2);
        EXPECT_EQ(lines, (QStringList{QStringLiteral("1=1aaa"), QStringLiteral("2=2ddd")}));
        EXPECT_EQ(s.ToText(), QStringLiteral("1aaa\r\n2ddd\r\n"));
        EXPECT_EQ(s.ToText(QStringLiteral(";")), QStringLiteral("1aaa;2ddd;"));
    }
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({3, 2, 4, 1, 0, 0, 0, 0}) + QByteArray("1aaa2ddd"));
    {
        CountedStream s(name);
        EXPECT_EQ(s.ReplaceAll({QByteArray("1xxx")}, 5), 1);
    }
    EXPECT_EQ(FileIO::ReadBytes(name), Le32({5, 1, 4, 4, 0, 0, 0, 0}) + QByteArray("1xxx"));
}

TEST_F(ChipStreamTest, PlainStreamLeavesConversionsToDescendants)
{
    TChipStream s(File("plain.vqm"));
    EXPECT_EQ(s.ToText(), QString()); // nothing to convert
    EXPECT_THROW(s.AppendBet(QStringLiteral("1")), EAbstractError);
}

} // namespace
