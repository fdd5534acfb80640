#pragma once
// The 金银彩 ticket: one gold number ("b" boxes) and five silver numbers ("r" boxes); a compound
// bet in section "Chip1" with the "FS" box.

#include "unt_PrintBase.h"

class TJycPrint : public TPrintType
{
public:
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

private:
    bool m_silverOnly = false; // User/printsilveronly, read at every bet
};
