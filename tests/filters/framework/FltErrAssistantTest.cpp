// The tolerance assistant's computation over a few draws and test filters: single mode counts every
// violated line, total mode is the verdict's sum, each draw judged as of its own issue.

#include "FilterFactory.h"
#include "FltErrAssistant.h"
#include "TestFilters.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TLotIssueInfo Draw(const char *issue, const char *resultA1)
{
    TLotIssueInfo d;
    d.Issue = QString::fromLatin1(issue);
    d.ResultA1 = QString::fromLatin1(resultA1);
    return d;
}

const TArrIssue kDraws = {
    Draw("2024001", "01 02 03 04 05 06 07"),
    Draw("2024002", "01 02 03 08 09 10 11"),
    Draw("2024003", "12 13 14 15 16 17 18"),
};

QStringList IssuesOf(const TErrValues &v)
{
    QStringList out;
    for (const TIssueVal &i : v.Values)
        out << i.Issue;
    return out;
}

std::vector<int> ValuesOf(const TErrValues &v)
{
    std::vector<int> out;
    for (const TIssueVal &i : v.Values)
        out.push_back(i.Value);
    return out;
}

} // namespace

TEST(FltErrAssistant, SingleModeCountsEveryViolatedLineWhateverTheOwnTolerance)
{
    TNumberLineFilter f; // "D|n": a draw holding n violates the line
    f.Condition = QStringLiteral("E|0-1\r\nD|1\r\nD|2\r\nD|3\r\nD|4");
    ASSERT_TRUE(f.PrepareFresh({}));
    const TErrValues v = ScoreDrawsByFilter(f, kDraws);
    EXPECT_EQ(ValuesOf(v), (std::vector<int>{4, 3, 0}));
    EXPECT_EQ(IssuesOf(v), (QStringList{QStringLiteral("24001"), QStringLiteral("24002"), QStringLiteral("24003")}));
    EXPECT_EQ(v.Values[1].Draw, QStringLiteral("01 02 03 08 09 10 11"));
    EXPECT_EQ(v.RangeText(), QStringLiteral("0-4"));
}

TEST(FltErrAssistant, EveryDrawIsJudgedAsOfItsOwnIssue)
{
    TIssueBoundFilter single;
    single.scores = {{QStringLiteral("2024002"), 5}};
    EXPECT_EQ(ValuesOf(ScoreDrawsByFilter(single, kDraws)), (std::vector<int>{0, 5, 0}));
    EXPECT_EQ(single.boundTo, (QStringList{QStringLiteral("2024001"), QStringLiteral("2024002"), QStringLiteral("2024003")}));

    TFilterFactory set;
    auto *a = static_cast<TIssueBoundFilter *>(set.Add(std::make_unique<TIssueBoundFilter>()));
    a->scores = {{QStringLiteral("2024001"), 1}, {QStringLiteral("2024003"), 1}};
    EXPECT_EQ(ValuesOf(ScoreDrawsBySet(set, kDraws)), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(a->boundTo, single.boundTo);
}

TEST(FltErrAssistant, TotalModeIsTheVerdictSumDrawByDraw)
{
    // A condition-list filter with own tolerance 0-1 adds 0 for a draw violating 1 line and 1 for
    // a draw violating 3; a filter outside the total tolerance and an outright reject count once.
    TFilterFactory set;
    auto *lines = static_cast<TNumberLineFilter *>(set.Add(std::make_unique<TNumberLineFilter>()));
    lines->Condition = QStringLiteral("E|0-1\r\nD|1\r\nD|2\r\nD|3\r\nD|8");
    lines->JudgeEveryLine();
    lines->InTotalTolerance = true;
    auto *bound = static_cast<TIssueBoundFilter *>(set.Add(std::make_unique<TIssueBoundFilter>(QStringLiteral("乙"), false)));
    bound->scores = {{QStringLiteral("2024003"), 1}};
    auto *reject = static_cast<TIssueBoundFilter *>(set.Add(std::make_unique<TIssueBoundFilter>(QStringLiteral("丙"))));
    reject->scores = {{QStringLiteral("2024002"), kScoreReject}, {QStringLiteral("2024003"), kScoreReject}};
    set.SetTotalTolerance(true, 0, 0);
    ASSERT_TRUE(lines->PrepareFresh({}));

    const TErrValues v = ScoreDrawsBySet(set, kDraws);
    EXPECT_EQ(ValuesOf(v), (std::vector<int>{1, 2, 2}));
    for (const TIssueVal &draw : v.Values) {
        // The verdict compares exactly this sum: a range ending just below it rejects, one that
        // reaches it keeps (when no filter outside the total tolerance fails).
        set.BindIssue(QStringLiteral("20") + draw.Issue);
        set.SetTotalTolerance(true, 0, draw.Value - 1);
        EXPECT_TRUE(set.IsRejected(draw.Draw)) << draw.Issue.toStdString();
        EXPECT_EQ(set.TotalScore(draw.Draw), draw.Value);
    }
    set.BindIssue(QStringLiteral("2024001"));
    set.SetTotalTolerance(true, 0, 1);
    EXPECT_FALSE(set.IsRejected(kDraws[0].ResultA1)); // 3 lines violated → 1 under own tolerance 0-1
}

TEST(FltErrAssistant, ExtremesDistributionAndAverage)
{
    TErrValues v;
    EXPECT_EQ(v.RangeText(), QString()); // no draw in range: nothing to take over
    EXPECT_EQ(v.AverageText(), QStringLiteral("0"));
    v.Add(QStringLiteral("24001"), QStringLiteral("a"), 2);
    v.Add(QStringLiteral("24002"), QStringLiteral("b"), 501);
    v.Add(QStringLiteral("24003"), QStringLiteral("c"), 2);
    v.Add(QStringLiteral("24004"), QStringLiteral("d"), 0);
    EXPECT_EQ(v.RangeText(), QStringLiteral("0-501"));
    EXPECT_EQ(v.Distribution(), (std::map<int, int>{{0, 1}, {2, 2}})); // 501 left out
    EXPECT_EQ(v.AverageText(), QStringLiteral("126.25"));

    const struct {
        std::vector<int> values;
        const char *average;
    } cases[] = {{{1, 1, 0}, "0.6667"}, {{1, 0}, "0.5"}, {{2, 2}, "2"}, {{1, 0, 0, 0, 0, 0, 0, 0}, "0.125"},
                 // 1/80000 = 0.0000125 rounds down, 1/20000 = 0.00005 rounds half up
                 {std::vector<int>(80000, 0), "0"}};
    for (const auto &c : cases) {
        TErrValues w;
        for (int x : c.values)
            w.Add(QString(), QString(), x);
        EXPECT_EQ(w.AverageText(), QString::fromLatin1(c.average));
    }
    TErrValues half;
    half.Add(QString(), QString(), 1);
    for (int i = 1; i < 20000; ++i)
        half.Add(QString(), QString(), 0);
    EXPECT_EQ(half.AverageText(), QStringLiteral("0.0001"));
}

TEST(FltErrAssistant, HtmlTableMatchesItsGoldenFile)
{
    TErrValues v;
    v.Add(QStringLiteral("24001"), QStringLiteral("01 02 03 04 05 06 07"), 3);
    v.Add(QStringLiteral("24002"), QStringLiteral("<b>"), 600);
    v.Add(QStringLiteral("24003"), QStringLiteral("12 13 14 15 16 17 18"), 0);
    const QString html = ErrValuesTable(QStringLiteral("插件<过滤>&"), v);
    QFile golden(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/filters/err_table.htm"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(html, QString::fromUtf8(golden.readAll()));
}
