// Korvane's benchmarks: every action on a typical list (200 rows) and on the largest one (32,767
// rows) beside its floor, the dialogs, the start in a fresh process, and the memory of the largest
// list. After Google Benchmark's own table comes the summary with the ratios and the targets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "actions.h"
#include "benchprogram.h"
#include "probes.h"
#include "summary.h"
#include "timelistdata.h"

namespace {

constexpr int typicalRows = 200;
constexpr int largestRows = 32767;

bool measureMemory(const BenchData& data, const TimeList& largest)
{
    // The probe prints three kilobyte counts. If one is missing the extraction fails, and main
    // then counts the memory target as missed.
    std::istringstream probe(runSelf({"--probe-memory=" + data.runningOrderPath.at(largestRows)}));
    long empty = 0, loaded = 0, displayed = 0;
    if (!(probe >> empty >> loaded >> displayed)) {
        std::printf("\nmemory: the probe failed\n");
        return false;
    }
    // rowBytes is divided by 1024 to match the kilobytes of the probe.
    return printMemory(empty, loaded, displayed, static_cast<long>(largest.rowBytes / 1024));
}

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A probe branches off before Google Benchmark reads the arguments, but after the platform is
    // set, so it runs offscreen too.
    if (const std::string probe = probeArgument(argc, argv); !probe.empty())
        return runProbe(probe, argc, argv);

    char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    // Placed right after the program name, ahead of the caller's arguments, so that the same flag
    // given by the caller is read later and wins.
    arguments.insert(arguments.begin() + 1, interleave);
    arguments.push_back(nullptr);
    // Counts the inserted flag but not the closing null: argc 1 gives 2 arguments in an array of
    // 3.
    int count = argc + 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 64;

    char pattern[] = "/tmp/korvane-bench-XXXXXX";
    // mkdtemp writes the real name into pattern, so the array must be writable and data can take
    // it only afterwards.
    if (::mkdtemp(pattern) == nullptr) return 1;
    BenchData data{pattern, {}, {}};
    std::map<int, TimeList> lists;
    for (int rows : {typicalRows, largestRows}) {
        lists[rows] = runningOrder(rows);
        data.runningOrderPath[rows] =
            data.folder + "/running-order-" + std::to_string(rows) + ".txt";
        data.alternatingPath[rows] = data.folder + "/alternating-" + std::to_string(rows) + ".txt";
        if (!writeTimeList(data.runningOrderPath[rows], lists[rows]) ||
            !writeTimeList(data.alternatingPath[rows], alternatingOrder(rows)))
            return 1;
    }

    startProgramOffscreen(count, arguments.data());
    prepareFloors(data, typicalRows);
    for (int rows : {typicalRows, largestRows}) {
        registerActionBenchmarks(data, rows);
        registerFloorBenchmarks(data, rows);
    }
    registerDialogBenchmarks(data);
    registerDialogFloorBenchmarks();
    registerStartBenchmarks();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The sizes go in with the largest last, because printSummary judges the targets on the last
    // one.
    const bool timesMet = printSummary(reporter, {typicalRows, largestRows});
    // The probe reads a file from data.folder, so it must run before the folder is removed. Its
    // result is taken before the && below, so memory is measured even when the times missed their
    // targets.
    const bool memoryMet = measureMemory(data, lists[largestRows]);
    std::filesystem::remove_all(data.folder);
    return timesMet && memoryMet ? 0 : 3;
}
