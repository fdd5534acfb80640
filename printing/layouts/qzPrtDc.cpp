/*
 * Single-match tickets. PrintMultiple parses a bet line into m_code, requires the thermal printer,
 * and queues the pass, multiplier and per-match boxes in the play's section. The footer then
 * reuses m_code to print the file name and the bet summary.
 */
#include "qzPrtDc.h"

#include "StrConv.h"
#include "unt_PrintFactory.h"

bool TPrintBjDC::PrintMultiple(int index, int)
{
    try {
        // A line that fails to parse, or throws EConvertError, returns false before the printer
        // check. A bad line is therefore reported as unprintable rather than as a printer
        // mismatch.
        if (!qzDcCode::DcCodeFromLine(m_multipleBets.at(index), m_code))
            return false;
    } catch (const EConvertError &) {
        return false;
    }
    RequireThermal();
    qzDcCode::DcPlayName(m_code.Play, m_gameTag);
    m_playSection = m_code.Play;

    TMarkBatch batch(*this);
    BeginTicket(batch, m_code.Multiplier, m_code.PassM, m_code.PassN);
    for (qsizetype i = 0; i < m_code.Matches.size(); ++i) {
        const qzDcCode::RCode &match = m_code.Matches[i];
        const QString chip = QStringLiteral("Chip%1").arg(i + 1);
        // The boxes are keyed by place. With [1,2,4,8], number 5 takes places 2 and 0, giving MC2
        // and MC0.
        for (int place : MatchNumberPlaces(match.Number))
            batch.Add(m_playSection, chip + QStringLiteral(".MC%1").arg(place), TMarkMode::Strict);
        AddOptions(batch, int(i + 1), match.Play, match.Codes);
    }
    EndTicket(batch);
    return true;
}

void TPrintBjDC::PrintFooterLine(const QString &line, const QString &contact)
{
    // The base footer is printed first; the office printer gets nothing more.
    TPrintType::PrintFooterLine(line, contact);
    if (!m_thermal)
        return;
    const double h = m_surface->DotsToMM(m_surface->TextHeight(QStringLiteral("彩票")));
    const QString file = BillExtras.value(QLatin1String("filename")).toString();
    // With Extra "A", multiplier 2, amount 8 and pass 3x1, the summary is "#A 2倍 8元 3*1". With no
    // Extra it is only "2倍 ".
    QString summary = QString::number(m_code.Multiplier) + QStringLiteral("倍 ");
    if (!m_code.Extra.isEmpty())
        summary = QLatin1Char('#') + m_code.Extra + QLatin1Char(' ') + summary
                + QStringLiteral("%1元 %2*%3").arg(m_code.Amount).arg(m_code.PassM).arg(m_code.PassN);
    const double top = m_offsetY + m_layout->ReadFloat(m_playSection, QStringLiteral("x.ad.y"), 108);
    const double width = m_layout->ReadFloat(m_playSection, QStringLiteral("x.width"), 78);
    const QString both = file + QLatin1Char(' ') + summary;
    // Past 95% of the page width, the file name and the summary go on two lines, 1.2 text heights
    // apart, starting at x.ad.y (default 108) plus the offset.
    if (m_surface->TextWidth(both) > 0.95 * m_surface->PageWidth()) {
        m_surface->CenteredText(file, 9, top + 1.2 * h, width, m_offsetX);
        m_surface->CenteredText(summary, 9, top + 2 * 1.2 * h, width, m_offsetX);
    } else {
        m_surface->CenteredText(both, 9, top + 1.2 * h, width, m_offsetX);
    }
}

namespace {
const TPrintTypeRegistrar PrintBjDCType("TPrintBjDC", [](const TPrintTypeChoice &) { return std::make_unique<TPrintBjDC>(); });
} // namespace
