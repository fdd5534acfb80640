#pragma once
// The football-pool tickets: one row per match, one box per outcome of the match. A single bet
// blackens one box a row, a compound bet several; the 14-match ticket also serves the nine-match
// game through the play boxes of its nine-match layout.

#include "unt_PrintBase.h"

// The 14-match result ticket and the other national football tickets.
class TZCPrint : public TPrintType
{
public:
    TZCPrint();
    // The multiplier as one box "M" + multiplier.
    void PrintMultiplier() override;
    // One box a character; "#" and "*" stand for a match that is not played and mark nothing.
    bool PrintSingle(int index, int position) override;
    // A compound bet fills a ticket of its own, so the position is not used.
    bool PrintMultiple(int index, int position) override;

protected:
    // The play box of the nine-match layout: "zc9" when a match is left out, else "zc14".
    void MarkNineMatchFlag(TMarkBatch &batch, bool notPlayed) const;
};

// Nine of the fourteen matches.
class TZCR9Print : public TZCPrint
{
public:
    TZCR9Print();
};

// The goals ticket: its multiplier is a units box and a tens box.
class TZCJqPrint : public TZCPrint
{
public:
    TZCJqPrint();
    void PrintMultiplier() override;
};

// The half-time/full-time ticket.
class TZCBqcPrint : public TZCJqPrint
{
public:
    TZCBqcPrint();
};

// The Beijing football ticket: office sections only, and its compound sections of its own.
class TBJZCPrint : public TPrintType
{
public:
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;
};
