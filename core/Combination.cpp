/*
 * Enumerates the k-item combinations of items 1..n, each a line of item labels plus a suffix, and
 * writes them to a string list, a device or a bet file; it can also just count them. Labels,
 * bankers, banker sets and position bounds are set first. Generate then records the selection
 * mode, which ActiveGroups and CountSelected read. Each label is kept both as text and as GBK
 * bytes, and lines are built from the bytes. Each writer stores the number of combinations it
 * wrote in m_generated.
 */
#include "Combination.h"

#include "BetFile.h"
#include "StrConv.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

#include <QIODevice>

#include <array>
#include <map>
#include <string>

// Each position starts bounded by 1..n (n clamped to 255). The banker hit range starts at exactly
// the banker count, so every banker must be hit until SetBankerRange changes it.
TCombination::TCombination(int numberCount, int pickCount, int bankerCount)
    : m_n(numberCount)
    , m_k(pickCount)
    , m_bankerCount(bankerCount)
    , m_posMin(std::max(pickCount, 0), 1)
    , m_posMax(std::max(pickCount, 0), static_cast<uint8_t>(std::clamp(numberCount, 0, 255)))
    , m_minHits(bankerCount)
    , m_maxHits(bankerCount)
{
}

bool TCombination::SetLabels(const QString &text)
{
    m_labels = TextCodec::SplitLines(text);
    // A text ending in a line break has no label after it.
    m_labelBytes.clear();
    for (const QString &l : m_labels)
        m_labelBytes.push_back(TextCodec::EncodeGbk(l));
    // Label 0 is never matched or used for an item, so labels cover items 1..n only when there are
    // more than n of them.
    return m_labels.size() > m_n;
}

void TCombination::SetSuffix(const QString &text)
{
    m_suffix = TextCodec::EncodeGbk(text);
}

QString TCombination::Label(int item) const
{
    return item >= 0 && item < m_labels.size() ? m_labels.at(item) : QString();
}

int TCombination::LabelIndex(const QString &label) const
{
    // The search starts at 1, passing over label 0; the first equal label wins.
    for (qsizetype i = 1; i < m_labels.size(); ++i)
        if (m_labels.at(i) == label)
            return static_cast<int>(i);
    return -1;
}

bool TCombination::SetBankers(const QString &text)
{
    m_bankers.clear();
    for (int i = 0; i < m_bankerCount; ++i) {
        const int index = LabelIndex(text.mid(3 * i, 2));
        // Indexes are kept to 1..63 so that each fits a bit of a 64-bit group mask. On a failure,
        // the bankers read so far stay.
        if (index < 1 || index > 63)
            return false;
        m_bankers.push_back(static_cast<uint8_t>(index));
    }
    return true;
}

void TCombination::SetBankerRange(int minHits, int maxHits)
{
    m_minHits = minHits;
    m_maxHits = maxHits;
}

bool TCombination::SetBankerSets(const QString &text)
{
    m_bankerSets.clear();
    bool result = false;
    // Entries take the form "numbers:min-max", so "01 05 12:1-2" gives three numbers hit one to
    // two times. An entry without a colon still adds a set with no numbers, and the result is true
    // only when some entry had a colon.
    for (const QString &entry : text.split(u';')) {
        TDanSet set;
        const qsizetype colon = entry.indexOf(u':');
        if (colon >= 0) {
            const QString numbers = entry.left(colon);
            const QString range = entry.mid(colon + 1);
            const qsizetype dash = range.indexOf(u'-');
            set.Count = static_cast<int>((numbers.size() + 1) / 3);
            set.MinHits = StrToInt(range.left(dash < 0 ? range.size() : dash).trimmed());
            // Only the two characters after the dash are read as the maximum.
            set.MaxHits = StrToInt(dash < 0 ? QString() : range.mid(dash + 1, 2).trimmed());
            for (int i = 0; i < set.Count; ++i) {
                const int index = LabelIndex(numbers.mid(3 * i, 2));
                if (index < 1 || index > 63)
                    return false;
                set.Numbers.push_back(static_cast<uint8_t>(index));
            }
            result = true;
        }
        m_bankerSets.push_back(std::move(set));
    }
    return result;
}

void TCombination::SetPositionBounds(int position, int minItem, int maxItem)
{
    // Positions outside 0..k−1 are ignored. A minimum is raised to at least 1, and both bounds are
    // cut to 255 so they fit a byte.
    if (position < 0 || position >= m_k)
        return;
    m_posMin[position] = static_cast<uint8_t>(std::clamp(minItem, 1, 255));
    m_posMax[position] = static_cast<uint8_t>(std::clamp(maxItem, 0, 255));
}

void TCombination::Generate(int mode)
{
    // Only the mode is stored here; the writers and CountSelected read it when they enumerate.
    m_mode = mode;
    m_generated = 0;
}

std::vector<TCombination::Group> TCombination::ActiveGroups() const
{
    std::vector<Group> groups;
    auto maskOf = [](const std::vector<uint8_t> &items) {
        uint64_t m = 0;
        for (uint8_t i : items)
            m |= uint64_t(1) << i;
        return m;
    };
    // Any mode other than BankerRange or BankerSets yields no groups.
    if (m_mode == BankerRange && m_bankerCount > 0)
        groups.push_back({maskOf(m_bankers), m_minHits, m_maxHits});
    if (m_mode == BankerSets)
        for (const TDanSet &s : m_bankerSets)
            groups.push_back({maskOf(s.Numbers), s.MinHits, s.MaxHits});
    return groups;
}

void TCombination::AppendLine(QByteArray &out, const uint8_t *items) const
{
    const qsizetype start = out.size();
    // An item without a label still adds its separator. The trimming below touches only this
    // line's part, because Out may already hold earlier lines.
    for (int i = 0; i < m_k; ++i) {
        if (i > 0)
            out += ' ';
        if (items[i] < m_labelBytes.size())
            out += m_labelBytes[items[i]];
    }
    // Labels are trimmed as a whole line.
    qsizetype b = start;
    while (b < out.size() && out.at(b) == ' ')
        ++b;
    if (b > start)
        out.remove(start, b - start);
    while (out.size() > start && out.back() == ' ')
        out.chop(1);
    out += m_suffix;
}

int64_t TCombination::WriteToList(QStringList &list)
{
    QByteArray line;
    m_generated = ForEach([&](const uint8_t *items, int) {
        line.clear();
        AppendLine(line, items);
        list << TextCodec::DecodeGbk(line);
        return true;
    });
    return m_generated;
}

int64_t TCombination::WriteToStream(QIODevice &device)
{
    constexpr qsizetype kBlock = 1 << 20;
    QByteArray buffer;
    buffer.reserve(kBlock + 256);
    bool failed = false;
    m_generated = ForEach([&](const uint8_t *items, int) {
        AppendLine(buffer, items);
        if (buffer.size() >= kBlock) {
            // After a short write the callback returns false, which stops the enumeration, and the
            // method returns −1.
            failed = device.write(buffer) != buffer.size();
            buffer.clear();
        }
        return !failed;
    });
    if (!failed && !buffer.isEmpty())
        failed = device.write(buffer) != buffer.size();
    return failed ? -1 : m_generated;
}

int TCombination::RecordLength() const
{
    // The longest possible line is k − 1 separators plus the k longest labels of items 1..n plus
    // the suffix. For example, two-byte labels with k = 6 give 17 bytes before the suffix.
    std::vector<int> lengths;
    for (int i = 1; i <= m_n && i < int(m_labelBytes.size()); ++i)
        lengths.push_back(int(m_labelBytes[i].size()));
    std::sort(lengths.begin(), lengths.end(), std::greater<int>());
    int length = std::max(m_k - 1, 0);
    for (int i = 0; i < m_k && i < int(lengths.size()); ++i)
        length += lengths[i];
    return length + int(m_suffix.size());
}

int64_t TCombination::WriteToBetFile(TBetFileWriter &writer, int64_t singles)
{
    m_generated = 0;
    // Fewer items than a combination takes: no record, and the record length (which counts only
    // the labels there are) is shorter than a combination's line would be.
    if (!CanEnumerate())
        return 0;
    const int length = RecordLength();
    // Labels of two characters without blanks (the numbers of a bet) go straight into the
    // record; any other label takes the general line rule.
    bool plain = length == 3 * m_k - 1 + m_suffix.size();
    for (int i = 1; i <= m_n; ++i)
        plain = plain && i < int(m_labelBytes.size()) && m_labelBytes[i].size() == 2 &&
                m_labelBytes[i].at(0) != ' ' && m_labelBytes[i].at(1) != ' ';
    QByteArray record(length, ' ');
    char *out = record.data();
    if (!plain) {
        QByteArray line;
        m_generated = ForEach([&](const uint8_t *items, int) {
            line.clear();
            AppendLine(line, items);
            memcpy(out, line.constData(), line.size());
            // Lines shorter than the record are padded with blanks, so every record has the same
            // length.
            memset(out + line.size(), ' ', length - line.size());
            writer.AppendRecord(out, singles);
            return true;
        });
        return m_generated;
    }
    // The suffix and the blanks at 3i + 2 are written once; each record afterwards overwrites only
    // the pair places 3i and 3i + 1.
    memcpy(out + 3 * m_k - 1, m_suffix.constData(), m_suffix.size());
    // The two characters of each label at hand, so a record is k two-byte moves and one copy.
    std::array<std::array<char, 2>, 64> pairs{};
    for (int i = 1; i <= m_n; ++i)
        memcpy(pairs[size_t(i)].data(), m_labelBytes[size_t(i)].constData(), 2);
    m_generated = WithRecordCopy(length, [&](const auto &copy) {
        return ForEach([&](const uint8_t *items, int k) {
            for (int i = 0; i < k; ++i)
                memcpy(out + 3 * i, pairs[items[i]].data(), 2);
            writer.AppendRecord(copy, out, singles);
            return true;
        });
    });
    return m_generated;
}

int64_t TCombination::CountSelected() const
{
    if (!CanEnumerate())
        return 0;
    const std::vector<Group> groups = ActiveGroups();
    // With no groups and no position bounds every combination counts, so the binomial count is
    // enough.
    if (groups.empty() && m_mode != PositionBounds)
        return CountCombinations(m_n, m_k, 0);
    // Items in order, each taken or passed over; a state is the number taken and the hits of
    // every group (a state over a group's maximum is dropped at once).
    using State = std::string; // byte 0: taken; byte 1 + g: hits of group g
    std::map<State, int64_t> states{{State(groups.size() + 1, '\0'), 1}};
    for (int item = 1; item <= m_n; ++item) {
        // Next starts as a copy of every state, which covers passing over this item; the loop then
        // adds the ways that take it.
        std::map<State, int64_t> next = states;
        for (const auto &[state, ways] : states) {
            const int p = static_cast<uint8_t>(state[0]);
            if (p >= m_k)
                continue;
            // Items are taken in ascending order, so the item taken now becomes position p and
            // must lie within that position's bounds.
            if (m_mode == PositionBounds && (item < m_posMin[p] || item > m_posMax[p]))
                continue;
            State taken = state;
            taken[0] = static_cast<char>(p + 1);
            bool over = false;
            for (size_t g = 0; g < groups.size(); ++g)
                if ((groups[g].mask >> item) & 1u) {
                    const int hits = static_cast<uint8_t>(taken[g + 1]) + 1;
                    taken[g + 1] = static_cast<char>(hits);
                    over = over || hits > groups[g].maxHits;
                }
            if (!over)
                next[taken] += ways;
        }
        states = std::move(next);
    }
    int64_t count = 0;
    for (const auto &[state, ways] : states) {
        // Only states with exactly k items taken and every group's hits within its range count.
        // Example: n = 4, k = 2 and one group {1, 2} hit exactly once give 1 or 2 with 3 or 4,
        // which is 4 combinations.
        bool ok = static_cast<uint8_t>(state[0]) == m_k;
        for (size_t g = 0; ok && g < groups.size(); ++g) {
            const int hits = static_cast<uint8_t>(state[g + 1]);
            ok = hits >= groups[g].minHits && hits <= groups[g].maxHits;
        }
        if (ok)
            count += ways;
    }
    return count;
}

int64_t TCombination::CountCombinations(int n, int k, int fixed)
{
    // When k is above n there are no combinations, and the shared routine is not called.
    if (k > n)
        return 0;
    return TShareFunc::CombinationCount(n, k, fixed);
}
