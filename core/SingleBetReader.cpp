/*
 * Expands compound records into single bets and counts them. TCompoundRecords trims a record,
 * splits it into zones and, when those zones hold more numbers than one bet, sets TSingleSteps on
 * the first single bet. CountRecordSingles reads the file block by block and adds up each record's
 * single bets. TSingleBetReader keeps the current block, a cursor into it and, while a compound
 * record is being expanded, its steps and indexes, so Next finishes that record before reading the
 * next one. Open and SeekRecord clear this state, so a compound record from before is never
 * resumed.
 */
#include "SingleBetReader.h"

#include "FileIO.h"

bool TCompoundRecords::Start(const char *record, TSingleSteps &steps) const
{
    TBetZones zones;
    if (!LongerZones(record, zones))
        return false;
    // Numbers allows two digits and one separator per number: a zone of seven numbers, 20
    // characters, gives (20 + 1) / 3 = 7.
    const int front = Numbers(zones.frontLength);
    const int back = Numbers(zones.backLength);
    // Exactly one bet's numbers: a single bet after all (a bet of two zones, blanks before them).
    if (front == rule.Pick && (rule.BackPick <= 0 || back == rule.BackPick))
        return false;
    // Fewer numbers than a bet in a zone: no bet at all, which Steps refuses.
    return steps.Start(zones.front, front, rule.Pick, zones.back, back, rule.BackPick, recordLength);
}

// Every single bet is decoded into the one local TFastBet, so Each may use the bet only during its
// call.
int64_t TCompoundRecords::ForEach(const char *record,
                                  const std::function<bool(const char *text, const TFastBet &bet)> &each) const
{
    TFastBet bet;
    TSingleSteps steps;
    if (!Start(record, steps)) {
        TFastBet::Decode(record, recordLength, bet);
        // A plain record counts as 1, whatever Each answers.
        each(record, bet);
        return 1;
    }
    int64_t visited = 0;
    do {
        // The count includes the bet on which Each answered false.
        ++visited;
        TFastBet::Decode(steps.Record(), recordLength, bet);
        if (!each(steps.Record(), bet))
            break;
    } while (steps.Next());
    return visited;
}

namespace {

// The single bets of every record of Source counted, Before (when given) filled as
// SinglesBeforeRecords fills it.
bool CountRecordSingles(const TBetSource &source, qint64 &count, std::vector<qint64> *before, QString &error)
{
    // These are reset first, so a refused file leaves the count at 0 and Before empty.
    count = 0;
    if (before)
        before->clear();
    TBetFileReader reader;
    if (!reader.Open(source.File, source.Lengths)) {
        error = reader.LastError();
        return false;
    }
    const TCompoundRecords compounds = TCompoundRecords::Of(source.Lengths.Bets, reader.RecordLength());
    // With no compound record possible, the count is the header's record count, read without a
    // pass over the file, and Before stays empty, meaning record i is single bet i.
    if (!compounds.possible) {
        count = reader.RecordCount();
        return true;
    }
    if (before)
        before->reserve(size_t(reader.RecordCount()) + 1);
    TBetBlock block;
    while (reader.NextBlock(block))
        for (int i = 0; i < block.count; ++i) {
            // This is pushed before the record's own bets are added. Records of 1, 6 and 1 single
            // bets give Before 0, 1, 7 and then the total 8.
            if (before)
                before->push_back(count);
            // MayBe is the cheap test; Singles parses zones only for the records it lets through.
            count += compounds.MayBe(block.bets[i]) ? compounds.Singles(block.Record(i)) : 1;
        }
    // NextBlock returns false both at the end and on an error, so LastError tells them apart. A
    // half-filled Before is cleared.
    if (!reader.LastError().isEmpty()) {
        error = reader.LastError();
        if (before)
            before->clear();
        return false;
    }
    if (before)
        before->push_back(count);
    return true;
}

} // namespace

bool SinglesBeforeRecords(const QString &source, const TBetRecordLengths &lengths, std::vector<qint64> &before,
                          QString &error)
{
    // The count is discarded; the total is Before's last entry.
    qint64 count = 0;
    return CountRecordSingles(TBetSource{source, lengths}, count, &before, error);
}

bool CountSingleBets(const TBetSource &source, qint64 &count, QString &error)
{
    return CountRecordSingles(source, count, nullptr, error);
}

// --- TSingleBetReader ---

TSingleBetReader::TSingleBetReader(int blockRecords)
    : m_reader(blockRecords)
{
}

bool TSingleBetReader::Open(const TBetSource &source)
{
    // Cleared before opening, so a failed Open keeps nothing from an earlier file.
    m_block = TBetBlock{};
    m_next = 0;
    m_stepping = false;
    if (!m_reader.Open(source.File, source.Lengths))
        return false;
    m_compounds = TCompoundRecords::Of(source.Lengths.Bets, m_reader.RecordLength());
    return true;
}

void TSingleBetReader::SeekRecord(qint64 index)
{
    // The emptied block makes Next read at the new position. Dropping m_stepping discards the rest
    // of a compound record that was being expanded.
    m_reader.SeekRecord(index);
    m_block = TBetBlock{};
    m_next = 0;
    m_stepping = false;
}

bool TSingleBetReader::NextBlock()
{
    m_next = 0;
    // A block of zero records is treated as the end.
    return m_reader.NextBlock(m_block) && m_block.count > 0;
}

bool TSingleBetReader::Next(TSingleBet &bet)
{
    // Single and CompoundSingle leave the length alone, so it is set here on every call.
    bet.length = m_reader.RecordLength();
    // A compound record in progress goes first. Once its steps end, the next record is read.
    if (m_stepping && StepCompound(bet))
        return true;
    if (m_next >= m_block.count && !NextBlock())
        return false;
    const int i = m_next++;
    // The record is handed over as it is when MayBe rules it out or Start finds only one bet in
    // it.
    if (!(m_compounds.MayBe(m_block.bets[i]) && StartCompound(i, bet)))
        Single(i, bet);
    return true;
}

bool TSingleBetReader::StartCompound(int i, TSingleBet &bet)
{
    if (!m_compounds.Start(m_block.Record(i), m_steps))
        return false;
    m_stepping = true;
    // The file-wide record index is stored, because the block index i is meaningless once the
    // block moves on.
    m_compoundRecord = m_block.firstIndex + i;
    m_singleIndex = 0;
    CompoundSingle(bet);
    return true;
}

bool TSingleBetReader::StepCompound(TSingleBet &bet)
{
    if (!m_steps.Next()) {
        m_stepping = false;
        return false;
    }
    ++m_singleIndex;
    CompoundSingle(bet);
    return true;
}

void TSingleBetReader::CompoundSingle(TSingleBet &bet)
{
    // Text and bet point into m_steps and m_single, which the next step overwrites.
    bet.text = m_steps.Record();
    bet.bet = &m_single;
    bet.valid = TFastBet::Decode(bet.text, m_block.recordLength, m_single);
    bet.record = m_compoundRecord;
    bet.single = m_singleIndex;
    bet.ofCompound = true;
}

QStringList ReadSingleBetTexts(const TBetSource &source)
{
    TSingleBetReader reader;
    if (!reader.Open(source))
        throw FileIO::EFileError(reader.LastError());
    QStringList texts;
    // The header's total is only a size hint. It is clamped to 0..16777216 so that a negative or
    // huge value cannot ask for a huge reserve.
    texts.reserve(qsizetype(std::clamp<qint64>(reader.Header().TotalCount, 0, 1 << 24)));
    // The lambda returns nothing, so ForEach is false only on a read error or a record that is no
    // bet.
    if (!reader.ForEach([&texts](const TSingleBet &bet) { texts << bet.Text(); }))
        throw FileIO::EFileError(reader.LastError());
    return texts;
}
