/*
 * Expands compound records into their single bets and counts the single bets that come before each
 * record of a bet file. ForEach trims the record, splits it into its zones, and hands each single
 * bet to the caller, laid out in a record of the same length and decoded. SinglesBeforeRecords
 * reads the file block by block and keeps a running total, using MayBe as a one-compare test
 * before Singles counts combinations.
 */
#include "CompoundRecords.h"

#include "BetFile.h"

int64_t TCompoundRecords::ForEach(const char *record,
                                  const std::function<bool(const char *text, const TFastBet &bet)> &each) const
{
    const char *text = record;
    qsizetype length = recordLength;
    TrimBlanks(text, length);
    const TBetZones zones = TBetZones::Of(text, length, rule);
    TFastBet bet;
    // Numbers reads (length + 1) / 3 two-digit numbers per zone; for example, the 8 characters "01
    // 02 03" give 3.
    return TBetExpand::ForEachSingle(zones.front, Numbers(zones.frontLength), rule.Pick, zones.back, Numbers(zones.backLength),
                                     rule.BackPick, recordLength, [&](const char *single) {
                                         TFastBet::Decode(single, recordLength, bet);
                                         return each(single, bet);
                                     });
}

bool SinglesBeforeRecords(const QString &source, const TBetRecordLengths &lengths, std::vector<qint64> &before,
                          QString &error)
{
    before.clear();
    TBetFileReader reader;
    if (!reader.Open(source, lengths)) {
        error = reader.LastError();
        return false;
    }
    const TCompoundRecords compounds = TCompoundRecords::Of(lengths.Bets, reader.RecordLength());
    if (!compounds.possible)
        return true;
    before.reserve(size_t(reader.RecordCount()) + 1);
    qint64 singles = 0;
    TBetBlock block;
    while (reader.NextBlock(block))
        for (int i = 0; i < block.count; ++i) {
            // The entry is pushed before record i is added, so the first entry is always 0 and the
            // last pushed entry is the total.
            before.push_back(singles);
            singles += compounds.MayBe(block.bets[i]) ? compounds.Singles(block.Record(i)) : 1;
        }
    if (!reader.LastError().isEmpty()) {
        error = reader.LastError();
        before.clear();
        return false;
    }
    before.push_back(singles);
    return true;
}
