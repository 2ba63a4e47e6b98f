// Kept apart from the tests: the X headers define macros (None, Bool) that
// clash with Google Test.

#include <SDL.h>
#include <SDL_syswm.h>

#include <stdexcept>

namespace zq::test {

unsigned long x11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        throw std::runtime_error("not an X11 window");
    }
    return static_cast<unsigned long>(info.info.x11.window);
}

} // namespace zq::test
