// 遗传号码过滤 and 历史排除过滤 over draw histories held in memory, with issues without a result.
#include "ConditionFilters.h"
#include "ConditionTestSupport.h"
#include "DrawHistory.h"
#include "Filter_HisItem.h"
#include "Filter_Inherit.h"
#include "TestSupport.h"
#include "VqmFunc.h"
#include "VqmResult.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// Every issue of a lottery, oldest first, each with its result ("" for an issue not drawn yet),
// answering as the draw database does; it notes every issue whose result it handed out.
class TRowsHistory : public IDrawHistory
{
public:
    // Takes the rows as given. The lookups below assume they are sorted oldest first, because
    // issue strings are compared directly as text.
    explicit TRowsHistory(std::vector<std::pair<QString, QString>> rows)
        : m_rows(std::move(rows))
    {
    }

    // Finds the last row whose issue is not after the given one, so the issue itself counts if it
    // has a row, then steps back that many rows. With rows 2024001..2024003, issue "2024004" and
    // back 1, it lands on 2024002. A null string means the step left the table, while an empty
    // string is a row without a result.
    QString ResultBefore(const QString &issue, int back) const override
    {
        // The -1 stays when every row is later than the issue, so even back 0 then returns a null
        // string.
        qsizetype at = -1;
        for (qsizetype i = 0; i < qsizetype(m_rows.size()); ++i)
            if (m_rows[size_t(i)].first <= issue)
                at = i;
        // A negative back is treated as 0 rather than stepping forward.
        at -= std::max(back, 0);
        if (at < 0)
            return QString();
        // Only rows actually handed out are recorded, which lets a test show that no later draw
        // was consulted.
        Read.insert(m_rows[size_t(at)].first);
        return m_rows[size_t(at)].second;
    }
    // Returns the latest issue strictly before the given one, or an empty string when there is
    // none. "2024003x" yields 2024003 because the comparison is textual.
    QString PrevIssue(const QString &issue) const override
    {
        QString previous;
        for (const auto &row : m_rows)
            if (row.first < issue)
                previous = row.first;
        return previous;
    }
    // Every miss is reported as zero, and the remaining queries answer with nothing, so anything
    // relying on them sees an empty history.
    void MissesAt(const QString &, TMissArray &misses) const override { misses.fill(0); }
    std::vector<TDrawnIssue> DrawsBetween(const QString &, const QString &) const override { return {}; }
    QString BandCodes(const QString &, int, int, int) const override { return QString(); }

    // Mutable so the const lookups can record into it; a caller clears it before the calls it
    // wants to watch.
    mutable std::set<QString> Read;

private:
    // Issue and result pairs; an empty result marks an issue not drawn yet.
    std::vector<std::pair<QString, QString>> m_rows;
};

using TRows = std::vector<std::pair<QString, QString>>;

// Seven of 01..30. 2024004 has no result yet.
const TRows kRows = {
    {QStringLiteral("2024001"), QStringLiteral("01 02 03 04 05 06 07")},
    {QStringLiteral("2024002"), QStringLiteral("02 04 06 08 10 12 14")},
    {QStringLiteral("2024003"), QStringLiteral("03 07 11 13 17 19 23")},
};

// Each call builds its own history, so the Read set of one context never sees lookups made through
// another.
TFilterContext At(const QString &issue, const TRows &rows = kRows)
{
    return QlcContext(issue, std::make_shared<TRowsHistory>(rows));
}

// Lets a case write a multi-line condition on one line, with "¶" standing for the "\r\n" the
// filters split on.
QString Cond(const char *lines)
{
    return QString::fromUtf8(lines).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
}

// Samples and Issues stay parallel, index for index, and an empty issue string marks a typed bet
// rather than a past draw. Bets gets one default entry per sample, and OverlayRate is fixed at
// 1.0.
TBatFltSet Sample(std::initializer_list<std::pair<const char *, const char *>> samples)
{
    TBatFltSet s;
    for (const auto &[issue, bet] : samples) {
        s.Samples << QString::fromLatin1(bet);
        s.Issues << QString::fromLatin1(issue);
    }
    s.Bets.resize(size_t(s.Samples.size()));
    s.OverlayRate = 1.0;
    return s;
}

// Inherits m_boxes from ConditionFilterTest, which collects the message boxes the filters would
// show.
class InheritHisItemTest : public ConditionFilterTest
{
};

} // namespace

TEST_F(InheritHisItemTest, ResultOfIssueBeforeCountsEveryIssueStrictlyBefore)
{
    const TRowsHistory draws({{QStringLiteral("2024001"), QStringLiteral("01 02 03 04 05 06 07")},
                              {QStringLiteral("2024002"), QString()},
                              {QStringLiteral("2024003"), QStringLiteral("03 07 11 13 17 19 23")},
                              {QStringLiteral("2024004"), QString()}});
    struct Case {
        const char *issue;
        int back;
        const char *result; // nullptr: fewer issues before
    } cases[] = {
        {"2024004", 0, "03 07 11 13 17 19 23"},
        {"2024004", 1, ""}, // an issue without a result
        {"2024004", 2, "01 02 03 04 05 06 07"},
        {"2024004", 3, nullptr},
        {"2024005", 0, ""},  // 2024004 itself, not drawn yet
        {"2024005", 1, "03 07 11 13 17 19 23"},
        {"2024003x", 0, "03 07 11 13 17 19 23"}, // an issue without a row
        {"2024001", 0, nullptr},
        {"2024004", -1, nullptr},
    };
    for (const Case &c : cases) {
        // The optional keeps the two outcomes apart: nullopt when there is no such issue, an empty
        // string when the issue has no result. So 2024004 back 1 reaches 2024002 and is present
        // but empty, while back 3 leaves the table.
        const std::optional<QString> r = ResultOfIssueBefore(draws, QString::fromLatin1(c.issue), c.back);
        // ASSERT rather than EXPECT, so a missing value is never dereferenced.
        ASSERT_EQ(r.has_value(), c.result != nullptr) << c.issue << " " << c.back;
        if (c.result) {
            EXPECT_EQ(*r, QString::fromLatin1(c.result)) << c.issue << " " << c.back;
        }
    }
}

// ---- 遗传号码过滤 --------------------------------------------------------------------------------

TEST_F(InheritHisItemTest, InheritanceCountsTheFourKindsOverTheMask)
{
    // Bet 02 03 07 10 13 20 23 against G1 = 03 07 11 13 17 19 23, G2 = 02 04 06 08 10 12 14 and
    // G3 = 01 02 03 04 05 06 07. Each line keeps the bets of exactly the value given as its range,
    // so a score 0 shows the value; the line above it, shifted by one, shows the same value violated.
    struct Case {
        // A mask of Y and n, then G with the number of issues back and a two-letter kind.
        const char *line;
        // The count this line yields for the bet below, worked out by hand against the draws of
        // kRows.
        int value;
    } cases[] = {
        {"YYYYYYY:G1YC", 4},  // 03 07 13 23
        {"YYnnnnn:G1YC", 2},  // the earlier draw's first two numbers 03 07 are both in the bet
        {"nnYYnnn:G1YC", 1},  // 11 no, 13 yes
        {"YYYYYYY:G2YC", 2},  // 02 10
        {"YYYYYYY:G3YC", 3},  // 02 03 07
        {"nnnnnnn:G1YC", 0},
        {"YYYYYYY:G1JO", 4},  // the earlier draw is all odd
        {"YYYYYYY:G2JO", 3},  // all even: 02 10 20
        {"YYYnnnn:G2JO", 1},
        {"YYYYYYY:G1ZH", 5},  // all prime; the bet's 10 and 20 are not
        {"YYYYYYY:G3ZH", 7},  // 01 02 03 05 07 prime (1 counts), 04 06 not: every position agrees
        {"YYYYnnn:G3ZH", 4},
        {"YYYYYYY:G1TW", 1},  // 23 in the last position
        {"nnnnnnY:G1TW", 1},
        {"YYYYYYn:G1TW", 0},
        {"YYYYYYY:G2TW", 1},  // 02 in the first position
        {"YYYYYYY:G2XY", 1},  // any other letters count equal numbers too
        {"YYYYYYYY:G1YC", 4}, // mask characters beyond the bet select nothing
        {"YYY:G1TW", 0},
    };
    // Prepared at 2024004, G1 is 2024003, G2 is 2024002 and G3 is 2024001.
    const QString bet = QStringLiteral("02 03 07 10 13 20 23");
    for (const Case &c : cases) {
        const QString line = QString::fromLatin1(c.line);
        // A range of one value, ":4-4" for the first case, so the line holds exactly when the
        // filter counts that value.
        const QString range = QStringLiteral(":%1-%1").arg(c.value);
        // A line without a letter keeps like "K|", so both spellings must score 0 inside the
        // range.
        for (const QString &prefix : {QStringLiteral("K|"), QString()}) {
            TInheritCodeFilter f;
            f.Condition = prefix + line + range;
            ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004")))) << c.line;
            EXPECT_EQ(f.Calc(bet), 0) << prefix.toStdString() << c.line;
            // The same range on a delete line rejects the bet, giving score 1.
            f.Condition = QStringLiteral("D|") + line + range;
            ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004")))) << c.line;
            EXPECT_EQ(f.Calc(bet), 1) << "D|" << c.line;
            // Shifted to value+1 through value+9, for example 5-13 for value 4, the keep line no
            // longer holds and the bet scores 1.
            f.Condition = prefix + line + QStringLiteral(":%1-%2").arg(c.value + 1).arg(c.value + 9);
            ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004")))) << c.line;
            EXPECT_EQ(f.Calc(bet), 1) << prefix.toStdString() << c.line << " shifted";
        }
    }
}

TEST_F(InheritHisItemTest, InheritanceWithoutOrWithAShortEarlierDraw)
{
    // The first draw has only three numbers and the second none, so counts are taken over the
    // positions that exist, and a line reaching the undrawn issue counts 0.
    const TRows rows = {
        {QStringLiteral("2024001"), QStringLiteral("03 07 11")}, // a short draw
        {QStringLiteral("2024002"), QString()},                  // not drawn
    };
    struct Case {
        const char *issue;
        const char *line;
        int value;
    } cases[] = {
        {"2024002", "YYYYYYY:G1YC", 2}, // 03 07 of the bet 03 07 12 ...
        {"2024002", "YYYYYYY:G1JO", 2}, // positions 1-3 only: 03/03 07/07 11/12
        {"2024002", "YYYYYYY:G1ZH", 2},
        {"2024002", "YYYYYYY:G1TW", 2},
        {"2024003", "YYYYYYY:G1YC", 0}, // the draw before is not drawn
        {"2024003", "YYYYYYY:G1JO", 0},
        {"2024003", "YYYYYYY:G2TW", 2},
        {"2024003", "YYYYYYY:G3ZH", 0}, // before the first issue
        {"2024001", "YYYYYYY:G1TW", 0},
        {"2024001", "YYYYYYY:G1YC", 0},
    };
    for (const Case &c : cases) {
        TInheritCodeFilter f;
        // A "D|" line over a single value: score 1 shows the filter computed exactly that value.
        f.Condition = QStringLiteral("D|%1:%2-%2").arg(QString::fromLatin1(c.line)).arg(c.value);
        ASSERT_TRUE(f.PrepareFresh(At(QString::fromLatin1(c.issue), rows))) << c.issue << " " << c.line;
        EXPECT_EQ(f.Calc(QStringLiteral("03 07 12 14 15 16 17")), 1) << c.issue << " " << c.line;
    }
    // Prepared first at 2024003, where G1 has a draw, so the second prepare must clear the code it
    // bound then.
    TInheritCodeFilter none;
    none.Condition = QStringLiteral("D|YYYYYYY:G1TW:0-0");
    ASSERT_TRUE(none.PrepareFresh(At(QStringLiteral("2024003"))));
    TFilterContext noDraws = At(QStringLiteral("2024004"));
    // Without a draw history the line binds to an empty code and counts 0, so D|...:0-0 rejects
    // the bet.
    noDraws.Draws = nullptr;
    ASSERT_TRUE(none.PrepareFresh(noDraws));
    EXPECT_TRUE(none.ShotSets.at(0).Code.empty());
    EXPECT_EQ(none.Calc(QStringLiteral("03 07 11 13 17 19 23")), 1);
    // Neither a missing history nor an undrawn issue produces a warning here, unlike the history
    // exclusion filter below.
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(InheritHisItemTest, InheritanceLinesAfterPrepare)
{
    TInheritCodeFilter f;
    // The E line sets the own tolerance and yields no shot set, so three lines give three sets. A
    // line without a letter is a keep line.
    f.Condition = Cond("E|0-2¶D|nnnnnnY:G2TW:1-3¶YYYYYYY:G1YC:0-0¶K-YYnnnnn:G3ZH:2-12");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004"))));
    ASSERT_EQ(f.ShotSets.size(), 3u);
    const TCodeShotSet &a = f.ShotSets[0];
    EXPECT_TRUE(a.IsDelete);
    EXPECT_EQ(a.Name, QStringLiteral("nnnnnnY"));
    // IssuesBack comes from the digit after G, and Code holds that issue's draw as bytes: G2 at
    // 2024004 is 2024002.
    EXPECT_EQ(a.IssuesBack, 2);
    // TW reads as kind 3 and ZH below as kind 2. The minimum and maximum come from the range after
    // the second colon.
    EXPECT_EQ(a.Kind, 3);
    EXPECT_EQ(a.MinHits, 1);
    EXPECT_EQ(a.MaxHits, 3);
    EXPECT_EQ(a.Code, TVqmResult::CodesToBytes(QStringLiteral("02 04 06 08 10 12 14")));
    EXPECT_FALSE(f.ShotSets[1].IsDelete);
    EXPECT_EQ(f.ShotSets[1].Name, QStringLiteral("YYYYYYY"));
    EXPECT_EQ(f.ShotSets[1].Code, TVqmResult::CodesToBytes(QStringLiteral("03 07 11 13 17 19 23")));
    EXPECT_EQ(f.ShotSets[2].Kind, 2);
    EXPECT_EQ(f.ShotSets[2].MaxHits, 12);
    EXPECT_EQ(f.ShotSets[2].Code, TVqmResult::CodesToBytes(QStringLiteral("01 02 03 04 05 06 07")));
    EXPECT_TRUE(f.OwnTolOn);
    EXPECT_EQ(f.OwnMax, 2);
}

TEST_F(InheritHisItemTest, InheritanceRefusesMalformedLines)
{
    // Each condition lacks or garbles one part: no lines at all, an empty mask, a missing range or
    // colon, a two-digit or zero issue count, a bad or missing kind, a non-numeric or half range,
    // or one bad line among good ones.
    for (const char *condition : {"", "E|0-9", "D|:G1YC:0-1", "D|YYYYYYY", "D|YYYYYYY:G1YC0-1", "D|YYYYYYY:G12YC:0-1",
                                  "D|YYYYYYY:G1Y:0-1", "D|YYYYYYY:GxYC:0-1", "D|YYYYYYY:G YC:0-1", "D|YYYYYYY:G0YC:0-1",
                                  "D|YYYYYYY:G1YC:a-1", "D|YYYYYYY:G1YC:1", "D|YYYYYYY:G1YC:1-", "D|YYYYYYY:G1YC:-1",
                                  "D|YYYYYYY:G1YC:0-1¶K|YYYYYYY:G1YC"}) {
        TInheritCodeFilter f;
        f.Condition = Cond(condition);
        EXPECT_FALSE(f.PrepareFresh(At(QStringLiteral("2024004")))) << condition;
        // An unprepared filter scores 0, whatever the bet.
        EXPECT_EQ(f.Calc(QStringLiteral("03 07 11 13 17 19 23")), 0) << condition;
    }
    // The range's maximum is read from at most ten characters.
    TInheritCodeFilter f;
    // The first ten characters of the maximum, "0000000007", read as 7 and the rest is ignored, so
    // the line prepares.
    f.Condition = QStringLiteral("D|YYYYYYY:G1YC:0-0000000007xyz");
    EXPECT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004"))));
}

TEST_F(InheritHisItemTest, InheritanceStopsAtTheLimitAndExplainsEveryLine)
{
    // The bet is 2024003's draw, so it shares 7 numbers with G1, 0 with G2 and 2 with G3. Each
    // count is inside 0-7, so every D line of the first cases is violated.
    const QString bet = QStringLiteral("03 07 11 13 17 19 23"); // the previous draw itself
    struct Case {
        const char *condition;
        int score;
    } cases[] = {
        {"D|YYYYYYY:G1YC:0-7¶D|YYYYYYY:G2YC:0-7¶D|YYYYYYY:G3YC:0-7", 1}, // no own tolerance: the first
        {"E|0-1¶D|YYYYYYY:G1YC:0-7¶D|YYYYYYY:G2YC:0-7¶D|YYYYYYY:G3YC:0-7", 2},
        {"E|0-9¶D|YYYYYYY:G1YC:0-7¶D|YYYYYYY:G2YC:0-7¶D|YYYYYYY:G3YC:0-7", 3},
        {"K|YYYYYYY:G1YC:0-0", 1}, // keeps only bets that share nothing with the previous draw
        {"K|YYYYYYY:G2YC:0-0", 0},
    };
    // Judging stops once the violations exceed the own tolerance's maximum, or at the first one
    // when there is no E line: 1, then 2 under E|0-1, then all 3.
    for (const Case &c : cases) {
        TInheritCodeFilter f;
        f.Condition = Cond(c.condition);
        ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004")))) << c.condition;
        EXPECT_EQ(f.Calc(bet), c.score) << c.condition;
    }

    TInheritCodeFilter f;
    // The counts are 7, 0 and 7. Only the D line's value falls in its range as a violation; the K
    // line's 0 and the plain line's 7 are inside their ranges and hold.
    f.Condition = Cond("D|YYYYYYY:G1YC:5-7¶K|YYYYYYY:G2JO:0-3¶YYYYYYY:G1TW:7-7");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004"))));
    TDebugResult all;
    // With showAll every line gets a row, Value being the count and Hit 1 only for a violated
    // line. Own counts the violated lines.
    f.Debug(bet, true, all);
    ASSERT_EQ(all.Rows.size(), 3u);
    const TOneDebugResult expected[] = {
        {QStringLiteral("D|YYYYYYY:G1YC:5-7"), QStringLiteral("7"), 1},
        {QStringLiteral("K|YYYYYYY:G2JO:0-3"), QStringLiteral("0"), 0},
        {QStringLiteral("YYYYYYY:G1TW:7-7"), QStringLiteral("7"), 0},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(all.Rows[i].Line, expected[i].Line);
        EXPECT_EQ(all.Rows[i].Value, expected[i].Value) << i;
        EXPECT_EQ(all.Rows[i].Hit, expected[i].Hit) << i;
    }
    EXPECT_EQ(all.Own, 1);
    TDebugResult violated;
    // Without showAll only the violated row is listed.
    f.Debug(bet, false, violated);
    ASSERT_EQ(violated.Rows.size(), 1u);
    EXPECT_EQ(violated.Rows[0].Line, QStringLiteral("D|YYYYYYY:G1YC:5-7"));
}

TEST_F(InheritHisItemTest, InheritanceFitsEachSampleAgainstTheDrawsBeforeItsOwnIssue)
{
    // FitToSample must judge each sample at its own issue and afterwards rebind to the prepared
    // one.
    TInheritCodeFilter f;
    f.Condition = QStringLiteral("D|YYYYYYY:G1YC:0-0");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004"))));
    struct Case {
        TBatFltSet sample;
        const char *line;
        const char *fitted;
    } cases[] = {
        // 2024002 repeats 02 04 06 of 2024001; 2024003 nothing of 2024002.
        {Sample({{"2024003", "03 07 11 13 17 19 23"}, {"2024002", "02 04 06 08 10 12 14"}}),
         "D|YYYYYYY:G1YC:0-0", "D|YYYYYYY:G1YC:0-3"},
        // A typed bet is judged as of the prepared issue: the draw before it is 2024003.
        {Sample({{"", "03 07 11 13 17 19 23"}, {"2024002", "02 04 06 08 10 12 14"}}),
         "D|YYYYYYY:G1YC:0-0", "D|YYYYYYY:G1YC:3-7"},
        {Sample({{"2024003", "03 07 11 13 17 19 23"}, {"2024002", "02 04 06 08 10 12 14"}}),
         "K|YYYYYYY:G1TW:5-5", "K|YYYYYYY:G1TW:0-0"},
        {Sample({{"2024003", "03 07 11 13 17 19 23"}, {"2024002", "02 04 06 08 10 12 14"}}),
         "YYYYYYY:G1JO:5-5", "YYYYYYY:G1JO:0-3"},
    };
    // The range becomes the lowest to highest count over the samples. Counts 0 and 3 give 0-3, and
    // the typed bet, judged at 2024004 against 2024003 itself, gives 7 and 3, so 3-7. The E line
    // comes back unchanged.
    for (const Case &c : cases) {
        QStringList lines{QStringLiteral("E|0-3"), QString::fromLatin1(c.line)};
        EXPECT_EQ(f.FitToSample(lines, c.sample), 1) << c.line;
        EXPECT_EQ(lines, (QStringList{QStringLiteral("E|0-3"), QString::fromLatin1(c.fitted)})) << c.line;
    }
    // Bound back to the prepared issue afterwards.
    EXPECT_EQ(f.ShotSets.at(0).Code, TVqmResult::CodesToBytes(QStringLiteral("03 07 11 13 17 19 23")));
    // A line missing the colon before its range fits nothing: the return is 0 and the list is
    // unchanged.
    QStringList malformed{QStringLiteral("D|YYYYYYY:G1YC0-0")};
    EXPECT_EQ(f.FitToSample(malformed, cases[0].sample), 0);
    EXPECT_EQ(malformed, QStringList{QStringLiteral("D|YYYYYYY:G1YC0-0")});
}

// ---- 历史排除过滤 --------------------------------------------------------------------------------

TEST_F(InheritHisItemTest, HistoryExclusionComparesWithTheChosenPastDraw)
{
    // Prepared at 2024004: G0 = 03 07 11 13 17 19 23 (sum 93, 7 odd), G1 = 02 04 ... 14 (sum 56,
    // 0 odd), G2 = 01 .. 07 (sum 28, 4 odd).
    struct Case {
        const char *condition;
        const char *bet;
        int score;
    } cases[] = {
        {"G0:号码和值", "03 07 11 13 17 19 23", 1},
        {"G0:号码和值", "01 07 11 13 17 19 25", 1}, // another bet of the same sum
        {"G0:号码和值", "01 02 03 04 05 06 07", 0},
        {"G2:号码和值", "01 02 03 04 05 06 07", 1},
        {"G1:奇号个数", "02 04 06 08 10 16 30", 1},
        {"G1:奇号个数", "01 04 06 08 10 16 30", 0},
        {"E|0-9¶G0:号码和值¶G0:奇号个数¶G2:号码和值", "03 07 11 13 17 19 23", 2},
        {"G0:号码和值¶G0:奇号个数¶G2:号码和值", "03 07 11 13 17 19 23", 1}, // stops at the first
        {"E|0-9¶G0:最大号码¶G1:最大号码¶G2:最小号码", "01 09 11 13 17 19 23", 2},
        {"X0:号码和值", "03 07 11 13 17 19 23", 1}, // the first character is not read
        {"G00:号码和值", "03 07 11 13 17 19 23", 1},
    };
    // A line is G, the number of issues back, a colon and a feature name, and it counts when the
    // bet's value equals the past draw's. G0 is 2024003, the draw just before the prepared issue,
    // so here Gn is one issue nearer than in the inheritance filter.
    for (const Case &c : cases) {
        THisItemFilter f;
        f.Condition = Cond(c.condition);
        ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004")))) << c.condition;
        EXPECT_EQ(f.Calc(QString::fromLatin1(c.bet)), c.score) << c.condition << " " << c.bet;
    }
}

TEST_F(InheritHisItemTest, HistoryExclusionKnowsEveryFeatureOfItsWindow)
{
    // Every feature of the previous draw equals itself, and none is 0 for every bet.
    const QStringList &features = TVqmFunc::FeatureMetricNames();
    ASSERT_FALSE(features.isEmpty());
    // E|0-99 lets every line be judged, so the score equals the number of features.
    QStringList lines{QStringLiteral("E|0-99")};
    for (const QString &name : features)
        lines << QStringLiteral("G0:") + name;
    THisItemFilter f;
    f.Condition = lines.join(QStringLiteral("\r\n"));
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004"))));
    // Each feature of a bet equal to G0's draw matches its own past value.
    EXPECT_EQ(f.Calc(QStringLiteral("03 07 11 13 17 19 23")), features.size());
    ASSERT_EQ(f.Items.size(), size_t(features.size()));
    for (size_t i = 0; i < f.Items.size(); ++i) {
        EXPECT_EQ(f.Items[i].Metric, TVqmFunc::MetricIdByName(features[qsizetype(i)]));
        const TByteArrayChip draw = TVqmResult::CodesToBytes(QStringLiteral("03 07 11 13 17 19 23"));
        // PastValue must be the metric computed over G0's draw bytes, exactly as the test
        // recomputes it.
        EXPECT_EQ(f.Items[i].PastValue,
                  TVqmFunc::MetricValue(f.Items[i].Metric, TBetSpan::Of(draw), TVqmFunc::KindMasksFor(16)))
            << i;
    }
}

TEST_F(InheritHisItemTest, HistoryExclusionRefusesUnknownFeaturesAndMissingDraws)
{
    struct Case {
        const char *condition;
        const char *issue;
        bool warns;
    } cases[] = {
        {"G3:号码和值", "2024004", false}, // beyond the history
        {"G0:号码和值", "2024001", false},
        {"G0:未知", "2024004", false},
        {"G0:号码遗漏总值", "2024004", false}, // known to the table, but no value of a bet
        {"G0:遗传号码过滤", "2024004", false},
        {"G0:", "2024004", false},
        {":号码和值", "2024004", false},
        {"G:号码和值", "2024004", false},
        {"Gx:号码和值", "2024004", false},
        {"G-1:号码和值", "2024004", false},
        {"号码和值", "2024004", false},
        {"", "2024004", false},
        {"E|0-9", "2024004", false},
        {"G0:号码和值", "2024005", true}, // 2024004 has no result
        {"G1:号码和值¶G0:号码和值", "2024005", true},
        {"G0:号码和值¶G9:号码和值", "2024005", true},
        {"G1:号码和值¶G9:号码和值", "2024005", false},
    };
    TRows rows = kRows;
    // Adds 2024004 without a result, so at 2024005 G0 exists but is empty.
    rows.push_back({QStringLiteral("2024004"), QString()});
    // Only an empty past result shows its one message. A line beyond the history, an unknown or
    // non-bet feature, a malformed line or an empty condition fails without one.
    for (const Case &c : cases) {
        // Cleared each case so Texts holds only this case's messages.
        m_boxes.Clear();
        THisItemFilter f;
        f.Condition = Cond(c.condition);
        EXPECT_FALSE(f.PrepareFresh(At(QString::fromLatin1(c.issue), rows))) << c.condition << " " << c.issue;
        EXPECT_EQ(f.Calc(QStringLiteral("03 07 11 13 17 19 23")), 0) << c.condition;
        EXPECT_EQ(m_boxes.Texts(), c.warns ? QStringLiteral("对不起，历史开奖结果不完整，请检查！") : QString())
            << c.condition << " " << c.issue;
    }

    // Rebound to an issue whose draw is missing, the line rejects nothing and nothing is shown.
    m_boxes.Clear();
    THisItemFilter f;
    f.Condition = Cond("E|0-9¶G0:号码和值¶G1:号码和值");
    // At 2024004 both lines bind, and G0 (2024003) equals the bet.
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004"), rows)));
    EXPECT_EQ(f.Calc(QStringLiteral("03 07 11 13 17 19 23")), 1);
    // BindIssue rebinds without preparing again. G0 becomes the undrawn 2024004 with PastValue -1,
    // and that line then rejects nothing while G1, now 2024003, matches.
    f.BindIssue(QStringLiteral("2024005"));
    EXPECT_EQ(f.Calc(QStringLiteral("03 07 11 13 17 19 23")), 1); // G1 is now 2024003
    EXPECT_EQ(f.Items[0].PastValue, -1);
    // At 2024002, G0 is 2024001 and G1 falls before the first issue; there is still one hit and no
    // message.
    f.BindIssue(QStringLiteral("2024002"));
    EXPECT_EQ(f.Calc(QStringLiteral("01 02 03 04 05 06 07")), 1); // G0 = 2024001; G1 beyond
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(InheritHisItemTest, HistoryExclusionExplainsEveryLine)
{
    THisItemFilter f;
    f.Condition = Cond("G0:号码和值¶G1:奇号个数¶G2:AC值");
    ASSERT_TRUE(f.PrepareFresh(At(QStringLiteral("2024004"))));
    TDebugResult all;
    // Value shows the bet's own figure, 93 for the sum and 7 odd numbers, while Hit says whether
    // it equals the past one. G1 (2024002) has no odd numbers, so 7 is no hit.
    f.Debug(QStringLiteral("03 07 11 13 17 19 23"), true, all);
    ASSERT_EQ(all.Rows.size(), 3u);
    EXPECT_EQ(all.Rows[0].Line, QStringLiteral("G0:号码和值"));
    EXPECT_EQ(all.Rows[0].Value, QStringLiteral("93"));
    EXPECT_EQ(all.Rows[0].Hit, 1);
    EXPECT_EQ(all.Rows[1].Value, QStringLiteral("7"));
    EXPECT_EQ(all.Rows[1].Hit, 0);
    EXPECT_EQ(all.Rows[2].Line, QStringLiteral("G2:AC值"));
    EXPECT_EQ(all.Own, 1);
    TDebugResult violated;
    // Without showAll only the matching line is listed.
    f.Debug(QStringLiteral("03 07 11 13 17 19 23"), false, violated);
    ASSERT_EQ(violated.Rows.size(), 1u);
    EXPECT_EQ(violated.Rows[0].Line, QStringLiteral("G0:号码和值"));
}

// ---- both, bound to past issues -----------------------------------------------------------------

TEST_F(InheritHisItemTest, BoundToPastIssuesBothReadOnlyEarlierDraws)
{
    // Ten draws; every draw judged at its own issue against the draws before it, counted on the texts.
    TRows rows;
    // Ten draws, 2024010 to 2024019. Draw i takes (i*4 + k*(2+i%3)) % 30 + 1 for k from 0 to 6;
    // for example, i=1 gives 05 08 11 14 17 20 23.
    for (int i = 0; i < 10; ++i) {
        QStringList numbers;
        for (int k = 0; k < 7; ++k)
            numbers << QStringLiteral("%1").arg((i * 4 + k * (2 + i % 3)) % 30 + 1, 2, 10, QLatin1Char('0'));
        // Zero-padded texts sort in numeric order, and any repeated number is dropped from the
        // draw.
        std::sort(numbers.begin(), numbers.end());
        numbers.removeDuplicates();
        rows.push_back({QStringLiteral("20240%1").arg(i + 10), numbers.join(u' ')});
    }
    // One history shared by both filters, held here so its Read set can be checked.
    const auto draws = std::make_shared<TRowsHistory>(rows);
    TInheritCodeFilter inherit;
    // Each keep line with 0-0 is violated whenever its count is not 0, and E|0-99 lets all three
    // be counted.
    inherit.Condition = Cond("E|0-99¶K|YYYYYYY:G1YC:0-0¶K|YYYYYYY:G2YC:0-0¶K|YYYYYYY:G3TW:0-0");
    // Prepared after the last row; ScoreAtIssue below judges each row at its own issue instead.
    ASSERT_TRUE(inherit.PrepareFresh(QlcContext(QStringLiteral("2024020"), draws)));
    THisItemFilter history;
    history.Condition = Cond("E|0-99¶G0:号码和值¶G1:号码和值¶G2:奇号个数");
    ASSERT_TRUE(history.PrepareFresh(QlcContext(QStringLiteral("2024020"), draws)));

    // Counts the numbers of a that appear anywhere in b.
    const auto common = [](const QString &a, const QString &b) {
        int n = 0;
        for (const QString &x : a.split(u' '))
            n += b.split(u' ').contains(x) ? 1 : 0;
        return n;
    };
    // Counts the positions holding the same number, over the shorter draw.
    const auto samePlace = [](const QString &a, const QString &b) {
        const QStringList x = a.split(u' ');
        const QStringList y = b.split(u' ');
        int n = 0;
        for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
            n += x[i] == y[i] ? 1 : 0;
        return n;
    };
    const auto sum = [](const QString &a) {
        int s = 0;
        for (const QString &x : a.split(u' '))
            s += x.toInt();
        return s;
    };
    const auto odd = [](const QString &a) {
        int s = 0;
        for (const QString &x : a.split(u' '))
            s += x.toInt() % 2;
        return s;
    };
    // Starts from the fourth row, so three earlier draws exist for every line.
    for (size_t k = 3; k < rows.size(); ++k) {
        const QString &issue = rows[k].first;
        const QString &bet = rows[k].second;
        // Cleared before both scores so the check covers just this issue.
        draws->Read.clear();
        const int inheritScore = inherit.ScoreAtIssue(bet, issue);
        const int historyScore = history.ScoreAtIssue(bet, issue);
        // Issue strings of equal length compare in time order, so every draw read must be strictly
        // earlier.
        for (const QString &read : draws->Read)
            EXPECT_LT(read, issue) << issue.toStdString();
        // Inheritance G1 and G2 are the two previous rows, compared by shared numbers, and G3 is
        // the third, compared by same-place numbers. Each true comparison adds 1.
        const int expectedInherit = (common(rows[k - 1].second, bet) != 0) + (common(rows[k - 2].second, bet) != 0) +
                                    (samePlace(rows[k - 3].second, bet) != 0);
        EXPECT_EQ(inheritScore, expectedInherit) << issue.toStdString();
        // History G0, G1 and G2 are the same three rows, compared by sum and by odd count.
        const int expectedHistory = (sum(rows[k - 1].second) == sum(bet)) + (sum(rows[k - 2].second) == sum(bet)) +
                                    (odd(rows[k - 3].second) == odd(bet));
        EXPECT_EQ(historyScore, expectedHistory) << issue.toStdString();
    }
}
