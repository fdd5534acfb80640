#include "unt_SzcPrint.h"

#include "unt_PrintFactory.h"
#include "unt_Share_LotteryPrint.h"

namespace {

const QChar PlayMark = QLatin1Char('|');

bool IsGroupPlay(const QString &text)
{
    return text.startsWith(QLatin1Char('2'));
}

// The digit boxes of one position; returns how many it gave.
int AddDigitRow(TMarkBatch &batch, const QString &section, int row, const QString &digits)
{
    for (QChar c : digits)
        batch.Add(section, QStringLiteral("R%1C").arg(row) + c, TMarkMode::Strict);
    return int(digits.size());
}

QStringList CompoundRows(const QString &bet)
{
    return TCPShareFunc::CodeTextToCommaList(bet).split(QLatin1Char(','));
}

} // namespace

void TSzcPrint::MarkPailieFlag(TMarkBatch &batch) const
{
    if (!m_gameName.contains(QStringLiteral("体彩排列")) || m_gameName.contains(QStringLiteral("北京体彩排列")))
        return;
    batch.Add(PrinterSection(QStringLiteral("Chip1")),
              m_gameName.contains(QStringLiteral("排列3")) ? QStringLiteral("PL3") : QStringLiteral("PL5"),
              TMarkMode::Strict);
}

bool TSzcPrint::PrintSingle(int index, int position)
{
    TMarkBatch batch(*this);
    MarkPailieFlag(batch);
    QString bet = m_singleBets.at(index);
    if (bet.contains(PlayMark)) {
        // The group box sits in the thermal section on either printer.
        if (IsGroupPlay(bet))
            batch.Add(QStringLiteral("xChip1"), QStringLiteral("Zu"), TMarkMode::Strict);
        bet.remove(0, 2);
    }
    const QString section = PrinterSection(QStringLiteral("Chip%1").arg(position));
    int digits = 0;
    for (qsizetype i = 0; i < bet.size(); ++i)
        digits += AddDigitRow(batch, section, int(i + 1), bet.mid(i, 1));
    // A bet without a digit would take a place on the ticket that the footer counts as a bet.
    if (digits == 0)
        return false;
    return batch.Draw();
}

bool TSzcPrint::PrintMultiple(int index, int /*position*/)
{
    QString bet = m_multipleBets.at(index);
    TMarkBatch batch(*this);
    MarkPailieFlag(batch);
    // A play mark in front comes off before the rows are split: the compact form "2|(12)34" has no
    // comma that keeps the mark with the first row, and the split would make the "2" a row.
    if (bet.size() >= 2 && bet.at(1) == PlayMark) {
        if (IsGroupPlay(bet))
            batch.Add(QStringLiteral("xChip1"), QStringLiteral("Zu"), TMarkMode::Strict);
        bet.remove(0, 2);
    }
    const QStringList rows = CompoundRows(bet);
    const qsizetype n = rows.size();
    const bool firstPlace = n == 3 || n == 5 || n == 7 || n == 13 || n == 14;
    const QString section = PrinterSection(firstPlace ? QStringLiteral("Chip1") : QStringLiteral("FS"));
    int digits = 0;
    for (qsizetype i = 0; i < n; ++i) {
        QString row = rows.at(i);
        if (row.contains(PlayMark)) {
            if (IsGroupPlay(row))
                batch.Add(QStringLiteral("xChip1"), QStringLiteral("Zu"), TMarkMode::Strict);
            row.remove(0, 2);
        }
        digits += AddDigitRow(batch, section, int(i + 1), row);
    }
    if (digits == 0)
        return false;
    batch.Add(section, QStringLiteral("FS"), TMarkMode::Strict);
    return batch.Draw();
}

void TSzcPrint::PrintMultiplier()
{
    const QString section = PrinterSection(QStringLiteral("Mul"));
    TMarkBatch batch(*this);
    batch.Add(section, QStringLiteral("M%1").arg(Multiplier), TMarkMode::Strict, QString::fromUtf8(MulFailText));
    if (!m_layout->ReadString(section, QStringLiteral("flag"), QString()).isEmpty())
        batch.Add(section, QStringLiteral("flag"), TMarkMode::Strict);
    batch.Draw();
}

bool TSh3dPrint::PrintSingle(int index, int position)
{
    return PrintBet(m_singleBets.at(index), position, false);
}

bool TSh3dPrint::PrintMultiple(int index, int position)
{
    return PrintBet(m_multipleBets.at(index), position, true);
}

bool TSh3dPrint::PrintBet(const QString &text, int position, bool compound)
{
    const QString section = PrinterSection(QStringLiteral("Chip%1").arg(position));
    QString bet = text;
    QString play = QStringLiteral("Dan");
    if (bet.contains(PlayMark)) {
        if (IsGroupPlay(bet))
            play = QStringLiteral("Zu");
        bet.remove(0, 2);
    }
    TMarkBatch batch(*this);
    batch.Add(section, play, TMarkMode::Strict);
    int digits = 0;
    if (compound) {
        MarkBetMultiplier(batch, position);
        const QStringList rows = CompoundRows(bet);
        for (qsizetype i = 0; i < rows.size(); ++i)
            digits += AddDigitRow(batch, section, int(i + 1), rows.at(i));
    } else {
        for (qsizetype i = 0; i < bet.size(); ++i)
            digits += AddDigitRow(batch, section, int(i + 1), bet.mid(i, 1));
        MarkBetMultiplier(batch, position);
    }
    if (digits == 0)
        return false;
    return batch.Draw();
}

void TGd3dPrint::MarkBetMultiplier(TMarkBatch &batch, int position) const
{
    // The ticket's multiplier box of each bet sits in the thermal section on either printer.
    if (Multiplier > 1)
        batch.Add(QStringLiteral("xChip%1").arg(position), QStringLiteral("M%1").arg(Multiplier), TMarkMode::Strict,
                  QString::fromUtf8(MulFailText));
}

namespace {

// The factory gives the game tag ("七星", "3D", "排3" or "排5").
template <class T>
std::unique_ptr<TPrintType> New(const TPrintTypeChoice &)
{
    return std::make_unique<T>();
}

const TPrintTypeRegistrar Registrars[] = {
    {"TSzcPrint", New<TSzcPrint>},
    {"TGd3dPrint", New<TGd3dPrint>},
    {"TSh3dPrint", New<TSh3dPrint>},
};

} // namespace
