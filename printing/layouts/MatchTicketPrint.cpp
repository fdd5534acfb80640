#include "MatchTicketPrint.h"

#include "qzPrinters.h"
#include "TicketNumbers.h"

const char *const TMatchPrintType::ThermalOnlyText = "对不起，此玩法仅支持热敏纸打印机！";

void TMatchPrintType::RequireThermal() const
{
    if (!m_thermal)
        throw EXPrinter(QString::fromUtf8(ThermalOnlyText));
}

void TMatchPrintType::BeginTicket(TMarkBatch &batch, int multiplier, int passM, int passN)
{
    const QString &section = m_playSection;
    // The pass-type box before anything else of the section: a ticket without a section for this
    // play and pass size lacks every box of it, and the stop is to name the pass type, not the
    // multiplier boxes that happen to be read first.
    const QString passType = QStringLiteral("Chip.P%1x%2").arg(passM).arg(passN);
    double x = 0;
    double y = 0;
    if (!ResolveMark(section, passType, x, y))
        throw EBetNotMarked(QString::fromUtf8(MarkFailText), MissingBoxReason(section, passType));
    m_surface->SetPageLength(m_layout->ReadInteger(section, QStringLiteral("x.height"), 100));
    m_surface->BrushBlack();
    SetFixedMarks(m_layout->ReadString(section, QStringLiteral("x.flag"), QString()));

    const QString pass = QStringLiteral("Pass");
    if (!m_layout->ReadString(section, pass, QString()).isEmpty())
        batch.Add(section, pass, TMarkMode::Strict);
    const QList<int> mul =
        TicketNumbers::Denominations(m_layout->ReadString(section, QStringLiteral("Mul"), QString()));
    for (int place : TicketNumbers::Take(multiplier, mul, QStringLiteral("倍数"), QString::fromUtf8(MarkFailText)))
        batch.Add(section, QStringLiteral("Mul.M%1").arg(mul[place]), TMarkMode::Strict);
    m_matchDenominations = TicketNumbers::Denominations(m_layout->ReadString(section, QStringLiteral("Mc"), QString()));
    batch.Add(section, passType, TMarkMode::Strict);
}

QList<int> TMatchPrintType::MatchNumberPlaces(int number) const
{
    return TicketNumbers::Take(number, m_matchDenominations, QStringLiteral("场次"), QString::fromUtf8(MarkFailText));
}

void TMatchPrintType::AddOptions(TMarkBatch &batch, int place, const QString &play, const QStringList &codes) const
{
    for (const QString &option : codes)
        batch.Add(m_playSection, QStringLiteral("Chip%1.%2.C%3").arg(place).arg(play, option), TMarkMode::Strict);
}

void TMatchPrintType::EndTicket(TMarkBatch &batch)
{
    batch.Draw();
    PrintFixedMarks();
}
