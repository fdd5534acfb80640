#pragma once
// The digit-game tickets (七星彩, 3D, 体彩排列 3 and 5): each position of a bet is one row of ten
// digit boxes. A bet may begin with its play, "1|" direct or "2|" group.

#include "unt_PrintBase.h"

// 七星彩, 体彩排列 and the 3D tickets of most provinces; the factory sets the game tag.
class TSzcPrint : public TPrintType
{
public:
    // "M" + multiplier, then the extra multiplier box "flag" when the layout has one.
    void PrintMultiplier() override;
    bool PrintSingle(int index, int position) override;
    // A compound bet fills a ticket of its own, so the position is not used.
    bool PrintMultiple(int index, int position) override;

protected:
    // The game box "PL3" or "PL5" of the 体彩排列 ticket; the Beijing ticket has none.
    void MarkPailieFlag(TMarkBatch &batch) const;
};

// The 上海 3D ticket: a play box ("Dan" or "Zu") in the bet's place, then its digit rows.
class TSh3dPrint : public TSzcPrint
{
public:
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

protected:
    // The 广东 ticket marks each bet's multiplier; this one does not.
    virtual void MarkBetMultiplier(TMarkBatch & /*batch*/, int /*position*/) const {}

private:
    bool PrintBet(const QString &bet, int position, bool compound);
};

// The 广东 3D ticket: as the 上海 one, with the multiplier on every bet.
class TGd3dPrint : public TSh3dPrint
{
protected:
    void MarkBetMultiplier(TMarkBatch &batch, int position) const override;
};
