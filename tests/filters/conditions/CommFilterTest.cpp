/*
 * Checks the common filter, which reads named range items from its Condition text, treats those
 * listed in TolerantNames as tolerant, and scores a bet by the items its values fall outside of.
 * Each case sets Condition and TolerantNames, calls PrepareFresh with a context, then scores with
 * Calc, Test, CalcPair or DebugBet; ParseItems rereads the items without preparing. A failed
 * tolerant item adds 1 to the score, while a failed hard item makes Calc return kScoreReject.
 * Further cases cover malformed items, fitting ranges to a sample, and saving and loading within a
 * filter set.
 */
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_Comm.h"
#include "TestSupport.h"
#include "unt_IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The sixteen items of the common filter in panel order (item 1 .. 16).
const char *const kItems[16] = {"奇号个数", "大号个数", "号码和值", "最大号码", "最小号码", "最大奇号连续",
                                "最大偶号连续", "尾数和值", "极号间距", "最大邻号间距", "AC值", "连号个数",
                                "质号个数", "尾数组数", "连号组数", "最大升序连号"};

// Builds one condition over all sixteen items in panel order, each written as "name:min-max;".
// With the default 0-400 every value the fixed bets produce lies inside its range, so no item is
// violated.
QString AllItems(int min = 0, int max = 400)
{
    QString text;
    for (const char *name : kItems)
        text += QString::fromUtf8(name) + QStringLiteral(":%1-%2;").arg(min).arg(max);
    return text;
}

// SetUp registers the condition filters before each test, which the filter set needs in order to
// create the common filter by name.
class CommFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterConditionFilters();
    }
    // 七乐彩: 01-30, big numbers from 16.
    static TFilterContext Context()
    {
        TFilterContext context;
        // The big count includes 16 itself: the second fixed bet's 16 22 27 30 gives the expected
        // 4.
        context.BigCodeMin = 16;
        return context;
    }

    // Runs DebugBet and returns its rows; when own is given it receives the explanation's Own
    // count. With all false only the violated items come back as rows.
    static std::vector<TOneDebugResult> Explain(TCommFilter &f, const QString &bet, bool all, int *own = nullptr)
    {
        TDebugResult r;
        f.DebugBet(bet, all, r);
        if (own)
            *own = r.Own;
        return r.Rows;
    }
};

// Each fixed bet is measured on all sixteen items at once, then each item is checked alone on both
// sides of its expected value. For the first bet the sum is 1+2+3+5+8+13+21 = 53 and the tail sum
// is 1+2+3+5+8+3+1 = 23.
TEST_F(CommFilterTest, SixteenItemsOnFixedBets)
{
    struct Case {
        const char *bet;
        int values[16];
    } cases[] = {
        // odd big sum max min oddRun evenRun tailSum span maxGap AC consec prime tailGroups consecGroups ascRun
        {"01 02 03 05 08 13 21", {5, 1, 53, 21, 1, 2, 1, 23, 20, 8, 10, 2, 5, 5, 1, 3}},
        {"04 09 15 16 22 27 30", {3, 4, 123, 30, 4, 2, 2, 33, 26, 6, 9, 1, 0, 7, 1, 2}},
        {"24 25 26 27 28 29 30", {3, 7, 189, 30, 24, 1, 1, 39, 6, 1, 0, 6, 1, 7, 1, 7}},
    };
    for (const Case &c : cases) {
        TCommFilter f;
        f.Condition = AllItems();
        ASSERT_TRUE(f.PrepareFresh(Context()));
        const auto rows = Explain(f, QString::fromUtf8(c.bet), true);
        ASSERT_EQ(rows.size(), 16u);
        for (int i = 0; i < 16; ++i) {
            // The row text is the item as written, without its trailing semicolon; Hit 0 means the
            // value lies inside the range.
            EXPECT_EQ(rows[size_t(i)].Line, QString::fromUtf8(kItems[i]) + QStringLiteral(":0-400"));
            EXPECT_EQ(rows[size_t(i)].Value, QString::number(c.values[i])) << c.bet << " " << kItems[i];
            EXPECT_EQ(rows[size_t(i)].Hit, 0);
        }
        // Each item alone, with its range just above the value, fails the bet.
        for (int i = 0; i < 16; ++i) {
            TCommFilter one;
            // A range starting one above the value excludes it. The item is named tolerant, so its
            // lone failure scores 1 instead of kScoreReject.
            one.Condition = QString::fromUtf8(kItems[i]) + QStringLiteral(":%1-%2;").arg(c.values[i] + 1).arg(400);
            one.TolerantNames = QString::fromUtf8(kItems[i]) + QLatin1Char('|');
            ASSERT_TRUE(one.PrepareFresh(Context()));
            EXPECT_EQ(one.Calc(QString::fromUtf8(c.bet)), 1) << c.bet << " " << kItems[i];
            // Both ends are set to the value itself (the same argument fills %1 twice), so the bet
            // is kept and the score is 0.
            one.Condition = QString::fromUtf8(kItems[i]) + QStringLiteral(":%1-%1;").arg(c.values[i]);
            ASSERT_TRUE(one.PrepareFresh(Context()));
            EXPECT_EQ(one.Calc(QString::fromUtf8(c.bet)), 0) << c.bet << " " << kItems[i];
        }
    }
}

// A case lists the expected Calc score and the CalcPair count. Tolerant failures add 1 each; any
// hard failure gives kScoreReject whatever its position; CalcPair counts every violated item. An
// unknown name is measured as 0, and a bare name with no range still makes an item, which 53
// fails.
TEST_F(CommFilterTest, ScoringOfTolerantAndHardItems)
{
    const QString bet = QStringLiteral("01 02 03 05 08 13 21"); // 5 odd, sum 53, max 21
    struct Case {
        const char *condition;
        const char *tolerant;
        int calc, pair;
    } cases[] = {
        {"", "", 0, 0},
        {"奇号个数:2-5;号码和值:50-60;", "", 0, 0},
        {"奇号个数:0-3;号码和值:110-200;", "奇号个数|号码和值|", 2, 2},
        {"奇号个数:0-3;号码和值:110-200;", "号码和值|", kScoreReject, 2},
        {"号码和值:110-200;奇号个数:0-3;", "号码和值|", kScoreReject, 2}, // after a tolerant failure too
        {"奇号个数:4-4;号码和值:53-53;", "", 1 * kScoreReject, 1},
        {"奇号个数:5-5;号码和值:53-53;", "", 0, 0},
        {"号码和值:60-50;", "号码和值|", 1, 1},   // inverted range fails every bet
        {"未知指标:1-3;", "未知指标|", 1, 1},     // unknown names are judged on 0
        {"未知指标:0-3;", "", 0, 0},
        {"号码和值\r\n奇号个数:0-3\r\n", "奇号个数|", kScoreReject, 2}, // read back from a plan: CR lines
    };
    for (const Case &c : cases) {
        TCommFilter f;
        f.Condition = QString::fromUtf8(c.condition);
        f.TolerantNames = QString::fromUtf8(c.tolerant);
        ASSERT_TRUE(f.PrepareFresh(Context()));
        EXPECT_FALSE(f.Normalise);
        EXPECT_EQ(f.Calc(bet), c.calc) << c.condition << " / " << c.tolerant;
        EXPECT_EQ(f.Test(bet), c.calc) << c.condition;
        int own = -1, extra = 7;
        // CalcPair writes the count of violated items, tolerant or not, into own and leaves its
        // second argument as passed, still 7.
        f.CalcPair(bet, own, extra);
        EXPECT_EQ(own, c.pair) << c.condition;
        EXPECT_EQ(extra, 7);
    }
}

// The items' values are computed together from what the last reading of the items asked for: a
// scoring after the items were read again (a fit reads them without a Prepare) uses the new items.
TEST_F(CommFilterTest, ScoringFollowsItemsReadAgain)
{
    const QString bet = QStringLiteral("01 02 03 05 08 13 21"); // 5 odd, sum 53, max 21
    TCommFilter f;
    f.Condition = QStringLiteral("奇号个数:0-3;");
    f.TolerantNames = QStringLiteral("奇号个数|号码和值|最大号码|");
    ASSERT_TRUE(f.PrepareFresh(Context()));
    // Only the odd count is read: 5 lies outside 0-3 and the item is tolerant, so the score is 1.
    EXPECT_EQ(f.Calc(bet), 1);
    // After ParseItems, the sum (53, outside 110-200) and the maximum (21, outside 1-20) are
    // measured although PrepareFresh never asked for them. The odd count 5 now passes, so the
    // score is 2.
    f.Condition = QStringLiteral("号码和值:110-200;最大号码:1-20;奇号个数:5-5;");
    ASSERT_TRUE(f.ParseItems());
    EXPECT_EQ(f.Calc(bet), 2);
    f.Condition = QStringLiteral("最大号码:21-21;");
    ASSERT_TRUE(f.ParseItems());
    EXPECT_EQ(f.Calc(bet), 0);
}

TEST_F(CommFilterTest, BothConditionFormsPrepareTheSameItems)
{
    TCommFilter semi, crlf;
    semi.Condition = QStringLiteral("奇号个数:2-5;号码和值:60-180;AC值:6-16;");
    crlf.Condition = TSupFilter::DecodeLines(TSupFilter::EncodeLines(semi.Condition));
    EXPECT_EQ(crlf.Condition, QStringLiteral("奇号个数:2-5\r号码和值:60-180\rAC值:6-16\r"));
    semi.TolerantNames = crlf.TolerantNames = QStringLiteral("AC值|");
    ASSERT_TRUE(semi.PrepareFresh(Context()));
    ASSERT_TRUE(crlf.PrepareFresh(Context()));
    ASSERT_EQ(semi.Items.size(), 3u);
    ASSERT_EQ(crlf.Items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(semi.Items[i].ItemIndex, crlf.Items[i].ItemIndex);
        EXPECT_EQ(semi.Items[i].ItemMin, crlf.Items[i].ItemMin);
        EXPECT_EQ(semi.Items[i].ItemMax, crlf.Items[i].ItemMax);
        EXPECT_EQ(semi.Items[i].ItemTolerant, crlf.Items[i].ItemTolerant);
    }
    // ItemIndex is not the position in the panel list: the sum, third there, gets 21.
    EXPECT_EQ(semi.Items[1].ItemIndex, 21);
    EXPECT_EQ(semi.Items[1].ItemMax, 180);
    EXPECT_TRUE(semi.Items[2].ItemTolerant);
    EXPECT_FALSE(semi.Items[0].ItemTolerant);
}

TEST_F(CommFilterTest, MalformedItemsKeepWhatWasRead)
{
    TCommFilter f;
    f.Condition = QStringLiteral("奇号个数:2-x;号码和值:a-9;大号个数");
    ASSERT_TRUE(f.PrepareFresh(Context()));
    ASSERT_EQ(f.Items.size(), 3u);
    EXPECT_EQ(f.Items[0].ItemMin, 2);
    EXPECT_EQ(f.Items[0].ItemMax, 0);
    // When the minimum is unreadable the maximum is not kept either: "a-9" gives 0-0, while "2-x"
    // kept its 2.
    EXPECT_EQ(f.Items[1].ItemMin, 0);
    EXPECT_EQ(f.Items[1].ItemMax, 0);
    EXPECT_EQ(f.Items[2].ItemIndex, 4);
}

TEST_F(CommFilterTest, ExplanationRows)
{
    TCommFilter f;
    f.Condition = QStringLiteral("奇号个数:0-3;号码和值:50-60;最大号码:25-30;");
    ASSERT_TRUE(f.PrepareFresh(Context()));
    int own = 0;
    // Odd count 5 outside 0-3 and maximum 21 outside 25-30 are violated, while the sum 53 inside
    // 50-60 is not, so Own is 2.
    const auto all = Explain(f, QStringLiteral("01 02 03 05 08 13 21"), true, &own);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(own, 2);
    EXPECT_EQ(all[0].Hit, 1);
    EXPECT_EQ(all[1].Hit, 0);
    EXPECT_EQ(all[2].Line, QStringLiteral("最大号码:25-30"));
    EXPECT_EQ(all[2].Value, QStringLiteral("21"));
    const auto violated = Explain(f, QStringLiteral("01 02 03 05 08 13 21"), false, &own);
    EXPECT_EQ(violated.size(), 2u);
    EXPECT_EQ(int(violated.size()), own);

    TDebugResult r;
    f.DebugBet(QStringLiteral("01 02 03 05 08 13 21"), false, r);
    EXPECT_EQ(r.Name, QStringLiteral("常用过滤"));
    // Neither item is tolerant: the run rejects the bet outright, and so does the explanation.
    EXPECT_EQ(r.Killed, kScoreReject);

    TCommFilter empty;
    ASSERT_TRUE(empty.PrepareFresh(Context()));
    EXPECT_EQ(empty.Calc(QStringLiteral("01 02 03 05 08 13 21")), 0);
    EXPECT_TRUE(Explain(empty, QStringLiteral("01 02 03 05 08 13 21"), true).empty());
}

// BatchFit replaces each line's range with the lowest and highest value the sample's bets give,
// and returns how many lines it changed.
TEST_F(CommFilterTest, FitToSample)
{
    TBatFltSet sample;
    sample.Samples = {QStringLiteral("01 02 03 05 08 13 21"), QStringLiteral("04 09 15 16 22 27 30"),
                      QStringLiteral("24 25 26 27 28 29 30"), QStringLiteral("02 06 11 12 19 23 28")};
    sample.Bets.resize(4);
    sample.OverlayRate = 1.0;
    QStringList lines{QStringLiteral("号码和值:60-180"), QStringLiteral("奇号个数:2-5")};
    TCommFilter f;
    EXPECT_EQ(f.BatchFit(lines, sample, Context()), 2);
    // sums 53 123 189 101; odd counts 5 3 3 3
    EXPECT_EQ(lines, (QStringList{QStringLiteral("号码和值:53-189"), QStringLiteral("奇号个数:3-5")}));

    TBatFltSet none;
    QStringList untouched{QStringLiteral("号码和值:60-180")};
    EXPECT_EQ(f.BatchFit(untouched, none, Context()), 0);
    EXPECT_EQ(untouched, QStringList{QStringLiteral("号码和值:60-180")});
    none.Samples << QStringLiteral("01 02 03 05 08 13 21"); // no bet entries: nothing counted
    // FitToSample, called without a context, also fits nothing when Bets is empty even though a
    // sample is present.
    EXPECT_EQ(f.FitToSample(untouched, none), 0);
    EXPECT_EQ(untouched, QStringList{QStringLiteral("号码和值:60-180")});
}

TEST_F(CommFilterTest, FitReadsZoneAAndLeavesOutWhatIsNoBet)
{
    // A typed bet keeps its second zone and any typed text enters the list: the fit reads the
    // part before " + " and passes over a line that is no bet instead of counting it as sum 0.
    TBatFltSet sample;
    sample.Samples = {QStringLiteral("01 02 03 05 08 13 21 + 09"), QStringLiteral("abc"), QString(),
                      QStringLiteral("24 25 26 27 28 29 30")};
    sample.Bets.resize(4);
    sample.OverlayRate = 1.0;
    QStringList lines{QStringLiteral("号码和值:60-180")};
    TCommFilter f;
    // Only the first and last entries are bets: sums 53 and 189, so one line is fitted.
    EXPECT_EQ(f.BatchFit(lines, sample, Context()), 1);
    EXPECT_EQ(lines, QStringList{QStringLiteral("号码和值:53-189")});
}

TEST_F(CommFilterTest, InTheFilterSet)
{
    TFilterFactory set;
    TFilter *f = set.CreateByName(QStringLiteral("常用过滤"));
    auto *comm = dynamic_cast<TCommFilter *>(f);
    ASSERT_NE(comm, nullptr);
    EXPECT_TRUE(comm->InTotalTolerance);
    comm->Condition = QStringLiteral("奇号个数:0-3;号码和值:110-200;大号个数:0-3;");
    comm->TolerantNames = QStringLiteral("奇号个数|号码和值|");
    // The first bet fails the two tolerant items (odd 5, sum 53) and passes the hard big count (1
    // in 0-3). With the third argument at 2 the set keeps it; at 1 the set rejects it.
    set.SetTotalTolerance(true, 0, 2);
    ASSERT_TRUE(set.PrepareAll(Context()));
    EXPECT_FALSE(set.IsRejected(QStringLiteral("01 02 03 05 08 13 21"))); // two tolerant failures
    set.SetTotalTolerance(true, 0, 1);
    EXPECT_TRUE(set.IsRejected(QStringLiteral("01 02 03 05 08 13 21")));
    set.SetTotalTolerance(true, 0, 5);
    // The second bet's big count 4 fails the hard item 0-3, so the set rejects it even at 5.
    EXPECT_TRUE(set.IsRejected(QStringLiteral("04 09 15 16 22 27 30"))); // 4 big: not tolerant

    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("p.flp"));
    ASSERT_TRUE(set.SaveToFile(plan));
    // The plan keeps TolerantNames under the 容错 section and the Condition text under 过滤, both
    // keyed by the filter name.
    EXPECT_EQ(TExtIniFile(plan).ReadString(QStringLiteral("容错"), QStringLiteral("常用过滤"), QString()),
              QStringLiteral("奇号个数|号码和值|"));
    EXPECT_EQ(TExtIniFile(plan).ReadString(QStringLiteral("过滤"), QStringLiteral("常用过滤"), QString()),
              comm->Condition);
    TFilterFactory loaded;
    ASSERT_TRUE(loaded.LoadFromFile(plan));
    auto *back = dynamic_cast<TCommFilter *>(loaded.Items(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TolerantNames, comm->TolerantNames);
    ASSERT_TRUE(loaded.PrepareAll(Context()));
    EXPECT_EQ(back->Calc(QStringLiteral("01 02 03 05 08 13 21")), 2);
}

} // namespace
