#pragma once
// The window and how its picture gets there: straight into the window's own
// pixels where any renderer would draw on the processor, else through a
// renderer and the texture that holds the adapter's picture (or, sharp, the
// picture already scaled to its size in the window).

#include "platform/DisplayOverlay.h"
#include "platform/Scaling.h"
#include "platform/sdl/PictureScaler.h"
#include "platform/sdl/WindowLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace zq {

class SdlWindow {
  public:
    // A window of 640*scale x 480*scale pixels, or without a scale the
    // largest such that fits on the desktop; a scale that does not fit is
    // reduced to that, and notice() says so. Throws DisplayUnavailable when
    // there is no display to open it on.
    SdlWindow(std::optional<int> scale, bool fullscreen, Scaling scaling);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the 640x200 frame (0xAARRGGBB) in the 4:3 rectangle that fits the
    // window, scaled sharp or by nearest neighbour, with the border colour around it:
    // the whole window when whole is set, else only the changed areas of the
    // frame. A window resized since it was last drawn is drawn whole. While
    // bellLit, the visual bell's bands (bellBands) are painted over it all; a
    // whole drawing without it puts the window back.
    void show(std::span<const std::uint32_t> frame, std::span<const FrameArea> changed, bool whole,
              std::uint32_t borderRgb, bool bellLit = false);
    void toggleFullscreen();
    // UTF-8; the window manager shows it in the title bar.
    void setTitle(const std::string& title);
    // After the graphics device was lost, its textures must be made again.
    void recreateTexture();
    // With the connection to the display broken nothing of the window can be
    // closed any more (the window system's library would wait for an answer
    // for ever): its handles are let go, for the end of the process to take.
    void abandon();

    SDL_Window* handle() const { return window_.get(); }
    // What the window did otherwise than asked (a --scale the desktop cannot
    // hold), in one line; empty when it did as asked.
    const std::string& notice() const { return notice_; }
    // Whether the picture goes straight into the window's pixels (no renderer).
    bool drawsItself() const { return !renderer_; }

  private:
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
        bool abandoned = false;
    };
    struct Destroy {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };

    bool useWindowSurface();
    void showOnSurface(std::span<const std::uint32_t> frame, std::span<const FrameArea> changed,
                       bool whole, std::uint32_t borderRgb, bool bellLit);
    void showWithRenderer(std::span<const std::uint32_t> frame, std::span<const FrameArea> changed,
                          bool whole, std::uint32_t borderRgb, bool bellLit);
    // Into the renderer's texture: the frame itself, or the picture scaled
    // sharp at its size in the window.
    void uploadFrame(std::span<const std::uint32_t> frame, std::span<const FrameArea> changed,
                     bool whole);
    void uploadScaled(std::span<const std::uint32_t> frame, std::span<const FrameArea> changed,
                      bool whole);

    Scaling scaling_;
    VideoSubsystem video_;
    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
    // The window's pixels as last drawn: a new surface, or one of another
    // size, is drawn whole.
    const void* surfacePixels_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    PictureScaler scaler_;
    // The sharp picture as the renderer's texture holds it, and where it goes.
    PictureRect textureTarget_;
    PictureScaler textureScaler_;
    std::vector<std::uint32_t> scaledPicture_;
    std::string notice_;
};

} // namespace zq
