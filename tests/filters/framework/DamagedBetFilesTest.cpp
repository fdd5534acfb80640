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
    TBetFileHeader h;
    h.TotalCount = total;
    h.RecordCount = records;
    h.RecordLength = length;
    return h.Encode();
}

// The message of the EFileError Read raises; empty when it raises none.
QString RaisedBy(const std::function<void()> &read)
{
    try {
        read();
    } catch (const FileIO::EFileError &e) {
        return e.Message();
    }
    return QString();
}

// A damaged header is refused wherever a bet file is read, before anything is allocated or
// written: the message names the file, and the file (and the removed-bets file beside it) stay
// as they were.
TEST(DamagedBetFilesTest, EveryReaderRefusesAHeaderThatDoesNotDescribeTheFile)
{
    const QByteArray bet = "01 02 03 04 05 06 07";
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
    };
    // 七乐彩: seven numbers of 01–30, so a record is 20 (a single bet) to 89 bytes (every number).
    const TLotteryInfo lottery = QlcLottery();
    TFilterContext context;
    context.Lottery = lottery;
    TFilterFactory set;
    set.Add(std::make_unique<TNumberLineFilter>());
    set.Items(0)->Condition = QStringLiteral("D|01");
    ASSERT_TRUE(set.PrepareAll(context));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("~CurTZ.vqm"));
    const QString removed = dir.filePath(QStringLiteral("~FltTZ.vqm"));
    const QString scratch = dir.filePath(QStringLiteral("~TempTZ.vqm"));
    // Files a reader would write beside them.
    const QString text = dir.filePath(QStringLiteral("bets.txt"));
    TSession session;
    session.Lottery = lottery;
    session.WorkFiles[wfCurTZ] = file;
    const TBetRecordLengths lengths = TBetRecordLengths::Of(lottery);
    // Each reader's message; empty when it took the file.
    const struct {
        const char *reader;
        std::function<QString()> read;
    } readers[] = {
        {"load check", [&] { return RaisedBy([&] { TBetTextFile::CheckBetFile(file, TBetTextRule::Of(lottery)); }); }},
        {"filter pass",
         [&] {
             TFilterPassResult result;
             return FilterBetFile(set, file, file, removed, result) ? QString() : result.Error;
         }},
        {"batch filtering",
         [&] {
             const TBatchRunResult result = RunPlanBatch({}, TBatchRange{}, context, {file, file, removed}, nullptr);
             return result.End == TBatchRunEnd::Done ? QString() : result.Message;
         }},
        {"expansion", [&] { return RaisedBy([&] { TVqmResult::ExpandFileInPlace(file, lottery); }); }},
        {"expansion before filtering", [&] { return RaisedBy([&] { FilterSourceFile(file, scratch, true, lottery); }); }},
        {"validation",
         [&] {
             TValidateBets bets;
             bets.SetBetFile(file, TBetRecordLengths::Of(lottery));
             QString error;
             return bets.Open(error) ? QString() : error;
         }},
        {"recovery",
         [&] {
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
             return ReadBetSets(file, 7, lengths, sets, error) ? QString() : error;
         }},
        {"match selection", [&] { return SelectByNeighbourCount(file, 7, lengths, 6, 0, 48).Error; }},
        {"number usage", [&] { return RaisedBy([&] { TVqmResult::NumberUsage(file, lottery); }); }},
        {"prize query",
         [&] {
             return RaisedBy(
                 [&] { TShotQuery::Scan(file, QStringLiteral("01 02 03 04 05 06 07 + 08"), {}, 7, lengths, nullptr); });
         }},
        {"distribution",
         [&] {
             return RaisedBy([&] {
                 CountDistribution(file, lengths, TVqmFunc::MetricIdByName(QStringLiteral("号码和值")),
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
             if (!list.Load(removed, error, lengths))
                 return QStringLiteral("the removed bets were not loaded: ") + error;
             list.SetChecked(0, true);
             return PutBackChecked(list, file, 7, lengths).Error;
         }},
        {"positional plan",
         [&] {
             TVqmChip chip(session, nullptr);
             chip.OutputFile = file;
             chip.BetType = 1;
             chip.PosCode = QStringLiteral("01 02,02 03 04,03 04 05,04 05 06,05 06 07,06 07 08,07 08 09");
             return chip.PostProcess(1) < 0 ? chip.ErrorText : QString();
         }},
        {"save as bet file",
         [&] {
             QString error;
             const QString copy = dir.filePath(QStringLiteral("bets.vqm"));
             return TVqmResult::SaveResultAs(copy, file, 2, lottery, nullptr, &error) ? QString() : error;
         }},
    };
    const QByteArray removedBefore = Header(1, 1, 20) + bet;
    for (const auto &f : files) {
        for (const auto &r : readers) {
            SCOPED_TRACE(std::string(f.what) + " / " + r.reader);
            FileIO::WriteBytesAtomic(file, f.bytes);
            FileIO::WriteBytesAtomic(removed, removedBefore);
            const QString message = r.read();
            EXPECT_TRUE(message.contains(file)) << qPrintable(message);
            EXPECT_EQ(FileIO::ReadBytes(file), f.bytes);
            EXPECT_EQ(FileIO::ReadBytes(removed), removedBefore);
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "nothing left over";
}

} // namespace
