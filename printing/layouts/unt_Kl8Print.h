#pragma once
// The 快乐8 ticket: the numbers "N" + n of a single bet and the box of how many were chosen. The
// ticket takes no compound bets.

#include "NumberTicketType.h"

class TKl8Print : public TNumberTicketType
{
public:
    bool PrintSingle(int index, int position) override;
    // Always False: the job stops at a compound bet.
    bool PrintMultiple(int index, int position) override;
};
