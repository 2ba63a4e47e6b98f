#pragma once
// What the window shows of the display: the adapter's 640x200 picture, the
// text cursor drawn over it, and the border colour around it.

#include "platform/Display.h"
#include "platform/DisplayOverlay.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zq {

struct ScreenImage {
    std::vector<std::uint32_t> picture = std::vector<std::uint32_t>(
        static_cast<std::size_t>(displayPixelWidth * displayPixelHeight));
    // Only in text mode, while the program shows the cursor.
    std::optional<CursorMark> cursor;
    std::uint32_t borderRgb = 0;

    // What the picture was made from, so that a later capture finds what changed.
    struct Source {
        std::optional<DisplayMode> mode;
        std::vector<std::uint8_t> graphics = std::vector<std::uint8_t>(
            static_cast<std::size_t>(GraphicsScreen::maxWidth * GraphicsScreen::height));
        std::vector<TextCell> text =
            std::vector<TextCell>(static_cast<std::size_t>(TextScreen::rows * TextScreen::columns));
    } source;
};

// Takes the picture, cursor and border of the display as they stand.
void captureDisplay(const Display& display, ScreenImage& image);

// The same, redrawing only what changed since the last capture; returns the
// areas of the picture that changed (none when only the cursor or the border
// did). The picture is then exactly what captureDisplay would give.
std::vector<FrameArea> captureChanges(const Display& display, ScreenImage& image);

// The frame for the window as 0xAARRGGBB, opaque: the picture, with the cursor
// when cursorOn. The cursor is the PC's underline: rows 6 and 7 of its 8x8
// cell, in the cell's foreground colour.
void composeFrame(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame);

// Where the underline lies in the frame.
FrameArea cursorArea(const CursorMark& cursor);

// Redraws only the cursor's area of a composed frame, for a blink.
void drawCursor(const ScreenImage& image, bool cursorOn, std::span<std::uint32_t> frame);

// Redraws one area of a composed frame as composeFrame would draw it.
void composeArea(const ScreenImage& image, bool cursorOn, const FrameArea& area,
                 std::span<std::uint32_t> frame);

} // namespace zq
