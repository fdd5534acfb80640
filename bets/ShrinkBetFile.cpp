#include "ShrinkBetFile.h"

#include "BetFile.h"
#include "BetTextFile.h"
#include "CPBaseFunc.h"
#include "ChipResult.h"
#include "FileIO.h"
#include "LotteryRecords.h"
#include "Progress.h"
#include "SingleBetReader.h"
#include "VqmResult.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>

namespace {

std::vector<int> KeptIndexes(const std::vector<uint8_t> &removed)
{
    std::vector<int> kept;
    for (size_t i = 0; i < removed.size(); ++i)
        if (!removed[i])
            kept.push_back(static_cast<int>(i));
    return kept;
}

// The bets as sets when every one is K two-digit numbers (1..63) in strictly ascending order: then
// MissCount(P, B) is K − |P ∩ B|, as the merge walk of two ascending texts counts it.
bool ToMasks(const QStringList &bets, std::vector<uint64_t> &masks, int &k)
{
    k = TVqmResult::CodeCount(bets.first());
    if (k <= 0)
        return false;
    masks.resize(bets.size());
    for (qsizetype b = 0; b < bets.size(); ++b) {
        const QString &text = bets[b];
        if (TVqmResult::CodeCount(text) != k)
            return false;
        uint64_t mask = 0;
        int previous = 0;
        for (int i = 0; i < k; ++i) {
            const QChar hi = text[3 * i];
            const QChar lo = text[3 * i + 1];
            if (!hi.isDigit() || !lo.isDigit() || hi.unicode() > '9' || lo.unicode() > '9')
                return false;
            const int n = (hi.unicode() - '0') * 10 + (lo.unicode() - '0');
            if (n <= previous || n > 63)
                return false;
            mask |= uint64_t(1) << n;
            previous = n;
        }
        masks[b] = mask;
    }
    return true;
}

int64_t Binomial(int n, int r)
{
    if (r < 0 || r > n)
        return 0;
    int64_t c = 1;
    for (int i = 1; i <= r; ++i)
        c = c * (n - r + i) / i;
    return c;
}

// The single bits of a mask, lowest first, in place: no allocation for each pivot of a shrink.
struct TMaskBits
{
    uint64_t bit[64];
    int count = 0;

    explicit TMaskBits(uint64_t mask)
    {
        for (; mask; mask &= mask - 1)
            bit[count++] = mask & -mask;
    }
};

// Calls f(xor of the chosen bits) for every Size-subset of Bits.
template <class F>
void ForEachSubset(const TMaskBits &bits, int size, F f)
{
    const int m = bits.count;
    if (size > m)
        return;
    int at[64];
    for (int i = 0; i < size; ++i)
        at[i] = i;
    while (true) {
        uint64_t x = 0;
        for (int i = 0; i < size; ++i)
            x |= bits.bit[at[i]];
        f(x);
        int i = size - 1;
        while (i >= 0 && at[i] == m - size + i)
            --i;
        if (i < 0)
            return;
        ++at[i];
        for (int j = i + 1; j < size; ++j)
            at[j] = at[j - 1] + 1;
    }
}

// The bets by set, each set's bets chained from the last of them. A set is found by its rank among
// the K-subsets of the numbers the file uses when there are few enough of those to address them
// directly (a whole or lightly thinned expansion), else through an open hash. The rank is the
// lexicographic one, so in a whole expansion in its own order each bet's rank is its index and no
// table is needed. Each set is handed
// out once: the thinning drops every bet of a set it asks for, so a second ask finds nothing to do
// and costs one bit.
class TMaskIndex
{
public:
    TMaskIndex(const std::vector<uint64_t> &masks, int k, uint64_t universe)
        : m_universe(universe)
    {
        const int n = static_cast<int>(masks.size());
        const int used = std::popcount(universe);
        const int64_t subsets = TShareFunc::CombinationCount(used, k, 0);
        m_direct = subsets >= 0 && subsets <= 4 * int64_t(n) + 64;
        if (m_direct) {
            m_k = k;
            m_lastRank = subsets - 1;
            // Numbers counted from the largest used one down.
            for (int number = 0, position = used - 1; number < 64; ++number)
                m_position[number] = ((universe >> number) & 1u) ? position-- : 0;
            for (int p = 0; p < 64; ++p)
                for (int i = 0; i <= k && i < kMaxPick; ++i)
                    m_binomial[p][i] = TShareFunc::CombinationCount(p, i, 0);
            m_waiting.assign(size_t(subsets + 63) / 64, 0);
            m_identity = true;
        } else {
            size_t capacity = 16;
            while (capacity < 2 * size_t(n))
                capacity *= 2;
            m_slots.assign(capacity, Slot{});
            m_bitsMask = capacity - 1;
        }
        for (int j = 0; j < n; ++j) {
            if (m_identity) {
                const int64_t rank = Rank(masks[j]);
                if (rank == j) {
                    m_waiting[size_t(rank >> 6)] |= uint64_t(1) << (rank & 63);
                    continue;
                }
                // Out of expansion order: from here on ranks go through the table.
                m_identity = false;
                m_first.assign(size_t(subsets), -1);
                std::iota(m_first.begin(), m_first.begin() + j, 0);
            }
            int32_t &first = Head(masks[j]);
            if (first >= 0) {
                if (m_next.empty())
                    m_next.assign(size_t(n), -1);
                m_next[j] = first;
            }
            first = j;
        }
    }

    // Calls f(index) for each bet whose set is Mask (a K-subset of the numbers the file uses), the
    // first time the set is asked for; later asks call nothing.
    template <class F>
    void TakeSet(uint64_t mask, F f)
    {
        Q_ASSERT((mask & ~m_universe) == 0);
        int j = -1;
        if (m_direct) {
            const int64_t rank = Rank(mask);
            uint64_t &word = m_waiting[size_t(rank >> 6)];
            const uint64_t bit = uint64_t(1) << (rank & 63);
            if (!(word & bit))
                return;
            word &= ~bit;
            j = m_identity ? int(rank) : m_first[size_t(rank)];
        } else {
            size_t s = Hash(mask);
            while (m_slots[s].first >= 0 && m_slots[s].mask != mask)
                s = (s + 1) & m_bitsMask;
            if (m_slots[s].first < 0 || m_slots[s].taken)
                return;
            m_slots[s].taken = true;
            j = m_slots[s].first;
        }
        for (; j >= 0; j = m_next.empty() ? -1 : m_next[j])
            f(j);
    }

private:
    static constexpr int kMaxPick = 64;
    struct Slot {
        uint64_t mask = 0;
        int32_t first = -1; // −1: empty slot
        bool taken = false;
    };

    // The rank of a K-subset of the numbers used among all of them in lexicographic order: the
    // last rank less the colexicographic rank of the subset counted from the largest number down.
    int64_t Rank(uint64_t mask) const
    {
        int64_t rank = 0;
        int i = m_k;
        for (uint64_t m = mask; m; m &= m - 1, --i)
            rank += m_binomial[m_position[std::countr_zero(m)]][i];
        return m_lastRank - rank;
    }
    size_t Hash(uint64_t x) const { return size_t((x * 0x9E3779B97F4A7C15ull) >> 20) & m_bitsMask; }
    // The chain head of a set of the file, which is then waiting to be taken.
    int32_t &Head(uint64_t mask)
    {
        if (m_direct) {
            const int64_t rank = Rank(mask);
            m_waiting[size_t(rank >> 6)] |= uint64_t(1) << (rank & 63);
            return m_first[size_t(rank)];
        }
        size_t s = Hash(mask);
        while (m_slots[s].first >= 0 && m_slots[s].mask != mask)
            s = (s + 1) & m_bitsMask;
        m_slots[s].mask = mask;
        return m_slots[s].first;
    }

    uint64_t m_universe;
    bool m_direct = false;
    bool m_identity = false; // direct, and bet j has rank j
    int m_k = 0;
    int64_t m_lastRank = 0;
    std::array<uint8_t, 64> m_position{};
    int64_t m_binomial[64][kMaxPick]{};
    std::vector<int32_t> m_first;
    std::vector<uint64_t> m_waiting; // by rank: the set has bets not yet handed out
    std::vector<Slot> m_slots;
    size_t m_bitsMask = 0;
    std::vector<int32_t> m_next; // the bet before in the same set; empty while no set has two
};

// The bets still in play (neither removed nor pivot), walked from the last one backwards: slot
// i + 1 stands for bet i and leads to the nearest slot at or below it still in play; slot 0 ends.
class TFreeList
{
public:
    explicit TFreeList(int n)
        : m_up(n + 1)
    {
        for (int s = 0; s <= n; ++s)
            m_up[s] = s;
    }
    // The last bet at or below I still in play, or −1.
    int AtOrBelow(int i)
    {
        int s = i + 1;
        while (m_up[s] != s) {
            m_up[s] = m_up[m_up[s]];
            s = m_up[s];
        }
        return s - 1;
    }
    void Take(int i) { m_up[i + 1] = i; }

private:
    std::vector<int> m_up;
};

std::optional<std::vector<int>> ShrinkMasks(const std::vector<uint64_t> &masks, int k, int level,
                                            const TShrinkCheckpoint &checkpoint)
{
    enum : uint8_t { Free = 0, Removed = 1, Pivot = 2 };
    const int n = static_cast<int>(masks.size());
    std::vector<uint8_t> state(n, Free);
    TFreeList freeList(n);
    int64_t freeCount = n;
    const auto take = [&](int j, uint8_t to) {
        state[j] = to;
        freeList.Take(j);
        --freeCount;
    };

    uint64_t universe = 0;
    for (uint64_t m : masks)
        universe |= m;
    const int outsideCount = std::popcount(universe) - k;
    const int reach = std::min({level, k, outsideCount});
    int64_t ballSize = 0;
    for (int i = 0; i <= reach; ++i)
        ballSize += Binomial(k, i) * Binomial(outsideCount, i);
    TMaskIndex index(masks, k, universe);

    // Removes every bet in play within Level misses of P: by looking up the sets near P, or, when
    // fewer bets are left than sets to look up, by walking the bets left.
    const auto removeNear = [&](uint64_t p) {
        if (ballSize <= freeCount) {
            const TMaskBits inside(p);
            const TMaskBits outside(universe & ~p);
            for (int i = 0; i <= reach; ++i)
                ForEachSubset(inside, i, [&](uint64_t out) {
                    ForEachSubset(outside, i, [&](uint64_t in) {
                        index.TakeSet(p ^ out ^ in, [&](int j) {
                            if (state[j] == Free)
                                take(j, Removed);
                        });
                    });
                });
            return;
        }
        for (int j = freeList.AtOrBelow(n - 1); j >= 0; j = freeList.AtOrBelow(j - 1))
            if (k - std::popcount(p & masks[j]) <= level)
                take(j, Removed);
    };

    int pivot = 0;
    int cleared = -1; // the last pivot whose near bets are gone
    int t = k;
    for (int pass = 1;; ++pass) {
        if (checkpoint && !checkpoint(pass, n - freeCount))
            return std::nullopt;
        const uint64_t p = masks[pivot];
        if (state[pivot] != Pivot)
            take(pivot, Pivot);
        if (cleared != pivot) {
            removeNear(p);
            cleared = pivot;
        }
        // The next pivot: the last bet in play that misses more than t numbers of P. Bets near P
        // are gone already and could not qualify anyway, since t ≥ Level here.
        int next = -1;
        const int below = k - t; // misses > t  ⇔  common < k − t
        if (below > 0)
            for (int j = freeList.AtOrBelow(n - 1); j >= 0; j = freeList.AtOrBelow(j - 1))
                if (std::popcount(p & masks[j]) < below) {
                    next = j;
                    break;
                }
        if (next < 0)
            --t;
        else
            pivot = next;
        if (t < level)
            break;
    }
    std::vector<int> kept;
    for (int i = 0; i < n; ++i)
        if (state[i] != Removed)
            kept.push_back(i);
    return kept;
}

// The single bets of a binary bet file (a compound record's each on its own) as sets, when every
// one is a bet of numbers 1..60 in rising order, all of the first one's size (then K is that size):
// on the terms of ToMasks for their texts. False otherwise. Raises FileIO::EFileError when the file
// cannot be read or its header does not describe it with records of Lengths.
bool ReadMasks(const QString &fileName, const TBetRecordLengths &lengths, std::vector<uint64_t> &masks, int &k)
{
    TSingleBetReader reader;
    if (!reader.Open(fileName, lengths))
        throw FileIO::EFileError(reader.LastError());
    masks.clear();
    masks.reserve(size_t(std::max(reader.Header().TotalCount, 0)));
    k = 0;
    bool plain = true;
    const bool read = reader.ForEach([&](const TSingleBet &bet) {
        if (masks.empty())
            k = bet.bet->len;
        plain = bet.valid && bet.bet->ascending && bet.bet->len == k && k > 0;
        if (plain)
            masks.push_back(bet.bet->bits);
        return plain;
    });
    if (!read)
        throw FileIO::EFileError(reader.LastError());
    return plain;
}

// The texts of the single bets at Indexes (ascending) of the bet file, in its order.
QStringList SingleBetTexts(const QString &fileName, const TBetRecordLengths &lengths, const std::vector<int> &indexes)
{
    TSingleBetReader reader;
    if (!reader.Open(fileName, lengths))
        throw FileIO::EFileError(reader.LastError());
    QStringList texts;
    texts.reserve(qsizetype(indexes.size()));
    qint64 index = 0;
    size_t next = 0;
    const bool read = reader.ForEach([&](const TSingleBet &bet) {
        if (next < indexes.size() && index == indexes[next]) {
            texts << bet.Text();
            ++next;
        }
        ++index;
        return next < indexes.size();
    });
    if (!read)
        throw FileIO::EFileError(reader.LastError());
    return texts;
}

} // namespace

std::optional<std::vector<int>> ShrinkKeepLiteral(const QStringList &bets, int level,
                                                  const TShrinkCheckpoint &checkpoint)
{
    const qsizetype n = bets.size();
    if (n < 1)
        return std::vector<int>();
    std::vector<uint8_t> removed(n, 0);
    std::vector<uint8_t> pivot(n, 0);
    int64_t settled = 0; // bets removed or made pivots
    qsizetype next = 0;
    int t = TVqmResult::CodeCount(bets.first());
    for (int pass = 1;; ++pass) {
        if (checkpoint && !checkpoint(pass, settled))
            return std::nullopt;
        const QString &p = bets[next];
        settled += !pivot[next];
        pivot[next] = 1;
        bool stable = true;
        for (qsizetype j = 0; j < n; ++j) {
            if (removed[j] || pivot[j])
                continue;
            const int c = TVqmResult::MissCount(p, bets[j]);
            if (c <= level) {
                removed[j] = 1;
                ++settled;
            } else if (c > t) {
                next = j;
                stable = false;
            }
        }
        if (stable)
            --t;
        if (t < level)
            break;
    }
    return KeptIndexes(removed);
}

std::optional<std::vector<int>> ShrinkKeep(const QStringList &bets, int level, const TShrinkCheckpoint &checkpoint)
{
    if (bets.isEmpty())
        return std::vector<int>();
    std::vector<uint64_t> masks;
    int k = 0;
    if (!ToMasks(bets, masks, k))
        return ShrinkKeepLiteral(bets, level, checkpoint);
    return ShrinkMasks(masks, k, level, checkpoint);
}

int ShrinkBetFile(const QString &fileName, int level, const TLotteryInfo &lottery, IProgress *progress)
{
    if (!QFileInfo::exists(fileName))
        throw FileIO::EFileError(QStringLiteral("无法打开投注文件 %1：文件不存在").arg(fileName));
    // A bet file of plain bets is read straight into sets; anything else goes through its texts.
    std::vector<uint64_t> masks;
    int k = 0;
    QStringList bets;
    const TBetRecordLengths lengths = TBetRecordLengths::Of(lottery);
    const bool binary = !TChipResult::IsTextFileName(fileName);
    const bool plain = binary && ReadMasks(fileName, lengths, masks, k);
    if (!plain) {
        std::vector<uint64_t>().swap(masks);
        if (binary)
            bets = ReadSingleBetTexts({fileName, lengths});
        else
            TVqmResult::LoadResultList(fileName, bets, false, lottery);
    }
    const qsizetype count = plain ? qsizetype(masks.size()) : bets.size();
    if (count == 0)
        return -1;

    THeadlessProgress headless;
    IProgress &report = progress ? *progress : headless;
    report.SetInfo(QStringLiteral("正在处理投注结果，请稍等 ..."));
    // The bar follows the bets decided (dropped, or kept as a pivot) out of all of them.
    report.SetMax(static_cast<int>(count));
    report.SetPosition(0);
    report.ClearCancel();
    const TShrinkCheckpoint checkpoint = [&](int, int64_t settled) {
        report.SetPosition(static_cast<int>(settled));
        if (!report.Cancelled())
            return true;
        report.ClearCancel();
        return false;
    };
    const std::optional<std::vector<int>> kept =
        plain ? ShrinkMasks(masks, k, level, checkpoint) : ShrinkKeep(bets, level, checkpoint);
    if (!kept)
        return -1;
    report.SetPosition(report.GetMax());

    QStringList keptBets;
    if (plain) {
        std::vector<uint64_t>().swap(masks);
        keptBets = SingleBetTexts(fileName, lengths, *kept);
    } else {
        keptBets.reserve(static_cast<qsizetype>(kept->size()));
        for (int i : *kept)
            keptBets << bets[i];
    }
    QString error;
    if (!WriteBetTexts(fileName, keptBets, lottery, &error))
        throw FileIO::EFileError(error);
    return static_cast<int>(keptBets.size());
}
