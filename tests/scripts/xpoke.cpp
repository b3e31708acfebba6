// Drives a program's top-level window on an X display that has no window
// manager, as a user would through one (the display is $DISPLAY):
//
//   xpoke wait <title> <seconds>   waits until a window of that title is
//                                  mapped; prints "<id> <width> <height>"
//   xpoke click <id> <x> <y>       clicks the left button at (x, y) of the
//                                  window, in pixels
//   xpoke close <id>               presses the window's close box: sends the
//                                  WM_DELETE_WINDOW message a window manager
//                                  sends
//
// Exit status 0 when done, 1 when the window was not found in time or the
// display cannot be opened, 2 on a wrong command line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

// A mapped child of the root window with that title; None when there is none.
Window findMapped(Display* d, const std::string& title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = None;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return None;
    for (unsigned int i = 0; i < n && found == None; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && titleOf(d, children[i]) == title)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

int wait(Display* d, const std::string& title, double seconds) {
    // Every window mapped or renamed on the display wakes the search.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (const Window w = findMapped(d, title)) {
            XWindowAttributes a;
            XGetWindowAttributes(d, w, &a);
            std::printf("%lu %d %d\n", w, a.width, a.height);
            return 0;
        }
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        timeval tv{time_t(left / 1000000), suseconds_t(left % 1000000)};
        select(ConnectionNumber(d) + 1, &fds, nullptr, nullptr, &tv);
    }
    std::fprintf(stderr, "xpoke: no window \"%s\" was mapped within %g s\n", title.c_str(), seconds);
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
    std::fprintf(stderr, "usage: xpoke wait <title> <seconds> | click <id> <x> <y> | close <id>\n");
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
    if (command == "wait" && argc == 4)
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
