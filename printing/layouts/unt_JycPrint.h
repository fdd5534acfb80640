#pragma once
// The 金银彩 ticket: one gold number ("b" boxes) and five silver numbers ("r" boxes); a compound
// bet in section "Chip1" with the "FS" box.

#include "unt_PrintBase.h"

#include <QStringList>

// A 金银彩 bet as the ticket and the job's check read it, its zones split as TicketNumbers::Zones
// splits them. A single is "silvers + gold" (more numbers before the separator than after it),
// "gold + silvers", the six numbers gold first, or the silver numbers alone; a compound is
// "golds + silvers" or the silver numbers alone.
struct TGoldSilverBet {
    QStringList Gold;
    QStringList Silver;
    // The bet has a gold part (a separator, or a single of six numbers); it may still be empty.
    bool GoldPart = false;
    qsizetype Separators = 0;

    // "00" as the gold part: the ticket's own filler for a bet without a gold number.
    bool GoldFiller() const { return Gold.size() == 1 && Gold.first() == QLatin1String("00"); }
    // Whether there is a gold number to mark.
    bool WithGold() const { return GoldPart && !Gold.isEmpty() && !GoldFiller(); }
};
TGoldSilverBet ReadGoldSilverBet(const QString &text, bool multiple);

class TJycPrint : public TPrintType
{
public:
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

private:
    bool m_silverOnly = false; // User/printsilveronly, read at every bet
};
