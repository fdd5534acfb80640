#pragma once
// The floor of a filter run: the least a pass over a bet file must do (read it, decode each record
// to its number set, judge it by a fixed cheap rule, write kept and removed records to two files
// that replace theirs at the end). The filter benchmarks are reported as multiples of it.

#include <benchmark/benchmark.h>

// One floor pass over every bet of 7 from 30: the median of a few passes, measured the first
// time it is asked for and kept for the rest of the process. Seconds of real time and of the
// thread's CPU time (the clock a benchmark is timed by unless it asks for real time).
struct TFloorTime
{
    double real = 0;
    double cpu = 0;
};
TFloorTime FloorPassTime();

// The console report with one more counter, x_floor, on every filter run over every bet of 7
// from 30 and every expansion into them (benchmarks named BM_Filter_*, BM_Floor_* or BM_Expand_*
// that count bets/s): its time per pass
// divided by the floor's, both by the clock the benchmark is timed by (so a threaded run timed
// in real time is compared with the one-core floor's real time). Colour as the library's own
// console report has it by default: on a terminal only.
class TFloorRatioReporter : public benchmark::ConsoleReporter
{
public:
    TFloorRatioReporter();
    void ReportRuns(const std::vector<Run> &runs) override;
};
