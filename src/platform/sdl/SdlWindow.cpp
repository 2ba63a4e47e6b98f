#include "platform/sdl/SdlWindow.h"

#include "platform/Display.h"
#include "platform/MessageText.h"
#include "platform/ScreenTitle.h"
#include "platform/VisualBell.h"
#include "platform/sdl/DisplayUnavailable.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/WindowSize.h"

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
    // The reason may quote a display's name as the environment gave it.
    reason = messageText(reason, 160);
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

// Gives a window made hidden the largest whole multiple of the base size that
// fits on its desktop, or the multiple asked for if that fits too, centred
// there; what it did otherwise than asked, if anything.
std::string fitToDesktop(SDL_Window* window, std::optional<int> wanted) {
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return {};
    }
    WindowBorders borders;
    const bool known = SDL_GetWindowBordersSize(window, &borders.top, &borders.left,
                                                &borders.bottom, &borders.right) == 0;
    if (!known || borders == WindowBorders{}) {
        borders = usualBorders;
    }
    const int fits = largestFittingScale(usable.w, usable.h, borders, largestScale);
    const int n = wanted ? std::min(*wanted, fits) : fits;
    std::string notice;
    if (wanted && *wanted > fits) {
        // A window larger than the desktop would hang off its edges.
        notice = "--scale " + std::to_string(*wanted) + " does not fit the desktop (" +
                 std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                 "); the window takes --scale " + std::to_string(n);
    }
    SDL_SetWindowSize(window, baseWidth * n, baseHeight * n);
    // SDL's position code is a mask and the display's number, in an unsigned value.
    const auto centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_SetWindowPosition(window, centred, centred);
    return notice;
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
    if (!abandoned) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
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

SdlWindow::SdlWindow(std::optional<int> scale, bool fullscreen, Scaling scaling)
    : scaling_(scaling) {
    const std::optional<int> wanted =
        scale ? std::optional<int>(std::clamp(*scale, 1, largestScale)) : std::nullopt;
    // The window's borders are known only once it exists: it is made hidden,
    // sized to what fits (a size asked for, unless that does not), then shown.
    const Uint32 flags = Uint32{SDL_WINDOW_RESIZABLE} | Uint32{SDL_WINDOW_HIDDEN} |
                         (fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u);
    const int n = wanted.value_or(1);
    window_.reset(SDL_CreateWindow(programName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   baseWidth * n, baseHeight * n, flags));
    if (!window_) {
        noDisplay();
    }
    notice_ = fitToDesktop(window_.get(), wanted);
    SDL_ShowWindow(window_.get());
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

void SdlWindow::abandon() {
    static_cast<void>(texture_.release());
    static_cast<void>(renderer_.release());
    static_cast<void>(window_.release());
    video_.abandoned = true;
}

bool SdlWindow::useWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    return surface != nullptr && takesFramePixels(surface);
}

void SdlWindow::recreateTexture() {
    if (!renderer_) {
        return;
    }
    // The sharp picture is scaled here, into a texture of its size on screen,
    // which the renderer then copies as it is; the nearest-neighbour one is
    // stretched from the frame by the renderer.
    int width = displayPixelWidth;
    int height = displayPixelHeight;
    if (scaling_ == Scaling::Sharp) {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
        textureTarget_ = letterbox(outputWidth, outputHeight);
        width = textureTarget_.width;
        height = textureTarget_.height;
        textureScaler_ = PictureScaler(PictureRect{0, 0, width, height}, scaling_);
        scaledPicture_.assign(static_cast<std::size_t>(std::max(width * height, 0)), 0);
    }
    // 0xXXRRGGBB: our 0xAARRGGBB frames with the alpha ignored, and the format of
    // the X server's window surface, so that the software renderer scales the
    // picture without converting every pixel.
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height));
    if (texture_) {
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    }
}

void SdlWindow::show(std::span<const std::uint32_t> frame, std::span<const FrameArea> changed,
                     bool whole, std::uint32_t borderRgb, bool bellLit) {
    if (frame.size() < static_cast<std::size_t>(displayPixelWidth * displayPixelHeight)) {
        return;
    }
    if (renderer_) {
        showWithRenderer(frame, changed, whole, borderRgb, bellLit);
    } else {
        showOnSurface(frame, changed, whole, borderRgb, bellLit);
    }
}

void SdlWindow::showOnSurface(std::span<const std::uint32_t> frame,
                              std::span<const FrameArea> changed, bool whole,
                              std::uint32_t borderRgb, bool bellLit) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr || !takesFramePixels(surface)) {
        return;
    }
    if (surface->pixels != surfacePixels_ || surface->w != surfaceWidth_ ||
        surface->h != surfaceHeight_) {
        surfacePixels_ = surface->pixels;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        scaler_ = PictureScaler(letterbox(surface->w, surface->h), scaling_);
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
        if (bellLit) {
            for (const PictureRect& band : bellBands(surface->w, surface->h)) {
                fillArea(band, bellFlashRgb | 0xFF000000u, pixels, pitch);
            }
        }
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
                                 std::uint32_t borderRgb, bool bellLit) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    const PictureRect r = letterbox(width, height);
    if (scaling_ == Scaling::Sharp && (r != textureTarget_ || !texture_)) {
        recreateTexture();
        whole = true;
    }
    if (!texture_) {
        return;
    }
    if (scaling_ == Scaling::Sharp) {
        uploadScaled(frame, changed, whole);
    } else {
        uploadFrame(frame, changed, whole);
    }
    // Where the picture fills the window there is no border to paint.
    if (r.width != width || r.height != height) {
        SDL_SetRenderDrawColor(renderer_.get(), static_cast<Uint8>(borderRgb >> 16),
                               static_cast<Uint8>(borderRgb >> 8), static_cast<Uint8>(borderRgb),
                               SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_.get());
    }
    const SDL_Rect target{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
    if (bellLit) {
        SDL_SetRenderDrawColor(renderer_.get(), static_cast<Uint8>(bellFlashRgb >> 16),
                               static_cast<Uint8>(bellFlashRgb >> 8),
                               static_cast<Uint8>(bellFlashRgb), SDL_ALPHA_OPAQUE);
        for (const PictureRect& band : bellBands(width, height)) {
            const SDL_Rect rect{band.x, band.y, band.width, band.height};
            SDL_RenderFillRect(renderer_.get(), &rect);
        }
    }
    SDL_RenderPresent(renderer_.get());
}

void SdlWindow::uploadFrame(std::span<const std::uint32_t> frame,
                            std::span<const FrameArea> changed, bool whole) {
    const int rowBytes = displayPixelWidth * static_cast<int>(sizeof(std::uint32_t));
    if (whole) {
        SDL_UpdateTexture(texture_.get(), nullptr, frame.data(), rowBytes);
        return;
    }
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

void SdlWindow::uploadScaled(std::span<const std::uint32_t> frame,
                             std::span<const FrameArea> changed, bool whole) {
    const int pitch = textureTarget_.width;
    const int rowBytes = pitch * static_cast<int>(sizeof(std::uint32_t));
    if (whole) {
        textureScaler_.draw(frame, textureScaler_.target(), scaledPicture_, pitch);
        SDL_UpdateTexture(texture_.get(), nullptr, scaledPicture_.data(), rowBytes);
        return;
    }
    for (const FrameArea& area : changed) {
        const PictureRect a = textureScaler_.windowArea(area);
        if (a.width > 0 && a.height > 0) {
            textureScaler_.draw(frame, a, scaledPicture_, pitch);
            const SDL_Rect rect{a.x, a.y, a.width, a.height};
            SDL_UpdateTexture(
                texture_.get(), &rect,
                scaledPicture_.data() + static_cast<std::ptrdiff_t>(a.y) * pitch + a.x, rowBytes);
        }
    }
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
