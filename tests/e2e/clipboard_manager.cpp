// A stand-in for a desktop clipboard manager, as the freedesktop hand-over expects one: it owns
// CLIPBOARD_MANAGER, and when a program that is ending asks it for SAVE_TARGETS it fetches the
// clipboard as UTF-8 text, takes the clipboard over and serves that text from then on.
// Prints "ready" once it owns CLIPBOARD_MANAGER and "saved N bytes" after each hand-over. With an
// argument, it waits that many milliseconds before it answers a hand-over, as a slow one does.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// State shared by all functions here; main sets the display, the window and the atoms before any
// event is handled.
Display* display;
Window window;
Atom clipboard, manager, saveTargets, targets, utf8, keep, incr;
// The text of the last successful fetch; a failed fetch leaves it as it was.
std::string saved;
// True only while this program holds CLIPBOARD after a hand-over; until then each clipboard
// request is refused.
bool serving = false;

// Tells the requestor how its conversion ended: a property name means the data is already there,
// None means refusal. Callers must therefore write the property first. Selection, target and time
// are echoed so that the requestor can match the answer to its request.
void reply(const XSelectionRequestEvent& request, Atom property)
{
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = property;
    notify.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &notify);
    XFlush(display);
}

// Converts CLIPBOARD to UTF-8 text into our own property, answering nothing else meanwhile (the
// program that is ending waits for us and answers our request).
bool fetchClipboard(Time time)
{
    // The clipboard's owner writes its answer into the keep property on our window and then
    // reports with SelectionNotify, which the loop waits for.
    XConvertSelection(display, clipboard, utf8, keep, window, time);
    XEvent event;
    for (;;) {
        XNextEvent(display, &event);
        if (event.type == SelectionNotify && event.xselection.requestor == window) break;
    }
    // None means that the owner refused or that nobody owns the clipboard.
    if (event.xselection.property == None) return false;
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so one call reads up to 64 MiB. True deletes the property
    // once it has been read completely.
    if (XGetWindowProperty(display, window, keep, 0, 1 << 24, True, AnyPropertyType, &type, &format,
                           &count, &left, &data) != Success)
        return false;
    // An INCR answer only announces a transfer in pieces and holds no text. Format 8 matters
    // because count is in items, which are bytes only in that format.
    const bool ok = type != incr && data != nullptr && format == 8;
    if (ok) saved.assign(reinterpret_cast<char*>(data), count);
    if (data != nullptr) XFree(data);
    return ok;
}

void serveClipboard(const XSelectionRequestEvent& request)
{
    const Atom property = request.property != None ? request.property : request.target;
    if (serving && request.target == targets) {
        const Atom offered[] = {targets, utf8};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        reply(request, property);
    } else if (serving && request.target == utf8) {
        XChangeProperty(display, request.requestor, property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(saved.data()),
                        static_cast<int>(saved.size()));
        reply(request, property);
    } else {
        reply(request, None);  // nothing held, or a type it does not offer
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::chrono::milliseconds delay(argc > 1 ? std::atoi(argv[1]) : 0);
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "clipboard manager: no display\n");
        return 1;
    }
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    targets = XInternAtom(display, "TARGETS", False);
    utf8 = XInternAtom(display, "UTF8_STRING", False);
    keep = XInternAtom(display, "KORVANE_TEST_SAVED", False);
    incr = XInternAtom(display, "INCR", False);
    XSetSelectionOwner(display, manager, window, CurrentTime);
    if (XGetSelectionOwner(display, manager) != window) {
        std::fprintf(stderr, "clipboard manager: another one runs\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear && event.xselectionclear.selection == clipboard) {
            serving = false;
        } else if (event.type == SelectionRequest) {
            const XSelectionRequestEvent request = event.xselectionrequest;
            if (request.selection == manager && request.target == saveTargets) {
                std::this_thread::sleep_for(delay);
                const bool ok = fetchClipboard(request.time);
                if (ok) {
                    XSetSelectionOwner(display, clipboard, window, CurrentTime);
                    serving = XGetSelectionOwner(display, clipboard) == window;
                    std::printf("saved %zu bytes\n", saved.size());
                    std::fflush(stdout);
                }
                reply(request, ok ? request.property : None);
            } else if (request.selection == clipboard) {
                serveClipboard(request);
            } else {
                reply(request, None);
            }
        }
    }
}
