#pragma once
// The real draw history of 七乐彩 (tests/data/qlc_history.csv, see tests/data/README.md).

#include <QList>
#include <QString>

#include <vector>

// One draw of the real history.
struct THistoryDraw {
    QString issue;   // "2007001"
    QString date;    // "2007-01-03"
    QString base;    // "04 14 19 22 26 29 30"
    QString special; // "11"
};

// Oldest first, every draw of the file (so tests derive counts and the newest draw from it, and
// newer draws added to the file change no test); a file that cannot be read, holds no draw or has
// a line that does not read stops the test program with its path.
QList<THistoryDraw> ReadRealHistory();

// Counting by hand over draws, to check the program's counts against.
// The numbers of a draw text ("04 14 19 22 26 29 30").
std::vector<int> DrawNumbers(const QString &text);
bool DrawHas(const std::vector<int> &draw, int n);
// Draws since N last came up, looking back from draw K: 0 when drawn there, K + 1 when never.
int MissWalkingBack(const std::vector<std::vector<int>> &draws, int k, int n);
