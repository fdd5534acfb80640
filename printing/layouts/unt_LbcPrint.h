#pragma once
// The 两步彩 ticket: four first numbers and the further numbers in the bet's section; compound
// bets only on the 北京 ticket, which has boxes for their sizes.

#include "unt_PrintBase.h"

class TLbcPrint : public TPrintType
{
public:
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

    static const char *const CompoundRefusedText;

private:
    bool m_redOnly = false; // User/printredonly, read at every bet
};
