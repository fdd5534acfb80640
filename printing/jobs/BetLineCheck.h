#pragma once
// Whether a bet line can be printed for the chosen lottery, as a single or as a multiple bet:
// checked for every bet of a job before anything is printed, so a line that does not fit the
// lottery never becomes a wrong ticket.

#include <QString>

// What the lottery list says of a lottery (its three numbers: the highest number of the first
// zone, the picks of that zone, the picks of the second zone) and how the print window tells its
// game apart.
struct TBetLineRules {
    QString Lottery;
    int GameKind = 0;
    int Highest = 0;
    int Picks = 0;
    int SecondPicks = 0;
};

// Why the line cannot be printed, empty when it can. Every lottery refuses an empty line and
// control or undecodable characters; the number lotteries (two-digit numbers in one or two zones,
// the second after "+" or "|") also check the count of each zone, the range and repeats.
QString BetLineFault(const TBetLineRules &rules, const QString &line, bool multiple);

// The message that refuses a job at bet number n (1-based in its list).
QString BadBetLineText(const TBetLineRules &rules, int n, const QString &line, bool multiple, const QString &fault);
