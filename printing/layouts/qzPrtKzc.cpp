/*
 * 快中彩 tickets. Singles and multiples share PrintBet, which differs only in how many front numbers
 * stay in the chip section. The multiplier is made up of the denominations listed under
 * Common/x.mul.v.
 */
#include "qzPrtKzc.h"

#include "TicketNumbers.h"
#include "unt_PrintFactory.h"

TPrintKzc::TPrintKzc()
{
    SetGameTag(QStringLiteral("快中彩"));
}

bool TPrintKzc::PrintSingle(int index, int position)
{
    return PrintBet(m_singleBets.at(index), position, 8);
}

bool TPrintKzc::PrintMultiple(int index, int position)
{
    return PrintBet(m_multipleBets.at(index), position, 5);
}

bool TPrintKzc::PrintBet(const QString &bet, int position, int firstDan)
{
    const TicketNumbers::TZoneNumbers zones = TicketNumbers::ZoneNumbers(bet);
    const QList<int> &fronts = zones.Front;
    const QList<int> &backs = zones.Back;

    const QString chip = QStringLiteral("xChip%1").arg(position);
    // Front numbers always use xChip. Back numbers use xChip only on the thermal printer and Chip
    // on the office printer.
    const QString backSection = m_thermal ? chip : QStringLiteral("Chip%1").arg(position);
    TMarkBatch batch(*this);
    for (qsizetype i = 0; i < fronts.size(); ++i)
        batch.Add(i < firstDan ? chip : QStringLiteral("xDan"), QStringLiteral("r%1").arg(fronts[i]), TMarkMode::Strict);
    for (int n : backs)
        batch.Add(backSection, QStringLiteral("b%1").arg(n), TMarkMode::Strict);
    return batch.Draw();
}

void TPrintKzc::PrintMultiplier()
{
    const QList<int> denominations =
        TicketNumbers::Denominations(m_layout->ReadString(QStringLiteral("Common"), QStringLiteral("x.mul.v"), QString()));
    TMarkBatch batch(*this);
    // For example, with "1,2,5,10" a multiplier of 7 marks M5 and M2.
    for (int place : TicketNumbers::Take(Multiplier, denominations, QStringLiteral("倍数"), QString::fromUtf8(MulFailText)))
        batch.Add(QStringLiteral("xMul"), QStringLiteral("M%1").arg(denominations[place]), TMarkMode::Strict);
    batch.Draw();
}

namespace {
const TPrintTypeRegistrar PrintKzcType("TPrintKzc", [](const TPrintTypeChoice &) { return std::make_unique<TPrintKzc>(); });
} // namespace
