#include "platform/sdl/EventWait.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace zq {
namespace {

// SDL applies a change of keyboard focus only a while (200 ms) after the X
// server reports it, at a later take-in. For that long after anything came
// in, events are taken in this often, so that it need not wait for the next key.
constexpr auto longestQuiet = std::chrono::milliseconds(100);
constexpr auto focusSettling = std::chrono::milliseconds(300);
constexpr auto longestSdlWait = std::chrono::milliseconds(250);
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

bool EventWait::sleep(std::chrono::milliseconds timeout) {
    if (Clock::now() - lastArrival_ < focusSettling) {
        timeout = std::min(timeout, longestQuiet);
    }
    if (connection_ < 0 || !quiet_) {
        // SDL's own wait does not tell a signal from the end of its time: it
        // sleeps no longer than a request to stop may wait to be seen.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(timeout, longestSdlWait).count()));
        quiet_ = false;
        return true;
    }
    pollfd p{connection_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(timeout.count()));
    // Input, a signal or a failure: the next takeIn reads the connection.
    if (ready != 0) {
        quiet_ = false;
    }
    return !(ready < 0 && errno == EINTR);
}

} // namespace zq
