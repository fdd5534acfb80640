#pragma once
// The super-lotto tickets: five front numbers and the back numbers a bet. A bet of fewer than four
// numbers holds back numbers only.

#include "NumberTicketType.h"

// The Beijing ticket: one section form on either printer, missing boxes shown and the bet failed.
class TBJSLTPrint : public TNumberTicketType
{
public:
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

protected:
    bool PrintFullBet(const QString &text, int position);
    bool PrintBackOnlyBet(const QString &text, int position);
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
    bool PrintFullBet(const QString &text, int position);
    bool PrintBackOnlyBet(const QString &text, int position);
};

// Bets of fewer than four numbers (counted from the text's length) are back-only bets.
bool IsSuperLottoFullBet(const QString &text);
