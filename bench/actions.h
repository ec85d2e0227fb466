// The program's actions on real offscreen widgets, each beside the bare Qt operation it cannot
// avoid (its floor), as Google Benchmark benchmarks named "<action>/<rows>" and "<floor>/<rows>".
#pragma once

#include <map>
#include <string>

#include "timelistdata.h"

struct BenchData {
    std::string folder;                           // generated files and saved titles
    std::map<int, std::string> runningOrderPath;  // by row count
    std::map<int, std::string> alternatingPath;   // by row count
};

// The pairs the summary compares: an action and the floor measured beside it.
struct Comparison {
    const char* action;
    const char* floor;
};
extern const Comparison comparisons[7];

void registerActionBenchmarks(const BenchData& data, int rows);
void registerStartBenchmarks();
