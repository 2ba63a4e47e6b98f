// How long a window program takes from its start to its first frame on the
// screen, seen from outside through the X server:
//
//   first_frame_probe [--settle MS] -- COMMAND [ARGUMENTS...]
//
// starts the command, waits for it to map a window of its own (_NET_WM_PID),
// then reads a few rows of that window every half millisecond until the
// settle time after the mapping has passed. The first frame is the earliest
// reading that already shows what the window shows at the end. Prints
//   first_frame_us N map_us M
// (microseconds from the start of the command) and ends the command with
// SIGTERM, which SDL turns into a close of the window.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// The window may go away between two readings; that is no reason to stop.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

pid_t start(char** command) {
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execvp(command[0], command);
        _exit(127);
    }
    return child;
}

std::optional<long> windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        long value = 0;
        std::memcpy(&value, data, sizeof value);
        pid = value;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

// The next window of the child's that was mapped, if any arrived by the deadline.
std::optional<Window> mappedWindow(Display* display, pid_t child, Clock::time_point deadline) {
    do {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && windowPid(display, event.xmap.window) == child) {
                return event.xmap.window;
            }
        }
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, 1);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

// A fingerprint of eight full-width rows of the window.
std::optional<std::uint64_t> readRows(Display* display, Window window, int width, int height) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < 8; ++i) {
        const int y = (2 * i + 1) * height / 16;
        XImage* image =
            XGetImage(display, window, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return std::nullopt;
        }
        for (int x = 0; x < width; ++x) {
            hash = (hash ^ XGetPixel(image, x, 0)) * 1099511628211ull;
        }
        XDestroyImage(image);
    }
    return hash;
}

struct Reading {
    Clock::time_point at;
    std::uint64_t rows;
};

int probe(char** command, std::chrono::milliseconds settle) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point started = Clock::now();
    const pid_t child = start(command);
    std::optional<Window> window = mappedWindow(display, child, started + std::chrono::seconds(20));
    int status = 1;
    if (window) {
        // A program may put its first window away and map another (SDL does so
        // when a renderer needs other window flags): the readings follow the
        // latest window.
        Clock::time_point mapped = Clock::now();
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, *window, &attributes);
        std::vector<Reading> readings;
        while (Clock::now() < mapped + settle) {
            if (const auto next = mappedWindow(display, child, Clock::now())) {
                window = next;
                mapped = Clock::now();
                XGetWindowAttributes(display, *window, &attributes);
                readings.clear();
            }
            const Clock::time_point at = Clock::now();
            if (const auto rows = readRows(display, *window, attributes.width, attributes.height)) {
                readings.push_back({at, *rows});
            }
            std::this_thread::sleep_for(microseconds(500));
        }
        if (!readings.empty()) {
            const std::uint64_t last = readings.back().rows;
            Clock::time_point first = readings.back().at;
            for (const Reading& r : readings) {
                if (r.rows == last) {
                    first = r.at;
                    break;
                }
            }
            const auto since = [&](Clock::time_point t) {
                return std::chrono::duration_cast<microseconds>(t - started).count();
            };
            std::printf("first_frame_us %lld map_us %lld\n", static_cast<long long>(since(first)),
                        static_cast<long long>(since(mapped)));
            status = 0;
        } else {
            std::fprintf(stderr, "first_frame_probe: the window could not be read\n");
        }
    } else {
        std::fprintf(stderr, "first_frame_probe: no window appeared\n");
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return status;
}

} // namespace
} // namespace zq

int main(int argc, char** argv) {
    std::chrono::milliseconds settle{1500};
    int at = 1;
    if (at + 1 < argc && std::string(argv[at]) == "--settle") {
        settle = std::chrono::milliseconds(std::atol(argv[at + 1]));
        at += 2;
    }
    if (at < argc && std::string(argv[at]) == "--") {
        ++at;
    }
    if (at >= argc) {
        std::fprintf(stderr, "usage: first_frame_probe [--settle MS] -- COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    return zq::probe(argv + at, settle);
}
