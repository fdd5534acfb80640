#include "unt_ZCPrint.h"

#include "unt_PrintFactory.h"
#include "unt_Share_LotteryPrint.h"

#include <QFileInfo>

namespace {

bool IsNotPlayed(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('*');
}

// The rows of a ticket: 8 goals, 12 half-time/full-time, 13 or 14 result matches.
bool IsTicketRowCount(qsizetype rows)
{
    return rows == 8 || rows == 12 || rows == 13 || rows == 14;
}

QString RowKey(int row, QChar outcome)
{
    return QStringLiteral("R%1C").arg(row) + outcome;
}

// The boxes of a single bet, one character a row; returns how many boxes it gave.
int AddSingleRows(TMarkBatch &batch, const QString &section, const QString &bet, bool &notPlayed)
{
    int boxes = 0;
    for (qsizetype i = 0; i < bet.size(); ++i) {
        if (IsNotPlayed(bet.at(i))) {
            notPlayed = true;
            continue;
        }
        batch.Add(section, RowKey(int(i + 1), bet.at(i)), TMarkMode::Strict);
        ++boxes;
    }
    return boxes;
}

// The boxes of a compound bet's rows; a row that begins with "#" or "*" is a match not played.
int AddCompoundRows(TMarkBatch &batch, const QString &section, const QStringList &rows, bool &notPlayed)
{
    int boxes = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString &row = rows.at(i);
        if (!row.isEmpty() && IsNotPlayed(row.front())) {
            notPlayed = true;
            continue;
        }
        for (QChar c : row) {
            batch.Add(section, RowKey(int(i + 1), c), TMarkMode::Strict);
            ++boxes;
        }
    }
    return boxes;
}

QStringList CompoundRows(const QString &bet)
{
    return TCPShareFunc::CodeTextToCommaList(bet).split(QLatin1Char(','));
}

} // namespace

TZCPrint::TZCPrint()
{
    m_gameTag = QStringLiteral("胜负");
}

void TZCPrint::MarkNineMatchFlag(TMarkBatch &batch, bool notPlayed) const
{
    // The print window picks this layout for a 14-match bet that leaves matches out; the play boxes
    // are on no other football layout.
    if (QFileInfo(m_bill.FileName).fileName() != QStringLiteral("中国足球九场彩票.ini"))
        return;
    batch.Add(PrinterSection(QStringLiteral("Chip1")), notPlayed ? QStringLiteral("zc9") : QStringLiteral("zc14"),
              TMarkMode::Strict);
}

bool TZCPrint::PrintSingle(int index, int position)
{
    TMarkBatch batch(*this);
    bool notPlayed = false;
    // A bet without a single box would take a place on the ticket that the footer counts as a bet.
    if (AddSingleRows(batch, PrinterSection(QStringLiteral("Chip%1").arg(position)), m_singleBets.at(index), notPlayed) == 0)
        return false;
    MarkNineMatchFlag(batch, notPlayed);
    return batch.Draw();
}

bool TZCPrint::PrintMultiple(int index, int /*position*/)
{
    QString bet = m_multipleBets.at(index);
    if (bet.contains(QLatin1Char('-')))
        bet.replace(QLatin1Char('-'), QLatin1Char(','));
    const QStringList rows = CompoundRows(bet);
    if (!IsTicketRowCount(rows.size()))
        return false;
    // The goals and half-time/full-time tickets take compound rows in the first bet's place, the
    // result tickets in a compound grid of their own.
    const QString section = PrinterSection(rows.size() <= 12 ? QStringLiteral("Chip1") : QStringLiteral("FS"));
    TMarkBatch batch(*this);
    bool notPlayed = false;
    if (AddCompoundRows(batch, section, rows, notPlayed) == 0)
        return false;
    batch.Add(section, QStringLiteral("FS"), TMarkMode::Soft);
    MarkNineMatchFlag(batch, notPlayed);
    return batch.Draw();
}

void TZCPrint::PrintMultiplier()
{
    MarkKey(PrinterSection(QStringLiteral("Mul")), QStringLiteral("M%1").arg(Multiplier),
            QString::fromUtf8(MulFailText));
}

TZCR9Print::TZCR9Print()
{
    m_gameTag = QStringLiteral("任九");
}

TZCJqPrint::TZCJqPrint()
{
    m_gameTag = QStringLiteral("进球");
}

void TZCJqPrint::PrintMultiplier()
{
    const QString section = PrinterSection(QStringLiteral("Mul"));
    const QString failText = QString::fromUtf8(MulFailText);
    TMarkBatch batch(*this);
    batch.Add(section, QStringLiteral("MG%1").arg(Multiplier % 10), TMarkMode::Strict, failText);
    if (Multiplier / 10 > 0)
        batch.Add(section, QStringLiteral("MS%1").arg(Multiplier / 10), TMarkMode::Strict, failText);
    batch.Draw();
}

TZCBqcPrint::TZCBqcPrint()
{
    m_gameTag = QStringLiteral("半全");
}

bool TBJZCPrint::PrintSingle(int index, int position)
{
    TMarkBatch batch(*this);
    bool notPlayed = false;
    if (AddSingleRows(batch, QStringLiteral("Chip%1").arg(position), m_singleBets.at(index), notPlayed) == 0)
        return false;
    return batch.Draw();
}

bool TBJZCPrint::PrintMultiple(int index, int /*position*/)
{
    const QStringList rows = CompoundRows(m_multipleBets.at(index));
    if (!IsTicketRowCount(rows.size()))
        return false;
    TMarkBatch batch(*this);
    QString section = QStringLiteral("FS");
    if (rows.size() > 12) {
        section = QStringLiteral("Chip5");
        batch.Add(section, QStringLiteral("FS"), TMarkMode::Strict);
    }
    bool notPlayed = false;
    if (AddCompoundRows(batch, section, rows, notPlayed) == 0)
        return false;
    return batch.Draw();
}

namespace {

template <class T>
std::unique_ptr<TPrintType> New(const TPrintTypeChoice &)
{
    return std::make_unique<T>();
}

const TPrintTypeRegistrar Registrars[] = {
    {"TZCPrint", New<TZCPrint>},       {"TZCR9Print", New<TZCR9Print>}, {"TZCJqPrint", New<TZCJqPrint>},
    {"TZCBqcPrint", New<TZCBqcPrint>}, {"TBJZCPrint", New<TBJZCPrint>},
};

} // namespace
