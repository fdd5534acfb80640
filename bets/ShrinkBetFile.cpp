#include "ShrinkBetFile.h"

#include "BetExpand.h"
#include "BetFile.h"
#include "FileIO.h"
#include "Progress.h"
#include "VqmResult.h"
#include "unt_LotteryVar.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstdint>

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

// Calls f(xor of the chosen bits) for every Size-subset of Bits.
template <class F>
void ForEachSubset(const std::vector<uint64_t> &bits, int size, F f)
{
    const int m = static_cast<int>(bits.size());
    if (size > m)
        return;
    std::vector<int> at(size);
    for (int i = 0; i < size; ++i)
        at[i] = i;
    while (true) {
        uint64_t x = 0;
        for (int i = 0; i < size; ++i)
            x |= bits[at[i]];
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

std::vector<uint64_t> BitsOf(uint64_t mask)
{
    std::vector<uint64_t> bits;
    for (; mask; mask &= mask - 1)
        bits.push_back(mask & -mask);
    return bits;
}

// The bets by set: the indexes of equal sets lie together in Order, found through an open hash.
class TMaskIndex
{
public:
    explicit TMaskIndex(const std::vector<uint64_t> &masks)
    {
        const int n = static_cast<int>(masks.size());
        m_order.resize(n);
        for (int i = 0; i < n; ++i)
            m_order[i] = i;
        std::sort(m_order.begin(), m_order.end(),
                  [&](int a, int b) { return masks[a] != masks[b] ? masks[a] < masks[b] : a < b; });
        size_t capacity = 16;
        while (capacity < 2 * size_t(n))
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_bitsMask = capacity - 1;
        for (int at = 0; at < n;) {
            int end = at + 1;
            while (end < n && masks[m_order[end]] == masks[m_order[at]])
                ++end;
            size_t s = Hash(masks[m_order[at]]);
            while (m_slots[s].end != 0)
                s = (s + 1) & m_bitsMask;
            m_slots[s] = Slot{masks[m_order[at]], at, end};
            at = end;
        }
    }

    // Calls f(index) for each bet whose set is Mask.
    template <class F>
    void ForEach(uint64_t mask, F f) const
    {
        for (size_t s = Hash(mask); m_slots[s].end != 0; s = (s + 1) & m_bitsMask)
            if (m_slots[s].mask == mask) {
                for (int at = m_slots[s].begin; at < m_slots[s].end; ++at)
                    f(m_order[at]);
                return;
            }
    }

private:
    struct Slot {
        uint64_t mask = 0;
        int begin = 0;
        int end = 0; // 0: empty slot
    };
    size_t Hash(uint64_t x) const { return size_t((x * 0x9E3779B97F4A7C15ull) >> 20) & m_bitsMask; }

    std::vector<int> m_order;
    std::vector<Slot> m_slots;
    size_t m_bitsMask = 0;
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
    const TMaskIndex index(masks);

    // Removes every bet in play within Level misses of P: by looking up the sets near P, or, when
    // fewer bets are left than sets to look up, by walking the bets left.
    const auto removeNear = [&](uint64_t p) {
        if (ballSize <= freeCount) {
            const std::vector<uint64_t> inside = BitsOf(p);
            const std::vector<uint64_t> outside = BitsOf(universe & ~p);
            for (int i = 0; i <= reach; ++i)
                ForEachSubset(inside, i, [&](uint64_t out) {
                    ForEachSubset(outside, i, [&](uint64_t in) {
                        index.ForEach(p ^ out ^ in, [&](int j) {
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
        if (pass % 200 == 1 && checkpoint && !checkpoint(pass))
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
    std::vector<uint8_t> removed(n);
    for (int i = 0; i < n; ++i)
        removed[i] = state[i] == Removed;
    return KeptIndexes(removed);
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
    qsizetype next = 0;
    int t = TVqmResult::CodeCount(bets.first());
    for (int pass = 1;; ++pass) {
        if (pass % 200 == 1 && checkpoint && !checkpoint(pass))
            return std::nullopt;
        const QString &p = bets[next];
        pivot[next] = 1;
        bool stable = true;
        for (qsizetype j = 0; j < n; ++j) {
            if (removed[j] || pivot[j])
                continue;
            const int c = TVqmResult::MissCount(p, bets[j]);
            if (c <= level) {
                removed[j] = 1;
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

int ShrinkBetFile(const QString &fileName, int level, IProgress *progress)
{
    if (!QFileInfo::exists(fileName))
        throw FileIO::EFileError(QStringLiteral("无法打开投注文件 %1：文件不存在").arg(fileName));
    QStringList bets;
    TVqmResult::LoadResultList(fileName, bets, false);
    if (bets.isEmpty())
        return -1;

    THeadlessProgress headless;
    IProgress &report = progress ? *progress : headless;
    report.SetInfo(QStringLiteral("正在处理投注结果，请稍等 ..."));
    report.SetMax(qRound(bets.size() / 3.0));
    report.SetPosition(0);
    ProgressCancelled = false;
    const std::optional<std::vector<int>> kept = ShrinkKeep(bets, level, [&](int pass) {
        report.SetPosition(pass);
        if (!ProgressCancelled)
            return true;
        ProgressCancelled = false;
        return false;
    });
    if (!kept)
        return -1;

    QStringList keptBets;
    keptBets.reserve(static_cast<qsizetype>(kept->size()));
    for (int i : *kept)
        keptBets << bets[i];
    QString error;
    if (!WriteBetTexts(fileName, keptBets, CurLottery.CodeCountA, &error))
        throw FileIO::EFileError(error);
    return static_cast<int>(keptBets.size());
}
