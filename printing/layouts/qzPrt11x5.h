#pragma once
// The 11-choose-5 tickets: the numbers "r" + n, and the box of the pick count (任选3 to 任选8) on
// every ticket.

#include "NumberTicketType.h"

class T11x5Print : public TNumberTicketType
{
public:
    explicit T11x5Print(int pickCount = 5);
    void PrintMultiplier() override;
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;
    void PrintFixedMarks() override;

    int PickCount() const { return m_pickCount; }

protected:
    int m_pickCount;
};
