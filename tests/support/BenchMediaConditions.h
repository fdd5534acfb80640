#pragma once
// Typical conditions of the two filters that judge bets against media recommendations, for 7 of
// 30: twenty media lines of eight numbers, and fifty recommendations of ten numbers with three
// lines. Both carry E|0-99 and S|0-99, so every line is judged.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace BenchMedia {

// Count sets of Size numbers from 1..30 as bet texts, the same every run.
inline QStringList Forecasts(int count, int size, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<int> pool(30);
    std::iota(pool.begin(), pool.end(), 1);
    QStringList out;
    for (int i = 0; i < count; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        std::sort(pool.begin(), pool.begin() + size);
        QStringList numbers;
        for (int k = 0; k < size; ++k)
            numbers << QStringLiteral("%1").arg(pool[size_t(k)], 2, 10, QLatin1Char('0'));
        out << numbers.join(u' ');
    }
    return out;
}

// "超级媒体过滤" with twenty media lines.
inline const char16_t *SupMediaCondition()
{
    static const QString text = [] {
        QStringList lines{QStringLiteral("E|0-99"), QStringLiteral("S|0-99")};
        int i = 0;
        for (const QString &forecast : Forecasts(20, 8, 106))
            lines << QStringLiteral("Y|媒体%1|%2|1-3|0-5|保留|").arg(++i).arg(forecast);
        return lines.join(QStringLiteral("\r\n"));
    }();
    return reinterpret_cast<const char16_t *>(text.utf16());
}

// "分组分布过滤" over fifty recommendations.
inline const char16_t *GroupDistributionCondition()
{
    static const QString text = [] {
        QStringList media = Forecasts(50, 10, 130);
        QString list = media.join(QStringLiteral("|#")) + QStringLiteral("|#");
        return QStringLiteral("E|0-99\r\nS|0-99\r\n") + list +
               QStringLiteral("\r\nnnnYYnnn:10~40|0~60\r\nYYnnnnnn:20~70|0~90\r\nnnnnnYYY:0~10|0~20");
    }();
    return reinterpret_cast<const char16_t *>(text.utf16());
}

} // namespace BenchMedia
