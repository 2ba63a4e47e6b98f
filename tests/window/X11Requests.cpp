// Asks a window to close as a window manager's close button does: the
// WM_DELETE_WINDOW message of the WM_PROTOCOLS; or breaks its client's
// connection to the X server, as xkill does. The X library is the one SDL
// has already loaded; it is looked up by name, so that the tests need no X
// headers beyond SDL's and no library of their own.

#include <SDL.h>
#include <SDL_syswm.h>

#include <stdexcept>

namespace zq::test {
namespace {

struct XLibrary {
    using OpenDisplay = ::Display* (*)(const char*);
    using CloseDisplay = int (*)(::Display*);
    using InternAtom = Atom (*)(::Display*, const char*, int);
    using SendEvent = Status (*)(::Display*, Window, int, long, XEvent*);
    using Flush = int (*)(::Display*);
    using KillClient = int (*)(::Display*, XID);

    XLibrary() : handle(SDL_LoadObject("libX11.so.6")) {
        if (handle == nullptr) {
            throw std::runtime_error("the X library is not available");
        }
        openDisplay = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(handle, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(handle, "XCloseDisplay"));
        internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(handle, "XInternAtom"));
        sendEvent = reinterpret_cast<SendEvent>(SDL_LoadFunction(handle, "XSendEvent"));
        flush = reinterpret_cast<Flush>(SDL_LoadFunction(handle, "XFlush"));
        killClient = reinterpret_cast<KillClient>(SDL_LoadFunction(handle, "XKillClient"));
        if (openDisplay == nullptr || closeDisplay == nullptr || internAtom == nullptr ||
            sendEvent == nullptr || flush == nullptr || killClient == nullptr) {
            SDL_UnloadObject(handle);
            throw std::runtime_error("the X library lacks a function");
        }
    }
    ~XLibrary() { SDL_UnloadObject(handle); }
    XLibrary(const XLibrary&) = delete;
    XLibrary& operator=(const XLibrary&) = delete;

    void* handle;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    InternAtom internAtom = nullptr;
    SendEvent sendEvent = nullptr;
    Flush flush = nullptr;
    KillClient killClient = nullptr;
};

} // namespace

void requestWindowClose(unsigned long window) {
    const XLibrary x;
    ::Display* display = x.openDisplay(nullptr);
    if (display == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.internAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(x.internAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    x.sendEvent(display, window, False, NoEventMask, &event);
    x.flush(display);
    x.closeDisplay(display);
}

void killWindowClient(unsigned long window) {
    const XLibrary x;
    ::Display* display = x.openDisplay(nullptr);
    if (display == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    x.killClient(display, window);
    x.flush(display);
    x.closeDisplay(display);
}

} // namespace zq::test
