// Filter validation reports: the per-filter report of a small filter set against golden files
// (GBK bytes, CR LF), the verdict cell against the set's own test, draws judged as of their own
// issue, cancel, a set that does not prepare, and the view's cut of a large report.
#include "ConditionFilters.h"
#include "BetTextFile.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "Filter_Comm.h"
#include "Filter_CommFz.h"
#include "FltValidate.h"
#include "Progress.h"
#include "QlcLottery.h"
#include "SingleBets.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Lines "D|nn..." / "K|nn...": the line matches a bet holding the number nn; whatever follows the
// number is text of the line only (so a line may hold markup).
class TNumberLines : public TSupFilter
{
public:
    TNumberLines() { Name = QStringLiteral("号码过滤"); }

protected:
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &) override
    {
        bool ok = false;
        line.arg = body.left(2).toInt(&ok);
        line.lo = line.hi = 1;
        return ok;
    }
    int LineValue(const TCondLine &line, const TBetView &bet) override
    {
        return (bet.bet.bits >> line.arg) & 1u ? 1 : 0;
    }
};

// A filter that explains itself with a note of two lines and no rows.
class TNoteFilter : public TFilter
{
public:
    TNoteFilter() { Name = QStringLiteral("说明"); }
    int CalcBet(const TBetView &) override { return 0; }
    void Debug(const QString &, bool, TDebugResult &r) override { r.Note = QStringLiteral("第一行 <i>\r\n第二行"); }
    bool Prepare(const TFilterContext &) override { return true; }
};

TFilterContext Context(std::shared_ptr<const TDrawHistory> draws = nullptr)
{
    TFilterContext context;
    context.Lottery = QlcSession().Lottery;
    context.Issue = QStringLiteral("2099001");
    context.BigCodeMin = 16;
    context.Draws = std::move(draws);
    return context;
}

// The fixture set: a three-line condition list under E|0-1, the common filter with one tolerant
// item, and, when asked, a filter that gives a note.
void FillSet(TFilterFactory &set, bool withNote)
{
    auto lines = std::make_unique<TNumberLines>();
    lines->Condition = QStringLiteral("E|0-1\r\nD|01<b>\r\nK|02\r\nK|30");
    set.Add(std::move(lines));
    auto comm = std::make_unique<TCommFilter>();
    comm->Condition = QStringLiteral("号码和值:100-150;奇号个数:2-5;");
    comm->TolerantNames = QStringLiteral("奇号个数|");
    set.Add(std::move(comm));
    if (withNote)
        set.Add(std::make_unique<TNoteFilter>());
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FltValidateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterConditionFilters();
    }
    QString Report() const { return m_dir.filePath(QStringLiteral("~FltCheck.htm")); }

    QTemporaryDir m_dir;
    ScopedMessageBoxes m_boxes;
};

} // namespace

TEST_F(FltValidateTest, ReportsMatchTheGoldenFiles)
{
    // 01 02 05 08 13 21 30: D|01 violated (within E|0-1), 号码和值 80 rejects outright, 4 odd.
    // 02 05 08 13 21 27 30: no violation at all.
    const QStringList bets{QStringLiteral("01 02 05 08 13 21 30"), QStringLiteral("02 05 08 13 21 27 30")};
    struct Case {
        const char *golden;
        bool showAll;
        bool withNote;
    } cases[] = {
        // Every line: rowspan 3 and 2 on the filter cells, a note row of seven columns, bet cells
        // spanning 6 rows.
        {"validate_all.htm", true, true},
        // Failing lines only: one row per filter, no rowspan on the filter cells, the bet cell
        // spanning 2 rows; the bet without violations leaves no table.
        {"validate_failing.htm", false, false},
    };
    for (const Case &c : cases) {
        TFilterFactory set;
        FillSet(set, c.withNote);
        TValidateBets source;
        source.SetList(bets);
        ASSERT_EQ(WriteFilterReport(set, Context(), source, c.showAll, Report(), nullptr), Report());
        const QByteArray written = ReadAll(Report());
        const QByteArray golden = ReadAll(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/filters/") + QLatin1String(c.golden));
        ASSERT_FALSE(golden.isEmpty()) << c.golden;
        EXPECT_EQ(written, golden) << c.golden << "\n" << TextCodec::DecodeGbk(written).toStdString();
    }
}

TEST_F(FltValidateTest, FilterRowsOfEveryVerdictAndToleranceText)
{
    TDebugResult r;
    r.Name = QStringLiteral("插件&");
    r.Rows = {{QStringLiteral("a<1>"), QStringLiteral("3"), 0},
              {QStringLiteral("b"), QStringLiteral("<4>"), 1},
              {QStringLiteral("c"), QStringLiteral("5"), 2}};
    r.Own = 1;
    r.Extra = 1;
    r.Killed = 1;
    r.ToleranceText = QStringLiteral("<b>本容</b><br>超容&");
    QString rows;
    int n = 2; // two rows of earlier filters
    AppendFilterRows(r, rows, n);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(rows,
              QStringLiteral("<tr align=\"center\"><td  rowspan=\"3\" width=\"80\">插件&amp;</td>"
                             "<td width=\"180\">a&lt;1&gt;</td><td width=\"60\">3</td><td width=\"40\"><font color=\"blue\">对</font></td>"
                             "<td  rowspan=\"3\" width=\"60\">&lt;b&gt;本容&lt;/b&gt;<br>超容&amp;</td>"
                             "<td  rowspan=\"3\" width=\"30\">1</td><td  rowspan=\"3\" width=\"30\">1</td>"
                             "<td  rowspan=\"3\" width=\"40\">1</td></tr>"
                             "<tr align=\"center\"><td width=\"180\">b</td><td width=\"60\">&lt;4&gt;</td>"
                             "<td width=\"40\"><font color=\"red\">错</font></td></tr>"
                             "<tr align=\"center\"><td width=\"180\">c</td><td width=\"60\">5</td>"
                             "<td width=\"40\"><font color=\"red\">超错</font></td></tr>"));
    // Neither rows nor a note: nothing.
    TDebugResult empty;
    AppendFilterRows(empty, rows, n);
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(BetTableLine(QStringLiteral("01"), QString(), 0).isEmpty());
}

TEST_F(FltValidateTest, VerdictCellIsWhatTheSetTests)
{
    struct Case {
        const char *what;
        const char *bet;
        bool commonFilter;
        const char *tolerant;
        int killed;
    } cases[] = {
        {"a non-tolerant item fails", "01 02 05 08 13 21 30", true, "奇号个数|", kScoreReject}, // sum 80
        {"only tolerant items fail", "02 04 06 08 10 12 30", true, "奇号个数|号码和值|", 2},    // 0 odd, sum 72
        {"both tolerances on, own count out of range", "01 03 05 07 09 11 13", false, "", 1},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TFilter> f;
        if (c.commonFilter) {
            auto comm = std::make_unique<TCommFilter>();
            comm->Condition = QStringLiteral("号码和值:100-150;奇号个数:2-5;");
            comm->TolerantNames = QString::fromUtf8(c.tolerant);
            f = std::move(comm);
        } else {
            auto lines = std::make_unique<TNumberLines>();
            lines->Condition = QStringLiteral("E|0-0\r\nK|02\r\nK|30\r\nD|05");
            f = std::move(lines);
        }
        ASSERT_TRUE(f->PrepareFresh(Context())) << c.what;
        f->ExtraTolOn = true; // the second-level range is the filter's own setting
        f->ExtraMin = 0;
        f->ExtraMax = 5;
        const QString bet = QString::fromLatin1(c.bet);
        TDebugResult r;
        f->DebugBet(bet, true, r);
        EXPECT_EQ(r.Killed, f->TestBet(TBetText(bet).View())) << c.what;
        EXPECT_EQ(r.Killed, c.killed) << c.what;
    }
}

TEST_F(FltValidateTest, DrawsAreJudgedAsOfTheirOwnIssue)
{
    // Sixty random draws of 7 from 30; the report explains the last fifty.
    std::mt19937 rng(7);
    std::vector<int> pool(30);
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<TDrawnIssue> drawn;
    std::vector<uint64_t> sets;
    QStringList bets;
    QStringList issues;
    for (int i = 0; i < 60; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        std::sort(pool.begin(), pool.begin() + 7);
        QStringList numbers;
        uint64_t set = 0;
        for (int k = 0; k < 7; ++k) {
            numbers << QStringLiteral("%1").arg(pool[k], 2, 10, QLatin1Char('0'));
            set |= uint64_t(1) << pool[k];
        }
        const QString issue = QStringLiteral("2024%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        drawn.push_back(TDrawnIssue::Make(issue, numbers.join(u' '), QString()));
        sets.push_back(set);
        if (i >= 10) {
            bets << numbers.join(u' ');
            issues << issue;
        }
    }
    TFilterFactory set;
    TFilter *miss = set.CreateByName(QStringLiteral("遗漏总值过滤"));
    ASSERT_NE(miss, nullptr);
    miss->Condition = QStringLiteral("K|YYYYYYY:号码遗漏总值:0-0");
    TValidateBets source;
    source.SetList(bets, issues);
    const auto history = std::make_shared<TDrawHistory>(1, QlcSession().Lottery, std::move(drawn));
    ASSERT_EQ(WriteFilterReport(set, Context(history), source, true, Report(), nullptr), Report());

    const QString html = TextCodec::DecodeGbk(ReadAll(Report()));
    static const QRegularExpression value(
        QStringLiteral("<td width=\"180\">K\\|YYYYYYY:号码遗漏总值:0-0</td><td width=\"60\">(\\d+)</td>"));
    QList<int> shown;
    for (auto it = value.globalMatch(html); it.hasNext();)
        shown << it.next().captured(1).toInt();
    ASSERT_EQ(shown.size(), 50);
    for (int i = 10; i < 60; ++i) {
        // Each number's draws since it last came, counted over the earlier draws only.
        int total = 0;
        for (int n = 1; n <= 30; ++n) {
            if (!((sets[size_t(i)] >> n) & 1u))
                continue;
            int back = 0;
            while (back < i && !((sets[size_t(i - 1 - back)] >> n) & 1u))
                ++back;
            total += back;
        }
        EXPECT_EQ(shown[i - 10], total) << issues[i - 10].toStdString();
    }
    // The set is bound back to its own issue afterwards.
    TCodeMissFilter fresh;
    fresh.Condition = miss->Condition;
    ASSERT_TRUE(fresh.PrepareFresh(Context(history)));
    EXPECT_EQ(miss->Calc(bets.first()), fresh.Calc(bets.first()));
}

TEST_F(FltValidateTest, CancelKeepsTheBetsWrittenSoFar)
{
    class TCancelAt40 : public THeadlessProgress
    {
    public:
        void SetPosition(int position, bool autoHide) override
        {
            THeadlessProgress::SetPosition(position, autoHide);
            if (position >= 40)
                Cancel();
        }
    } progress;
    QStringList bets;
    for (int i = 0; i < 100; ++i)
        bets << QStringLiteral("01 02 05 08 13 21 30");
    TFilterFactory set;
    FillSet(set, false);
    TValidateBets source;
    source.SetList(bets);
    ASSERT_EQ(WriteFilterReport(set, Context(), source, true, Report(), &progress), Report());
    const QString html = TextCodec::DecodeGbk(ReadAll(Report()));
    EXPECT_EQ(html.count(QStringLiteral("<td nowrap rowspan")), 40);
    EXPECT_TRUE(html.endsWith(QStringLiteral("</body></html>\r\n")));
    EXPECT_EQ(progress.Info(), QStringLiteral("正在进行过滤条件校验，请稍等 ..."));
}

TEST_F(FltValidateTest, BetFileRecordsAndFailures)
{
    // The single bets of a bet file, read block by block: those of a compound record one after
    // another, in combination order, and never the compound record itself.
    const QString betFile = m_dir.filePath(QStringLiteral("bets.vqm"));
    const QStringList records = {QStringLiteral("01 02 05 08 13 21 30"), QStringLiteral("01 02 05 08 13 21 27 30"),
                                 QStringLiteral("02 05 08 13 21 27 30")};
    ASSERT_TRUE(WriteBetTexts(betFile, records, TBetTextRule::Of(QlcLottery())));
    QStringList singles;
    for (const QString &record : records)
        singles += SingleBetsOf(record, 7);
    TFilterFactory set;
    FillSet(set, false);
    TValidateBets source;
    source.SetBetFile(betFile, TBetRecordLengths::Of(QlcLottery()));
    ASSERT_EQ(WriteFilterReport(set, Context(), source, true, Report(), nullptr), Report());
    EXPECT_EQ(source.Count(), 1 + 8 + 1);
    const QString html = TextCodec::DecodeGbk(ReadAll(Report()));
    static const QRegularExpression betCell(QStringLiteral("width=\"130\">([^<]*)</td>"));
    QStringList shown;
    for (const QRegularExpressionMatch &m : betCell.globalMatch(html))
        shown << m.captured(1);
    EXPECT_EQ(shown, singles);

    // A set that does not prepare, declined: the message, and the previous report stays.
    const QByteArray before = ReadAll(Report());
    auto broken = std::make_unique<TNumberLines>();
    broken->Condition = QStringLiteral("K|xx");
    set.Add(std::move(broken));
    m_boxes.QueueAnswer(IDNO);
    EXPECT_EQ(WriteFilterReport(set, Context(), source, true, Report(), nullptr),
              QStringLiteral("过滤条件设置错误，过滤操作被取消！"));
    EXPECT_EQ(ReadAll(Report()), before);

    // A bet file that cannot be read: its message, no report.
    TFilterFactory plain;
    FillSet(plain, false);
    source.SetBetFile(m_dir.filePath(QStringLiteral("missing.vqm")));
    EXPECT_NE(WriteFilterReport(plain, Context(), source, true, Report(), nullptr), Report());
    EXPECT_EQ(ReadAll(Report()), before);

    // A report that cannot be written raises.
    EXPECT_THROW(WriteFilterReport(plain, Context(), source, true, m_dir.filePath(QStringLiteral("no/such/r.htm")), nullptr),
                 FileIO::EFileError);
}

TEST_F(FltValidateTest, ViewCutsALargeReportAfterAWholeBet)
{
    QFile file(Report());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<head></head><body>\r\n<table>1</table>\r\n<table>2</table>\r\n</body></html>\r\n");
    file.close();
    EXPECT_EQ(ReportViewBytes(Report()), ReadAll(Report()));
    // 40 bytes end inside the second bet: the view keeps the first and closes the page.
    EXPECT_EQ(ReportViewBytes(Report(), 40), QByteArray("<head></head><body>\r\n<table>1</table>\r\n</body></html>\r\n"));
}
