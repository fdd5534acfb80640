// The miss statistics over a long synthetic history of 七乐彩: a full rebuild, and the per-issue
// read that filters and validations make.
#include "AppPath.h"
#include "dmLottery.h"
#include "unt_LotteryVar.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

constexpr int kDraws = 5000;

// A draw database in a throw-away program folder holding kDraws random draws of 7 + 1 from 1..30.
class SyntheticHistory
{
public:
    SyntheticHistory()
    {
        AppPath::SetProgramDir(m_dir.path());
        m_db = std::make_unique<TdmLottery>();
        dmLottery = m_db.get();
        LoadCurLottery(1);

        std::mt19937 rng(20240101);
        std::vector<int> pool(30);
        std::iota(pool.begin(), pool.end(), 1);
        std::vector<std::pair<int, TDrawRecord>> draws;
        for (int i = 0; i < kDraws; ++i) {
            std::shuffle(pool.begin(), pool.end(), rng);
            std::sort(pool.begin(), pool.begin() + 7);
            TDrawRecord d;
            d.Issue = QStringLiteral("%1%2").arg(1900 + i / 150).arg(i % 150 + 1, 3, 10, QLatin1Char('0'));
            QStringList numbers;
            for (int k = 0; k < 7; ++k)
                numbers << QStringLiteral("%1").arg(pool[k], 2, 10, QLatin1Char('0'));
            d.ResultA1 = numbers.join(u' ');
            d.ResultA2 = QStringLiteral("%1").arg(pool[7], 2, 10, QLatin1Char('0'));
            issues.push_back(d.Issue);
            draws.emplace_back(1, std::move(d));
        }
        if (m_db->InsertDraws(draws, true).Written != kDraws)
            qFatal("cannot write the synthetic history");
    }
    ~SyntheticHistory()
    {
        dmLottery = nullptr;
        m_db.reset();
        AppPath::SetProgramDir(QString());
    }
    TdmLottery &Db() { return *m_db; }
    std::vector<QString> issues;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TdmLottery> m_db;
};

void BM_MissRebuild_5000(benchmark::State &state)
{
    SyntheticHistory history;
    for (auto _ : state) {
        if (history.Db().RebuildMissStat(1, true).Written != kDraws)
            state.SkipWithError("the rebuild stopped early");
    }
    state.counters["draws/s"] = benchmark::Counter(double(kDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MissRebuild_5000)->Unit(benchmark::kMillisecond);

// GetMissesAt at every issue of the history, as a validation over past draws asks.
void BM_MissRead_EveryIssue(benchmark::State &state)
{
    SyntheticHistory history;
    history.Db().RebuildMissStat(1, true);
    TMissArray misses{};
    for (auto _ : state) {
        int64_t sum = 0;
        for (const QString &issue : history.issues) {
            history.Db().GetMissesAt(issue, misses);
            sum += misses[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["reads/s"] = benchmark::Counter(double(kDraws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MissRead_EveryIssue)->Unit(benchmark::kMillisecond);

} // namespace
