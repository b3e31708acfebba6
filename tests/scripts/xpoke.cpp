// Drives a program's top-level window on an X display, with or without a
// window manager, as a user would (the display is $DISPLAY):
//
//   xpoke wm <seconds>             waits until a window manager runs on the
//                                  display
//   xpoke wait <title> <seconds>   waits until a window of that title is
//                                  mapped; prints "<id> <width> <height>"
//   xpoke frame <id> <seconds>     waits until the window manager has
//                                  framed the window and the frame stands
//                                  still (see settle), then prints where the
//                                  frame (its outermost window below the
//                                  root) and the window itself stand on the
//                                  screen: "<frame x> <frame y> <frame width>
//                                  <frame height> <x> <y>", in pixels
//   xpoke click <id> <x> <y>       clicks the left button at (x, y) of the
//                                  window, in pixels
//   xpoke close <id>               presses the window's close box: sends the
//                                  WM_DELETE_WINDOW message a window manager
//                                  sends
//
// Exit status 0 when done, 1 when the window was not found or did not stand
// still in time or the display cannot be opened, 2 on a wrong command line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/select.h>

namespace {

using Clock = std::chrono::steady_clock;

// The window's title as the program set it (UTF-8), empty when none.
std::string titleOf(Display* d, Window w) {
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return title;
}

// A mapped window of that title among the root window's children, or their
// children and grandchildren where a window manager has framed them; None
// when there is none.
Window findMapped(Display* d, Window under, const std::string& title, int depth = 3) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = None;
    if (!XQueryTree(d, under, &root, &parent, &children, &n)) return None;
    for (unsigned int i = 0; i < n && found == None; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (titleOf(d, children[i]) == title)
            found = children[i];
        else if (depth > 1)
            found = findMapped(d, children[i], title, depth - 1);
    }
    if (children) XFree(children);
    return found;
}

// Waits until `ready` holds, waking on every change below the root window
// and every 50 ms besides: under a window manager a window is mapped inside
// its frame, and its title may come after the frame's map, which is all the
// root window tells. Every event that comes is handed to `seen`. The root's
// own structure is watched too: a program answers a ping to those who do.
template <typename Ready, typename Seen>
bool waitFor(Display* d, double seconds, Ready ready, Seen seen) {
    XSelectInput(d, DefaultRootWindow(d), StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (ready()) return true;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            seen(e);
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        const auto wake = std::min<long long>(left, 50000);
        timeval tv{time_t(wake / 1000000), suseconds_t(wake % 1000000)};
        select(ConnectionNumber(d) + 1, &fds, nullptr, nullptr, &tv);
    }
}

template <typename Ready>
bool waitFor(Display* d, double seconds, Ready ready) {
    return waitFor(d, seconds, ready, [](const XEvent&) {});
}

int wait(Display* d, const std::string& title, double seconds) {
    Window w = None;
    if (waitFor(d, seconds, [&] { return (w = findMapped(d, DefaultRootWindow(d), title)) != None; })) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        std::printf("%lu %d %d\n", w, a.width, a.height);
        return 0;
    }
    std::fprintf(stderr, "xpoke: no window \"%s\" was mapped within %g s\n", title.c_str(), seconds);
    return 1;
}

// A window manager announces itself by the root window's
// _NET_SUPPORTING_WM_CHECK.
int waitWm(Display* d, double seconds) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const auto running = [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                              &count, &after, &data) == Success && count == 1;
        if (data) XFree(data);
        return found;
    };
    if (waitFor(d, seconds, running)) return 0;
    std::fprintf(stderr, "xpoke: no window manager within %g s\n", seconds);
    return 1;
}

// Where a window and its frame stand: the frame's rectangle and the window's
// top left on the screen. `framed` when a window manager has put the window
// in a frame of its own.
struct Place {
    int fx = 0, fy = 0, fw = 0, fh = 0, x = 0, y = 0;
    bool framed = false;
    bool operator==(const Place&) const = default;
};

bool placeOf(Display* d, Window w, Place& p) {
    Window outer = w;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, outer, &root, &parent, &children, &n)) return false;
        if (children) XFree(children);
        if (parent == root) break;
        outer = parent;
    }
    XWindowAttributes f;
    if (!XGetWindowAttributes(d, outer, &f)) return false;
    Window child = None;
    p.framed = outer != w;
    p.fx = f.x;
    p.fy = f.y;
    p.fw = f.width + 2 * f.border_width;
    p.fh = f.height + 2 * f.border_width;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &p.x, &p.y, &child);
    return true;
}

// Waits until the window's frame stands still: the window manager has
// framed the window, the program has answered two pings in a row since the
// window or its frame last moved (it has handled every event that came
// before the first, and acted on them, before it answers the second), and
// nothing has moved for a while after that, which leaves the window manager
// time to do what the program asked. A fixed pause would read the frame
// too early on a busy machine.
bool settle(Display* d, Window w, double seconds, Place& place) {
    using namespace std::chrono_literals;
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    long stamp = 0;        // the last ping's
    bool awaited = false;  // its answer has not come yet
    int answers = 0;       // pings answered since the last move
    Clock::time_point since = Clock::now();  // the last move or answer
    if (!placeOf(d, w, place)) return false;
    // A program answers a ping by sending it back to the root window.
    const auto seen = [&](const XEvent& e) {
        if (e.type == ClientMessage && e.xclient.message_type == protocols && Atom(e.xclient.data.l[0]) == ping &&
            awaited && e.xclient.data.l[1] == stamp) {
            awaited = false;
            ++answers;
            since = Clock::now();
        }
    };
    const auto stands = [&] {
        Place now;
        if (!placeOf(d, w, now)) return false;
        if (!(now == place)) {
            place = now;
            answers = 0;
            awaited = false;  // a ping sent before the move counts for nothing
            since = Clock::now();
        }
        if (!place.framed) return false;
        if (answers >= 2) return Clock::now() - since >= 300ms;
        if (!awaited) {
            XEvent e{};
            XClientMessageEvent& m = e.xclient;
            m.type = ClientMessage;
            m.window = w;
            m.message_type = protocols;
            m.format = 32;
            m.data.l[0] = long(ping);
            m.data.l[1] = ++stamp;
            m.data.l[2] = long(w);
            XSendEvent(d, w, False, NoEventMask, &e);
            XFlush(d);
            awaited = true;
        }
        return false;
    };
    return waitFor(d, seconds, stands, seen);
}

int frame(Display* d, Window w, double seconds) {
    Place p;
    if (settle(d, w, seconds, p)) {
        std::printf("%d %d %d %d %d %d\n", p.fx, p.fy, p.fw, p.fh, p.x, p.y);
        return 0;
    }
    std::fprintf(stderr, "xpoke: the frame (%d, %d, %d × %d) did not stand still within %g s\n", p.fx, p.fy,
                 p.fw, p.fh, seconds);
    return 1;
}

// A press and a release of the left button at (x, y) of the window, sent to
// the program that owns the window as the server would send them.
int click(Display* d, Window w, int x, int y) {
    Window child = None;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        XButtonEvent& b = e.xbutton;
        b.type = type;
        b.display = d;
        b.window = w;
        b.root = DefaultRootWindow(d);
        b.subwindow = None;
        b.time = CurrentTime;
        b.x = x;
        b.y = y;
        b.x_root = rootX;
        b.y_root = rootY;
        b.state = type == ButtonRelease ? Button1Mask : 0;
        b.button = Button1;
        b.same_screen = True;
        // No event mask: the event goes to the program that made the window.
        XSendEvent(d, w, True, NoEventMask, &e);
    }
    XSync(d, False);
    return 0;
}

int close(Display* d, Window w) {
    XEvent e{};
    XClientMessageEvent& m = e.xclient;
    m.type = ClientMessage;
    m.window = w;
    m.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    m.format = 32;
    m.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    m.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: xpoke wm <seconds> | wait <title> <seconds> | frame <id> <seconds> | click <id> <x> <y>"
                 " | close <id>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xpoke: cannot open the display\n");
        return 1;
    }
    int status = 2;
    if (command == "wm" && argc == 3)
        status = waitWm(d, std::atof(argv[2]));
    else if (command == "frame" && argc == 4)
        status = frame(d, Window(std::strtoul(argv[2], nullptr, 10)), std::atof(argv[3]));
    else if (command == "wait" && argc == 4)
        status = wait(d, argv[2], std::atof(argv[3]));
    else if (command == "click" && argc == 5)
        status = click(d, Window(std::strtoul(argv[2], nullptr, 10)), std::atoi(argv[3]), std::atoi(argv[4]));
    else if (command == "close" && argc == 3)
        status = close(d, Window(std::strtoul(argv[2], nullptr, 10)));
    else
        usage();
    XCloseDisplay(d);
    return status;
}
