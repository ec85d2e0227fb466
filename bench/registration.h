// How every benchmark runs: nine runs of at least 0.2 s each, which the benchmark program
// interleaves at random with the runs of all others, so that a burst of other work on a shared
// machine falls on actions and floors alike. The summary reads the median of the nine runs and
// their quartiles, the run's own spread.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

double lowerQuartile(const std::vector<double>& values);
double upperQuartile(const std::vector<double>& values);

template <typename Run>
benchmark::internal::Benchmark* addTimed(const std::string& name, Run&& run)
{
    return benchmark::RegisterBenchmark(name.c_str(), std::forward<Run>(run))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("q1", lowerQuartile)
        ->ComputeStatistics("q3", upperQuartile);
}
