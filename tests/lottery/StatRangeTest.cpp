// The issue range of the statistics windows: where it starts, the four range keys, the range
// whose ends are crossed, and the range a window keeps for its next opening.
#include "StatRange.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Issues newest first: index 0 the newest.
const QStringList kIssues = {"2004005", "2004004", "2004003", "2004002", "2004001", "2003150"};

struct DefaultCase {
    const char *name;
    QString curIssue;
    int defaultIssues;
    TIssueRange range;
};

class DefaultRangeTest : public ::testing::TestWithParam<DefaultCase>
{
};

TEST_P(DefaultRangeTest, EndsBeforeTheCurrentIssueAndHoldsDefaultIssues)
{
    EXPECT_EQ(DefaultIssueRange(kIssues, GetParam().curIssue, GetParam().defaultIssues), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultRangeTest,
    ::testing::Values(DefaultCase{"CurrentInTheMiddle", "2004004", 3, {4, 2}},
                      DefaultCase{"CurrentIsTheNewest", "2004005", 2, {2, 1}},
                      DefaultCase{"CurrentNotListed", "2099001", 3, {2, 0}},
                      // The oldest issue has none before it: the range ends with it.
                      DefaultCase{"CurrentIsTheOldest", "2003150", 1, {5, 5}},
                      // Fewer issues than asked for: the older end stays unselected (all earlier issues).
                      DefaultCase{"FewerIssuesThanAskedFor", "2004004", 5, {-1, 2}},
                      DefaultCase{"ExactlyAsManyAsLeft", "2004005", 5, {5, 1}},
                      // "DefaultIssues" below 1 counts as 1.
                      DefaultCase{"DefaultIssuesZero", "2004004", 0, {2, 2}},
                      DefaultCase{"DefaultIssuesNegative", "2004004", -4, {2, 2}}),
    [](const ::testing::TestParamInfo<DefaultCase> &info) { return std::string(info.param.name); });

TEST(DefaultRange, NoIssuesNoSelection)
{
    EXPECT_EQ(DefaultIssueRange({}, QStringLiteral("2004001"), 30), (TIssueRange{-1, -1}));
}

struct KeyCase {
    const char *name;
    TIssueRange from;
    TRangeKey key;
    TIssueRange to;
};

class RangeKeyTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(RangeKeyTest, MovesTheRangeWithinTheList)
{
    EXPECT_EQ(MoveIssueRange(GetParam().from, GetParam().key, static_cast<int>(kIssues.size())), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeKeyTest,
    ::testing::Values(
        // F12: one issue off each end, at the list's ends only off the other end.
        KeyCase{"ZoomShrinksBothEnds", {4, 1}, TRangeKey::Zoom, {3, 2}},
        KeyCase{"ZoomAtTheNewestEnd", {5, 0}, TRangeKey::Zoom, {4, 1}},
        KeyCase{"ZoomOnOneIssueKeepsIt", {3, 3}, TRangeKey::Zoom, {3, 3}},
        // Two neighbouring issues trade places, so the range selects nothing until F11.
        KeyCase{"ZoomOnTwoNeighboursSwapsThem", {3, 2}, TRangeKey::Zoom, {2, 3}},
        KeyCase{"ZoomOnASwappedRangeMakesOneIssue", {2, 3}, TRangeKey::Zoom, {3, 3}},
        KeyCase{"UnZoomRestoresTheSwappedPair", {2, 3}, TRangeKey::UnZoom, {3, 2}},
        // F11: one issue more at each end.
        KeyCase{"UnZoomGrowsBothEnds", {3, 2}, TRangeKey::UnZoom, {4, 1}},
        KeyCase{"UnZoomAtBothEnds", {5, 0}, TRangeKey::UnZoom, {5, 0}},
        // F9: one newer, not past the newest; F10: one older, not past the oldest.
        KeyCase{"PriMovesNewer", {4, 2}, TRangeKey::Pri, {3, 1}},
        KeyCase{"PriAtTheNewest", {3, 0}, TRangeKey::Pri, {3, 0}},
        KeyCase{"NextMovesOlder", {4, 2}, TRangeKey::Next, {5, 3}},
        KeyCase{"NextAtTheOldest", {5, 3}, TRangeKey::Next, {5, 3}},
        // An unselected older end stays unselected and never leaves the list.
        KeyCase{"PriWithTheOlderEndUnselected", {-1, 2}, TRangeKey::Pri, {-1, 1}},
        KeyCase{"NextWithTheOlderEndUnselected", {-1, 5}, TRangeKey::Next, {0, 5}}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

struct OrderCase {
    const char *name;
    QString from;
    QString to;
    bool reversed;
};

class RangeOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(RangeOrderTest, AReversedRangeIsNamedAndRaised)
{
    const OrderCase &c = GetParam();
    const QString text = ReversedIssueRangeText(c.from, c.to);
    if (!c.reversed) {
        EXPECT_TRUE(text.isEmpty());
        EXPECT_NO_THROW(CheckIssueRangeOrder(c.from, c.to));
        return;
    }
    EXPECT_EQ(text, QStringLiteral("开奖期号范围颠倒：从 %1 期 到 %2 期。\r\n请在“从”选较早的期号，在“到”选较晚的期号。")
                        .arg(c.from, c.to));
    try {
        CheckIssueRangeOrder(c.from, c.to);
        ADD_FAILURE() << "no exception";
    } catch (const EIssueRangeReversed &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeOrderTest,
    ::testing::Values(OrderCase{"InOrder", "2003150", "2004001", false},
                      OrderCase{"OneIssue", "2004001", "2004001", false},
                      OrderCase{"Crossed", "2004001", "2003150", true},
                      OrderCase{"CrossedWithinAYear", "2004002", "2004001", true},
                      // An end not chosen reaches to the end of the history.
                      OrderCase{"NoOlderEnd", "", "2004001", false},
                      OrderCase{"NoNewerEnd", "2004001", "", false}),
    [](const ::testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

struct KeptCase {
    const char *name;
    QString from;
    QString to;
    TIssueRange range;
};

class KeptRangeTest : public ::testing::TestWithParam<KeptCase>
{
};

TEST_P(KeptRangeTest, AKeptRangeReturnsOnlyWhenItCanBeUsed)
{
    const TIssueRange fallback{3, 1};
    EXPECT_EQ(KeptIssueRange(kIssues, GetParam().from, GetParam().to, fallback), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptRangeTest,
    ::testing::Values(KeptCase{"InOrder", "2003150", "2004004", {5, 1}},
                      KeptCase{"OneIssue", "2004002", "2004002", {3, 3}},
                      // The older end not chosen reaches back to the first issue.
                      KeptCase{"NoOlderEnd", "", "2004005", {-1, 0}},
                      // A range the window would refuse gives way to the fallback.
                      KeptCase{"Reversed", "2004004", "2004001", {3, 1}},
                      KeptCase{"NeighboursSwapped", "2004003", "2004002", {3, 1}},
                      KeptCase{"FromNotListed", "2003149", "2004004", {3, 1}},
                      KeptCase{"ToNotListed", "2004001", "2099001", {3, 1}},
                      KeptCase{"NoNewerEnd", "2004001", "", {3, 1}},
                      KeptCase{"NothingKept", "", "", {3, 1}}),
    [](const ::testing::TestParamInfo<KeptCase> &info) { return std::string(info.param.name); });

TEST(KeptRange, NoIssuesListedGivesTheFallback)
{
    EXPECT_EQ(KeptIssueRange({}, QStringLiteral("2004001"), QStringLiteral("2004002"), TIssueRange{-1, -1}),
              (TIssueRange{-1, -1}));
}

} // namespace
