#pragma once
// Sets of points 0..n-1 (n <= 30) as bit masks, with the colex ranking that indexes the targets of
// a design, and the lower bounds shown in the design report.
#include <bit>
#include <cstdint>
#include <type_traits>

namespace designs {

using Mask = std::uint32_t;
constexpr int kMaxPoints = 30;

std::uint64_t Binomial(int n, int k);

namespace detail {
struct BinomialTable {
    std::uint32_t v[33][33] {};
    constexpr BinomialTable()
    {
        for (int n = 0; n <= 32; ++n) {
            v[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                v[n][k] = v[n - 1][k - 1] + (k <= n - 1 ? v[n - 1][k] : 0);
        }
    }
};
inline constexpr BinomialTable kBinomial {};
} // namespace detail

// Rank of a k-set among all k-sets in colex order: sum of C(p_j, j) over its points p_1 < ... < p_k.
inline std::uint32_t ColexRank(Mask set)
{
    std::uint32_t rank = 0;
    int j = 1;
    while (set) {
        const int p = std::countr_zero(set);
        rank += detail::kBinomial.v[p][j++];
        set &= set - 1;
    }
    return rank;
}

Mask ColexUnrank(std::uint64_t rank, int k);

// Calls f(subset) for every k-subset of `set`, in lexicographic order of its points (once with 0
// when k == 0). When f returns bool, false stops the walk.
template <class F>
void ForEachSubset(Mask set, int k, F&& f)
{
    constexpr bool kCanStop = std::is_same_v<decltype(f(Mask(0))), bool>;
    auto call = [&](Mask s) {
        if constexpr (kCanStop)
            return f(s);
        else
            return f(s), true;
    };
    if (k == 0) {
        call(0);
        return;
    }
    int pos[32];
    int count = 0;
    for (Mask s = set; s; s &= s - 1)
        pos[count++] = std::countr_zero(s);
    if (k > count)
        return;
    int c[32];
    Mask cur = 0;
    for (int i = 0; i < k; ++i) {
        c[i] = i;
        cur |= Mask(1) << pos[i];
    }
    for (;;) {
        if (!call(cur))
            return;
        int i = k - 1;
        while (i >= 0 && c[i] == count - k + i)
            --i;
        if (i < 0)
            return;
        for (int j = i; j < k; ++j)
            cur &= ~(Mask(1) << pos[c[j]]);
        ++c[i];
        cur |= Mask(1) << pos[c[i]];
        for (int j = i + 1; j < k; ++j) {
            c[j] = c[j - 1] + 1;
            cur |= Mask(1) << pos[c[j]];
        }
    }
}

inline Mask FullSet(int n) { return n >= 32 ? ~Mask(0) : (Mask(1) << n) - 1; }

// Number of m-subsets of n points that meet one block of a points in at least g points.
std::uint64_t CoveredPerBlock(int n, int a, int m, int g);

// Schönheim bound for the covering number C(n, a, g).
std::uint64_t SchonheimBound(int n, int a, int g);

// Lower bound for a lotto design L(n, a, m, g): Schönheim when m == g, else the counting bound
// (all m-sets divided by what one block meets in g points).
std::uint64_t LowerBound(int n, int a, int m, int g);

} // namespace designs
