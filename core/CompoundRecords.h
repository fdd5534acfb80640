#pragma once
// The compound records of a bet file: which records stand for more than one single bet, how many
// they stand for, and those single bets, for the commands that judge or count every single bet of
// a file (the filter pass, batch filtering, the validations, the statistics of the bets).

#include "BetExpand.h"
#include "BetText.h"
#include "Combination.h"
#include "FastBet.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

struct TBetRecordLengths;

// The compound records among the records of one bet file (each RecordLength bytes and a bet of
// Rule, the lottery's): which they are, how many single bets each stands for, and those single
// bets, each laid out in a record of the same length (TBetExpand::ForEachSingle).
struct TCompoundRecords
{
    TBetTextRule rule;
    int recordLength = 0;
    int singleLength = 0;
    // A record longer than a single bet's text: some record may be a compound one. Never with the
    // numbers per bet or the second zone not known.
    bool possible = false;

    static TCompoundRecords Of(const TBetTextRule &rule, int recordLength)
    {
        TCompoundRecords c{rule, recordLength, TBetExpand::SingleLength(rule.Pick, rule.BackPick), false};
        c.possible = rule.Pick > 0 && rule.BackPick >= 0 && recordLength > c.singleLength;
        return c;
    }
    // Whether the record, decoded into Bet, may stand for more than one single bet: it holds more
    // numbers than a bet, or the decoding read none (a bet of two zones, blanks before the
    // numbers), and Singles decides. One compare for a record of a single bet.
    bool MayBe(const TFastBet &bet) const { return possible && unsigned(bet.len) - 1u >= unsigned(rule.Pick); }
    // The single bets the record stands for; 1 for a single bet (and for a record that is no bet).
    int64_t Singles(const char *record) const
    {
        const char *text = record;
        qsizetype length = recordLength;
        TrimBlanks(text, length);
        if (!possible || length <= singleLength)
            return 1;
        const TBetZones zones = TBetZones::Of(text, length, rule);
        int64_t count = TCombination::CountCombinations(Numbers(zones.frontLength), rule.Pick, 0);
        if (rule.BackPick > 0)
            count *= TCombination::CountCombinations(Numbers(zones.backLength), rule.BackPick, 0);
        return std::max<int64_t>(count, 1);
    }
    // Each(text, bet) for the single bets of a compound record in combination order, each laid out
    // in a record of RecordLength bytes (Text) and decoded (Bet); Each answers False to stop.
    // Returns how many were handed over. Out of line: the loops over the records of single bets
    // that call it stay small.
    int64_t ForEach(const char *record, const std::function<bool(const char *text, const TFastBet &bet)> &each) const;

private:
    static int Numbers(qsizetype textLength) { return int((textLength + 1) / 3); }
};

// The single bets of the records of the bet file Source (bets of Lengths) before each record:
// Before[i] for record i, and one more entry, the file's total. Left empty when no record of the
// file can be a compound one (record i is then single bet i). False, with Error, when the file
// cannot be read.
bool SinglesBeforeRecords(const QString &source, const TBetRecordLengths &lengths, std::vector<qint64> &before,
                          QString &error);
