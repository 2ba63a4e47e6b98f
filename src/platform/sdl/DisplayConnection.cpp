#include "platform/sdl/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace zq {
namespace {

// Called first on a broken connection: the X library's own handler would
// print a message of its own; the program says what happened itself.
extern "C" int quietIOError(void* /*display*/) {
    return 0;
}

// Once the loss is noted, nothing more is to be done about the connection.
extern "C" void ignoreLoss(void* /*display*/, void* /*unused*/) {}

} // namespace

DisplayConnection::DisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
        return;
    }
    // The X library SDL has loaded. Without a way to keep the process alive
    // after the loss (an X library before 1.7), its own handling stays.
    library_ = SDL_LoadObject("libX11.so.6");
    if (library_ == nullptr) {
        return;
    }
    setExitHandler_ =
        reinterpret_cast<SetExitHandler>(SDL_LoadFunction(library_, "XSetIOErrorExitHandler"));
    setIOErrorHandler_ =
        reinterpret_cast<SetIOErrorHandler>(SDL_LoadFunction(library_, "XSetIOErrorHandler"));
    if (setExitHandler_ == nullptr || setIOErrorHandler_ == nullptr) {
        SDL_UnloadObject(library_);
        library_ = nullptr;
        return;
    }
    display_ = info.info.x11.display;
    previousIOErrorHandler_ = setIOErrorHandler_(quietIOError);
    setExitHandler_(display_, &DisplayConnection::noteLoss, this);
#else
    (void)window;
#endif
}

DisplayConnection::~DisplayConnection() {
    if (library_ == nullptr) {
        return;
    }
    if (lost_) {
        // The window is closed after this: on the broken connection that meets
        // the loss again, which then goes unremarked and unprinted.
        setExitHandler_(display_, ignoreLoss, nullptr);
    } else {
        setExitHandler_(display_, nullptr, nullptr); // the library's own again
        setIOErrorHandler_(previousIOErrorHandler_);
    }
    SDL_UnloadObject(library_);
}

void DisplayConnection::noteLoss(void* /*display*/, void* connection) {
    static_cast<DisplayConnection*>(connection)->lost_ = true;
}

} // namespace zq
