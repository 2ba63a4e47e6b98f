#include "platform/sdl/EventWait.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <poll.h>

#include <algorithm>

namespace zq {
namespace {

// SDL applies a change of keyboard focus only a while (200 ms) after the X
// server reports it, at a later take-in. For that long after anything came
// in, events are taken in this often, so that it need not wait for the next key.
constexpr auto longestQuiet = std::chrono::milliseconds(100);
constexpr auto focusSettling = std::chrono::milliseconds(300);
// XEventsQueued's modes: count what the library holds, reading nothing; or
// read what the connection holds first, without blocking.
constexpr int queuedAlready = 0;
constexpr int queuedAfterReading = 1;

} // namespace

EventWait::EventWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        connection_ = ConnectionNumber(info.info.x11.display);
        display_ = info.info.x11.display;
        // The X library SDL has loaded, so that the program needs none of its own.
        library_ = SDL_LoadObject("libX11.so.6");
        if (library_ != nullptr) {
            queuedEvents_ =
                reinterpret_cast<QueuedEvents>(SDL_LoadFunction(library_, "XEventsQueued"));
        }
    }
#else
    (void)window;
#endif
}

EventWait::~EventWait() {
    if (library_ != nullptr) {
        SDL_UnloadObject(library_);
    }
}

void EventWait::drew() {
    if (queuedEvents_ == nullptr || queuedEvents_(display_, queuedAlready) != 0) {
        quiet_ = false;
    }
}

void EventWait::takeIn() {
    const Clock::time_point now = Clock::now();
    if (connection_ >= 0 && quiet_ && now - lastTakeIn_ < longestQuiet) {
        return;
    }
    if (queuedEvents_ != nullptr && queuedEvents_(display_, queuedAfterReading) != 0) {
        lastArrival_ = now;
    }
    // Reads everything the connection holds and sends what was waiting to go,
    // so that a poll of the connection afterwards sees whatever comes next.
    SDL_PumpEvents();
    quiet_ = true;
    lastTakeIn_ = now;
}

void EventWait::sleep(std::chrono::milliseconds timeout) {
    if (Clock::now() - lastArrival_ < focusSettling) {
        timeout = std::min(timeout, longestQuiet);
    }
    const int ms = static_cast<int>(timeout.count());
    if (connection_ < 0 || !quiet_) {
        SDL_WaitEventTimeout(nullptr, ms);
        quiet_ = false;
        return;
    }
    pollfd p{connection_, POLLIN, 0};
    // Input, a signal (SDL turns SIGINT and SIGTERM into a close of the window)
    // or a failure: the next takeIn reads the connection.
    if (poll(&p, 1, ms) != 0) {
        quiet_ = false;
    }
}

} // namespace zq
