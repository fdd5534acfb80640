#pragma once
// Number sets and code texts: the routines every condition, statistic and frame uses to move between
// a code text ("01 05 12"), byte arrays, flag tables and small sets, and to count numbers under a
// mask, within a range, by remainder or in common with another bet.

#include "LotteryRecords.h"

#include <QString>
#include <QStringView>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

using TNumSet64 = uint64_t;        // bit n for number n; only 0..63 can be members
using TModSet16 = uint16_t;        // bit r for remainder r; only 0..15 can be members
using TByteSet = std::bitset<256>; // sets of 0..255 (last digits, position numbers)
using TArrModSet = std::vector<uint64_t>;
using TFlagTable = std::array<uint8_t, 60>; // entry i − 1 non-zero when number i is present
using TArrInteger = std::vector<int>;

inline bool InSet64(TNumSet64 set, int n)
{
    return n >= 0 && n < 64 && ((set >> n) & 1u);
}
inline bool InSet16(TModSet16 set, int r)
{
    return r >= 0 && r < 16 && ((set >> r) & 1u);
}
// A position mask selects position p (1-based) when its character p is "Y"; positions beyond the
// end of the mask are left out.
inline bool MaskSelects(QStringView mask, qsizetype position0)
{
    return position0 >= 0 && position0 < mask.size() && mask[position0] == QLatin1Char('Y');
}

// Character codes of the two kinds of text the code readers take: QString and file bytes.
inline uint32_t CharCode(QChar c)
{
    return c.unicode();
}
inline uint32_t CharCode(char c)
{
    return static_cast<unsigned char>(c);
}

class TCPBaseFunc
{
public:
    TCPBaseFunc() = delete;

    static int CountValue(const TByteArrayChip &items, uint8_t value);
    static int CountValue(QStringView items, uint8_t value); // characters whose code is Value
    static int CountValueMasked(const TByteArrayChip &items, uint8_t value, QStringView mask);
    static int CountValueMasked(QStringView items, uint8_t value, QStringView mask);

    // The numbers listed between separators (one is appended first); numbers outside 0..63 are
    // left out. An item that is not a number (an empty one too) raises EConvertError.
    static TNumSet64 ParseNumSet(const QString &text, QChar separator);
    static QString NumberText(int n); // two digits, zero-padded
    static QString FlagsToCode(const TFlagTable &flags);
    // Sets the flag of every number 1..60 of the code text to Value; pairs that are not numbers
    // are passed over.
    static void SetCodeFlags(QStringView code, TFlagTable &flags, uint8_t value);
    // Calls F(n) for every number pair of the code text that reads as a number.
    template <class F>
    static void ForEachCodeNumber(QStringView code, F f);
    // The number frames' texts (the main program's and the printing library's): numbers 1..60.
    static bool IsValidCode(int n) { return n >= 1 && n <= 60; }
    // The characters 0..9 of Text, in order.
    static QString DigitsOnly(QStringView text);
    // A typed selection: the digits of the text read two at a time, a last single digit left
    // out, so "01 05 12", "010512" and "01,05,12" give the same; numbers outside 1..60 are
    // passed over.
    static TFlagTable DigitPairFlags(QStringView text);
    // The numbers of a code text whose items stand apart by blanks ("01 05 12"); items that are
    // not a number 1..60 are passed over.
    static TFlagTable CodeItemFlags(QStringView text);
    // Raises EConvertError for a pair that is not a number.
    static TByteArrayChip CodeToBytes(QStringView code);
    static QString CodeAt(QStringView code, int n);
    static int CodeCountOf(QStringView code);

    // How many numbers of A (positions 0..LastA) occur in B (positions 0..LastB), both ascending.
    // With a mask, only A's positions it selects count; an empty mask selects every position.
    // Last indexes beyond an array are clamped to it.
    static int CommonCount(const TByteArrayChip &a, int lastA, const TByteArrayChip &b, int lastB);
    static int CommonCount(const TByteArrayChip &a, int lastA, const TByteArrayChip &b, int lastB,
                           QStringView mask);
    // Numbers at positions 0..Last with (n mod M) in the remainder set; M below 1 counts nothing.
    static int RemainderCount(const TByteArrayChip &bet, int last, int m, TModSet16 remainders);
    static int CountInRange(const TByteArrayChip &bet, int last, int lo, int hi, QStringView mask);

    // The narrowest stretch of histogram values that still holds Share of all occurrences.
    // Share has four decimals (0.9 = 90 %). Mode 1: "2,3,4"; otherwise "2-4"; empty when none.
    static void CoreRange(const TArrInteger &histogram, int mode, double share, QString &result);

    // Reads the numbers of a code text: the count comes from the trimmed length, the pairs from the
    // untrimmed text at 3i, 3i + 1. Returns the count, −1 when a pair is not a number, −2 when the
    // text holds more than Capacity numbers. Shared by the text and the bet-file readers.
    template <class Ch>
    static int ReadCodes(const Ch *text, qsizetype length, uint8_t *out, int capacity);
    template <class Ch>
    static int CodeCountOf(const Ch *text, qsizetype length);
    // One number as its two characters: two digits, or a blank and a digit.
    template <class Ch>
    static bool ReadPair(const Ch *pair, uint8_t &n);
};

template <class Ch>
bool TCPBaseFunc::ReadPair(const Ch *pair, uint8_t &n)
{
    const uint32_t hi = CharCode(pair[0]);
    const uint32_t lo = CharCode(pair[1]);
    if (lo < '0' || lo > '9')
        return false;
    if (hi == ' ')
        n = static_cast<uint8_t>(lo - '0');
    else if (hi >= '0' && hi <= '9')
        n = static_cast<uint8_t>((hi - '0') * 10 + (lo - '0'));
    else
        return false;
    return true;
}

template <class F>
void TCPBaseFunc::ForEachCodeNumber(QStringView code, F f)
{
    const int count = CodeCountOf(code);
    for (int i = 0; i < count; ++i) {
        const QStringView p = code.mid(3 * qsizetype(i), 2);
        uint8_t n = 0;
        if (p.size() == 2 && ReadPair(p.data(), n))
            f(n);
    }
}

template <class Ch>
int TCPBaseFunc::CodeCountOf(const Ch *text, qsizetype length)
{
    qsizetype first = 0;
    qsizetype last = length;
    while (first < last && CharCode(text[first]) <= 32)
        ++first;
    while (last > first && CharCode(text[last - 1]) <= 32)
        --last;
    return static_cast<int>((last - first + 1) / 3);
}

template <class Ch>
int TCPBaseFunc::ReadCodes(const Ch *text, qsizetype length, uint8_t *out, int capacity)
{
    const int count = CodeCountOf(text, length);
    if (count > capacity)
        return -2;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 3 * qsizetype(i);
        if (at + 1 >= length || !ReadPair(text + at, out[i]))
            return -1;
    }
    return count;
}
