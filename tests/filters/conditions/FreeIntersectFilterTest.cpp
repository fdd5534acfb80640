// 定位过滤 (digit templates over the bet text) and 交集滤除/交集保留 (bets of a list), in a game of
// 7 numbers from 01..30 unless a case says otherwise.
#include "ConditionFilters.h"
#include "FastBet.h"
#include "FilterFactory.h"
#include "Progress.h"
#include "Filter_Free.h"
#include "Filter_Intersection.h"
#include "TestSupport.h"
#include "VqmChip.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

namespace {

TFilterContext Game(int pick = 7, int max = 30)
{
    TFilterContext context;
    context.Lottery.LotteryID = 1;
    context.Lottery.CodeCountA = pick;
    context.Lottery.RuleA.CodeMin = 1;
    context.Lottery.RuleA.CodeMax = max;
    context.Lottery.RuleA.CodeCount = pick;
    return context;
}

QString Cond(const char *lines)
{
    return QString::fromUtf8(lines).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
}

QString BetText(const std::vector<int> &numbers)
{
    QStringList items;
    for (int n : numbers)
        items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return items.join(QLatin1Char(' '));
}

// A record of a bet file: the text padded with blanks to Length.
struct TRecord
{
    QByteArray bytes;
    TFastBet bet;
    TBetView View()
    {
        TFastBet::Decode(bytes.constData(), int(bytes.size()), bet);
        return TBetView{bet.Span(), bytes.constData(), int(bytes.size())};
    }
};

TRecord Padded(const char *text, int length)
{
    TRecord r;
    r.bytes = QByteArray(text).leftJustified(length, ' ');
    return r;
}

const QString kBet = QStringLiteral("03 08 15 21 22 27 30");

} // namespace

TEST(FreeFilterTest, TemplatesJudgeTheCharactersTheySpell)
{
    struct Case {
        const char *condition; // lines separated by "¶"
        const char *bet;       // nullptr: kBet
        int score;
    } cases[] = {
        {"D|** *8 ** ** ** ** **", nullptr, 1},
        {"D|** *5 ** ** ** ** **", nullptr, 0},
        {"K|** *5 ** ** ** ** **", nullptr, 1},
        {"d|** *8 ** ** ** ** **", nullptr, 0},  // "d" is a keep line: it fits, so it holds
        {"k|** *5 ** ** ** ** **", nullptr, 1},
        {"D|** ** ** ** ** ** **", nullptr, 1},  // wildcards only fit every bet
        {"K|** ** ** ** ** ** **", nullptr, 0},
        {"K|03 0*", nullptr, 0},                 // a short template leaves the rest free
        {"K|03 1*", nullptr, 1},
        {"K|** ** ** ** ** ** ** **", nullptr, 1}, // longer than the bet: no fit
        {"D|", nullptr, 1},                      // an empty template fits every bet
        {"K|", nullptr, 0},
        {"D", nullptr, 1},
        {"K|** ** 1* 2* 2* 2* 3*", nullptr, 0},
        {"K|** ** 1* 2* 2* 2* 3*", "03 08 15 21 22 27 29", 1},
        {"K|1*", ",1 02 03 04 05 06 07", 0},     // a "," of the bet stands for any character
        {"K|0* ** ** ** ** ** ** + 1*", "01 02 03 04 05 06 07 + 12", 0},
    };
    for (const Case &c : cases) {
        TFreeFilter f;
        f.Condition = Cond(c.condition);
        ASSERT_TRUE(f.PrepareFresh(Game())) << c.condition;
        EXPECT_EQ(f.Calc(c.bet ? QString::fromLatin1(c.bet) : kBet), c.score) << c.condition << " / " << c.bet;
    }
}

TEST(FreeFilterTest, StopsAtTheLimitAndExplainsEveryLine)
{
    // Three violated lines (the first two fit as "D" lines, the third does not fit as a "K" line).
    const char *lines = "D|0* ** ** ** ** ** **¶D|** 0* ** ** ** ** **¶K|** ** 2* ** ** ** **¶K|** ** 1* ** ** ** **";
    struct Case {
        const char *tolerance;
        int score;
    } cases[] = {{"", 1}, {"E|0-9¶", 3}, {"E|0-1¶", 2}, {"E|2-3¶", 3}};
    for (const Case &c : cases) {
        TFreeFilter f;
        f.Condition = Cond(c.tolerance) + Cond(lines);
        ASSERT_TRUE(f.PrepareFresh(Game()));
        EXPECT_EQ(f.Calc(kBet), c.score) << c.tolerance;
    }

    TFreeFilter f;
    f.Condition = Cond(lines);
    ASSERT_TRUE(f.PrepareFresh(Game()));
    TDebugResult all;
    f.DebugBet(kBet, true, all);
    ASSERT_EQ(all.Rows.size(), 4u);
    const QStringList stored = Cond(lines).split(QStringLiteral("\r\n"));
    const char *values[] = {"符合", "符合", "不符合", "符合"};
    const int hits[] = {1, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all.Rows[size_t(i)].Line, stored[i]);
        EXPECT_EQ(all.Rows[size_t(i)].Value, QString::fromUtf8(values[i]));
        EXPECT_EQ(all.Rows[size_t(i)].Hit, hits[i]);
    }
    EXPECT_EQ(all.Own, 3);
    TDebugResult violated;
    f.DebugBet(kBet, false, violated);
    EXPECT_EQ(violated.Rows.size(), 3u);
    EXPECT_EQ(violated.Own, 3);
}

TEST(FreeFilterTest, ARecordsPaddingIsNoPartOfTheBet)
{
    TFreeFilter f;
    f.Condition = QStringLiteral("K|** ** ** ** ** ** ** **");
    ASSERT_TRUE(f.PrepareFresh(Game()));
    TRecord record = Padded("03 08 15 21 22 27 30", 26); // a single among compound records
    EXPECT_EQ(f.CalcBet(record.View()), 1);
    f.Condition = QStringLiteral("K|** ** ** ** ** ** 30");
    ASSERT_TRUE(f.PrepareFresh(Game()));
    EXPECT_EQ(f.CalcBet(record.View()), 0);
}

TEST(FreeFilterTest, TemplatesOfImportedLines)
{
    struct Case {
        const char *line;
        int n;
        const char *expected;
    } cases[] = {
        {"01 02 03 04 05 06 07", 7, "01 02 03 04 05 06 07"},
        {"01 02 03 04 05 06 07 08 09", 7, "01 02 03 04 05 06 07"}, // a compound bet: its first seven
        {"01 02 03", 7, "01 02 03************"},                     // a short bet text: "*" fills up
        {"3507", 5, "*3 *5 *0 *7 **"},
        {"12", 5, "*1 *2 ** ** **"},
        {"1234567", 7, "*1 *2 *3 *4 *5 *6 *7"},
        {"", 3, "** ** **"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TFreeFilter::ImportTemplate(QString::fromLatin1(c.line), c.n), QString::fromLatin1(c.expected))
            << c.line;
    // The template of a bet fits exactly that bet.
    TFreeFilter f;
    f.Condition = QStringLiteral("K|") + TFreeFilter::ImportTemplate(kBet, 7);
    ASSERT_TRUE(f.PrepareFresh(Game()));
    EXPECT_EQ(f.Calc(kBet), 0);
    EXPECT_EQ(f.Calc(QStringLiteral("03 08 15 21 22 27 29")), 1);
}

// ---- 交集滤除 / 交集保留 ----

TEST(IntersectFilterTest, ACompoundLineRejectsExactlyItsSingleBets)
{
    TIntersectDeleteFilter del;
    TIntersectKeepFilter keep;
    for (TIntersectDeleteFilter *f : std::initializer_list<TIntersectDeleteFilter *>{&del, &keep}) {
        f->Condition = QStringLiteral("01 02 03 04 05 06 07 08");
        ASSERT_TRUE(f->PrepareFresh(Game()));
        EXPECT_EQ(f->Bets.Count(), 8);
    }
    // Every 7 of 01..09: those without 09 are the line's.
    int members = 0;
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b) {
            std::vector<int> numbers;
            for (int n = 1; n <= 9; ++n)
                if (n != a && n != b)
                    numbers.push_back(n);
            const QString bet = BetText(numbers);
            const int member = b == 9 ? 1 : 0;
            members += member;
            EXPECT_EQ(del.Calc(bet), member) << bet.toStdString();
            EXPECT_EQ(keep.Calc(bet), 1 - member) << bet.toStdString();
        }
    EXPECT_EQ(members, 8);
    // A compound bet is never a member, not even the line itself; nor is a bet in other spacing.
    for (const char *bet : {"01 02 03 04 05 06 07 08", "01 02 03 04 05 06", "01  02 03 04 05 06 07", "1 02 03 04 05 06 07"}) {
        EXPECT_EQ(del.Calc(QString::fromLatin1(bet)), 0) << bet;
        EXPECT_EQ(keep.Calc(QString::fromLatin1(bet)), 1) << bet;
    }
    // The score is 0 or 1 whatever the number of lines.
    del.Condition = QStringLiteral("E|0-9\r\n01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07 08");
    ASSERT_TRUE(del.PrepareFresh(Game()));
    EXPECT_EQ(del.Calc(QStringLiteral("01 02 03 04 05 06 07")), 1);
    EXPECT_EQ(del.Bets.Count(), 8);
}

TEST(IntersectFilterTest, AnEmptyListDoesNotPrepare)
{
    for (const char *condition : {"", "E|0-1", "E|0-1¶S|0-2"}) {
        TIntersectKeepFilter keep;
        keep.Condition = Cond(condition);
        EXPECT_FALSE(keep.PrepareFresh(Game())) << condition;
    }
    // Lines that stand for no bet leave an empty list: nothing is in it.
    TIntersectKeepFilter keep;
    keep.Condition = QStringLiteral("01 02 03\r\nxx");
    ASSERT_TRUE(keep.PrepareFresh(Game()));
    EXPECT_EQ(keep.Bets.Count(), 0);
    EXPECT_EQ(keep.Calc(kBet), 1);
}

TEST(IntersectFilterTest, OneExplanationRowPerBet)
{
    struct Case {
        bool keep;
        const char *bet;
        bool showAll;
        int rows;
        const char *value;
        int hit;
    } cases[] = {
        {false, "01 02 03 04 05 06 07", false, 1, "符合", 1},
        {false, "01 02 03 04 05 06 09", false, 0, "", 0},
        {false, "01 02 03 04 05 06 09", true, 1, "不符合", 0},
        {true, "01 02 03 04 05 06 09", false, 1, "不符合", 1},
        {true, "01 02 03 04 05 06 08", true, 1, "符合", 0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TIntersectDeleteFilter> f;
        if (c.keep)
            f = std::make_unique<TIntersectKeepFilter>();
        else
            f = std::make_unique<TIntersectDeleteFilter>();
        f->Condition = QStringLiteral("01 02 03 04 05 06 07 08\r\n11 12 13 14 15 16 17\r\n21 22 23 24 25 26 27");
        ASSERT_TRUE(f->PrepareFresh(Game()));
        TDebugResult r;
        f->DebugBet(QString::fromLatin1(c.bet), c.showAll, r);
        ASSERT_EQ(int(r.Rows.size()), c.rows) << c.bet;
        EXPECT_EQ(r.Own, c.hit) << c.bet;
        if (c.rows == 0)
            continue;
        EXPECT_EQ(r.Rows[0].Line, QStringLiteral("略..."));
        EXPECT_EQ(r.Rows[0].Value, QString::fromUtf8(c.value));
        EXPECT_EQ(r.Rows[0].Hit, c.hit);
    }
}

// The list as single-bet texts, expanded and sorted, and a bet a member when its text is among
// them: the set must answer the same for every bet in the bet layout, whatever the lines.
TEST(IntersectFilterTest, MembershipEqualsTheTextRule)
{
    struct Case {
        const char *name;
        int pick;
        int max;
        std::vector<const char *> lines;
        bool byRank;
    } cases[] = {
        {"mixed lines", 7, 14,
         {"01 02 03 04 05 06 07 08 09 10", "05 06 07 08 09 10 11 12", "02 04 06 08 10 12 14", "01 02 03",
          "03 01 02 04 05 06 07 08",         // out of order: only choices without 03 are bet texts
          "01  02 03 04 05 06 07 08 09",     // odd spacing: its items are read three characters apart
          "09 10 11 12 13 14 01",            // a single line out of order: no bet text
          "01 02 03 04 05 06 07 ",           // a trailing blank: copied, it equals no bet text
          " 08 09 10 11 12 13 14",           // a leading blank: no item reads
          "08 09 10 11 12 13 xx 14",         // an item that is no number
          "08,09,10,11,12,13,14"},
         true},
        {"numbers up to 60", 7, 60,
         {"50 51 52 53 54 55 56 57 58 59 60", "01 12 23 34 45 56", "03 13 23 33 43 53 60", "05 15 25 35 45 55 57 59"},
         false},
        {"five of 35", 5, 35, {"01 05 09 13 17 21 25 29 33", "02 03 04 05 06"}, true},
    };
    std::mt19937 rng(40);
    for (const Case &c : cases) {
        QStringList lines;
        for (const char *l : c.lines)
            lines << QString::fromLatin1(l);
        QStringList texts;
        TVqmChip::ExpandToSingles(lines, texts, c.pick);
        std::sort(texts.begin(), texts.end());

        TIntersectDeleteFilter f;
        f.Condition = lines.join(QStringLiteral("\r\n"));
        ASSERT_TRUE(f.PrepareFresh(Game(c.pick, c.max))) << c.name;
        EXPECT_EQ(f.Bets.ByRank(), c.byRank) << c.name;

        // Every text of the expansion that is a bet of the game is a member, and only those.
        std::set<QString> bets;
        for (const QString &t : std::as_const(texts)) {
            const TBetText bet(t);
            if (bet.IsValid() && BetText(std::vector<int>(bet.View().bet.a, bet.View().bet.a + bet.View().bet.len)) == t &&
                std::is_sorted(bet.View().bet.a, bet.View().bet.a + bet.View().bet.len) && bet.View().bet.simple)
                bets.insert(t);
        }
        EXPECT_EQ(f.Bets.Count(), int64_t(bets.size())) << c.name;
        for (const QString &t : bets)
            EXPECT_EQ(f.Calc(t), 1) << c.name << " " << t.toStdString();

        // Random bets of the game.
        std::vector<int> pool(size_t(c.max));
        std::iota(pool.begin(), pool.end(), 1);
        for (int i = 0; i < 3000; ++i) {
            std::shuffle(pool.begin(), pool.end(), rng);
            std::vector<int> numbers(pool.begin(), pool.begin() + c.pick);
            std::sort(numbers.begin(), numbers.end());
            const QString bet = BetText(numbers);
            EXPECT_EQ(f.Calc(bet), TShareFunc::SortedListHas(texts, bet) ? 1 : 0) << c.name << " " << bet.toStdString();
        }
    }
}

TEST(IntersectFilterTest, AMemberInAPaddedRecordAndOutOfOrderRecords)
{
    TIntersectDeleteFilter f;
    f.Condition = QStringLiteral("01 02 03 04 05 06 07 08");
    ASSERT_TRUE(f.PrepareFresh(Game()));
    TRecord padded = Padded("01 02 03 04 05 06 07", 26);
    EXPECT_EQ(f.CalcBet(padded.View()), 1);
    // The same numbers in another order or spacing are other texts.
    for (const char *text : {"02 01 03 04 05 06 07", "01 02 03 04 05 06  07", "01 02 03 04 05 06 07 07"}) {
        TRecord r = Padded(text, 26);
        EXPECT_EQ(f.CalcBet(r.View()), 0) << text;
    }
}

TEST(IntersectFilterTest, AllThirtyNumbersStandForEveryBet)
{
    TIntersectKeepFilter f;
    f.Condition = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30");
    ASSERT_TRUE(f.PrepareFresh(Game()));
    EXPECT_EQ(f.Bets.Count(), 2035800);
    EXPECT_EQ(f.Calc(kBet), 0);
    EXPECT_EQ(f.Calc(QStringLiteral("24 25 26 27 28 29 30")), 0);
}

// A number beyond the lottery's, or a line of more numbers than it has, is refused when the
// condition is prepared, naming the line; 63 once made the set's bounds check shift by 64.
TEST(IntersectFilterTest, ALineBeyondTheLotterysNumbersIsRefusedNamingIt)
{
    QStringList all63;
    for (int n = 1; n <= 63; ++n)
        all63 << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    struct Case {
        const char *name;
        QString line;
        const char *names; // what the warning says of the line
    } cases[] = {
        {"31 in a single bet", QStringLiteral("01 02 03 04 05 06 31"), "的号码 31 不在本彩票的号码范围 01-30"},
        {"63 in a compound bet", QStringLiteral("01 02 03 04 05 06 07 63"), "的号码 63 不在本彩票的号码范围 01-30"},
        {"00", QStringLiteral("00 02 03 04 05 06 07"), "的号码 00 不在"},
        {"every number up to 63", all63.join(u' '), "的号码 31 不在"},
        {"31 items", QStringLiteral("01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 "
                                    "01 01 01 01"),
         "有 31 个号码，多于本彩票的全部号码 01-30"},
    };
    for (const Case &c : cases) {
        for (bool keep : {false, true}) {
            std::unique_ptr<TIntersectDeleteFilter> f;
            if (keep)
                f = std::make_unique<TIntersectKeepFilter>();
            else
                f = std::make_unique<TIntersectDeleteFilter>();
            f->Condition = QStringLiteral("E|0-0\r\n01 02 03 04 05 06 07\r\n") + c.line;
            ScopedMessageBoxes boxes;
            EXPECT_FALSE(f->PrepareFresh(Game())) << c.name;
            ASSERT_EQ(boxes.Messages().size(), 1) << c.name;
            const QString text = boxes.LastText();
            EXPECT_TRUE(text.startsWith(f->Name + QStringLiteral("：第 2 行") + QString::fromUtf8(c.names)))
                << c.name << " " << text.toStdString();
            EXPECT_TRUE(text.endsWith(c.line)) << c.name;
            // Nothing expanded: no bet is a member, not even the line that was in range.
            EXPECT_EQ(f->Bets.Count(), 0) << c.name;
        }
    }
    // Within a game of numbers up to 60 the same lines are judged, its top number included.
    TIntersectDeleteFilter f;
    f.Condition = QStringLiteral("01 02 03 04 05 06 07\r\n54 55 56 57 58 59 60");
    ScopedMessageBoxes boxes;
    ASSERT_TRUE(f.PrepareFresh(Game(7, 60)));
    EXPECT_TRUE(boxes.Messages().isEmpty());
    EXPECT_EQ(f.Calc(QStringLiteral("01 02 03 04 05 06 07")), 1);
    EXPECT_EQ(f.Calc(QStringLiteral("54 55 56 57 58 59 60")), 1);
    EXPECT_EQ(f.Calc(QStringLiteral("53 55 56 57 58 59 60")), 0);
}

// At 30, the lottery's top number, both filters give the verdicts of the list, line by line.
TEST(IntersectFilterTest, VerdictsAtTheTopNumber)
{
    struct Case {
        const char *bet;
        int member;
    } cases[] = {
        {"24 25 26 27 28 29 30", 1}, {"01 02 03 04 05 06 07", 1}, {"23 25 26 27 28 29 30", 1},
        {"22 25 26 27 28 29 30", 0}, {"01 02 03 04 05 06 30", 0}, {"01 02 03 04 05 06 08", 0},
    };
    TIntersectDeleteFilter del;
    TIntersectKeepFilter keep;
    for (TIntersectDeleteFilter *f : std::initializer_list<TIntersectDeleteFilter *>{&del, &keep}) {
        f->Condition = QStringLiteral("01 02 03 04 05 06 07\r\n23 24 25 26 27 28 29 30");
        ASSERT_TRUE(f->PrepareFresh(Game()));
    }
    for (const Case &c : cases) {
        EXPECT_EQ(del.Calc(QString::fromLatin1(c.bet)), c.member) << c.bet;
        EXPECT_EQ(keep.Calc(QString::fromLatin1(c.bet)), 1 - c.member) << c.bet;
    }
}

// A long expansion moves the progress report in scope and ends, unprepared and empty, when the
// user cancels.
TEST(IntersectFilterTest, ALongExpansionReportsAndCanBeCancelled)
{
    QStringList all30;
    for (int n = 1; n <= 30; ++n)
        all30 << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    struct TCancellingProgress : THeadlessProgress
    {
        int steps = 0;
        int cancelAt = 0;
        void SetPosition(int position, bool autoHide = false) override
        {
            THeadlessProgress::SetPosition(position, autoHide);
            if (position > 0 && ++steps == cancelAt)
                Cancel();
        }
    };
    for (int cancelAt : {0, 3}) {
        TCancellingProgress progress;
        progress.cancelAt = cancelAt;
        progress.SetMax(1000);
        progress.SetPosition(0);
        TIntersectKeepFilter f;
        f.Condition = all30.join(u' ');
        const TProgressScope scope(&progress);
        EXPECT_EQ(f.PrepareFresh(Game()), cancelAt == 0) << cancelAt;
        EXPECT_EQ(f.Bets.Count(), cancelAt == 0 ? 2035800 : 0) << cancelAt;
        EXPECT_GE(progress.steps, cancelAt == 0 ? 2035800 >> 16 : 3) << cancelAt;
        EXPECT_EQ(ProgressScopeCancelled(), cancelAt != 0);
    }
}

TEST(ConditionFiltersTest, PositionAndIntersectionFiltersByName)
{
    RegisterConditionFilters();
    TFilterFactory set;
    TFilter *free = set.CreateByName(QStringLiteral("定位过滤"));
    TFilter *del = set.CreateByName(QStringLiteral("交集滤除"));
    TFilter *keep = set.CreateByName(QStringLiteral("交集保留"));
    ASSERT_TRUE(free && del && keep);
    EXPECT_TRUE(dynamic_cast<TFreeFilter *>(free));
    ASSERT_TRUE(dynamic_cast<TIntersectDeleteFilter *>(del));
    EXPECT_TRUE(static_cast<TIntersectDeleteFilter *>(del)->DeleteMode);
    ASSERT_TRUE(dynamic_cast<TIntersectKeepFilter *>(keep));
    EXPECT_FALSE(static_cast<TIntersectKeepFilter *>(keep)->DeleteMode);
    EXPECT_EQ(keep->Name, QStringLiteral("交集保留"));
}
