/*
 * Runs one measurement in this process and prints its result as plain numbers. probeArgument takes
 * the request from the command line and runProbe picks the function for it. The start probes print
 * nanoseconds up to a complete first paint, the memory probe three kilobyte counts. A probe that
 * fails prints no figures and returns a nonzero status.
 */
#include "probes.h"

#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "benchprogram.h"
#include "globals.h"
#include "loading.h"
#include "paintwatch.h"
#include "procedures.h"
#include "samewidgets.h"
#include "startup.h"
#include "testaccess.h"
#include "timedisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view probePrefix = "--probe-";

void printSince(Clock::time_point begin)
{
    // The clock is read before printf, so the printing is not part of the time.
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin);
    std::printf("%lld\n", static_cast<long long>(elapsed.count()));
}

// Each start is timed from before the application object to the first complete paint of the
// window: every widget the user sees has painted once.
int startProgramProbe(int& argc, char** argv)
{
    const Clock::time_point begin = Clock::now();
    if (!fr::startRuntime(argc, argv)) return 2;
    // The watch puts its filter on the application object, so it comes after the runtime's start,
    // and before the form is loaded so that no paint is missed.
    PaintWatch watch;
    bindProgramProcedures();
    fr::loadMainForm();
    startProgram();
    if (!watch.waitForWindow(fr::widgetOf(fr::form("MAINFORM")))) return 1;
    printSince(begin);
    return 0;
}

int startSameWidgetsProbe(int& argc, char** argv)
{
    const Clock::time_point begin = Clock::now();
    QApplication application(argc, argv);
    PaintWatch watch;
    QMainWindow* window = makeSameWidgetsWindow();
    if (!watch.waitForWindow(window)) return 1;
    printSince(begin);
    // Deleted after the time is printed, so taking it down is not measured, and before the
    // application object goes, which widgets must not outlive.
    delete window;
    return 0;
}

int startEmptyProbe(int& argc, char** argv)
{
    const Clock::time_point begin = Clock::now();
    QApplication application(argc, argv);
    PaintWatch watch;
    QMainWindow window;
    // The size makeSameWidgetsWindow uses, so both windows cover the same area.
    window.resize(400, 350);
    window.show();
    if (!watch.waitForWindow(&window)) return 1;
    printSince(begin);
    return 0;
}

// Prints the resident kilobytes of the shown program with empty lists, after loading the list,
// and after showing its playing times.
int memoryProbe(const std::string& path, int& argc, char** argv)
{
    startProgramOffscreen(argc, argv);
    const long empty = residentKilobytes();
    // FILREAD takes no argument, so the path is set in the global first.
    listFilePath = path;
    FILREAD();
    settle();
    const long loaded = residentKilobytes();
    BUTTON1_ON(mainForm());
    settle();
    const long displayed = residentKilobytes();
    // A message or an empty list means the load did not go as planned. Nothing is printed then,
    // and measureMemory finds no numbers to read.
    if (!takeMessages().empty() || fr::rowCount(mainControl("LIST1")) == 0) return 1;
    std::printf("%ld %ld %ld\n", empty, loaded, displayed);
    return 0;
}

}  // namespace

std::string probeArgument(int argc, char** argv)
{
    // Looks at the first argument alone: "--probe-start=empty" gives "start=empty". The bare
    // prefix gives an empty string and so counts as no probe.
    if (argc < 2 || !std::string_view(argv[1]).starts_with(probePrefix)) return {};
    return std::string(argv[1]).substr(probePrefix.size());
}

int runProbe(const std::string& probe, int& argc, char** argv)
{
    if (probe == "start=program") return startProgramProbe(argc, argv);
    if (probe == "start=same-widgets") return startSameWidgetsProbe(argc, argv);
    if (probe == "start=empty") return startEmptyProbe(argc, argv);
    // 7 is the length of "memory="; the rest is the path of the list file.
    if (probe.starts_with("memory=")) return memoryProbe(probe.substr(7), argc, argv);
    std::fprintf(stderr, "unknown probe %s\n", probe.c_str());
    return 64;
}
