#pragma once
// What a front end that draws the display itself (the window, the page) shows
// of it: the adapter's 640x200 picture, the text cursor to draw over it, and
// the border colour around it.

#include "platform/Display.h"
#include "platform/DisplayOverlay.h"

#include <cstdint>
#include <optional>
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

} // namespace zq
