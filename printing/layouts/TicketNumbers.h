#pragma once
// Numbers as the ticket layouts read them: the numbers of a bet text, and a value made up of the
// denomination boxes a ticket offers (multiplier 1, 2, 5, 10 ...; match number 1, 2, 4, 8 ...).

#include <QList>
#include <QString>

namespace TicketNumbers {

// The whole numbers of Text cut at blanks ("07" is 7). A part that is not a whole number raises
// EConvertError.
QList<int> OfText(const QString &text);

// The positive integers of a comma list; other entries are left out.
QList<int> Denominations(const QString &commaList);

// The places (from 0) of the denominations that make up Value: the list is walked from its last
// element to its first, and an element not above what remains is taken, each at most once. A value
// below 1, or one that the walk cannot make up exactly, raises EXPrinter naming What and the value:
// marking a smaller value would print a ticket for another multiplier or match. An empty list (the
// layout has no such boxes) raises NoBoxesText.
QList<int> Take(int value, const QList<int> &denominations, const QString &what, const QString &noBoxesText);

} // namespace TicketNumbers
