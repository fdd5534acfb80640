#pragma once
// How the designs of the table bound one another. Two rules always hold for the smallest designs,
// and the shipped table keeps them too:
//   L(n, a, m, g) <= L(n + 1, a, m, g)   drop a number of the design on n + 1 (DropPoint);
//   L(n, a, m, g) <= L(n, a, m', g)      for m' < m: a design for fewer drawn numbers serves more.
// Two more constructions give starting points for the search:
//   C(n, a, g) <= C(n + 1, a + 1, g + 1)        the blocks through one point, without it (Derived);
//   L(n, a, m, g) <= L(n - 1, a, m, g) + L(n - 1, a - 1, m - 1, g - 1)   a new point added to each
//                                              block of the second design (Join).
#include "DesignCheck.h"
#include "DesignTable.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace designs {

// The design on n - 1 points left when one point goes and each block that held it takes the
// smallest point it lacks; of all points the one leaving the fewest distinct blocks.
std::vector<Mask> DropPoint(const std::vector<Mask>& blocks, int n, int a);

// From a covering design C(n, a, g): the blocks through the point in fewest blocks, without that
// point, on the n - 1 other points (renumbered in order).
std::vector<Mask> Derived(const std::vector<Mask>& blocks, int n);

// `base` (on n - 1 points) and the blocks of `smaller` (a - 1 points of the same n - 1) each with
// the point n - 1 added.
std::vector<Mask> Join(const std::vector<Mask>& base, const std::vector<Mask>& smaller, int n);

// Sizes of a table's designs, keyed (a, n, m, g).
using DesignSizes = std::map<std::tuple<int, int, int, int>, std::size_t>;

// Every place where the table breaks one of the two rules, as readable lines; also a chain of `rows`
// that stops although the design for fewer drawn numbers shows that its next design fits maxBets.
std::vector<std::string> RuleViolations(const DesignSizes& sizes, const std::vector<TableRow>& rows, std::size_t maxBets);

} // namespace designs
