#pragma once
// Where the picture goes in the window, and where the visual bell flashes.

#include <array>

namespace zq {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of this size: the old monitor
// showed the 640x200 picture at that shape, each row 2.4 times as tall as a
// pixel is wide. The rest of the output is the border.
PictureRect letterbox(int outputWidth, int outputHeight);

// Where the visual bell flashes in an output of this size: the border around
// the picture, and at least a thin band along the output's edges, so that a
// window the picture fills flashes too. Top, bottom, left and right bands.
std::array<PictureRect, 4> bellBands(int outputWidth, int outputHeight);

} // namespace zq
