#pragma once
// A bet as the hot paths hold it: its numbers as a small byte array plus the 64-bit set of them,
// decoded once from its record, so that most feature counts are one popcount.

#include "CPBaseFunc.h"
#include "LotteryRecords.h"

#include <QStringView>

#include <array>
#include <bit>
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
    // Read the quick way: the record ends in no blank at either end and every number is two
    // digits 01..60 at its place three bytes apart (what lies between them is not looked at).
    bool quick = false;
    uint8_t n[kFastBetCapacity];

    TBetSpan Span() const { return TBetSpan{n, len, bits, simple, ascending}; }
    TByteArrayChip ToBytes() const { return TByteArrayChip(n, n + len); }

    // Decodes one record of a bet file (a bet text padded to the record length). False, with an
    // empty bet, when a number is not two digits or lies outside 1..60. Inline, so that a pass
    // over a file keeps the bet it judges in registers.
    static bool Decode(const char *record, int length, TFastBet &out);

private:
    // The full reading of a record, for any record the quick one does not accept.
    static bool DecodeChecked(const char *record, int length, TFastBet &out);
    // The number two characters stand for when both are digits and make 01..60, by the
    // characters as a little-endian 16-bit word; 0 for any other pair.
    static const std::array<uint8_t, 65536> s_pairValue;
};

inline bool TFastBet::Decode(const char *record, int length, TFastBet &out)
{
    // Records of two-digit numbers 01..60 are read with one lookup per number and no branch on
    // it; any doubt (a blank at either end or before a digit, a character that is no digit, a
    // number outside 1..60, too many numbers) goes to the full reading, which decides.
    const bool trimmed = length > 0 && static_cast<unsigned char>(record[0]) > 32 &&
                         static_cast<unsigned char>(record[length - 1]) > 32;
    const int count = trimmed ? (length + 1) / 3 : TCPBaseFunc::CodeCountOf(record, length);
    if (count > kFastBetCapacity)
        return DecodeChecked(record, length, out);
    uint64_t bits = 0;
    uint64_t above = 0; // numbers found above a later one: the bet does not rise
    for (int i = 0; i < count; ++i) {
        const auto *pair = reinterpret_cast<const unsigned char *>(record + 3 * i);
        const unsigned v = s_pairValue[size_t(pair[0]) | (size_t(pair[1]) << 8)];
        above |= bits >> v;
        bits |= uint64_t(1) << v; // a pair that is no number sets bit 0
        out.n[i] = static_cast<uint8_t>(v);
    }
    if (bits & 1u)
        return DecodeChecked(record, length, out);
    out.bits = bits;
    out.simple = std::popcount(bits) == count;
    out.ascending = above == 0;
    out.quick = trimmed;
    out.len = static_cast<uint8_t>(count);
    return true;
}

// A position mask prepared once: bit p − 1 selects position p (positions beyond 64 are left out).
using TPosMask = uint64_t;
constexpr TPosMask kAllPositions = ~TPosMask(0);
TPosMask ParsePosMask(QStringView mask);
