// Korvane's benchmarks: every action on a typical list (200 rows) and on the largest one (32,767
// rows) beside its floor, the start in a fresh process, and the memory of the largest list. After
// Google Benchmark's own table comes a summary with the ratios and the targets.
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
#include "timelistdata.h"

namespace {

constexpr int typicalRows = 200;
constexpr int largestRows = 32767;
constexpr double clickLimitSeconds = 0.005;
constexpr double actionLimitSeconds = 0.100;
constexpr double floorFactor = 3.0;

// Keeps each benchmark's time per iteration (the median, where it ran several times) for the
// summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration ||
                 (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")))
                seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

std::string milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%9.3f", seconds * 1e3);
    return text;
}

// The verdict for one action beside its floor; only the largest list and the click have targets.
std::string verdict(const std::string& action, int rows, double time, double ratio)
{
    if (action == "mirrored_click")
        return std::string(time < clickLimitSeconds ? "met" : "MISSED") + " (< 5 ms)";
    if (rows != largestRows) return "";
    const bool met = ratio <= floorFactor && time < actionLimitSeconds;
    return std::string(met ? "met" : "MISSED") + " (<= 3x floor, < 100 ms)";
}

// One line per action and list size that was measured beside its floor.
bool printSummary(const SummaryReporter& reporter)
{
    bool allMet = true;
    std::printf("\n%-18s %6s %10s   %-30s %10s %7s  %s\n", "action", "rows", "ms", "floor",
                "floor ms", "ratio", "target");
    for (const Comparison& c : comparisons) {
        const bool start = std::string(c.action).starts_with("start");
        for (const int rows :
             start ? std::vector<int>{0} : std::vector<int>{typicalRows, largestRows}) {
            const std::string suffix =
                rows == 0 ? std::string() : std::string("/").append(std::to_string(rows));
            const auto action = reporter.seconds.find(c.action + suffix);
            const auto floor = reporter.seconds.find(c.floor + suffix);
            if (action == reporter.seconds.end() || floor == reporter.seconds.end()) continue;
            const double ratio = action->second / floor->second;
            const std::string result = verdict(c.action, rows, action->second, ratio);
            allMet = allMet && !result.starts_with("MISSED");
            std::printf("%-18s %6s %10s   %-30s %10s %6.2fx  %s\n", c.action,
                        rows == 0 ? "-" : std::to_string(rows).c_str(),
                        milliseconds(action->second).c_str(), c.floor,
                        milliseconds(floor->second).c_str(), ratio, result.c_str());
        }
    }
    return allMet;
}

bool printMemory(const BenchData& data, const TimeList& largest)
{
    std::istringstream probe(runSelf({"--probe-memory=" + data.runningOrderPath.at(largestRows)}));
    long empty = 0, loaded = 0, displayed = 0;
    if (!(probe >> empty >> loaded >> displayed)) {
        std::printf("\nmemory: the probe failed\n");
        return false;
    }
    const long rowKilobytes = static_cast<long>(largest.rowBytes / 1024);
    const long limit = empty + static_cast<long>(floorFactor) * rowKilobytes;
    const bool met = loaded < limit;
    std::printf("\nmemory (VmRSS), %d rows of %ld kB in all:\n", largestRows, rowKilobytes);
    std::printf(
        "  empty program %ld kB, after load %ld kB (+%ld kB), after the time display %ld kB "
        "(+%ld kB)\n",
        empty, loaded, loaded - empty, displayed, displayed - empty);
    std::printf("  limit: empty program + 3 x rows = %ld kB: %s\n", limit, met ? "met" : "MISSED");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (const std::string probe = probeArgument(argc, argv); !probe.empty())
        return runProbe(probe, argc, argv);

    // The repetitions of all benchmarks run interleaved at random, so that a burst of other work
    // on a shared machine falls on actions and floors alike; the command line can turn it off.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, interleave);
    arguments.push_back(nullptr);
    int count = argc + 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 64;

    char pattern[] = "/tmp/korvane-bench-XXXXXX";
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
    for (int rows : {typicalRows, largestRows}) registerActionBenchmarks(data, rows);
    registerStartBenchmarks();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool timesMet = printSummary(reporter);
    const bool memoryMet = printMemory(data, lists[largestRows]);
    std::filesystem::remove_all(data.folder);
    return timesMet && memoryMet ? 0 : 3;
}
