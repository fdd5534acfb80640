// The two batch validation reports: golden files of each (widths, totals, a cancelled run), the
// verdict cell against the batch run for every single bet of a bet file, a compound bet's
// included, runs without bets or with a failing entry, and draws judged as of their own issue.
#include "BatchFltFixture.h"

#include "BatchFltValidate.h"
#include "BetTextFile.h"
#include "SingleBets.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

// Cancels when the progress reaches its Nth position report.
class TCancelAtCall : public THeadlessProgress
{
public:
    explicit TCancelAtCall(int call)
        : m_call(call)
    {
    }
    void SetPosition(int position, bool autoHide) override
    {
        THeadlessProgress::SetPosition(position, autoHide);
        if (++m_calls == m_call)
            Cancel();
    }

private:
    int m_call;
    int m_calls = 0;
};

// The rows of a plan-list report: each bet's verdict cell, in order.
QStringList PlanReportVerdicts(const QString &html)
{
    static const QRegularExpression row(QStringLiteral("<td width=\"160\">([^<]*)</td>.*<font color=(?:red|blue)>(滤除|保留)</font>"));
    QStringList verdicts;
    for (const QString &line : html.split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            verdicts << m.captured(1) + u'=' + m.captured(2);
    }
    return verdicts;
}

void ExpectGolden(const QString &report, const char *golden)
{
    const QByteArray written = ReadAll(report);
    const QByteArray expected = ReadAll(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/filters/") + QLatin1String(golden));
    ASSERT_FALSE(expected.isEmpty()) << golden;
    EXPECT_EQ(written, expected) << golden << "\n" << TextCodec::DecodeGbk(written).toStdString();
}

} // namespace

TEST_F(BatchFltTest, PlanListReportMatchesItsGoldenFiles)
{
    // Three plans, the second may not err, tolerance 1-2: 410 pixels wide (160 + 100 + 3 × 50).
    TValidateBets bets;
    bets.SetList(MaskBets());
    const TArrFltProject plans = Marked("x-x");
    ASSERT_EQ(WriteBatchPlanReport(plans, TBatchRange::Of(true, 1, 2), Context(), bets, QString(), Report(), nullptr), Report());
    ExpectGolden(Report(), "batch_plans.htm");

    // Cancelled as the second plan starts (the calls: the report shown, each plan's first bet):
    // every bet was reached by the first plan only.
    TCancelAtCall progress(3);
    ASSERT_EQ(WriteBatchPlanReport(plans, TBatchRange::Of(true, 1, 2), Context(), bets, QString(), Report(), &progress), Report());
    ExpectGolden(Report(), "batch_plans_cancel.htm");
    EXPECT_EQ(progress.Info(), QStringLiteral("正在进行批量过滤处理，请稍等 ...\r\n>> ") + m_plans[1]);

    // Cancelled before the first bet: the heads and the closing line.
    TCancelAtCall first(1);
    ASSERT_EQ(WriteBatchPlanReport(plans, TBatchRange::Of(true, 1, 2), Context(), bets, QString(), Report(), &first), Report());
    EXPECT_EQ(ReadAll(Report()).count("<table "), 1);
    EXPECT_TRUE(ReadAll(Report()).endsWith("</body></html>\r\n"));
}

TEST_F(BatchFltTest, PlanListVerdictIsTheBatchVerdict)
{
    struct Case {
        const char *what;
        const char *marks;
        bool on;
        int min;
        int max;
    } cases[] = {
        {"may-err plans under 1-2", "xxx", true, 1, 2},
        {"one plan may not err, 0-2", "-xx", true, 0, 2},
        {"tolerance off: the boxes' range plays no part", "xxx", false, 1, 2},
    };
    // The bets of a bet file, a compound record's one by one.
    QStringList records = MaskBets();
    records.insert(3, QStringLiteral("01 02 03 04 05 06 10 11 12"));
    const QString betFile = File(QStringLiteral("bets.vqm"));
    ASSERT_TRUE(WriteBetTexts(betFile, records, TBetTextRule::Of(QlcLottery())));
    QStringList singles;
    for (const QString &record : records)
        singles += SingleBetsOf(record, 7);
    for (const Case &c : cases) {
        const TArrFltProject plans = Marked(c.marks);
        TValidateBets bets;
        bets.SetBetFile(betFile, TBetRecordLengths::Of(QlcLottery()));
        ASSERT_EQ(WriteBatchPlanReport(plans, TBatchRange::Of(c.on, c.min, c.max), Context(), bets, QString(), Report(), nullptr),
                  Report());
        const QStringList shown = PlanReportVerdicts(TextCodec::DecodeGbk(ReadAll(Report())));

        // The batch run of the same list, as the batch window saves it.
        TBatchList list;
        list.ToleranceOn = c.on;
        list.ToleranceMin = c.min;
        list.ToleranceMax = c.max;
        list.Plans = plans;
        SaveBatchList(File(QStringLiteral("same.zcb")), list);
        TBatchFltFactory batch;
        ASSERT_TRUE(batch.LoadFromFile(File(QStringLiteral("same.zcb"))));
        ASSERT_TRUE(batch.PrepareAll(Context()));
        QStringList run;
        for (const QString &bet : singles)
            run << bet + u'=' + (batch.IsRejected(bet) ? QStringLiteral("滤除") : QStringLiteral("保留"));
        EXPECT_EQ(shown, run) << c.what;
    }
}

TEST_F(BatchFltTest, ListReportMatchesItsGoldenFiles)
{
    // List 1: the three plans may err, 1-2 (rejects bets 0 and 7); list 2: the third plan alone
    // (rejects bets 4 to 7). List 1 may err, list 2 may not; tolerance 0-1.
    const TArrFltProject lists = {{WriteList(QStringLiteral("一.zcb"), "E|1-2", Marked("xxx")), true},
                                  {WriteList(QStringLiteral("二.zcb"), nullptr, {{m_plans[2], true}}), false}};
    TValidateBets bets;
    bets.SetList(MaskBets());
    ASSERT_EQ(WriteBatchListReport(lists, TBatchRange::Of(true, 0, 1), Context(), bets, QString(), Report(), nullptr), Report());
    ExpectGolden(Report(), "batch_lists.htm");

    // Cancelled at the first progress report after the report is shown (the second bet): one bet,
    // and the totals over it.
    TCancelAtCall progress(2);
    ASSERT_EQ(WriteBatchListReport(lists, TBatchRange::Of(true, 0, 1), Context(), bets, QString(), Report(), &progress), Report());
    ExpectGolden(Report(), "batch_lists_cancel.htm");
}

// A cancel while a long 交集 list prepares ends every validation report before its first bet:
// the heads and the closing lines, put in place.
TEST_F(BatchFltTest, ACancelWhilePreparingEndsTheReportBeforeItsFirstBet)
{
    const TArrFltProject plans = {{LongPlan(), true}};
    const TArrFltProject lists = {{WriteList(QStringLiteral("长.zcb"), nullptr, plans), true}};
    TFilterFactory set;
    ASSERT_TRUE(set.LoadFromFile(plans[0].FileName));
    struct Case {
        const char *what;
        std::function<QString(TValidateBets &, IProgress *)> write;
    } cases[] = {
        {"plans", [&](TValidateBets &bets, IProgress *p) {
             return WriteBatchPlanReport(plans, TBatchRange{}, Context(), bets, QString(), Report(), p);
         }},
        {"lists", [&](TValidateBets &bets, IProgress *p) {
             return WriteBatchListReport(lists, TBatchRange{}, Context(), bets, QString(), Report(), p);
         }},
        {"filters", [&](TValidateBets &bets, IProgress *p) {
             return WriteFilterReport(set, Context(), bets, true, Report(), p);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Report());
        TValidateBets bets;
        bets.SetList(MaskBets());
        TCancelAt progress(1); // the first position past the start: the preparation's
        ASSERT_EQ(c.write(bets, &progress), Report());
        const QByteArray html = ReadAll(Report());
        EXPECT_FALSE(html.contains(MaskBet(0).toLatin1()));
        EXPECT_TRUE(html.trimmed().endsWith("</body></html>"));
    }
}

TEST_F(BatchFltTest, ReportsWithoutBetsOrWithAFailingEntry)
{
    const TArrFltProject plans = Marked("xxx");
    const TArrFltProject lists = {{WriteList(QStringLiteral("一.zcb"), nullptr, plans), true}};
    FileIO::WriteTextGbk(Report(), QStringLiteral("before"));
    QString current;
    const auto plan = [&](TValidateBets &bets) {
        return WriteBatchPlanReport(plans, TBatchRange{}, Context(), bets, current, Report(), nullptr);
    };
    const auto list = [&](TValidateBets &bets) {
        return WriteBatchListReport(lists, TBatchRange{}, Context(), bets, current, Report(), nullptr);
    };

    // No bets: which message depends on whether the current bet file exists.
    for (bool exists : {true, false}) {
        current = File(exists ? QStringLiteral("cur.vqm") : QStringLiteral("none.vqm"));
        if (exists)
            FileIO::WriteTextGbk(current, QString());
        const QString expected = exists ? QStringLiteral("投注结果为空，请先进行投注操作！")
                                        : QStringLiteral("过滤结果为空，请先进行投注和过滤操作！");
        TValidateBets none;
        none.SetList({});
        EXPECT_EQ(plan(none), expected);
        EXPECT_EQ(list(none), expected);
    }

    // A missing plan, a missing list, a plan the user declines: the message, and the report in
    // place stays.
    TValidateBets bets;
    bets.SetList(MaskBets());
    const QString missing = File(QStringLiteral("无.flt"));
    EXPECT_EQ(WriteBatchPlanReport({{missing, true}}, TBatchRange{}, Context(), bets, QString(), Report(), nullptr),
              MissingPlanMessage(missing));
    EXPECT_EQ(WriteBatchListReport({{missing, true}}, TBatchRange{}, Context(), bets, QString(), Report(), nullptr),
              MissingPlanMessage(missing));
    const QString broken = WritePlan(QStringLiteral("坏.flt"), QStringLiteral("交集滤除"), QString());
    m_boxes.QueueAnswer(IDNO);
    EXPECT_EQ(WriteBatchPlanReport({plans[0], {broken, true}}, TBatchRange{}, Context(), bets, QString(), Report(), nullptr),
              QStringLiteral("过滤条件设置错误，过滤操作被取消！\r\n") + broken);
    EXPECT_EQ(ReadAll(Report()), QByteArray("before"));
}

TEST_F(BatchFltTest, DrawsAreJudgedAsOfTheirOwnIssue)
{
    // Thirty random draws of 7 from 30, every fifth one repeating the draw before it. The plan
    // keeps only a draw whose numbers all came in the draw before (遗漏总值 0): as of its own
    // issue exactly the repeated draws; a plan that saw the draw itself would keep every one.
    std::mt19937 rng(11);
    std::vector<int> pool(30);
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<TDrawnIssue> drawn;
    QStringList draws;
    QStringList issues;
    QString previous;
    for (int i = 0; i < 30; ++i) {
        QString text = previous;
        if (i % 5 != 4 || previous.isEmpty()) {
            std::shuffle(pool.begin(), pool.end(), rng);
            std::sort(pool.begin(), pool.begin() + 7);
            QStringList numbers;
            for (int k = 0; k < 7; ++k)
                numbers << QStringLiteral("%1").arg(pool[k], 2, 10, QLatin1Char('0'));
            text = numbers.join(u' ');
        }
        const QString issue = QStringLiteral("2024%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        drawn.push_back(TDrawnIssue::Make(issue, text, QString()));
        if (i >= 3) {
            draws << text;
            issues << issue;
        }
        previous = text;
    }
    const auto history = std::make_shared<TDrawHistory>(1, QlcSession().Lottery, std::move(drawn));
    const QString plan =
        WritePlan(QStringLiteral("遗漏.flt"), QStringLiteral("遗漏总值过滤"), QStringLiteral("K|YYYYYYY:号码遗漏总值:0-0"));
    QStringList expected;
    for (int i = 0; i < draws.size(); ++i)
        expected << draws[i] + u'=' + ((i + 3) % 5 == 4 ? QStringLiteral("保留") : QStringLiteral("滤除"));

    TValidateBets bets;
    bets.SetList(draws, issues);
    ASSERT_EQ(WriteBatchPlanReport({{plan, false}}, TBatchRange{}, Context(history), bets, QString(), Report(), nullptr), Report());
    EXPECT_EQ(PlanReportVerdicts(TextCodec::DecodeGbk(ReadAll(Report()))), expected);

    const TArrFltProject lists = {{WriteList(QStringLiteral("遗漏.zcb"), nullptr, {{plan, false}}), false}};
    ASSERT_EQ(WriteBatchListReport(lists, TBatchRange{}, Context(history), bets, QString(), Report(), nullptr), Report());
    static const QRegularExpression row(QStringLiteral("<td nowrap>([^<]*)</td>.*<font color=(?:red|blue)>(滤除|保留)</font></td></tr>$"));
    QStringList shown;
    for (const QString &line : TextCodec::DecodeGbk(ReadAll(Report())).split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            shown << m.captured(1) + u'=' + m.captured(2);
    }
    EXPECT_EQ(shown, expected);
}
