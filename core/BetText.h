#pragma once
// A bet text checked against what the bets of a lottery look like: two-digit numbers one blank
// apart and rising, at least a bet's worth of them (more make a compound bet), and with a second
// zone "+" and that zone's numbers. Every reader of bets uses this one check: the bet-file reader
// and the bet streams on each record, the text lists on each line.

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

struct TLotteryInfo;

// What a bet of one lottery looks like: Pick two-digit numbers of Min..Max, ascending, separated
// by one blank (more numbers make a compound bet); with a second zone, "+" and at least BackPick
// numbers of BackMin..BackMax.
struct TBetTextRule
{
    int Pick = 0; // 0: not known, any count from one
    int Min = 1;
    int Max = 0;
    int BackPick = 0; // 0: the lottery has one zone; below 0: not known, a second zone may follow
    int BackMin = 1;
    int BackMax = 0;

    static TBetTextRule Of(const TLotteryInfo &lottery);
    // A bet of any lottery whose bets have Pick and BackPick numbers, whatever numbers it draws:
    // what a record of its bet files must be to be a bet at all.
    static constexpr TBetTextRule Shape(int pick, int backPick) { return {pick, 0, 99, backPick, 0, 99}; }
};

// Why Text is not a bet of the rule ("只有 6 个号码，一注需要 7 个"; "没有号码" for a blank one),
// empty when it is one. Blanks at either end do not count. Singles: the single bets it stands for;
// Single: whether it is one single bet.
QString BetTextFault(const char *text, qsizetype length, const TBetTextRule &rule, int64_t *singles = nullptr,
                     bool *single = nullptr);

// "第 N 注“text”：reason" (Unit "行" for a text line, "注" for a bet file record); a blank text is
// not quoted. A long text is cut, and characters that cannot be shown become "?".
QString BetFaultText(qint64 number, const QString &unit, const QString &text, const QString &reason);

// Blanks (any character up to the blank) taken off both ends of Text.
inline void TrimBlanks(const char *&text, qsizetype &length)
{
    while (length > 0 && static_cast<unsigned char>(text[0]) <= 32) {
        ++text;
        --length;
    }
    while (length > 0 && static_cast<unsigned char>(text[length - 1]) <= 32)
        --length;
}

// The zones of a trimmed bet text, each trimmed: the first up to "+", the second after it (a record
// of a bet file may keep two blanks in the place of "+" when the rule may have a second zone); Back
// is null when the text has no second zone.
struct TBetZones
{
    const char *front = nullptr;
    qsizetype frontLength = 0;
    const char *back = nullptr;
    qsizetype backLength = 0;

    static TBetZones Of(const char *text, qsizetype length, const TBetTextRule &rule);
};

// The numbers of bet texts by their two characters.
class TNumberPair
{
public:
    // A pair of digits "00".."99" ranks as its number plus one, any other pair 0.
    static unsigned Rank(const char *pair)
    {
        uint16_t word;
        std::memcpy(&word, pair, 2);
        return s_rank[qFromLittleEndian(word)];
    }

private:
    // The rank by the two characters as a little-endian 16-bit word.
    static const std::array<uint8_t, 65536> s_rank;
};

// Whether every byte at the places of Length bytes at S that lie two after a multiple of three
// is a blank, eight bytes at a time.
inline bool BlanksEveryThird(const char *s, qsizetype length)
{
    // Blank places of eight bytes starting at a place 0, 1 or 2 after a multiple of three.
    constexpr uint64_t kPlaces[3] = {0x0000FF0000FF0000u, 0xFF0000FF0000FF00u, 0x00FF0000FF0000FFu};
    constexpr uint64_t kBlanks = 0x2020202020202020u;
    if (length < 8) {
        for (qsizetype i = 2; i < length; i += 3)
            if (s[i] != ' ')
                return false;
        return true;
    }
    uint64_t bad = 0;
    qsizetype at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t word;
        std::memcpy(&word, s + at, 8);
        bad |= (qFromLittleEndian(word) ^ kBlanks) & kPlaces[at % 3];
    }
    if (at < length) { // the last eight bytes, over some already seen
        at = length - 8;
        uint64_t word;
        std::memcpy(&word, s + at, 8);
        bad |= (qFromLittleEndian(word) ^ kBlanks) & kPlaces[at % 3];
    }
    return bad == 0;
}

// Whether the Count numbers at S (two characters each, three apart) are two-digit numbers of
// Min..Max, rising, one blank apart. Without a branch on any number: a bulk reader tests each
// record this way.
inline bool IsRisingNumbers(const char *s, int count, int min, int max)
{
    unsigned previous = unsigned(std::max(min, 0)); // ranks are numbers plus one
    unsigned bad = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned rank = TNumberPair::Rank(s + 3 * i);
        bad |= unsigned(rank <= previous); // also a pair that is no number
        previous = rank;
    }
    return bad == 0 && int(previous) <= max + 1 && BlanksEveryThird(s, 3 * qsizetype(count) - 1);
}

// Whether Text, blanks after it aside, is a bet of the rule in one zone as the writers write it
// (the quick test a bulk reader makes of every record); False leaves the text to BetTextFault,
// which also takes a bet of two zones or with blanks before it.
inline bool IsWrittenOneZoneBet(const char *text, qsizetype length, const TBetTextRule &rule)
{
    while (length > 0 && text[length - 1] == ' ')
        --length;
    const int count = int((length + 1) / 3);
    return 3 * qsizetype(count) - 1 == length && count >= std::max(rule.Pick, 1) && rule.BackPick <= 0 &&
           IsRisingNumbers(text, count, rule.Min, rule.Max);
}
