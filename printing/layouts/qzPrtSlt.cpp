/*
 * Super-lotto tickets. IsSuperLottoFullBet decides whether a single holds full numbers or back
 * numbers only. TBJSLTPrint uses Chip sections with soft marks. TSLTPrintCq uses xChip sections
 * with strict marks plus the play boxes WF1, WF2 and FS. Both queue marks into a TMarkBatch and
 * return what Draw returns. The registrar table at the end makes both classes available by name.
 */
#include "qzPrtSlt.h"

#include "qzPrinters.h"
#include "unt_Share_LotteryPrint.h"

namespace {
const char *const MainPlayFailText = "对不起，打印失败！\r\n出错原因：找不到主玩法相关配置参数信息。";
} // namespace

bool IsSuperLottoFullBet(const TicketNumbers::TBetZones &zones)
{
    // "3 7" is back-only. "1 2 3 4" and "5+6" are full bets.
    return zones.HasBack() || zones.Front.size() >= 4;
}

bool TBJSLTPrint::PrintSingle(int index, int position)
{
    const TicketNumbers::TBetZones zones = TicketNumbers::Zones(m_singleBets.at(index));
    // The numbers are taken by place: the first five are front numbers and the rest are back
    // numbers.
    const QList<int> numbers = TicketNumbers::Of(zones.All());
    return IsSuperLottoFullBet(zones) ? PrintFullBet(numbers, position) : PrintBackOnlyBet(numbers, position);
}

bool TBJSLTPrint::PrintFullBet(const QList<int> &numbers, int position)
{
    const QString section = QStringLiteral("Chip%1").arg(position);
    TMarkBatch batch(*this);
    for (qsizetype i = 0; i < numbers.size(); ++i)
        batch.Add(section, BoxKey(i < 5 ? "r" : "b", numbers.at(i)), TMarkMode::Soft);
    return batch.Draw();
}

bool TBJSLTPrint::PrintBackOnlyBet(const QList<int> &numbers, int position)
{
    TMarkBatch batch(*this);
    // Every number of a back-only bet is marked as a back box.
    AddNumbers(batch, QStringLiteral("Chip%1").arg(position), "b", numbers, TMarkMode::Soft);
    return batch.Draw();
}

bool TBJSLTPrint::PrintMultiple(int index, int)
{
    const TicketNumbers::TZoneNumbers zones = TicketNumbers::ZoneNumbers(m_multipleBets.at(index));
    // Multiple bets always go to Chip1, whatever the position.
    const QString section = QStringLiteral("Chip1");
    TMarkBatch batch(*this);
    AddNumbers(batch, section, "r", zones.Front, TMarkMode::Soft);
    AddNumbers(batch, section, "b", zones.Back, TMarkMode::Soft);
    return batch.Draw();
}

TSLTPrintCq::TSLTPrintCq()
{
    SetGameTag(QStringLiteral("大乐透"));
}

void TSLTPrintCq::PrintMultiplier()
{
    TMarkBatch batch(*this);
    AddDigitMultiplier(batch, QString::fromUtf8(MulFailText));
    batch.Draw();
}

bool TSLTPrintCq::PrintSingle(int index, int position)
{
    const TicketNumbers::TBetZones zones = TicketNumbers::Zones(m_singleBets.at(index));
    const QList<int> numbers = TicketNumbers::Of(zones.All());
    return IsSuperLottoFullBet(zones) ? PrintFullBet(numbers, position) : PrintBackOnlyBet(numbers, position);
}

bool TSLTPrintCq::PrintFullBet(const QList<int> &numbers, int position)
{
    const QString section = QStringLiteral("xChip%1").arg(position);
    const QString playSection = QStringLiteral("xChip1");
    const QString mainPlay = QStringLiteral("WF1");
    // The User/printredonly setting turns on the main-play box for each back number.
    const bool mainPlayBox = m_layout->ReadBool(QStringLiteral("User"), QStringLiteral("printredonly"), false);
    TMarkBatch batch(*this);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i >= 5 && mainPlayBox) {
            // A negative coordinate is how a ticket without the main-play box says so.
            double x = 0;
            double y = 0;
            // A value that ParseXY cannot read fails the bet. A readable negative coordinate only
            // skips the box.
            if (!TCPShareFunc::ParseXY(Value(playSection, mainPlay), x, y))
                throw EBetNotMarked(QString::fromUtf8(MainPlayFailText), MissingBoxReason(playSection, mainPlay));
            if (x >= 0 && y >= 0)
                batch.Add(playSection, mainPlay, TMarkMode::Strict);
        }
        // A number box the ticket leaves empty is not marked; a malformed one fails the bet.
        const QString key = BoxKey(i < 5 ? "r" : "b", numbers.at(i));
        // The key is added strictly only when it has a value, so an empty box is skipped without
        // failing.
        if (HasValue(section, key))
            batch.Add(section, key, TMarkMode::Strict);
    }
    return batch.Draw();
}

bool TSLTPrintCq::PrintBackOnlyBet(const QList<int> &numbers, int position)
{
    TMarkBatch batch(*this);
    // WF2 always goes in xChip1, while the numbers go in the position's section.
    batch.Add(QStringLiteral("xChip1"), QStringLiteral("WF2"), TMarkMode::Strict);
    AddNumbers(batch, QStringLiteral("xChip%1").arg(position), "b", numbers, TMarkMode::Strict);
    return batch.Draw();
}

bool TSLTPrintCq::PrintMultiple(int index, int)
{
    const TicketNumbers::TZoneNumbers zones = TicketNumbers::ZoneNumbers(m_multipleBets.at(index));
    const QString section = QStringLiteral("xChip1");
    TMarkBatch batch(*this);
    // In order, a multiple queues WF1, the front numbers, the back numbers and FS, all in xChip1.
    batch.Add(section, QStringLiteral("WF1"), TMarkMode::Strict);
    AddNumbers(batch, section, "r", zones.Front, TMarkMode::Strict);
    AddNumbers(batch, section, "b", zones.Back, TMarkMode::Strict);
    batch.Add(section, QStringLiteral("FS"), TMarkMode::Strict);
    return batch.Draw();
}

namespace {
// Registers both classes by name, each built without using the choice.
const TPrintTypeRegistrar SltPrintTypes[] = {
    {"TBJSLTPrint", NewPrintType<TBJSLTPrint>},
    {"TSLTPrintCq", NewPrintType<TSLTPrintCq>},
};
} // namespace
