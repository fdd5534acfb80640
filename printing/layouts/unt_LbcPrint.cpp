/*
 * Marks 两步彩 bets, putting the first numbers in "r" boxes and the further numbers in "b" boxes of
 * the bet's chip section. A compound is printed only when the layout file name contains 北京.
 * Otherwise RefuseBet shows the refusal text and the bet gives false. m_redOnly is re-read from
 * the layout at every bet.
 */
#include "unt_LbcPrint.h"

#include "TicketNumbers.h"
#include "unt_PrintFactory.h"

const char *const TLbcPrint::CompoundRefusedText =
    "对不起，打印失败！\r\n出错原因：两步彩复式投注只能打印在北京的投注单上。";

namespace {
// A layout that does not set User/printredonly gives false.
bool ReadRedOnly(const IBillLayout &layout)
{
    return layout.ReadBool(QStringLiteral("User"), QStringLiteral("printredonly"), false);
}
} // namespace

bool TLbcPrint::PrintSingle(int index, int position)
{
    m_redOnly = ReadRedOnly(*m_layout);
    const QList<int> numbers = TicketNumbers::ZoneNumbers(m_singleBets.at(index)).All();

    const QString chip = QStringLiteral("Chip%1").arg(position);
    TMarkBatch batch(*this);
    // The first four numbers are "r" and the rest are "b". For example, 3 8 12 20 5 gives r3 r8
    // r12 r20 b5. With red only, the loop stops after the fourth number.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i >= 4 && m_redOnly)
            break;
        batch.Add(chip, QLatin1Char(i < 4 ? 'r' : 'b') + QString::number(numbers[i]), TMarkMode::Soft);
    }
    return batch.Draw();
}

bool TLbcPrint::PrintMultiple(int index, int position)
{
    m_redOnly = ReadRedOnly(*m_layout);
    const TicketNumbers::TBetZones zones = TicketNumbers::Zones(m_multipleBets.at(index));
    // A compound without a back zone has no "b" numbers to mark.
    if (zones.Back.isEmpty())
        m_redOnly = true;
    // Only the 北京 ticket has the boxes of a compound's sizes: elsewhere the bet cannot be printed,
    // and an empty place must not be counted as a printed bet.
    if (!m_bill.FileName.contains(QStringLiteral("北京")))
        return RefuseBet(QString::fromUtf8(CompoundRefusedText), QStringLiteral("两步彩复式投注只能打印在北京的投注单上"));
    const QList<int> fronts = TicketNumbers::Of(zones.Front);
    const QList<int> backs = TicketNumbers::Of(zones.Back);

    TMarkBatch batch(*this);
    const QString fs = QStringLiteral("FS");
    // The FS size boxes are marked only beyond a single's sizes. For example, 6 fronts give "r6"
    // and 3 backs give "b3". The sizes are marked even when red only is set.
    if (fronts.size() > 4)
        batch.Add(fs, QStringLiteral("r%1").arg(fronts.size()), TMarkMode::Soft);
    if (backs.size() > 1)
        batch.Add(fs, QStringLiteral("b%1").arg(backs.size()), TMarkMode::Soft);
    const QString chip = QStringLiteral("Chip%1").arg(position);
    for (int n : fronts)
        batch.Add(chip, QStringLiteral("r%1").arg(n), TMarkMode::Soft);
    if (!m_redOnly)
        for (int n : backs)
            batch.Add(chip, QStringLiteral("b%1").arg(n), TMarkMode::Soft);
    return batch.Draw();
}

namespace {
const TPrintTypeRegistrar LbcPrintType("TLbcPrint", [](const TPrintTypeChoice &) { return std::make_unique<TLbcPrint>(); });
} // namespace
