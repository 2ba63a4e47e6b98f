#pragma once
// Draws the 640x200 frame into the window's own pixels, stretched to the 4:3
// rectangle of the window, a changed area at a time.

#include "platform/DisplayOverlay.h"
#include "platform/sdl/WindowLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zq {

class PictureScaler {
  public:
    PictureScaler() = default;
    // The picture in the given rectangle of the window.
    explicit PictureScaler(const PictureRect& target);

    const PictureRect& target() const { return target_; }

    // The window pixels that show the area of the frame (empty when it shows
    // nothing of it), in window coordinates.
    PictureRect windowArea(const FrameArea& area) const;

    // Writes those window pixels of the picture's rectangle that lie in
    // windowArea, each from the frame pixel it shows. pitch: window pixels a row.
    void draw(std::span<const std::uint32_t> frame, const PictureRect& windowArea,
              std::span<std::uint32_t> window, int pitch) const;

  private:
    PictureRect target_;
    std::vector<int> columns_; // the frame column each column of the rectangle shows
    std::vector<int> rows_;
};

// Paints the window outside the picture's rectangle in the colour.
void fillBorder(const PictureRect& picture, int width, int height, std::uint32_t colour,
                std::span<std::uint32_t> window, int pitch);

} // namespace zq
