#include "SymmetricSearch.h"

#include "IndexSet.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>
#include <set>
#include <sstream>

namespace designs {

namespace {

using Clock = std::chrono::steady_clock;

Permutation Identity()
{
    Permutation p {};
    for (int i = 0; i < kMaxPoints; ++i)
        p[std::size_t(i)] = std::uint8_t(i);
    return p;
}

bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// One generator: cycles "(1,2,3)(4,5)" on the points 1..n.
bool ParseGenerator(const std::string& text, int n, Permutation& out, std::string* error)
{
    out = Identity();
    std::vector<bool> used(std::size_t(kMaxPoints), false);
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipSpace();
    while (i < text.size()) {
        if (text[i] != '(')
            return Fail(error, "expected '(' in \"" + text + "\"");
        ++i;
        std::vector<int> cycle;
        for (;;) {
            skipSpace();
            std::size_t digits = i;
            while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
                ++digits;
            if (digits == i || digits - i > 2)
                return Fail(error, "expected a point in \"" + text + "\"");
            const int point = std::stoi(text.substr(i, digits - i));
            i = digits;
            if (point < 1 || point > n)
                return Fail(error, "point " + std::to_string(point) + " is not among 1.." + std::to_string(n));
            if (used[std::size_t(point - 1)])
                return Fail(error, "point " + std::to_string(point) + " twice in \"" + text + "\"");
            used[std::size_t(point - 1)] = true;
            cycle.push_back(point - 1);
            skipSpace();
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < text.size() && text[i] == ')') {
                ++i;
                break;
            }
            return Fail(error, "expected ',' or ')' in \"" + text + "\"");
        }
        for (std::size_t k = 0; k < cycle.size(); ++k)
            out[std::size_t(cycle[k])] = std::uint8_t(cycle[(k + 1) % cycle.size()]);
        skipSpace();
    }
    return true;
}

// Set cover of m-set orbits (rows) by block orbits (columns) with costs, searched by row-weighting
// local search: the cover loses its worst column whenever it is complete, then swaps one column out
// and one covering a random uncovered row in, while every uncovered row grows heavier. A column that
// just left comes back only after one of its neighbours changed (configuration checking), which keeps
// the search from cycling.
class OrbitCover {
public:
    OrbitCover(std::vector<std::vector<std::uint32_t>> columnRows, std::size_t rowCount, std::vector<std::uint32_t> cost)
        : colRows_(std::move(columnRows)), rowCols_(rowCount), cost_(std::move(cost)), weight_(rowCount, 1),
          count_(rowCount, 0), sum_(rowCount, 0), uncovered_(rowCount), score_(colRows_.size(), 0),
          canAdd_(colRows_.size(), true), stamp_(colRows_.size(), 0),
          solution_(colRows_.size())
    {
        for (std::uint32_t c = 0; c < colRows_.size(); ++c) {
            for (std::uint32_t r : colRows_[c])
                rowCols_[r].push_back(c);
            score_[c] = double(colRows_[c].size());
        }
        uncovered_.Fill();
    }

    // The cheapest cover met, as column indexes.
    std::vector<std::uint32_t> Run(std::mt19937_64& rng, Clock::time_point deadline, std::uint64_t stopAt)
    {
        // Greedy start: for a random uncovered row, the column with the best gain per cost.
        while (!uncovered_.Empty()) {
            const std::uint32_t r = uncovered_[Below(rng, uncovered_.Size())];
            if (rowCols_[r].empty())
                return {};  // cannot be covered at all
            std::uint32_t pick = rowCols_[r][0];
            for (std::uint32_t c : rowCols_[r]) {
                if (Rate(c) > Rate(pick))
                    pick = c;
            }
            Add(pick);
        }
        for (std::size_t i = solution_.Size(); i-- > 0;) {
            if (score_[solution_[i]] == 0)
                Remove(solution_[i]);
        }
        std::vector<std::uint32_t> best(solution_.begin(), solution_.end());
        std::uint64_t bestCost = cost_total_;
        std::uint32_t justAdded = UINT32_MAX;
        for (std::uint64_t step = 1;; ++step) {
            if ((step & 255) == 0 && Clock::now() > deadline)
                break;
            while (uncovered_.Empty()) {
                if (cost_total_ < bestCost) {
                    bestCost = cost_total_;
                    best.assign(solution_.begin(), solution_.end());
                }
                if (bestCost <= stopAt || solution_.Empty())
                    return best;
                RemoveBest(UINT32_MAX, step);
            }
            RemoveBest(justAdded, step);
            const std::uint32_t r = uncovered_[Below(rng, uncovered_.Size())];
            std::uint32_t pick = UINT32_MAX;
            for (std::uint32_t c : rowCols_[r]) {
                if (canAdd_[c] && (pick == UINT32_MAX || Rate(c) > Rate(pick) || (Rate(c) == Rate(pick) && stamp_[c] < stamp_[pick])))
                    pick = c;
            }
            if (pick == UINT32_MAX)
                pick = rowCols_[r][Below(rng, rowCols_[r].size())];
            Add(pick);
            stamp_[pick] = step;
            justAdded = pick;
            for (std::uint32_t u : uncovered_) {
                weight_[u] += 1;
                for (std::uint32_t c : rowCols_[u])
                    score_[c] += 1;
            }
        }
        return best;
    }

private:
    static std::size_t Below(std::mt19937_64& rng, std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
    // Weight gained (outside the cover) or lost (inside, negative) per unit of cost.
    double Rate(std::uint32_t c) const { return score_[c] / double(cost_[c]); }

    void RemoveBest(std::uint32_t except, std::uint64_t step)
    {
        std::uint32_t pick = UINT32_MAX;
        for (std::uint32_t c : solution_) {
            if (c != except && (pick == UINT32_MAX || Rate(c) > Rate(pick) || (Rate(c) == Rate(pick) && stamp_[c] < stamp_[pick])))
                pick = c;
        }
        if (pick == UINT32_MAX)
            return;
        Remove(pick);
        stamp_[pick] = step;
    }

    void Add(std::uint32_t c)
    {
        solution_.Insert(c);
        cost_total_ += cost_[c];
        double own = 0;
        for (std::uint32_t r : colRows_[c]) {
            if (count_[r] == 0) {
                uncovered_.Erase(r);
                for (std::uint32_t o : rowCols_[r]) {
                    if (o != c)
                        score_[o] -= weight_[r];
                }
                own -= weight_[r];
            } else if (count_[r] == 1) {
                score_[sum_[r]] += weight_[r];  // its only column shares it now
            }
            ++count_[r];
            sum_[r] += c;
        }
        score_[c] = own;
        Touch(c);
    }

    void Remove(std::uint32_t c)
    {
        solution_.Erase(c);
        cost_total_ -= cost_[c];
        double own = 0;
        for (std::uint32_t r : colRows_[c]) {
            --count_[r];
            sum_[r] -= c;
            if (count_[r] == 0) {
                uncovered_.Insert(r);
                for (std::uint32_t o : rowCols_[r]) {
                    if (o != c)
                        score_[o] += weight_[r];
                }
                own += weight_[r];
            } else if (count_[r] == 1) {
                score_[sum_[r]] -= weight_[r];  // the column left holds it alone
            }
        }
        score_[c] = own;
        Touch(c);
        canAdd_[c] = false;
    }

    void Touch(std::uint32_t c)
    {
        for (std::uint32_t r : colRows_[c]) {
            for (std::uint32_t o : rowCols_[r])
                canAdd_[o] = true;
        }
    }

    std::vector<std::vector<std::uint32_t>> colRows_, rowCols_;
    std::vector<std::uint32_t> cost_;
    std::vector<double> weight_;
    std::vector<std::uint32_t> count_;
    std::vector<std::uint64_t> sum_;  // sum of the covering columns: the column itself where count is 1
    IndexSet uncovered_;
    std::vector<double> score_;
    std::vector<bool> canAdd_;
    std::vector<std::uint64_t> stamp_;
    IndexSet solution_;
    std::uint64_t cost_total_ = 0;
};

// Orbit number of every k-set (by colex rank), with one member and the size of each orbit.
struct Orbits {
    std::vector<std::int32_t> of;
    std::vector<Mask> member;
    std::vector<std::uint32_t> size;
};

Orbits FindOrbits(const PermutationGroup& group, int n, int k)
{
    Orbits o;
    o.of.assign(Binomial(n, k), -1);
    ForEachSubset(FullSet(n), k, [&](Mask s) {
        if (o.of[ColexRank(s)] >= 0)
            return;
        const auto id = std::int32_t(o.member.size());
        std::uint32_t size = 0;
        for (std::size_t e = 0; e < group.Order(); ++e) {
            auto& slot = o.of[ColexRank(group.Apply(s, e))];
            if (slot < 0) {
                slot = id;
                ++size;
            }
        }
        o.member.push_back(s);
        o.size.push_back(size);
    });
    return o;
}

// GF(q) for a prime power q <= 32: element e stands for the polynomial whose coefficients are the
// base-p digits of e, reduced modulo a monic polynomial of degree k (q = p^k) chosen so that some
// element generates every non-zero one (which only an irreducible polynomial allows).
struct FiniteField {
    int q = 0, p = 0;
    std::vector<int> add, mul;  // q * q tables
    int primitive = 0;
    int Add(int x, int y) const { return add[std::size_t(x * q + y)]; }
    int Mul(int x, int y) const { return mul[std::size_t(x * q + y)]; }
    int Power(int x, int e) const
    {
        int r = 1;
        while (e-- > 0)
            r = Mul(r, x);
        return r;
    }
    int Negate(int x) const
    {
        for (int y = 0; y < q; ++y) {
            if (Add(x, y) == 0)
                return y;
        }
        return 0;
    }
    int Inverse(int x) const
    {
        for (int y = 1; y < q; ++y) {
            if (Mul(x, y) == 1)
                return y;
        }
        return 0;
    }

    static std::optional<FiniteField> Make(int q)
    {
        int p = 2;
        while (p <= q && q % p != 0)
            ++p;
        int k = 0;
        for (int r = q; r > 1; r /= p) {
            if (r % p != 0)
                return std::nullopt;
            ++k;
        }
        if (q < 2)
            return std::nullopt;
        auto digits = [&](int x) {
            std::vector<int> d(std::size_t(k), 0);
            for (int i = 0; i < k; ++i, x /= p)
                d[std::size_t(i)] = x % p;
            return d;
        };
        auto value = [&](const std::vector<int>& d) {
            int x = 0;
            for (int i = k; i-- > 0;)
                x = x * p + d[std::size_t(i)];
            return x;
        };
        FiniteField f;
        f.q = q;
        f.p = p;
        f.add.resize(std::size_t(q * q));
        for (int x = 0; x < q; ++x) {
            for (int y = 0; y < q; ++y) {
                auto dx = digits(x), dy = digits(y);
                for (int i = 0; i < k; ++i)
                    dx[std::size_t(i)] = (dx[std::size_t(i)] + dy[std::size_t(i)]) % p;
                f.add[std::size_t(x * q + y)] = value(dx);
            }
        }
        // Lower coefficients of the monic modulus x^k + c_{k-1} x^{k-1} + ... + c_0, as one number.
        for (int modulus = 0; modulus < q; ++modulus) {
            const auto c = digits(modulus);
            f.mul.assign(std::size_t(q * q), 0);
            for (int x = 0; x < q; ++x) {
                for (int y = 0; y < q; ++y) {
                    const auto dx = digits(x), dy = digits(y);
                    std::vector<int> prod(std::size_t(2 * k), 0);
                    for (int i = 0; i < k; ++i) {
                        for (int j = 0; j < k; ++j)
                            prod[std::size_t(i + j)] = (prod[std::size_t(i + j)] + dx[std::size_t(i)] * dy[std::size_t(j)]) % p;
                    }
                    for (int i = 2 * k - 1; i >= k; --i) {  // x^i = -(c_{k-1} x^{i-1} + ... + c_0 x^{i-k})
                        const int top = prod[std::size_t(i)];
                        prod[std::size_t(i)] = 0;
                        for (int j = 0; j < k; ++j)
                            prod[std::size_t(i - k + j)] = ((prod[std::size_t(i - k + j)] - top * c[std::size_t(j)]) % p + p) % p;
                    }
                    prod.resize(std::size_t(k));
                    f.mul[std::size_t(x * q + y)] = value(prod);
                }
            }
            for (int w = 1; w < q; ++w) {
                int order = 0, x = 1;
                do {
                    x = f.Mul(x, w);
                    ++order;
                } while (x != 1 && order < q);
                if (x == 1 && order == q - 1) {
                    f.primitive = w;
                    return f;
                }
            }
        }
        return std::nullopt;
    }
};

// Parses "affine[:q][/d][+frobenius]" or "projective[...]" and builds its generators.
std::optional<PermutationGroup> FieldGroup(const std::string& name, int n, std::string* error,
                                           std::optional<PermutationGroup> (*generate)(const std::vector<Permutation>&, std::string*))
{
    const bool projective = name.rfind("projective", 0) == 0;
    std::size_t i = projective ? 10 : 6;
    int q = 0, d = 1;
    bool frobenius = false;
    auto number = [&](int& out) {
        std::size_t j = i;
        while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j])))
            ++j;
        if (j == i || j - i > 3)
            return false;
        out = std::stoi(name.substr(i, j - i));
        i = j;
        return true;
    };
    if (i < name.size() && name[i] == ':' && (++i, !number(q)))
        return Fail(error, "expected the field size in \"" + name + "\""), std::nullopt;
    if (i < name.size() && name[i] == '/' && (++i, !number(d) || d < 1))
        return Fail(error, "expected the power of the multipliers in \"" + name + "\""), std::nullopt;
    if (name.compare(i, std::string::npos, "+frobenius") == 0)
        frobenius = true, i = name.size();
    if (i != name.size())
        return Fail(error, "unknown group \"" + name + "\""), std::nullopt;
    const int extra = projective ? 1 : 0;  // the point at infinity
    std::optional<FiniteField> field;
    if (q == 0) {
        for (int size = n - extra; size >= n - extra - 2 && size >= 2 && !field; --size)
            field = FiniteField::Make(size);
        if (!field)
            return Fail(error, "no field fits " + std::to_string(n) + " points for \"" + name + "\""), std::nullopt;
    } else {
        field = FiniteField::Make(q);
        if (!field || q + extra > n)
            return Fail(error, "GF(" + std::to_string(q) + ") does not fit " + std::to_string(n) + " points"), std::nullopt;
    }
    const FiniteField& f = *field;
    if ((f.q - 1) % d != 0)
        return Fail(error, std::to_string(d) + " does not divide " + std::to_string(f.q - 1)), std::nullopt;
    const int infinity = f.q;
    auto make = [&](auto map) {
        Permutation perm = Identity();
        for (int x = 0; x < f.q + extra; ++x)
            perm[std::size_t(x)] = std::uint8_t(map(x));
        return perm;
    };
    std::vector<Permutation> generators;
    // Translations by each element of a basis (the powers of p as digit positions), so that every
    // translation is in the group whatever the multipliers.
    for (int b = 1; b < f.q; b *= f.p)
        generators.push_back(make([&](int x) { return x == infinity ? x : f.Add(x, b); }));
    const int w = f.Power(f.primitive, d);
    if (w != 1)
        generators.push_back(make([&](int x) { return x == infinity ? x : f.Mul(w, x); }));
    if (projective) {
        const int minusOne = f.Negate(1);
        generators.push_back(make([&](int x) {
            if (x == infinity)
                return 0;
            if (x == 0)
                return infinity;
            return f.Mul(minusOne, f.Inverse(x));
        }));
    }
    if (frobenius && f.p != f.q)
        generators.push_back(make([&](int x) { return x == infinity ? x : f.Power(x, f.p); }));
    return generate(generators, error);
}

} // namespace

std::optional<PermutationGroup> PermutationGroup::Parse(const std::string& spec, int n, std::string* error)
{
    std::vector<Permutation> generators;
    std::stringstream items(spec);
    for (std::string item; std::getline(items, item, ';');) {
        Permutation p;
        if (!ParseGenerator(item, n, p, error))
            return std::nullopt;
        generators.push_back(p);
    }
    return Generate(generators, error);
}

std::optional<PermutationGroup> PermutationGroup::Named(const std::string& name, int n, std::string* error)
{
    if (name.rfind("affine", 0) == 0 || name.rfind("projective", 0) == 0)
        return FieldGroup(name, n, error, &PermutationGroup::Generate);
    int q = 0;
    if (name == "n" || name == "n-1" || name == "n-2")
        q = n - (name.size() == 1 ? 0 : name[2] - '0');
    else if (!name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string::npos)
        q = std::stoi(name);
    else
        return Fail(error, "unknown group \"" + name + "\""), std::nullopt;
    if (q < 1 || q > n)
        return Fail(error, "no cycle of length " + std::to_string(q) + " on " + std::to_string(n) + " points"), std::nullopt;
    return Cyclic(n, q);
}

PermutationGroup PermutationGroup::Cyclic(int n, int q)
{
    Permutation p = Identity();
    for (int point = 0; point < (n / q) * q; ++point)
        p[std::size_t(point)] = std::uint8_t(point / q * q + (point % q + 1) % q);
    return *Generate({p}, nullptr);
}

std::optional<PermutationGroup> PermutationGroup::Generate(const std::vector<Permutation>& generators, std::string* error)
{
    // Closure under the generators, breadth first from the identity.
    PermutationGroup g;
    std::set<Permutation> seen {Identity()};
    g.elements_.push_back(Identity());
    for (std::size_t i = 0; i < g.elements_.size(); ++i) {
        for (const auto& h : generators) {
            Permutation product;
            for (std::size_t x = 0; x < product.size(); ++x)
                product[x] = h[g.elements_[i][x]];
            if (seen.insert(product).second) {
                if (g.elements_.size() >= kMaxOrder) {
                    Fail(error, "the group has more than " + std::to_string(kMaxOrder) + " elements");
                    return std::nullopt;
                }
                g.elements_.push_back(product);
            }
        }
    }
    return g;
}

Mask PermutationGroup::Apply(Mask set, std::size_t element) const
{
    const auto& p = elements_[element];
    Mask out = 0;
    for (; set; set &= set - 1)
        out |= Mask(1) << p[std::size_t(std::countr_zero(set))];
    return out;
}

std::vector<Mask> SymmetricDesign(const DesignParams& p, const PermutationGroup& group, double seconds,
                                  std::uint64_t seed, std::size_t stopAt)
{
    // Orbit tables are indexed by colex rank; beyond this the plain search is the better tool anyway.
    constexpr std::uint64_t kMaxSets = 20'000'000;
    if (Binomial(p.n, p.a) > kMaxSets || Binomial(p.n, p.m) > kMaxSets)
        return {};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const Orbits blocks = FindOrbits(group, p.n, p.a);
    const Orbits targets = FindOrbits(group, p.n, p.m);
    // A block orbit covers a target orbit when its first member meets some member of the target
    // orbit in g points: the group carries that pair onto every other member.
    std::vector<std::vector<std::uint32_t>> covers(blocks.member.size());
    const Mask all = FullSet(p.n);
    for (std::size_t c = 0; c < blocks.member.size(); ++c) {
        const Mask b = blocks.member[c];
        auto& rows = covers[c];
        for (int i = p.g; i <= std::min(p.a, p.m); ++i) {
            ForEachSubset(b, i, [&](Mask s) {
                ForEachSubset(all & ~b, p.m - i, [&](Mask r) { rows.push_back(std::uint32_t(targets.of[ColexRank(s | r)])); });
            });
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    std::mt19937_64 rng(seed);
    OrbitCover cover(std::move(covers), targets.member.size(), blocks.size);
    std::vector<Mask> design;
    for (std::uint32_t c : cover.Run(rng, deadline, stopAt)) {
        for (std::size_t e = 0; e < group.Order(); ++e)
            design.push_back(group.Apply(blocks.member[c], e));
    }
    std::sort(design.begin(), design.end());
    design.erase(std::unique(design.begin(), design.end()), design.end());
    return design;
}

} // namespace designs
