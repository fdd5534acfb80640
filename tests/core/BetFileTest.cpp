#include "BetFile.h"
#include "BetHeaderBytes.h"
#include "Combination.h"
#include "FileIO.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// A throw-away folder for the written files.
class BetFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString File(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

#if defined(__SSE2__)
constexpr bool kVectorLoopBuilt = true;
#else
constexpr bool kVectorLoopBuilt = false;
#endif

// Records read with the blanks of 16- to 32-byte records looked at by the build's vector loop and
// by the word-at-a-time loop of every other length, so that both run whatever the processor. The
// loop not asked for never ran: a switch that stopped working fails every test of the other loop.
template <class Base>
class BothBlankLoops : public Base, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        m_previous = TBetRecordCheck::UseBlankVectors(this->GetParam());
        m_blocks = TBetRecordCheck::BlankLoopBlocks();
    }
    void TearDown() override
    {
        const TBetRecordCheck::TBlankLoopBlocks blocks = TBetRecordCheck::BlankLoopBlocks();
        if (!this->GetParam()) {
            EXPECT_EQ(blocks.Vectors, m_blocks.Vectors) << "the plain loop was asked for, and the vector loop ran";
        } else if (kVectorLoopBuilt) {
            EXPECT_EQ(blocks.Words, m_blocks.Words) << "the vector loop was asked for, and the plain loop ran";
        }
        TBetRecordCheck::UseBlankVectors(m_previous);
        Base::TearDown();
    }

private:
    bool m_previous = true;
    TBetRecordCheck::TBlankLoopBlocks m_blocks;
};

std::string LoopName(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "Vectors" : "Plain";
}

using BetFileReadTest = BothBlankLoops<BetFileTest>;
using BetRecordCheckTest = BothBlankLoops<::testing::Test>;
INSTANTIATE_TEST_SUITE_P(BlankLoops, BetFileReadTest, ::testing::Bool(), LoopName);
INSTANTIATE_TEST_SUITE_P(BlankLoops, BetRecordCheckTest, ::testing::Bool(), LoopName);

TEST_P(BetFileReadTest, GoldenFileWrittenAndReadBack)
{
    const QString name = File("golden.vqm");
    {
        TBetFileWriter writer(name, 20);
        ASSERT_TRUE(writer.Open()) << qPrintable(writer.LastError());
        EXPECT_TRUE(writer.AppendText(u"01 02 03 04 05 06 07"));
        const uint8_t numbers[] = {8, 9, 10, 11, 12, 13, 30};
        EXPECT_TRUE(writer.AppendBet(numbers, 7));
        writer.AppendRecord("01 02 03 04 05 06 08");
        ASSERT_TRUE(writer.Commit()) << qPrintable(writer.LastError());
    }
    const QByteArray golden = Le32({3, 3, 20, 0, 0, 0, 0, 0}) +
                              QByteArray("01 02 03 04 05 06 07"
                                         "08 09 10 11 12 13 30"
                                         "01 02 03 04 05 06 08");
    EXPECT_EQ(FileIO::ReadBytes(name), golden);

    TBetFileReader reader(2); // two records a block: the third comes in a second block
    ASSERT_TRUE(reader.Open(name)) << qPrintable(reader.LastError());
    EXPECT_EQ(reader.Header().TotalCount, 3);
    EXPECT_EQ(reader.RecordCount(), 3);
    EXPECT_EQ(reader.RecordLength(), 20);
    EXPECT_EQ(reader.Header().CompoundCount, 0);
    TBetBlock block;
    ASSERT_TRUE(reader.NextBlock(block));
    EXPECT_EQ(block.firstIndex, 0);
    ASSERT_EQ(block.count, 2);
    EXPECT_EQ(QByteArray(block.Record(1), 20), QByteArray("08 09 10 11 12 13 30"));
    EXPECT_TRUE(block.valid[1]);
    EXPECT_EQ(block.bets[1].ToBytes(), (TByteArrayChip{8, 9, 10, 11, 12, 13, 30}));
    ASSERT_TRUE(reader.NextBlock(block));
    EXPECT_EQ(block.firstIndex, 2);
    ASSERT_EQ(block.count, 1);
    EXPECT_EQ(block.bets[0].ToBytes(), (TByteArrayChip{1, 2, 3, 4, 5, 6, 8}));
    EXPECT_FALSE(reader.NextBlock(block));
    EXPECT_TRUE(reader.LastError().isEmpty());
}

TEST_F(BetFileTest, WriterKeepsThePreviousFileOnFailure)
{
    const QString name = File("keep.vqm");
    FileIO::WriteBytesAtomic(name, Le32({1, 1, 20, 0, 0, 0, 0, 0}) + "01 02 03 04 05 06 07");
    const QByteArray before = FileIO::ReadBytes(name);

    {   // cancelled
        TBetFileWriter writer(name, 20);
        ASSERT_TRUE(writer.Open());
        writer.AppendRecord("01 02 03 04 05 06 09");
        writer.Cancel();
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(FileIO::ReadBytes(name), before);

    {   // destroyed without Commit
        TBetFileWriter writer(name, 20);
        ASSERT_TRUE(writer.Open());
        writer.AppendRecord("01 02 03 04 05 06 09");
    }
    EXPECT_EQ(FileIO::ReadBytes(name), before);

    {   // a total that does not fit the 32-bit header field is refused, not truncated
        TBetFileWriter writer(name, 20);
        ASSERT_TRUE(writer.Open());
        writer.AppendRecord("01 02 03 04 05 06 09", 3'000'000'000LL);
        EXPECT_FALSE(writer.Commit());
        EXPECT_TRUE(writer.LastError().contains(QStringLiteral("3000000000"))) << qPrintable(writer.LastError());
    }
    EXPECT_EQ(FileIO::ReadBytes(name), before);

    {   // a text longer than the record is refused, never cut
        TBetFileWriter writer(name, 20);
        ASSERT_TRUE(writer.Open());
        EXPECT_FALSE(writer.AppendText(u"01 02 03 04 05 06 07 08"));
        const uint8_t eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_FALSE(writer.AppendBet(eight, 8));
        EXPECT_EQ(writer.RecordsWritten(), 0);
    }
}

TEST_F(BetFileTest, HeaderTemplateKeepsReservedFields)
{
    const QString name = File("reserved.vqm");
    TBetFileHeader old;
    old.TotalCount = 99;
    old.Reserved = {7, 0, 0, -2};
    TBetFileWriter writer(name, 20);
    writer.SetHeaderTemplate(old);
    ASSERT_TRUE(writer.Open());
    writer.AppendRecord("01 02 03 04 05 06 07");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(FileIO::ReadBytes(name).left(kBetFileHeaderSize), Le32({1, 1, 20, 0, 7, 0, 0, -2}));
}

// Emptied files keep their record length and reserved fields and count nothing, compounds
// included; when one cannot be emptied (a folder in its place) none is.
TEST_F(BetFileTest, EmptiedTogetherOrNotAtAll)
{
    const QString singles = File("singles.vqm");
    const QString compounds = File("compounds.vqm");
    const QByteArray singlesBytes = Le32({2, 2, 20, 0, 7, 0, 0, 0}) + "01 02 03 04 05 06 0701 02 03 04 05 06 08";
    FileIO::WriteBytesAtomic(singles, singlesBytes);
    FileIO::WriteBytesAtomic(compounds, Le32({8, 1, 23, 1, 0, 0, 0, 0}) + "01 02 03 04 05 06 07 08");
    QString error;
    ASSERT_TRUE(EmptyBetFiles({singles, compounds}, {}, error)) << qPrintable(error);
    EXPECT_EQ(FileIO::ReadBytes(singles), Le32({0, 0, 20, 0, 7, 0, 0, 0}));
    EXPECT_EQ(FileIO::ReadBytes(compounds), Le32({0, 0, 23, 0, 0, 0, 0, 0}));

    FileIO::WriteBytesAtomic(singles, singlesBytes);
    const QString folder = File("a folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(EmptyBetFiles({singles, folder}, {}, error));
    EXPECT_TRUE(error.contains(folder)) << qPrintable(error);
    EXPECT_EQ(FileIO::ReadBytes(singles), singlesBytes);
}

// A record copy moves exactly its length, whatever the length and the copy picked for it, and
// touches nothing around it.
TEST(RecordCopyTest, EveryLengthCopiesItsBytesAndNoMore)
{
    constexpr int kMargin = 40;
    for (int length = 0; length <= 100; ++length) {
        std::vector<char> from(size_t(length) + 1);
        for (int i = 0; i < length; ++i)
            from[size_t(i)] = char('A' + i % 26);
        std::vector<char> expected(size_t(length) + 2 * kMargin, '#');
        std::copy(from.begin(), from.begin() + length, expected.begin() + kMargin);

        std::vector<char> picked(expected.size(), '#');
        WithRecordCopy(length, [&](const auto &copy) { copy(picked.data() + kMargin, from.data()); });
        EXPECT_EQ(picked, expected) << "length " << length;
        std::vector<char> any(expected.size(), '#');
        TRecordCopy<0>{length}(any.data() + kMargin, from.data());
        EXPECT_EQ(any, expected) << "length " << length;
    }
}

// Records of every kind of length, many more than one write block holds, written one by one (with
// the copy picked for their length and without) and read back whole, by blocks and straight.
TEST_P(BetFileReadTest, RecordsOfAnyLengthCrossTheWriteBlock)
{
    for (int length : {2, 3, 5, 8, 14, 16, 20, 26, 32, 33, 64, 179}) {
        const qint64 count = 2 * kBetFileWriteBlock / length + 7;
        // Bets of as many numbers as the length holds, each from another first number, padded.
        const int numbers = (length + 1) / 3;
        std::vector<char> records(size_t(count * length), ' ');
        for (qint64 i = 0; i < count; ++i)
            for (int k = 0; k < numbers; ++k) {
                const int n = int(i % (61 - numbers)) + k + 1;
                records[size_t(i * length + 3 * k)] = char('0' + n / 10);
                records[size_t(i * length + 3 * k + 1)] = char('0' + n % 10);
            }
        const QString name = File("lengths.vqm");
        TBetFileWriter writer(name, length);
        ASSERT_TRUE(writer.Open());
        WithRecordCopy(length, [&](const auto &copy) {
            for (qint64 i = 0; i < count; ++i) {
                const char *record = records.data() + i * length;
                if (i % 3 == 0)
                    writer.AppendRecord(record, 2);
                else
                    writer.AppendRecord(copy, record, 2);
            }
        });
        ASSERT_TRUE(writer.Commit()) << qPrintable(writer.LastError());

        const QByteArray bytes = FileIO::ReadBytes(name);
        EXPECT_EQ(bytes.left(16), Le32({int32_t(2 * count), int32_t(count), length, int32_t(count)})) << length;
        EXPECT_EQ(bytes.mid(kBetFileHeaderSize), QByteArray(records.data(), qsizetype(records.size()))) << length;

        TBetFileReader reader(1, false);
        ASSERT_TRUE(reader.Open(name));
        std::vector<char> read(records.size() + 1, '#');
        EXPECT_EQ(reader.ReadRecords(read.data(), 5), 5);
        EXPECT_EQ(reader.ReadRecords(read.data() + 5 * length, count), count - 5); // the records left
        EXPECT_EQ(reader.ReadRecords(read.data(), 1), 0);
        EXPECT_EQ(read.back(), '#');
        read.pop_back();
        EXPECT_EQ(read, records) << length;
    }
}

TEST_F(BetFileTest, ReaderRefusesDamagedFiles)
{
    TBetFileReader reader;
    EXPECT_FALSE(reader.Open(File("missing.vqm")));
    EXPECT_FALSE(reader.LastError().isEmpty());

    const QString shortHeader = File("short.vqm");
    FileIO::WriteBytesAtomic(shortHeader, QByteArray(10, '\0'));
    EXPECT_FALSE(reader.Open(shortHeader));

    const QString fewer = File("fewer.vqm"); // claims five records, holds two
    FileIO::WriteBytesAtomic(fewer, Le32({5, 5, 20, 0, 0, 0, 0, 0}) + QByteArray(40, '1'));
    EXPECT_FALSE(reader.Open(fewer));

    const QString zeroLength = File("zero.vqm");
    FileIO::WriteBytesAtomic(zeroLength, Le32({5, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(reader.Open(zeroLength));

    // −1 in both counts marks a failed bet run: no records.
    const QString failed = File("failed.vqm");
    FileIO::WriteBytesAtomic(failed, Le32({-1, -1, 20, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(reader.Open(failed));
    EXPECT_EQ(reader.RecordCount(), 0);
    TBetBlock block;
    EXPECT_FALSE(reader.NextBlock(block));

    // A bet of numbers past 60 is a bet, flagged as none of numbers 1..60; the others still decode.
    const QString high = File("high.vqm");
    FileIO::WriteBytesAtomic(high, Le32({3, 3, 8, 0, 0, 0, 0, 0}) + QByteArray("01 02 03" "01 60 99" "61 62 63"));
    ASSERT_TRUE(reader.Open(high));
    ASSERT_TRUE(reader.NextBlock(block));
    ASSERT_EQ(block.count, 3);
    EXPECT_EQ(std::vector<uint8_t>(block.valid, block.valid + 3), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(block.bets[1].len, 0);
}

// Every record read must be a bet of the lottery: one that is none (blank, damaged, out of order,
// fewer numbers than a bet, a number the lottery does not draw) among good ones ends the reading,
// whichever way the records are read, with the file and the record named.
TEST_P(BetFileReadTest, ARecordThatIsNoBetIsNamed)
{
    const TBetRecordLengths qlc = TBetRecordLengths::Of(TBetTextRule{7, 1, 30, 0, 1, 0});
    const TBetRecordLengths twoZones = TBetRecordLengths::Of(TBetTextRule{6, 1, 33, 1, 1, 16});
    const QByteArray a = "01 02 03 04 05 06 07";
    const QByteArray b = "08 09 10 11 12 13 14";
    const QByteArray compound = "01 02 03 04 05 06 07 08 09";
    const struct {
        const char *what;
        QList<QByteArray> records; // padded to the longest
        TBetRecordLengths lengths;
        int faulty;         // the number of the record refused, 0: none
        const char *reason; // the message after "第 N 注"
        bool notDrawn = false; // a bet of numbers the lottery does not draw, not damage
    } cases[] = {
        {"single bets", {a, b, a}, qlc, 0, ""},
        {"a compound bet among single bets", {a, compound, b}, qlc, 0, ""},
        {"every number of the lottery", {a, "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"}, qlc, 0, ""},
        {"blanks before the numbers", {a, " 01 02 03 04 05 06 08"}, qlc, 0, ""},
        {"a blank record among them", {a, b, "", a}, qlc, 3, "：没有号码"},
        {"a record of zero bytes", {a, QByteArray(20, '\0'), b}, qlc, 2, "：没有号码"},
        {"letters", {a, "01 ab 03 04 05 06 07"}, qlc, 2, "“01 ab 03 04 05 06 07”：“ab”不是两位数的号码"},
        {"a free position", {"01 ** 03 04 05 06 07", a}, qlc, 1, "“01 ** 03 04 05 06 07”：“**”不是两位数的号码"},
        {"commas in the places of the blanks", {a, "01,02,03,04,05,06,07"}, qlc, 2, "“01,02,03,04,05,06,07”：“01,02,03,04,05,06,07”不是两位数的号码"},
        {"a blank one place late", {a, "01 020 3 04 05 06 07"}, qlc, 2, "“01 020 3 04 05 06 07”：“020”不是两位数的号码"},
        {"a digit after the last number", {compound, "01 02 03 04 05 06 07 0"}, qlc, 2, "“01 02 03 04 05 06 07 0”：“0”不是两位数的号码"},
        {"numbers out of order", {a, b, "01 02 03 04 05 07 06"}, qlc, 3, "“01 02 03 04 05 07 06”：号码未按从小到大排列或有重复"},
        {"a number twice", {a, "01 02 03 04 05 06 06"}, qlc, 2, "“01 02 03 04 05 06 06”：号码未按从小到大排列或有重复"},
        {"two blanks", {compound, "01 02  03 04 05 06 07"}, qlc, 2, "“01 02  03 04 05 06 07”：号码之间只能有一个空格"},
        {"one-digit numbers", {"1 2 3 4 5 6 7 8 9 10", a}, qlc, 1, "“1 2 3 4 5 6 7 8 9 10”：“1”不是两位数的号码"},
        {"fewer numbers than a bet", {compound, "01 02 03 04 05"}, qlc, 2, "“01 02 03 04 05”：只有 5 个号码，一注需要 7 个"},
        {"a second zone the lottery has not", {"01 02 03 04 05 06 07 + 08", a}, qlc, 1, "“01 02 03 04 05 06 07 + 08”：本彩票没有后区号码"},
        {"a number past the lottery's", {a, "01 02 03 04 05 06 31"}, qlc, 2, "“01 02 03 04 05 06 31”：号码 31 不在 01–30 之间", true},
        {"00", {a, b, "00 02 03 04 05 06 07"}, qlc, 3, "“00 02 03 04 05 06 07”：号码 00 不在 01–30 之间", true},
        {"99", {"01 02 03 04 05 06 99", a}, qlc, 1, "“01 02 03 04 05 06 99”：号码 99 不在 01–30 之间", true},
        {"a compound bet past the lottery's numbers", {a, "24 25 26 27 28 29 30 31"}, qlc, 2, "“24 25 26 27 28 29 30 31”：号码 31 不在 01–30 之间", true},
        {"numbers past 60", {a, "01 02 03 04 05 06 61"}, TBetRecordLengths::Of(TBetTextRule{7, 1, 80, 0, 1, 0}), 0, ""},
        {"bets of two zones, the second after two blanks", {"01 02 03 04 05 06 + 07", "01 02 03 04 05 06  16"}, twoZones, 0, ""},
        {"a compound bet of two zones", {"01 02 03 04 05 06 + 07", "01 02 03 04 05 06 33 + 01 16"}, twoZones, 0, ""},
        {"a bet without its second zone", {"01 02 03 04 05 06 + 07", "01 02 03 04 05 06 07 08"}, twoZones, 2, "“01 02 03 04 05 06 07 08”：缺少后区号码"},
        {"a second number past its zone's", {"01 02 03 04 05 06 + 07", "01 02 03 04 05 06 + 17"}, twoZones, 2, "“01 02 03 04 05 06 + 17”：后区号码 17 不在 01–16 之间", true},
        {"a first number past its zone's", {"01 02 03 04 05 34 + 07", "01 02 03 04 05 06 + 16"}, twoZones, 1, "“01 02 03 04 05 34 + 07”：号码 34 不在 01–33 之间", true},
        {"any lottery: a number, a blank", {"01", "  "}, TBetRecordLengths(), 2, "：没有号码"},
        {"any lottery: 00 and 99", {"00 99", "01"}, TBetRecordLengths(), 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        qsizetype length = 0;
        for (const QByteArray &r : c.records)
            length = std::max(length, r.size());
        QByteArray bytes = Le32({int32_t(c.records.size()), int32_t(c.records.size()), int32_t(length), 0, 0, 0, 0, 0});
        for (const QByteArray &r : c.records)
            bytes += r.leftJustified(length, ' ');
        const QString name = File("records.vqm");
        FileIO::WriteBytesAtomic(name, bytes);
        const QString expected =
            c.faulty == 0 ? QString()
                          : (c.notDrawn ? QStringLiteral("投注文件 %1 中有当前彩票没有的号码：第 %2 注")
                                        : QStringLiteral("投注文件 %1 已损坏：第 %2 注"))
                                    .arg(name)
                                    .arg(c.faulty) +
                                QString::fromUtf8(c.reason);
        EXPECT_EQ(BetFileFault(name, c.lengths), expected);
        // Block by block (one record a block, decoded, raw, or raw and checked as each is decoded)
        // and straight into memory.
        enum TWay { Decoded, Raw, CheckedAsDecoded };
        for (const TWay way : {Decoded, Raw, CheckedAsDecoded}) {
            TBetFileReader reader(1, way == Decoded);
            if (way == CheckedAsDecoded)
                reader.CheckAsDecoded();
            ASSERT_TRUE(reader.Open(name, c.lengths)) << qPrintable(reader.LastError());
            TBetBlock block;
            qint64 read = 0;
            QString error;
            while (error.isEmpty() && reader.NextBlock(block)) {
                TFastBet bet;
                for (int i = 0; i < block.count && error.isEmpty(); ++i)
                    if (block.DecodeBet(i, bet))
                        ++read;
                    else
                        error = block.Fault(i);
            }
            if (way != CheckedAsDecoded) {
                error = reader.LastError();
                EXPECT_EQ(reader.FaultyRecord(), c.faulty) << way;
            }
            EXPECT_EQ(error, expected) << way;
            EXPECT_EQ(read, c.faulty == 0 ? c.records.size() : c.faulty - 1) << way;
        }
        TBetFileReader reader;
        ASSERT_TRUE(reader.Open(name, c.lengths));
        std::vector<char> raw(size_t(c.records.size() * length));
        EXPECT_EQ(reader.ReadRecords(raw.data(), c.records.size()), c.faulty == 0 ? c.records.size() : -1);
        EXPECT_EQ(reader.LastError(), expected);
    }
}

// A reader looks at the blanks of a whole block at once and at what the decoding notes over it:
// one record that is no bet, wherever it lies in a long file and in a block, is still the one
// named, read block by block in every way and straight into memory.
TEST_P(BetFileReadTest, OneRecordThatIsNoBetAmongManyIsNamed)
{
    const TBetRecordLengths qlc = TBetRecordLengths::Of(TBetTextRule{7, 1, 30});
    QList<QByteArray> bets;
    TCombination all(30, 7, 0);
    all.Generate(TCombination::AllSubsets);
    all.ForEach([&](const uint8_t *items, int k) {
        QByteArray text;
        for (int i = 0; i < k; ++i)
            text += (i > 0 ? " " : "") + QByteArray::number(items[i]).rightJustified(2, '0');
        bets.append(text);
        return bets.size() < 100;
    });
    const struct {
        const char *what;
        QByteArray record;
        bool notDrawn;
    } damages[] = {
        {"a comma for a blank", "01 02 03,04 05 06 07", false},
        {"a number the lottery does not draw", "01 02 03 04 05 06 31", true},
        {"numbers out of order", "01 02 03 05 04 06 07", false},
        {"too few numbers", "01 02 03", false},
        {"a digit past the last number", "01 02 03 04 05 0607", false},
    };
    for (const auto &d : damages) {
        for (const int at : {0, 17, 63, 99}) {
            SCOPED_TRACE(std::string(d.what) + " at " + std::to_string(at));
            QByteArray bytes = Le32({100, 100, 20, 0, 0, 0, 0, 0});
            for (int i = 0; i < 100; ++i)
                bytes += (i == at ? d.record : bets[i]).leftJustified(20, ' ');
            const QString name = File("many.vqm");
            FileIO::WriteBytesAtomic(name, bytes);
            const QString expected = QStringLiteral("投注文件 %1 %2：第 %3 注")
                                         .arg(name, d.notDrawn ? QStringLiteral("中有当前彩票没有的号码")
                                                               : QStringLiteral("已损坏"))
                                         .arg(at + 1);
            for (const int blockRecords : {1, 64, 100}) {
                for (const bool decode : {true, false}) {
                    TBetFileReader reader(blockRecords, decode);
                    reader.CheckAsDecoded();
                    ASSERT_TRUE(reader.Open(name, qlc));
                    TBetBlock block;
                    QString error;
                    while (error.isEmpty() && reader.NextBlock(block)) {
                        TFastBet bet;
                        for (int i = 0; i < block.count && error.isEmpty(); ++i)
                            if (!block.DecodeBet(i, bet))
                                error = block.Fault(i);
                    }
                    if (error.isEmpty())
                        error = reader.LastError();
                    EXPECT_TRUE(error.startsWith(expected)) << blockRecords << decode << qPrintable(error);
                }
            }
            TBetFileReader reader;
            ASSERT_TRUE(reader.Open(name, qlc));
            std::vector<char> raw(100 * 20);
            EXPECT_EQ(reader.ReadRecords(raw.data(), 100), -1);
            EXPECT_TRUE(reader.LastError().startsWith(expected)) << qPrintable(reader.LastError());
        }
    }
}

// The check a reader makes as it decodes, record by record and over a block, takes a record
// exactly when the full check of its text does, whatever the record: bets written as the writers
// write them and every kind of damage to them (bytes changed, blanks moved, numbers out of the
// lottery's range), for lotteries of one zone and of two.
TEST_P(BetRecordCheckTest, TakesWhatTheFullCheckTakes)
{
    const TBetTextRule rules[] = {
        {7, 1, 30, 0, 1, 0},   // 七乐彩
        {5, 1, 60, 0, 1, 0},   // every number the quick reading reads
        {3, 0, 9, 0, 0, 0},    // numbers from 00
        {10, 1, 80, 0, 1, 0},  // numbers past the quick reading's
        {6, 1, 33, 1, 1, 16},  // two zones
        TBetTextRule::Shape(0, -1),
    };
    const char bytes[] = {'0', '1', '3', '6', '9', ' ', ' ', ' ', '+', 'a', '\0', ',', '\xb0'};
    std::mt19937 random(125);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    for (const TBetTextRule &rule : rules) {
        SCOPED_TRACE(rule.Pick);
        int taken = 0;
        for (int round = 0; round < 20000; ++round) {
            // Rising numbers around the rule's, as many as a bet or about, then damaged.
            QByteArray text;
            const int count = std::max(1, std::max(rule.Pick, 1) + pick(4) - 1);
            int number = std::max(rule.Min, 0) - pick(2);
            for (int i = 0; i < count; ++i) {
                number += 1 + (pick(6) == 0 ? pick(12) : 0);
                text += (i > 0 ? " " : "") + QByteArray::number(std::clamp(number, 0, 99)).rightJustified(2, '0');
            }
            if (rule.BackPick > 0)
                text += pick(3) == 0 ? "  " + QByteArray::number(1 + pick(18)).rightJustified(2, '0')
                                     : " + " + QByteArray::number(1 + pick(18)).rightJustified(2, '0');
            for (int damage = pick(3); damage > 0; --damage)
                text[pick(int(text.size()))] = bytes[pick(int(sizeof bytes))];
            if (pick(4) == 0)
                text.insert(pick(int(text.size()) + 1), ' ');
            const QByteArray record = text.leftJustified(text.size() + pick(3), ' ');
            const TBetRecordCheck check = TBetRecordCheck::For(QStringLiteral("bets.vqm"), rule, int(record.size()));
            TFastBet bet;
            bool valid = false;
            const bool isBet = check.Decode(record.constData(), int(record.size()), bet, valid);
            EXPECT_EQ(isBet, BetTextFault(record.constData(), record.size(), rule).isEmpty()) << record.constData();
            taken += isBet;
            // A block of the record, alone and three times over, is judged the same way, whether
            // decoded by the reader or by a filter pass, and its records are decoded as the plain
            // decoding decodes them.
            TFastBet plain;
            const bool plainValid = TFastBet::Decode(record.constData(), int(record.size()), plain);
            for (const int copies : {1, 3}) {
                const QByteArray block = record.repeated(copies);
                std::vector<TFastBet> decoded(static_cast<size_t>(copies));
                std::vector<uint8_t> valids(static_cast<size_t>(copies));
                int faulty = -2;
                EXPECT_EQ(check.DecodeBlock(block.constData(), copies, int(record.size()), decoded.data(), valids.data(),
                                            faulty),
                          isBet)
                    << record.constData();
                EXPECT_EQ(faulty, isBet ? -1 : 0) << record.constData();
                // As a filter pass reads it: blanks over the block, then each record's numbers.
                TBetBlock raw;
                raw.count = copies;
                raw.recordLength = int(record.size());
                raw.raw = block.constData();
                raw.check = &check;
                raw.blanksChecked = check.BlanksInPlace(block.constData(), copies);
                for (int i = 0; i < copies; ++i) {
                    TFastBet bet;
                    EXPECT_EQ(raw.DecodeBet(i, bet), isBet) << record.constData();
                }
                if (!isBet)
                    continue;
                for (int i = 0; i < copies; ++i) {
                    const TFastBet &d = decoded[size_t(i)];
                    EXPECT_EQ(bool(valids[size_t(i)]), plainValid);
                    EXPECT_EQ(d.bits, plain.bits) << record.constData();
                    EXPECT_EQ(d.simple, plain.simple) << record.constData();
                    EXPECT_EQ(d.ascending, plain.ascending) << record.constData();
                    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.n), d.len),
                              QByteArray(reinterpret_cast<const char *>(plain.n), plain.len))
                        << record.constData();
                }
            }
        }
        EXPECT_GT(taken, 1000) << "the records hold bets";
    }
}

// A list without bets, in each form the program leaves it (nothing at the name, the empty work file
// of a new session, a cleared file, a failed run's −1), holds no bets; a damaged file holds
// something its readers name, so it is never taken for an empty list. The readers take an empty
// file as one without records.
TEST_F(BetFileTest, WhatHoldsNoBets)
{
    const TBetRecordLengths qlc = TBetRecordLengths::OfZones(7, 30, 0, 0);
    const QByteArray bet = "01 02 03 04 05 06 07";
    const struct {
        const char *what;
        std::optional<QByteArray> bytes; // none: no file
        bool noBets;
    } cases[] = {
        {"no file", std::nullopt, true},
        {"an empty file", QByteArray(), true},
        {"a cleared file", Le32({0, 0, 20, 0, 0, 0, 0, 0}), true},
        {"a failed run", Le32({-1, -1, 20, 0, 0, 0, 0, 0}), true},
        {"one bet", Le32({1, 1, 20, 0, 0, 0, 0, 0}) + bet, false},
        {"a header cut short", Le32({1, 1, 20}), false},
        {"one byte", QByteArray(1, '\0'), false},
        {"counts the size disagrees with", Le32({0, 0, 20, 0, 0, 0, 0, 0}) + bet, false},
        {"a length no bet has", Le32({0, 0, 90, 0, 0, 0, 0, 0}), false},
    };
    for (const auto &c : cases) {
        const QString name = File("bets.vqm");
        QFile::remove(name);
        if (c.bytes)
            FileIO::WriteBytesAtomic(name, *c.bytes);
        EXPECT_EQ(BetFileHoldsNoBets(name, qlc), c.noBets) << c.what;
        if (!c.bytes)
            continue;
        TBetFileReader reader;
        EXPECT_EQ(reader.Open(name, qlc), c.noBets || QLatin1String(c.what) == QLatin1String("one bet")) << c.what;
        if (c.noBets) {
            EXPECT_EQ(reader.RecordCount(), 0) << c.what;
            TBetBlock block;
            EXPECT_FALSE(reader.NextBlock(block)) << c.what;
            EXPECT_TRUE(reader.LastError().isEmpty()) << c.what;
        } else if (reader.LastError().isEmpty()) {
            EXPECT_EQ(reader.RecordCount(), 1) << c.what;
        } else {
            EXPECT_TRUE(reader.LastError().contains(name)) << c.what << ": " << qPrintable(reader.LastError());
        }
    }
}

// The header is checked against the file's size and the lengths a bet can have before anything
// is read: what the writers leave (a failed run's −1, a cleared file that keeps its length, a new
// stream's 4) opens; a length no bet has, counts the size disagrees with, or a count of single
// bets the records cannot stand for is refused with the file named.
TEST_F(BetFileTest, HeaderChecksComeBeforeAnything)
{
    const QByteArray bet = "01 02 03 04 05 06 07";
    const QByteArray every(89, '1');
    const TBetRecordLengths anyLottery;
    const TBetRecordLengths qlc = TBetRecordLengths::OfZones(7, 30, 0, 0);
    EXPECT_EQ(qlc.Min, 20);
    EXPECT_EQ(qlc.Max, 89);
    EXPECT_EQ(qlc.MaxSingles, 2035800); // C(30, 7)
    const struct {
        const char *what;
        QByteArray bytes;
        TBetRecordLengths lengths;
        bool opens;
    } cases[] = {
        {"a failed bet run", Le32({-1, -1, 0, 0, 0, 0, 0, 0}), qlc, true},
        {"a cleared file", Le32({0, 0, 20, 0, 0, 0, 0, 0}), qlc, true},
        {"a new stream", Le32({0, 0, 4, 0, 0, 0, 0, 0}), qlc, true},
        {"one bet", Le32({1, 1, 20, 0, 0, 0, 0, 0}) + bet, qlc, true},
        {"a compound bet of every number counted as one", Le32({1, 1, 89, 0, 0, 0, 0, 0}) + every, qlc, true},
        {"all the bets of a compound bet of every number", Le32({2035800, 1, 89, 1, 0, 0, 0, 0}) + every, qlc, true},
        {"two compound bets and a single one", Le32({37, 3, 89, 2, 0, 0, 0, 0}) + every + every + every, qlc, true},
        {"a compound count that is none of the records", Le32({5, 1, 20, 4, 0, 0, 0, 0}) + bet, qlc, true},
        {"a cleared file that keeps its compound count", Le32({0, 0, 89, 3, 0, 0, 0, 0}), qlc, true},
        {"records counted for no bet", Le32({0, 2, 20, 0, 0, 0, 0, 0}) + bet + bet, qlc, false},
        {"a total of 1 for 4 records", Le32({1, 4, 20, 0, 0, 0, 0, 0}) + bet + bet + bet + bet, qlc, false},
        {"a total below the records, compound ones counted", Le32({3, 4, 20, 1, 0, 0, 0, 0}) + bet + bet + bet + bet, qlc, false},
        {"a compound record counted as one bet", Le32({1, 1, 89, 1, 0, 0, 0, 0}) + every, qlc, false},
        {"compound records counted for one bet more in all", Le32({3, 2, 89, 2, 0, 0, 0, 0}) + every + every, qlc, false},
        {"a negative compound count", Le32({2, 2, 20, -1, 0, 0, 0, 0}) + bet + bet, qlc, false},
        {"records of 8 for any lottery", Le32({1, 1, 8, 0, 0, 0, 0, 0}) + QByteArray("01 02 03"), anyLottery, true},
        {"a huge length, no records", Le32({0, 0, 0x7ffffff0, 0, 0, 0, 0, 0}), anyLottery, false},
        {"a huge length", Le32({1, 1, 0x7ffffff0, 0, 0, 0, 0, 0}) + bet, anyLottery, false},
        {"a negative length", Le32({0, 0, -20, 0, 0, 0, 0, 0}), anyLottery, false},
        {"records of length 0", Le32({3, 3, 0, 0, 0, 0, 0, 0}), anyLottery, false},
        {"more records than bytes", Le32({0x7fffffff, 0x7fffffff, 20, 0, 0, 0, 0, 0}) + bet, anyLottery, false},
        {"more bytes than records", Le32({1, 1, 20, 0, 0, 0, 0, 0}) + bet + bet, anyLottery, false},
        {"bytes after no records", Le32({-1, -1, 20, 0, 0, 0, 0, 0}) + bet, anyLottery, false},
        {"records shorter than a bet", Le32({1, 1, 8, 0, 0, 0, 0, 0}) + QByteArray("01 02 03"), qlc, false},
        {"records longer than every number", Le32({1, 1, 90, 0, 0, 0, 0, 0}) + QByteArray(90, '1'), qlc, false},
        {"a total of −1", Le32({-1, 1, 20, 0, 0, 0, 0, 0}) + bet, anyLottery, false},
        {"a total of −1 without records", Le32({-1, 0, 20, 0, 0, 0, 0, 0}), anyLottery, false},
        {"a total without records", Le32({5, 0, 20, 0, 0, 0, 0, 0}), anyLottery, false},
        {"a total of 2³¹−1 of single bets", Le32({0x7fffffff, 2, 20, 0, 0, 0, 0, 0}) + bet + bet, anyLottery, false},
        {"more bets than single records", Le32({3, 2, 20, 0, 0, 0, 0, 0}) + bet + bet, anyLottery, false},
        {"a total of 2³¹−1 of one compound bet", Le32({0x7fffffff, 1, 89, 1, 0, 0, 0, 0}) + every, qlc, false},
        {"more bets than a compound bet of every number", Le32({2035801, 1, 89, 1, 0, 0, 0, 0}) + every, qlc, false},
        {"a total of 2³¹−1 counted for no compound", Le32({0x7fffffff, 1, 89, -1, 0, 0, 0, 0}) + every, qlc, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = File("case.vqm");
        FileIO::WriteBytesAtomic(name, c.bytes);
        TBetFileReader reader;
        EXPECT_EQ(reader.Open(name, c.lengths), c.opens);
        if (!c.opens) {
            EXPECT_TRUE(reader.LastError().contains(name)) << qPrintable(reader.LastError());
            EXPECT_EQ(reader.RecordCount(), 0);
        }
    }
}

// A writer never writes what the reader would refuse: a record no bet can fill is refused at Open.
TEST_F(BetFileTest, WriterRefusesALengthNoBetHas)
{
    const QString name = File("long.vqm");
    for (const int length : {-1, TBetRecordLengths().Max + 1}) {
        TBetFileWriter writer(name, length);
        EXPECT_FALSE(writer.Open()) << length;
        EXPECT_FALSE(writer.LastError().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(name));
}

// A bet file that does not fit under the size limit is not put in place, and the message says why.
TEST_F(BetFileTest, AWriteOverTheSizeLimitSaysWhy)
{
    const QString name = File("big.vqm");
    FileIO::WriteBytesAtomic(name, Le32({1, 1, 20, 0, 0, 0, 0, 0}) + "01 02 03 04 05 06 07");
    const QByteArray before = FileIO::ReadBytes(name);
    QString message;
    EXPECT_EQ(RunWithFileSizeLimit(
                  4096,
                  [&] {
                      TBetFileWriter writer(name, 20);
                      if (!writer.Open())
                          throw FileIO::EFileError(writer.LastError());
                      for (int i = 0; i < 1000; ++i)
                          writer.AppendRecord("01 02 03 04 05 06 07");
                      if (!writer.Commit())
                          throw FileIO::EFileError(writer.LastError());
                  },
                  true, &message),
              TChildEnd::RaisedFileError);
    EXPECT_TRUE(message.contains(name)) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("文件超过系统允许的大小"))) << qPrintable(message);
    EXPECT_EQ(FileIO::ReadBytes(name), before);
}

} // namespace
