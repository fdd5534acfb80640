/*
 * Splits a 金银彩 bet's text into gold and silver numbers and marks them on the ticket as "b" boxes
 * (gold) and "r" boxes (silver). ReadGoldSilverBet decides which zone is gold. PrintSingle and
 * PrintMultiple then re-read the silver-only setting at each bet and put every mark in one
 * TMarkBatch. Because every mark is Soft, a box the layout lacks refuses the whole bet and nothing
 * is drawn for it. The type is registered with the factory under "TJycPrint".
 */
#include "unt_JycPrint.h"

#include "TicketNumbers.h"
#include "unt_PrintFactory.h"

namespace {

// The ticket's silver numbers to a single bet.
constexpr qsizetype SilverNumbers = 5;

// A layout that does not set User/printsilveronly gives false.
bool ReadSilverOnly(const IBillLayout &layout)
{
    return layout.ReadBool(QStringLiteral("User"), QStringLiteral("printsilveronly"), false);
}

} // namespace

TGoldSilverBet ReadGoldSilverBet(const QString &text, bool multiple)
{
    const TicketNumbers::TBetZones zones = TicketNumbers::Zones(text);
    TGoldSilverBet bet;
    bet.Separators = zones.Separators;
    if (zones.HasBack()) {
        bet.GoldPart = true;
        // Only a single can have its silvers before the separator, and this is detected by the
        // longer front zone. For example, a front of 5 and a back of 1 gives gold from the back. A
        // compound always takes gold from the front.
        const bool silverFirst = !multiple && zones.Front.size() > zones.Back.size();
        bet.Gold = silverFirst ? zones.Back : zones.Front;
        bet.Silver = silverFirst ? zones.Front : zones.Back;
    } else if (!multiple && zones.Front.size() == SilverNumbers + 1) {
        // A single of six numbers without a separator is read gold first: the first number is gold
        // and the other five are silver.
        bet.GoldPart = true;
        bet.Gold = zones.Front.mid(0, 1);
        bet.Silver = zones.Front.mid(1);
    } else {
        // GoldPart stays false here, so WithGold is false and the bet prints silver only.
        bet.Silver = zones.Front;
    }
    return bet;
}

bool TJycPrint::PrintSingle(int index, int position)
{
    const TGoldSilverBet bet = ReadGoldSilverBet(m_singleBets.at(index), false);
    // The bet is silver-only when the user chose it or the bet has nothing to mark as gold: no
    // gold part, an empty one, or the "00" filler.
    m_silverOnly = ReadSilverOnly(*m_layout) || !bet.WithGold();
    const QList<int> golds = TicketNumbers::Of(bet.Gold);
    const QList<int> silvers = TicketNumbers::Of(bet.Silver);

    const QString chip = QStringLiteral("Chip%1").arg(position);
    TMarkBatch batch(*this);
    // All marks in the batch are resolved before any is drawn, so the order here only sets the
    // drawing order.
    if (!m_silverOnly)
        for (int n : golds)
            batch.Add(chip, QStringLiteral("b%1").arg(n), TMarkMode::Soft);
    for (int n : silvers)
        batch.Add(chip, QStringLiteral("r%1").arg(n), TMarkMode::Soft);
    return batch.Draw();
}

bool TJycPrint::PrintMultiple(int index, int)
{
    const TGoldSilverBet bet = ReadGoldSilverBet(m_multipleBets.at(index), true);
    m_silverOnly = ReadSilverOnly(*m_layout) || !bet.WithGold();
    const QList<int> golds = TicketNumbers::Of(bet.Gold);
    const QList<int> silvers = TicketNumbers::Of(bet.Silver);

    const QString chip = QStringLiteral("Chip1");
    TMarkBatch batch(*this);
    for (int n : silvers)
        batch.Add(chip, QStringLiteral("r%1").arg(n), TMarkMode::Soft);
    if (!m_silverOnly)
        for (int n : golds)
            batch.Add(chip, QStringLiteral("b%1").arg(n), TMarkMode::Soft);
    // A compound always goes to section Chip1, whatever its position, and carries the FS box
    // there.
    batch.Add(chip, QStringLiteral("FS"), TMarkMode::Soft);
    return batch.Draw();
}

namespace {
const TPrintTypeRegistrar JycPrintType("TJycPrint", [](const TPrintTypeChoice &) { return std::make_unique<TJycPrint>(); });
} // namespace
