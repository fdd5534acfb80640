#pragma once
// k-of-n combinations of labelled items, in lexicographic order of item indexes, with bankers,
// banker sets with hit ranges, and per-position bounds. Combinations are streamed as they are
// found; nothing is held in memory, so the count can run to millions.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QIODevice;
class TBetFileWriter;

// One banker set of mode 3: numbers as item indexes, and how many of them a combination holds.
struct TDanSet
{
    int Count = 0;
    std::vector<uint8_t> Numbers;
    int MinHits = 0;
    int MaxHits = 0;
};
using TArrDanSet = std::vector<TDanSet>;

class TCombination
{
public:
    enum Mode { AllSubsets = 0, PositionBounds = 1, BankerRange = 2, BankerSets = 3 };

    TCombination(int numberCount, int pickCount, int bankerCount);

    // Line i of Text is the label of item i (line 0 unused). True when there are more than n lines.
    bool SetLabels(const QString &text);
    void SetSuffix(const QString &text);
    // BankerCount two-digit numbers separated by one blank, looked up among the labels.
    bool SetBankers(const QString &text);
    void SetBankerRange(int minHits, int maxHits);
    // "01 02 03:1-1;04 05:0-2": numbers, ":", min "-" max, entries separated by ";". A range that
    // is not made of integers raises EConvertError.
    bool SetBankerSets(const QString &text);
    // Mode 1 bounds of position p (0-based), item indexes 1..n.
    void SetPositionBounds(int position, int minItem, int maxItem);

    // Chooses what the writers enumerate.
    void Generate(int mode);

    // Each combination as its labels joined by one blank, trimmed, followed by the suffix.
    // Return the number written (also kept in GeneratedCount()).
    int64_t WriteToList(QStringList &list);
    // Writes the lines' characters with no terminator (fixed-length records of a bet file).
    // Returns -1 when the device fails.
    int64_t WriteToStream(QIODevice &device);

    // Each combination as one record of the writer's length (padded with blanks), standing for
    // Singles single bets. Returns the number written.
    int64_t WriteToBetFile(TBetFileWriter &writer, int64_t singles = 1);
    // The longest line a combination can give (bytes), the record length of WriteToBetFile.
    int RecordLength() const;
    // How many combinations the writers would give in the current mode, counted without
    // enumerating them (so a plan can be refused before anything is written).
    int64_t CountSelected() const;

    // Calls visit(items, k) for each combination, items being 1-based item indexes in ascending
    // order; stops early when visit returns false. Returns the number visited.
    template <typename Visit>
    int64_t ForEach(Visit &&visit) const;

    int64_t GeneratedCount() const { return m_generated; }
    int NumberCount() const { return m_n; }
    int PickCount() const { return m_k; }
    QString Label(int item) const;

    // C(N - Fixed, K - Fixed); 1 when K - Fixed < 1; 0 when K > N.
    static int64_t CountCombinations(int n, int k, int fixed);

private:
    struct Group {
        uint64_t mask;
        int minHits;
        int maxHits;
    };
    template <typename Visit>
    struct Walker;
    // At least one combination can be formed (and the walk's 64-bit masks hold every item).
    bool CanEnumerate() const { return m_k > 0 && m_k <= m_n && m_n <= 63; }
    int LabelIndex(const QString &label) const;
    std::vector<Group> ActiveGroups() const;
    void AppendLine(QByteArray &out, const uint8_t *items) const;

    int m_n;
    int m_k;
    int m_bankerCount;
    std::vector<uint8_t> m_posMin;
    std::vector<uint8_t> m_posMax;
    std::vector<uint8_t> m_bankers;
    int m_minHits;
    int m_maxHits;
    TArrDanSet m_bankerSets;
    QStringList m_labels;
    std::vector<QByteArray> m_labelBytes;
    QByteArray m_suffix;
    int m_mode = AllSubsets;
    int64_t m_generated = 0;
};

template <typename Visit>
int64_t TCombination::ForEach(Visit &&visit) const
{
    if (!CanEnumerate())
        return 0;
    Walker<Visit> w{*this, ActiveGroups(), {}, {}, visit, 0};
    w.hits.assign(w.groups.size(), 0);
    w.Walk(0, 0);
    return w.visited;
}

// Depth-first walk in lexicographic order; a branch is cut as soon as a group's hit range can no
// longer be met, so banker plans over a large zone visit little more than what they keep.
template <typename Visit>
struct TCombination::Walker
{
    const TCombination &c;
    std::vector<Group> groups;
    std::vector<int> hits;
    uint8_t items[64];
    Visit &visit;
    int64_t visited;

    void Enter(int item, int sign)
    {
        for (size_t g = 0; g < groups.size(); ++g)
            if ((groups[g].mask >> item) & 1u)
                hits[g] += sign;
    }

    bool Viable(int lastItem, int slotsLeft) const
    {
        for (size_t g = 0; g < groups.size(); ++g) {
            if (hits[g] > groups[g].maxHits)
                return false;
            const int above = lastItem >= 63 ? 0 : __builtin_popcountll(groups[g].mask >> (lastItem + 1));
            if (hits[g] + std::min(slotsLeft, above) < groups[g].minHits)
                return false;
        }
        return true;
    }

    // False when the visitor asked to stop.
    bool Walk(int p, int prev)
    {
        const bool bounded = c.m_mode == PositionBounds;
        int lo = prev + 1;
        int hi = c.m_n - (c.m_k - 1 - p);
        if (bounded) {
            lo = std::max<int>(lo, c.m_posMin[p]);
            hi = std::min<int>(hi, c.m_posMax[p]);
        }
        for (int item = lo; item <= hi; ++item) {
            items[p] = static_cast<uint8_t>(item);
            Enter(item, +1);
            bool go = true;
            if (Viable(item, c.m_k - 1 - p)) {
                if (p == c.m_k - 1) {
                    ++visited;
                    go = visit(static_cast<const uint8_t *>(items), c.m_k);
                } else {
                    go = Walk(p + 1, item);
                }
            }
            Enter(item, -1);
            if (!go)
                return false;
        }
        return true;
    }
};
