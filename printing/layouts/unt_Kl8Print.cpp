#include "unt_Kl8Print.h"

bool TKl8Print::PrintSingle(int index, int position)
{
    const QString &text = m_singleBets.at(index);
    const qsizetype count = (text.size() + 1) / 3;
    TMarkBatch batch(*this);
    AddNumbers(batch, QStringLiteral("Chip%1").arg(position), "N", BetNumbers(text), TMarkMode::Soft);
    batch.Add(QStringLiteral("FS"), QStringLiteral("N%1").arg(count), TMarkMode::Optional);
    return batch.Draw();
}

bool TKl8Print::PrintMultiple(int, int)
{
    return false;
}

namespace {
const TPrintTypeRegistrar Kl8PrintType("TKl8Print", NewPrintType<TKl8Print>);
} // namespace
