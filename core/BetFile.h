#pragma once
// The binary bet file shared by every reader and writer of bets: a 32-byte header of eight
// little-endian 32-bit integers (TotalCount, RecordCount, RecordLength, CompoundCount, four
// reserved, the first of them the lottery the bets are for) followed by RecordCount records of
// RecordLength bytes, each one bet text without terminator. Records move in large blocks, never one
// small read or write per bet.

#include "BetText.h"
#include "FastBet.h"
#include "LotteryRecords.h"
#include "RecordCopy.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

constexpr int kBetFileHeaderSize = 32;
// The most single bets (and records) a bet file's 32-bit header can count.
constexpr qint64 kMaxBetFileCount = 2147483647;
// A writer collects records in a block of this size before it writes them.
constexpr qsizetype kBetFileWriteBlock = 1 << 20;

struct TBetFileHeader
{
    int32_t TotalCount = 0;    // single bets the records stand for
    int32_t RecordCount = 0;
    int32_t RecordLength = 0;
    int32_t CompoundCount = 0; // records that stand for more than one single bet
    std::array<int32_t, 4> Reserved{};

    // The lottery whose bets the file holds (its LotteryID), kept in the first reserved field; 0
    // where the file records none, as the Windows program and older files wrote it.
    int32_t LotteryID() const { return Reserved[0]; }
    void SetLotteryID(int32_t lotteryId) { Reserved[0] = lotteryId; }

    // A negative count (a failed bet run writes −1) means no records.
    qint64 Records() const { return RecordCount < 0 ? 0 : RecordCount; }

    void EncodeTo(char *out) const;
    QByteArray Encode() const;
    static TBetFileHeader Decode(const char *bytes);
    bool operator==(const TBetFileHeader &) const = default;
};

// The record lengths a bet file may have. With records, from the shortest bet text to the longest
// (a compound bet of every number of both zones, with " + " between them); a file without records
// may also keep 0. Without a lottery: any lottery of two-digit numbers.
struct TBetRecordLengths
{
    int Min = 1;
    int Max = 3 * 100 * 2 + 1;
    // The most single bets one record can be counted for: every writer counts a record of n
    // numbers as at most C(n, numbers per bet), times n with a second zone, and a record of Max
    // bytes holds (Max + 1) / 3 numbers. Without a lottery: any count.
    qint64 MaxSingles = kMaxBetFileCount;
    // What every record must be to be a bet: numbers of two digits, one blank apart and rising,
    // as many as a bet has or more, with the lottery's zones, each number in its zone's range.
    // Without a lottery: a bet of any lottery.
    TBetTextRule Bets = TBetTextRule::Shape(0, -1);

    // The bets of the lottery: from its single bet (the zones two blanks apart, as a record keeps
    // them) to a compound bet of all its numbers, each number one the lottery draws; a zone whose
    // rule is not known leaves its bounds and its numbers at those of any lottery.
    static TBetRecordLengths Of(const TLotteryInfo &lottery);
    // The bets of the rule.
    static TBetRecordLengths Of(const TBetTextRule &rule);
    // Pick numbers per bet of Numbers in zone A (0: not known), and as many of zone B (Pick 0: none,
    // below 0: not known), of any two-digit numbers.
    static TBetRecordLengths OfZones(int pickA, int numbersA, int pickB, int numbersB);
};

// The message, naming the file, when Header does not describe the bet file FileName of FileSize
// bytes with records of Lengths (a length no such bet can have, counts the size disagrees with, or
// counts of single bets and compound records its records cannot have); empty when it does.
QString BetFileHeaderFault(const QString &fileName, const TBetFileHeader &header, qint64 fileSize,
                           const TBetRecordLengths &lengths = {});

// The message, naming the file and the record (Index from 0), when the record of Length bytes is
// no bet of Rule; empty when it is one.
QString BetRecordFault(const QString &fileName, qint64 index, const char *record, int length,
                       const TBetTextRule &rule);

// Whether the bet file holds no bets: nothing at the name, an empty file, or a header that
// describes the file with no records. A file its header does not describe holds something: its
// readers name the fault.
bool BetFileHoldsNoBets(const QString &fileName, const TBetRecordLengths &lengths = {});

// The message when the bet file cannot be read whole or is damaged, in its header or in any record
// (every record is read); empty when it holds bets of Lengths, or none.
QString BetFileFault(const QString &fileName, const TBetRecordLengths &lengths = {});

// What every record of one bet file must be to be a bet, as its reader checks it.
struct TBetRecordCheck
{
    QString fileName;
    TBetTextRule rule;
    // The numbers of the quick reading (bits 0..63) that the rule does not take; every one for a
    // rule of two zones, whose records are read in full.
    uint64_t outside = ~uint64_t(0);
    // The quick reading's pairs without the numbers the rule does not take (DecodeBlock).
    const uint8_t *pairs = nullptr;
    int pick = 1; // numbers of a bet, one at least
    // The bytes between the numbers of a record of the file's length, eight at a time: where a
    // word starts, which of its bytes must be blanks, and those blanks. A record shorter than a
    // word, or longer than these words (a compound of 43 numbers and more), is read in full.
    static constexpr int kMaxBlankWords = 16;
    int blankWords = 0;
    std::array<uint16_t, kMaxBlankWords> wordAt{};
    std::array<uint64_t, kMaxBlankWords> blankMask{};
    std::array<uint64_t, kMaxBlankWords> blanks{};

    // The same bytes over a block of records, in a period of whole words and whole records, long
    // enough for the loop over it to go by vectors.
    static constexpr int kMaxPeriodWords = 128;
    int periodWords = 0; // 0: no period this short; each record is looked at alone
    int periodRecords = 0;
    std::array<uint64_t, kMaxPeriodWords> periodMask{};
    std::array<uint64_t, kMaxPeriodWords> periodBlanks{};

    // The check of records of Length bytes.
    static TBetRecordCheck For(const QString &fileName, const TBetTextRule &rule, int length);

    // Whether Count records from Raw (of the check's length) are each a bet. The blanks are looked
    // at over the whole block, a word at a time, and what the decoding notes is gathered over it,
    // so that a block of bets costs one test; a block that fails it is looked at record by record.
    // Decodes every record into Bets, what the decoding answered into Valid; Faulty: the first
    // record that is no bet, when there is one.
    bool DecodeBlock(const char *raw, int count, int length, TFastBet *bets, uint8_t *valid, int &faulty) const;
    // Whether the bytes between the numbers of Count records are blanks, where the period allows;
    // false (look at each) where it does not.
    bool BlanksInPlace(const char *raw, int count) const;
    // Whether DecodeBlock and BlanksInPlace look at the blanks of 16- to 32-byte records with the
    // processor's vector instructions, where the build has them (the default), or a word at a time
    // as those of every other length; returns the previous choice. The tests read both ways, so
    // that each loop runs on any machine.
    static bool UseBlankVectors(bool use);
    // How many blocks of 16- to 32-byte records each loop has looked at the blanks of in this
    // process (the vector loop, and the word-at-a-time one): a test sees by them which loop ran.
    struct TBlankLoopBlocks {
        uint64_t Vectors = 0;
        uint64_t Words = 0;
    };
    static TBlankLoopBlocks BlankLoopBlocks();
    // Non-zero where a byte between the numbers of a period of records, or of one record, is no blank.
    uint64_t PeriodBlanksWrong(const char *raw) const;
    uint64_t RecordBlanksWrong(const char *record) const
    {
        uint64_t wrong = 0;
        for (int i = 0; i < blankWords; ++i)
            wrong |= (qFromLittleEndian<uint64_t>(record + wordAt[size_t(i)]) & blankMask[size_t(i)]) ^ blanks[size_t(i)];
        return wrong;
    }
    // Whether the record, decoded into Bet by DecodeGathering with the check's pairs (Doubt: what it
    // gathered from 0), is a bet, its blanks known to be in place (BlanksInPlace).
    bool HasBetNumbers(const char *record, int length, const TFastBet &bet, uint64_t doubt) const
    {
        if ((doubt & ~TFastBet::kEndsEarly) == 0 && bet.len >= pick) [[likely]]
            return true;
        return IsBetInFull(record, length);
    }

    // Whether the record, decoded into Bet with what the decoding noted (Doubt), is a bet. A
    // rising one written as the writers write it (numbers one blank apart from its first byte on)
    // is judged by its numbers: all of them the rule's, as many as a bet has or more; any other is
    // read in full.
    bool IsBet(const char *record, int length, const TFastBet &bet, uint64_t doubt) const
    {
        if (((doubt & ~TFastBet::kEndsEarly) | (bet.bits & outside) | RecordBlanksWrong(record)) == 0 &&
            bet.len >= pick) [[likely]]
            return true;
        return IsBetInFull(record, length);
    }
    // The record decoded into Bet (Valid: what the decoding answered), and whether it is a bet.
    bool Decode(const char *record, int length, TFastBet &bet, bool &valid) const
    {
        uint64_t doubt;
        valid = TFastBet::Decode(record, length, bet, doubt);
        return IsBet(record, length, bet, doubt);
    }
    // Whether the record is a bet by the full check of its text (out of line: a bulk reader
    // keeps its loop small).
    bool IsBetInFull(const char *record, int length) const;
    // Why the record (Index from 0) is no bet, naming the file and the record.
    QString Fault(qint64 index, const char *record, int length) const
    {
        return BetRecordFault(fileName, index, record, length, rule);
    }

private:
    // DecodeBlock with the vector loop where it fits (Vectors) or with the plain loops alone.
    template <bool Vectors>
    bool DecodeBlockWith(const char *raw, int count, int length, TFastBet *bets, uint8_t *valid, int &faulty) const;
};

// One block of records as read: the raw record bytes and each record decoded once.
struct TBetBlock
{
    qint64 firstIndex = 0;       // index of the first record of the block in the file
    int count = 0;
    int recordLength = 0;
    const char *raw = nullptr;   // count × recordLength bytes
    // Each record decoded; both nullptr when the reader was asked for the raw records only.
    const TFastBet *bets = nullptr;
    const uint8_t *valid = nullptr; // 0 where the record is not a bet of numbers 1..60
    // Set when the reader left the check of each record to its decoding (CheckAsDecoded).
    const TBetRecordCheck *check = nullptr;
    bool blanksChecked = false; // and the reader found the blanks of every record in place

    const char *Record(int i) const { return raw + qsizetype(i) * recordLength; }
    // What DecodeBet reads of the block, taken once: a loop over the block that keeps it in
    // registers does not read it again after each bet it decodes.
    struct TDecoding
    {
        const TBetBlock *block;
        const char *raw;
        int recordLength;
        bool blanksChecked;
        const uint8_t *pairs; // the check's, when the blanks were checked
        int pick;

        bool DecodeBet(int i, TFastBet &bet) const
        {
            if (!blanksChecked) [[unlikely]]
                return block->DecodeAndCheck(i, bet);
            // Read with the check's own pairs, a rising bet in range leaves no doubt to test.
            const char *record = raw + qsizetype(i) * recordLength;
            uint64_t doubt = 0;
            TFastBet::DecodeGathering(record, recordLength, bet, pairs, doubt);
            if (doubt == 0 && bet.len >= pick) [[likely]]
                return true;
            return block->check->HasBetNumbers(record, recordLength, bet, doubt);
        }
    };
    TDecoding Decoding() const
    {
        return blanksChecked ? TDecoding{this, raw, recordLength, true, check->pairs, check->pick}
                             : TDecoding{this, raw, recordLength, false, nullptr, 0};
    }
    // Record I decoded into Bet; False when it is no bet (Fault says why). Every record of a block
    // whose reader left the check to the decoding must come through here.
    bool DecodeBet(int i, TFastBet &bet) const { return Decoding().DecodeBet(i, bet); }
    // DecodeBet of a block whose blanks were not looked at (or of records not to be checked).
    [[gnu::noinline]] bool DecodeAndCheck(int i, TFastBet &bet) const
    {
        const char *record = Record(i);
        uint64_t doubt;
        TFastBet::Decode(record, recordLength, bet, doubt);
        return !check || check->IsBet(record, recordLength, bet, doubt);
    }
    QString Fault(int i) const { return check ? check->Fault(firstIndex + i, Record(i), recordLength) : QString(); }
};

// Reads the records of a bet file block by block:
//   TBetFileReader reader;
//   if (!reader.Open(name)) ... reader.LastError() ...
//   TBetBlock block;
//   while (reader.NextBlock(block)) for (int i = 0; i < block.count; ++i) use(block.bets[i]);
class TBetFileReader
{
public:
    // Decode false: the blocks carry the raw records only.
    explicit TBetFileReader(int blockRecords = 32768, bool decode = true);

    // False when the file cannot be opened or its header does not describe it
    // (BetFileHeaderFault: checked before anything is read or allocated). An empty file holds no
    // records (the program's work files are made empty): its header is all 0. Every record read
    // afterwards must be a bet of Lengths (BetRecordFault).
    bool Open(const QString &fileName, const TBetRecordLengths &lengths = {});
    void Close();
    const TBetFileHeader &Header() const { return m_header; }
    qint64 RecordCount() const { return m_header.Records(); }
    int RecordLength() const { return m_header.RecordLength; }
    // False at the end of the records, on a read error or at a record that is no bet (LastError is
    // then set, naming the file and the record).
    bool NextBlock(TBetBlock &block);
    // The raw blocks are handed out unchecked, for a caller that decodes every record anyway and
    // checks it so (TBetBlock::DecodeBet): a bulk pass pays for the decoding alone.
    void CheckAsDecoded() { m_checkAsDecoded = true; }
    // The next Count records (those left when fewer) read straight into Out, with no block of
    // the reader's own in between; the number read, −1 on a read error or a record that is no bet
    // (LastError is then set).
    qint64 ReadRecords(char *out, qint64 count);
    // The next block starts at record Index (from 0; past the last record: no more blocks).
    void SeekRecord(qint64 index) { m_next = std::clamp<qint64>(index, 0, m_header.Records()); }
    QString LastError() const { return m_error; }
    // The number (from 1) of the record that was no bet when the last read stopped at one, else 0.
    qint64 FaultyRecord() const { return m_faulty; }

private:
    // Every record of the Count at Raw a bet, else LastError names the first that is none.
    bool CheckRecords(const char *raw, qint64 first, qint64 count);
    bool Refuse(const char *record, qint64 index);

    int m_blockRecords;
    bool m_decode;
    bool m_checkAsDecoded = false;
    bool m_blanksChecked = false; // of the last block read raw
    QFile m_file;
    TBetFileHeader m_header;
    TBetRecordCheck m_check;
    qint64 m_next = 0;
    QByteArray m_raw;
    std::vector<TFastBet> m_decoded;
    std::vector<uint8_t> m_valid;
    QString m_error;
    qint64 m_faulty = 0;
};

// Writes a bet file from scratch to a temporary file renamed into place by Commit, so a failed or
// cancelled run leaves the previous file as it was. Counts are kept in 64 bits; a count that does
// not fit its 32-bit header field is refused at Commit. A command that writes several bet files
// puts them in place together through CommitBetFiles.
class TBetFileWriter
{
public:
    TBetFileWriter(const QString &fileName, int recordLength);
    ~TBetFileWriter(); // cancels an uncommitted file

    // Reserved fields to carry over (a rewrite keeps the old header's); counts are the writer's.
    void SetHeaderTemplate(const TBetFileHeader &header) { m_header = header; }
    bool Open();
    // Exactly RecordLength bytes. (Inline: a filter run copies every record through it.)
    void AppendRecord(const char *record, qint64 singles = 1)
    {
        AppendRecord(TRecordCopy<0>{m_recordLength}, record, singles);
    }
    // The same with the copy a loop over many records picked once for their length (the
    // writer's record length, WithRecordCopy).
    template <int Width>
    void AppendRecord(const TRecordCopy<Width> &copy, const char *record, qint64 singles = 1)
    {
        copy(m_buffer.data() + m_used, record);
        m_used += m_recordLength;
        ++m_records;
        m_total += singles;
        if (singles > 1)
            ++m_compounds;
        if (m_used >= kBetFileWriteBlock)
            Flush();
    }
    // Single bets and compound records carried over from another header (a body copied with
    // AppendRecord(record, 0)), added to the counts the header gets.
    void AddCounts(qint64 singles, qint64 compounds)
    {
        m_total += singles;
        m_compounds += compounds;
    }
    // Count records of RecordLength bytes one after another (gathered elsewhere, as the workers of a
    // threaded filter pass do), standing for Singles single bets in Compounds compound records.
    void AppendRecords(const char *records, qint64 count, qint64 singles, qint64 compounds);
    // A text padded with blanks to the record length; a longer text is refused (false), never cut.
    bool AppendText(QStringView text, qint64 singles = 1);
    // The numbers as a bet text ("01 02 ..."), padded like AppendText.
    bool AppendBet(const uint8_t *numbers, int count);
    bool Commit();
    void Cancel();
    friend bool CommitBetFiles(const std::vector<TBetFileWriter *> &writers, QString &error,
                               const std::function<void()> &beforeReplace);

    int RecordLength() const { return m_recordLength; }
    qint64 RecordsWritten() const { return m_records; }
    qint64 TotalWritten() const { return m_total; }
    QString LastError() const { return m_error; }

private:
    bool Flush();
    // The last records and the header written and the file forced to the disk; only its renaming
    // is left. False, the file dropped, on failure.
    bool Finish();

    QSaveFile m_file;
    int m_recordLength;
    TBetFileHeader m_header;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    qint64 m_records = 0;
    qint64 m_total = 0;
    qint64 m_compounds = 0;
    bool m_open = false;     // opened and neither put in place nor dropped
    bool m_finished = false; // complete in its temporary file
    bool m_failed = false;
    QString m_error;
};

// Puts the files of Writers in place together: every one is finished first, and only then are they
// renamed, so a failure (a full disk, a file past the size limit) leaves every file as it was;
// BeforeReplace runs between the two. False with Error, every file dropped, when one cannot be put
// in place.
bool CommitBetFiles(const std::vector<TBetFileWriter *> &writers, QString &error,
                    const std::function<void()> &beforeReplace = {});
inline bool CommitBetFiles(std::initializer_list<TBetFileWriter *> writers, QString &error,
                           const std::function<void()> &beforeReplace = {})
{
    return CommitBetFiles(std::vector<TBetFileWriter *>(writers), error, beforeReplace);
}

// Empties the bet files Files together, all or none (CommitBetFiles): each keeps its record length
// and reserved header fields; one its header does not describe, or an empty file, becomes an empty
// bet file with records of Lengths.Min (what it held is given up, not repaired). False with Error
// when one is missing or cannot be written; every file is then as it was.
bool EmptyBetFiles(const QStringList &files, const TBetRecordLengths &lengths, QString &error);

// A record's bytes as text: ASCII as it stands, anything else decoded from GBK.
QString BetRecordText(const char *record, int length);

// The message for a count of single bets that a bet file's 32-bit header cannot hold.
QString BetCountLimitText(qint64 count);

