// vqm_designs: builds, checks and reports the covering-design table of the shrink bet methods.
//
//   vqm_designs generate [--root DIR] [--workers N] [--threads N] [--scale S] [--max-seconds S]
//                        [--patience N] [--group NAME] [--symmetry GENERATORS] [--seed N]
//                        [--only S7/C16S7E6,...] [--improve] [--fresh] [--verbose]
//     Every search starts from the smallest of a greedy design, the shipped design and what the
//     table's neighbours give (see DesignRules.h), and a design is written only when smaller;
//     --fresh leaves the shipped design out of the starts, for a new trajectory.
//     --group NAME: start from designs invariant under a group (PermutationGroup::Named): "n", "n-1",
//       "n-2" or a cycle length (cyclic, other numbers fixed), "affine[:q][/d][+frobenius]",
//       "projective[:q][/d][+frobenius]";
//     --symmetry "(1,2)(3,4);(1,3)(2,4)": under the group these permutations of the n numbers generate.
//     Designs that came from groups:
//       --only S6/C12S5E5,S6/C24S5E5 --group projective/2         S(5,6,12), S(5,6,24) under PSL(2, q)
//       --only S7/C28S5E5 --group projective+frobenius            S(5,7,28) under PΓL(2, 27)
//       (then S6/C27S4E4 = S(4,6,27) and S5/C26S3E3 = S(3,5,26) as the blocks through one number)
//       --only S7/C16S6E6 --improve --symmetry "(1,2)(3,4)(5,6)(7,8)(9,10)(11,12)(13,14)(15,16);
//         (1,3)(2,4)(5,7)(6,8)(9,11)(10,12)(13,15)(14,16);(1,5)(2,6)(3,7)(4,8)(9,13)(10,14)(11,15)(12,16);
//         (1,9)(2,10)(3,11)(4,12)(5,13)(6,14)(7,15)(8,16)"   (the translations of GF(2)^4, also
//         --group affine/15) and
//       --only S7/C20S4E4 --improve --symmetry "(1,2,3,4,5,6)(7,8,9)" --max-seconds 600 --scale 1000
//         --patience 40 --threads 4
//     (the symmetric design, then annealing without the symmetry: 250 greedy, 211 symmetric, 205).
//       --only S6/C18S5E5 --improve --group n --seed 101 --scale 300 --max-seconds 5400 --patience 60
//     (under the cyclic group of all 18 numbers: 1831 greedy, 1554 symmetric, 1548; then its
//     neighbours S5/C17S4E4, S6/C19S5E5 and S6/C20S5E5 through --improve from the table's starts).
//   vqm_designs check    [--root DIR] [--threads N]
//   vqm_designs report   --references FILE [--root DIR] [--out FILE]
//     FILE: published best known covering sizes, "v,k,t,best_known,optimal,source" per line.
#include "CoverSearch.h"
#include "DesignFile.h"
#include "DesignRules.h"
#include "DesignTable.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace designs;

namespace {

struct Options {
    std::string command;
    std::filesystem::path root = "resources/designs";
    std::filesystem::path out = "docs/designs.md";
    std::filesystem::path references;  // published best known sizes, for the report
    int workers = 4;        // designs searched at once
    int threads = 1;        // independent searches per design
    double scale = 1.0;     // seconds of annealing per 100 bets of the greedy start
    double maxSeconds = 600;
    std::set<std::string> only;
    int patience = 3;
    std::string group;       // a PermutationGroup::Named group, for each design's own n
    std::uint64_t seed = 0;  // varies the searches of a design from run to run
    std::string symmetry;
    bool improve = false;
    bool fresh = false;      // the search does not start from the shipped design (a new trajectory)
    bool verbose = false;
};

std::string Name(const DesignParams& p) { return SectionName(p.a) + "/" + KeyName(p); }

// Designs found to need more bets than the table allows, one per line: the name, the size and
// whether that size is the lower bound ("bound") or the smallest design a search found ("found").
std::filesystem::path OversizePath(const Options& o) { return o.root / "oversize.txt"; }

struct Oversize {
    std::size_t size = 0;
    bool bound = false;
};

std::map<std::string, Oversize> ReadOversize(const Options& o)
{
    std::map<std::string, Oversize> sizes;
    std::ifstream in(OversizePath(o));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name, kind;
        Oversize entry;
        if (fields >> name >> entry.size >> kind) {
            entry.bound = kind == "bound";
            sizes[name] = entry;
        }
    }
    return sizes;
}

bool WriteTextAtomic(const std::filesystem::path& path, const std::string& text)
{
    const auto temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

std::optional<std::vector<Mask>> LoadDesign(const Options& o, const DesignParams& p)
{
    const auto file = DesignPath(o.root, p);
    if (!std::filesystem::exists(file))
        return std::nullopt;
    DesignEntry entry;
    DesignParams read;
    std::vector<Mask> blocks;
    if (!ReadDesignFile(file, entry) || !ParseDesign(entry, read, blocks))
        return std::nullopt;
    return blocks;
}

// Work queue: one chain of designs per table row, n rising while the designs stay within the bet
// limit; the smallest expected designs first, the ones named by --only before all others.
class Generator {
public:
    explicit Generator(const Options& o) : o_(o), oversize_(ReadOversize(o)) {}

    int Run()
    {
        for (const auto& row : ShrinkTable())
            Push({row.a, row.m, row.g, row.maxN}, row.a + 1);
        std::vector<std::thread> pool;
        for (int i = 0; i < std::max(1, o_.workers); ++i)
            pool.emplace_back([this] { Work(); });
        for (auto& t : pool)
            t.join();
        return failures_ == 0 ? 0 : 1;
    }

private:
    struct Task {
        double priority;
        TableRow row;
        int n;
        bool operator<(const Task& r) const { return priority > r.priority; }
    };

    void Push(const TableRow& row, int n)
    {
        if (n > row.maxN)
            return;
        const DesignParams p {n, row.a, row.m, row.g};
        const bool wanted = o_.only.empty() || o_.only.count(Name(p));
        if (!o_.only.empty() && !wanted) {
            // Follow the chain only as far as a named design can lie on it.
            bool later = false;
            for (const auto& name : o_.only)
                later |= name.rfind(SectionName(row.a) + "/", 0) == 0;
            if (!later)
                return;
        }
        const double bound = double(LowerBound(n, row.a, row.m, row.g));
        std::lock_guard lock(mutex_);
        queue_.push_back({bound, row, n});
        std::push_heap(queue_.begin(), queue_.end());
        ready_.notify_one();
    }

    void Work()
    {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return !queue_.empty() || running_ == 0; });
                if (queue_.empty())
                    return;
                std::pop_heap(queue_.begin(), queue_.end());
                task = queue_.back();
                queue_.pop_back();
                ++running_;
            }
            const bool next = Build(task);
            if (next)
                Push(task.row, task.n + 1);
            std::lock_guard lock(mutex_);
            --running_;
            ready_.notify_all();
        }
    }

    // Returns whether the chain goes on to n + 1.
    bool Build(const Task& task)
    {
        const DesignParams p {task.n, task.row.a, task.row.m, task.row.g};
        const std::string name = Name(p);
        const bool wanted = o_.only.empty() || o_.only.count(name);
        std::optional<Oversize> over;
        {
            std::lock_guard lock(mutex_);
            if (const auto it = oversize_.find(name); it != oversize_.end())
                over = it->second;
        }
        if (over && (over->bound || !wanted || !o_.improve))
            return false;
        if (LowerBound(p.n, p.a, p.m, p.g) > kMaxBets) {
            RecordOversize(name, LowerBound(p.n, p.a, p.m, p.g), true);
            return false;
        }
        const auto existing = LoadDesign(o_, p);
        if (existing && (!wanted || !o_.improve))
            return existing->size() <= kMaxBets;
        if (!wanted)
            return true;

        SearchOptions so;
        so.seed = std::hash<std::string> {}(name) + o_.seed * 1000003;
        so.threads = o_.threads;
        so.seconds = o_.maxSeconds;
        so.secondsPer100 = o_.scale;
        so.patience = o_.patience;
        so.starts = Starts(p, existing);
        if (!o_.symmetry.empty() || !o_.group.empty()) {
            std::string error;
            so.symmetry = o_.symmetry.empty() ? PermutationGroup::Named(o_.group, p.n, &error)
                                              : PermutationGroup::Parse(o_.symmetry, p.n, &error);
            if (!so.symmetry) {
                Log(name + ": " + error);
                ++failures_;
                return false;
            }
            if (so.symmetry->Order() == 1)
                so.symmetry.reset();
        }
        if (o_.verbose)
            so.log = [this, name](const std::string& text) { Log(name + " " + text); };
        const auto start = std::chrono::steady_clock::now();
        const SearchResult found = FindDesign(p, so);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const CheckResult check = CheckDesign(p, found.blocks, o_.threads);
        std::ostringstream line;
        line << name << " greedy " << found.greedySize;
        if (found.symmetricSize)
            line << " symmetric " << found.symmetricSize;
        line << " start " << found.startSize << " found " << found.blocks.size() << " bound "
             << LowerBound(p.n, p.a, p.m, p.g);
        if (existing)
            line << " shipped " << existing->size();
        line << " " << took << "s";
        if (!check.ok || found.blocks.size() > found.startSize) {
            line << " CHECK FAILED";
            Log(line.str());
            ++failures_;
            return false;
        }
        if (found.blocks.size() > kMaxBets) {
            if (!over || found.blocks.size() < over->size)
                RecordOversize(name, found.blocks.size(), false);
            Log(line.str() + " over the limit");
            return false;
        }
        if (over)
            ForgetOversize(name);
        // Read the file again: another run may have written a smaller design meanwhile.
        const auto current = LoadDesign(o_, p);
        if (!current || found.blocks.size() < current->size()) {
            std::string error;
            if (!WriteDesignFile(o_.root, p, found.blocks, &error)) {
                Log(error);
                ++failures_;
                return false;
            }
        }
        Log(line.str());
        return true;
    }

    void RecordOversize(const std::string& name, std::size_t size, bool bound)
    {
        std::lock_guard lock(mutex_);
        oversize_[name] = {size, bound};
        WriteOversize();
    }

    void ForgetOversize(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        oversize_.erase(name);
        WriteOversize();
    }

    void WriteOversize()
    {
        std::string text;
        for (const auto& [n, s] : oversize_)
            text += n + " " + std::to_string(s.size) + (s.bound ? " bound\n" : " found\n");
        WriteTextAtomic(OversizePath(o_), text);
    }

    // The designs the rules make of the table's neighbours, and the shipped design itself.
    std::vector<std::vector<Mask>> Starts(const DesignParams& p, const std::optional<std::vector<Mask>>& existing) const
    {
        std::vector<std::vector<Mask>> starts;
        if (existing && !o_.fresh)
            starts.push_back(*existing);
        if (const auto larger = LoadDesign(o_, {p.n + 1, p.a, p.m, p.g}))
            starts.push_back(DropPoint(*larger, p.n + 1, p.a));
        for (int fewer = p.g; fewer < p.m; ++fewer) {
            if (const auto served = LoadDesign(o_, {p.n, p.a, fewer, p.g}))
                starts.push_back(*served);
        }
        if (p.m == p.g) {
            if (const auto wider = LoadDesign(o_, {p.n + 1, p.a + 1, p.g + 1, p.g + 1}))
                starts.push_back(Derived(*wider, p.n + 1));
        }
        if (p.g >= 2) {
            const auto base = LoadDesign(o_, {p.n - 1, p.a, p.m, p.g});
            const auto smaller = LoadDesign(o_, {p.n - 1, p.a - 1, p.m - 1, p.g - 1});
            if (base && smaller)
                starts.push_back(Join(*base, *smaller, p.n));
        }
        return starts;
    }

    void Log(const std::string& line)
    {
        std::lock_guard lock(logMutex_);
        std::cout << line << std::endl;
    }

    const Options& o_;
    std::mutex mutex_, logMutex_;
    std::condition_variable ready_;
    std::vector<Task> queue_;
    int running_ = 0;
    std::atomic<int> failures_ {0};
    std::map<std::string, Oversize> oversize_;
};

bool LoadAll(const Options& o, std::vector<DesignEntry>& entries)
{
    std::string error;
    if (!ReadDesignTree(o.root, entries, &error)) {
        std::cerr << error << "\n";
        return false;
    }
    return true;
}

DesignSizes SizesOf(const std::vector<DesignEntry>& entries)
{
    DesignSizes sizes;
    for (const auto& e : entries) {
        DesignParams p;
        if (ParseNames(e.section, e.key, p))
            sizes[{p.a, p.n, p.m, p.g}] = e.lines.size();
    }
    return sizes;
}

int Check(const Options& o)
{
    std::vector<DesignEntry> entries;
    if (!LoadAll(o, entries))
        return 1;
    int bad = 0;
    for (const auto& e : entries) {
        DesignParams p;
        std::vector<Mask> blocks;
        std::string error;
        if (!ParseDesign(e, p, blocks, &error)) {
            std::cerr << error << "\n";
            ++bad;
            continue;
        }
        const CheckResult r = CheckDesign(p, blocks, o.threads);
        if (!r.ok) {
            std::cerr << Name(p) << ": guarantee fails for " << BlockLine(r.uncovered) << "\n";
            ++bad;
        }
    }
    const auto violations = RuleViolations(SizesOf(entries), ShrinkTable(), kMaxBets);
    for (const auto& v : violations)
        std::cerr << v << "\n";
    std::cout << entries.size() << " designs, " << bad << " failed, " << violations.size() << " breaking the table's rules\n";
    return bad == 0 && violations.empty() ? 0 : 1;
}

std::string Ratio(std::size_t bets, std::uint64_t best)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(bets) / double(best));
    return text;
}

// The published size for C(n, a, g), or failing that the smallest for more points (which bounds it
// from above: drop points), as "≤ size".
struct BestKnown {
    const Reference* ref = nullptr;
    std::uint64_t above = 0;
    int aboveN = 0;
};

BestKnown FindBestKnown(const References& refs, int n, int a, int g)
{
    BestKnown best;
    if (const auto it = refs.find({n, a, g}); it != refs.end()) {
        best.ref = &it->second;
        return best;
    }
    for (const auto& [vkt, ref] : refs) {
        const auto [v, k, t] = vkt;
        if (k == a && t == g && v > n && (best.above == 0 || ref.size < best.above)) {
            best.above = ref.size;
            best.aboveN = v;
        }
    }
    return best;
}

std::string Thousands(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

int Report(const Options& o)
{
    if (o.references.empty()) {
        std::cerr << "report needs --references FILE (published best known sizes: v,k,t,best_known,optimal,source)\n";
        return 2;
    }
    References refs;
    std::string error;
    if (!ReadReferences(o.references, refs, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<DesignEntry> entries;
    if (!LoadAll(o, entries))
        return 1;
    const auto sizes = SizesOf(entries);
    const auto oversize = ReadOversize(o);

    // Covering designs against their published sizes.
    int referenced = 0, small = 0, smallWithin = 0;
    double worstLarge = 0;
    std::string worstLargeName;
    std::vector<std::string> smallAbove, largeAbove;
    for (const auto& [key, bets] : sizes) {
        const auto [a, n, m, g] = key;
        const auto best = m == g ? FindBestKnown(refs, n, a, g) : BestKnown {};
        if (!best.ref)
            continue;
        ++referenced;
        const double ratio = double(bets) / double(best.ref->size);
        const std::string name = Name({n, a, m, g});
        if (n <= 20) {
            ++small;
            if (ratio <= 1.05)
                ++smallWithin;
            else
                smallAbove.push_back(name + " " + Ratio(bets, best.ref->size));
        } else {
            if (ratio > 1.25)
                largeAbove.push_back(name + " " + Ratio(bets, best.ref->size));
            if (ratio > worstLarge) {
                worstLarge = ratio;
                worstLargeName = name;
            }
        }
    }

    std::ostringstream md;
    md << "# Covering designs of the shrink bet methods\n\n"
          "Generated by `vqm_designs report --references covering_best_known.csv` from `resources/designs/`;\n"
          "do not edit by hand.\n\n"
          "Section \"S\" + pick count a, key \"C\" + n + \"S\" + m + \"E\" + g: a design of a-number bets\n"
          "on n chosen numbers such that whenever m drawn numbers are among them, some bet holds g.\n"
          "Lower bound: Schönheim bound where m = g (covering design C(n, a, g)), else all m-sets\n"
          "divided by the m-sets one bet meets in g numbers. Best known: the published size of the\n"
          "covering design C(n, a, g) (La Jolla Covering Repository, OEIS A066010), marked * where it is\n"
          "proven optimal; \"≤ x\" where only a smaller design on more numbers is published (dropping\n"
          "numbers keeps it a covering design); ratio = bets / best known. Optimal: the design equals its lower\n"
          "bound or a best known size proven optimal.\n\n"
          "Every design was proved exhaustively by the tool before it was written, and none is larger\n"
          "than the design its search started from. The table keeps two rules, which `vqm_designs check`\n"
          "and the shipped-designs test prove: a design on n numbers is no larger than the one on n + 1\n"
          "(drop a number), and no larger than the one for fewer drawn numbers with the same guarantee.\n\n";
    md << "## Summary\n\n"
       << "- " << entries.size() << " designs; " << referenced << " covering designs with a published size.\n"
       << "- n ≤ 20: " << smallWithin << " of " << small << " within 1.05× of the published size";
    if (smallAbove.empty())
        md << ".\n";
    else {
        md << "; above:";
        for (const auto& name : smallAbove)
            md << " " << name << (&name == &smallAbove.back() ? ".\n" : ",");
    }
    if (!worstLargeName.empty()) {
        md << "- n > 20: largest ratio " << Ratio(std::size_t(worstLarge * 1000 + 0.5), 1000) << " (" << worstLargeName << ")";
        if (!largeAbove.empty()) {
            md << "; above 1.25×:";
            for (const auto& name : largeAbove)
                md << " " << name << (&name == &largeAbove.back() ? "" : ",");
        }
        md << ".\n";
    }
    const auto violations = RuleViolations(sizes, ShrinkTable(), kMaxBets);
    md << "- Rules: " << (violations.empty() ? "the table keeps both.\n" : std::to_string(violations.size()) + " places break them.\n");

    md << "\n## How far each chain goes\n\n"
          "A chain is one guarantee of one bet size for n = a + 1 chosen numbers upwards; it stops at the\n"
          "zone's numbers or before the first design that needs more than " << Thousands(kMaxBets) << " bets.\n\n"
          "| chain | up to | next |\n"
          "|---|---|---|\n";
    for (const auto& row : ShrinkTable()) {
        int last = row.a;
        while (sizes.count({row.a, last + 1, row.m, row.g}))
            ++last;
        md << "| 中" << row.m << "保" << row.g << " of " << row.a << "-number bets | ";
        md << (last > row.a ? std::to_string(last) + " numbers" : std::string("none")) << " | ";
        if (last == row.maxN) {
            md << "the zone's " << row.maxN << " numbers |\n";
            continue;
        }
        const DesignParams next {last + 1, row.a, row.m, row.g};
        const auto over = oversize.find(Name(next));
        if (over == oversize.end()) {
            md << next.n << ": not generated yet |\n";
            continue;
        }
        md << next.n << ": " << (over->second.bound ? "at least " : "") << Thousands(over->second.size)
           << (over->second.bound ? " bets (lower bound)" : " bets (search result)");
        const auto best = row.m == row.g ? FindBestKnown(refs, next.n, row.a, row.g) : BestKnown {};
        if (best.ref)
            md << ", best known " << Thousands(best.ref->size) << (best.ref->provenOptimal ? " (optimal)" : "");
        md << " |\n";
    }

    md << "\n## Designs\n\n"
          "| section | key | bets | lower bound | best known | ratio | optimal |\n"
          "|---|---|---|---|---|---|---|\n";
    for (const auto& e : entries) {
        DesignParams p;
        ParseNames(e.section, e.key, p);
        const std::size_t bets = e.lines.size();
        const std::uint64_t bound = LowerBound(p.n, p.a, p.m, p.g);
        md << "| " << e.section << " | " << e.key << " | " << bets << " | " << bound << " | ";
        const auto best = p.m == p.g ? FindBestKnown(refs, p.n, p.a, p.g) : BestKnown {};
        bool optimal = bets == bound;
        if (best.ref) {
            md << best.ref->size << (best.ref->provenOptimal ? "*" : "") << " | " << Ratio(bets, best.ref->size) << " | ";
            optimal |= best.ref->provenOptimal && bets == best.ref->size;
        } else if (best.above && best.above < bets) {
            md << "≤ " << best.above << " |  | ";
        } else {
            md << " |  | ";
        }
        md << (optimal ? "yes" : "") << " |\n";
    }
    if (!violations.empty()) {
        md << "\nBreaking the rules:\n\n";
        for (const auto& v : violations)
            md << "- " << v << "\n";
    }
    if (!WriteTextAtomic(o.out, md.str())) {
        std::cerr << o.out.string() << ": cannot write\n";
        return 1;
    }
    std::cout << entries.size() << " designs reported\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (argc < 2) {
        std::cerr << "usage: vqm_designs generate|check|report [options]\n";
        return 2;
    }
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--root")
            o.root = value();
        else if (arg == "--out")
            o.out = value();
        else if (arg == "--references")
            o.references = value();
        else if (arg == "--workers")
            o.workers = std::stoi(value());
        else if (arg == "--threads")
            o.threads = std::stoi(value());
        else if (arg == "--scale")
            o.scale = std::stod(value());
        else if (arg == "--max-seconds")
            o.maxSeconds = std::stod(value());
        else if (arg == "--patience")
            o.patience = std::stoi(value());
        else if (arg == "--group") {
            o.group = value();
            std::string error;
            if (!PermutationGroup::Named(o.group, kMaxPoints, &error)) {
                std::cerr << "--group: " << error << "\n";
                return 2;
            }
        } else if (arg == "--seed")
            o.seed = std::stoull(value()); else if (arg == "--symmetry")
            o.symmetry = value();
        else if (arg == "--verbose")
            o.verbose = true;
        else if (arg == "--improve")
            o.improve = true;
        else if (arg == "--fresh")
            o.fresh = true;
        else if (arg == "--only") {
            std::stringstream list(value());
            for (std::string name; std::getline(list, name, ',');)
                o.only.insert(name);
        } else {
            std::cerr << "unknown option " << arg << "\n";
            return 2;
        }
    }
    if (o.command == "generate")
        return Generator(o).Run();
    if (o.command == "check")
        return Check(o);
    if (o.command == "report")
        return Report(o);
    std::cerr << "unknown command " << o.command << "\n";
    return 2;
}
