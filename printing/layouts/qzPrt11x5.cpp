/*
 * 11-choose-5 tickets. Each bet's numbers are queued as "r"+n boxes in a chip section and drawn.
 * Multiple bets always use position 1 and add an "FS" box. PrintFixedMarks adds the pick-count
 * box, and the registrar builds the class from the choice's PickCount.
 */
#include "qzPrt11x5.h"

T11x5Print::T11x5Print(int pickCount) : m_pickCount(pickCount)
{
    SetGameTag(QStringLiteral("11x5"));
}

void T11x5Print::PrintMultiplier()
{
    TMarkBatch batch(*this);
    AddDigitMultiplier(batch);
    batch.Draw();
}

bool T11x5Print::PrintSingle(int index, int position)
{
    TMarkBatch batch(*this);
    // Front and back zones are marked alike, in their text order.
    AddNumbers(batch, ChipSection(position), "r", TicketNumbers::ZoneNumbers(m_singleBets.at(index)).All(), TMarkMode::Strict);
    return batch.Draw();
}

bool T11x5Print::PrintMultiple(int index, int)
{
    TMarkBatch batch(*this);
    AddNumbers(batch, ChipSection(1), "r", TicketNumbers::ZoneNumbers(m_multipleBets.at(index)).All(), TMarkMode::Strict);
    batch.Add(QStringLiteral("xChip1"), QStringLiteral("FS"), TMarkMode::Strict);
    return batch.Draw();
}

void T11x5Print::PrintFixedMarks()
{
    // The pick-count box is drawn before the base class's fixed marks.
    MarkKey(QStringLiteral("xChip1"), QStringLiteral("RX%1").arg(m_pickCount));
    TNumberTicketType::PrintFixedMarks();
}

namespace {
const TPrintTypeRegistrar ElevenFivePrintType("T11x5Print", [](const TPrintTypeChoice &choice) {
    return std::make_unique<T11x5Print>(choice.PickCount);
});
} // namespace
