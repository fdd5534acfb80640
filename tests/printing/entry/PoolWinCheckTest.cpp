/*
 * Tests the pool win check. NormaliseBet brings a bet line to grouped form, ExpandCompound lists
 * its singles, Hits scores one single against a result, and CheckLine or Check fills a
 * TWinCheckRows with listed rows, per-hit counters and a summary. The helpers below feed CheckLine
 * line numbers that start at 1, and they recount hits single by single so that the counting path
 * can be compared with a plain walk. The file-based tests cover line numbering, the progress pump
 * and errors.
 */
#include "FileIO.h"
#include "PoolWinCheck.h"
#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A result of fourteen '3's.
const QString kAllWins = QStringLiteral("33333333333333");
// This BEL character separates the parts of a listed row's text.
const QChar kBel = QChar(7);

// Builds the text expected for one listed row: the line number, the line as written, the single
// and its hit count, with BEL around the dash and after the single.
QString Row(int lineNo, const QString &line, const QString &single, int hits)
{
    return QStringLiteral("%1: %2").arg(lineNo).arg(line) + kBel + QStringLiteral(" - ") + kBel + single + kBel +
           QStringLiteral(" 中 %1 场").arg(hits);
}

// Lines are numbered from 1, the way Check numbers the lines of a file.
TWinCheckRows CheckLines(const QStringList &lines, const QString &result, int min, int max)
{
    TWinCheckRows rows;
    for (int i = 0; i < lines.size(); ++i)
        TPoolWinCheck::CheckLine(lines.at(i), i + 1, result, min, max, rows);
    return rows;
}

// Every single of Line with its hits, the slow way, for comparison.
std::array<int64_t, 15> CountBySingles(const QString &line, const QString &result, int min, int max)
{
    // Counts are indexed by hit count from 0 to 14, and only singles with hits within [min, max]
    // are counted.
    std::array<int64_t, 15> counts{};
    QStringList singles;
    TPoolWinCheck::ExpandCompound(TPoolWinCheck::NormaliseBet(line), singles);
    for (const QString &single : singles) {
        const int hits = TPoolWinCheck::Hits(single, result);
        if (hits >= min && hits <= max)
            ++counts[size_t(hits)];
    }
    return counts;
}

} // namespace

TEST(PoolWinCheckTest, ExpandCompoundKeepsTheGroupsOrder)
{
    struct Case {
        const char *line;
        QStringList singles;
    };
    // Each character of a group is one choice, and groups expand with the leftmost group varying
    // slowest, so (31)(10) gives 31, 30, 11, 10. Any malformed grouping gives no singles at all.
    const Case cases[] = {
        {"3310", {"3310"}},
        {"3(31)0", {"330", "310"}},
        {"(31)(10)", {"31", "30", "11", "10"}},
        {"3( 3 1 )0", {"330", "310"}}, // blanks in a group are no options
        {"(33)1", {"31", "31"}},       // each character of a group once, repeated or not
        {"3()1", {}},                  // an empty group stands for no bet
        {"3(31", {}},                  // an open group
        {"3)(31)", {}},                // a close before any group
        {"(3(1))", {}},                // a group inside a group
    };
    for (const Case &c : cases) {
        QStringList singles;
        TPoolWinCheck::ExpandCompound(QString::fromUtf8(c.line), singles);
        EXPECT_EQ(singles, c.singles) << c.line;
    }
}

TEST(PoolWinCheckTest, NormaliseBetBringsTagsAndTheCommaFormToGroups)
{
    struct Case {
        const char *line;
        const char *bet;
    };
    // A tag in square brackets and any surrounding blanks are dropped. In the comma form each
    // field is one position, and a field of several characters becomes a group once trimmed, so
    // "3, 310 ,1" gives 3(310)1. Dashes are removed.
    const Case cases[] = {
        {"3(31)333", "3(31)333"},
        {"  33103  ", "33103"},
        {"[方案一]3,31,0,#", "3(31)0#"},
        {"[A] 3(31)0", "3(31)0"},
        {"3-1-(12)-0", "31(12)0"},
        {"3, 310 ,1", "3(310)1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TPoolWinCheck::NormaliseBet(QString::fromUtf8(c.line)), QString::fromUtf8(c.bet)) << c.line;
}

TEST(PoolWinCheckTest, HitsCountEqualMatchesAndWildcards)
{
    struct Case {
        const char *single;
        const char *result;
        int hits;
    };
    // Positions are compared up to the end of the result. A '*' in the result matches any outcome,
    // a '#' in the single misses against '3', and characters past the result add nothing. For
    // example, '12301230' against '12301231' differs only in the last place, giving 7.
    const Case cases[] = {
        {"33333333333333", "33333333333333", 14},
        {"31333333333333", "33333333333333", 13},
        {"31333333333333", "3*333333333333", 14}, // "*" takes every outcome
        {"3333333333333311", "33333333333333", 14}, // beyond the result: misses
        {"333", "33333333333333", 3},
        {"#3333333333333", "33333333333333", 13},
        {"12301230", "12301231", 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TPoolWinCheck::Hits(QString::fromUtf8(c.single), QString::fromUtf8(c.result)), c.hits) << c.single;
}

TEST(PoolWinCheckTest, TwoOptionMatchGivesTwoListedSinglesAndTheSummary)
{
    // The single group gives two singles: 3 at the second position hits every match (14), while 1
    // misses there (13). Rows come in expansion order, and here the summary lists 14 before 13.
    const QString line = QStringLiteral("3(31)333333333333");
    const TWinCheckRows rows = CheckLines({line}, kAllWins, 12, 14);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Text(0), Row(1, line, QStringLiteral("33333333333333"), 14));
    EXPECT_EQ(rows.Text(1), Row(1, line, QStringLiteral("31333333333333"), 13));
    EXPECT_EQ(rows.Counter(14), 1);
    EXPECT_EQ(rows.Counter(13), 1);
    EXPECT_EQ(rows.Summary(), QStringLiteral("本次查询结果如下：\n\n中 14 场：1 注\n中 13 场：1 注\n"));

    // Outside the range nothing is listed or counted.
    const TWinCheckRows only14 = CheckLines({line}, kAllWins, 14, 14);
    EXPECT_EQ(only14.Count(), 1);
    EXPECT_EQ(only14.Counter(13), 0);
    // When no single falls in range, the summary is empty rather than a header with no counts.
    EXPECT_TRUE(CheckLines({line}, kAllWins, 0, 12).Summary().isEmpty());
}

TEST(PoolWinCheckTest, CommaFormScoresLikeItsParenthesisedForm)
{
    // Fourteen comma fields, the second being '31', normalise to 3(31)333333333333. The row text
    // keeps the line as written, and the tagged form on the right gives the same summary.
    const QString comma = QStringLiteral("3,31,3,3,3,3,3,3,3,3,3,3,3,3");
    const TWinCheckRows rows = CheckLines({comma}, kAllWins, 0, 14);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Text(0), Row(1, comma, QStringLiteral("33333333333333"), 14));
    EXPECT_EQ(rows.Text(1), Row(1, comma, QStringLiteral("31333333333333"), 13));
    EXPECT_EQ(rows.Summary(), CheckLines({QStringLiteral("[x]3(31)333333333333")}, kAllWins, 0, 14).Summary());
}

TEST(PoolWinCheckTest, CountsMatchTheSinglesOneByOne)
{
    // The counting product against the plain walk over every single, for several ranges.
    const QStringList lines{QStringLiteral("(310)(31)3(10)0(310)11(30)3(310)01(31)"),
                            QStringLiteral("3,310,10,#,1,0,31,3,3,0,1,310,3,1"),
                            QStringLiteral("(310)(310)(310)(310)(310)(310)(310)"), QStringLiteral("(3210)(3210)1230(12)")};
    // Three results are used: all 3s, one with wildcards, and an 8-character one that is shorter
    // than most of the bets. The ranges include a single-value range, [3, 3].
    const QString results[] = {kAllWins, QStringLiteral("3*10*031130101"), QStringLiteral("12301230")};
    for (const QString &line : lines)
        for (const QString &result : results)
            for (auto [min, max] : {std::pair{0, 14}, std::pair{5, 9}, std::pair{12, 14}, std::pair{3, 3}}) {
                const TWinCheckRows rows = CheckLines({line}, result, min, max);
                const auto expected = CountBySingles(line, result, min, max);
                // Rows are listed only for singles in range, so Count must equal the sum of the
                // expected counters.
                int64_t listed = 0;
                for (int k = 0; k <= 14; ++k) {
                    EXPECT_EQ(rows.Counter(k), expected[size_t(k)]) << qPrintable(line) << " " << qPrintable(result) << " " << k;
                    listed += expected[size_t(k)];
                }
                EXPECT_EQ(rows.Count(), listed);
            }
}

TEST(PoolWinCheckTest, WildcardAtAPositionHitsEveryOption)
{
    // The wildcard sits at the fifth position, where the (310) group is, so all three singles
    // score 14.
    const QString result = QStringLiteral("3333*333333333");
    const TWinCheckRows rows = CheckLines({QStringLiteral("3333(310)333333333")}, result, 14, 14);
    EXPECT_EQ(rows.Counter(14), 3);
    EXPECT_EQ(rows.Count(), 3);
}

TEST(PoolWinCheckTest, FileLinesAreNumberedWithoutEmptyOnes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bets.txt"));
    FileIO::WriteTextGbk(file, QStringLiteral("\r\n01230123\r\n  \r\n0123(01)123\r\n"));
    TWinCheckRows rows;
    int pumped = 0;
    TPoolWinCheck::Check(file, QStringLiteral("01230123"), 7, 8, rows, [&] { ++pumped; });
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Text(0), Row(1, QStringLiteral("01230123"), QStringLiteral("01230123"), 8));
    EXPECT_EQ(rows.Text(1), Row(2, QStringLiteral("0123(01)123"), QStringLiteral("01230123"), 8));
    EXPECT_EQ(rows.Text(2), Row(2, QStringLiteral("0123(01)123"), QStringLiteral("01231123"), 7));
    // Only two bet lines were read, fewer than 500, so the pump never ran.
    EXPECT_EQ(pumped, 0);

    // A second check starts afresh; the pump runs after every 500 bet lines.
    QStringList many;
    for (int i = 0; i < 1001; ++i)
        many << QStringLiteral("01230123");
    FileIO::WriteTextGbk(file, many.join(QStringLiteral("\r\n")));
    TPoolWinCheck::Check(file, QStringLiteral("01230123"), 8, 8, rows, [&] { ++pumped; });
    EXPECT_EQ(rows.Counter(8), 1001);
    EXPECT_EQ(rows.Counter(7), 0);
    EXPECT_EQ(pumped, 2);

    // A missing file surfaces as FileIO::EFileError, thrown through Check; this call passes no
    // pump.
    EXPECT_THROW(TPoolWinCheck::Check(dir.filePath(QStringLiteral("none.txt")), kAllWins, 0, 14, rows),
                 FileIO::EFileError);
}

TEST(PoolWinCheckTest, UncountableLineIsRefusedWithItsNumber)
{
    // 4^40 singles do not fit a counter.
    QString huge;
    // Forty four-option groups give 4^40 = 2^80 singles, which is more than a 64-bit counter
    // holds. The EWinCheckError text must carry the line number passed in, 7 here.
    for (int i = 0; i < 40; ++i)
        huge += QStringLiteral("(3310)");
    TWinCheckRows rows;
    try {
        TPoolWinCheck::CheckLine(huge, 7, kAllWins, 0, 14, rows);
        FAIL() << "no error";
    } catch (const EWinCheckError &e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("第 7 行"))) << e.Text().toStdString();
    }
}
