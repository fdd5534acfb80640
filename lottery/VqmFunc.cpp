#include "VqmFunc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace {

bool IsKindFor(int n, int kind, int bigCodeMin)
{
    const bool odd = n % 2 == 1;
    const bool big = n >= bigCodeMin;
    const int route = (n % 10) % 3;
    switch (kind) {
    case 0: return odd;
    case 1: return !odd;
    case 2: return big;
    case 3: return !big;
    case 4: return InPrimeSet(n);
    case 5: return big && odd;
    case 6: return !big && odd;
    case 7: return big && !odd;
    case 8: return !big && !odd;
    case 9: return route == 0;
    case 10: return route == 1;
    case 11: return route == 2;
    default: return false;
    }
}

TKindMasks BuildKindMasks(int bigCodeMin)
{
    TKindMasks k;
    k.bigCodeMin = bigCodeMin;
    for (int kind = 0; kind < kNumberKindCount; ++kind)
        for (int n = 0; n < 64; ++n)
            if (IsKindFor(n, kind, bigCodeMin))
                k.mask[kind] |= uint64_t(1) << n;
    return k;
}

bool ValidKind(int kind)
{
    return kind >= 0 && kind < kNumberKindCount;
}

bool HasKind(const TKindMasks &k, int kind, uint8_t n)
{
    return n < 64 ? ((k.mask[kind] >> n) & 1u) : IsKindFor(n, kind, k.bigCodeMin);
}

int CountKind(const TBetSpan &s, int kind, const TKindMasks &k)
{
    if (!ValidKind(kind))
        return 0;
    if (s.simple)
        return std::popcount(s.bits & k.mask[kind]);
    int count = 0;
    for (int i = 0; i < s.len; ++i)
        count += HasKind(k, kind, s.a[i]);
    return count;
}

int SumKind(const TBetSpan &s, int kind, const TKindMasks &k)
{
    if (!ValidKind(kind))
        return 0;
    int sum = 0;
    for (int i = 0; i < s.len; ++i)
        sum += s.a[i] & -int(HasKind(k, kind, s.a[i])); // no branch on the number
    return sum;
}

// The longest stretch of positions From..Len − 1 that qualify; a stretch restarts at Reset. No
// branch on the numbers: a stretch only grows, so the best is taken at every step.
template <class Qualifies>
int LongestRun(int from, int len, int reset, Qualifies qualifies)
{
    int best = 0;
    int run = reset;
    for (int i = from; i < len; ++i) {
        run = qualifies(i) ? run + 1 : reset;
        best = std::max(best, run);
    }
    return std::max(best, run);
}

// The length of the longest stretch of set bits. The first eight steps are taken whatever the
// word, so the short stretches of a bet are measured without a branch on them.
int LongestOnes(uint64_t x)
{
    int length = 0;
    for (int step = 0; step < 8; ++step) {
        length += x != 0;
        x &= x >> 1;
    }
    for (; x; ++length)
        x &= x >> 1;
    return length;
}

// The longest stretch of set bits of every byte value: the kind runs of a bet of up to eight
// numbers are one lookup.
constexpr std::array<uint8_t, 256> kLongestOnes8 = [] {
    std::array<uint8_t, 256> t{};
    for (int x = 0; x < 256; ++x) {
        int run = 0;
        for (int i = 0; i < 8; ++i) {
            run = ((x >> i) & 1) ? run + 1 : 0;
            t[size_t(x)] = uint8_t(std::max(int(t[size_t(x)]), run));
        }
    }
    return t;
}();

int MaxKindRunOf(const TBetSpan &s, int kind, const TKindMasks &k)
{
    if (!ValidKind(kind))
        return 0;
    if (s.len > 64)
        return LongestRun(0, s.len, 0, [&](int i) { return HasKind(k, kind, s.a[i]); });
    // The positions of the kind as bits, their longest stretch measured without a branch on them.
    uint64_t at = 0;
    for (int i = 0; i < s.len; ++i)
        at |= uint64_t(HasKind(k, kind, s.a[i])) << i;
    return s.len <= 8 ? kLongestOnes8[size_t(at)] : LongestOnes(at);
}

int Sum(const TBetSpan &s)
{
    int sum = 0;
    for (int i = 0; i < s.len; ++i)
        sum += s.a[i];
    return sum;
}

// Last digits d with Take(d), summed.
template <class Take>
int TailSumWhere(const TBetSpan &s, Take take)
{
    int sum = 0;
    for (int i = 0; i < s.len; ++i) {
        const int d = s.a[i] % 10;
        sum += d & -int(take(d));
    }
    return sum;
}

// Last digit × real position over the selected positions.
int TailPosSumOf(const TBetSpan &s, TPosMask mask)
{
    int sum = 0;
    for (int i = 0; i < s.len && i < 64; ++i)
        if ((mask >> i) & 1u)
            sum += (s.a[i] % 10) * (i + 1);
    return sum;
}

int GapSumOf(const TBetSpan &s)
{
    int sum = 0;
    for (int i = 1; i < s.len; ++i)
        sum += std::abs(s.a[i] - s.a[i - 1]);
    return sum;
}

bool Follows(const TBetSpan &s, int i)
{
    return s.a[i] == s.a[i - 1] + 1;
}

int MaxConsecRunOf(const TBetSpan &s)
{
    return LongestRun(1, s.len, 1, [&](int i) { return Follows(s, i); });
}

int ConsecCountOf(const TBetSpan &s)
{
    int count = 0;
    for (int i = 1; i < s.len; ++i)
        count += Follows(s, i);
    return count;
}

int ConsecGroupsOf(const TBetSpan &s)
{
    int groups = 0;
    bool inGroup = false;
    for (int i = 1; i < s.len; ++i) {
        if (Follows(s, i)) {
            inGroup = true;
        } else if (inGroup) {
            ++groups;
            inGroup = false;
        }
    }
    return groups + (inGroup ? 1 : 0);
}

int MaxGapOf(const TBetSpan &s)
{
    int best = 0;
    for (int i = 1; i < s.len; ++i)
        best = std::max(best, s.a[i] - s.a[i - 1]);
    return best;
}

// How many distinct differences the numbers of a simple bet (below 64, none twice) have, marked
// as a set: shifting the number set down by each of its numbers marks every difference to a
// larger number (bit 0 is the number itself). Len is the bet's length when it is known, so that
// the loop unrolls (0: s.len).
template <int Len = 0>
int SimpleDifferenceCount(const TBetSpan &s)
{
    const int len = Len > 0 ? Len : s.len;
    uint64_t seen = 0;
#pragma GCC unroll 8
    for (int i = 0; i < len; ++i)
        seen |= s.bits >> s.a[i];
    return std::popcount(seen & ~uint64_t(1));
}

int ACValueOf(const TBetSpan &s)
{
    int marked = 0;
    if (s.simple) {
        marked = SimpleDifferenceCount(s);
    } else {
        uint64_t seen[4] = {0, 0, 0, 0}; // differences 0..255
        for (int i = 0; i < s.len; ++i)
            for (int j = i + 1; j < s.len; ++j) {
                const int d = std::abs(s.a[i] - s.a[j]);
                seen[d >> 6] |= uint64_t(1) << (d & 63);
            }
        marked = std::popcount(seen[0]) + std::popcount(seen[1]) + std::popcount(seen[2]) +
                 std::popcount(seen[3]);
    }
    return marked - (s.len - 1);
}

int TailGroupCountOf(const TBetSpan &s)
{
    unsigned digits = 0;
    for (int i = 0; i < s.len; ++i)
        digits |= 1u << (s.a[i] % 10);
    return std::popcount(digits);
}

int DispersionOf(const TBetSpan &s)
{
    int best = 0;
    if (s.simple) {
        // The nearest other number is the next set bit on either side.
        for (int i = 0; i < s.len; ++i) {
            const int n = s.a[i];
            int nearest = 1000;
            const uint64_t above = n < 63 ? s.bits >> (n + 1) : 0;
            if (above)
                nearest = std::countr_zero(above) + 1;
            const uint64_t below = s.bits & ((uint64_t(1) << n) - 1);
            if (below)
                nearest = std::min(nearest, n - (63 - std::countl_zero(below)));
            best = std::max(best, nearest);
        }
        return best;
    }
    for (int i = 0; i < s.len; ++i) {
        int nearest = 1000;
        for (int j = 0; j < s.len; ++j)
            if (j != i)
                nearest = std::min(nearest, std::abs(s.a[i] - s.a[j]));
        best = std::max(best, nearest);
    }
    return best;
}

// Largest and smallest number: the whole bet takes its last and first element (it is ascending,
// or a draw with its special number last); a masked form takes the real extremes of the selection.
// With no number they are 0 and 60, as for a mask that selects nothing.
int HighOf(const TBetSpan &s, bool masked)
{
    if (s.len == 0)
        return 0;
    return masked ? *std::max_element(s.a, s.a + s.len) : s.a[s.len - 1];
}

int LowOf(const TBetSpan &s, bool masked)
{
    if (s.len == 0)
        return 60;
    return masked ? *std::min_element(s.a, s.a + s.len) : s.a[0];
}

constexpr int kCountKinds[12] = {0, 1, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11}; // ids 1..12
constexpr int kSumKinds[5] = {0, 1, 4, 3, 2};                          // ids 22..26
constexpr int kRunKinds[3] = {0, 1, 4};                                // ids 42..44

// The value of a metric over a sequence of numbers in position order. Masked forms run on the
// selected numbers, except where the id needs the real positions (28) or the whole bet (61, 63).
int Evaluate(int id, const TBetSpan &s, const TKindMasks &k, bool masked)
{
    switch (id) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
        return CountKind(s, kCountKinds[id - 1], k);
    case 21: return Sum(s);
    case 22: case 23: case 24: case 25: case 26:
        return SumKind(s, kSumKinds[id - 22], k);
    case 27: return TailSumWhere(s, [](int) { return true; });
    case 28: return TailPosSumOf(s, kAllPositions);
    case 29: return GapSumOf(s);
    case 30: return Sum(s) % 10;
    case 31: return TailSumWhere(s, [](int d) { return d >= 5; });
    case 32: return TailSumWhere(s, [](int d) { return InPrimeSet(d); });
    case 41: return MaxConsecRunOf(s);
    case 42: case 43: case 44:
        return MaxKindRunOf(s, kRunKinds[id - 42], k);
    case 45: return ConsecCountOf(s);
    case 46: return ConsecGroupsOf(s);
    case 61: return MaxGapOf(s);
    case 63: return ACValueOf(s);
    case 64: return HighOf(s, masked);
    case 65: return LowOf(s, masked);
    case 66: return HighOf(s, masked) - LowOf(s, masked);
    case 67: return TailGroupCountOf(s);
    case 71: return DispersionOf(s);
    default: return 0;
    }
}

// Per number below 64: its last digit d in bits 0-9, d again when d >= 5 in bits 10-19 and
// when d counts as prime in bits 20-29, so that one addition per number sums all three.
constexpr std::array<uint32_t, 64> kTailParts = [] {
    std::array<uint32_t, 64> t{};
    for (int n = 0; n < 64; ++n) {
        const uint32_t d = uint32_t(n % 10);
        t[n] = d | ((d >= 5 ? d : 0) << 10) | ((InPrimeSet(int(d)) ? d : 0) << 20);
    }
    return t;
}();

// The last digits of the numbers of a set below 64, as bits 0-9.
unsigned DigitsOf(uint64_t bits)
{
    uint64_t digits = 0;
    for (int decade = 0; decade < 7; ++decade)
        digits |= (bits >> (10 * decade)) & 1023u;
    return unsigned(digits);
}

// The values of a rising bet of at least one number come in parts, each filled only when an id
// of the batch reads it; within a part every value is computed straight, without a branch on the
// bet. Position I is the I-th smallest number, so the consecutive-number metrics are shifts of the
// set and the kind runs stretches of a word.
enum TRisingPart : unsigned {
    kPartCounts = 1,    // 1-12
    kPartSum = 2,       // 21, 30
    kPartKindSums = 4,  // 22-26
    kPartTails = 8,     // 27, 31, 32
    kPartTailPos = 16,  // 28
    kPartShape = 32,    // 29, 41, 45, 46, 64, 65, 66, 67
    kPartRuns = 64,     // 42, 43, 44
    kPartGap = 128,     // 61
    kPartAC = 256,      // 63
    kPartSpread = 512,  // 71
};
constexpr int kRisingIds = 72; // ids below this may have a part

constexpr unsigned RisingPart(int id)
{
    switch (id) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
        return kPartCounts;
    case 21: case 30: return kPartSum;
    case 22: case 23: case 24: case 25: case 26: return kPartKindSums;
    case 27: case 31: case 32: return kPartTails;
    case 28: return kPartTailPos;
    case 29: case 41: case 45: case 46: case 64: case 65: case 66: case 67: return kPartShape;
    case 42: case 43: case 44: return kPartRuns;
    case 61: return kPartGap;
    case 63: return kPartAC;
    case 71: return kPartSpread;
    default: return 0;
    }
}

// The longest stretch of set bits of X, whose stretches are at most Limit long (0: any length).
template <int Limit>
int LongestOnesUpTo(uint64_t x)
{
    if constexpr (Limit <= 0) {
        return LongestOnes(x);
    } else {
        int length = 0;
#pragma GCC unroll 8
        for (int step = 0; step < Limit; ++step) {
            length += x != 0;
            x &= x >> 1;
        }
        return length;
    }
}

// The same for a word of the first Len positions of a bet (Len 0: s.len of them, below 64).
template <int Len>
int LongestPositionRun(uint64_t x)
{
    if constexpr (Len > 0 && Len <= 8)
        return kLongestOnes8[size_t(x)];
    else
        return LongestOnes(x);
}

// Give(id, value) for every id of a rising bet of at least one number that Want holds (as bits)
// among the parts asked for. Len is the bet's length, so that the walks over its numbers unroll,
// or 0 for any length.
template <int Len, class Give>
void RisingWalk(const TBetSpan &s, const TKindMasks &k, unsigned parts, const uint64_t *want, Give &give)
{
    const uint8_t *a = s.a;
    const int len = Len > 0 ? Len : s.len;
    const uint64_t bits = s.bits;
    const auto wants = [want](int id) { return ((want[id >> 6] >> (id & 63)) & 1u) != 0; };
    if (parts & kPartCounts) {
#pragma GCC unroll 12
        for (int id = 1; id <= 12; ++id)
            if (wants(id))
                give(id, std::popcount(bits & k.mask[kCountKinds[id - 1]]));
    }
    if (parts & kPartSum) {
        int sum = 0;
#pragma GCC unroll 8
        for (int i = 0; i < len; ++i)
            sum += a[i];
        if (wants(21))
            give(21, sum);
        if (wants(30))
            give(30, sum % 10);
    }
    if (parts & kPartKindSums) {
#pragma GCC unroll 5
        for (int id = 22; id <= 26; ++id) {
            if (!wants(id))
                continue;
            const uint64_t kind = k.mask[kSumKinds[id - 22]];
            int sum = 0;
#pragma GCC unroll 8
            for (int i = 0; i < len; ++i)
                sum += a[i] & -int((kind >> a[i]) & 1u);
            give(id, sum);
        }
    }
    if (parts & kPartTails) {
        uint32_t tails = 0;
#pragma GCC unroll 8
        for (int i = 0; i < len; ++i)
            tails += kTailParts[a[i]];
        if (wants(27))
            give(27, int(tails & 1023u));
        if (wants(31))
            give(31, int((tails >> 10) & 1023u));
        if (wants(32))
            give(32, int(tails >> 20));
    }
    if (parts & kPartTailPos) {
        int sum = 0;
#pragma GCC unroll 8
        for (int i = 0; i < len; ++i)
            sum += int(kTailParts[a[i]] & 1023u) * (i + 1);
        give(28, sum);
    }
    if (parts & kPartShape) {
        const uint64_t follows = bits & (bits << 1); // numbers whose predecessor is in the bet
        const int high = a[len - 1];
        const int low = a[0];
        if (wants(29))
            give(29, high - low);
        if (wants(41))
            give(41, LongestOnesUpTo<Len>(bits));
        if (wants(45))
            give(45, std::popcount(follows));
        if (wants(46))
            give(46, std::popcount(follows & ~(follows << 1)));
        if (wants(64))
            give(64, high);
        if (wants(65))
            give(65, low);
        if (wants(66))
            give(66, high - low);
        if (wants(67))
            give(67, std::popcount(DigitsOf(bits)));
    }
    if (parts & kPartRuns) {
        const uint64_t positions = len < 64 ? (uint64_t(1) << len) - 1 : ~uint64_t(0);
        if (wants(42) || wants(43)) {
            uint64_t odd = 0;
#pragma GCC unroll 8
            for (int i = 0; i < len; ++i)
                odd |= uint64_t(a[i] & 1u) << i;
            if (wants(42))
                give(42, LongestPositionRun<Len>(odd));
            if (wants(43))
                give(43, LongestPositionRun<Len>(~odd & positions));
        }
        if (wants(44)) {
            const uint64_t primes = k.mask[kRunKinds[2]];
            uint64_t prime = 0;
#pragma GCC unroll 8
            for (int i = 0; i < len; ++i)
                prime |= ((primes >> a[i]) & 1u) << i;
            give(44, LongestPositionRun<Len>(prime));
        }
    }
    if (parts & kPartGap) {
        int gap = 0;
#pragma GCC unroll 8
        for (int i = 1; i < len; ++i)
            gap = std::max(gap, a[i] - a[i - 1]);
        give(61, gap);
    }
    if (parts & kPartAC)
        give(63, SimpleDifferenceCount<Len>(s) - (len - 1));
    if (parts & kPartSpread)
        give(71, DispersionOf(s));
}

// RisingWalk for the bet's own length: the usual lengths of a bet unrolled, any other walked.
template <class Give>
void RisingWalkAny(const TBetSpan &s, const TKindMasks &k, unsigned parts, const uint64_t *want, Give &give)
{
    switch (s.len) {
    case 5: RisingWalk<5>(s, k, parts, want, give); break;
    case 6: RisingWalk<6>(s, k, parts, want, give); break;
    case 7: RisingWalk<7>(s, k, parts, want, give); break;
    case 8: RisingWalk<8>(s, k, parts, want, give); break;
    default: RisingWalk<0>(s, k, parts, want, give); break;
    }
}

// The selected numbers in position order, copied into Buffer (room for 64).
TBetSpan Selection(const TBetSpan &s, TPosMask mask, uint8_t *buffer)
{
    TBetSpan out{buffer, 0, 0, s.simple};
    for (int i = 0; i < s.len && i < 64; ++i) {
        if (!((mask >> i) & 1u))
            continue;
        const uint8_t v = s.a[i];
        buffer[out.len++] = v;
        if (v < 64)
            out.bits |= uint64_t(1) << v;
    }
    return out;
}

char EigenCharOf(int n, int kind, int bigCodeMin)
{
    const int d = n % 10;
    switch (kind) {
    case 0: return n % 2 == 1 ? '1' : '0';
    case 1: return n >= bigCodeMin ? '1' : '0';
    case 2: return InPrimeSet(n) ? '1' : '0';
    case 3: return static_cast<char>('0' + n % 3);
    case 4: return d >= 5 ? '1' : '0';
    case 5: return static_cast<char>('0' + d % 3);
    case 6: return InPrimeSet(d) ? '1' : '0';
    case 8: return (d == 0 || d == 3 || d == 4 || d == 6 || d == 7) ? '1' : '0';
    case 9: return d >= 7 ? '2' : (d >= 3 ? '1' : '0');
    default: return 0; // kind 7 has a name but no character
    }
}

// Exact, case-sensitive comparison of the whole name; −1 when no entry has it.
int IdOfName(const QList<TMetricName> &table, const QString &name)
{
    for (const TMetricName &m : table)
        if (m.name == name)
            return m.id;
    return -1;
}

// The value of a metric over the numbers at the masked positions, Select() giving them when
// they are needed: the one rule of every masked value.
template <class Select>
int MaskedValue(int id, const TBetSpan &bet, TPosMask mask, const TKindMasks &kinds, Select select)
{
    switch (id) {
    case 28: return TailPosSumOf(bet, mask);
    case 61: case 63: return Evaluate(id, bet, kinds, false);
    default: break;
    }
    // A mask that selects every position of a rising bet selects the bet as it is.
    const TPosMask every = bet.len >= 64 ? ~TPosMask(0) : (TPosMask(1) << bet.len) - 1;
    if (bet.ascending && (mask & every) == every)
        return Evaluate(id, bet, kinds, false);
    return Evaluate(id, select(), kinds, true);
}

} // namespace

TMetricBatch::TMetricBatch(std::vector<int> ids, const TKindMasks &kinds)
    : m_ids(std::move(ids))
    , m_kinds(kinds)
{
    for (int id : m_ids) {
        if (!RisingPart(id))
            continue;
        m_parts |= RisingPart(id);
        m_want[id >> 6] |= uint64_t(1) << (id & 63);
    }
    const std::vector<int> none(m_ids.size(), 0);
    SetRanges(none.data(), none.data(), std::vector<unsigned char>(m_ids.size(), 0).data());
}

void TMetricBatch::Values(const TBetSpan &bet, int *values) const
{
    const size_t n = m_ids.size();
    if (!bet.ascending || bet.len == 0) {
        for (size_t i = 0; i < n; ++i)
            values[i] = Evaluate(m_ids[i], bet, m_kinds, false);
        return;
    }
    int rising[kRisingIds];
    auto keep = [&rising](int id, int v) { rising[id] = v; };
    RisingWalkAny(bet, m_kinds, m_parts, m_want, keep);
    for (size_t i = 0; i < n; ++i) {
        const int id = m_ids[i];
        values[i] = RisingPart(id) ? rising[id] : Evaluate(id, bet, m_kinds, false);
    }
}

void TMetricBatch::SetRanges(const int *lo, const int *hi, const unsigned char *hard)
{
    const size_t n = m_ids.size();
    m_lo.assign(lo, lo + n);
    m_hi.assign(hi, hi + n);
    m_hard.assign(hard, hard + n);
    // An id the walk gives but no item checks by the table is never outside there.
    m_from.assign(kRisingIds, 0);
    m_span.assign(kRisingIds, ~0u);
    m_hardOf.assign(kRisingIds, 0);
    m_rest.clear();
    uint64_t taken[2] = {0, 0};
    for (size_t i = 0; i < n; ++i) {
        const int id = m_ids[i];
        const bool first = RisingPart(id) && !((taken[id >> 6] >> (id & 63)) & 1u);
        if (!first || m_lo[i] > m_hi[i]) {
            m_rest.push_back(i);
            continue;
        }
        taken[id >> 6] |= uint64_t(1) << (id & 63);
        m_from[size_t(id)] = m_lo[i];
        m_span[size_t(id)] = unsigned(m_hi[i]) - unsigned(m_lo[i]);
        m_hardOf[size_t(id)] = m_hard[i] ? 1 : 0;
    }
}

int TMetricBatch::CountOutside(const TBetSpan &bet, bool &rejected) const
{
    int count = 0;
    unsigned hit = 0;
    const auto check = [&](size_t i, int v) {
        const unsigned out = unsigned(v < m_lo[i]) | unsigned(v > m_hi[i]);
        count += int(out);
        hit |= out & m_hard[i];
    };
    if (!bet.ascending || bet.len == 0) {
        for (size_t i = 0; i < m_ids.size(); ++i)
            check(i, Evaluate(m_ids[i], bet, m_kinds, false));
        rejected = hit != 0;
        return count;
    }
    // Each value is checked against its id's range as the walk finds it; the values are kept
    // only for the rest.
    int rising[kRisingIds];
    const int *from = m_from.data();
    const unsigned *span = m_span.data();
    const unsigned char *hardOf = m_hardOf.data();
    auto walk = [&](int id, int v) {
        rising[id] = v;
        const unsigned out = unsigned(v) - unsigned(from[id]) > span[id];
        count += int(out);
        hit |= out & hardOf[id];
    };
    RisingWalkAny(bet, m_kinds, m_parts, m_want, walk);
    for (size_t i : m_rest) {
        const int id = m_ids[i];
        check(i, RisingPart(id) ? rising[id] : Evaluate(id, bet, m_kinds, false));
    }
    rejected = hit != 0;
    return count;
}

namespace {

// The metrics, the condition families and the filter charts, in id order.
QList<TMetricName> &NameTable()
{
    static QList<TMetricName> names = {
        {1, QStringLiteral("奇号个数")},      {2, QStringLiteral("偶号个数")},
        {3, QStringLiteral("质号个数")},      {4, QStringLiteral("大号个数")},
        {5, QStringLiteral("小号个数")},      {6, QStringLiteral("大奇号个数")},
        {7, QStringLiteral("小奇号个数")},    {8, QStringLiteral("大偶号个数")},
        {9, QStringLiteral("小偶号个数")},    {10, QStringLiteral("尾数0路个数")},
        {11, QStringLiteral("尾数1路个数")},  {12, QStringLiteral("尾数2路个数")},
        {21, QStringLiteral("号码和值")},     {22, QStringLiteral("奇号和值")},
        {23, QStringLiteral("偶号和值")},     {24, QStringLiteral("质号和值")},
        {25, QStringLiteral("小号和值")},     {26, QStringLiteral("大号和值")},
        {27, QStringLiteral("尾数和值")},     {28, QStringLiteral("尾号位积和")},
        {29, QStringLiteral("邻号间距和")},   {30, QStringLiteral("和值尾数")},
        {31, QStringLiteral("大尾和值")},     {32, QStringLiteral("质尾和值")},
        {41, QStringLiteral("最大升序连号")}, {42, QStringLiteral("最大奇号连续")},
        {43, QStringLiteral("最大偶号连续")}, {44, QStringLiteral("最大质号连续")},
        {45, QStringLiteral("连号个数")},     {46, QStringLiteral("连号组数")},
        {61, QStringLiteral("最大邻号间距")}, {63, QStringLiteral("AC值")},
        {64, QStringLiteral("最大号码")},     {65, QStringLiteral("最小号码")},
        {66, QStringLiteral("极号间距")},     {67, QStringLiteral("尾数组数")},
        {71, QStringLiteral("号码散度")},
        {111, QStringLiteral("特征串过滤")},  {501, QStringLiteral("号码遗漏总值")},
        {572, QStringLiteral("江恩螺旋热码选号")}, {601, QStringLiteral("号码偏度")},
        {802, QStringLiteral("黄金分割选号")},
    };
    return names;
}

} // namespace

const QList<TMetricName> &TVqmFunc::MetricNames()
{
    return NameTable();
}

void TVqmFunc::RegisterFilterChart(int id, const QString &filterName)
{
    QList<TMetricName> &names = NameTable();
    if (IdOfName(names, filterName) >= 0)
        return;
    // Before the other names of the same id: a filter's own chart is found first.
    const auto at = std::find_if(names.begin(), names.end(), [id](const TMetricName &m) { return m.id >= id; });
    names.insert(at, {id, filterName});
}

const QStringList &TVqmFunc::FeatureMetricNames()
{
    static const QStringList names = {
        QStringLiteral("号码和值"),   QStringLiteral("尾数和值"),   QStringLiteral("和值尾数"),
        QStringLiteral("奇号和值"),   QStringLiteral("偶号和值"),   QStringLiteral("质号和值"),
        QStringLiteral("小号和值"),   QStringLiteral("大号和值"),   QStringLiteral("尾号位积和"),
        QStringLiteral("邻号间距和"), QStringLiteral("大尾和值"),   QStringLiteral("质尾和值"),
        QStringLiteral("奇号个数"),   QStringLiteral("偶号个数"),   QStringLiteral("质号个数"),
        QStringLiteral("大号个数"),   QStringLiteral("小号个数"),   QStringLiteral("大奇号个数"),
        QStringLiteral("小奇号个数"), QStringLiteral("大偶号个数"), QStringLiteral("小偶号个数"),
        QStringLiteral("尾数0路个数"), QStringLiteral("尾数1路个数"), QStringLiteral("尾数2路个数"),
        QStringLiteral("连号个数"),   QStringLiteral("最大升序连号"), QStringLiteral("最大奇号连续"),
        QStringLiteral("最大偶号连续"), QStringLiteral("最大质号连续"), QStringLiteral("AC值"),
        QStringLiteral("最大号码"),   QStringLiteral("最小号码"),   QStringLiteral("极号间距"),
        QStringLiteral("最大邻号间距"), QStringLiteral("尾数组数"),
    };
    return names;
}

const QList<int> &TVqmFunc::PlainMetricIds()
{
    static const QList<int> ids = [] {
        QList<int> out;
        for (const TMetricName &m : MetricNames())
            if (m.id < 100)
                out << m.id;
        return out;
    }();
    return ids;
}

int TVqmFunc::MetricIdByName(const QString &name)
{
    return IdOfName(MetricNames(), name);
}

int TVqmFunc::MetricValue(int id, const TByteArrayChip &bet, const TKindMasks &kinds)
{
    return MetricValue(id, TBetSpan::Of(bet), kinds);
}

int TVqmFunc::MetricValueMasked(int id, const TByteArrayChip &bet, QStringView mask, const TKindMasks &kinds)
{
    return MetricValueMasked(id, TBetSpan::Of(bet), ParsePosMask(mask), kinds);
}

int TVqmFunc::KindFreeValue(int id, const TByteArrayChip &bet)
{
    static const TKindMasks none;
    return MetricValue(id, bet, none);
}

int TVqmFunc::MetricValue(int id, const TBetSpan &bet, const TKindMasks &kinds)
{
    return Evaluate(id, bet, kinds, false);
}

int TVqmFunc::MetricValueMasked(int id, const TBetSpan &bet, TPosMask mask, const TKindMasks &kinds)
{
    uint8_t buffer[64];
    return MaskedValue(id, bet, mask, kinds, [&] { return Selection(bet, mask, buffer); });
}

void TMaskedMetrics::Clear()
{
    m_count = 1;
    m_made = 0;
    m_len = -1;
}

int TMaskedMetrics::Room(TPosMask mask)
{
    for (int i = 1; i < m_count; ++i)
        if (m_kept[i].mask == mask)
            return i;
    if (m_count == kKept)
        return 0;
    m_kept[m_count].mask = mask;
    m_made &= ~(1u << m_count);
    return m_count++;
}

int TMaskedMetrics::Value(int id, const TBetSpan &bet, TPosMask mask, int room, const TKindMasks &kinds)
{
    return MaskedValue(id, bet, mask, kinds, [&] {
        // Room 0 takes any selection that is not kept: of a bet not told apart by its set, or
        // under a mask without a room.
        int i = 0;
        if (bet.ascending && room > 0 && room < m_count && m_kept[room].mask == mask) {
            i = room;
            if (bet.bits != m_bits || bet.len != m_len) {
                m_bits = bet.bits;
                m_len = bet.len;
                m_made = 0;
            }
        }
        TKept &k = m_kept[i];
        if (i == 0 || !((m_made >> i) & 1u)) {
            const TBetSpan s = Selection(bet, mask, k.numbers);
            k.len = s.len;
            k.bits = s.bits;
            k.simple = s.simple;
            m_made |= i > 0 ? 1u << i : 0u;
        }
        return TBetSpan{k.numbers, k.len, k.bits, k.simple, false};
    });
}

TKindMasks TVqmFunc::KindMasksFor(int bigCodeMin)
{
    // Callers that are handed only the smallest big number ask per draw or per bet.
    thread_local TKindMasks last = BuildKindMasks(bigCodeMin);
    if (last.bigCodeMin != bigCodeMin)
        last = BuildKindMasks(bigCodeMin);
    return last;
}

char TVqmFunc::EigenCharWith(int number, int kind, int bigCodeMin)
{
    return EigenCharOf(number, kind, bigCodeMin);
}

void TVqmFunc::EigenChar(uint8_t number, int kind, int bigCodeMin, QString &out)
{
    if (const char c = EigenCharOf(number, kind, bigCodeMin))
        out = QString(QLatin1Char(c));
}

QString TVqmFunc::EigenString(const TByteArrayChip &bet, int kind, int bigCodeMin)
{
    QString out;
    for (uint8_t n : bet)
        if (const char c = EigenCharOf(n, kind, bigCodeMin))
            out += QLatin1Char(c);
    return out;
}

bool TVqmFunc::MatchEigenPattern(const TByteArrayChip &bet, QStringView pattern, int kind, int bigCodeMin)
{
    for (size_t p = 0; p < bet.size(); ++p) {
        if (static_cast<qsizetype>(p) >= pattern.size())
            return false;
        if (pattern[p] == QLatin1Char('*'))
            continue;
        const char c = EigenCharOf(bet[p], kind, bigCodeMin);
        if (c == 0 || pattern[p] != QLatin1Char(c))
            return false;
    }
    return true;
}
