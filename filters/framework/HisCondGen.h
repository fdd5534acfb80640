#pragma once
// What the history-condition generators compute without a window: the position masks handed to a
// condition window ("Y" for a chosen zone-A position, "n" otherwise), the positional lines with
// wildcards, the removal of repeated lines and the picking of single bets from an imported file.

#include <QString>
#include <QStringList>

namespace HisCondGen {

// One character per position: "Y" where Checked holds true.
QString FixedMask(const QList<bool> &checked);
// For s = 1 .. positions − count + 1 the mask with "Y" at s .. s + count − 1; none when count
// is outside 1 .. positions.
QStringList RunMasks(int positions, int count);
// Every choice of count positions out of positions as a mask, in the order of the combination
// enumerator; none when count is outside 1 .. positions.
QStringList SubsetMasks(int positions, int count);

// Which digit of a number a positional line keeps.
enum class TDigitMode { Whole = 0, Units = 1, Tens = 2 };
// Draw (two-digit numbers separated by one blank) with every number whose mask character is not
// "Y" made "**", then the digit choice: Units puts "*" for the tens digit of every number, Tens
// for the units digit; the line is Prefix followed by the copy. Empty for an empty draw.
QString MaskedLine(const QString &prefix, const QString &draw, const QString &mask, TDigitMode digits);

// The lines in order, each kept at its first occurrence (compared without regard to letter case),
// each followed by CR LF; empty when there are none.
QString RemoveDuplicates(const QStringList &lines);

// The lines that are exactly one single bet of zone A with codeCount numbers, trimmed, in order.
QStringList SingleBets(const QStringList &lines, int codeCount);

} // namespace HisCondGen
