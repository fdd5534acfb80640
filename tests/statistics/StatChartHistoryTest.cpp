// The indicator charts over the real draw history against counts made here with plain loops: the
// miss total of every draw (chart 501) and its cold, warm and hot numbers (chart 551).
#include "RealHistoryDbFixture.h"
#include "StatChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

class RealHistoryChartsTest : public RealHistoryDbFixture
{
protected:
    TChartResult Chart(int id, const QString &param)
    {
        const auto drawn = m_db->DrawHistory(1, ChartNeedsMissRows(id));
        return ComputeChart(id, param, QString(), TChartOutput::Trend,
                            ChartDrawsOf(*drawn, lottery.RuleA, history.front().issue, history.back().issue));
    }

};

TEST_F(RealHistoryChartsTest, MissTotalsAreTheMissesOfTheDrawnNumbersJustBeforeEachDraw)
{
    const TChartResult r = Chart(501, QStringLiteral("YYYYYYY"));
    ASSERT_TRUE(r.Shown);
    ASSERT_EQ(r.Rows.size(), draws.size());
    int min = 0, max = 0;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        int total = 0;
        for (int n : draws[k])
            total += k == 0 ? 0 : MissWalkingBack(draws, int(k) - 1, n);
        ASSERT_EQ(r.Rows[k].Value, total) << history[int(k)].issue.toStdString();
        ASSERT_EQ(r.Rows[k].Issue, history[int(k)].issue.mid(2));
        min = k == 0 ? total : std::min(min, total);
        max = k == 0 ? total : std::max(max, total);
    }
    EXPECT_EQ(r.StatMin, min);
    EXPECT_EQ(r.StatMax, max);
}

TEST_F(RealHistoryChartsTest, ColdWarmAndHotNumbersOfTheDrawsBeforeEachDraw)
{
    // A number is cold below half the mean count of the N draws before, warm from half up to
    // one and a half times it, hot from there on; compared exactly as whole numbers.
    const struct {
        const char16_t *param;
        int lowTenths, highTenths;
    } bands[] = {{u"10期冷号", 0, 5}, {u"20期温号", 5, 15}, {u"30期热号", 15, 10000}};
    for (const auto &band : bands) {
        const QString param = QString::fromUtf16(band.param);
        SCOPED_TRACE(param.toStdString());
        const int n = param.left(2).toInt();
        const TChartResult r = Chart(551, param);
        ASSERT_EQ(r.Rows.size(), draws.size());
        for (std::size_t k = 0; k < draws.size(); ++k) {
            std::array<int, 31> counts{};
            int sum = 0;
            for (std::size_t j = k >= std::size_t(n) ? k - n : 0; j < k; ++j)
                for (int number : draws[j]) {
                    ++counts[number];
                    ++sum;
                }
            // count / (sum / 30) in [low / 10, high / 10)
            std::vector<int> inBand;
            for (int number = 1; number <= 30; ++number) {
                const qint64 scaled = qint64(counts[number]) * 300;
                if (qint64(band.lowTenths) * sum <= scaled && scaled < qint64(band.highTenths) * sum)
                    inBand.push_back(number);
            }
            int hits = 0;
            for (int number : draws[k])
                hits += std::find(inBand.begin(), inBand.end(), number) != inBand.end();
            ASSERT_EQ(r.Rows[k].Value, hits) << history[int(k)].issue.toStdString();
            ASSERT_EQ(r.Companions[0][k].Value, int(inBand.size())) << history[int(k)].issue.toStdString();
            ASSERT_EQ(r.Companions[0][k].X, int(k));
        }
    }
}

} // namespace
