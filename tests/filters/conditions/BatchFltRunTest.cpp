// The two batch runs over a bet file: the verdict of plans and lists with and without tolerance
// on every single bet, a compound bet's included, bets out early not judged again, the headers of
// both files (compound records included), a plan that is missing or does not prepare, Cancel, and
// the undo copy taken before the files are replaced.
#include "BatchFltFixture.h"
#include "BatchFltRun.h"
#include "BetFile.h"
#include "BetTextFile.h"
#include "Filter_Intersection.h"
#include "Session.h"
#include "SingleBets.h"
#include "unt_UnDoList.h"

namespace {

// Bets of record length Length, a header with reserved fields to carry over.
void WriteBets(const QString &fileName, const QStringList &bets, int length = 20)
{
    TBetFileWriter writer(fileName, length);
    TBetFileHeader header;
    header.Reserved = {7, 0, 3, 9};
    writer.SetHeaderTemplate(header);
    ASSERT_TRUE(writer.Open());
    for (const QString &bet : bets)
        ASSERT_TRUE(writer.AppendText(bet, bet.size() > 20 ? 8 : 1)); // only compounds of 8 numbers
    ASSERT_TRUE(writer.Commit());
}

QStringList ReadBets(const QString &fileName, TBetFileHeader *header = nullptr)
{
    TBetFileReader reader;
    EXPECT_TRUE(reader.Open(fileName)) << reader.LastError().toStdString();
    if (header)
        *header = reader.Header();
    QStringList texts;
    TBetBlock block;
    while (reader.NextBlock(block))
        for (int i = 0; i < block.count; ++i)
            texts << QString::fromLatin1(block.Record(i), block.recordLength).trimmed();
    return texts;
}

// 交集滤除 that counts the bets it is asked about.
class TCountingIntersect : public TIntersectDeleteFilter
{
public:
    static inline int asked = 0;

protected:
    int LineValue(const TCondLine &line, const TBetView &bet) override
    {
        ++asked;
        return TIntersectDeleteFilter::LineValue(line, bet);
    }
};

} // namespace

class BatchFltRunTest : public BatchFltTest
{
protected:
    void SetUp() override
    {
        BatchFltTest::SetUp();
        m_files = {File(QStringLiteral("~CurTZ.vqm")), File(QStringLiteral("~CurTZ.vqm")), File(QStringLiteral("~FltTZ.vqm"))};
        WriteBets(m_files.Source, MaskBets());
        WriteRaw(m_files.Removed, "previous removed bets");
    }

    // The plans as the entries of a second-level list: one ".zcb" per plan, no tolerance line,
    // so each list rejects exactly the bets its plan rejects.
    TArrFltProject AsLists(const TArrFltProject &plans)
    {
        TArrFltProject lists;
        for (size_t k = 0; k < plans.size(); ++k)
            lists.push_back({WriteList(QStringLiteral("列表%1.zcb").arg(k + 1), nullptr, {{plans[k].FileName, false}}),
                             plans[k].MayErr});
        return lists;
    }
    TBatchRunResult Run(bool byLists, const TArrFltProject &plans, const TBatchRange &range,
                        IProgress *progress = nullptr, const TBeforeReplace &before = {})
    {
        return byLists ? RunListBatch(AsLists(plans), range, Context(), m_files, progress, before)
                       : RunPlanBatch(plans, range, Context(), m_files, progress, before);
    }
    // Both files as bytes, to show that nothing was written.
    std::pair<QByteArray, QByteArray> Files() const { return {ReadAll(m_files.Kept), ReadAll(m_files.Removed)}; }

    TBatchRunFiles m_files;
};

TEST_F(BatchFltRunTest, BetsKeptAndRemovedByBothRuns)
{
    struct Case {
        const char *what;
        const char *marks; // per plan: 'x' may err, '-' may not
        bool on;
        int min, max;
        const char *expected; // per bet m = 0..7 (bit k: plan k rejects): R removed, K kept
    } cases[] = {
        {"none marked, tolerance off: any rejecting plan removes", "---", false, 1, 2, "KRRRRRRR"},
        {"all marked, tolerance off: the range is 0-0", "xxx", false, 1, 2, "KRRRRRRR"},
        {"all marked, 1-2: one or two kept, none and three removed", "xxx", true, 1, 2, "RKKKKKKR"},
        {"the second plan may not err", "x-x", true, 0, 2, "KKRRKKRR"},
        {"all marked, 0-1: two rejecting plans are too many", "xxx", true, 0, 1, "KKKRKRRR"},
    };
    // A compound bet is judged by its single bets: this one holds bets 0, 1 and 2 among 33 that no
    // plan rejects (as bet 0), that one only such bets.
    QStringList bets = MaskBets();
    bets << QStringLiteral("01 02 03 04 05 06 10 11 12") << QStringLiteral("01 02 03 04 05 06 18 19");
    for (const bool byLists : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byLists ? " (lists)" : " (plans)"));
            ASSERT_TRUE(WriteBetTexts(m_files.Source, bets, TBetTextRule::Of(QlcLottery())));
            const TBatchRunResult r = Run(byLists, Marked(c.marks), TBatchRange::Of(c.on, c.min, c.max));
            ASSERT_EQ(r.End, TBatchRunEnd::Done) << r.Message.toStdString();
            const TExpectedPass expected = ExpectedPass(bets, 7, [&c](const QString &bet) {
                return c.expected[std::max<qsizetype>(MaskBets().indexOf(bet), 0)] == 'R';
            });
            TBetFileHeader kept;
            EXPECT_EQ(ReadBets(m_files.Kept, &kept), expected.Kept);
            EXPECT_EQ(ReadBets(m_files.Removed), expected.Removed);
            EXPECT_EQ(kept.TotalCount, expected.KeptBets);
            EXPECT_EQ(kept.CompoundCount, expected.KeptCompounds);
            EXPECT_EQ(r.Message, FilterSummaryText(QStringLiteral("52"), expected.KeptBets));
        }
    }
}

TEST_F(BatchFltRunTest, ABetOutIsNotJudgedAgain)
{
    TFilterFactory::RegisterClass(QStringLiteral("交集滤除"),
                                  [] { return std::unique_ptr<TFilter>(new TCountingIntersect); });
    struct Case {
        bool byLists;
        const char *marks;
        int asked; // plan 1 judges 8 bets, plan 2 the 4 left, plan 3 the 2 left
    } cases[] = {{false, "---", 8 + 4 + 2}, {true, "---", 8 + 4 + 2}, {false, "xxx", 8 + 4 + 2}};
    for (const Case &c : cases) {
        WriteBets(m_files.Source, MaskBets());
        TCountingIntersect::asked = 0;
        const TBatchRunResult r = Run(c.byLists, Marked(c.marks), TBatchRange::Of(false, 0, 0));
        ASSERT_EQ(r.End, TBatchRunEnd::Done) << r.Message.toStdString();
        EXPECT_EQ(TCountingIntersect::asked, c.asked) << c.byLists << c.marks;
    }
    RegisterConditionFilters();
}

TEST_F(BatchFltRunTest, HeadersCountWhatEachFileHolds)
{
    // Record length 23: a compound bet of eight numbers stands for eight single bets.
    QStringList bets = MaskBets();
    bets.insert(1, QStringLiteral("01 02 03 04 05 06 17 18")); // holds bets 7 and 8 of the fixture
    for (const bool byLists : {false, true}) {
        WriteBets(m_files.Source, bets, 23);
        const TBatchRunResult r = Run(byLists, Marked("xxx"), TBatchRange::Of(true, 1, 2));
        ASSERT_EQ(r.End, TBatchRunEnd::Done) << r.Message.toStdString();
        for (const QString &file : {m_files.Kept, m_files.Removed}) {
            TBetFileHeader h;
            const QStringList texts = ReadBets(file, &h);
            const int compounds = int(std::count_if(texts.begin(), texts.end(), [](const QString &t) { return t.size() > 20; }));
            EXPECT_EQ(h.RecordCount, texts.size());
            EXPECT_EQ(h.TotalCount, texts.size() + 7 * compounds);
            EXPECT_EQ(h.CompoundCount, compounds);
            EXPECT_EQ(h.RecordLength, 23);
            EXPECT_EQ(h.Reserved, (std::array<int32_t, 4>{7, 0, 3, 9}));
        }
        EXPECT_EQ(r.Pass.KeptBets + r.Pass.RemovedBets, 16);
    }
}

TEST_F(BatchFltRunTest, AMissingOrBrokenEntryWritesNothing)
{
    const QString broken = WritePlan(QStringLiteral("坏.flt"), QStringLiteral("交集滤除"), QString());
    TArrFltProject plans = Marked("x-x");
    const auto before = Files();

    // A plan deleted after it was listed.
    QFile::remove(plans[1].FileName);
    TBatchRunResult r = RunPlanBatch(plans, {}, Context(), m_files, nullptr);
    EXPECT_EQ(r.End, TBatchRunEnd::NotPrepared);
    EXPECT_EQ(r.Message, MissingPlanMessage(plans[1].FileName));
    EXPECT_EQ(Files(), before);

    // A plan that does not prepare, and the user does not go on.
    plans[1].FileName = broken;
    m_boxes.QueueAnswer(IDNO);
    r = RunPlanBatch(plans, {}, Context(), m_files, nullptr);
    EXPECT_EQ(r.End, TBatchRunEnd::NotPrepared);
    EXPECT_EQ(r.Message, QStringLiteral("过滤条件设置错误，过滤操作被取消！\r\n") + broken);
    EXPECT_EQ(Files(), before);

    // Second level: a list whose plan does not prepare, and a list that is gone.
    TArrFltProject lists = AsLists(plans);
    m_boxes.QueueAnswer(IDNO);
    r = RunListBatch(lists, {}, Context(), m_files, nullptr);
    EXPECT_EQ(r.End, TBatchRunEnd::NotPrepared);
    EXPECT_EQ(r.Message, QStringLiteral("过滤条件设置错误，过滤操作被取消！\r\n") + lists[1].FileName);
    QFile::remove(lists[0].FileName);
    r = RunListBatch(lists, {}, Context(), m_files, nullptr);
    EXPECT_EQ(r.Message, MissingPlanMessage(lists[0].FileName));
    EXPECT_EQ(Files(), before);
}

TEST_F(BatchFltRunTest, CancelWritesNothing)
{
    // 1000 bets: the second level looks at the cancel flag every 500.
    QStringList bets;
    for (int i = 0; i < 125; ++i)
        bets << MaskBets();
    WriteBets(m_files.Source, bets);
    const auto before = Files();
    for (const bool byLists : {false, true}) {
        TCancelAt progress(byLists ? 500 : 1000); // plan-major: at the start of the second plan
        const TBatchRunResult r = Run(byLists, Marked("xxx"), TBatchRange::Of(true, 1, 2), &progress);
        EXPECT_EQ(r.End, TBatchRunEnd::Cancelled) << byLists;
        EXPECT_EQ(r.Message, QStringLiteral("批量过滤操作被取消！"));
        EXPECT_EQ(Files(), before) << byLists;
        EXPECT_EQ(progress.GetMax(), byLists ? 1000 : 3000);
    }
}

// A long 交集 list prepares under the progress report: a cancel pressed then ends the run as
// cancelled, before any bet is judged, and no later position of the run clears it.
TEST_F(BatchFltRunTest, ACancelWhilePreparingEndsTheRun)
{
    const TArrFltProject plans = {{LongPlan(), true}};
    const auto before = Files();
    for (const bool byLists : {false, true}) {
        TCancelAt progress(1); // the first position past the start: the preparation's
        const TBatchRunResult r = Run(byLists, plans, {}, &progress);
        EXPECT_EQ(r.End, TBatchRunEnd::Cancelled) << byLists;
        EXPECT_EQ(r.Message, QStringLiteral("批量过滤操作被取消！"));
        EXPECT_EQ(r.Verdicts, 0);
        EXPECT_EQ(Files(), before) << byLists;
    }
}

TEST_F(BatchFltRunTest, TheUndoCopyBringsTheBetsBack)
{
    const QByteArray original = ReadAll(m_files.Kept);
    int n = 0;
    TUnDoList undo(m_files.Kept, [&](const QString &name) { return File(name + QString::number(n++)); });
    for (const bool byLists : {false, true}) {
        WriteBets(m_files.Source, MaskBets());
        int copies = 0; // per run mode
        const auto copy = [&] {
            ++copies;
            EXPECT_EQ(ReadAll(m_files.Kept), original); // still the bets before the run
            undo.Push();
        };
        ASSERT_EQ(Run(byLists, Marked("---"), {}, nullptr, copy).End, TBatchRunEnd::Done);
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(ReadBets(m_files.Kept), QStringList{MaskBet(0)});
        undo.Undo();
        EXPECT_EQ(ReadAll(m_files.Kept), original) << byLists;

        // Runs that do not get as far as writing take no copy.
        TCancelAt progress(0);
        EXPECT_EQ(Run(false, Marked("---"), {}, &progress, copy).End, TBatchRunEnd::Cancelled);
        TArrFltProject gone = Marked("---");
        gone[0].FileName = File(QStringLiteral("没有.flt"));
        EXPECT_EQ(Run(byLists, gone, {}, nullptr, copy).End, TBatchRunEnd::NotPrepared);
        EXPECT_EQ(copies, 1);
    }
}

// Killed at any step of the commit that puts both files in place, the run leaves the pair wholly
// as it was or wholly written once the program starts again, and nothing beside it; the user's
// own files that only look like the commit's names stay as they are.
TEST_F(BatchFltRunTest, KilledInItsCommitTheRunLeavesOneWholePairOnceTheProgramStarts)
{
    const QStringList lookAlikes = {m_files.Removed + QStringLiteral(".~abcdef12"),
                                    m_files.Kept + QStringLiteral(".~0badc0de"), m_files.Removed + QStringLiteral(".Ab12Cd")};
    for (const QString &file : lookAlikes)
        WriteRaw(file, "the user's own");
    for (const bool byLists : {false, true}) {
        SCOPED_TRACE(byLists);
        const QStringList faults = CommitKilledAtEachStepFaults(
            {m_files.Kept, m_files.Removed},
            [&] {
                WriteBets(m_files.Kept, MaskBets());
                WriteRaw(m_files.Removed, "previous removed bets");
            },
            [&] { Run(byLists, Marked("x-x"), TBatchRange::Of(true, 0, 1)); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    for (const QString &file : lookAlikes)
        EXPECT_EQ(ReadAll(file), QByteArray("the user's own"));
}
