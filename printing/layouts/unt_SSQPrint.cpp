/*
 * Marks 双色球 bets: the first six numbers as red boxes and the rest as blue. The user's red-only
 * setting can drop the blue numbers. Compound bets are marked differently depending on the layout
 * file name and the province subclass. 北京 and 深圳 split the numbers across two grids. TSsqSxPrint
 * always marks both zones, and TSsqJxPrint adds a box before the multiplier. Each class is
 * registered with the factory under its own id.
 */
#include "unt_SSQPrint.h"

#include "LayoutUserDefaults.h"
#include "qzPrinters.h"

namespace {
// Shown when a 北京 ticket would have compound red and compound blue at the same time.
const char *const BothZonesText = "对不起，打印失败！\r\n出错原因：红球和蓝球不能同时为复式投注！";
} // namespace

TSSQPrint::TSSQPrint()
{
    SetGameTag(QStringLiteral("双色球"));
}

void TSSQPrint::ReadRedOnly()
{
    // Re-read at the start of each bet, because PrintMultiple can force m_redOnly to true for one
    // bet.
    m_redOnly = m_layout->ReadBool(QStringLiteral("User"), QStringLiteral("printredonly"), false);
}

bool TSSQPrint::PrintSingle(int index, int position)
{
    ReadRedOnly();
    const QList<int> numbers = TicketNumbers::ZoneNumbers(m_singleBets.at(index)).All();
    const QString section = ChipSection(position);
    TMarkBatch batch(*this);
    // For a seven-number bet, indexes 0 to 5 give "r" boxes and index 6 gives a "b" box. In
    // red-only mode the loop stops at index 6.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i >= 6 && m_redOnly)
            break;
        batch.Add(section, BoxKey(i < 6 ? "r" : "b", numbers.at(i)), TMarkMode::Strict);
    }
    return batch.Draw();
}

bool TSSQPrint::PrintMultiple(int index, int position)
{
    ReadRedOnly();
    const TicketNumbers::TZoneNumbers zones = TicketNumbers::ZoneNumbers(m_multipleBets.at(index));
    // A bet with no back zone is printed red only. The override lasts until the next ReadRedOnly.
    if (!zones.HasBack)
        m_redOnly = true;
    const QString section = ChipSection(position);
    const QString fs = QStringLiteral("FS");
    TMarkBatch batch(*this);
    auto addNumbers = [&] {
        AddNumbers(batch, section, "r", zones.Front, TMarkMode::Strict);
        if (!m_redOnly)
            AddNumbers(batch, section, "b", zones.Back, TMarkMode::Strict);
    };
    if (LayoutFileNameHas({"北京", "上海"})) {
        // These tickets have one box per count of chosen numbers, in a section of their own.
        const bool redCompound = zones.Front.size() > 6;
        if (redCompound)
            batch.Add(fs, BoxKey("r", zones.Front.size()), TMarkMode::Strict);
        if (zones.Back.size() > 1) {
            // The throw happens before Draw, so nothing from this bet is printed.
            if (redCompound && LayoutFileNameHas({"北京"}))
                throw EBetNotMarked(QString::fromUtf8(BothZonesText), QStringLiteral("该投注单的红球和蓝球不能同时为复式投注"));
            batch.Add(fs, BoxKey("b", zones.Back.size()), TMarkMode::Strict);
        }
        addNumbers();
    } else {
        addNumbers();
        if (LayoutFileNameHas({"广西", "山西", "重庆"})) {
            if (zones.Front.size() > 6)
                batch.Add(section, QStringLiteral("FS_RED"), TMarkMode::Strict);
            if (zones.Back.size() > 1)
                batch.Add(section, QStringLiteral("FS_BLUE"), TMarkMode::Strict);
        } else {
            // Other layouts use one compound box in the bet's own section.
            batch.Add(section, fs, TMarkMode::Strict);
        }
    }
    return batch.Draw();
}

void TSSQPrint::PrintMultiplier()
{
    TMarkBatch batch(*this);
    AddMultiplierBox(batch);
    batch.Draw();
}

// M0 goes into xMul with the multiplier failure text, and then the usual multiplier box follows.
void TSsqJxPrint::PrintMultiplier()
{
    TMarkBatch batch(*this);
    batch.Add(QStringLiteral("xMul"), QStringLiteral("M0"), TMarkMode::Strict, QString::fromUtf8(MulFailText));
    AddMultiplierBox(batch);
    batch.Draw();
}

bool TSsqSxPrint::PrintMultiple(int index, int position)
{
    // These tickets mark the blue numbers even when the user chose red only.
    const TicketNumbers::TZoneNumbers zones = TicketNumbers::ZoneNumbers(m_multipleBets.at(index));
    const QString section = ChipSection(position);
    TMarkBatch batch(*this);
    AddNumbers(batch, section, "r", zones.Front, TMarkMode::Strict);
    AddNumbers(batch, section, "b", zones.Back, TMarkMode::Strict);
    if (zones.Front.size() > 6)
        batch.Add(section, QStringLiteral("FS_RED"), TMarkMode::Strict);
    if (zones.Back.size() > 1)
        batch.Add(section, QStringLiteral("FS_BLUE"), TMarkMode::Strict);
    return batch.Draw();
}

bool TSSQBjPrint::PrintMultiple(int index, int)
{
    // On 北京 tickets, the second grid holds red 7 to 18 and blue 2 to 13.
    return TwoGridCompound(index, 7, 18, 2, 13);
}

bool TSSQSzPrint::PrintMultiple(int index, int)
{
    // 深圳 uses the same split with the second grid widened to red 7 to 20 and blue 2 to 16.
    return TwoGridCompound(index, 7, 20, 2, 16);
}

bool TSSQBjPrint::TwoGridCompound(int index, int redLow, int redHigh, int blueLow, int blueHigh)
{
    ReadRedOnly();
    const TicketNumbers::TZoneNumbers zones = TicketNumbers::ZoneNumbers(m_multipleBets.at(index));
    if (!zones.HasBack)
        m_redOnly = true;
    const QString first = ChipSection(1);
    // The second grid is xFs on a thermal printer and FS otherwise.
    const QString second = m_thermal ? QStringLiteral("xFs") : QStringLiteral("FS");
    TMarkBatch batch(*this);
    // The first grid takes a bet's worth of numbers; numbers within the bounds beyond that go to the
    // second grid, which only has boxes for those.
    auto place = [&](const char *prefix, const QList<int> &numbers, int low, int high, int firstGridSize) {
        int inFirst = 0;
        for (int n : numbers) {
            // Out-of-bounds numbers always go to the first grid and still count. For example, with
            // red {3,8,9,10,11,12,13,20}: 3 through 12 fill six places, 13 goes to the second
            // grid, and 20 goes to the first grid as a seventh box.
            if (n < low || n > high || inFirst < firstGridSize) {
                batch.Add(first, BoxKey(prefix, n), TMarkMode::Strict);
                ++inFirst;
            } else {
                batch.Add(second, BoxKey(prefix, n), TMarkMode::Strict);
            }
        }
    };
    place("r", zones.Front, redLow, redHigh, 6);
    if (!m_redOnly)
        place("b", zones.Back, blueLow, blueHigh, 1);
    return batch.Draw();
}

void TSSQBjPrint::PrintFooterLine(const QString &line, const QString &contact)
{
    const QString text = line + QLatin1Char(' ') + contact;
    const QString common = QStringLiteral("Common");
    if (m_thermal) {
        // The thermal printer writes the line vertically, size 9. The x position is Common/x.ad.x
        // (65 when unset) plus the offset, and the length is x.height (181 when unset).
        const double x = m_offsetX + m_layout->ReadFloat(common, QStringLiteral("x.ad.x"), 65);
        const double length = m_layout->ReadFloat(common, QStringLiteral("x.height"), 181);
        m_surface->VerticalText(text, 9, x, length);
        return;
    }
    const TLayoutUserDefaults d = TLayoutUserDefaults::VerticalIdLine();
    double x = m_layout->ReadFloat(QStringLiteral("User"), QStringLiteral("chipid.x"), d.ChipIdX);
    // Otherwise the position comes from User/chipid, falling back to the vertical id-line
    // defaults. The point is rotated before the offset is added.
    double y = m_layout->ReadFloat(QStringLiteral("User"), QStringLiteral("chipid.y"), d.ChipIdY);
    RotatePoint(x, y);
    m_surface->BoldText(text, 9, m_offsetX + x, m_offsetY + y);
}

namespace {
// Construction registers each class with the factory. TSSQCqPrint overrides nothing, so it prints
// exactly like TSSQPrint.
const TPrintTypeRegistrar SsqPrintTypes[] = {
    {"TSSQPrint", NewPrintType<TSSQPrint>},     {"TSSQBjPrint", NewPrintType<TSSQBjPrint>},
    {"TSSQSzPrint", NewPrintType<TSSQSzPrint>}, {"TSSQCqPrint", NewPrintType<TSSQCqPrint>},
    {"TSsqSxPrint", NewPrintType<TSsqSxPrint>}, {"TSsqJxPrint", NewPrintType<TSsqJxPrint>},
};
} // namespace
