// Times a window program's start by what the X server sees, for scripts/bench:
//   korvane_bench_start_watch PROGRAM
// starts PROGRAM and prints the milliseconds from the fork until its first top-level window is
// mapped and until the program has drawn the whole of that window (XDamage reports each drawing;
// a window manager may still resize the window, and strips drawn at the old size do not count),
// then ends it with SIGTERM.
// The times are read as the server's events arrive, not by asking again and again. Exits 1 when
// the program ends or shows no painted window within ten seconds, 2 on misuse or without the X
// extensions it needs.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <set>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A window may be gone before its events are read (the window manager's frames, a program's
// short-lived helpers): what is asked of such a window is dropped.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

long windowPid(Display* display, Window window)
{
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && items == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

double millisecondsSince(Clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(display);
    // Every new top-level window is reported here, the program's and the window manager's frames.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    pid_t child = 0;
    char* childArgv[] = {argv[1], nullptr};
    const Clock::time_point begin = Clock::now();
    if (posix_spawn(&child, argv[1], nullptr, nullptr, childArgv, environ) != 0) return 2;

    std::set<Window> watched;
    Region drawn = XCreateRegion();  // what the program drew into its window since the map
    Window shown = None;
    double mapped = -1;
    double painted = -1;
    const auto deadline = begin + std::chrono::seconds(10);
    int status = 0;
    bool ended = false;  // the program ended before it had painted
    while (painted < 0 && !ended && Clock::now() < deadline) {
        if (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            ::poll(&connection, 1, 100);
            ended = ::waitpid(child, &status, WNOHANG) == child;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // Its map and its drawing are reported to us from now on.
            const Window window = event.xcreatewindow.window;
            XSelectInput(display, window, StructureNotifyMask);
            XDamageCreate(display, window, XDamageReportRawRectangles);
            watched.insert(window);
        } else if (event.type == MapNotify && shown == None &&
                   watched.count(event.xmap.window) != 0 &&
                   windowPid(display, event.xmap.window) == child) {
            shown = event.xmap.window;
            mapped = millisecondsSince(begin);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (shown != None && damage.drawable == shown) {
                XUnionRectWithRegion(const_cast<XRectangle*>(&damage.area), drawn, drawn);
                if (XRectInRegion(drawn, 0, 0, damage.geometry.width, damage.geometry.height) ==
                    RectangleIn)
                    painted = millisecondsSince(begin);
            }
            XDamageSubtract(display, damage.damage, None, None);
        }
    }
    if (!ended) {
        ::kill(child, SIGTERM);
        ::waitpid(child, &status, 0);
    }
    XDestroyRegion(drawn);
    XCloseDisplay(display);
    if (painted < 0) {
        std::fprintf(stderr, "%s %s\n", argv[1],
                     ended ? "ended before it showed a painted window"
                           : "showed no painted window within ten seconds");
        return 1;
    }
    std::printf("%.1f %.1f\n", mapped, painted);
    return 0;
}
