#pragma once
// Draws the 640x200 frame into the window's own pixels, scaled to the 4:3
// rectangle of the window, a changed area at a time.

#include "platform/DisplayOverlay.h"
#include "platform/FrameScaler.h"
#include "platform/sdl/WindowLayout.h"

#include <cstdint>
#include <span>

namespace zq {

class PictureScaler {
  public:
    PictureScaler() = default;
    // The picture in the given rectangle of the window.
    PictureScaler(const PictureRect& target, Scaling scaling);

    const PictureRect& target() const { return target_; }

    // The window pixels that show anything of the area of the frame (empty
    // when none do), in window coordinates: with sharp scaling also the
    // pixels on its edge, where it blends with its neighbours.
    PictureRect windowArea(const FrameArea& area) const;

    // Writes those window pixels of the picture's rectangle that lie in
    // windowArea, from the frame. pitch: window pixels a row.
    void draw(std::span<const std::uint32_t> frame, const PictureRect& windowArea,
              std::span<std::uint32_t> window, int pitch) const;

  private:
    PictureRect target_;
    FrameScaler scaler_;
};

// Paints the window outside the picture's rectangle in the colour.
void fillBorder(const PictureRect& picture, int width, int height, std::uint32_t colour,
                std::span<std::uint32_t> window, int pitch);
// Paints an area of the window (clipped to its rows of pitch pixels) in the colour.
void fillArea(const PictureRect& area, std::uint32_t colour, std::span<std::uint32_t> window,
              int pitch);

} // namespace zq
