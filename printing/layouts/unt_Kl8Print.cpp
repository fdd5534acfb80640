#include "unt_Kl8Print.h"

bool TKl8Print::PrintSingle(int index, int position)
{
    const QList<int> numbers = TicketNumbers::ZoneNumbers(m_singleBets.at(index)).All();
    TMarkBatch batch(*this);
    AddNumbers(batch, QStringLiteral("Chip%1").arg(position), "N", numbers, TMarkMode::Soft);
    // The pick-count box: the numbers the bet marks, however they are written.
    batch.Add(QStringLiteral("FS"), QStringLiteral("N%1").arg(numbers.size()), TMarkMode::Optional);
    return batch.Draw();
}

bool TKl8Print::PrintMultiple(int, int)
{
    return false;
}

namespace {
const TPrintTypeRegistrar Kl8PrintType("TKl8Print", NewPrintType<TKl8Print>);
} // namespace
