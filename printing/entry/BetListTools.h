#pragma once
// Changes the print window's list tools make to a bet list.

#include <QList>
#include <QStringList>

// The back zone (after the first "+") of the bets at Rows (0-based, in order) becomes the special
// numbers Codes: all of them one blank apart, or, when Cyclic, the k-th row's the (k mod count)-th
// number. Blank bets stay as they are. False, nothing changed, for a cyclic replacement without a
// number.
bool ReplaceSpecialCodes(QStringList &bets, const QList<int> &rows, const QStringList &codes, bool cyclic);

// "组号": the six-number bets of the bankers (BankerText, two-digit numbers one blank apart) with
// each drag line in turn: every six of the line's labels (the bankers first, then the line's
// numbers as written, never sorted) that hold all the bankers, labels kept in that order, added to
// Bets line after line. A line whose numbers do not hold the bankers gives nothing. False,
// nothing added, when there are six bankers or more.
inline constexpr int kCombinePick = 6;
bool CombineBankerLines(const QString &bankerText, const QStringList &dragLines, QStringList &bets);
