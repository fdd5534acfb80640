#pragma once
// Every single bet of a bet file. A compound record stands for the single bets its numbers make
// and is handed over as those bets, in the order "分解复式" writes them; a record of one bet as it
// is. Whatever judges or counts bets reads them here: the commands and the statistics of the bets
// and the validations through TSingleBetReader, the filter runs, which write records, record by
// record through TCompoundRecords. The numbers per bet are those of the rule the file is read by
// (TBetRecordLengths::Bets), so nothing here reads the program-wide lottery.

#include "BetExpand.h"
#include "BetFile.h"
#include "BetText.h"
#include "Combination.h"
#include "FastBet.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

// The compound records among the records of one bet file (each RecordLength bytes and a bet of
// Rule, the lottery's): which they are, how many single bets each stands for, and those single
// bets, each laid out in a record of the same length (TSingleSteps).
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
        TBetZones zones;
        if (!LongerZones(record, zones))
            return 1;
        int64_t count = TCombination::CountCombinations(Numbers(zones.frontLength), rule.Pick, 0);
        if (rule.BackPick > 0)
            count *= TCombination::CountCombinations(Numbers(zones.backLength), rule.BackPick, 0);
        return std::max<int64_t>(count, 1);
    }
    // Steps set on the first of the single bets of a record that stands for more than one; false
    // for a record of one bet.
    bool Start(const char *record, TSingleSteps &steps) const;
    // Each(text, bet) for every single bet of the record in order, each laid out in a record of
    // RecordLength bytes (Text) and decoded (Bet): the record itself when it is one bet. Each
    // answers False to stop. Returns how many were handed over. Out of line: the loops over the
    // records of single bets that call it stay small.
    int64_t ForEach(const char *record, const std::function<bool(const char *text, const TFastBet &bet)> &each) const;

private:
    static int Numbers(qsizetype textLength) { return int((textLength + 1) / 3); }
    // The zones of a record whose text is longer than a single bet's; false for any other.
    bool LongerZones(const char *record, TBetZones &zones) const
    {
        const char *text = record;
        qsizetype length = recordLength;
        TrimBlanks(text, length);
        if (!possible || length <= singleLength)
            return false;
        zones = TBetZones::Of(text, length, rule);
        return true;
    }
};

// The single bets of the records of the bet file Source (bets of Lengths) before each record:
// Before[i] for record i, and one more entry, the file's total. Left empty when no record of the
// file can be a compound one (record i is then single bet i). False, with Error, when the file
// cannot be read.
bool SinglesBeforeRecords(const QString &source, const TBetRecordLengths &lengths, std::vector<qint64> &before,
                          QString &error);

// A bet file and what its records are read as: the bets of a lottery (TBetRecordLengths::Of), by
// whose numbers per bet a longer record is a compound one. The session gives those of the current
// lottery (TSession::CurrentBets).
struct TBetSource
{
    QString File;
    TBetRecordLengths Lengths;
};

// The single bets the records of a bet file stand for, counted without reading them one by one.
// False, with Error, when the file cannot be read.
bool CountSingleBets(const TBetSource &source, qint64 &count, QString &error);

// One single bet of a bet file as TSingleBetReader hands it over; valid until the next one.
struct TSingleBet
{
    const char *text = nullptr; // the bet in a record of the file's length, blanks after
    int length = 0;
    const TFastBet *bet = nullptr; // its numbers, decoded
    bool valid = false;            // they are numbers 1..60
    qint64 record = 0;             // the record it comes from, from 0
    qint64 single = 0;             // its place among the single bets of that record, from 0
    bool ofCompound = false;       // that record stands for more than one single bet

    // The bet's text, as the grid and the reports write a single bet.
    QString Text() const { return BetRecordText(text, length).trimmed(); }
};

// Reads every single bet of a bet file in order, a block of records at a time, the single bets of a
// compound record one after another without holding them:
//   TSingleBetReader bets;
//   if (!bets.Open(session.CurrentBets())) ... bets.LastError() ...
//   if (!bets.ForEach([&](const TSingleBet &bet) { use(*bet.bet); })) ... bets.LastError() ...
class TSingleBetReader
{
public:
    explicit TSingleBetReader(int blockRecords = 32768);

    // False, with LastError, when the file cannot be opened or its header does not describe it
    // (TBetFileReader::Open). An empty file holds no bets.
    bool Open(const TBetSource &source);
    bool Open(const QString &fileName, const TBetRecordLengths &lengths = {}) { return Open(TBetSource{fileName, lengths}); }
    void Close() { m_reader.Close(); }
    const TBetFileHeader &Header() const { return m_reader.Header(); }
    qint64 RecordCount() const { return m_reader.RecordCount(); }
    int RecordLength() const { return m_reader.RecordLength(); }
    // The next single bet is the first of record Index (from 0).
    void SeekRecord(qint64 index);

    // The next single bet; false after the last, and on a read error or at a record that is no bet
    // of the file's lottery (LastError is then set, naming the file and the record).
    bool Next(TSingleBet &bet);
    // Each(bet) for every single bet left, in order; an Each that answers bool stops the reading
    // with False. False on a read error or at a record that is no bet (LastError). Inline: the
    // loop over records of one bet each keeps what it counts in registers.
    template <class Each>
    bool ForEach(Each &&each);
    QString LastError() const { return m_reader.LastError(); }

private:
    bool NextBlock();
    // Record I of the block as the single bet it is.
    void Single(int i, TSingleBet &bet) const
    {
        bet.text = m_block.Record(i);
        bet.bet = &m_block.bets[i];
        bet.valid = m_block.valid[i] != 0;
        bet.record = m_block.firstIndex + i;
        bet.single = 0;
        bet.ofCompound = false;
    }
    // The first single bet of record I of the block when it stands for more than one, the steps
    // set on the others; false for a record of one bet. Out of line, as all of a compound record.
    bool StartCompound(int i, TSingleBet &bet);
    // The next single bet of the compound record at hand; false after its last.
    bool StepCompound(TSingleBet &bet);
    void CompoundSingle(TSingleBet &bet);

    TBetFileReader m_reader;
    TCompoundRecords m_compounds;
    TBetBlock m_block;
    int m_next = 0; // the next record of the block
    // The compound record at hand: its single bets, the one handed over last and its place.
    bool m_stepping = false;
    TSingleSteps m_steps;
    qint64 m_compoundRecord = 0;
    qint64 m_singleIndex = 0;
    TFastBet m_single;
};

template <class Each>
bool TSingleBetReader::ForEach(Each &&each)
{
    const auto take = [&each](const TSingleBet &bet) {
        if constexpr (std::is_void_v<std::invoke_result_t<Each &, const TSingleBet &>>) {
            each(bet);
            return true;
        } else {
            return bool(each(bet));
        }
    };
    TSingleBet compound;
    compound.length = m_reader.RecordLength();
    for (;;) {
        while (m_stepping && StepCompound(compound))
            if (!take(compound))
                return true;
        if (m_next >= m_block.count && !NextBlock())
            return LastError().isEmpty();
        // What the loop reads of the block, taken once: Each, whatever it writes, leaves it be.
        const int count = m_block.count;
        const int length = m_block.recordLength;
        const char *raw = m_block.raw;
        const TFastBet *bets = m_block.bets;
        const uint8_t *valid = m_block.valid;
        const qint64 first = m_block.firstIndex;
        const bool possible = m_compounds.possible;
        int i = m_next;
        for (; i < count; ++i) {
            if (possible && m_compounds.MayBe(bets[i]) && StartCompound(i, compound)) [[unlikely]] {
                m_next = i + 1;
                if (!take(compound))
                    return true;
                break;
            }
            const TSingleBet single{raw + qsizetype(i) * length, length, &bets[i], valid[i] != 0, first + i, 0, false};
            if (!take(single)) {
                m_next = i + 1;
                return true;
            }
        }
        if (i == count)
            m_next = count;
    }
}

// The texts of every single bet of the file, in order. Raises FileIO::EFileError when the file
// cannot be read or a record is no bet of the lottery.
QStringList ReadSingleBetTexts(const TBetSource &source);
