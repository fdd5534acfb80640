#pragma once
// A bet as the hot paths hold it: its numbers as a small byte array plus the 64-bit set of them,
// decoded once from its record, so that most feature counts are one popcount.

#include "LotteryRecords.h"

#include <QStringView>

#include <cstdint>

// A bet in any form, without copying: its numbers in position order, the set of those below 64,
// whether the set alone describes it (every number below 64, no repeats) and whether its numbers
// also rise from position to position (then a number's position is its rank in the set, and
// features by position can be read off the set). Ascending false only means "not known".
struct TBetSpan
{
    const uint8_t *a = nullptr;
    int len = 0;
    uint64_t bits = 0;
    bool simple = true;
    bool ascending = false;

    static TBetSpan Of(const uint8_t *numbers, int count);
    static TBetSpan Of(const TByteArrayChip &bet)
    {
        return Of(bet.data(), static_cast<int>(bet.size()));
    }
};

// The numbers 1..60 of the system make at most 60 numbers in one record (a full compound bet).
constexpr int kFastBetCapacity = 60;

struct TFastBet
{
    uint64_t bits = 0;
    uint8_t len = 0;
    bool simple = true;
    bool ascending = false; // numbers 1..60 in rising order (then simple too)
    uint8_t n[kFastBetCapacity];

    TBetSpan Span() const { return TBetSpan{n, len, bits, simple, ascending}; }
    TByteArrayChip ToBytes() const { return TByteArrayChip(n, n + len); }

    // Decodes one record of a bet file (a bet text padded to the record length). False, with an
    // empty bet, when a number is not two digits or lies outside 1..60.
    static bool Decode(const char *record, int length, TFastBet &out);
};

// A position mask prepared once: bit p − 1 selects position p (positions beyond 64 are left out).
using TPosMask = uint64_t;
constexpr TPosMask kAllPositions = ~TPosMask(0);
TPosMask ParsePosMask(QStringView mask);
