#pragma once
// Working sets of the conditions whose values depend on more than the bet: omission values per
// number, the draw some issues back, number grades, remainder and position sets, gap sets. The
// routines that use them are class operations of TVqmFunc (VqmFunc.h, defined in VqmCondFunc.cpp).

#include "CPBaseFunc.h"
#include "LotteryRecords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// One inheritance condition line, for example "D|YYYYYYY:G1YC:2-7".
struct TCodeShotSet
{
    bool IsDelete = false;  // the line rejects matching bets
    TByteArrayChip Code;    // the draw the line compares with
    QString Name;           // the text before the first ":" (a position mask in the lines written)
    int IssuesBack = 0;     // 0..9: which draw before the current issue
    int Kind = 0;           // 0 "YC" common numbers, 1 "JO" parity, 2 "ZH" prime, 3 same number
    int MinHits = 0;
    int MaxHits = 0;
};

// A number takes the grade of the first entry that holds it.
struct TCodeGradeEntry
{
    uint8_t Grade = 0;
    TNumSet64 Numbers = 0;
};
using TArrCodeGrade = std::vector<TCodeGradeEntry>;

// One set of allowed numbers per bet position (positional entry), seven positions.
constexpr int kPosSetCount = 7;
using TPosSets = std::array<TByteSet, kPosSetCount>;
