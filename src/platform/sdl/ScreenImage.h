#pragma once
// What the window shows of the display: the adapter's 640x200 picture, the
// text cursor drawn over it, and the border colour around it.

#include "platform/Display.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zq {

struct CursorMark {
    int row = 1;
    int column = 1;
    std::uint32_t rgb = 0;
};

struct ScreenImage {
    std::vector<std::uint32_t> picture = std::vector<std::uint32_t>(
        static_cast<std::size_t>(displayPixelWidth * displayPixelHeight));
    // Only in text mode, while the program shows the cursor.
    std::optional<CursorMark> cursor;
    std::uint32_t borderRgb = 0;
};

// Takes the picture, cursor and border of the display as they stand.
void captureDisplay(const Display& display, ScreenImage& image);

// The frame for the window as 0xAARRGGBB, opaque: the picture, with the cursor
// when cursorOn. The cursor is the PC's underline: rows 6 and 7 of its 8x8
// cell, in the cell's foreground colour.
void composeFrame(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame);

// Where the underline lies in the 640x200 frame.
struct FrameArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
FrameArea cursorArea(const CursorMark& cursor);

// Redraws only the cursor's area of a composed frame, for a blink.
void drawCursor(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame);

} // namespace zq
