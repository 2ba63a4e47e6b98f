#pragma once
// Where the picture goes in the window.

#include <vector>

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

// For each of targetSize pixels, the source pixel it shows when sourceSize
// pixels are stretched over them by nearest neighbour, with the same 16.16
// fixed-point steps as SDL's software stretch: pixel i shows source
// (step / 2 + i * step) >> 16, step = (sourceSize << 16) / targetSize. The
// window drew through that stretch before it drew the picture itself, and the
// picture stays pixel for pixel as it was.
std::vector<int> nearestSources(int sourceSize, int targetSize);

} // namespace zq
