// The filter pass on several threads: byte for byte the files of the single-threaded pass for a
// plan of the filters of the catalogue, each with its typical line, the same progress reports, a
// cancel at a block boundary and in the middle of a block that leaves both files as they were, and
// the plans that must stay on one thread.
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterCatalog.h"
#include "FilterPass.h"
#include "FilterThreads.h"
#include "TestSupport.h"
#include "ThreadedPassCheck.h"
#include "TypicalFilterPlan.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class FilterThreadsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterConditionFilters(); }

    void SetUp() override { m_context = BenchContext(SyntheticDraws(300)); }

    TThreadedPassCheck m_check;
    TFilterContext m_context;
};

// The typical line of every filter of the catalogue that has one, under an own tolerance of 0-0,
// each alone and all in one plan where every filter counts towards the total tolerance: a filter
// whose copy judged otherwise than the set it was copied from would show in the files. (A filter
// without a typical line checks its copies in its own test.)
QString Tight(const QString &condition)
{
    return QString(condition).replace(QStringLiteral("E|0-99"), QStringLiteral("E|0-0"));
}

TEST_F(FilterThreadsTest, EveryFilterKindWritesTheSingleThreadedFiles)
{
    // Every line of the plan stands for a filter of the catalogue (a renamed filter would leave its
    // line behind unjudged).
    for (const auto &[name, line] : kTypicalLines)
        EXPECT_NE(FilterCatalog::Find(QString::fromUtf16(name)), nullptr) << QString::fromUtf16(name).toStdString();
    TFilterFactory all;
    for (const TFilterDescriptor *d : FilterCatalog::All())
        if (const QString line = TypicalLineOf(d->Name); !line.isEmpty())
            AddTypicalLine(all, d->Name, Tight(line));
    ASSERT_GT(all.Count(), 1);
    for (int i = 0; i < all.Count(); ++i)
        all.Items(i)->InTotalTolerance = true;
    all.SetTotalTolerance(true, 0, all.Count() / 3);
    ScopedMessageBoxes boxes;
    ASSERT_TRUE(all.PrepareAll(m_context)) << boxes.Texts().toStdString();
    const TFilterPassResult check = m_check.Pass(all, 1, QStringLiteral("check"));
    EXPECT_GT(check.Kept, 0);
    EXPECT_GT(check.Removed, 0);
    m_check.ExpectSameFilesOnEveryThreadCount(all, "every filter");

    for (int i = 0; i < all.Count(); ++i) {
        TFilterFactory alone;
        const QString name = all.Items(i)->Name;
        AddTypicalLine(alone, name, all.Items(i)->Condition);
        ASSERT_TRUE(alone.PrepareAll(m_context)) << name.toStdString();
        m_check.ExpectSameFilesOnEveryThreadCount(alone, name.toStdString());
    }
    EXPECT_EQ(boxes.Messages().size(), 0) << boxes.Texts().toStdString();
}

// A compound record is judged by the single bets it stands for, on any number of threads: kept
// whole when every one of them passes, else cut into the bets that pass, kept, and those that do
// not, removed, each a single bet in the record's place, with headers that count them exactly.
// The plans keep some of the source's compound bets whole and cut others.
TEST_F(FilterThreadsTest, CompoundBetsAreJudgedByTheirSingleBets)
{
    const struct
    {
        const char *what;
        const char16_t *filter;
        const char16_t *condition;
    } cases[] = {
        {"sums", u"号码和值过滤", u"E|0-0\r\nK|YYYYYYY:号码和值:49-80"},
        {"odd numbers under a tolerance", u"号码个数过滤", u"E|0-1\r\nK|YYYYYYY:奇号个数:3-5\r\nK|YYYYYYY:大号个数:2-4"},
    };
    qint64 whole = 0;
    qint64 cut = 0;
    for (const auto &c : cases) {
        TFilterFactory set;
        AddTypicalLine(set, QString::fromUtf16(c.filter), QString::fromUtf16(c.condition));
        ASSERT_TRUE(set.PrepareAll(m_context)) << c.what;
        const TExpectedPass expected = m_check.ExpectTheBetsThatPass(set, c.what);
        whole += expected.KeptCompounds;
        cut += 9 - expected.KeptCompounds;
    }
    TFilterFactory common;
    AddPanelCommonPlan(common);
    const TExpectedPass expected = m_check.ExpectTheBetsThatPass(common, "the common filter");
    whole += expected.KeptCompounds;
    cut += 9 - expected.KeptCompounds;
    EXPECT_GT(whole, 0);
    EXPECT_GT(cut, 0);
}

// A set bound to an issue is copied bound to it; the tolerances it holds go with it.
TEST_F(FilterThreadsTest, CopiesJudgeAsOfTheIssueTheSetIsBoundTo)
{
    TFilterFactory set;
    AddTypicalLine(set, QStringLiteral("遗传号码过滤"), QStringLiteral("E|0-0\r\nD|YYYYYYY:G1YC:2-7"));
    ASSERT_TRUE(set.PrepareAll(m_context));
    const TFilterPassResult unbound = m_check.Pass(set, 1, QStringLiteral("unbound"));
    set.BindIssue(QStringLiteral("2002100"));
    const TFilterPassResult bound = m_check.Pass(set, 1, QStringLiteral("bound"));
    ASSERT_NE(bound.Kept, unbound.Kept); // the issue changes the verdicts
    m_check.ExpectSameFilesOnEveryThreadCount(set, "bound");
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
    m_check.ExpectSameFilesOnEveryThreadCount(set, "a filter that warned");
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
    const QString kept = m_check.Path(QStringLiteral("kept.vqm"));
    const QString removed = m_check.Path(QStringLiteral("removed.vqm"));
    FileIO::WriteTextGbk(removed, QStringLiteral("the removed bets before"));
    for (const auto &c : cases) {
        for (int threads : TThreadedPassCheck::ThreadCounts()) {
            FileIO::CopyFileAtomic(m_check.Source(), kept);
            const QByteArray keptBefore = TThreadedPassCheck::Bytes(kept);
            const QByteArray removedBefore = TThreadedPassCheck::Bytes(removed);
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
            EXPECT_EQ(TThreadedPassCheck::Bytes(kept), keptBefore) << c.what << " on " << threads << " threads";
            EXPECT_EQ(TThreadedPassCheck::Bytes(removed), removedBefore) << c.what << " on " << threads << " threads";
        }
    }
}

// A record that is no bet in a later block stops the pass on any number of threads, named with
// the file and its number, and no file is touched: the workers check every record they judge.
TEST_F(FilterThreadsTest, ARecordThatIsNoBetStopsThePass)
{
    TFilterFactory set;
    AddTypicalLine(set, QStringLiteral("号码和值过滤"), QStringLiteral("K|YYYYYYY:号码和值:60-90"));
    ASSERT_TRUE(set.PrepareAll(m_context));
    const QString kept = m_check.Path(QStringLiteral("kept.vqm"));
    const QString removed = m_check.Path(QStringLiteral("removed.vqm"));
    FileIO::WriteTextGbk(removed, QStringLiteral("the removed bets before"));
    const qint64 index = 2 * kFilterBlockRecords + 5;
    QByteArray bytes = TThreadedPassCheck::Bytes(m_check.Source());
    const int length = TBetFileHeader::Decode(bytes.constData()).RecordLength;
    bytes.replace(kBetFileHeaderSize + index * length, 2, "  ");
    const QString damaged = bytes.mid(kBetFileHeaderSize + index * length, length).trimmed();
    for (int threads : TThreadedPassCheck::ThreadCounts()) {
        SCOPED_TRACE(threads);
        FileIO::WriteBytesAtomic(kept, bytes);
        const QByteArray removedBefore = TThreadedPassCheck::Bytes(removed);
        SetFilterThreadCount(threads);
        TFilterPassResult result;
        EXPECT_FALSE(FilterBetFile(set, kept, kept, removed, result));
        EXPECT_FALSE(result.Cancelled);
        EXPECT_TRUE(result.Error.startsWith(QStringLiteral("投注文件 %1 已损坏：第 %2 注“%3”：").arg(kept).arg(index + 1).arg(damaged)))
            << qPrintable(result.Error);
        EXPECT_EQ(TThreadedPassCheck::Bytes(kept), bytes);
        EXPECT_EQ(TThreadedPassCheck::Bytes(removed), removedBefore);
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
    const TFilterPassResult result = m_check.Pass(set, 4, QStringLiteral("own"));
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
    m_check.ExpectSameFilesOnEveryThreadCount(unknown, "unknown filter");
    EXPECT_EQ(boxes.Messages().size(), 1); // the copies ask nothing again
}

} // namespace
