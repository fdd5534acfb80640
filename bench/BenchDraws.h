#pragma once
// A long synthetic draw history of 七乐彩 for the benchmarks: a throw-away program folder whose draw
// database holds kBenchDraws random draws of 7 + 1 numbers from 1..30, with dmLottery pointing at it
// and 七乐彩 the current lottery while the object lives.

#include "BenchFolders.h"
#include "AppPath.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

constexpr int kBenchDraws = 5000;

class SyntheticHistory
{
public:
    SyntheticHistory()
    {
        Open();
        std::mt19937 rng(20240101);
        std::vector<int> pool(30);
        std::iota(pool.begin(), pool.end(), 1);
        std::vector<std::pair<int, TDrawRecord>> draws;
        for (int i = 0; i < kBenchDraws; ++i) {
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
        if (m_db->InsertDraws(draws, true).Written != kBenchDraws)
            qFatal("cannot write the synthetic history");
    }
    // The given draws instead (the real history), oldest first.
    explicit SyntheticHistory(const std::vector<TDrawRecord> &given)
    {
        Open();
        std::vector<std::pair<int, TDrawRecord>> draws;
        for (const TDrawRecord &d : given) {
            issues.push_back(d.Issue);
            draws.emplace_back(1, d);
        }
        if (m_db->InsertDraws(draws, true).Written != int(given.size()))
            qFatal("cannot write the draw history");
    }
    ~SyntheticHistory()
    {
        dmLottery = nullptr;
        m_db.reset();
        m_folders.reset();
    }
    SyntheticHistory(const SyntheticHistory &) = delete;
    SyntheticHistory &operator=(const SyntheticHistory &) = delete;

    TdmLottery &Db() { return *m_db; }
    std::vector<QString> issues; // oldest first

    QString ProgramDir() const { return m_dir.path(); }

private:
    void Open()
    {
        m_folders = std::make_unique<TBenchFolders>(m_dir.path());
        TdmLottery::CreateDatabaseFile(TdmLottery::DatabaseFileName(), TNewDatabase::WithoutHistory);
        m_db = std::make_unique<TdmLottery>();
        dmLottery = m_db.get();
        LoadCurLottery(*dmLottery, AppSession(), 1);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TBenchFolders> m_folders;
    std::unique_ptr<TdmLottery> m_db;
};
