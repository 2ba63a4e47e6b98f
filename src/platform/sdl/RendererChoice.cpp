#include "platform/sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace zq {
namespace {

// A render node is the device any hardware GL draws through.
bool haveRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Asks the X server for its extensions through the X library SDL has loaded,
// so the program needs no library of its own for it.
bool xServerRendersDirectly(::Display* display) {
    void* library = SDL_LoadObject("libX11.so.6");
    if (library == nullptr) {
        return true; // cannot tell: let the GL renderer show what it is
    }
    using QueryExtension = int (*)(::Display*, const char*, int*, int*, int*);
    const auto query =
        reinterpret_cast<QueryExtension>(SDL_LoadFunction(library, "XQueryExtension"));
    bool direct = true;
    if (query != nullptr) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        direct = query(display, "DRI3", &opcode, &event, &error) != 0 ||
                 query(display, "DRI2", &opcode, &event, &error) != 0;
    }
    SDL_UnloadObject(library);
    return direct;
}
#endif

} // namespace

bool windowSystemRendersOnProcessor(SDL_Window* window) {
    if (!haveRenderNode()) {
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return !xServerRendersDirectly(info.info.x11.display);
    }
#else
    (void)window;
#endif
    return false;
}

bool rasterisesOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) {
        return false;
    }
    const std::string_view name = info.name;
    if ((name != "opengl" && name != "opengles2") || SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int glRenderer = 0x1F01;
    const unsigned char* text = getString != nullptr ? getString(glRenderer) : nullptr;
    if (text == nullptr) {
        return false;
    }
    std::string gl = reinterpret_cast<const char*>(text);
    std::transform(gl.begin(), gl.end(), gl.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string_view soft : {"llvmpipe", "softpipe", "software rasterizer", "swrast"}) {
        if (gl.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace zq
