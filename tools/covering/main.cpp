// vqm_designs: builds, checks and reports the covering-design table of the shrink bet methods.
//
//   vqm_designs generate [--root DIR] [--workers N] [--threads N] [--scale S] [--max-seconds S]
//                        [--patience N] [--group Q|n|n-1] [--symmetry GENERATORS] [--only S7/C16S7E6,...]
//                        [--improve] [--verbose]
//     --group Q: start from designs invariant under the cyclic group of order Q ("n": of order n, the
//       design's number count; "n-1": of order n - 1 with one number fixed);
//     --symmetry "(1,2)(3,4);(1,3)(2,4)": under the group these permutations of the n numbers generate.
//     The two largest covering designs came from
//       --only S7/C16S6E6 --improve --symmetry "(1,2)(3,4)(5,6)(7,8)(9,10)(11,12)(13,14)(15,16);
//         (1,3)(2,4)(5,7)(6,8)(9,11)(10,12)(13,15)(14,16);(1,5)(2,6)(3,7)(4,8)(9,13)(10,14)(11,15)(12,16);
//         (1,9)(2,10)(3,11)(4,12)(5,13)(6,14)(7,15)(8,16)"   (the translations of GF(2)^4) and
//       --only S7/C20S4E4 --improve --symmetry "(1,2,3,4,5,6)(7,8,9)" --max-seconds 600 --scale 1000
//         --patience 40 --threads 4
//     (the symmetric design, then annealing without the symmetry: 250 greedy, 211 symmetric, 205).
//   vqm_designs check    [--root DIR] [--threads N]
//   vqm_designs report   [--root DIR] [--out FILE]
#include "CoverSearch.h"
#include "DesignFile.h"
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
    int workers = 4;        // designs searched at once
    int threads = 1;        // independent searches per design
    double scale = 1.0;     // seconds of annealing per 100 bets of the greedy start
    double maxSeconds = 600;
    std::set<std::string> only;
    int patience = 3;
    std::string group;       // cycle length Q, or "n" / "n-1" for each design's own n
    std::string symmetry;
    bool improve = false;
    bool verbose = false;
};

std::string Name(const DesignParams& p) { return SectionName(p.a) + "/" + KeyName(p); }

// Designs found to need more bets than the table allows: "S7/C24S6E6 10350" per line.
std::filesystem::path OversizePath(const Options& o) { return o.root / "oversize.txt"; }

std::map<std::string, std::size_t> ReadOversize(const Options& o)
{
    std::map<std::string, std::size_t> sizes;
    std::ifstream in(OversizePath(o));
    std::string name;
    std::size_t size = 0;
    while (in >> name >> size)
        sizes[name] = size;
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
        {
            std::lock_guard lock(mutex_);
            if (oversize_.count(name))
                return false;
        }
        if (LowerBound(p.n, p.a, p.m, p.g) > kMaxBets) {
            RecordOversize(name, LowerBound(p.n, p.a, p.m, p.g));
            return false;
        }
        const auto existing = LoadDesign(o_, p);
        if (existing && (!wanted || !o_.improve))
            return existing->size() <= kMaxBets;
        if (!wanted)
            return true;

        SearchOptions so;
        so.seed = std::hash<std::string> {}(name);
        so.threads = o_.threads;
        so.seconds = o_.maxSeconds;
        so.secondsPer100 = o_.scale;
        so.patience = o_.patience;
        if (!o_.symmetry.empty()) {
            std::string error;
            so.symmetry = PermutationGroup::Parse(o_.symmetry, p.n, &error);
            if (!so.symmetry) {
                Log(name + ": " + error);
                ++failures_;
                return false;
            }
        } else if (!o_.group.empty()) {
            const int q = o_.group == "n" ? p.n : o_.group == "n-1" ? p.n - 1 : std::stoi(o_.group);
            if (q > 1)
                so.symmetry = PermutationGroup::Cyclic(p.n, q);
        }
        if (o_.verbose)
            so.log = [this, name](const std::string& text) { Log(name + " " + text); };
        const auto start = std::chrono::steady_clock::now();
        const SearchResult found = FindDesign(p, so);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const CheckResult check = CheckDesign(p, found.blocks, o_.threads);
        std::ostringstream line;
        line << name << " greedy " << found.greedySize << " found " << found.blocks.size() << " bound "
             << LowerBound(p.n, p.a, p.m, p.g);
        if (existing)
            line << " shipped " << existing->size();
        line << " " << took << "s";
        if (!check.ok || found.blocks.size() > found.greedySize) {
            line << " CHECK FAILED";
            Log(line.str());
            ++failures_;
            return false;
        }
        if (found.blocks.size() > kMaxBets) {
            RecordOversize(name, found.blocks.size());
            Log(line.str() + " over the limit");
            return false;
        }
        if (!existing || found.blocks.size() < existing->size()) {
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

    void RecordOversize(const std::string& name, std::size_t size)
    {
        std::lock_guard lock(mutex_);
        oversize_[name] = size;
        std::string text;
        for (const auto& [n, s] : oversize_)
            text += n + " " + std::to_string(s) + "\n";
        WriteTextAtomic(OversizePath(o_), text);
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
    std::map<std::string, std::size_t> oversize_;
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
    std::cout << entries.size() << " designs, " << bad << " failed\n";
    return bad == 0 ? 0 : 1;
}

std::string Ratio(std::size_t bets, std::uint64_t best)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(bets) / double(best));
    return text;
}

int Report(const Options& o)
{
    std::vector<DesignEntry> entries;
    if (!LoadAll(o, entries))
        return 1;
    std::ostringstream md;
    md << "# Covering designs of the shrink bet methods\n\n"
          "Generated by `vqm_designs report` from `resources/designs/`; do not edit by hand.\n\n"
          "Section \"S\" + pick count a, key \"C\" + n + \"S\" + m + \"E\" + g: a design of a-number bets\n"
          "on n chosen numbers such that whenever m drawn numbers are among them, some bet holds g.\n"
          "Lower bound: Schönheim bound where m = g (covering design C(n, a, g)), else all m-sets\n"
          "divided by the m-sets one bet meets in g numbers. Best known: the published covering\n"
          "numbers (La Jolla Covering Repository) the tool records; ratio = bets / best known.\n"
          "Every design was proved exhaustively by the tool before it was written, and none is\n"
          "larger than the greedy design its search started from.\n\n"
          "| section | key | bets | lower bound | best known | ratio |\n"
          "|---|---|---|---|---|---|\n";
    for (const auto& e : entries) {
        DesignParams p;
        ParseNames(e.section, e.key, p);
        md << "| " << e.section << " | " << e.key << " | " << e.lines.size() << " | " << LowerBound(p.n, p.a, p.m, p.g) << " | ";
        const auto best = p.m == p.g ? BestKnownCovering(p.n, p.a, p.g) : std::nullopt;
        if (best)
            md << *best << " | " << Ratio(e.lines.size(), *best) << " |\n";
        else
            md << " |  |\n";
    }
    const auto oversize = ReadOversize(o);
    if (!oversize.empty()) {
        md << "\nNot shipped: designs of the table that need more than " << kMaxBets << " bets (size found or lower bound):\n\n";
        for (const auto& [name, size] : oversize)
            md << "- " << name << ": " << size << "\n";
    }
    std::ostringstream pending;
    for (const auto& row : ShrinkTable()) {
        for (int n = row.a + 1; n <= row.maxN; ++n) {
            const DesignParams p {n, row.a, row.m, row.g};
            if (oversize.count(Name(p)))
                break;
            if (!std::filesystem::exists(DesignPath(o.root, p))) {
                pending << "- " << SectionName(row.a) << " " << KeyName(p) << " onwards (n up to " << row.maxN << " while within " << kMaxBets << " bets)\n";
                break;
            }
        }
    }
    if (!pending.str().empty())
        md << "\nNot generated yet (run `vqm_designs generate` again):\n\n" << pending.str();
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
            if (o.group != "n" && o.group != "n-1" && o.group.find_first_not_of("0123456789") != std::string::npos) {
                std::cerr << "--group takes a cycle length, n or n-1\n";
                return 2;
            }
        } else if (arg == "--symmetry")
            o.symmetry = value();
        else if (arg == "--verbose")
            o.verbose = true;
        else if (arg == "--improve")
            o.improve = true;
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
