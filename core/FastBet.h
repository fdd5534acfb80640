#pragma once
// A bet as the hot paths hold it: its numbers as a small byte array plus the 64-bit set of them,
// decoded once from its record, so that most feature counts are one popcount.

#include "CPBaseFunc.h"
#include "LotteryRecords.h"

#include <QStringView>
#include <QtEndian>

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
    uint8_t n[kFastBetCapacity];

    TBetSpan Span() const { return TBetSpan{n, len, bits, simple, ascending}; }
    TByteArrayChip ToBytes() const { return TByteArrayChip(n, n + len); }

    // Decodes one record of a bet file (a bet text padded to the record length). False, with an
    // empty bet, when a number is not two digits or lies outside 1..60. Inline, so that a pass
    // over a file keeps the bet it judges in registers.
    static bool Decode(const char *record, int length, TFastBet &out)
    {
        uint64_t doubt;
        return DecodeQuick<Form::Plain>(record, length, out, doubt, s_pairValue.data());
    }
    // The same, noting whether the record was read the quick way, its numbers rising and filling
    // the record (Doubt 0; anything else leaves it non-zero): the part of the check of a record
    // the reading knows. Numbers that end before the record does set kEndsEarly alone: a check
    // that counts the numbers itself leaves it aside.
    static constexpr uint64_t kEndsEarly = uint64_t(1) << 63; // no bit the order of 1..60 sets
    static bool Decode(const char *record, int length, TFastBet &out, uint64_t &doubt)
    {
        return DecodeQuick<Form::Note>(record, length, out, doubt, s_pairValue.data());
    }
    // The reading of a check over a block of records: as Decode, with Pairs a table that answers
    // no number for a pair outside the check's range (PairsWithin), and Doubt only added to: it
    // turns non-zero at the first record that is not read the quick way, does not rise or ends
    // before Length. A rising record read the quick way costs no more than Decode.
    static bool DecodeGathering(const char *record, int length, TFastBet &out, const uint8_t *pairs,
                                uint64_t &doubt)
    {
        return DecodeQuick<Form::Gather>(record, length, out, doubt, pairs);
    }
    // The quick reading's table with no number outside Low..High; one table a range, kept for the
    // life of the program.
    static const uint8_t *PairsWithin(int low, int high);

private:
    enum class Form { Plain, Note, Gather };
    template <Form How>
    static bool DecodeQuick(const char *record, int length, TFastBet &out, uint64_t &doubt, const uint8_t *pairs);
    // The full reading of a record, for any record the quick one does not accept.
    static bool DecodeFull(const char *record, int length, TFastBet &out);
    // The number two characters stand for when both are digits and make 01..60, by the
    // characters as a little-endian 16-bit word; 0 for any other pair.
    static const std::array<uint8_t, 65536> s_pairValue;
};

template <TFastBet::Form How>
inline bool TFastBet::DecodeQuick(const char *record, int length, TFastBet &out, uint64_t &doubt, const uint8_t *pairs)
{
    // Records of two-digit numbers 01..60 are read with one lookup per number and no branch on
    // it; any doubt (a blank before a digit, a character that is no digit, a number outside 1..60,
    // too many numbers) goes to the full reading, which decides. What lies between the numbers is
    // not looked at here.
    constexpr bool kGather = How == Form::Gather;
    const auto *bytes = reinterpret_cast<const unsigned char *>(record);
    if constexpr (!kGather)
        doubt = 1; // until read the quick way
    const auto full = [&] {
        if constexpr (kGather)
            doubt |= 1;
        return DecodeFull(record, length, out);
    };
    // The numbers of a record they fill, as a record of single bets is: from the record length
    // alone, which a pass over a file keeps out of its loop. Text past the last pair (a digit
    // after the last number) goes to the full reading.
    int count = (length + 1) / 3;
    uint64_t shorter = 0; // kEndsEarly when the numbers end before the record does
    if (length <= 0 || bytes[length - 1] <= 32 || (length + 1) % 3 != 0) [[unlikely]] {
        int text = length; // blanks after the numbers aside
        while (text > 0 && bytes[text - 1] <= 32)
            --text;
        if ((text + 1) % 3 != 0)
            return full();
        count = (text + 1) / 3;
        shorter = kEndsEarly;
        if constexpr (kGather)
            doubt |= kEndsEarly;
    }
    // A record with blanks before its numbers starts with a pair that is no number.
    if (count > kFastBetCapacity)
        return full();
    uint64_t bits = 0;
    uint64_t above = 0; // numbers found above a later one: the bet does not rise
    const auto take = [&](const unsigned char *pair, uint8_t *n) {
        const unsigned v = pairs[qFromLittleEndian<uint16_t>(pair)];
        above |= bits >> v;
        bits |= uint64_t(1) << v; // a pair that is no number sets bit 0
        *n = static_cast<uint8_t>(v);
    };
    if (count > 0) {
        const unsigned char *pair = bytes;
        const unsigned char *const last = bytes + 3 * (count - 1);
        uint8_t *n = out.n;
        for (; pair != last; pair += 3, ++n)
            take(pair, n);
        take(last, n);
    }
    out.len = static_cast<uint8_t>(count);
    if constexpr (kGather) {
        // A rising bet is a simple one: only a record in doubt is looked at further.
        if (((bits & 1u) | above) != 0) [[unlikely]] {
            if (bits & 1u)
                return full();
            doubt |= above;
            out.bits = bits;
            out.simple = std::popcount(bits) == count;
            out.ascending = false;
            return true;
        }
        out.bits = bits;
        out.simple = true;
        out.ascending = true;
        return true;
    } else {
        if (bits & 1u)
            return DecodeFull(record, length, out);
        out.bits = bits;
        out.simple = std::popcount(bits) == count;
        out.ascending = above == 0;
        if constexpr (How == Form::Note) // without a branch: a bulk reader notes it for every record
            doubt = above | shorter;
        return true;
    }
}

// A position mask prepared once: bit p − 1 selects position p (positions beyond 64 are left out).
using TPosMask = uint64_t;
constexpr TPosMask kAllPositions = ~TPosMask(0);
TPosMask ParsePosMask(QStringView mask);
