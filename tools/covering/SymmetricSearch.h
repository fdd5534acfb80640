#pragma once
// Designs invariant under a permutation group of the points. Such a design is a union of whole
// orbits of blocks, and it covers an orbit of m-sets as soon as it covers one member, so the search
// becomes a set cover of m-set orbits by block orbits: for a group of order 16 on 16 points about
// 700 candidates instead of 11,440. Many of the best designs known have such a symmetry.
#include "DesignCheck.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace designs {

using Permutation = std::array<std::uint8_t, kMaxPoints>;

class PermutationGroup {
public:
    // Generators in cycle notation on the points 1..n, separated by ';': "(1,2,3)(4,5);(1,4)".
    // Fails (with a reason) on a bad point, a point twice in one generator, or a group larger than
    // kMaxOrder.
    static std::optional<PermutationGroup> Parse(const std::string& spec, int n, std::string* error = nullptr);
    // The cyclic group that turns point c*q + t into c*q + (t + 1) mod q; points from (n / q) * q on
    // stay fixed.
    static PermutationGroup Cyclic(int n, int q);
    // Groups by name, for a design on n points (points the group does not move stay fixed):
    //   "Q" (digits): Cyclic(n, Q); "n", "n-1", "n-2": cyclic of that order;
    //   "affine[:q][/d][+frobenius]": x -> a x + b on the field GF(q), a among the d-th powers;
    //   "projective[:q][/d][+frobenius]": x -> (a x + b) / (c x + e) on GF(q) and infinity, generated
    //     by x + 1, w^d x and -1/x (w primitive; "/2" gives PSL(2, q) for odd q).
    // q defaults to the largest prime power that fits n with at most two points fixed. The field
    // element with base-p digits e (e = 0..q-1) is point e + 1, infinity is point q + 1.
    static std::optional<PermutationGroup> Named(const std::string& name, int n, std::string* error = nullptr);

    static constexpr std::size_t kMaxOrder = 100000;

    std::size_t Order() const { return elements_.size(); }
    Mask Apply(Mask set, std::size_t element) const;

private:
    static std::optional<PermutationGroup> Generate(const std::vector<Permutation>& generators, std::string* error);

    std::vector<Permutation> elements_;
};

// A valid design made of whole orbits of the group, the smallest found within `seconds` (or as
// soon as one of at most `stopAt` blocks is found). Empty when the time ran out before any.
std::vector<Mask> SymmetricDesign(const DesignParams& p, const PermutationGroup& group, double seconds,
                                  std::uint64_t seed, std::size_t stopAt = 0);

} // namespace designs
