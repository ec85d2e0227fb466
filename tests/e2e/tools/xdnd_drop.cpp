// A drag-and-drop source for the end-to-end tests: drags one URI onto an X window by the XDND
// protocol, as a file manager does, and prints the action the target accepted in its status and
// in its finish message:
//   xdnd_drop WINDOW ROOT_X ROOT_Y URI copy|move|move-only
// copy and move offer every action and propose that one; move-only offers the move alone.
// Exits 0 after the drop was finished, 1 when the target refused the drag, 2 on a timeout or
// misuse.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

Display* display;
Window source;
Window target;

Atom atom(const char* name)
{
    return XInternAtom(display, name, False);
}

std::string atomName(Atom a)
{
    if (a == None) return "None";
    char* name = XGetAtomName(display, a);
    std::string text = name;
    XFree(name);
    return text;
}

void sendToTarget(const char* type, long l1, long l2, long l3, long l4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(source);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// A server timestamp, for owning the selection and for the messages that carry a time.
Time serverTime()
{
    XSelectInput(display, source, PropertyChangeMask);
    const unsigned char nothing = 0;
    XChangeProperty(display, source, atom("XDND_DROP_TIME"), XA_STRING, 8, PropModeReplace,
                    &nothing, 0);
    XEvent event;
    do XWindowEvent(display, source, PropertyChangeMask, &event);
    while (event.type != PropertyNotify);
    return event.xproperty.time;
}

// Hands the URI list to the target when it asks for it.
void answer(const XSelectionRequestEvent& request, const std::string& uriList)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    const Atom property = request.property == None ? request.target : request.property;
    if (request.target == atom("text/uri-list")) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uriList.data()),
                        static_cast<int>(uriList.size()));
        reply.xselection.property = property;
    } else if (request.target == atom("TARGETS")) {
        const Atom targets[] = {atom("TARGETS"), atom("text/uri-list")};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 2);
        reply.xselection.property = property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

long awareVersion()
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long version = 0;
    if (XGetWindowProperty(display, target, atom("XdndAware"), 0, 1, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1)
        version = static_cast<long>(*reinterpret_cast<Atom*>(data));
    if (data != nullptr) XFree(data);
    return version;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string action = argc == 6 ? argv[5] : "";
    if (action != "copy" && action != "move" && action != "move-only") {
        std::fprintf(stderr, "usage: xdnd_drop WINDOW ROOT_X ROOT_Y URI copy|move|move-only\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdnd_drop: no display\n");
        return 2;
    }
    target = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const long x = std::strtol(argv[2], nullptr, 10);
    const long y = std::strtol(argv[3], nullptr, 10);
    const std::string uriList = std::string(argv[4]) + "\r\n";
    const Atom proposed = atom(action == "copy" ? "XdndActionCopy" : "XdndActionMove");

    const long version = awareVersion();
    if (version < 3) {
        std::fprintf(stderr, "xdnd_drop: window %s takes no drops (XdndAware %ld)\n", argv[1],
                     version);
        return 2;
    }
    const long used = version < 5 ? version : 5;
    source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Time time = serverTime();
    XSetSelectionOwner(display, atom("XdndSelection"), source, time);
    // Like a file manager, the source offers each action and proposes one of them; without the
    // list only the proposed one is offered.
    if (action != "move-only") {
        const Atom offered[] = {atom("XdndActionCopy"), atom("XdndActionMove"),
                                atom("XdndActionLink")};
        XChangeProperty(display, source, atom("XdndActionList"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
    }

    sendToTarget("XdndEnter", used << 24, static_cast<long>(atom("text/uri-list")), 0, 0);
    sendToTarget("XdndPosition", 0, (x << 16) | y, static_cast<long>(time),
                 static_cast<long>(proposed));

    bool dropped = false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        if (XPending(display) == 0 && poll(&connection, 1, 10000) <= 0) {
            std::fprintf(stderr, "xdnd_drop: no answer from the target\n");
            return 2;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            answer(event.xselectionrequest, uriList);
            continue;
        }
        if (event.type != ClientMessage) continue;
        const XClientMessageEvent& message = event.xclient;
        if (message.message_type == atom("XdndStatus") && !dropped) {
            const bool accepted = (message.data.l[1] & 1) != 0;
            std::printf("status %s %s\n", accepted ? "accepted" : "refused",
                        atomName(static_cast<Atom>(message.data.l[4])).c_str());
            std::fflush(stdout);
            if (!accepted) {
                sendToTarget("XdndLeave", 0, 0, 0, 0);
                return 1;
            }
            sendToTarget("XdndDrop", 0, static_cast<long>(time), 0, 0);
            dropped = true;
        } else if (message.message_type == atom("XdndFinished")) {
            std::printf("finished %s %s\n", (message.data.l[1] & 1) != 0 ? "accepted" : "refused",
                        atomName(static_cast<Atom>(message.data.l[2])).c_str());
            return 0;
        }
    }
}
