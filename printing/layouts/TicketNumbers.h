#pragma once
// Numbers as the ticket layouts read them: the zones and numbers of a bet text, and a value made up
// of the denomination boxes a ticket offers (multiplier 1, 2, 5, 10 ...; match number 1, 2, 4, 8 ...).

#include <QList>
#include <QString>
#include <QStringList>

namespace TicketNumbers {

// A bet of numbers as every number ticket and the job's check read it, so a bet the check lets
// through is the bet the ticket marks: the text is split at its first "+" or "|", with or without
// blanks round it, into a front and a back zone, and each zone is cut at blanks.
struct TBetZones {
    QStringList Front;
    QStringList Back;
    // How many "+" and "|" the text holds; the back zone is all that follows the first.
    qsizetype Separators = 0;

    bool HasBack() const { return Separators > 0; }
    // Front then back, for a ticket that takes a bet's numbers by their place.
    QStringList All() const { return Front + Back; }
};
TBetZones Zones(const QString &text);

// The whole numbers of Parts ("07" is 7). A part that is not a whole number raises EConvertError.
QList<int> Of(const QStringList &parts);

// The numbers of a bet text in its two zones, split as Zones splits them. HasBack tells whether the
// text has a back zone; a piece that is not a whole number raises EConvertError.
struct TZoneNumbers {
    QList<int> Front;
    QList<int> Back;
    bool HasBack = false;
    // Front then back, for a ticket that takes a bet's numbers by their place.
    QList<int> All() const { return Front + Back; }
};
TZoneNumbers ZoneNumbers(const QString &text);

// The positive integers of a comma list; other entries are left out.
QList<int> Denominations(const QString &commaList);

// The places (from 0) of the denominations that make up Value: the list is walked from its last
// element to its first, and an element not above what remains is taken, each at most once. A value
// below 1, or one that the walk cannot make up exactly, raises EXPrinter naming What and the value:
// marking a smaller value would print a ticket for another multiplier or match. An empty list (the
// layout has no such boxes) raises NoBoxesText.
QList<int> Take(int value, const QList<int> &denominations, const QString &what, const QString &noBoxesText);

} // namespace TicketNumbers
