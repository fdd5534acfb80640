#pragma once
// The one-zone lotto tickets: 七乐彩, 18选7, 25选7, 35选7, 22选5 and the 风采 and 体彩 lotteries. A
// number n is the box "N" + n; after every bet the boxes naming the game are marked.

#include "NumberTicketType.h"

class TLTPrint : public TNumberTicketType
{
public:
    void PrintMultiplier() override;
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

protected:
    // The boxes that name the game on tickets shared by several games.
    void MarkGameFlags(TMarkBatch &batch) const;
};
