// The floor of a filter run, in plain C over the same bet file the filter benchmarks read: large
// reads, each record decoded to its 64-bit number set, sixteen cheap conditions (numbers of a
// fixed group within a range) judged under a tolerance of two, kept and removed records copied to
// two files written in large blocks, flushed to the disk and renamed into place at the end (as
// the program's atomic writer replaces a file).
#include "BenchFloor.h"

#include "BenchBets.h"

#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int64_t kAllBets = 2035800; // C(30, 7)
constexpr int kHeaderSize = 32;
constexpr size_t kBlock = 1 << 20;

uint64_t Group(int from, int to)
{
    uint64_t set = 0;
    for (int n = from; n <= to; ++n)
        set |= uint64_t(1) << n;
    return set;
}

uint64_t Every(int first, int step)
{
    uint64_t set = 0;
    for (int n = first; n <= 30; n += step)
        set |= uint64_t(1) << n;
    return set;
}

struct TFloorCondition
{
    uint64_t group;
    int lo;
    int hi;
};

// Sixteen groups with the ranges most bets of 7 from 30 meet.
const TFloorCondition kConditions[16] = {
    {Every(1, 2), 2, 5},   {Every(2, 2), 2, 5},     {Group(16, 30), 2, 5},   {Group(1, 15), 2, 5},
    {Every(3, 3), 1, 4},   {Every(1, 3), 1, 4},     {Every(2, 3), 1, 4},     {Group(1, 10), 1, 4},
    {Group(11, 20), 1, 4}, {Group(21, 30), 1, 4},   {Every(1, 5), 0, 3},     {Every(5, 5), 0, 3},
    {Every(1, 4), 0, 3},   {Every(4, 4), 0, 3},     {Group(1, 6), 0, 3},     {Group(25, 30), 0, 3},
};
constexpr int kTolerance = 2;

// One record: True keeps it. A record that is no bet of numbers 1..60 is removed.
inline bool Keeps(const char *record, int length)
{
    int used = length;
    while (used > 0 && record[used - 1] == ' ')
        --used;
    const int count = (used + 1) / 3;
    uint64_t set = 0;
    unsigned bad = count == 0;
    for (int i = 0; i < count; ++i) {
        const unsigned hi = unsigned(record[3 * i]) - '0';
        const unsigned lo = unsigned(record[3 * i + 1]) - '0';
        const unsigned n = hi * 10 + lo;
        bad |= (hi > 9) | (lo > 9) | (n - 1 > 59);
        set |= uint64_t(1) << (n & 63);
    }
    int failed = 0;
    for (const TFloorCondition &c : kConditions) {
        const int k = std::popcount(set & c.group);
        failed += (k < c.lo) | (k > c.hi);
    }
    return !bad && failed <= kTolerance;
}

// A bet file written to Name + ".part" in blocks and renamed over Name by Close.
struct TFloorWriter
{
    std::string name;
    int fd = -1;
    std::vector<char> buffer = std::vector<char>(kBlock + 256);
    size_t used = kHeaderSize;
    int32_t records = 0;
    bool failed = false;

    bool Open(const std::string &target)
    {
        name = target;
        fd = ::open((name + ".part").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        return fd >= 0;
    }
    void Flush()
    {
        failed = failed || ::write(fd, buffer.data(), used) != ssize_t(used);
        used = 0;
    }
    void Append(const char *record, int length)
    {
        memcpy(buffer.data() + used, record, size_t(length));
        used += size_t(length);
        ++records;
        if (used >= kBlock)
            Flush();
    }
    bool Close(int32_t length)
    {
        Flush();
        const int32_t header[8] = {records, records, length, 0, 0, 0, 0, 0}; // little-endian machine
        failed = failed || ::pwrite(fd, header, sizeof header, 0) != ssize_t(sizeof header);
        failed = failed || ::fdatasync(fd) != 0;
        failed = ::close(fd) != 0 || failed;
        return !failed && std::rename((name + ".part").c_str(), name.c_str()) == 0;
    }
};

struct TFloorCounts
{
    int64_t kept = 0;
    int64_t removed = 0;
};

bool FloorPass(const std::string &source, const std::string &keptFile, const std::string &removedFile,
               TFloorCounts &counts)
{
    counts = {};
    const int in = ::open(source.c_str(), O_RDONLY);
    if (in < 0)
        return false;
    int32_t header[8];
    if (::read(in, header, sizeof header) != ssize_t(sizeof header) || header[2] <= 0) {
        ::close(in);
        return false;
    }
    const int length = header[2];
    const int64_t records = header[1];
    TFloorWriter kept;
    TFloorWriter removed;
    if (!kept.Open(keptFile) || !removed.Open(removedFile)) {
        ::close(in);
        return false;
    }
    const int64_t perBlock = int64_t(kBlock) / length;
    std::vector<char> block(size_t(perBlock * length));
    bool ok = true;
    for (int64_t done = 0; done < records && ok;) {
        const int64_t count = std::min(perBlock, records - done);
        const ssize_t bytes = ssize_t(count * length);
        ok = ::read(in, block.data(), size_t(bytes)) == bytes;
        for (int64_t i = 0; ok && i < count; ++i) {
            const char *record = block.data() + i * length;
            (Keeps(record, length) ? kept : removed).Append(record, length);
        }
        done += count;
    }
    ::close(in);
    ok = kept.Close(length) && ok;
    ok = removed.Close(length) && ok;
    counts.kept = kept.records;
    counts.removed = removed.records;
    return ok;
}

struct TFloorFiles
{
    QTemporaryDir dir;
    std::string source = dir.filePath(QStringLiteral("all.vqm")).toStdString();
    std::string kept = dir.filePath(QStringLiteral("kept.vqm")).toStdString();
    std::string removed = dir.filePath(QStringLiteral("removed.vqm")).toStdString();

    TFloorFiles() { WriteAllBets(QString::fromStdString(source), 30, 7); }
};

void BM_Floor_ReadJudgeWrite(benchmark::State &state)
{
    const TFloorFiles files;
    TFloorCounts counts;
    for (auto _ : state) {
        if (!FloorPass(files.source, files.kept, files.removed, counts)) {
            state.SkipWithError("the floor pass failed");
            return;
        }
    }
    state.counters["bets/s"] = benchmark::Counter(double(kAllBets) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["kept"] = double(counts.kept);
    state.counters["removed"] = double(counts.removed);
}
BENCHMARK(BM_Floor_ReadJudgeWrite)->Unit(benchmark::kMillisecond);

bool Rated(const benchmark::BenchmarkReporter::Run &run)
{
    const std::string &name = run.run_name.function_name;
    if (run.error_occurred || !run.counters.count("bets/s"))
        return false;
    if (name.rfind("BM_Filter_", 0) != 0 && name.rfind("BM_Floor_", 0) != 0 && name.rfind("BM_Expand_", 0) != 0)
        return false;
    return run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration || run.aggregate_name == "mean" ||
           run.aggregate_name == "median";
}

} // namespace

namespace {

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

TFloorTime FloorPassTime()
{
    static const TFloorTime time = [] {
        const TFloorFiles files;
        std::vector<double> real;
        std::vector<double> cpu;
        TFloorCounts counts;
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = ThreadCpuSeconds();
            if (!FloorPass(files.source, files.kept, files.removed, counts))
                return TFloorTime{};
            cpu.push_back(ThreadCpuSeconds() - startCpu);
            real.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return TFloorTime{Median(real), Median(cpu)};
    }();
    return time;
}

TFloorRatioReporter::TFloorRatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None)
{
}

void TFloorRatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    std::vector<Run> rated = runs;
    for (Run &run : rated) {
        if (!Rated(run))
            continue;
        // The clock the benchmark is timed by: real (or manual) time when it asked for it, else
        // CPU time.
        const bool real = !run.run_name.time_type.empty();
        const double floor = real ? FloorPassTime().real : FloorPassTime().cpu;
        const double pass = real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        if (floor > 0)
            run.counters["x_floor"] = pass / benchmark::GetTimeUnitMultiplier(run.time_unit) / floor;
    }
    ConsoleReporter::ReportRuns(rated);
}
