/*
 * Keeps the bets removed by a filter run as one contiguous block of fixed-length records, plus an
 * order vector of record indices and a parallel vector of check flags. Sorting, checking and
 * removing only move indices and flags, never record bytes. Load fills the block, and Text and
 * TextLines render records without their padding. PutBackChecked copies the current bet file
 * through a reader and a writer, appends the checked records and commits. Only after the commit
 * succeeds does it drop those entries from the list.
 */
#include "RemovedBets.h"

#include "BetFile.h"
#include "FastBet.h"
#include "VqmResult.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

// Trailing spaces and NULs are padding. For example, a 10-byte record holding "01 02 03" and two
// spaces gives a length of 8.
int TrimmedLength(const char *record, int length)
{
    while (length > 0 && (record[length - 1] == ' ' || record[length - 1] == '\0'))
        --length;
    return length;
}

} // namespace

void TRemovedBetList::Clear()
{
    m_records.clear();
    m_length = 0;
    m_order.clear();
    m_checked.clear();
    m_checkedCount = 0;
}

bool TRemovedBetList::Load(const QString &fileName, QString &error, const TBetRecordLengths &lengths)
{
    // Clearing first means every failure below leaves an empty list.
    Clear();
    error.clear();
    // A missing file also reports size 0, so it loads as an empty list and is not treated as an
    // error.
    if (QFileInfo(fileName).size() == 0)
        return true;
    TBetFileReader reader(1, false);
    if (!reader.Open(fileName, lengths)) {
        error = reader.LastError();
        return false;
    }
    const qint64 count = reader.RecordCount();
    // Entries hold uint32_t indices, so a file with more records than that type can count cannot
    // be addressed.
    if (count > qint64(UINT32_MAX)) {
        error = BetCountLimitText(count);
        return false;
    }
    m_length = reader.RecordLength();
    // The block is count × length bytes; for example, 2,000,000 records of 20 bytes take
    // 40,000,000 bytes.
    m_records.resize(qsizetype(count * m_length));
    // A short read counts as failure and empties the list again.
    if (reader.ReadRecords(m_records.data(), count) != count) {
        error = reader.LastError();
        Clear();
        return false;
    }
    // The identity order puts entry i at record i, in file order.
    m_order.resize(size_t(count));
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = uint32_t(i);
    m_checked.assign(size_t(count), 0);
    return true;
}

QString TRemovedBetList::Text(qsizetype i) const
{
    const char *record = Record(i);
    return BetRecordText(record, TrimmedLength(record, m_length));
}

void TRemovedBetList::SetChecked(qsizetype i, bool on)
{
    uint8_t &c = m_checked[size_t(i)];
    // A call that changes nothing returns early, so setting a check twice cannot count it twice.
    if (bool(c) == on)
        return;
    c = on ? 1 : 0;
    m_checkedCount += on ? 1 : -1;
}

void TRemovedBetList::ClearChecks()
{
    std::fill(m_checked.begin(), m_checked.end(), 0);
    m_checkedCount = 0;
}

qsizetype TRemovedBetList::CheckMatching(const QString &pattern)
{
    qsizetype added = 0;
    for (qsizetype i = 0; i < Count(); ++i) {
        // Entries already checked are skipped, so the result counts only new checks. A miss count
        // of 0 means the pattern matched.
        if (m_checked[size_t(i)] || TVqmResult::MissCount(pattern, Text(i)) != 0)
            continue;
        SetChecked(i, true);
        ++added;
    }
    return added;
}

void TRemovedBetList::Sort()
{
    // Entries and their checks move together.
    std::vector<uint32_t> pos(m_order.size());
    // The sort runs over positions into m_order, so the same permutation can be applied to both
    // m_order and m_checked. memcmp compares the raw bytes, padding included, and stable_sort
    // keeps equal records in their current order.
    for (size_t i = 0; i < pos.size(); ++i)
        pos[i] = uint32_t(i);
    const char *base = m_records.constData();
    const size_t length = size_t(m_length);
    std::stable_sort(pos.begin(), pos.end(), [&](uint32_t a, uint32_t b) {
        return memcmp(base + size_t(m_order[a]) * length, base + size_t(m_order[b]) * length, length) < 0;
    });
    std::vector<uint32_t> order(pos.size());
    std::vector<uint8_t> checked(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        order[i] = m_order[pos[i]];
        checked[i] = m_checked[pos[i]];
    }
    m_order.swap(order);
    m_checked.swap(checked);
}

void TRemovedBetList::RemoveChecked()
{
    // This is an in-place, order-keeping compaction. Because out never passes i, no unread entry
    // is overwritten, and every survivor was unchecked.
    size_t out = 0;
    for (size_t i = 0; i < m_order.size(); ++i) {
        if (m_checked[i])
            continue;
        m_order[out] = m_order[i];
        m_checked[out] = 0;
        ++out;
    }
    m_order.resize(out);
    m_checked.resize(out);
    m_checkedCount = 0;
}

QByteArray TRemovedBetList::TextLines() const
{
    // Each record whole into a buffer sized once, then the line break over its trailing blanks.
    QByteArray out(Count() * (m_length + 2), Qt::Uninitialized);
    char *line = out.data();
    WithRecordCopy(m_length, [&](const auto &copy) {
        for (qsizetype i = 0; i < Count(); ++i) {
            copy(line, Record(i));
            const int n = TrimmedLength(line, m_length);
            // CR and LF land at positions n and n + 1. These are never beyond m_length + 1, so
            // they stay inside this line's share of the buffer.
            line[n] = '\r';
            line[n + 1] = '\n';
            line += n + 2;
        }
    });
    // The buffer is cut back to the bytes actually written.
    out.truncate(line - out.constData());
    return out;
}

std::vector<qsizetype> TRemovedBetList::CheckedFromLast() const
{
    std::vector<qsizetype> rows;
    rows.reserve(size_t(m_checkedCount));
    // Walking from the last entry gives descending positions.
    for (qsizetype i = Count() - 1; i >= 0; --i)
        if (m_checked[size_t(i)])
            rows.push_back(i);
    return rows;
}

QString RecoveryLengthMismatchText()
{
    return QStringLiteral("被滤除的投注与当前投注结果格式不同，不能回收！");
}

TRecoveryResult PutBackChecked(TRemovedBetList &list, const QString &betFile, int pick,
                               const TBetRecordLengths &lengths)
{
    TRecoveryResult result;
    // A missing bet file stops everything before the list or any file is touched.
    if (!QFileInfo::exists(betFile)) {
        result.NoBetFile = true;
        return result;
    }
    const std::vector<qsizetype> rows = list.CheckedFromLast();
    // With nothing checked, no file is opened and the result stays all zero.
    if (rows.empty())
        return result;
    TBetFileReader reader(65536, false);
    if (!reader.Open(betFile, lengths)) {
        result.Error = reader.LastError();
        return result;
    }
    // Records of another length would corrupt the fixed-length file, so nothing is written.
    if (reader.RecordLength() != list.RecordLength()) {
        result.LengthMismatch = true;
        return result;
    }
    const TBetFileHeader old = reader.Header();
    TBetFileWriter writer(betFile, old.RecordLength);
    writer.SetHeaderTemplate(old);
    if (!writer.Open()) {
        result.Error = writer.LastError();
        return result;
    }
    // The bets there stay as the header counted them.
    TBetBlock block;
    // Existing records are copied with zero counts because their totals are added once from the
    // old header through AddCounts; negative header counts become 0 there.
    while (reader.NextBlock(block))
        writer.AppendRecords(block.raw, block.count, 0, 0);
    // A read error returns before Commit, so the writer's output is never committed.
    if (!reader.LastError().isEmpty()) {
        result.Error = reader.LastError();
        return result;
    }
    reader.Close();
    writer.AddCounts(std::max(old.TotalCount, 0), std::max(old.CompoundCount, 0));
    for (qsizetype row : rows) {
        const char *record = list.Record(row);
        TFastBet bet;
        const bool valid = TFastBet::Decode(record, list.RecordLength(), bet);
        // A valid compound bet longer than pick counts its combinations: 7 numbers with pick 5
        // give C(7,5) = 21. A record that fails to decode, a pick of 0 or less, or a bet no longer
        // than pick counts as 1.
        const qint64 singles = (valid && pick > 0 && bet.len > pick) ? TShareFunc::CombinationCount(bet.len, pick, 0) : 1;
        writer.AppendRecord(record, singles);
        result.Singles += singles;
    }
    if (!writer.Commit()) {
        result.Error = writer.LastError();
        // A failed commit reports no singles and leaves the list unchanged.
        result.Singles = 0;
        return result;
    }
    result.Records = qint64(rows.size());
    // The entries leave the list only once the file holds them.
    list.RemoveChecked();
    return result;
}
