#pragma once
// Whether a bet line can be printed for the chosen lottery, as a single or as a multiple bet:
// checked for every bet of a job before anything is printed, so a line that does not fit the
// lottery never becomes a wrong ticket.

#include <QString>

// What the lottery list says of a lottery (the highest number of the first zone, the picks of that
// zone, the picks of the second zone, the highest number of the second zone; digit games: highest
// digit and positions; football pools: results and matches) and how the print window tells its
// game apart.
struct TBetLineRules {
    QString Lottery;
    int GameKind = 0;
    int Highest = 0;
    int Picks = 0;
    int SecondPicks = 0;
    // 0: the lottery's bets have no second zone (七乐彩's special number is drawn, not bet).
    int SecondHighest = 0;
    // The layout file the job prints on (its name without a folder; empty when not known): a
    // football ticket changes with the job's first bet.
    QString Layout;
};

// Why the line cannot be printed, empty when it can. Every lottery refuses an empty line and
// control or undecodable characters; then each bet is read as the print type of its lottery reads
// it: numbers of one or two zones (count, range and repeats of each zone), a digit per position,
// a result per football match, a jingcai or single-match line with its matches and options.
QString BetLineFault(const TBetLineRules &rules, const QString &line, bool multiple);

// The message that refuses a job at bet number n (1-based in its list).
QString BadBetLineText(const TBetLineRules &rules, int n, const QString &line, bool multiple, const QString &fault);

// The message that stops a job at bet number n when its ticket cannot carry it: Reason says what
// the ticket lacks.
QString UnmarkableBetText(int n, const QString &line, bool multiple, const QString &reason);
