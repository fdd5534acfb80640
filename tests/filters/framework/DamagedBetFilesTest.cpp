/*
 * Checks that every routine that reads a 七乐彩 bet file refuses a damaged one, and that the refusal
 * names the file, changes nothing on disk and leaves no extra files. The fixture prepares a
 * one-filter set and a session whose current-bets work file is the temporary bet file. Readers()
 * turns each reader into a named call that returns its error text, or an empty string when the
 * reader accepted the file. Each test writes damaged bytes (and a good removed-bets file) before
 * every reader, runs it, then compares the message and both files' bytes. The last test covers the
 * expansion before filtering, whose errors must name the current file and not its scratch copy.
 */
#include "BatchFltRun.h"
#include "BetFile.h"
#include "BetTextFile.h"
#include "ChipStream.h"
#include "FileIO.h"
#include "FilterPass.h"
#include "FltValidate.h"
#include "MatchCount.h"
#include "QlcLottery.h"
#include "RemovedBets.h"
#include "ResultDistribution.h"
#include "ResultStat.h"
#include "Session.h"
#include "ShotQuery.h"
#include "ShrinkBetFile.h"
#include "TestFilters.h"
#include "TestSupport.h"
#include "VqmChip.h"
#include "VqmFunc.h"
#include "VqmResult.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Header fields as little-endian bytes.
QByteArray Header(int32_t total, int32_t records, int32_t length)
{
    // Fields not set here keep whatever TBetFileHeader gives them by default, so a header built
    // here carries no compound count.
    TBetFileHeader h;
    h.TotalCount = total;
    h.RecordCount = records;
    h.RecordLength = length;
    return h.Encode();
}

// The message of the EFileError Read raises; empty when it raises none.
QString RaisedBy(const std::function<void()> &read)
{
    // Only FileIO::EFileError is caught; any other exception leaves the lambda and gtest reports
    // it as a failure of the test.
    try {
        read();
    } catch (const FileIO::EFileError &e) {
        return e.Message();
    }
    // An empty result means the reader accepted the file, and the tests then fail, because an
    // empty message never contains the file's path.
    return QString();
}

// A bet file of 七乐彩 in every place a reader may find it, with the removed-bets file beside it,
// and every reader of bet files.
class DamagedBetFilesTest : public ::testing::Test
{
protected:
    // The label feeds SCOPED_TRACE; read returns the reader's error message, empty when it took
    // the file.
    struct TReader
    {
        const char *reader;
        std::function<QString()> read;
    };

    // Every reader needs the same prepared state: a filter set that is ready for the filter pass
    // and batch run, and a session whose current work file is the damaged file, for the readers
    // that take a session.
    void SetUp() override
    {
        context.Lottery = lottery;
        set.Add(std::make_unique<TNumberLineFilter>());
        set.Items(0)->Condition = QStringLiteral("D|01");
        // ASSERT_TRUE in SetUp ends the test before any reader runs if the filter set cannot be
        // prepared.
        ASSERT_TRUE(set.PrepareAll(context));
        session.Lottery = lottery;
        session.WorkFiles[wfCurTZ] = file;
    }

    // Every reader of bet files over File; the bet stream and the lists only open it.
    std::vector<TReader> Readers()
    {
        // Each reader's message; empty when it took the file.
        return {
            {"load check", [&] { return RaisedBy([&] { TBetTextFile::CheckBetFile(file, TBetTextRule::Of(lottery)); }); }},
            {"filter pass",
             [&] {
                 // The file is both source and kept output here, so a pass that accepted the
                 // damaged file would rewrite it; the tests require its bytes to stay the same.
                 TFilterPassResult result;
                 return FilterBetFile(set, file, file, removed, result) ? QString() : result.Error;
             }},
            {"batch filtering",
             [&] {
                 // An empty plan over a default range; only an end of Done counts as accepting the
                 // file.
                 const TBatchRunResult result = RunPlanBatch({}, TBatchRange{}, context, {file, file, removed}, nullptr);
                 return result.End == TBatchRunEnd::Done ? QString() : result.Message;
             }},
            {"expansion", [&] { return RaisedBy([&] { TVqmResult::ExpandFileInPlace(file, lottery); }); }},
            {"expansion before filtering", [&] { return RaisedBy([&] { FilterSourceFile(file, scratch, true, lottery); }); }},
            {"validation",
             [&] {
                 // Open alone checks the header; RecordReaders adds a variant that steps through
                 // every record.
                 TValidateBets bets;
                 bets.SetBetFile(file, TBetRecordLengths::Of(lottery));
                 QString error;
                 return bets.Open(error) ? QString() : error;
             }},
            {"recovery",
             [&] {
                 // The removed-bets list is loaded from the current file here, so its header
                 // checks apply to a bet file of the lottery.
                 TRemovedBetList list;
                 QString error;
                 return list.Load(file, error, TBetRecordLengths::Of(lottery)) ? QString() : error;
             }},
            {"shrink", [&] { return RaisedBy([&] { ShrinkBetFile(file, 1, lottery); }); }},
            {"text export",
             [&] {
                 return RaisedBy(
                     [&] { TVqmResult::WriteResultText(session, text, file, 3, 1, 5, 3, QStringLiteral("-"), QString()); });
             }},
            {"spreadsheet export",
             [&] {
                 QStringList compounds;
                 QStringList singles;
                 return RaisedBy([&] { TVqmResult::CountRecords(file, compounds, 20, singles, lottery); });
             }},
            {"save as text",
             [&] {
                 QString error;
                 return TVqmResult::SaveResultAs(text, file, 1, lottery, nullptr, &error) ? QString() : error;
             }},
            {"bet stream", [&] { return RaisedBy([&] { TVqmChipStream stream(file, lottery); }); }},
            {"counts",
             [&] {
                 int total = 0;
                 int pages = 0;
                 QString error;
                 return TChipResult::ReadCounts(file, lottery, total, pages, error) ? QString() : error;
             }},
            {"result page",
             [&] {
                 QStringList lines;
                 return RaisedBy([&] { TChipResult::ReadPage(lines, file, 1, lottery); });
             }},
            {"sort", [&] { return RaisedBy([&] { TChipResult::SortResultFile(session); }); }},
            {"match counts",
             [&] {
                 std::vector<uint64_t> sets;
                 QString error;
                 return ReadBetSets({file, lengths}, sets, error) ? QString() : error;
             }},
            {"match selection", [&] { return SelectByNeighbourCount({file, lengths}, 6, 0, 48).Error; }},
            {"number usage", [&] { return RaisedBy([&] { TVqmResult::NumberUsage(file, lottery); }); }},
            {"prize query",
             [&] {
                 return RaisedBy(
                     [&] { TShotQuery::Scan(file, QStringLiteral("01 02 03 04 05 06 07 + 08"), {}, 7, lengths, nullptr); });
             }},
            {"distribution",
             [&] {
                 return RaisedBy([&] {
                     CountDistribution({file, lengths}, TVqmFunc::MetricIdByName(QStringLiteral("号码和值")),
                                       ParsePosMask(u"YYYYYYY"), TVqmFunc::KindMasksFor(16));
                 });
             }},
            {"number and combination counts",
             [&] {
                 TResultLines lines;
                 return lines.OpenBetFile(file, lengths) ? QString() : lines.Error();
             }},
            {"putting removed bets back",
             [&] {
                 TRemovedBetList list;
                 QString error;
                 // The prefix separates a failure on the removed-bets file, which the tests keep
                 // well formed, from a refusal of the current file.
                 if (!list.Load(removed, error, lengths))
                     return QStringLiteral("the removed bets were not loaded: ") + error;
                 // Checking the first removed bet gives the put-back something to write into the
                 // current file, which the damaged file must stop.
                 list.SetChecked(0, true);
                 return PutBackChecked(list, file, 7, lengths).Error;
             }},
            {"positional plan",
             [&] {
                 // The plan writes into the damaged file as its output; PostProcess reports
                 // failure with a negative result and leaves the reason in ErrorText.
                 TVqmChip chip(session, nullptr);
                 chip.OutputFile = file;
                 chip.BetType = 1;
                 chip.PosCode = QStringLiteral("01 02,02 03 04,03 04 05,04 05 06,05 06 07,06 07 08,07 08 09");
                 return chip.PostProcess(1) < 0 ? chip.ErrorText : QString();
             }},
            {"save as bet file",
             [&] {
                 QString error;
                 // The copy lies in the temporary folder, so the final count of two files also
                 // checks that a refused save leaves no partial copy.
                 const QString copy = dir.filePath(QStringLiteral("bets.vqm"));
                 return TVqmResult::SaveResultAs(copy, file, 2, lottery, nullptr, &error) ? QString() : error;
             }},
        };
    }

    // The readers that read every record: Readers(), the stream and the lists read to the end.
    std::vector<TReader> RecordReaders()
    {
        // The four readers removed below only open the file or read its counts, which is enough
        // for a damaged header but not for one damaged record among good ones; each is replaced by
        // a variant that goes to the last record.
        std::vector<TReader> readers = Readers();
        std::erase_if(readers, [](const TReader &r) {
            return QLatin1String(r.reader) == QLatin1String("bet stream") ||
                   QLatin1String(r.reader) == QLatin1String("validation") ||
                   QLatin1String(r.reader) == QLatin1String("number and combination counts") ||
                   QLatin1String(r.reader) == QLatin1String("counts");
        });
        readers.push_back({"bet stream, as the printing library's text", [&] {
                               return RaisedBy([&] { TVqmChipStream(file, lottery).ToText(); });
                           }});
        readers.push_back({"bet stream, deleting every bet", [&] {
                               return RaisedBy([&] {
                                   TVqmChipStream stream(file, lottery);
                                   // Deleting from 0 to RecordCount() - 1 touches every bet, so
                                   // the stream has to read each one; a stream that went through
                                   // would change the file, which the tests forbid.
                                   stream.DeleteRange(0, stream.RecordCount() - 1);
                               });
                           }});
        readers.push_back({"validation, every bet", [&] {
                               TValidateBets bets;
                               bets.SetBetFile(file, lengths);
                               QString error;
                               TValidateBet bet;
                               // Next stops on the end of the file or on an error; error stays
                               // empty only when every bet was read without complaint.
                               if (bets.Open(error))
                                   while (bets.Next(bet, error)) {
                                   }
                               return error;
                           }});
        readers.push_back({"number counts, every line", [&] {
                               TResultLines lines;
                               if (!lines.OpenBetFile(file, lengths))
                                   return lines.Error();
                               return RaisedBy([&] { CountLineNumbers(lines, 1, lines.Count(), 7); });
                           }});
        return readers;
    }

    // 七乐彩: seven numbers of 01–30, so a record is 20 (a single bet) to 89 bytes (every number).
    const TLotteryInfo lottery = QlcLottery();
    // lottery is declared before lengths, so it is already built when lengths is derived from it;
    // reordering these members would read an unbuilt lottery.
    const TBetRecordLengths lengths = TBetRecordLengths::Of(lottery);
    TFilterContext context;
    TFilterFactory set;
    // Each test gets its own fixture and so a fresh folder, which is removed with the fixture; the
    // file paths below depend on dir being declared first.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("~CurTZ.vqm"));
    const QString removed = dir.filePath(QStringLiteral("~FltTZ.vqm"));
    const QString scratch = dir.filePath(QStringLiteral("~TempTZ.vqm"));
    // Files a reader would write beside them.
    const QString text = dir.filePath(QStringLiteral("bets.txt"));
    TSession session;
};

// A damaged header is refused wherever a bet file is read, before anything is allocated or
// written: the message names the file, and the file (and the removed-bets file beside it) stay
// as they were. A header cut short is damage, never a file without bets.
TEST_F(DamagedBetFilesTest, EveryReaderRefusesAHeaderThatDoesNotDescribeTheFile)
{
    // A single bet of seven numbers is 20 bytes, the record length of a single bet, so whole below
    // is a well-formed file of two bets.
    const QByteArray bet = "01 02 03 04 05 06 07";
    const QByteArray whole = Header(2, 2, 20) + bet + bet;
    // Each case breaks one rule of the header: record lengths out of range, record and total
    // counts that disagree with the bytes present, four bytes from offset 12 overwritten with a
    // little-endian 1, or a header cut to 1, 7 or 31 bytes.
    const struct {
        const char *what;
        QByteArray bytes;
    } files[] = {
        {"a huge record length and no records", Header(0, 0, 0x7ffffff0)},
        {"a huge record length", Header(1, 1, 0x7ffffff0) + bet},
        {"records of length 0", Header(5, 5, 0)},
        {"a negative record length", Header(0, 0, -20)},
        {"more records than the file holds", Header(5, 5, 20) + bet + bet},
        {"more bytes than the records counted", Header(1, 1, 20) + bet + bet},
        {"records shorter than a bet of the lottery", Header(2, 2, 8) + QByteArray("01 02 0304 05 06")},
        {"records of one byte", Header(2, 2, 1) + QByteArray("12")},
        {"records longer than a bet of every number", Header(1, 1, 120) + bet.leftJustified(120, ' ')},
        {"records of 500 bytes", Header(1, 1, 500) + bet.leftJustified(500, ' ')},
        {"a total of −1", Header(-1, 2, 20) + bet + bet},
        {"a total of 2³¹−1", Header(0x7fffffff, 2, 20) + bet + bet},
        {"a total of 1 for 4 records", Header(1, 4, 20) + bet + bet + bet + bet},
        {"a compound count with a total of one a record", whole.left(12) + QByteArray("\x01\0\0\0", 4) + whole.mid(16)},
        {"a header of one byte", whole.left(1)},
        {"a header of seven bytes", whole.left(7)},
        {"a header of 31 bytes", whole.left(31)},
    };
    // A well-formed one-bet removed file, rewritten before each reader and compared afterwards,
    // shows that no reader touches it on refusal.
    const QByteArray removedBefore = Header(1, 1, 20) + bet;
    for (const auto &f : files) {
        for (const auto &r : Readers()) {
            SCOPED_TRACE(std::string(f.what) + " / " + r.reader);
            // Both files are rewritten before each reader, so one reader's effect cannot hide or
            // cause another's result.
            FileIO::WriteBytesAtomic(file, f.bytes);
            FileIO::WriteBytesAtomic(removed, removedBefore);
            const QString message = r.read();
            // The message has to carry the file's full path, not just a description of the damage.
            EXPECT_TRUE(message.contains(file)) << qPrintable(message);
            EXPECT_EQ(FileIO::ReadBytes(file), f.bytes);
            EXPECT_EQ(FileIO::ReadBytes(removed), removedBefore);
        }
    }
    // Only the bet file and the removed-bets file may remain; QDir::Hidden is included so that
    // hidden temporaries are counted too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "nothing left over";
}

// A record that is no bet of the lottery among good ones (blank, damaged bytes, a free position,
// out of order, fewer numbers than a bet, a number the lottery does not draw) is refused by every
// reader that reads it: the message names the file and the record, never a copy of it, and no bet
// is dropped, no file written.
TEST_F(DamagedBetFilesTest, EveryReaderRefusesARecordThatIsNoBetNamingIt)
{
    const QByteArray a = "01 02 03 04 05 06 07";
    const QByteArray b = "02 03 04 05 06 07 08";
    const QByteArray compound = "01 02 03 04 05 06 07 08";
    const struct {
        const char *what;
        QList<QByteArray> records; // padded to the longest
        int faulty;                // its number from 1
    } files[] = {
        {"a blank record", {a, b, "", a}, 3},
        {"a blank first record", {"", a, b}, 1},
        {"a record of zero bytes", {a, QByteArray(20, '\0'), b}, 2},
        {"a blank record after a compound one", {compound, a, b, ""}, 4},
        {"bytes of no number", {a, b, a, "\xff\xfe\x01 02 03 04 05 06 07"}, 4},
        {"a free position", {a, "01 02 ** 04 05 06 07"}, 2},
        {"numbers out of order", {a, b, "07 06 05 04 03 02 01"}, 3},
        {"a number twice", {compound, "01 02 03 04 05 05 06", a}, 2},
        {"fewer numbers than a bet", {compound, a, "01 02 03 04 05"}, 3},
        {"a number past the lottery's", {a, b, "01 02 03 04 05 06 31"}, 3},
        {"00", {a, "00 01 02 03 04 05 06"}, 2},
        {"99", {"01 02 03 04 05 06 99", a}, 1},
        {"a compound bet past the lottery's numbers", {a, compound, "24 25 26 27 28 29 30 31"}, 3},
    };
    for (const auto &f : files) {
        // Records are padded with spaces to the longest, so the header's length fits every record;
        // for {a, b, "", a} the length is 20, the blank record becomes 20 spaces and the header
        // reads 4, 4, 20, while a compound record of 23 bytes raises the length to 23 for all.
        qsizetype length = 0;
        for (const QByteArray &r : f.records)
            length = std::max(length, r.size());
        QByteArray bytes = Header(int32_t(f.records.size()), int32_t(f.records.size()), int32_t(length));
        for (const QByteArray &r : f.records)
            bytes += r.leftJustified(length, ' ');
        // Of the same record length, so that its bets can go back.
        const QByteArray removedBefore = Header(1, 1, int32_t(length)) + a.leftJustified(length, ' ');
        for (const auto &r : RecordReaders()) {
            SCOPED_TRACE(std::string(f.what) + " / " + r.reader);
            FileIO::WriteBytesAtomic(file, bytes);
            FileIO::WriteBytesAtomic(removed, removedBefore);
            const QString message = r.read();
            // The record is named by its number from 1, in the same text format the readers use,
            // so for {a, b, "", a} the message has to name record 3.
            EXPECT_TRUE(message.contains(file) && message.contains(QStringLiteral("第 %1 注").arg(f.faulty)))
                << qPrintable(message);
            // A reader that works on a copy must still report the current file, never the scratch
            // path.
            EXPECT_FALSE(message.contains(scratch)) << qPrintable(message);
            EXPECT_EQ(FileIO::ReadBytes(file), bytes);
            EXPECT_EQ(FileIO::ReadBytes(removed), removedBefore);
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "nothing left over";
}

// The expansion before a filter run works on a copy of the current bets, but what goes wrong with
// them (more bets than a bet file counts once expanded, a file too large for the system) is named
// by the current file, never by the copy; the current file stays as it was.
TEST_F(DamagedBetFilesTest, TheExpansionBeforeFilteringNamesTheCurrentFile)
{
    // One record of all 30 numbers is 89 bytes; the twelve-number record is 35 bytes.
    const QByteArray all30 = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30";
    const QByteArray twelve = "01 02 03 04 05 06 07 08 09 10 11 12";
    // Each record is a compound bet, and the header counts them as compound; the total is simply
    // twice the record count.
    const auto compounds = [](const QByteArray &record, int32_t records) {
        TBetFileHeader h;
        h.TotalCount = 2 * records;
        h.RecordCount = records;
        h.RecordLength = int32_t(record.size());
        h.CompoundCount = records;
        return h.Encode() + record.repeated(records);
    };
    // C(30, 7) = 2 035 800, so 1 055 such records expand to 2 147 769 000 bets, 285 353 past 2³¹ −
    // 1, while 1 054 would give 2 145 733 200; twelve numbers give C(12, 7) = 792 bets of 20
    // bytes, 15 840 bytes, well past the 4 096-byte limit.
    const struct {
        const char *what;
        QByteArray bytes;
        qint64 sizeLimit; // 0: none
        const char *reason;
    } files[] = {
        // 1 055 × C(30, 7) = 2 147 769 000 single bets.
        {"more bets than a bet file counts", compounds(all30, 1055), 0, "展开后的投注数量 2147769000 注超过投注文件的上限"},
        {"a file past the system's size limit", compounds(twelve, 1), 4096, "文件超过系统允许的大小"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.what);
        FileIO::WriteBytesAtomic(file, f.bytes);
        const auto expand = [&] { FilterSourceFile(file, scratch, true, lottery); };
        QString message;
        // Under a size limit the expansion runs through RunWithFileSizeLimit, which is expected to
        // report that it ended by raising a file error and to hand back that error's message.
        if (f.sizeLimit > 0)
            EXPECT_EQ(RunWithFileSizeLimit(f.sizeLimit, expand, true, &message), TChildEnd::RaisedFileError);
        else
            message = RaisedBy(expand);
        EXPECT_TRUE(message.contains(file) && message.contains(QString::fromUtf8(f.reason))) << qPrintable(message);
        EXPECT_FALSE(message.contains(scratch)) << qPrintable(message);
        // The expansion wrote only to the scratch copy, so the current file must keep its bytes
        // even after the failure.
        EXPECT_EQ(FileIO::ReadBytes(file), f.bytes);
    }
}

} // namespace
