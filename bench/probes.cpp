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
#include "procedures.h"
#include "startup.h"
#include "testaccess.h"
#include "timedisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view probePrefix = "--probe-";

// Until the window is exposed and has painted once.
void waitShown(QWidget* window)
{
    while (window->windowHandle() == nullptr || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void printSince(Clock::time_point begin)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin);
    std::printf("%lld\n", static_cast<long long>(elapsed.count()));
}

int startProgramProbe(int& argc, char** argv)
{
    const Clock::time_point begin = Clock::now();
    if (!fr::startRuntime(argc, argv)) return 2;
    bindProgramProcedures();
    fr::loadMainForm();
    startProgram();
    waitShown(fr::widgetOf(fr::form("MAINFORM")));
    printSince(begin);
    return 0;
}

int startEmptyProbe(int& argc, char** argv)
{
    const Clock::time_point begin = Clock::now();
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(400, 350);
    window.show();
    waitShown(&window);
    printSince(begin);
    return 0;
}

// Prints the resident kilobytes of the shown program with empty lists, after loading the list,
// and after showing its playing times.
int memoryProbe(const std::string& path, int& argc, char** argv)
{
    startProgramOffscreen(argc, argv);
    const long empty = residentKilobytes();
    listFilePath = path;
    FILREAD();
    settle();
    const long loaded = residentKilobytes();
    BUTTON1_ON(mainForm());
    settle();
    const long displayed = residentKilobytes();
    if (!takePrompts().empty() || fr::rowCount(mainControl("LIST1")) == 0) return 1;
    std::printf("%ld %ld %ld\n", empty, loaded, displayed);
    return 0;
}

}  // namespace

std::string probeArgument(int argc, char** argv)
{
    if (argc < 2 || !std::string_view(argv[1]).starts_with(probePrefix)) return {};
    return std::string(argv[1]).substr(probePrefix.size());
}

int runProbe(const std::string& probe, int& argc, char** argv)
{
    if (probe == "start=program") return startProgramProbe(argc, argv);
    if (probe == "start=empty") return startEmptyProbe(argc, argv);
    if (probe.starts_with("memory=")) return memoryProbe(probe.substr(7), argc, argv);
    std::fprintf(stderr, "unknown probe %s\n", probe.c_str());
    return 64;
}
