#include "Combinatorics.h"

namespace designs {

std::uint64_t Binomial(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    std::uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * std::uint64_t(n - k + i) / std::uint64_t(i);
    return r;
}

Mask ColexUnrank(std::uint64_t rank, int k)
{
    Mask set = 0;
    for (int j = k; j >= 1; --j) {
        int p = j - 1;
        while (p + 1 <= 32 && detail::kBinomial.v[p + 1][j] <= rank)
            ++p;
        set |= Mask(1) << p;
        rank -= detail::kBinomial.v[p][j];
    }
    return set;
}

std::uint64_t CoveredPerBlock(int n, int a, int m, int g)
{
    std::uint64_t total = 0;
    for (int i = g; i <= a && i <= m; ++i)
        total += Binomial(a, i) * Binomial(n - a, m - i);
    return total;
}

std::uint64_t SchonheimBound(int n, int a, int g)
{
    if (g <= 0)
        return 1;
    // L(v,k,t) = ceil(v/k * L(v-1,k-1,t-1)), L(v,k,0) = 1.
    std::uint64_t bound = 1;
    for (int i = g - 1; i >= 0; --i) {
        const std::uint64_t v = std::uint64_t(n - i), k = std::uint64_t(a - i);
        bound = (v * bound + k - 1) / k;
    }
    return bound;
}

std::uint64_t LowerBound(int n, int a, int m, int g)
{
    if (m == g)
        return SchonheimBound(n, a, g);
    const std::uint64_t all = Binomial(n, m), per = CoveredPerBlock(n, a, m, g);
    return per == 0 ? 0 : (all + per - 1) / per;
}

} // namespace designs
