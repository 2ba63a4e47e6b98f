// How evenly a window is drawn, seen from outside through the X server:
//
//   drawing_intervals WINDOW_ID SECONDS
//
// follows the window's damage (every change drawn into it) for that long and
// takes the changes that come within a few milliseconds of each other as one
// drawing, as a program's present sends them. Prints
//   drawings N median_us M p99_us P max_us X
// for the intervals between the starts of successive drawings; a sweep that
// steps every 25 ms shows a median of 25000.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Changes closer together than this belong to one drawing.
constexpr auto sameDrawing = std::chrono::milliseconds(4);

long percentile(std::vector<long> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

int run(Window window, std::chrono::milliseconds span) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "drawing_intervals: cannot open the display\n");
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (XDamageQueryExtension(display, &eventBase, &errorBase) == 0) {
        std::fprintf(stderr, "drawing_intervals: the X server has no damage extension\n");
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);

    std::vector<Clock::time_point> starts;
    Clock::time_point last{};
    const Clock::time_point end = Clock::now() + span;
    while (Clock::now() < end) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify) {
                continue;
            }
            const Clock::time_point now = Clock::now();
            if (starts.empty() || now - last > sameDrawing) {
                starts.push_back(now);
            }
            last = now;
        }
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, 5);
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);

    if (starts.size() < 3) {
        std::fprintf(stderr, "drawing_intervals: only %zu drawings seen\n", starts.size());
        return 1;
    }
    std::vector<long> intervals;
    // The first drawing may have begun before the watch did.
    for (std::size_t i = 2; i < starts.size(); ++i) {
        intervals.push_back(static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(starts[i] - starts[i - 1])
                .count()));
    }
    std::printf("drawings %zu median_us %ld p99_us %ld max_us %ld\n", starts.size(),
                percentile(intervals, 0.5), percentile(intervals, 0.99),
                *std::max_element(intervals.begin(), intervals.end()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: drawing_intervals WINDOW_ID SECONDS\n");
        return 2;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const auto seconds = std::strtod(argv[2], nullptr);
    return run(window, std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
}
