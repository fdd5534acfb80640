#pragma once
// Two-zone bet texts ("01 02 03 04 05 06 + 07") as the bet-file readers, the ticket layouts and the
// print window split and join them: the zone split of the bets core.

#include <QString>
#include <QStringView>

class TVqmShare
{
public:
    TVqmShare() = delete;

    // Both trimmed; Front + " + " + Back, or Front alone when Back is empty.
    static QString JoinRedBlue(QStringView front, QStringView back);
    // False for a blank line. Front: the trimmed text before the first "+" (the whole line without
    // one); Back: the trimmed text after it, at most 100 characters.
    static bool SplitRedBlue(QStringView line, QString &front, QString &back);
};
