#pragma once
// Text routines for digit strings and patterns, used through the class only.

#include "LotteryRecords.h"

#include <QString>
#include <QStringView>

#include <array>

class TLotFunc
{
public:
    TLotFunc() = delete;

    // Patterns: one comma-separated item per digit of Digits; every character of item i that is
    // "*" or equals digit i adds a hit. Digits past the last item add nothing.
    static int TailPatternHits(QStringView digits, QStringView patterns);
    static QString UniqueSortedChars(QStringView text);
    static QString SortChars(QStringView text);
    // 1-based positions, 0 when absent (an empty Sub is never found).
    static int FindText(QStringView sub, QStringView text);
    static int FindTextFrom(QStringView sub, QStringView text, int start);
    static QString NumberRangeList(int from, int to, QStringView separator);
    static TByteArrayChip CodeToBytes(QStringView code); // raises EConvertError
    static int CodeCountOf(QStringView code);
    // Flag p is set when mask character p is "Y", for at most the first seven; returns how many.
    static int MaskToFlags(QStringView mask, std::array<bool, 7> &flags);
    // The last digits of the code's numbers run together ("01 12 25" gives "125").
    static QString TailDigits(QStringView code);
};
