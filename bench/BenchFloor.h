#pragma once
// The floor of a filter run: the least a pass over a bet file must do (read it, decode each record
// to its number set, judge it by a fixed cheap rule, write kept and removed records to two files
// that replace theirs at the end). The filter benchmarks are reported as multiples of it.

#include <benchmark/benchmark.h>

// The real time of one floor pass over every bet of 7 from 30, in seconds: the median of a few
// passes, measured the first time it is asked for and kept for the rest of the process.
double FloorPassSeconds();

// The console report with one more counter, x_floor, on every filter run over every bet of 7
// from 30 (benchmarks named BM_Filter_* or BM_Floor_* that count bets/s): its real time per pass
// divided by FloorPassSeconds. Threaded runs compare with the one-core floor the same way. Colour
// as the library's own console report has it by default: on a terminal only.
class TFloorRatioReporter : public benchmark::ConsoleReporter
{
public:
    TFloorRatioReporter();
    void ReportRuns(const std::vector<Run> &runs) override;
};
