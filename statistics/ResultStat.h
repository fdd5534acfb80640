#pragma once
// The bet-result statistics ("投注结果统计") over a list of lines, each line a bet of the current bet
// file or a draw of an issue range: how often each number occurs over a range of lines, with the
// bet totals of those lines, and for every combination of one, two or three numbers how many lines
// hold the whole combination.

#include "BetFile.h"
#include "FastBet.h"
#include "LotteryRecords.h"
#include "SingleBetReader.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class IProgress;
class TDrawHistory;

// The main-zone results of the drawn issues From <= Issue <= To (issues compared as texts), oldest
// first: the lines of the source "历史数据".
QStringList RangeDrawTexts(const TDrawHistory &history, const QString &from, const QString &to);

// One line as it is counted: a given text, or a single bet of a bet file's record.
struct TResultLine
{
    const TFastBet *bet = nullptr;
    bool valid = false;      // made of numbers 1..60
    qint64 line = 0;         // the line it is or comes from, from 0
    bool ofCompound = false; // one of the single bets of a compound record
};

// The lines counted: the records of a bet file, each counted as the single bets it stands for, or
// given texts, each decoded once into its numbers.
class TResultLines
{
public:
    // The records of a bet file, read when counted. False, with Error, when the file cannot be
    // opened or its header does not describe it with records of Lengths (with the lottery's numbers
    // per bet, by which a longer record is a compound bet).
    bool OpenBetFile(const QString &fileName, const TBetRecordLengths &lengths);
    // Given texts (the draws of an issue range).
    void SetTexts(const QStringList &texts);

    qint64 Count() const { return m_count; }
    QString Error() const { return m_error; }

    // Each(line) for the lines First..Last (0-based, clamped to the lines) in order: a bet file's
    // as every single bet of their records, given texts as they are. Each answers false to stop.
    // False when the bet file cannot be read (Error is then set).
    template <class Each>
    bool ForEachLine(qint64 first, qint64 last, Each &&each) const;

private:
    TBetSource m_file; // File empty for given texts
    qint64 m_count = 0;
    std::vector<TFastBet> m_bets;
    std::vector<uint8_t> m_valid;
    mutable QString m_error;
};

template <class Each>
bool TResultLines::ForEachLine(qint64 first, qint64 last, Each &&each) const
{
    first = std::max<qint64>(first, 0);
    last = std::min(last, m_count - 1);
    if (first > last)
        return true;
    if (m_file.File.isEmpty()) {
        for (qint64 i = first; i <= last; ++i)
            if (!each(TResultLine{&m_bets[size_t(i)], m_valid[size_t(i)] != 0, i, false}))
                break;
        return true;
    }
    TSingleBetReader reader;
    if (!reader.Open(m_file)) {
        m_error = reader.LastError();
        return false;
    }
    reader.SeekRecord(first);
    if (reader.ForEach([&](const TSingleBet &bet) {
            return bet.record <= last && each(TResultLine{bet.bet, bet.valid, bet.record, bet.ofCompound});
        }))
        return true;
    m_error = reader.LastError();
    return false;
}

// Numbers 1..60 counted over lines, with the single bets those lines stand for.
struct TNumberTally
{
    std::array<qint64, 61> Counts{}; // Counts[n]: the lines (single bets of bet lines) holding n
    qint64 Total = 0;                // single bets of the counted lines
    qint64 Singles = 0;              // lines that are one single bet
    qint64 Compounds = 0;            // single bets of the other lines
};

// Counts the numbers of lines First..Last (from 1), each number of a line once where it stands, of
// a bet file's compound bet once for each single bet holding it; a line adds its own bet count
// (PickCount numbers a bet) to the totals. Nothing when the range does
// not lie within the lines (First above Last included) or a counted line holds something other
// than two-digit numbers 1..60. Raises FileIO::EFileError when the bet file cannot be read.
std::optional<TNumberTally> CountLineNumbers(const TResultLines &lines, qint64 first, qint64 last, int pickCount);

// The lines holding each combination of K numbers of First..Last: each line adds one to the count of
// each of its own K-number subsets, found by rank, so the work grows with the lines and not with
// lines × combinations.
class TComboCounter
{
public:
    TComboCounter(int first, int last, int k);

    // The combinations, C(Last − First + 1, K).
    int64_t CombinationCount() const { return int64_t(m_counts.size()); }
    // A line holding the numbers of Set (bit n for number n); numbers outside First..Last are in no
    // combination.
    void AddLine(uint64_t set);
    // The count of the combination of Numbers (K ascending numbers of First..Last).
    qint64 CountOf(const uint8_t *numbers) const;

private:
    int m_first;
    int m_k;
    uint64_t m_domain = 0;
    std::vector<qint64> m_counts; // by colex rank of the numbers' places from First
};

// One row of the combination list.
struct TComboRow
{
    int Index = 0;  // the combination's place among all of them, from 1
    QString Text;   // two-digit numbers joined by one blank, ascending
    qint64 Count = 0;
    QString Share;  // Count × 100 / the number of lines, two decimals
};

// Rows for the combinations of K numbers of the zone's CodeMin..CodeMax, in the order they are
// enumerated (TCombination); with OnlyDrawn the combinations no line holds are left out. Lines that
// are not made of numbers 1..60 hold no combination. The lines of a bet file count as the single
// bets they stand for (a compound bet as each of its bets), in the counts and in the shares. The
// progress runs over the combinations; cancelling ends the list early and keeps the rows found.
// Nothing without lines. Raises FileIO::EFileError when the bet file cannot be read.
std::vector<TComboRow> CountCombinations(const TResultLines &lines, const TLotBaseRule &rule, int k, bool onlyDrawn,
                                         IProgress &progress);

// The lines First..Last (from 1) whose numbers are counted.
struct TRowRange
{
    qint64 First = 1;
    qint64 Last = 0;
    // Whether the rows lie within LineCount lines (a range of none does not).
    bool Within(qint64 lineCount) const { return First >= 1 && Last <= lineCount && First <= Last; }
};

// One count of the window's two pages from a single pass over the lines: the numbers of the rows
// (as CountLineNumbers counts them) and the combinations of K numbers over every line (as
// CountCombinations lists them). The pass over the lines is the costly part, so both pages are
// counted for little more than one.
struct TResultCount
{
    // Nothing when no rows were asked for, the rows do not lie within the lines or hold a line
    // that is not made of numbers, or the count was cancelled while the lines were read.
    std::optional<TNumberTally> Numbers;
    std::vector<TComboRow> Combinations;
};
TResultCount CountResults(const TResultLines &lines, std::optional<TRowRange> rows, const TLotBaseRule &rule,
                          int pickCount, int k, bool onlyDrawn, IProgress &progress);

// What a file is at one moment: which file, its size and when it last changed. The file written
// again or replaced by another has another stamp; a missing file has the stamp of none.
struct TFileStamp
{
    bool Exists = false;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    bool operator==(const TFileStamp &) const = default;
};
TFileStamp FileStampOf(const QString &fileName);
