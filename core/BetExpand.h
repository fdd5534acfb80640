#pragma once
// A bet text as the single bets it stands for: its two zones, how many single bets a compound text
// stands for and its expansion into those single bets. The numbers per bet (the pick count of
// zone A) are the caller's, so nothing here reads the program-wide lottery.

#include "Combination.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

class QIODevice;
class TBetFileWriter;

class TBetExpand
{
public:
    TBetExpand() = delete;

    // False for a blank text. Front: the trimmed text before the first "+"; Back: the trimmed
    // text of at most BackLimit characters after it (empty without "+"). The one split of the two
    // zones; the result toolkit takes at most kResultBackLimit characters of the back zone.
    static constexpr qsizetype kResultBackLimit = 100;
    static bool SplitZones(QStringView text, QString &front, QString &back, qsizetype backLimit);
    // The trimmed front, then " + " and the trimmed back when there is a back.
    static QString JoinZones(QStringView front, QStringView back);
    // The comma form of a positional text: a text that holds "," already is returned as it is.
    // Otherwise digits, "#" and "*" are kept, each followed by "," outside parentheses; "(..)"
    // keeps its characters together and ends with ","; anything else is dropped; the trailing ","
    // goes. 1(23)#5 gives 1,23,#,5.
    static QString CompactToComma(QStringView text);
    // C(front numbers, Pick), times the back numbers when there are more than one (the zones split
    // as the result toolkit splits them).
    static int64_t BetCount(QStringView code, int pick);

    // Every line of Pick numbers as it is, longer lines expanded into their single bets; returns
    // the lines added to Out.
    static int ExpandToSingles(const QStringList &lines, QStringList &out, int pick);
    // The code's single bets written one after another without terminator; returns how many, −1
    // when the device fails.
    static int ExpandToStream(const QString &code, QIODevice &stream, int pick);

    // The length of a single bet's text: Pick two-digit numbers one blank apart, and " + " and
    // BackPick more when BackPick is above 0.
    static constexpr int SingleLength(int pick, int backPick)
    {
        return 3 * pick - 1 + (backPick > 0 ? 3 + 3 * backPick - 1 : 0);
    }
    // The single bets of a bet whose numbers stand as a bet text holds them (TSingleSteps), each to
    // Writer as one record of its length. Returns how many were written.
    static int64_t ExpandToBetFile(const char *front, int frontCount, int pick, const char *back, int backCount,
                                   int backPick, TBetFileWriter &writer);
    // The same single bets, each laid out in a record of Length bytes and handed to Each(record),
    // which answers False to stop. Returns how many were handed over; none when a single bet does
    // not fit in Length.
    template <class Each>
    static int64_t ForEachSingle(const char *front, int frontCount, int pick, const char *back, int backCount,
                                 int backPick, int length, const Each &each);

    // The numbers of a code text, one two-character item each.
    static QStringList CodeNumbers(const QString &code);
    // Labels of a combination: line i holds item i, line 0 is empty.
    static QString LabelText(const QStringList &items);
};

// The single bets of a bet whose numbers stand as a bet text holds them (two characters each,
// three bytes apart), one after another: every Pick of the FrontCount numbers at Front, in the
// order ExpandToSingles lists them, each with every BackPick of the BackCount at Back in turn when
// the bet has a second zone (BackPick above 0). Each is laid out in a record of Length bytes: the
// numbers one blank apart, " + " between the zones, blanks after. The one expansion of a compound
// bet: the writers and the readers of single bets step through it, a step rewriting only the
// numbers that change.
class TSingleSteps
{
public:
    // The first single bet; false when there is none (more numbers a bet than the bet has, more
    // than 63 numbers in a zone, or a single bet longer than Length).
    bool Start(const char *front, int frontCount, int pick, const char *back, int backCount, int backPick, int length);
    // The next single bet; false after the last.
    bool Next()
    {
        if (m_backPick > 0) {
            if (const int from = Advance(m_backItems.data(), m_backPick, m_backCount); from >= 0) {
                Put(m_backItems.data(), m_back, m_backAt, from, m_backPick);
                return true;
            }
            First(m_backItems.data(), m_backPick);
            Put(m_backItems.data(), m_back, m_backAt, 0, m_backPick);
        }
        const int from = Advance(m_frontItems.data(), m_pick, m_frontCount);
        if (from < 0)
            return false;
        Put(m_frontItems.data(), m_front, 0, from, m_pick);
        return true;
    }
    // The single bet at hand, in a record of Length bytes.
    const char *Record() const { return m_record.data(); }

private:
    static constexpr int kMaxNumbers = 63;
    static void First(uint8_t *items, int k)
    {
        for (int i = 0; i < k; ++i)
            items[i] = static_cast<uint8_t>(i);
    }
    // The next K of N places (from 0, rising) in lexicographic order; the first place that
    // changed, −1 after the last.
    static int Advance(uint8_t *items, int k, int n)
    {
        int i = k - 1;
        while (i >= 0 && items[i] == n - k + i)
            --i;
        if (i < 0)
            return -1;
        ++items[i];
        for (int j = i + 1; j < k; ++j)
            items[j] = static_cast<uint8_t>(items[j - 1] + 1);
        return i;
    }
    // The numbers of Items from place From on written at At of the record.
    void Put(const uint8_t *items, const char *numbers, int at, int from, int k)
    {
        char *out = m_record.data() + at;
        for (int i = from; i < k; ++i)
            std::memcpy(out + 3 * i, numbers + 3 * items[i], 2);
    }

    const char *m_front = nullptr;
    const char *m_back = nullptr;
    int m_frontCount = 0;
    int m_pick = 0;
    int m_backCount = 0;
    int m_backPick = 0;
    int m_backAt = 0;
    std::array<uint8_t, kMaxNumbers> m_frontItems{};
    std::array<uint8_t, kMaxNumbers> m_backItems{};
    std::string m_record;
};

template <class Each>
int64_t TBetExpand::ForEachSingle(const char *front, int frontCount, int pick, const char *back, int backCount,
                                  int backPick, int length, const Each &each)
{
    TSingleSteps steps;
    if (!steps.Start(front, frontCount, pick, back, backCount, backPick, length))
        return 0;
    int64_t visited = 0;
    do {
        ++visited;
        if (!each(steps.Record()))
            break;
    } while (steps.Next());
    return visited;
}
