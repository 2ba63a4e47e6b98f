#pragma once
// The window, its renderer and the texture that holds the adapter's picture.

#include "platform/sdl/ScreenImage.h"
#include "platform/sdl/WindowLayout.h"

#include <cstdint>
#include <memory>
#include <span>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zq {

class SdlWindow {
  public:
    // Throws DisplayUnavailable when there is no display to open it on.
    SdlWindow(int scale, bool fullscreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Takes a whole 640x200 frame (0xAARRGGBB), or the given area of it.
    void updatePicture(std::span<const std::uint32_t> frame);
    void updateArea(std::span<const std::uint32_t> frame, const FrameArea& area);
    // Shows the frame in the 4:3 rectangle that fits the window,
    // nearest-neighbour scaled, and fills the rest with the border colour.
    void draw(std::uint32_t borderRgb);
    void toggleFullscreen();
    // After the graphics device was lost, its textures must be made again.
    void recreateTexture();

    SDL_Window* handle() const { return window_.get(); }

  private:
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };
    struct Destroy {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };

    VideoSubsystem video_;
    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
};

} // namespace zq
