/*
 * Marks the one-zone lotto tickets: each number n becomes the box "N" + n in the bet's chip
 * section, and compounds also get a size box. MarkGameFlags then adds the game-naming boxes to the
 * same batch before it is drawn. A Soft number box the layout lacks therefore refuses the bet with
 * nothing drawn, while a Strict flag box that cannot be resolved raises from Draw. The multiplier
 * box is printed only on the thermal printer.
 */
#include "unt_LTPrint.h"

#include "unt_Share_LotteryPrint.h"

#include <utility>

void TLTPrint::PrintMultiplier()
{
    // The office tickets of these games carry no multiplier boxes.
    if (!m_thermal)
        return;
    TMarkBatch batch(*this);
    AddMultiplierBox(batch);
    batch.Draw();
}

bool TLTPrint::PrintSingle(int index, int position)
{
    TMarkBatch batch(*this);
    // A single bet gets its numbers and the game flags but no FS box.
    AddNumbers(batch, ChipSection(position), "N", TicketNumbers::ZoneNumbers(m_singleBets.at(index)).All(), TMarkMode::Soft);
    MarkGameFlags(batch);
    return batch.Draw();
}

bool TLTPrint::PrintMultiple(int index, int position)
{
    const QList<int> numbers = TicketNumbers::ZoneNumbers(m_multipleBets.at(index)).All();
    const QString section = ChipSection(position);
    TMarkBatch batch(*this);
    AddNumbers(batch, section, "N", numbers, TMarkMode::Soft);
    // The 北京 and 上海 layouts have a size box per count in section FS; for example, 9 numbers mark
    // "N9". The other layouts mark one "FS" box in the bet's chip section.
    if (LayoutFileNameHas({"北京", "上海"}))
        batch.Add(QStringLiteral("FS"), QStringLiteral("N%1").arg(numbers.size()), TMarkMode::Soft);
    else
        batch.Add(section, QStringLiteral("FS"), TMarkMode::Soft);
    MarkGameFlags(batch);
    return batch.Draw();
}

void TLTPrint::MarkGameFlags(TMarkBatch &batch) const
{
    auto named = [this](const char *part) { return m_gameName.contains(QString::fromUtf8(part)); };
    // Tells whether the layout's value for the key parses as a position. It is used to stop at the
    // first key that is not placed.
    auto isPosition = [this](const QString &section, const QString &key) {
        double x = 0;
        double y = 0;
        return TCPShareFunc::ParseXY(Value(section, key), x, y);
    };

    // On the thermal ticket, the last table entry whose name appears in the game name picks the
    // key stem, because the loop does not break. Each of stem + ".1" and stem + ".2" in xFlag is
    // marked only when HasValue reports it.
    if (m_thermal) {
        QString game;
        const std::pair<const char *, const char *> games[] = {
            {"七乐彩", "qlc"}, {"25选7", "25x7"}, {"18选7", "18x7"}, {"35选7", "35x7"}};
        for (const auto &[name, key] : games)
            if (named(name))
                game = QString::fromLatin1(key);
        if (!game.isEmpty()) {
            const QString flag = QStringLiteral("xFlag");
            for (const char *suffix : {".1", ".2"})
                if (HasValue(flag, game + QString::fromLatin1(suffix)))
                    batch.Add(flag, game + QString::fromLatin1(suffix), TMarkMode::Strict);
        }
    }

    // A ticket shared by the games of one provincial lottery names the game in a box; a ticket
    // without that box ends the game flags silently.
    const QString chip1 = ChipSection(1);
    QString section;
    QStringList keys;
    if (named("南粤风采")) {
        section = chip1;
        // mid(4) drops the four characters of "南粤风采", so "南粤风采36选7" gives the key "36选7". The
        // 内蒙古风采 branch drops five characters for the same reason.
        keys << m_gameName.mid(4);
    } else if (named("内蒙古风采")) {
        section = chip1;
        keys << m_gameName.mid(5);
    } else if (named("黄河风采")) {
        section = chip1;
        keys << m_gameName.mid(4);
    } else if (named("重庆风采33选7")) {
        // The 重庆风采33选7 ticket names the game with two boxes, A1 and B1, in section CType.
        section = QStringLiteral("CType");
        keys << QStringLiteral("A1") << QStringLiteral("B1");
    }
    // With no matching lottery, keys is empty and only the pick count follows. The first key that
    // is not a position returns at once, which also skips the pick count.
    for (const QString &key : keys) {
        if (!isPosition(section, key))
            return;
        batch.Add(section, key, TMarkMode::Strict);
    }

    // The pick count: the digit after "选" (7 of 36选7).
    const qsizetype pick = m_gameName.indexOf(QString::fromUtf8("选"));
    if (pick >= 0 && pick + 1 < m_gameName.size() && m_gameName.at(pick + 1) >= QLatin1Char('0') && m_gameName.at(pick + 1) <= QLatin1Char('9'))
        batch.Add(chip1, QStringLiteral("M") + m_gameName.at(pick + 1), TMarkMode::Optional);
}

namespace {
const TPrintTypeRegistrar LtPrintType("TLTPrint", NewPrintType<TLTPrint>);
} // namespace
