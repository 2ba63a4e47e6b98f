#include "platform/sdl/SdlWindow.h"

#include "platform/Display.h"
#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zq {
namespace {

constexpr const char* windowTitle = "ZELTORAQUIMBAVEST";
// The old screen's shape: 640x200 shown at 4:3, so 480 window pixels high.
constexpr int baseWidth = 640;
constexpr int baseHeight = 480;
constexpr int largestScale = 8;

[[noreturn]] void noDisplay(std::string reason = SDL_GetError()) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    if (reason.empty()) {
        reason = "no video device";
    }
    throw DisplayUnavailable("no display available (" + reason +
                             "); run with --headless --keys SCRIPT to use the "
                             "program without a window");
}

// SDL falls back on drivers that draw into memory only; unless asked for by
// name, they mean there is no display.
bool drawsNowhere(const char* driver) {
    const std::string_view name = driver != nullptr ? driver : "";
    return SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr && (name == "offscreen" || name == "dummy");
}

// Whether an accelerated renderer is really OpenGL rasterising on the
// processor (llvmpipe and the like, under a virtual or remote X server). Every
// blink of the cursor costs a full frame, and such a GL takes many times
// longer over it than SDL's own software renderer.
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

} // namespace

SdlWindow::VideoSubsystem::VideoSubsystem() {
    // We pace ourselves; waiting for the monitor's refresh would only slow the sweep.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // With neither an X nor a Wayland display named there is nothing to open;
    // saying so at once spares the teacher the drivers' own complaints.
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (!named("SDL_VIDEODRIVER") && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        noDisplay();
    }
    if (drawsNowhere(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        noDisplay("no video device");
    }
}

SdlWindow::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Destroy::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void SdlWindow::Destroy::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void SdlWindow::Destroy::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

SdlWindow::SdlWindow(int scale, bool fullscreen) {
    const int n = std::clamp(scale, 1, largestScale);
    const Uint32 flags =
        Uint32{SDL_WINDOW_RESIZABLE} | (fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u);
    window_.reset(SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   baseWidth * n, baseHeight * n, flags));
    if (!window_) {
        noDisplay();
    }
    SDL_SetWindowMinimumSize(window_.get(), baseWidth / 2, baseHeight / 2);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    const bool rendererChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (renderer_ && !rendererChosen && rasterisesOnProcessor(renderer_.get())) {
        renderer_.reset();
        // Straight into the X server's shared image, not through GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (!renderer_) {
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        }
    }
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        noDisplay();
    }
    recreateTexture();
    if (!texture_) {
        noDisplay();
    }
    SDL_ShowCursor(fullscreen ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() = default;

void SdlWindow::recreateTexture() {
    // 0xXXRRGGBB: our 0xAARRGGBB frames with the alpha ignored, and the format of
    // the X server's window surface, so that the software renderer scales the
    // picture without converting every pixel.
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, displayPixelWidth,
                                     displayPixelHeight));
    if (texture_) {
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    }
}

void SdlWindow::updatePicture(std::span<const std::uint32_t> frame) {
    updateArea(frame, FrameArea{0, 0, displayPixelWidth, displayPixelHeight});
}

void SdlWindow::updateArea(std::span<const std::uint32_t> frame, const FrameArea& area) {
    const bool inside = area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 &&
                        area.x + area.width <= displayPixelWidth &&
                        area.y + area.height <= displayPixelHeight;
    if (!texture_ || !inside ||
        frame.size() < static_cast<std::size_t>(displayPixelWidth * displayPixelHeight)) {
        return;
    }
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateTexture(texture_.get(), &rect,
                      frame.data() +
                          static_cast<std::ptrdiff_t>(area.y * displayPixelWidth + area.x),
                      displayPixelWidth * static_cast<int>(sizeof(std::uint32_t)));
}

void SdlWindow::draw(std::uint32_t borderRgb) {
    if (!texture_) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    const PictureRect r = letterbox(width, height);
    // Where the picture fills the window there is no border to paint.
    if (r.width != width || r.height != height) {
        SDL_SetRenderDrawColor(renderer_.get(), static_cast<Uint8>(borderRgb >> 16),
                               static_cast<Uint8>(borderRgb >> 8), static_cast<Uint8>(borderRgb),
                               SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_.get());
    }
    const SDL_Rect target{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
    SDL_RenderPresent(renderer_.get());
}

void SdlWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    // The pointer has no use in the program; out of the way when the screen is all ours.
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace zq
