#pragma once
// The super-lotto tickets: five front numbers and the back numbers a bet. A bet of fewer than four
// numbers holds back numbers only.

#include "NumberTicketType.h"
#include "TicketNumbers.h"

// The Beijing ticket: one section form on either printer, missing boxes shown and the bet failed.
class TBJSLTPrint : public TNumberTicketType
{
public:
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

protected:
    bool PrintFullBet(const QList<int> &numbers, int position);
    bool PrintBackOnlyBet(const QList<int> &numbers, int position);
};

// The other tickets: the thermal sections on either printer and the play boxes "WF1" (main play) and
// "WF2" (back numbers only).
class TSLTPrintCq : public TNumberTicketType
{
public:
    TSLTPrintCq();
    void PrintMultiplier() override;
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

protected:
    bool PrintFullBet(const QList<int> &numbers, int position);
    bool PrintBackOnlyBet(const QList<int> &numbers, int position);
};

// A single of front and back numbers: one with a back zone or of four numbers or more. Any other
// single holds back numbers only.
bool IsSuperLottoFullBet(const TicketNumbers::TBetZones &zones);
