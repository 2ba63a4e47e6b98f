#pragma once
// Where the picture goes in the window, and when the text cursor shows.

#include "platform/FrontEnd.h"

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

// The text cursor blinks at about 2 Hz: shown for a quarter second, hidden for
// the next, counted from the given origin.
inline constexpr auto cursorBlinkHalfPeriod = std::chrono::milliseconds(250);
bool cursorBlinkOn(Clock::time_point origin, Clock::time_point now);
// The first moment after now at which the cursor appears or disappears.
Clock::time_point nextBlinkEdge(Clock::time_point origin, Clock::time_point now);

} // namespace zq
