#pragma once
// What the page's canvas shows of the display: the adapter's 640x200 picture,
// the text cursor drawn over it, and the border colour around it.

#include "platform/Display.h"
#include "platform/DisplayOverlay.h"
#include "platform/FrontEnd.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zq {

struct WebPicture {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(
        static_cast<std::size_t>(displayPixelWidth * displayPixelHeight));
    // Only in text mode, while the program shows the cursor.
    std::optional<CursorMark> cursor;
    std::uint32_t borderRgb = 0;
};

// Takes the picture, cursor and border of the display as they stand.
void capturePicture(const Display& display, WebPicture& picture);

inline constexpr std::size_t canvasFramePixels =
    static_cast<std::size_t>(displayPixelWidth * displayPixelHeight);

// Brings the canvas's image data up to date, one word a pixel that memory
// holds as the bytes R, G, B, A (opaque): the picture, with the cursor when
// cursorOn. The cursor is the PC's underline: rows 6 and 7 of its 8x8 cell, in
// the cell's foreground colour. Returns the smallest area holding every pixel
// that changed, so that only that much goes to the canvas (a blink of the
// cursor is 16 pixels).
FrameArea composeCanvasFrame(const WebPicture& picture, bool cursorOn,
                             std::span<std::uint32_t> frame);

// The text cursor blinks at about 2 Hz: shown for a quarter second, hidden for
// the next, counted from the given origin.
inline constexpr auto cursorBlinkHalfPeriod = std::chrono::milliseconds(250);
bool cursorBlinkOn(Clock::time_point origin, Clock::time_point now);
// The first moment after now at which the cursor appears or disappears.
Clock::time_point nextBlinkEdge(Clock::time_point origin, Clock::time_point now);

} // namespace zq
