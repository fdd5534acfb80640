#pragma once
// The in-memory records of the draw database: one number zone, one lottery, one draw.

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// One bet or draw as its numbers, one number a byte, in text order (ascending for bets and draws).
using TByteArrayChip = std::vector<uint8_t>;
using TArrBinChipF = std::vector<TByteArrayChip>;
// Rows of numbers (a number grid, row by row) and a row of integer values.
using TArrByteArrChip = std::vector<TByteArrayChip>;
using TIntArrayChip = std::vector<int>;

// One number zone (a LotteryRule row). RuleID 0: the zone does not exist.
struct TLotBaseRule
{
    int RuleID = 0;
    QString RuleName;
    int CodeMin = 0;
    int CodeMax = 0;
    int CodeCount = 0;       // numbers per bet
    int KjBaseCodeCount = 0; // base numbers per draw
    int KjSpecCodeCount = 0; // special numbers per draw (0 or 1)
    bool HasSpecCode = false;
    bool WantSeqShot = false;
};

// One lottery (a LotteryInfo row with its zone rules).
struct TLotteryInfo
{
    int LotteryID = 0;
    int TypeID = 0;
    QString LotteryName;
    int CodeCountA = 0;
    int CodeCountB = 0;
    TLotBaseRule RuleA;
    bool HasZoneB = false;
    TLotBaseRule RuleB;
    QString LotName; // download code
};

// One draw (a LotteryIssue row).
struct TLotIssueInfo
{
    QString Issue;
    double EndTime = 0; // OLE day serial
    QString ResultA1;
    QString ResultA2;
    int Sale = 0;
    int Bonus1 = 0;
    int Bonus2 = 0;
    int Bonus3 = 0;
    int Count1 = 0;
    int Count2 = 0;
    int Count3 = 0;
    QString Note;
};

using TArrIssue = QList<TLotIssueInfo>;
