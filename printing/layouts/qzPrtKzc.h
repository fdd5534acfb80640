#pragma once
// The 快中彩 ticket: front numbers in the bet's section (the later ones in "xDan"), back numbers,
// and the multiplier made up of the ticket's denomination boxes.

#include "unt_PrintBase.h"

class TPrintKzc : public TPrintType
{
public:
    TPrintKzc();

    void PrintMultiplier() override;
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;
    bool MultiIssueAsNumber() override { return true; }

private:
    // Front numbers from the place FirstDan (from 0) on go to "xDan".
    bool PrintBet(const QString &bet, int position, int firstDan);
};
