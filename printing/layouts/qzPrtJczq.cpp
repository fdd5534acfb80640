/*
 * Jingcai tickets. Each bet line is parsed, the thermal printer is required, and BeginTicket reads
 * the section for the play and pass size. Each match then gets its weekday box, number boxes and
 * option boxes before EndTicket draws them.
 */
#include "qzPrtJczq.h"

#include "StrConv.h"
#include "unt_PrintFactory.h"

bool TPrintJczq::PrintMultiple(int index, int)
{
    try {
        if (!qzJcCode::JcCodeFromLine(m_multipleBets.at(index), m_code))
            return false;
    } catch (const EConvertError &) {
        return false;
    }
    RequireThermal();
    // For example, play "P" with PassM 2 gives section "P.2x".
    m_playSection = m_code.Play + QLatin1Char('.') + QString::number(m_code.PassM) + QLatin1Char('x');

    TMarkBatch batch(*this);
    BeginTicket(batch, m_code.Multiplier, m_code.PassM, m_code.PassN);
    for (qsizetype i = 0; i < m_code.Matches.size(); ++i) {
        const qzJcCode::RCode &match = m_code.Matches[i];
        const QString chip = QStringLiteral("Chip%1").arg(i + 1);
        batch.Add(m_playSection, chip + QStringLiteral(".W%1").arg(match.Weekday), TMarkMode::Strict);
        for (int place : MatchNumberPlaces(match.Number))
            batch.Add(m_playSection, chip + QStringLiteral(".MC%1").arg(m_matchDenominations[place]), TMarkMode::Strict);
        AddOptions(batch, int(i + 1), match.Play, match.Codes);
    }
    EndTicket(batch);
    return true;
}

namespace {
const TPrintTypeRegistrar PrintJczqType("TPrintJczq", [](const TPrintTypeChoice &) { return std::make_unique<TPrintJczq>(); });
} // namespace
