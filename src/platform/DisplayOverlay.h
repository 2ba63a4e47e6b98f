#pragma once
// What a front end shows besides the adapter's 640x200 picture: the blinking
// text cursor drawn over it and the border colour around it. The picture
// itself (renderDisplay) has neither, so that snapshots stay the same whatever
// the blink.

#include "platform/Display.h"
#include "platform/FrontEnd.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace zq {

struct CursorMark {
    int row = 1;
    int column = 1;
    std::uint32_t rgb = 0; // the foreground colour of the cell under it
    bool operator==(const CursorMark&) const = default;
};

// An area of the 640x200 frame; empty when width or height is 0.
struct FrameArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FrameArea&) const = default;
};

inline constexpr FrameArea wholeFrame{0, 0, displayPixelWidth, displayPixelHeight};

// The cursor to draw: only in text mode, while the program shows it.
std::optional<CursorMark> cursorMark(const Display& display);

// Where the cursor lies in the frame: the PC's underline, rows 6 and 7 of its
// 8x8 cell, drawn in the cell's foreground colour.
FrameArea cursorArea(const CursorMark& cursor);

// The text cursor blinks at about 2 Hz: shown for a quarter second, hidden for
// the next, counted from the given origin. A front end restarts the count when
// the cursor moves, so that a cursor that has just moved shows at once, as on
// the PC.
inline constexpr auto cursorBlinkHalfPeriod = std::chrono::milliseconds(250);
bool cursorBlinkOn(Clock::time_point origin, Clock::time_point now);
// The first moment after now at which the cursor appears or disappears.
Clock::time_point nextBlinkEdge(Clock::time_point origin, Clock::time_point now);

// The border around the picture: the text mode's border colour; black in the
// graphics modes, whose only palette has a black background.
std::uint32_t borderRgb(const Display& display);

} // namespace zq
