// After Google Benchmark's own table: for every action its time, its floor's, the ratio with the
// run's own spread, the target and whether it was met.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "actions.h"

// The median of a benchmark's runs and their quartiles, in seconds.
struct Spread {
    double median = 0, low = 0, high = 0;
};

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::map<std::string, Spread> seconds;  // by benchmark name
};

// Prints the table; false when a target was missed by more than the spread of the run: when even
// the action's lower quartile over the upper one of its floor (or of its reference line, where the
// target holds against that) lies above the target.
bool printSummary(const SummaryReporter& reporter, const std::vector<int>& listSizes);

// Memory after loading the largest list and showing its times, beside the bytes of its rows.
bool printMemory(long emptyKilobytes, long loadedKilobytes, long displayedKilobytes,
                 long rowKilobytes);
