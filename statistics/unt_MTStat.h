#pragma once
// The statistic items: small calculators that turn the numbers of one bet or draw (in text order,
// ascending) into one integer feature, counting only the positions a mask selects: position i
// (from 0) takes part when character i + 1 of the mask is "Y". LargestNumber and NumberCount are
// CodeMax and CodeCount of the lottery's zone A, handed in at each call. The omission items
// evaluate them per draw.

#include "LotteryRecords.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <stdexcept>

// A division by zero (an average of no numbers, a share of no draws).
class EZeroDivide : public std::runtime_error
{
public:
    EZeroDivide()
        : std::runtime_error("Floating point division by zero")
    {
    }
};

// Num / Den rounded to the nearest integer, an exact half to the even neighbour (5 / 2 gives 2,
// 7 / 2 gives 4). Raises EZeroDivide for Den 0.
int RoundedQuotient(int64_t num, int64_t den);

// One item as a table of its operations.
struct IStatItem {
    int (*MaxValue)(const TLotBaseRule &zoneA); // the largest value the item can take
    QString (*ItemName)();
    int (*Calc)(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

// The sum of the selected numbers.
struct TSum {
    static int MaxValue(const TLotBaseRule &zoneA); // NumberCount numbers down from LargestNumber
    static QString ItemName();
    static int Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

// The selected numbers that are odd.
struct TOddCount {
    static int MaxValue(const TLotBaseRule &zoneA);
    static QString ItemName();
    static int Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

// The mean of the selected numbers, rounded half to even; EZeroDivide when none is selected.
struct TAverage {
    static int MaxValue(const TLotBaseRule &zoneA);
    static QString ItemName();
    static int Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

// The last digit of the sum.
struct TSumEnd : TSum {
    static int MaxValue(const TLotBaseRule &zoneA);
    static QString ItemName();
    static int Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

// The selected numbers of at least (LargestNumber + 2) div 2.
struct TBigCount {
    static int MaxValue(const TLotBaseRule &zoneA);
    static QString ItemName();
    static int Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

// The selected numbers whose last digit came already among the selected numbers before them.
struct TReCodeCount {
    static int MaxValue(const TLotBaseRule &zoneA);
    static QString ItemName();
    static int Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

// The places where the last digit changes from one selected number to the next selected one.
struct TBreakPoint {
    static int MaxValue(const TLotBaseRule &zoneA);
    static QString ItemName();
    static int Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

// The selected numbers of the system's prime set (1 and 57 included, nothing above 63).
struct TPrime {
    static int MaxValue(const TLotBaseRule &zoneA);
    static QString ItemName();
    static int Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA);
};

template <class T>
constexpr IStatItem StatItemOf()
{
    return {&T::MaxValue, &T::ItemName, &T::Calc};
}
