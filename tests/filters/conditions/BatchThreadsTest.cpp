// Batch filtering and the validations on several threads: the files and reports of 1, 2 and the
// machine's threads are byte for byte those of one thread, with history-bound filters judged draw
// by draw, and a cancel part-way ends them at the same place.
#include "BatchFltRun.h"
#include "BatchFltValidate.h"
#include "BenchBets.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterThreads.h"
#include "FltValidate.h"
#include "Progress.h"
#include "SingleBets.h"
#include "TestSupport.h"
#include "TypicalFilterPlan.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray Bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

std::vector<int> ThreadCounts()
{
    return {1, 2, std::max(3, QThread::idealThreadCount())};
}

// Cancels once the bar reaches At.
class TCancelAt : public THeadlessProgress
{
public:
    explicit TCancelAt(int at) : m_at(at) {}
    void SetPosition(int position, bool autoHide = false) override
    {
        THeadlessProgress::SetPosition(position, autoHide);
        if (m_at > 0 && position >= m_at)
            Cancel();
    }

private:
    int m_at;
};

class BatchThreadsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterConditionFilters(); }

    void SetUp() override
    {
        m_draws = SyntheticDraws(300);
        m_context = BenchContext(m_draws);
        // Three plans of two typical lines each, under own tolerances of 0-0; the second one bound
        // to the draws before each issue it judges.
        const char16_t *plans[3][2][2] = {
            {{u"号码和值过滤", u"E|0-0\r\nK|YYYYYYY:号码和值:50-90"}, {u"冷号过滤", u"E|0-0\r\nK|03 11 17:0,1"}},
            {{u"遗漏总值过滤", u"E|0-0\r\nK|YYYYYYY:号码遗漏总值:30-80"},
             {u"遗传号码过滤", u"E|0-0\r\nD|YYYYYYY:G1YC:2-7"}},
            {{u"号码个数过滤", u"E|0-0\r\nK|YYYYYYY:奇号个数:3-5"}, {u"历史排除过滤", u"E|0-0\r\nG0:号码和值"}},
        };
        for (int p = 0; p < 3; ++p) {
            TFilterFactory set;
            for (const auto &[name, line] : plans[p])
                AddTypicalLine(set, QString::fromUtf16(name), QString::fromUtf16(line));
            const QString path = m_dir.filePath(QStringLiteral("plan%1.flt").arg(p));
            ASSERT_TRUE(set.SaveToFile(path));
            m_plans.push_back({path, p != 1});
        }
        // Two lists of the second level: plans 0+1 (one may err), plans 1+2.
        m_lists = {{WriteList(QStringLiteral("a.zcb"), {m_plans[0], m_plans[1]}), true},
                   {WriteList(QStringLiteral("b.zcb"), {m_plans[1], m_plans[2]}), false}};

        // Every bet of 7 from 19 with a compound bet of 8 or 9 numbers after every 8000: 50,394
        // records, seven blocks; a compound bet is judged by its single bets on the worker that
        // takes its block.
        m_source = m_dir.filePath(QStringLiteral("source.vqm"));
        {
            TBetFileWriter writer(m_source, 26);
            ASSERT_TRUE(writer.Open());
            const QStringList compounds = {QStringLiteral("01 03 05 07 09 11 13 15 17"), QStringLiteral("02 04 06 08 10 12 14 16"),
                                           QStringLiteral("03 04 08 09 15 16 18 19")};
            qint64 n = 0;
            for (const QString &bet : SingleBetsOf(QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19"), 7)) {
                if (++n % 8000 == 0) {
                    const QString &compound = compounds[(n / 8000) % compounds.size()];
                    ASSERT_TRUE(writer.AppendText(compound, compound.size() > 23 ? 36 : 8));
                }
                ASSERT_TRUE(writer.AppendText(bet));
            }
            ASSERT_TRUE(writer.Commit());
        }
        // Every bet of 7 from 12 (792, thirteen pieces of a validation) and the draws of 200 issues,
        // each with its issue, as validation bets.
        m_smallSource = m_dir.filePath(QStringLiteral("small.vqm"));
        WriteAllBets(m_smallSource, 12, 7);
        for (size_t i = 100; i < 300; ++i) {
            m_drawBets << m_draws->Draws()[i].ResultA1;
            m_drawIssues << m_draws->Draws()[i].Issue;
        }
    }
    void TearDown() override
    {
        SetFilterThreadCount(0);
    }

    QString WriteList(const QString &name, const TArrFltProject &plans)
    {
        QString text;
        for (const TFltProjectSet &p : plans)
            text += ListLineText(p) + QStringLiteral("\r\n");
        const QString path = m_dir.filePath(name);
        FileIO::WriteTextGbk(path, text);
        return path;
    }

    // Both files of a batch run on Threads threads, the result's message and its verdicts.
    struct TRun
    {
        QByteArray kept;
        QByteArray removed;
        QString message;
        qint64 verdicts = 0;
        TBatchRunEnd end = TBatchRunEnd::Failed;
    };
    TRun Batch(bool byLists, int threads, int cancelAt = 0)
    {
        SetFilterThreadCount(threads);
        const QString kept = m_dir.filePath(QStringLiteral("kept.vqm"));
        const QString removed = m_dir.filePath(QStringLiteral("removed.vqm"));
        FileIO::CopyFileAtomic(m_source, kept);
        FileIO::WriteTextGbk(removed, QStringLiteral("the removed bets before"));
        TCancelAt progress(cancelAt);
        const TBatchRunFiles files{kept, kept, removed};
        const TBatchRange range{0, 1};
        const TBatchRunResult r = byLists ? RunListBatch(m_lists, range, m_context, files, &progress)
                                          : RunPlanBatch(m_plans, range, m_context, files, &progress);
        return {Bytes(kept), Bytes(removed), r.Message, r.Verdicts, r.End};
    }

    // A report of the draws (or of the bet file) on Threads threads.
    enum class TReport { Filters, Plans, Lists };
    QByteArray Report(TReport kind, int threads, bool draws, int cancelAt = 0)
    {
        SetFilterThreadCount(threads);
        TValidateBets bets;
        if (draws)
            bets.SetList(m_drawBets, m_drawIssues);
        else
            bets.SetBetFile(m_smallSource);
        const QString file = m_dir.filePath(QStringLiteral("~FltCheck.htm"));
        QFile::remove(file);
        TCancelAt progress(cancelAt);
        QString written;
        switch (kind) {
        case TReport::Filters: {
            TFilterFactory set;
            EXPECT_TRUE(set.LoadFromFile(m_plans[1].FileName));
            AddTypicalLine(set, QStringLiteral("号码和值过滤"), QStringLiteral("E|0-0\r\nK|YYYYYYY:号码和值:50-90"));
            written = WriteFilterReport(set, m_context, bets, true, file, &progress);
            break;
        }
        case TReport::Plans:
            written = WriteBatchPlanReport(m_plans, TBatchRange{0, 1}, m_context, bets, QString(), file, &progress);
            break;
        case TReport::Lists:
            written = WriteBatchListReport(m_lists, TBatchRange{0, 1}, m_context, bets, QString(), file, &progress);
            break;
        }
        EXPECT_EQ(written, file);
        return Bytes(file);
    }

    QTemporaryDir m_dir;
    std::shared_ptr<const TDrawHistory> m_draws;
    TFilterContext m_context;
    TArrFltProject m_plans;
    TArrFltProject m_lists;
    QString m_source;
    QString m_smallSource;
    QStringList m_drawBets;
    QStringList m_drawIssues;
    ScopedMessageBoxes m_boxes;
};

TEST_F(BatchThreadsTest, BatchRunsWriteTheSingleThreadedFiles)
{
    for (bool byLists : {false, true}) {
        const TRun one = Batch(byLists, 1);
        ASSERT_EQ(one.end, TBatchRunEnd::Done) << one.message.toStdString();
        EXPECT_GT(one.kept.size(), 32);
        EXPECT_GT(one.removed.size(), 32);
        for (int threads : ThreadCounts()) {
            const TRun many = Batch(byLists, threads);
            EXPECT_EQ(many.end, TBatchRunEnd::Done) << byLists << " on " << threads << " threads";
            EXPECT_EQ(many.kept, one.kept) << byLists << " on " << threads << " threads";
            EXPECT_EQ(many.removed, one.removed) << byLists << " on " << threads << " threads";
            EXPECT_EQ(many.message, one.message) << byLists;
            EXPECT_EQ(many.verdicts, one.verdicts) << byLists << " on " << threads << " threads";
        }
        // Cancelled in the middle of a block (of the second plan, plan-major): nothing written.
        for (int threads : ThreadCounts()) {
            const TRun cancelled = Batch(byLists, threads, byLists ? 10000 : 50388 + 10000);
            EXPECT_EQ(cancelled.end, TBatchRunEnd::Cancelled) << byLists << " on " << threads << " threads";
            EXPECT_EQ(cancelled.kept, Bytes(m_source));
            EXPECT_EQ(cancelled.removed, QByteArray("the removed bets before"));
        }
    }
    EXPECT_EQ(m_boxes.Messages().size(), 0) << m_boxes.Texts().toStdString();
}

TEST_F(BatchThreadsTest, ValidationReportsAreTheSingleThreadedOnes)
{
    // The cancel where the report's progress gets that far: every 20 bets (filters), every 500 bets of
    // each plan, every 200 bets (lists).
    const struct
    {
        TReport kind;
        bool draws;
        int cancelAt;
        const char *what;
    } cases[] = {
        {TReport::Filters, true, 130, "filters, draws"},
        {TReport::Plans, true, 0, "plans, draws"},
        {TReport::Plans, false, 130, "plans, bet file"},
        {TReport::Lists, true, 0, "lists, draws"},
        {TReport::Lists, false, 130, "lists, bet file"},
    };
    for (const auto &c : cases) {
        const QByteArray one = Report(c.kind, 1, c.draws);
        ASSERT_GT(one.size(), 1000) << c.what;
        const QByteArray oneCancelled = c.cancelAt ? Report(c.kind, 1, c.draws, c.cancelAt) : QByteArray();
        if (c.cancelAt) {
            EXPECT_LT(oneCancelled.size(), one.size()) << c.what;
        }
        for (int threads : ThreadCounts()) {
            EXPECT_EQ(Report(c.kind, threads, c.draws), one) << c.what << " on " << threads << " threads";
            if (c.cancelAt) {
                EXPECT_EQ(Report(c.kind, threads, c.draws, c.cancelAt), oneCancelled)
                    << c.what << " cancelled, on " << threads << " threads";
            }
        }
    }
    EXPECT_EQ(m_boxes.Messages().size(), 0) << m_boxes.Texts().toStdString();
}

} // namespace
