/*
 * Tests how TResultSelection counts distinct bets, turns a sum of money into a bet target, and
 * picks a subset of bets by mode. The helpers build numbered bet lists and check that a pick keeps
 * the source order. Each test seeds its own QRandomGenerator, so random picks repeat from run to
 * run. The last test runs many seeded picks and checks that every bet is chosen about equally
 * often.
 */
#include "BetTestData.h"
#include "Progress.h"
#include "ResultSelection.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each number is zero-padded to five digits, so 7 becomes "bet00007".
QStringList Numbered(int count)
{
    QStringList bets;
    for (int i = 1; i <= count; ++i)
        bets << QStringLiteral("bet%1").arg(i, 5, 10, QLatin1Char('0'));
    return bets;
}

// Each search starts just past the previous match, so part must appear in whole in the same
// relative order. A repeated entry in part needs a second occurrence in whole. An empty part is
// always a subset.
bool IsOrderedSubset(const QStringList &part, const QStringList &whole)
{
    qsizetype at = 0;
    for (const QString &bet : part) {
        at = whole.indexOf(bet, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

TEST(ResultSelectionTest, CountsEachDistinctBetInTextOrder)
{
    // Two results of three bets sharing one: five distinct bets, the shared one twice.
    const QStringList bets = {"03 04 05 06 07 08 09", "01 02 03 04 05 06 07", "02 03 04 05 06 07 08",
                              "01 02 03 04 05 06 07", "10 11 12 13 14 15 16", "05 06 07 08 09 10 11"};
    THeadlessProgress progress;
    // The expected rows are sorted by bet text, not by first appearance, and a repeated bet
    // collapses into one row with its count.
    const QList<TMergeRow> rows = TResultSelection::CountBets(bets, &progress);
    const QList<TMergeRow> expected = {{"01 02 03 04 05 06 07", 2}, {"02 03 04 05 06 07 08", 1},
                                       {"03 04 05 06 07 08 09", 1}, {"05 06 07 08 09 10 11", 1},
                                       {"10 11 12 13 14 15 16", 1}};
    EXPECT_EQ(rows, expected);
    // An empty list gives no rows. Here the call leaves out the progress argument.
    EXPECT_TRUE(TResultSelection::CountBets({}).isEmpty());
}

TEST(ResultSelectionTest, MoneyBuysOneBetPerTwoYuan)
{
    const struct {
        const char *money;
        std::optional<qint64> bets;
    } cases[] = {{"2000", 1000}, {"101", 50}, {" 10.9 ", 5}, {"1", 0}, {"abc", std::nullopt}, {"", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(TResultSelection::MoneyTarget(QString::fromLatin1(c.money)), c.bets) << c.money;
}

TEST(ResultSelectionTest, KeepsTheAskedNumberInTheirOrder)
{
    QRandomGenerator random(7);
    const QStringList bets = Numbered(5000);
    for (TRandSelectMode mode : {TRandSelectMode::All, TRandSelectMode::Evenly}) {
        const QStringList kept = TResultSelection::Select(bets, mode, 1000, random);
        EXPECT_EQ(kept.size(), 1000);
        EXPECT_TRUE(IsOrderedSubset(kept, bets));
    }
    // Fewer bets than the money buys: all of them.
    const QStringList few = Numbered(800);
    EXPECT_EQ(TResultSelection::Select(few, TRandSelectMode::All, 1000, random), few);
    EXPECT_EQ(TResultSelection::Select(few, TRandSelectMode::Evenly, 1000, random), few);
}

TEST(ResultSelectionTest, EvenSpreadTakesEveryStepthBet)
{
    QRandomGenerator random(1);
    const QStringList bets = Numbered(10);
    // For 10 bets and a target of 3, the expected picks sit at positions 0, 3 and 6, a step of 3.
    EXPECT_EQ(TResultSelection::Select(bets, TRandSelectMode::Evenly, 3, random),
              (QStringList{bets[0], bets[3], bets[6]}));
    // A target of 0 is never divided by: one bet.
    EXPECT_EQ(TResultSelection::Select(bets, TRandSelectMode::Evenly, 0, random), QStringList{bets[0]});
}

TEST(ResultSelectionTest, SequenceNumbersPickOddOrEvenBets)
{
    QRandomGenerator random(3);
    const QStringList bets = Numbered(7);
    // Sequence numbers count from 1, so the odd bets 1, 3, 5 and 7 are indices 0, 2, 4 and 6.
    EXPECT_EQ(TResultSelection::Select(bets, TRandSelectMode::Odd, 100, random),
              (QStringList{bets[0], bets[2], bets[4], bets[6]}));
    EXPECT_EQ(TResultSelection::Select(bets, TRandSelectMode::Even, 100, random),
              (QStringList{bets[1], bets[3], bets[5]}));
    const QStringList two = TResultSelection::Select(bets, TRandSelectMode::Odd, 2, random);
    EXPECT_EQ(two.size(), 2);
    EXPECT_TRUE(IsOrderedSubset(two, {bets[0], bets[2], bets[4], bets[6]}));
}

TEST(ResultSelectionTest, EveryBetIsEquallyLikelyTheLastIncluded)
{
    QRandomGenerator random(12345);
    const QStringList bets = Numbered(4);
    std::map<QString, int> chosen;
    // Over 8000 trials, each bet's count is binomial with p = 1/2. Its standard deviation is
    // sqrt(8000 × 0.25) ≈ 44.7, so four of them is about 179.
    const int trials = 8000;
    for (int t = 0; t < trials; ++t)
        for (const QString &bet : TResultSelection::Select(bets, TRandSelectMode::All, 2, random))
            ++chosen[bet];
    // Each bet is in half of the samples; 4 standard deviations of slack.
    for (const QString &bet : bets)
        EXPECT_NEAR(chosen[bet], trials / 2, 180) << bet.toStdString();
}

} // namespace
