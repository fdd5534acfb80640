// The filter pass on several threads: byte for byte the files of the single-threaded pass for a
// plan with one typical line of every registered filter, the same progress reports, a cancel at a
// block boundary and in the middle of a block that leaves both files as they were, and the plans
// that must stay on one thread.
#include "BetFile.h"
#include "Combination.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterPass.h"
#include "FilterThreads.h"
#include "TestSupport.h"
#include "TypicalFilterPlan.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

QByteArray Bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The thread counts every case runs on: 1, 2 and the machine's (at least 3, so that more workers
// than two share the blocks even on a small machine).
constexpr int kBlocks = 10;

std::vector<int> ThreadCounts()
{
    return {1, 2, std::max(3, QThread::idealThreadCount())};
}

class FilterThreadsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterConditionFilters(); }

    void SetUp() override
    {
        // Every bet of 7 from 20 (77,520 records) and a compound bet of 9 numbers after every 8000:
        // ten blocks, the last one short, for up to ten workers; the compound bets make the workers
        // count single bets too.
        m_source = m_dir.filePath(QStringLiteral("source.vqm"));
        TBetFileWriter writer(m_source, 26);
        ASSERT_TRUE(writer.Open());
        TCombination all(20, 7, 0);
        all.Generate(TCombination::AllSubsets);
        qint64 n = 0;
        all.ForEach([&](const uint8_t *items, int k) {
            if (++n % 8000 == 0) {
                const uint8_t compound[] = {1, 3, 5, 7, 9, 11, 13, 15, 17};
                writer.AppendBet(compound, 9);
            }
            return writer.AppendBet(items, k);
        });
        ASSERT_TRUE(writer.Commit());
        m_context = BenchContext(SyntheticDraws(300));
    }
    void TearDown() override { SetFilterThreadCount(0); }

    // One pass of Set over the source on Threads threads into kept/removed files named by Tag.
    TFilterPassResult Pass(const TFilterFactoryBase &set, int threads, const QString &tag,
                           std::vector<qint64> *reports = nullptr)
    {
        SetFilterThreadCount(threads);
        TFilterPassResult result;
        EXPECT_TRUE(FilterBetFile(set, m_source, Kept(tag), Removed(tag), result, [&](qint64 done) {
            if (reports)
                reports->push_back(done);
            return true;
        })) << result.Error.toStdString();
        return result;
    }
    QString Kept(const QString &tag) const { return m_dir.filePath(tag + QStringLiteral("-kept.vqm")); }
    QString Removed(const QString &tag) const { return m_dir.filePath(tag + QStringLiteral("-removed.vqm")); }

    // Every case on 1, 2 and the machine's threads gives the single-threaded files.
    void ExpectSameFilesOnEveryThreadCount(const TFilterFactoryBase &set, const std::string &what)
    {
        std::vector<qint64> oneReports;
        const TFilterPassResult one = Pass(set, 1, QStringLiteral("one"), &oneReports);
        EXPECT_EQ(one.Threads, 1);
        for (int threads : ThreadCounts()) {
            const QString tag = QStringLiteral("t%1").arg(threads);
            std::vector<qint64> reports;
            const TFilterPassResult many = Pass(set, threads, tag, &reports);
            EXPECT_EQ(many.Threads, std::min(threads, kBlocks)) << what;
            EXPECT_EQ(many.Records, one.Records) << what;
            EXPECT_EQ(many.Kept, one.Kept) << what << " on " << threads << " threads";
            EXPECT_EQ(Bytes(Kept(tag)), Bytes(Kept(QStringLiteral("one")))) << what << " on " << threads << " threads";
            EXPECT_EQ(Bytes(Removed(tag)), Bytes(Removed(QStringLiteral("one")))) << what << " on " << threads << " threads";
            EXPECT_EQ(reports, oneReports) << what;
        }
    }

    QTemporaryDir m_dir;
    QString m_source;
    TFilterContext m_context;
};

// The typical line of every registered filter under an own tolerance of 0-0, each alone and all in
// one plan where every filter counts towards the total tolerance: a filter whose copy judged
// otherwise than the set it was copied from would show in the files.
QString Tight(const QString &condition)
{
    return QString(condition).replace(QStringLiteral("E|0-99"), QStringLiteral("E|0-0"));
}

TEST_F(FilterThreadsTest, EveryFilterKindWritesTheSingleThreadedFiles)
{
    std::set<QString> lined;
    for (const auto &[name, line] : kTypicalLines)
        lined.insert(QString::fromUtf16(name));
    TFilterFactory all;
    for (const QString &name : TFilterFactory::DisplayNames()) {
        if (!TFilterFactory::IsRegistered(name))
            continue;
        if (!lined.count(name)) {
            ADD_FAILURE() << "no typical line of " << name.toStdString() << " in tests/support/TypicalFilterPlan.h";
            continue;
        }
        for (const auto &[typicalName, line] : kTypicalLines)
            if (QString::fromUtf16(typicalName) == name)
                AddTypicalLine(all, name, Tight(QString::fromUtf16(line)));
    }
    for (int i = 0; i < all.Count(); ++i)
        all.Items(i)->InTotalTolerance = true;
    all.SetTotalTolerance(true, 0, all.Count() / 3);
    ScopedMessageBoxes boxes;
    ASSERT_TRUE(all.PrepareAll(m_context)) << boxes.Texts().toStdString();
    const TFilterPassResult check = Pass(all, 1, QStringLiteral("check"));
    EXPECT_GT(check.Kept, 0);
    EXPECT_GT(check.Removed, 0);
    ExpectSameFilesOnEveryThreadCount(all, "every filter");

    for (int i = 0; i < all.Count(); ++i) {
        TFilterFactory alone;
        const QString name = all.Items(i)->Name;
        AddTypicalLine(alone, name, all.Items(i)->Condition);
        ASSERT_TRUE(alone.PrepareAll(m_context)) << name.toStdString();
        ExpectSameFilesOnEveryThreadCount(alone, name.toStdString());
    }
    EXPECT_EQ(boxes.Messages().size(), 0) << boxes.Texts().toStdString();
}

// A set bound to an issue is copied bound to it; the tolerances it holds go with it.
TEST_F(FilterThreadsTest, CopiesJudgeAsOfTheIssueTheSetIsBoundTo)
{
    TFilterFactory set;
    AddTypicalLine(set, QStringLiteral("遗传号码过滤"), QStringLiteral("E|0-0\r\nD|YYYYYYY:G1YC:2-7"));
    ASSERT_TRUE(set.PrepareAll(m_context));
    const TFilterPassResult unbound = Pass(set, 1, QStringLiteral("unbound"));
    set.BindIssue(QStringLiteral("2002100"));
    const TFilterPassResult bound = Pass(set, 1, QStringLiteral("bound"));
    ASSERT_NE(bound.Kept, unbound.Kept); // the issue changes the verdicts
    ExpectSameFilesOnEveryThreadCount(set, "bound");
}

// A filter that warns while it prepares (no draws to read its omission row from), let through by the
// user: its copies neither warn nor ask again, and judge as it does.
TEST_F(FilterThreadsTest, CopiesNeitherWarnNorAskAgain)
{
    TFilterContext noDraws = m_context;
    noDraws.Draws = nullptr;
    TFilterFactory set;
    AddTypicalLine(set, QStringLiteral("遗漏区间过滤"), QStringLiteral("K|YYYYYYY:0-9:3-6"));
    AddTypicalLine(set, QStringLiteral("号码和值过滤"), QStringLiteral("K|YYYYYYY:号码和值:60-90"));
    ScopedMessageBoxes boxes;
    boxes.QueueAnswer(IDYES);
    ASSERT_TRUE(set.PrepareAll(noDraws));
    ASSERT_EQ(boxes.Messages().size(), 2) << boxes.Texts().toStdString(); // the warning and the question
    ExpectSameFilesOnEveryThreadCount(set, "a filter that warned");
    EXPECT_EQ(boxes.Messages().size(), 2) << boxes.Texts().toStdString();
}

// A cancel at a block boundary and one in the middle of a block: no file is touched, and the
// reports up to the cancel are those of one thread.
TEST_F(FilterThreadsTest, CancelLeavesBothFilesAsTheyWere)
{
    TFilterFactory set;
    AddTypicalLine(set, QStringLiteral("号码和值过滤"), QStringLiteral("K|YYYYYYY:号码和值:60-90"));
    ASSERT_TRUE(set.PrepareAll(m_context));
    const struct
    {
        int step;
        qint64 cancelAt;
        const char *what;
    } cases[] = {
        {kFilterBlockRecords, 2 * kFilterBlockRecords, "at a block boundary"},
        {500, 10000, "in the middle of a block"},
    };
    const QString kept = m_dir.filePath(QStringLiteral("kept.vqm"));
    const QString removed = m_dir.filePath(QStringLiteral("removed.vqm"));
    FileIO::WriteTextGbk(removed, QStringLiteral("the removed bets before"));
    for (const auto &c : cases) {
        for (int threads : ThreadCounts()) {
            FileIO::CopyFileAtomic(m_source, kept);
            const QByteArray keptBefore = Bytes(kept);
            const QByteArray removedBefore = Bytes(removed);
            SetFilterThreadCount(threads);
            std::vector<qint64> reports;
            TFilterPassResult result;
            // The source is the kept file itself, as the main window's pass has it.
            EXPECT_FALSE(FilterBetFile(set, kept, kept, removed, result,
                                       [&](qint64 done) {
                                           reports.push_back(done);
                                           return done < c.cancelAt;
                                       },
                                       c.step))
                << c.what;
            EXPECT_TRUE(result.Cancelled) << c.what << " on " << threads << " threads";
            EXPECT_EQ(result.Records, c.cancelAt) << c.what;
            EXPECT_EQ(reports.back(), c.cancelAt) << c.what;
            EXPECT_EQ(qint64(reports.size()), c.cancelAt / c.step) << c.what;
            EXPECT_EQ(Bytes(kept), keptBefore) << c.what << " on " << threads << " threads";
            EXPECT_EQ(Bytes(removed), removedBefore) << c.what << " on " << threads << " threads";
        }
    }
}

// What cannot be copied stays on one thread: a filter its display name does not create, and a set
// that is not the edition's.
TEST_F(FilterThreadsTest, FiltersThatCannotBeCopiedRunOnOneThread)
{
    struct TOwnFilter : TFilter
    {
        TOwnFilter() { Name = QStringLiteral("号码和值过滤"); } // a registered name, another class
        int CalcBet(const TBetView &bet) override { return (bet.bet.bits >> 1) & 1u; }
        void Debug(const QString &, bool, TDebugResult &) override {}
        bool Prepare(const TFilterContext &) override { return true; }
    };
    TFilterFactory set;
    AddTypicalLine(set, QStringLiteral("号码个数过滤"), QStringLiteral("E|0-99\r\nK|YYYYYYY:奇号个数:2-5"));
    set.Add(std::make_unique<TOwnFilter>());
    ASSERT_TRUE(set.PrepareAll(m_context));
    EXPECT_EQ(CopyFilterSet(set), nullptr);
    const TFilterPassResult result = Pass(set, 4, QStringLiteral("own"));
    EXPECT_EQ(result.Threads, 1);
    EXPECT_GT(result.Removed, 0);

    // A filter the program does not know keeps every bet and is copied as such.
    TFilterFactory unknown;
    unknown.Add(std::make_unique<TPlaceholderFilter>(QStringLiteral("没有这个过滤")));
    AddTypicalLine(unknown, QStringLiteral("号码和值过滤"), QStringLiteral("K|YYYYYYY:号码和值:60-90"));
    ScopedMessageBoxes boxes;
    boxes.QueueAnswer(IDYES);
    ASSERT_TRUE(unknown.PrepareAll(m_context));
    ASSERT_NE(CopyFilterSet(unknown), nullptr);
    ExpectSameFilesOnEveryThreadCount(unknown, "unknown filter");
    EXPECT_EQ(boxes.Messages().size(), 1); // the copies ask nothing again
}

} // namespace
