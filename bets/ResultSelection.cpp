#include "ResultSelection.h"

#include "Progress.h"

#include <QRandomGenerator>

#include <algorithm>

QList<TMergeRow> TResultSelection::CountBets(QStringList bets, IProgress *progress)
{
    std::stable_sort(bets.begin(), bets.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QList<TMergeRow> rows;
    for (qsizetype i = 0; i < bets.size(); ++i) {
        if (rows.isEmpty() || rows.last().Bet != bets.at(i))
            rows.append({bets.at(i), 0});
        ++rows.last().Count;
        if (progress && (i + 1) % 500 == 0)
            progress->SetPosition(static_cast<int>(i + 1));
    }
    return rows;
}

std::optional<qint64> TResultSelection::MoneyTarget(const QString &money)
{
    bool ok = false;
    const double amount = money.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<qint64>(amount / 2);
}

QStringList TResultSelection::Select(const QStringList &bets, TRandSelectMode mode, qint64 target,
                                     QRandomGenerator &random)
{
    target = std::max<qint64>(target, 1);
    QStringList kept;
    if (mode == TRandSelectMode::Evenly) {
        const qsizetype step = std::max<qsizetype>(1, bets.size() / target);
        for (qsizetype i = 0; i < bets.size() && kept.size() < target; i += step)
            kept << bets.at(i);
        return kept;
    }

    QStringList pool;
    if (mode == TRandSelectMode::All) {
        pool = bets;
    } else {
        for (qsizetype i = mode == TRandSelectMode::Odd ? 0 : 1; i < bets.size(); i += 2)
            pool << bets.at(i);
    }
    if (pool.size() <= target)
        return pool;
    // Selection sampling: every subset of Target bets is equally likely, and the order stays.
    qint64 needed = target;
    for (qsizetype i = 0; i < pool.size() && needed > 0; ++i) {
        const qint64 left = pool.size() - i;
        if (static_cast<qint64>(random.bounded(static_cast<quint64>(left))) < needed) {
            kept << pool.at(i);
            --needed;
        }
    }
    return kept;
}
