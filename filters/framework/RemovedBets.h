#pragma once
// The bets the last filter run removed ("~FltTZ.vqm"), as the recovery window lists them: one
// entry per record in file order, each with a check; the checked entries can be put back at the
// end of the current bet file. The records stay in one block and each entry is an index into it,
// so two million entries load, sort and check quickly.

#include "BetFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TRemovedBetList
{
public:
    // Replaces the entries by the records of the bet file, all unchecked. A missing or empty file
    // gives no entries (true); False, with the message, when the file cannot be read or its header
    // does not describe it with records of Lengths.
    bool Load(const QString &fileName, QString &error, const TBetRecordLengths &lengths = {});
    void Clear();

    qsizetype Count() const { return qsizetype(m_order.size()); }
    int RecordLength() const { return m_length; }
    // The entry's record bytes (RecordLength of them) and its text without the padding.
    const char *Record(qsizetype i) const { return m_records.constData() + qsizetype(m_order[size_t(i)]) * m_length; }
    QString Text(qsizetype i) const;

    bool Checked(qsizetype i) const { return m_checked[size_t(i)] != 0; }
    void SetChecked(qsizetype i, bool on);
    qsizetype CheckedCount() const { return m_checkedCount; }
    void ClearChecks();
    // Checks every entry whose numbers the pattern matches (a number equal in the pattern or a
    // "**" for each); checks set before stay. Returns how many entries it checked anew.
    qsizetype CheckMatching(const QString &pattern);

    // Text order, once: entries added later are not kept in order.
    void Sort();
    // Removes the checked entries from the list (not from any file).
    void RemoveChecked();
    // The entries' texts, one a line with CR LF, as GBK bytes.
    QByteArray TextLines() const;

    // The checked entries' positions, from the last to the first.
    std::vector<qsizetype> CheckedFromLast() const;

private:
    QByteArray m_records;
    int m_length = 0;
    std::vector<uint32_t> m_order;  // record index of each entry
    std::vector<uint8_t> m_checked; // parallel to m_order
    qsizetype m_checkedCount = 0;
};

struct TRecoveryResult
{
    bool NoBetFile = false;      // nothing was done
    bool LengthMismatch = false; // the records do not fit the current file: nothing was done
    qint64 Records = 0;          // records put back
    qint64 Singles = 0;          // the single bets they stand for
    QString Error;               // the file could not be read or written: nothing was done
};

// Appends the checked entries, from the last to the first, to the end of the bet file (rewritten
// through a temporary file), raises its header's record count and single-bet count by them and
// removes them from the list. Pick: the numbers per bet, by which a longer record is a compound
// bet counting its single bets. Nothing checked: nothing happens (Records 0). A bet file whose
// header does not describe it with records of Lengths is refused (Error) and left as it was.
TRecoveryResult PutBackChecked(TRemovedBetList &list, const QString &betFile, int pick,
                               const TBetRecordLengths &lengths);

// The warnings and the report of putting bets back.
QString RecoveryLengthMismatchText();
