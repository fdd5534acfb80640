#include "BetFile.h"
#include "BetFileRecords.h"
#include "BetTextFile.h"
#include "DllFilter.h"
#include "Combination.h"
#include "FileIO.h"
#include "FilterContext.h"
#include "FilterRun.h"
#include "Progress.h"
#include "QlcLottery.h"
#include "Session.h"
#include "SingleBets.h"
#include "TestFilters.h"
#include "TestPlugins.h"
#include "TestSupport.h"
#include "unt_IniFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>

namespace {

// A progress report that keeps the positions it was given and cancels at one of them.
class TRecordingProgress : public THeadlessProgress
{
public:
    void SetPosition(int position, bool autoHide = false) override
    {
        THeadlessProgress::SetPosition(position, autoHide);
        positions << position;
        if (position == cancelAt)
            Cancel();
    }
    QList<int> positions;
    int cancelAt = -1;
};

class FilterRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_session.Lottery = QlcLottery();
        m_session.ShowLottery(m_session.Lottery);
        m_context.Lottery = m_session.Lottery;
        m_context.BigCodeMin = m_session.BigCodeMin;
        m_session.WorkFiles[wfCurTZ] = m_dir.filePath(QStringLiteral("~CurTZ.vqm"));
        m_session.WorkFiles[wfFltTZ] = m_dir.filePath(QStringLiteral("~FltTZ.vqm"));
        m_session.WorkFiles[wfTempTZ] = m_dir.filePath(QStringLiteral("~TempTZ.vqm"));
        m_ini = std::make_unique<TExtIniFile>(m_dir.filePath(QStringLiteral("vqm.ini")));
    }
    TFilterRunResult Run(const QString &countBefore, IProgress *progress, QString &message)
    {
        return FilterCurrentBets(m_set, m_context, m_session, *m_ini, countBefore, progress, message);
    }

    // The first Count bets of 7 from N, with marks in the reserved header fields.
    void WriteBets(int n, int count = -1)
    {
        TBetFileWriter writer(m_session.WorkFiles[wfCurTZ], 20);
        TBetFileHeader header;
        header.Reserved = {7, 0, 0, 9};
        writer.SetHeaderTemplate(header);
        ASSERT_TRUE(writer.Open());
        TCombination all(n, 7, 0);
        all.Generate(TCombination::AllSubsets);
        int written = 0;
        all.ForEach([&](const uint8_t *items, int k) { return (count < 0 || written++ < count) && writer.AppendBet(items, k); });
        ASSERT_TRUE(writer.Commit());
    }
    void WriteRemovedFile() { FileIO::WriteBytesAtomic(m_session.WorkFiles[wfFltTZ], QByteArray("an earlier removed file")); }
    TNumberLineFilter *AddLineFilter(const QString &condition)
    {
        auto *f = static_cast<TNumberLineFilter *>(m_set.Add(std::make_unique<TNumberLineFilter>()));
        f->Condition = condition;
        return f;
    }
    static TBetFileHeader HeaderOf(const QString &file)
    {
        return TBetFileHeader::Decode(FileIO::ReadBytes(file).left(kBetFileHeaderSize).constData());
    }
    static qint64 SizeOf(const QString &file) { return QFileInfo(file).size(); }

    QTemporaryDir m_dir;
    ScopedMessageBoxes m_boxes;
    TFilterFactory m_set;
    TSession m_session;
    TFilterContext m_context;
    std::unique_ptr<TExtIniFile> m_ini;
};

TEST_F(FilterRunTest, KeptAndRemovedBetsWithTheirCountsAndTheSummary)
{
    const QString kept = QStringLiteral("\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n投注结果是否中奖将取决于你的过滤条件！");
    const QString none =
        QStringLiteral("\r\n\r\n特别提醒：请检查您的过滤条件设置是否正确！\r\n原因分析：您可以使用过滤校验功能对过滤条件进行检验！");
    struct Case {
        const char *condition;
        int kept, removed;
        QString tail;
    } cases[] = {
        {"D|01", 792, 924, kept},  // C(12,7) bets of 7 from 13 lack 01
        {"K|99", 0, 1716, none},   // every bet rejected: the current file is a bare header
        {"D|99", 1716, 0, kept},   // every bet kept: the removed file is a bare header
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        WriteBets(13);
        WriteRemovedFile();
        m_set.Clear();
        AddLineFilter(QString::fromLatin1(c.condition));
        QString message;
        EXPECT_EQ(Run(QStringLiteral("1716"), nullptr, message), TFilterRunResult::Done);
        EXPECT_EQ(message, QStringLiteral("过滤前为：1716 注。\r\n过滤后为：%1 注。").arg(c.kept) + c.tail);
        EXPECT_EQ(m_session.LastFilterKept, c.kept);
        for (auto [file, count] : {std::pair{m_session.WorkFiles[wfCurTZ], c.kept}, std::pair{m_session.WorkFiles[wfFltTZ], c.removed}}) {
            const TBetFileHeader h = HeaderOf(file);
            EXPECT_EQ(h.TotalCount, count);
            EXPECT_EQ(h.RecordCount, count);
            EXPECT_EQ(h.RecordLength, 20);
            EXPECT_EQ(h.Reserved, (std::array<int32_t, 4>{7, 0, 0, 9})); // carried over
            EXPECT_EQ(SizeOf(file), kBetFileHeaderSize + qint64(count) * 20);
        }
    }
    // The count before is the window's text, whatever the file says.
    WriteBets(13);
    m_set.Clear();
    AddLineFilter(QStringLiteral("D|99"));
    QString message;
    Run(QStringLiteral("5"), nullptr, message);
    EXPECT_TRUE(message.startsWith(QStringLiteral("过滤前为：5 注。\r\n过滤后为：1716 注。")));
}

TEST_F(FilterRunTest, ProgressEvery500AndACancelLeavesBothFilesAsTheyWere)
{
    AddLineFilter(QStringLiteral("D|01"));
    WriteBets(13, 1234);
    WriteRemovedFile();
    const QByteArray current = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
    const QByteArray removed = FileIO::ReadBytes(m_session.WorkFiles[wfFltTZ]);

    TRecordingProgress progress;
    progress.cancelAt = 500;
    QString message;
    EXPECT_EQ(Run(QStringLiteral("1234"), &progress, message), TFilterRunResult::Cancelled);
    EXPECT_EQ(message, QStringLiteral("过滤操作被取消！"));
    EXPECT_EQ(progress.positions, (QList<int>{0, 0, 500})); // the preparation's start, the run's, before bet 1000
    EXPECT_EQ(progress.GetMax(), 1234);
    EXPECT_EQ(progress.Info(), QStringLiteral("正在进行过滤处理，请稍等 ..."));
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), current);
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfFltTZ]), removed);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"~CurTZ.vqm", "~FltTZ.vqm"})); // nothing left over

    // A new run starts with the flag cleared.
    TRecordingProgress again;
    EXPECT_EQ(Run(QStringLiteral("1234"), &again, message), TFilterRunResult::Done);
    EXPECT_EQ(again.positions, (QList<int>{0, 0, 500, 1000}));
}

TEST_F(FilterRunTest, RefusalsAndFailuresChangeNothing)
{
    QString message;
    EXPECT_EQ(Run(QStringLiteral("0"), nullptr, message), TFilterRunResult::NoBets);
    EXPECT_EQ(message, QStringLiteral("投注结果为空，请先进行投注操作！"));

    WriteBets(13);
    WriteRemovedFile();
    const QByteArray current = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
    const QByteArray removed = FileIO::ReadBytes(m_session.WorkFiles[wfFltTZ]);
    AddLineFilter(QStringLiteral("D|"))->Name = QStringLiteral("号码和值过滤");
    m_boxes.QueueAnswer(IDNO);
    EXPECT_EQ(Run(QStringLiteral("1716"), nullptr, message), TFilterRunResult::Refused);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("号码和值过滤 过滤条件设置错误，忽略并继续吗？"));
    EXPECT_EQ(message, QStringLiteral("过滤条件设置错误，过滤操作被取消！"));
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), current);
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfFltTZ]), removed);

    // A current file that holds fewer records than its header claims cannot be filtered, and the
    // message names it, also when compound bets are expanded first into the scratch copy.
    m_set.Clear();
    AddLineFilter(QStringLiteral("D|01"));
    const QByteArray truncated = current.left(current.size() - 20);
    FileIO::WriteBytesAtomic(m_session.WorkFiles[wfCurTZ], truncated);
    for (const bool expand : {false, true}) {
        SCOPED_TRACE(expand);
        m_ini->WriteBool(QStringLiteral("SYSTEM"), QStringLiteral("UncombineBeforeFlt"), expand);
        EXPECT_EQ(Run(QStringLiteral("1716"), nullptr, message), TFilterRunResult::Failed);
        EXPECT_TRUE(message.contains(m_session.WorkFiles[wfCurTZ])) << message.toStdString();
        EXPECT_FALSE(message.contains(m_session.WorkFiles[wfTempTZ])) << message.toStdString();
        EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), truncated);
        EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfFltTZ]), removed);
    }
}

// Under a file-size limit the run's write fails: once the program's start has let such writes
// fail, the run reports the error and the process lives on; before, the signal ended it.
TEST_F(FilterRunTest, AWritePastTheFileSizeLimitIsReportedAndTheProcessLives)
{
    AddLineFilter(QStringLiteral("D|99")); // keeps all 1716 bets: 34 KB to write
    WriteBets(13);
    WriteRemovedFile();
    const QByteArray current = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    for (bool started : {true, false}) {
        const TChildEnd end = RunWithFileSizeLimit(
            8192,
            [&] {
                if (started)
                    FileIO::LetOversizedWritesFail();
                QString message;
                if (Run(QStringLiteral("1716"), nullptr, message) != TFilterRunResult::Failed ||
                    message.isEmpty())
                    throw std::runtime_error("the run did not report the write error");
            },
            false);
        EXPECT_EQ(end, started ? TChildEnd::Returned : TChildEnd::Died) << started;
        // The kept bets, which did not fit, never replaced the current file.
        EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), current);
        if (started) {
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), before) << "nothing left over";
        }
    }
}

// A plug-in judges off the window thread: while its first call takes long, the calling thread
// still handles its events (a timer fires and cancels), and the run ends, cancelled, once the
// call returns, with both files as they were.
TEST_F(FilterRunTest, APluginThatTakesLongLeavesTheCancelLive)
{
    ScopedProgramDir program;
    InstallPluginFilters({});
    const QString slow = InstallTestPlugin(program.Path(), QStringLiteral("slow"));
    ASSERT_FALSE(slow.isEmpty());
    m_set.AddPlugin(QStringLiteral("慢插件"), slow);
    WriteBets(13);
    WriteRemovedFile();
    const QByteArray current = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
    const QByteArray removed = FileIO::ReadBytes(m_session.WorkFiles[wfFltTZ]);
    TRecordingProgress progress;
    QTimer::singleShot(100, [&progress] { progress.Cancel(); });
    QString message;
    EXPECT_EQ(Run(QStringLiteral("1716"), &progress, message), TFilterRunResult::Cancelled);
    EXPECT_EQ(message, QStringLiteral("过滤操作被取消！"));
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), current);
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfFltTZ]), removed);
    m_set.Clear();
    TFilterFactoryBase::SetPluginCreator({});
}

// Bets of 7 from 13 with a 9- and an 8-number compound and two single bets after them (1762 bets),
// four conditions under a total tolerance of 0-1. Each single bet is judged: without the option the
// 8-number compound, all of whose bets pass, stays whole, and the 9-number one is cut into its bets
// that pass, kept, and those that do not, removed; with it every compound is expanded first. The
// files hold the bets the rules keep, judged here one by one, their headers count them, and the
// summary counts bets before and after as the count label does.
TEST_F(FilterRunTest, CompoundBetsAreJudgedByTheirSingleBets)
{
    QStringList records = SingleBetsOf(QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13"), 7);
    const QString compound9 = QStringLiteral("01 02 05 06 07 08 09 10 11");
    const QString compound8 = QStringLiteral("14 15 16 17 18 19 20 21");
    records << compound9 << compound8 << QStringLiteral("03 12 22 23 24 25 26") << QStringLiteral("01 04 25 26 27 28 29");
    for (const char *condition : {"D|01", "D|02", "D|03", "D|04"})
        AddLineFilter(QString::fromLatin1(condition))->InTotalTolerance = true;
    m_set.SetTotalTolerance(true, 0, 1);
    qint64 keptBets = -1;
    for (const bool expand : {false, true}) {
        SCOPED_TRACE(expand);
        ASSERT_TRUE(WriteBetTexts(m_session.WorkFiles[wfCurTZ], records, TBetTextRule::Of(m_session.Lottery)));
        WriteRemovedFile();
        m_ini->WriteBool(QStringLiteral("SYSTEM"), QStringLiteral("UncombineBeforeFlt"), expand);
        QString message;
        ASSERT_EQ(Run(QStringLiteral("1762"), nullptr, message), TFilterRunResult::Done) << message.toStdString();

        QStringList judged;
        for (const QString &record : records)
            judged += expand ? SingleBetsOf(record, 7) : QStringList{record};
        ASSERT_EQ(judged.size(), expand ? 1762 : 1720);
        const TExpectedPass expected =
            ExpectedPass(judged, 7, [this](const QString &bet) { return m_set.IsRejected(bet); });
        EXPECT_EQ(expected.KeptBets + expected.RemovedBets, 1762);
        EXPECT_EQ(expected.KeptCompounds, expand ? 0 : 1); // the 8-number compound
        const QStringList cut = SingleBetsOf(compound9, 7);
        EXPECT_TRUE(expected.Kept.contains(cut.back()) && expected.Removed.contains(cut.front())); // "01 02 05 ..." holds two
        for (const auto &[file, texts, bets] : {std::tuple{m_session.WorkFiles[wfCurTZ], expected.Kept, expected.KeptBets},
                                                std::tuple{m_session.WorkFiles[wfFltTZ], expected.Removed, expected.RemovedBets}}) {
            TBetFileHeader header;
            EXPECT_EQ(BetFileRecords(file, header), texts);
            EXPECT_EQ(header.TotalCount, bets);
            EXPECT_EQ(header.RecordCount, texts.size());
            EXPECT_EQ(header.CompoundCount, file == m_session.WorkFiles[wfCurTZ] ? expected.KeptCompounds : 0);
            EXPECT_EQ(header.RecordLength, expand ? 20 : 26);
        }
        EXPECT_EQ(message, QStringLiteral("过滤前为：1762 注。\r\n过滤后为：%1 注。").arg(expected.KeptBets) +
                               QStringLiteral("\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n投注结果是否中奖将取决于你的过滤条件！"));
        EXPECT_EQ(m_session.LastFilterKept, expected.KeptBets);
        // The same bets pass whichever way they are judged.
        if (keptBets >= 0) {
            EXPECT_EQ(expected.KeptBets, keptBets);
        }
        keptBets = expected.KeptBets;
    }
}

TEST_F(FilterRunTest, PluginRowsFollowTheRegistrations)
{
    ScopedProgramDir program;
    const QString section = QStringLiteral("过滤插件");
    // A registration without a library ends the rows; a library outside "Com/" is refused.
    m_ini->WriteString(section, QStringLiteral("甲"), QStringLiteral("1.0&_&作者&_&Com/liba.so"));
    m_ini->WriteString(section, QStringLiteral("乙"), QStringLiteral("1.0&_&作者&_&/tmp/libb.so"));
    m_ini->WriteString(section, QStringLiteral("丙"), QStringLiteral("1.0&_&Com/libc.so"));
    m_ini->WriteString(section, QStringLiteral("丁"), QStringLiteral("1.0&_&作者&_&Com/libd.so"));
    const QList<TPluginRow> rows = ReadPluginRows(*m_ini);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Name, QStringLiteral("甲"));
    EXPECT_EQ(rows[0].Library, program.Path() + QStringLiteral("/Com/liba.so"));
    EXPECT_TRUE(rows[0].Accepted);
    EXPECT_TRUE(rows[0].Refusal.isEmpty());
    EXPECT_EQ(rows[1].Name, QStringLiteral("乙"));
    EXPECT_FALSE(rows[1].Accepted);
    EXPECT_EQ(rows[1].Refusal, QStringLiteral("原因：只装入程序文件夹的插件目录 %1/Com/ 中的插件。").arg(program.Path()));
}

// Killed at any step of the commit that puts the kept and the removed bets in place, the run
// leaves both wholly as they were or wholly written once the program starts again, and nothing
// beside them.
TEST_F(FilterRunTest, KilledInItsCommitTheRunLeavesOneWholePairOnceTheProgramStarts)
{
    AddLineFilter(QStringLiteral("D|01"));
    const QStringList faults = CommitKilledAtEachStepFaults(
        {m_session.WorkFiles[wfCurTZ], m_session.WorkFiles[wfFltTZ]},
        [&] {
            WriteBets(13);
            WriteRemovedFile();
        },
        [&] {
            QString message;
            Run(QStringLiteral("1716"), nullptr, message);
        });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
