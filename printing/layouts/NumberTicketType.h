#pragma once
// What the number-choice tickets (双色球, super lotto, the one-zone lotto games, 11-choose-5, 快乐8)
// share: the sections of a ticket position and the multiplier boxes; they read a bet's numbers as
// every ticket does (TicketNumbers).

#include "TicketNumbers.h"
#include "unt_PrintBase.h"
#include "unt_PrintFactory.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>

class TNumberTicketType : public TPrintType
{
protected:
    // "Chip" + position, "xChip" + position on the thermal printer.
    QString ChipSection(int position) const;
    // "Mul", "xMul" on the thermal printer.
    QString MulSection() const;
    // Whether the layout file's own name (without its folder) contains one of the names.
    bool LayoutFileNameHas(std::initializer_list<const char *> names) const;
    // Whether (section, key) has a value at all.
    bool HasValue(const QString &section, const QString &key) const;
    QString Value(const QString &section, const QString &key) const;

    // The key of number n: prefix + n ("r7" for 07).
    static QString BoxKey(const char *prefix, qsizetype n);
    // One mark prefix + n in section for every number.
    static void AddNumbers(TMarkBatch &batch, const QString &section, const char *prefix, const QList<int> &numbers,
                           TMarkMode mode);
    // The multiplier's box "M" + multiplier, then the box "flag" when the ticket has one.
    void AddMultiplierBox(TMarkBatch &batch) const;
    // The multiplier as a units box "MG" + digit and, from 10 on, a tens box "MS" + digit.
    void AddDigitMultiplier(TMarkBatch &batch, const QString &failText = QString()) const;
};


// The factory's creator of a class that needs nothing of the choice.
template <class T>
std::unique_ptr<TPrintType> NewPrintType(const TPrintTypeChoice &)
{
    return std::make_unique<T>();
}
