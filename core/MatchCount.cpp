#include "MatchCount.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

namespace {

constexpr int kMaxNumber = 63;
// A table of C(numbers, k) counters stays dense up to 16 M entries (64 MB); beyond that (seven of
// sixty numbers would need 1.5 GB) the subsets present are kept in a hash map.
constexpr qint64 kDenseLimit = qint64(1) << 24;

struct TBinomials
{
    std::array<std::array<qint64, kMaxNumber + 2>, kMaxNumber + 2> c{};
    TBinomials()
    {
        for (int n = 0; n <= kMaxNumber + 1; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};
const TBinomials kC;

// The bets that hold each subset of one size, by its colex rank or by its set of numbers.
struct TSubsetTable
{
    bool dense = true;
    std::vector<int32_t> counts;
    std::unordered_map<uint64_t, int32_t> sparse;

    void Init(int numbers, int k, qint64 bets)
    {
        const qint64 size = kC.c[numbers][k];
        dense = size <= kDenseLimit;
        if (dense)
            counts.assign(size_t(size), 0);
        else
            sparse.reserve(size_t(std::min<qint64>(bets * kC.c[7][std::min(k, 7)], qint64(1) << 22)));
    }
    void Add(qint64 rank, uint64_t set)
    {
        if (dense)
            ++counts[size_t(rank)];
        else
            ++sparse[set];
    }
    int32_t Get(qint64 rank, uint64_t set) const
    {
        if (dense)
            return counts[size_t(rank)];
        const auto it = sparse.find(set);
        return it == sparse.end() ? 0 : it->second;
    }
};

// Every subset of a bet of size From or more, with its size, rank and set, depth first in the
// order of the numbers: Visit(size, rank, set). Ranks are colex ranks of the numbers reflected
// (Top − v), given ascending in Refl, so that bets in ascending text order, as bet runs write them,
// reach the tables nearly in order. A subset too small to reach From with the numbers after its
// last is not grown. The walk keeps its path in arrays, without a call per subset.
template <class Visit>
void ForSubsets(const uint8_t *refl, int len, int top, int from, Visit &visit)
{
    // Per position of the bet: its number's rank terms (term[i][d] as the d-th number of a
    // subset) and bit; per size d, the last position the next number may take so that the
    // subset can still reach From.
    const qint64 *term[64];
    uint64_t bit[64];
    int last[65];
    for (int i = 0; i < len; ++i) {
        term[i] = kC.c[refl[i] - 1].data();
        bit[i] = uint64_t(1) << (top - refl[i]);
    }
    for (int d = 0; d <= len; ++d)
        last[d] = std::min(len - 1, d + len - from);
    int position[65]; // position[d]: where the d-th number of the subset (from 1) stands in Refl
    qint64 rank[65];  // rank[d], set[d]: of the subset's first d numbers
    uint64_t set[65];
    rank[0] = 0;
    set[0] = 0;
    int d = 0;
    int next = 0; // the position to try as number d + 1
    while (true) {
        if (next <= last[d]) {
            ++d;
            position[d] = next;
            rank[d] = rank[d - 1] + term[next][d];
            set[d] = set[d - 1] | bit[next];
            if (d >= from)
                visit(d, rank[d], set[d]);
            ++next;
        } else if (d > 0) {
            next = position[d] + 1; // the last number moves on
            --d;
        } else {
            return;
        }
    }
}

// The numbers of the set reflected to Top − v, ascending.
int Reflected(uint64_t set, int top, uint8_t *out)
{
    int len = 0;
    while (set) {
        const int v = 63 - std::countl_zero(set);
        out[len++] = static_cast<uint8_t>(top - v);
        set &= ~(uint64_t(1) << v);
    }
    return len;
}

} // namespace

bool NeighbourCounts(const std::vector<uint64_t> &sets, int n, std::vector<int32_t> &counts,
                     const TMatchProgress &progress, qint64 step)
{
    const qint64 total = qint64(sets.size());
    counts.assign(sets.size(), 0);
    if (total == 0 || n < 1)
        return true;
    uint64_t all = 0;
    int maxLen = 0;
    for (uint64_t s : sets) {
        all |= s;
        maxLen = std::max(maxLen, std::popcount(s));
    }
    all &= ~uint64_t(1); // numbers start at 1
    if (maxLen < n)
        return true; // no bet holds N numbers: nobody shares them
    const int numbers = 64 - std::countl_zero(all) - 1; // the highest number
    const int top = numbers + 1;                          // reflects 1..numbers onto numbers..1
    std::vector<TSubsetTable> tables(size_t(maxLen) + 1);
    std::array<int32_t *, 65> dense{}; // the counters of a dense table, by size
    for (int k = n; k <= maxLen; ++k) {
        tables[size_t(k)].Init(numbers, k, total);
        if (tables[size_t(k)].dense)
            dense[size_t(k)] = tables[size_t(k)].counts.data();
    }
    uint8_t nums[64];
    const auto forSubsets = [&](uint64_t bet, auto &visit) {
        const int len = Reflected(bet & ~uint64_t(1), top, nums);
        ForSubsets(nums, len, top, n, visit);
    };

    const qint64 every = step > 0 ? step : 200;
    const auto report = [&](qint64 done) { return !progress || progress(done); };
    auto add = [&](int k, qint64 rank, uint64_t set) {
        if (int32_t *d = dense[size_t(k)])
            ++d[rank];
        else
            tables[size_t(k)].Add(rank, set);
    };
    for (qint64 i = 0, next = 0; i < total; ++i) {
        if (i == next) {
            next += every;
            if (!report(i / 2))
                return false;
        }
        forSubsets(sets[size_t(i)], add);
    }

    // The inversion's weight of each size k, (−1)^(k−N) C(k, N), applied as each subset is found.
    std::array<qint64, 65> weight{};
    for (int k = n; k <= maxLen; ++k)
        weight[size_t(k)] = ((k - n) % 2 ? -1 : 1) * kC.c[k][n];
    qint64 c = 0;
    auto sum = [&](int k, qint64 rank, uint64_t set) {
        const int32_t *d = dense[size_t(k)];
        c += weight[size_t(k)] * ((d ? d[rank] : tables[size_t(k)].Get(rank, set)) - 1);
    };
    for (qint64 i = 0, next = 0; i < total; ++i) {
        if (i == next) {
            next += every;
            if (!report((total + i) / 2))
                return false;
        }
        c = 0;
        forSubsets(sets[size_t(i)], sum);
        counts[size_t(i)] = static_cast<int32_t>(c);
    }
    return report(total);
}

std::vector<qint64> HitCounts(const std::vector<uint64_t> &sets, uint64_t draw, int buckets)
{
    std::vector<qint64> hits(size_t(std::max(buckets, 1)), 0);
    for (uint64_t s : sets) {
        const size_t h = size_t(std::popcount(s & draw));
        if (h >= hits.size())
            hits.resize(h + 1, 0);
        ++hits[h];
    }
    return hits;
}

bool ReadBetSets(const TBetSource &bets, std::vector<uint64_t> &sets, QString &error)
{
    sets.clear();
    error.clear();
    if (QFileInfo(bets.File).size() == 0)
        return true; // the work file starts empty: no bets yet
    TSingleBetReader reader;
    if (!reader.Open(bets)) {
        error = reader.LastError();
        return false;
    }
    sets.reserve(size_t(std::max(reader.Header().TotalCount, 0)));
    // A bet that is no bet of numbers holds no numbers to share.
    if (!reader.ForEach([&sets](const TSingleBet &bet) { sets.push_back(bet.valid ? bet.bet->bits : 0); })) {
        error = reader.LastError();
        sets.clear();
        return false;
    }
    return true;
}

TMatchSelection SelectByNeighbourCount(const TBetSource &bets, int n, qint64 min, qint64 max,
                                       const TMatchProgress &progress, qint64 step,
                                       const std::function<void()> &beforeWrite)
{
    TMatchSelection result;
    std::vector<uint64_t> sets;
    if (!ReadBetSets(bets, sets, result.Error))
        return result;
    if (sets.empty())
        return result;
    std::vector<int32_t> counts;
    if (!NeighbourCounts(sets, n, counts, progress, step)) {
        result.Cancelled = true;
        return result;
    }
    sets = {};
    if (beforeWrite)
        beforeWrite();

    TSingleBetReader reader;
    if (!reader.Open(bets)) {
        result.Error = reader.LastError();
        return result;
    }
    TBetFileWriter writer(bets.File, reader.RecordLength());
    writer.SetHeaderTemplate(reader.Header());
    if (!writer.Open()) {
        result.Error = writer.LastError();
        return result;
    }
    size_t index = 0;
    const bool read = WithRecordCopy(reader.RecordLength(), [&](const auto &copy) {
        return reader.ForEach([&](const TSingleBet &bet) {
            const qint64 c = counts[index++];
            if (c >= min && c <= max)
                writer.AppendRecord(copy, bet.text);
        });
    });
    if (!read) {
        result.Error = reader.LastError();
        return result; // the writer cancels: the file stays as it was
    }
    reader.Close();
    if (!writer.Commit()) {
        result.Error = writer.LastError();
        return result;
    }
    result.Kept = writer.RecordsWritten();
    return result;
}
