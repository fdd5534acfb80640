#pragma once
// What the merge and random-selection windows do to a list of bets, apart from the windows:
// counting how often each bet occurs in several results, and thinning a result out to a number of
// bets by position, at random or evenly spread.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IProgress;
class QRandomGenerator;

struct TMergeRow
{
    QString Bet;
    int Count = 0;
    bool operator==(const TMergeRow &) const = default;
};

enum class TRandSelectMode {
    All,     // 从所有投注结果中随机选择
    Odd,     // sequence numbers 1, 3, 5, ... only
    Even,    // sequence numbers 2, 4, 6, ... only
    Evenly,  // 从所有投注结果中均匀选择
};

class TResultSelection
{
public:
    TResultSelection() = delete;

    // The distinct bets in text order (letter case ignored) with how often each occurs. The
    // progress position moves every 500 bets.
    static QList<TMergeRow> CountBets(QStringList bets, IProgress *progress = nullptr);

    // Bets a money amount buys at 2 元 each (the division truncates); none when the text is not a
    // decimal number.
    static std::optional<qint64> MoneyTarget(const QString &money);

    // At most Target of Bets (Target at least 1), in their order. Evenly: every (count div Target)-th
    // bet from the first. The other modes first keep the odd or even sequence numbers, then a
    // uniform sample of Target of what is left.
    static QStringList Select(const QStringList &bets, TRandSelectMode mode, qint64 target,
                              QRandomGenerator &random);
};
