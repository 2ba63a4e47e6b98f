#pragma once
// Where the picture goes in the window, and when the text cursor shows.

#include "platform/FrontEnd.h"

#include <array>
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

// Where the visual bell flashes in an output of this size: the border around
// the picture, and at least a thin band along the output's edges, so that a
// window the picture fills flashes too. Top, bottom, left and right bands.
std::array<PictureRect, 4> bellBands(int outputWidth, int outputHeight);

// For each of targetSize pixels, the source pixel it shows when sourceSize
// pixels are stretched over them by nearest neighbour, with the same 16.16
// fixed-point steps as SDL's software stretch: pixel i shows source
// (step / 2 + i * step) >> 16, step = (sourceSize << 16) / targetSize. The
// window drew through that stretch before it drew the picture itself, and the
// picture stays pixel for pixel as it was.
std::vector<int> nearestSources(int sourceSize, int targetSize);

// The text cursor blinks at about 2 Hz: shown for a quarter second, hidden for
// the next, counted from the given origin.
inline constexpr auto cursorBlinkHalfPeriod = std::chrono::milliseconds(250);
bool cursorBlinkOn(Clock::time_point origin, Clock::time_point now);
// The first moment after now at which the cursor appears or disappears.
Clock::time_point nextBlinkEdge(Clock::time_point origin, Clock::time_point now);

} // namespace zq
