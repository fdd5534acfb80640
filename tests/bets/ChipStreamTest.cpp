#include "BetTestData.h"
#include "ChipStream.h"
#include "FileIO.h"
#include "QlcLottery.h"
#include "StrConv.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST_F(ChipStreamTest, DamagedFiles)
{
    const QString shortHeader = File("short.vqm");
    FileIO::WriteBytesAtomic(shortHeader, QByteArray(31, '\0'));
    EXPECT_THROW(TVqmChipStream s(shortHeader, m_lottery), FileIO::EFileError);

    // A header that claims three records where the file holds one is refused as the stream opens,
    // before anything is read, allocated or written.
    const QString fewer = File("fewer.vqm");
    FileIO::WriteBytesAtomic(fewer, Le32({3, 3, 20, 0, 0, 0, 0, 0}) + QByteArray("01 02 03 04 05 06 07"));
    EXPECT_THROW(TVqmChipStream s(fewer, m_lottery), FileIO::EFileError);
    const QString letters = File("letters.vqm");
    FileIO::WriteBytesAtomic(letters, Le32({1, 1, 20, 0, 0, 0, 0, 0}) + QByteArray("01 ab 03 04 05 06 07"));
    {
        TVqmChipStream s(letters, m_lottery);
        EXPECT_THROW(s.ReadAllRecords(), EConvertError);
    }
    const QString failed = File("failed.vqm"); // a failed bet run: no records
    FileIO::WriteBytesAtomic(failed, Le32({-1, -1, 20, 0, 0, 0, 0, 0}));
    {
        TVqmChipStream s(failed, m_lottery);
        EXPECT_TRUE(s.ReadAllRecords().empty());
    }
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
