// The program's actions on real offscreen widgets, each beside its floor: the bare Qt work a
// program cannot avoid for what the user sees (the same rows, painted in the same kind of widgets,
// the same text, the same disk work). An action or floor is timed to the first complete paint of
// what it changed. Benchmarks are named "<name>/<rows>", or "<name>" where rows do not matter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "timelistdata.h"

struct BenchData {
    std::string folder;                           // generated files and saved titles
    std::map<int, std::string> runningOrderPath;  // by row count
    std::map<int, std::string> alternatingPath;   // by row count
};

struct Comparison {
    const char* action;
    const char* floor;
    const char* what;                 // the action as the user takes it
    const char* floorWhat;            // what its floor does
    double target;                    // the largest ratio allowed, on the largest list
    bool perList;                     // measured on the typical and on the largest list
    const char* reference = nullptr;  // shown beside the floor
    const char* referenceWhat = nullptr;
    // The target holds against the reference rather than the floor: the floor leaves out work
    // every design must do (it stays shown as the bound of a design that could skip that work).
    bool judgedOnReference = false;
};
extern const std::vector<Comparison> comparisons;

// Loads a list, shows its times and makes the floors' window, which copies the lists' row height.
void prepareFloors(const BenchData& data, int rows);
void registerActionBenchmarks(const BenchData& data, int rows);
void registerFloorBenchmarks(const BenchData& data, int rows);
void registerDialogBenchmarks(const BenchData& data);
void registerDialogFloorBenchmarks();
void registerStartBenchmarks();
