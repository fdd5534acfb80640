#pragma once
// The single bets of bet texts found here by a walk of their own, so that a test checks what the
// program makes of compound bets against a count that does not go through the program's
// expansion: the bets a filter keeps, the counts of a bet file, the statistics.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Every Pick of the numbers of a bet text of one zone ("01 02 ..."), in combination order: by the
// places of the numbers taken, the first place changing slowest. A text of Pick numbers is itself.
inline QStringList SingleBetsOf(const QString &text, int pick)
{
    const QStringList numbers = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList out;
    std::vector<qsizetype> at(size_t(std::max(pick, 0)));
    const std::function<void(int, qsizetype)> walk = [&](int p, qsizetype from) {
        if (p == pick) {
            QStringList bet;
            for (qsizetype i : at)
                bet << numbers[i];
            out << bet.join(QLatin1Char(' '));
            return;
        }
        for (qsizetype i = from; i <= numbers.size() - (pick - p); ++i) {
            at[size_t(p)] = i;
            walk(p + 1, i + 1);
        }
    };
    if (pick > 0)
        walk(0, 0);
    return out;
}

// What a pass over bet texts must leave by the rules: a record whose single bets all pass is kept
// as it is; of any other, the bets that pass are kept and the others removed, each as a single bet
// in the record's place.
struct TExpectedPass
{
    QStringList Kept;
    QStringList Removed;
    qint64 KeptBets = 0;
    qint64 RemovedBets = 0;
    qint64 KeptCompounds = 0; // compound records kept whole
};

inline TExpectedPass ExpectedPass(const QStringList &records, int pick, const std::function<bool(const QString &)> &rejects)
{
    TExpectedPass out;
    for (const QString &record : records) {
        const QStringList singles = SingleBetsOf(record, pick);
        QStringList passed;
        QStringList failed;
        for (const QString &bet : singles)
            (rejects(bet) ? failed : passed) << bet;
        if (singles.size() > 1 && failed.isEmpty()) {
            out.Kept << record;
            ++out.KeptCompounds;
        } else {
            out.Kept += passed;
            out.Removed += failed;
        }
        out.KeptBets += passed.size();
        out.RemovedBets += failed.size();
    }
    return out;
}
