#pragma once
// Changes the print window's list tools make to a bet list.

#include <QList>
#include <QStringList>

// The back zone (after the first "+") of the bets at Rows (0-based, in order) becomes the special
// numbers Codes: all of them one blank apart, or, when Cyclic, the k-th row's the (k mod count)-th
// number. Blank bets stay as they are. False, nothing changed, for a cyclic replacement without a
// number.
bool ReplaceSpecialCodes(QStringList &bets, const QList<int> &rows, const QStringList &codes, bool cyclic);
