#include "platform/sdl/SdlWindow.h"

#include "platform/Display.h"
#include "platform/ScreenTitle.h"
#include "platform/sdl/DisplayUnavailable.h"
#include "platform/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zq {
namespace {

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

// Window pixels the frame's 0xAARRGGBB values can be written into as they are.
bool takesFramePixels(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
           surface->pitch % 4 == 0;
}

} // namespace

SdlWindow::VideoSubsystem::VideoSubsystem() {
    // We pace ourselves; waiting for the monitor's refresh would only slow the sweep.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window's own pixels live in the X server's shared image, not in yet
    // another renderer's texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    window_.reset(SDL_CreateWindow(programName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   baseWidth * n, baseHeight * n, flags));
    if (!window_) {
        noDisplay();
    }
    SDL_SetWindowMinimumSize(window_.get(), baseWidth / 2, baseHeight / 2);
    // A renderer asked for by name is taken as it is; otherwise one that would
    // only draw on the processor is not made at all, or put away again.
    const bool rendererChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const bool processorOnly = !rendererChosen && windowSystemRendersOnProcessor(window_.get());
    if (!processorOnly) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        if (renderer_ && !rendererChosen && rasterisesOnProcessor(renderer_.get())) {
            renderer_.reset();
        }
    }
    if (!renderer_ && !(!rendererChosen && useWindowSurface())) {
        // The window's pixels cannot take the frame as it is: let a renderer convert it.
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) {
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        }
        if (!renderer_) {
            noDisplay();
        }
    }
    if (renderer_) {
        recreateTexture();
        if (!texture_) {
            noDisplay();
        }
    }
    SDL_ShowCursor(fullscreen ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() = default;

bool SdlWindow::useWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    return surface != nullptr && takesFramePixels(surface);
}

void SdlWindow::recreateTexture() {
    if (!renderer_) {
        return;
    }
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

void SdlWindow::show(std::span<const std::uint32_t> frame, std::span<const FrameArea> changed,
                     bool whole, std::uint32_t borderRgb) {
    if (frame.size() < static_cast<std::size_t>(displayPixelWidth * displayPixelHeight)) {
        return;
    }
    if (renderer_) {
        showWithRenderer(frame, changed, whole, borderRgb);
    } else {
        showOnSurface(frame, changed, whole, borderRgb);
    }
}

void SdlWindow::showOnSurface(std::span<const std::uint32_t> frame,
                              std::span<const FrameArea> changed, bool whole,
                              std::uint32_t borderRgb) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr || !takesFramePixels(surface)) {
        return;
    }
    if (surface->pixels != surfacePixels_ || surface->w != surfaceWidth_ ||
        surface->h != surfaceHeight_) {
        surfacePixels_ = surface->pixels;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        scaler_ = PictureScaler(letterbox(surface->w, surface->h));
        whole = true;
    }
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) {
        return;
    }
    const int pitch = surface->pitch / 4;
    const std::span<std::uint32_t> pixels(static_cast<std::uint32_t*>(surface->pixels),
                                          static_cast<std::size_t>(pitch) *
                                              static_cast<std::size_t>(surface->h));
    if (whole) {
        fillBorder(scaler_.target(), surface->w, surface->h, borderRgb | 0xFF000000u, pixels,
                   pitch);
        scaler_.draw(frame, scaler_.target(), pixels, pitch);
        if (locked) {
            SDL_UnlockSurface(surface);
        }
        SDL_UpdateWindowSurface(window_.get());
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const FrameArea& area : changed) {
        const PictureRect r = scaler_.windowArea(area);
        if (r.width > 0 && r.height > 0) {
            scaler_.draw(frame, r, pixels, pitch);
            rects.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
        }
    }
    if (locked) {
        SDL_UnlockSurface(surface);
    }
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
    }
}

void SdlWindow::showWithRenderer(std::span<const std::uint32_t> frame,
                                 std::span<const FrameArea> changed, bool whole,
                                 std::uint32_t borderRgb) {
    if (!texture_) {
        return;
    }
    const int rowBytes = displayPixelWidth * static_cast<int>(sizeof(std::uint32_t));
    if (whole) {
        SDL_UpdateTexture(texture_.get(), nullptr, frame.data(), rowBytes);
    } else {
        for (const FrameArea& area : changed) {
            const int left = std::clamp(area.x, 0, displayPixelWidth);
            const int top = std::clamp(area.y, 0, displayPixelHeight);
            const int right = std::clamp(area.x + area.width, left, displayPixelWidth);
            const int bottom = std::clamp(area.y + area.height, top, displayPixelHeight);
            if (right > left && bottom > top) {
                const SDL_Rect rect{left, top, right - left, bottom - top};
                SDL_UpdateTexture(texture_.get(), &rect,
                                  frame.data() +
                                      static_cast<std::ptrdiff_t>(top * displayPixelWidth + left),
                                  rowBytes);
            }
        }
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

void SdlWindow::setTitle(const std::string& title) {
    // The X11 driver converts the title through the C library's character-type
    // locale, which stays "C" in a program that never chose one, and there
    // drops every title beyond ASCII. So for the moment of the call the
    // characters are UTF-8, and afterwards as they were.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        std::setlocale(LC_CTYPE, "");
    }
    SDL_SetWindowTitle(window_.get(), title.c_str());
    std::setlocale(LC_CTYPE, previous.c_str());
}

} // namespace zq
