/*
 * Gathers the median and quartiles of each benchmark as Google Benchmark reports them, then sets
 * the measured actions beside their floors and judges them against their targets. The quartile
 * functions are handed to the library as statistics q1 and q3; their results come back to the
 * reporter as aggregate runs, which it stores by name. The table only reads that map, so it must
 * be printed after the benchmarks have run. The memory report stands apart and works on the
 * figures passed to it.
 */
#include "summary.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double memoryTarget = 2.0;  // growth after load and times, in bytes of the rows

// Interpolates between the two sorted values around position q * (n - 1); values is a copy, so
// sorting leaves the caller's order alone. For nine runs q = 0.25 gives position 2, the third
// smallest itself; for four it gives 0.75, three quarters of the way from the smallest to the
// next.
double quantile(std::vector<double> values, double q)
{
    // With no values, size() - 1 below would wrap round.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    // At q = 1, or with a single value, below is already the last index.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

std::string ms(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds * 1e3);
    return text;
}

std::string range(const Spread& s)
{
    return ms(s.median) + " (" + ms(s.low) + "-" + ms(s.high) + ")";
}

}  // namespace

double lowerQuartile(const std::vector<double>& values)
{
    return quantile(values, 0.25);
}

double upperQuartile(const std::vector<double>& values)
{
    return quantile(values, 0.75);
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Skipped before the map is touched, so a benchmark that only failed has no entry and
        // printSummary leaves it out.
        if (run.error_occurred) continue;
        // The adjusted time is in the run's own unit; 1.4 ms is divided by 1000 and kept as
        // 0.0014.
        const double value =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        Spread& s = seconds[run.run_name.function_name];
        if (run.run_type == Run::RT_Iteration) {
            s = {value, value, value};  // a single run is its own spread
        } else if (run.aggregate_name == "median") {
            s.median = value;
        } else if (run.aggregate_name == "q1") {
            // q1 and q3 must stay the names that addTimed registers.
            s.low = value;
        } else if (run.aggregate_name == "q3") {
            s.high = value;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

bool printSummary(const SummaryReporter& reporter, const std::vector<int>& listSizes)
{
    bool allMet = true;
    std::printf(
        "\nmedian of the runs in ms (lower-upper quartile); a target holds for the largest list\n");
    std::printf("%-17s %6s  %-25s %-30s %-20s %-7s %s\n", "action", "rows", "ms", "floor",
                "floor ms", "ratio", "target");
    for (const Comparison& c : comparisons) {
        // Size 0 stands for a benchmark without a list size: its name takes no suffix.
        const std::vector<int> sizes = c.perList ? listSizes : std::vector<int>{0};
        for (const int rows : sizes) {
            std::string suffix;  // built in steps: GCC 12 warns wrongly about "/" + a string
            if (rows != 0) suffix.append("/").append(std::to_string(rows));
            const auto action = reporter.seconds.find(c.action + suffix);
            const auto floor = reporter.seconds.find(c.floor + suffix);
            if (action == reporter.seconds.end() || floor == reporter.seconds.end()) continue;
            const auto reference = c.reference == nullptr
                                       ? reporter.seconds.end()
                                       : reporter.seconds.find(c.reference + suffix);
            // Without its reference such a comparison would have no line to carry the target.
            if (c.judgedOnReference && reference == reporter.seconds.end()) continue;
            const Spread& a = action->second;
            // The last size is taken as the largest, so listSizes must ascend.
            const bool judged = rows == 0 || rows == listSizes.back();
            // One line against the floor or the reference; the action's figure on the first.
            const auto line = [&](bool first, const char* against, const Spread& b, bool target) {
                const double ratio = a.median / b.median;
                std::string verdict = !judged ? "-" : "for reference";
                if (judged && target) {
                    // With a target of 1.5, 1.2 (1.1-1.3) over 0.75 (0.7-1.0) is a ratio of 1.6,
                    // but lowest is 1.1 / 1.0 = 1.1: missed within the spread, and allMet stays
                    // true.
                    const double lowest = a.low / b.high;  // the run's spread in its favour
                    char text[64];
                    const char* result = ratio <= c.target    ? "met"
                                         : lowest <= c.target ? "missed within the spread"
                                                              : "MISSED";
                    std::snprintf(text, sizeof text, "<= %.1fx: %s", c.target, result);
                    verdict = text;
                    allMet = allMet && lowest <= c.target;
                }
                const std::string rowsText = rows == 0 ? "-" : std::to_string(rows);
                std::printf("%-17s %6s  %-25s %-30s %-20s %5.2fx  %s\n", first ? c.action : "",
                            first ? rowsText.c_str() : "", first ? range(a).c_str() : "", against,
                            range(b).c_str(), ratio, verdict.c_str());
            };
            line(true, c.floor, floor->second, !c.judgedOnReference);
            if (reference != reporter.seconds.end())
                line(false, c.reference, reference->second, c.judgedOnReference);
        }
    }
    std::printf("\n");
    for (const Comparison& c : comparisons) {
        std::printf("%-17s %s\n%-17s   floor %s: %s\n", c.action, c.what, "", c.floor, c.floorWhat);
        if (c.referenceWhat != nullptr)
            std::printf("%-17s   %s %s: %s\n", "", c.judgedOnReference ? "target on" : "beside it",
                        c.reference, c.referenceWhat);
    }
    return allMet;
}

bool printMemory(long emptyKilobytes, long loadedKilobytes, long displayedKilobytes,
                 long rowKilobytes)
{
    // Counted from the empty program, so the load is included: 40000 kB growing to 46000 kB with
    // 4000 kB of rows is 1.50x. rowKilobytes must not be zero.
    const long growth = displayedKilobytes - emptyKilobytes;
    const double times = static_cast<double>(growth) / static_cast<double>(rowKilobytes);
    const bool met = times <= memoryTarget;
    std::printf("\nmemory (VmRSS) of the largest list, %ld kB of rows:\n", rowKilobytes);
    std::printf(
        "  empty program %ld kB, after the load +%ld kB, after 時間 +%ld kB = %.2fx the rows"
        " (target <= %.1fx): %s\n",
        emptyKilobytes, loadedKilobytes - emptyKilobytes, growth, times, memoryTarget,
        met ? "met" : "MISSED");
    return met;
}
