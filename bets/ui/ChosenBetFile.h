#pragma once
// A bet file the user chose in a window that imports one (合并投注, the condition windows that
// take their numbers from a bet file), read as the current lottery's bets.

#include <QString>
#include <QStringList>

// The file's bets appended to List (as "n=bet" from 1 when Numbered). False, after telling the user
// why, when the file records another lottery (both named), cannot be read or is damaged (the file
// and the fault named) or holds a bet that is not one of the lottery's; List is then as it was.
bool ReadChosenBetFile(const QString &fileName, QStringList &list, bool numbered = false);

// The same for a plain text file read line by line (empty lines kept).
bool ReadChosenTextLines(const QString &fileName, QStringList &lines);
