#pragma once
// Bet streams: one bet file kept open with its 32-byte header mirrored in memory. Changes go to a
// private working copy beside the file, which replaces the file when the stream is closed, so a
// failed or abandoned rewrite leaves the previous file and its header as they were.
//
// The usual rewrite: create the stream, ReadAllRecords, compute, Clear, WriteRecordText for every
// kept bet, SetTotalCount, RecountRecords, WriteHeader, Close.

#include "BetFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTemporaryFile>

#include <memory>
#include <stdexcept>

struct TLotteryInfo;

// A record index outside 0..RecordCount.
class ERangeError : public std::runtime_error
{
public:
    explicit ERangeError(const QString &message);
    QString Message() const;
};

// An operation that the stream's class leaves to a descendant was called.
class EAbstractError : public std::logic_error
{
public:
    explicit EAbstractError(const char *operation);
};

class TChipStreamBase
{
public:
    // Opens the file and reads its header, or creates it with an empty header; an empty file holds
    // no bets. Raises FileIO::EFileError when the file cannot be opened, created or its header read,
    // or when the header does not describe the file (BetFileHeaderFault).
    explicit TChipStreamBase(const QString &fileName);
    // Puts the changes in place (Close); while an exception unwinds, abandons them instead.
    virtual ~TChipStreamBase();
    TChipStreamBase(const TChipStreamBase &) = delete;
    TChipStreamBase &operator=(const TChipStreamBase &) = delete;

    const TBetFileHeader &Header() const { return m_header; }
    int TotalCount() const { return m_header.TotalCount; }
    int RecordCount() const { return m_header.RecordCount; }
    int RecordLength() const { return m_header.RecordLength; }
    int CompoundCount() const { return m_header.CompoundCount; }
    void SetTotalCount(int total) { m_header.TotalCount = total; }

    void InitHeader(); // counts to 0 (and the class's default record length)
    void WriteHeader();
    // Raises ERangeError "投注结果序号超过上限或下限！" outside 0..RecordCount.
    void SeekRecord(qint64 index);
    int RecountRecords();
    // Truncates to an empty file with the header: counts 0, record length and reserved kept.
    void Clear();
    // Writes the header when it changed and puts the working copy in place; raises EFileError.
    void Close();
    // Drops every change; the file stays as it was.
    void Discard();

protected:
    // Records of Lengths only.
    TChipStreamBase(const QString &fileName, int defaultRecordLength, const TBetRecordLengths &lengths);

    const QString &FileName() const { return m_fileName; }
    const TBetRecordLengths &Lengths() const { return m_lengths; }
    qint64 Position() const { return m_pos; }
    void SetPosition(qint64 pos) { m_pos = pos; }
    qint64 FileSize() const;
    // Reads exactly Bytes at the position and moves past them; raises EFileError on a short read.
    QByteArray ReadBytes(qint64 bytes);
    void WriteBytes(const QByteArray &bytes);
    void Truncate(qint64 size);
    TBetFileHeader &MutableHeader() { return m_header; }

private:
    void Open();
    QFileDevice &Writable(bool keepContent);
    QFileDevice &Current();
    const QFileDevice &Current() const;

    QString m_fileName;
    int m_defaultRecordLength;
    TBetRecordLengths m_lengths;
    TBetFileHeader m_header;
    TBetFileHeader m_diskHeader;
    QFile m_source;
    std::unique_ptr<QTemporaryFile> m_work;
    qint64 m_pos = 0;
    bool m_closed = false;
    int m_uncaught;
};

// Records of RecordLength bytes whose meaning a descendant gives through the three conversions;
// its own default record is one 4-byte value.
class TChipStream : public TChipStreamBase
{
public:
    explicit TChipStream(const QString &fileName);

    // Appends one bet; returns the single bets it stands for.
    qint64 AppendBet(const QString &text);
    // Removes records I..J (J < RecordCount); 0 and no change when J < I. Returns the single bets
    // removed.
    qint64 DeleteRange(qint64 i, qint64 j);
    // Puts one bet in place of record I (< RecordCount); the counts follow. Returns its single bets.
    qint64 ReplaceRecord(qint64 i, const QString &text);
    int ToList(QStringList &list, bool numbered);
    // The records as lines, each ended by CR LF, or joined by Separator instead.
    QString ToText(const QString &separator = QStringLiteral("\r\n"));
    // Replaces every record. With Total ≥ 0 the counts become Total, the number of records and
    // Total minus that number.
    int ReplaceAll(const QList<QByteArray> &records, qint64 total);

    virtual qint64 RecordSinglesCount(const QByteArray &record);
    virtual QString RecordToText(const QByteArray &record);
    virtual QByteArray TextToRecord(const QString &text);

protected:
    TChipStream(const QString &fileName, const TBetRecordLengths &lengths);
    // Records First.. of the file; each goes through CheckRecord first.
    QList<QByteArray> ReadRecords(qint64 first, qint64 count);
    // Raises FileIO::EFileError, naming the file and the record, for a record (Index from 0) that a
    // descendant finds no record of its kind; the plain stream takes any.
    virtual void CheckRecord(qint64 index, const char *record);

private:
    // The header's counts when they still fit the records after a change (a header that counted
    // each compound record as one bet does not), else the counts of the records as they are.
    void RecountIfUnfit();
};

// The stream over a bet file of this edition: each record is one bet text.
class TVqmChipStream : public TChipStream
{
public:
    // Records count their single bets with the lottery's numbers per bet; a file whose records no
    // bet of the lottery fits is refused.
    TVqmChipStream(const QString &fileName, const TLotteryInfo &lottery);

    // Every record as its numbers, read in one block; raises FileIO::EFileError, naming the file
    // and the record, for a record that is no bet or whose numbers cannot be read.
    TArrBinChipF ReadAllRecords();
    // A record is a bet text padded with blanks; it stands for as many single bets as its text
    // does with the lottery's numbers per bet.
    qint64 RecordSinglesCount(const QByteArray &record) override;
    QString RecordToText(const QByteArray &record) override;
    QByteArray TextToRecord(const QString &text) override;
    // Writes the text as one record at the position, padded with blanks; a text longer than the
    // record length is refused (false) rather than cut. The header is the caller's to write.
    [[nodiscard]] bool WriteRecordText(QStringView text);
    // For each number of A, 1 when it occurs anywhere in B.
    static int CommonCount(const TByteArrayChip &a, const TByteArrayChip &b);
    static int DifferCount(const TByteArrayChip &a, const TByteArrayChip &b);

protected:
    void CheckRecord(qint64 index, const char *record) override;

private:
    int m_pick;
};
